// ESLint for the project's JavaScript: the page-side scripts of the host (src/scripts), which
// run as classic scripts in the page at document start; the page's sources (page/src), plain
// modules that the build joins into the page's one script, App.jsx last and using the others'
// names without imports; and the page's build.
import js from '@eslint/js';
import globals from 'globals';
import { sharedNames } from './page/sources.mjs';

// The recommended rules for `files`, parsed as `sourceType` with `names` defined.
function section(files, sourceType, names, more = {}) {
  return {
    files,
    ...js.configs.recommended,
    ...more,
    languageOptions: {
      ecmaVersion: 2022,
      sourceType,
      globals: names,
      ...more.languageOptions,
    },
  };
}

export default [
  section(['src/scripts/**/*.js'], 'script', globals.browser),
  section(['page/src/**/*.js'], 'module', globals.browser),
  // exact-total.js makes its worker from the functions of the sources before it.
  section(['page/src/exact-total.js'], 'module', { ...globals.browser, ...sharedNames('exact-total.js') }),
  section(['page/src/App.jsx'], 'script', {
    ...globals.browser, React: 'readonly', ReactDOM: 'readonly', ...sharedNames('App.jsx'),
  }, {
    languageOptions: { parserOptions: { ecmaFeatures: { jsx: true } } },
    rules: {
      ...js.configs.recommended.rules,
      // Components are used as JSX tags, which the core rule does not count as uses.
      'no-unused-vars': ['error', { varsIgnorePattern: '^[A-Z]' }],
    },
  }),
  section(['page/*.mjs'], 'module', globals.node),
];
