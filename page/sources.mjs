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
  "core/kernel-bytes.js",
  "core/kernel.js",
  "core/walk.js",
  "core/coverage.js",
  "text.js",
  "params.js",
  "exact-total.js",
  "links.js",
  "verdict.js",
  "App.jsx",
];

// The exact-C(N,K) worker runs the source of C(N,K) and its decimal text whole, with every
// source it imports, given to exact-total.js as the text of WORKER_LIBRARY.
export const WORKER_ROOT = "core/combinatorics.js";
export const WORKER_LIBRARY = "EXACT_TOTAL_WORKER_LIBRARY";

// `rel` and the sources it imports, directly or not, each once.
export function importClosure(rel, into = []) {
  if (into.includes(rel)) return into;
  into.push(rel);
  for (const line of fs.readFileSync(path.join(SRC, rel), "utf8").split("\n")) {
    const from = IMPORT_LINE.test(line) && /from\s+['"](\.[^'"]+)['"]/.exec(line);
    if (from) importClosure(path.posix.join(path.posix.dirname(rel), from[1]), into);
  }
  return into;
}

export const IMPORT_LINE = /^import\s[^;]*\sfrom\s+['"][^'"]+['"];?\s*$/;
export const TOP_LEVEL_NAME = /^(?:export\s+)?(?:async\s+)?(?:function\*?|const|let|var|class)\s+([A-Za-z_$][\w$]*)/gm;

// A source as the page's one script holds it: import lines go and "export " goes.
export function plainSource(rel) {
  const file = path.join(SRC, rel);
  if (!fs.existsSync(file)) throw new Error(`missing page source ${rel}`);
  const body = fs
    .readFileSync(file, "utf8")
    .split("\n")
    .filter((line) => !IMPORT_LINE.test(line))
    .map((line) => line.replace(/^export\s+/, ""))
    .join("\n");
  const stray = body.match(/^\s*(import|export)\b.*$/m);
  if (stray) throw new Error(`${rel}: cannot inline "${stray[0].trim()}"`);
  return body.trimEnd() + "\n";
}

// The top-level names of the sources before `rel` in the page's script, which `rel` may use
// without imports (App.jsx and exact-total.js), and the worker's library, which the build
// declares before exact-total.js.
export function sharedNames(rel) {
  const names = { [WORKER_LIBRARY]: "readonly" };
  for (const before of SCRIPT_SOURCES.slice(0, SCRIPT_SOURCES.indexOf(rel))) {
    for (const m of fs.readFileSync(path.join(SRC, before), "utf8").matchAll(TOP_LEVEL_NAME)) names[m[1]] = "readonly";
  }
  return names;
}
