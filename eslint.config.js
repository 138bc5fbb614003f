// ESLint for the project's JavaScript. The page-side scripts of the host (src/scripts) run
// as classic scripts in the page at document start; more sections join for other folders.
import js from '@eslint/js';
import globals from 'globals';

export default [
  {
    files: ['src/scripts/**/*.js'],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 2020,
      sourceType: 'script',
      globals: { ...globals.browser },
    },
  },
];
