// The page's script sources and how they join into the page's one script: read by the build,
// which joins them, and by the linter, which gives App.jsx the names the others declare.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const SRC = path.join(path.dirname(fileURLToPath(import.meta.url)), "src");

// Concatenated in this order into the page's one script; App.jsx renders the page.
export const SCRIPT_SOURCES = [
  "core/combinatorics.js",
  "core/tickets.js",
  "core/walk.js",
  "core/coverage.js",
  "text.js",
  "params.js",
  "exact-total.js",
  "links.js",
  "verdict.js",
  "App.jsx",
];

export const IMPORT_LINE = /^import\s[^;]*\sfrom\s+['"][^'"]+['"];?\s*$/;
export const TOP_LEVEL_NAME = /^(?:export\s+)?(?:async\s+)?(?:function\*?|const|let|var|class)\s+([A-Za-z_$][\w$]*)/gm;

// The top-level names of the sources before `rel` in the page's script, which `rel` may use
// without imports (App.jsx, and the worker that exact-total.js makes from the page's functions).
export function sharedNames(rel) {
  const names = {};
  for (const before of SCRIPT_SOURCES.slice(0, SCRIPT_SOURCES.indexOf(rel))) {
    for (const m of fs.readFileSync(path.join(SRC, before), "utf8").matchAll(TOP_LEVEL_NAME)) names[m[1]] = "readonly";
  }
  return names;
}
