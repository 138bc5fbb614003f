// The page's script sources and how they join into the page's one script: read by the build,
// which joins them, and by the linter, which gives the sources the constants the build adds.
// Each source names what it takes from the others with import lines; those lines decide the
// order of the script and then go.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const SRC = path.join(path.dirname(fileURLToPath(import.meta.url)), "src");

// The source that renders the page; the script holds it and everything it imports.
export const PAGE_ROOT = "App.jsx";

// The exact-C(N,K) worker runs the source of C(N,K) and its decimal text whole, with every
// source it imports, given to exact-total.js as the text of WORKER_LIBRARY.
export const WORKER_ROOT = "core/combinatorics.js";
export const WORKER_LIBRARY = "EXACT_TOTAL_WORKER_LIBRARY";

// Constants the build declares at the top of the page's script, each the JavaScript text of
// its value; the sources use them by name.
export const BUILD_CONSTANTS = {
  [WORKER_LIBRARY]: () => JSON.stringify(importOrder(WORKER_ROOT).map((w) => `// ---- ${w}\n${plainSource(w)}`).join("\n")),
};

// An import line of a source: the names in braces and the source they come from. Nothing
// else is imported: a default, a namespace or a renamed import could not survive the join.
export const IMPORT = /^import\s*\{([^}]*)\}\s*from\s*['"]([^'"]+)['"];?[ \t]*\n/gm;
export const TOP_LEVEL_NAME = /^(?:export\s+)?(?:async\s+)?(?:function\*?|const|let|var|class)\s+([A-Za-z_$][\w$]*)/gm;

function readSource(rel) {
  const file = path.join(SRC, rel);
  if (!fs.existsSync(file)) throw new Error(`missing page source ${rel}`);
  return fs.readFileSync(file, "utf8");
}

// The imports of `rel`: [{ names, from }], `from` relative to SRC. Each name must be one that
// the imported source exports.
export function importsOf(rel) {
  return [...readSource(rel).matchAll(IMPORT)].map(([line, list, spec]) => {
    if (!spec.startsWith(".")) throw new Error(`${rel}: only the page's own sources can be imported: ${line.trim()}`);
    const from = path.posix.join(path.posix.dirname(rel), spec);
    const exported = exportedNames(from);
    const names = list.split(",").map((n) => n.trim()).filter((n) => n !== "");
    for (const name of names) {
      if (!exported.has(name)) throw new Error(`${rel}: ${from} exports no ${name}`);
    }
    return { names, from };
  });
}

// The names `rel` exports: declared with "export", one by one or as a destructuring.
function exportedNames(rel) {
  const text = readSource(rel);
  const names = [...text.matchAll(TOP_LEVEL_NAME)].filter((m) => m[0].startsWith("export")).map((m) => m[1]);
  for (const m of text.matchAll(/^export\s+const\s*\{([^}]*)\}\s*=/gm)) names.push(...m[1].split(",").map((n) => n.trim()));
  return new Set(names);
}

// `rel` and the sources it imports, directly or not, each once and after every source it
// imports: the order in which they can stand in one script.
export function importOrder(rel, order = [], via = []) {
  if (via.includes(rel)) throw new Error(`the page's sources import each other: ${[...via, rel].join(" -> ")}`);
  if (order.includes(rel)) return order;
  for (const { from } of importsOf(rel)) importOrder(from, order, [...via, rel]);
  order.push(rel);
  return order;
}

// A source as the page's one script holds it: import lines go and "export " goes.
export function plainSource(rel) {
  const body = readSource(rel)
    .replace(IMPORT, "")
    .split("\n")
    .map((line) => line.replace(/^export\s+/, ""))
    .join("\n");
  const stray = body.match(/^\s*(import|export)\b.*$/m);
  if (stray) throw new Error(`${rel}: cannot inline "${stray[0].trim()}"`);
  return body.trimEnd() + "\n";
}

// The build's constants, as the linter gives them to the sources.
export function buildConstantNames() {
  return Object.fromEntries(Object.keys(BUILD_CONSTANTS).map((name) => [name, "readonly"]));
}
