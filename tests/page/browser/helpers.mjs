// Shared set-up of the browser tests: a loopback static server over dist/, Debian's
// Chromium through playwright-core, and a context in which every request to a host that is
// not loopback is aborted and recorded.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
export const distDir = path.join(root, "dist");

const CHROMIUM = "/usr/bin/chromium";
const CHROMIUM_ARGS = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-background-networking",
  "--disable-component-update",
  "--no-first-run",
  "--disable-sync",
  "--disable-quic",
];
const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".woff2": "font/woff2",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};
const LOOPBACK = new Set(["127.0.0.1", "localhost", "[::1]"]);

export function requireDist() {
  if (!fs.existsSync(path.join(distDir, "index.html"))) {
    throw new Error("dist/index.html is missing: run `npm run build` before the browser tests");
  }
}

function serveDist() {
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = path.join(distDir, rel === "/" ? "index.html" : rel);
    if (!file.startsWith(distDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "content-type": TYPES[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// One browser and one server for a test file. `blocked` lists every aborted request.
export async function startSession() {
  requireDist();
  const server = await serveDist();
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS });
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const blocked = [];

  // A fresh context per page; initScript (optional) runs before the page's own scripts.
  async function openPage({ initScript, initArg } = {}) {
    const context = await browser.newContext({ viewport: { width: 1200, height: 800 }, locale: "en-US" });
    await context.route("**/*", (route) => {
      if (LOOPBACK.has(new URL(route.request().url()).hostname)) return route.continue();
      blocked.push(route.request().url());
      return route.abort();
    });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (err) => errors.push(String(err)));
    // A wait on the page (a click, a text that is to show) is bounded only by its test.
    page.setDefaultTimeout(BOUND.timeout);
    if (initScript) await page.addInitScript(initScript, initArg);
    await page.goto(url);
    await page.locator("#analyze").waitFor();
    page.errors = errors;
    return page;
  }

  async function close() {
    await browser.close();
    await new Promise((resolve) => server.close(resolve));
  }

  return { openPage, close, blocked, url };
}

// Fills the four parameter boxes (only the keys given).
export async function setParams(page, params) {
  for (const [key, value] of Object.entries(params)) {
    await page.fill(`input[name="${key}"]`, String(value));
  }
}

export const textOf = (page, selector) => page.locator(selector).innerText();

// Computed colour of a property, as Chromium reports it.
export const styleOf = (page, selector, prop = "color") =>
  page.locator(selector).first().evaluate((el, p) => getComputedStyle(el)[p], prop);

// Tailwind palette colours as Chromium reports them.
export const COLOURS = {
  white: "rgb(255, 255, 255)",
  "emerald-300": "oklch(0.845 0.143 164.978)",
  "emerald-400": "oklch(0.765 0.177 163.223)",
  "amber-300": "oklch(0.879 0.169 91.605)",
  "zinc-100": "oklch(0.967 0.001 286.375)",
  "zinc-200": "oklch(0.92 0.004 286.32)",
  "zinc-300": "oklch(0.871 0.006 286.286)",
  "zinc-500": "oklch(0.552 0.016 285.938)",
  "violet-500": "oklch(0.606 0.25 292.717)",
};

export async function runAnalyzeAndWait(page) {
  await page.click("#analyze");
  await page.locator("#coverage-pct").waitFor();
}

// A bound for each browser test, so that a page stuck in a loop fails instead of hanging.
export const BOUND = { timeout: 120_000 };

// Per test file: one session, every page's errors checked and no request left the machine.
export function useSession({ before, after, afterEach }) {
  const state = { session: null, pages: [] };
  before(async () => {
    state.session = await startSession();
  });
  afterEach(async () => {
    const pages = state.pages.splice(0);
    for (const page of pages) {
      const errors = page.errors;
      await page.context().close();
      if (errors.length) throw new Error(`page errors: ${errors.join("; ")}`);
    }
    const blocked = state.session.blocked.splice(0);
    if (blocked.length) throw new Error(`requests left the machine: ${blocked.join(", ")}`);
  });
  after(async () => {
    await state.session?.close();
  });
  return async (options) => {
    const page = await state.session.openPage(options);
    state.pages.push(page);
    return page;
  };
}
