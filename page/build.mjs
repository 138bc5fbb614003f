// Builds the page into dist/: index.html with its style and script inline, and beside it
// dist/vendor/ with the pinned libraries, fonts and flags, all referenced by relative
// paths so that the page works from any static server and from the desktop host, with
// nothing fetched from the internet.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Resvg } from "@resvg/resvg-js";
import { BUILD_CONSTANTS, PAGE_ROOT, SRC, TOP_LEVEL_NAME, importOrder, plainSource } from "./sources.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const src = SRC;
const dist = path.join(root, "dist");
const vendor = path.join(dist, "vendor");
const modulesDir = path.join(root, "node_modules");

// [package, file in the package, file under dist/vendor]
const VENDOR_FILES = [
  ["react", "umd/react.production.min.js", "react/react.production.min.js"],
  ["react", "LICENSE", "react/LICENSE"],
  ["react-dom", "umd/react-dom.production.min.js", "react-dom/react-dom.production.min.js"],
  ["react-dom", "LICENSE", "react-dom/LICENSE"],
  ["@babel/standalone", "babel.min.js", "babel/babel.min.js"],
  ["@babel/standalone", "LICENSE", "babel/LICENSE"],
  ["@tailwindcss/browser", "dist/index.global.js", "tailwindcss/browser.js"],
  ["@tailwindcss/browser", "LICENSE", "tailwindcss/LICENSE"],
  ["@fontsource/inter", "LICENSE", "fonts/LICENSE-inter"],
  ["@fontsource/jetbrains-mono", "LICENSE", "fonts/LICENSE-jetbrains-mono"],
  ["flag-icons", "LICENSE", "flags/LICENSE"],
];

// Latin and Latin Extended (Polish) subsets only.
const FONTS = [
  { pkg: "@fontsource/inter", weights: [400, 500, 600, 700, 900] },
  { pkg: "@fontsource/jetbrains-mono", weights: [400, 600, 800] },
];
const FONT_SUBSETS = ["latin", "latin-ext"];

// Language-switch flags, rendered from the SVGs at 40 px wide.
const FLAGS = [
  ["pl", "w40/pl.png"],
  ["gb", "w40/gb.png"],
];
const FLAG_WIDTH = 40;

function pkgFile(pkg, file) {
  const p = path.join(modulesDir, pkg, file);
  if (!fs.existsSync(p)) throw new Error(`missing ${pkg}/${file}: run npm ci first`);
  return p;
}

function writeFile(dest, data) {
  fs.mkdirSync(path.dirname(dest), { recursive: true });
  fs.writeFileSync(dest, data);
}

function copyVendorFiles() {
  for (const [pkg, file, dest] of VENDOR_FILES) {
    writeFile(path.join(vendor, dest), fs.readFileSync(pkgFile(pkg, file)));
  }
}

// @font-face rules taken from the package's own per-weight sheet (which carries the
// unicode ranges), pointed at the copied woff2 files.
function vendorFonts() {
  const rules = [];
  const block = /\/\*\s*([\w-]+)\s*\*\/\s*(@font-face\s*\{[^}]*\})/g;
  for (const { pkg, weights } of FONTS) {
    for (const w of weights) {
      const css = fs.readFileSync(pkgFile(pkg, `${w}.css`), "utf8");
      const found = new Map([...css.matchAll(block)].map((m) => [m[1], m[2]]));
      const family = path.basename(pkg);
      for (const subset of FONT_SUBSETS) {
        const id = `${family}-${subset}-${w}-normal`;
        const rule = found.get(id);
        if (!rule) throw new Error(`no @font-face ${id} in ${pkg}/${w}.css`);
        const file = `${id}.woff2`;
        writeFile(path.join(vendor, "fonts", file), fs.readFileSync(pkgFile(pkg, `files/${file}`)));
        rules.push(rule.replace(/src:[^;]*;/, `src: url(vendor/fonts/${file}) format('woff2');`));
      }
    }
  }
  return rules.join("\n");
}

function renderFlags() {
  for (const [code, dest] of FLAGS) {
    const svg = fs.readFileSync(pkgFile("flag-icons", `flags/4x3/${code}.svg`));
    const png = new Resvg(svg, { fitTo: { mode: "width", value: FLAG_WIDTH } }).render().asPng();
    writeFile(path.join(vendor, "flags", dest), png);
  }
}


// The sources are plain modules; in the page they share one script, in the order their imports
// give, from the source that renders the page down: import lines go, "export " goes, and a
// name declared twice would stop the whole page from compiling. The build's own constants
// stand first.
function pageScript() {
  const seen = new Map();
  const parts = Object.entries(BUILD_CONSTANTS).map(([name, value]) => `// ---- built: ${name}\nconst ${name} = ${value()};\n`);
  for (const rel of importOrder(PAGE_ROOT)) {
    const text = fs.readFileSync(path.join(src, rel), "utf8");
    for (const m of text.matchAll(TOP_LEVEL_NAME)) {
      if (seen.has(m[1])) throw new Error(`${m[1]} is declared in both ${seen.get(m[1])} and ${rel}`);
      seen.set(m[1], rel);
    }
    parts.push(`// ---- ${rel}\n${plainSource(rel)}`);
  }
  const script = parts.join("\n");
  if (/<\/script/i.test(script)) throw new Error("the page script contains </script");
  return script;
}

function fillTemplate(template, values) {
  return template.replace(/@@(\w+)@@/g, (whole, key) => {
    if (!(key in values)) throw new Error(`unknown template slot ${whole}`);
    return values[key];
  });
}

function build() {
  fs.rmSync(dist, { recursive: true, force: true });
  fs.mkdirSync(dist, { recursive: true });
  copyVendorFiles();
  renderFlags();
  const style = vendorFonts() + "\n\n" + fs.readFileSync(path.join(src, "style.css"), "utf8");
  if (/<\/style/i.test(style)) throw new Error("the page style contains </style");
  const icon = Buffer.from(fs.readFileSync(path.join(src, "icon.svg"), "utf8").trim()).toString("base64");
  const html = fillTemplate(fs.readFileSync(path.join(src, "index.html"), "utf8"), {
    ICON: icon,
    STYLE: style.trimEnd(),
    SCRIPT: pageScript().trimEnd(),
  });
  writeFile(path.join(dist, "index.html"), html);
  console.log(`built ${path.relative(root, path.join(dist, "index.html"))} (${html.length} bytes) and ${path.relative(root, vendor)}/`);
}

build();
