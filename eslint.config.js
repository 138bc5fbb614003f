// ESLint for the project's JavaScript: the page-side scripts of the host (src/scripts), which
// run as classic scripts in the page at document start; the page's sources (page/src), plain
// modules that import what they use and that the build joins into the page's one script; and
// the page's build.
import js from '@eslint/js';
import globals from 'globals';
import { buildConstantNames } from './page/sources.mjs';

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

// The page's sources see the browser and the constants the build adds to the page's script.
const PAGE = { ...globals.browser, ...buildConstantNames() };

export default [
  section(['src/scripts/**/*.js'], 'script', globals.browser),
  section(['page/src/**/*.js'], 'module', PAGE),
  // React and ReactDOM are the vendor scripts' globals; the page's modules import them from here.
  section(['page/src/react.js'], 'module', { ...PAGE, React: 'readonly', ReactDOM: 'readonly' }),
  section(['page/src/**/*.jsx'], 'module', PAGE, {
    languageOptions: { parserOptions: { ecmaFeatures: { jsx: true } } },
    rules: {
      ...js.configs.recommended.rules,
      // Components are used as JSX tags, which the core rule does not count as uses.
      'no-unused-vars': ['error', { varsIgnorePattern: '^[A-Z]' }],
    },
  }),
  section(['page/*.mjs'], 'module', globals.node),
];
