// The page in Debian's Chromium, for the browser tests and the benchmarks: a loopback static
// server over dist/, Debian's Chromium through playwright-core, and a context in which every
// request to a host that is not loopback is aborted and recorded.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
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

  // A fresh context per page; initScript (optional) runs before the page's own scripts;
  // timeout (optional) bounds every wait on the page instead of Playwright's default.
  async function openPage({ initScript, initArg, timeout } = {}) {
    const context = await browser.newContext({ viewport: { width: 1200, height: 800 }, locale: "en-US" });
    await context.route("**/*", (route) => {
      if (LOOPBACK.has(new URL(route.request().url()).hostname)) return route.continue();
      blocked.push(route.request().url());
      return route.abort();
    });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (err) => errors.push(String(err)));
    if (timeout) page.setDefaultTimeout(timeout);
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
