// The host's page-side scripts (src/scripts) in headless Chromium: the bridge members and
// the two link-click handlers, installed in the host's order over a recording fake of the
// bridge transport.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
// As the host embeds them, with the names they share with the host filled in by the build.
const script = (name) => fs.readFileSync(path.join(root, "build-test/src/scripts", name), "utf8");
// How the host installs a plug-in's link-click script.
const wrapped = (text) => "(function () { " + text + " })();";

// Records every call with the kinds of its argument values; answers "answer:<key>", or
// rejects with the refusal text while window.__refuse is set.
const FAKE_TRANSPORT = `
  window.__calls = [];
  window.__KV_TRANSPORT__ = function (key, args, options) {
    const kinds = {};
    for (const [name, value] of Object.entries(args)) kinds[name] = typeof value;
    window.__calls.push({ key, args: JSON.parse(JSON.stringify(args)), kinds });
    if (window.__refuse) return Promise.reject("Command " + key + " not allowed by ACL");
    return Promise.resolve("answer:" + key);
  };`;

const HOST_ORDER = [
  FAKE_TRANSPORT,
  script("core-bridge.js"),
  script("opener-members.js"),
  script("shell-members.js"),
  wrapped(script("shell-link-click.js")),
  wrapped(script("opener-link-click.js")),
];

// After every other click listener: note whether the click was cancelled, then cancel it so
// no test navigates away or opens a window.
const PAGE = `<!doctype html><html><body>
  <a id="blank" href="https://example.com/x" target="_blank"><span id="inside">new window</span></a>
  <a id="plain" href="https://example.com/p">same window</a>
  <a id="cancelled" href="https://example.com/c" target="_blank">cancelled by the page</a>
  <a id="ftp" href="ftp://example.com/f" target="_blank">ftp</a>
  <a id="mail" href="mailto:ab@example.com" target="_blank">mail</a>
  <a id="self" href="https://example.com/s" target="_self">self</a>
  <script>
    window.__prevented = [];
    window.__rejections = [];
    window.addEventListener("unhandledrejection", (e) => window.__rejections.push(String(e.reason)));
    document.addEventListener("click", (e) => { if (e.target.id === "cancelled") e.preventDefault(); }, true);
    window.addEventListener("click", (e) => { window.__prevented.push(e.defaultPrevented); e.preventDefault(); });
  </script>
</body></html>`;

const PAGE_URL = "http://kv.test/index.html";
let browser;

before(async () => {
  browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--no-first-run"],
  });
});

after(async () => {
  await browser?.close();
});

// A page served from the route below (nothing leaves the process), with the given scripts
// installed at document start in the given order. Its page errors, unhandled rejections
// included, must be none when the test ends.
async function openPage(t, scripts = HOST_ORDER) {
  const context = await browser.newContext();
  await context.route("**/*", (route) =>
    route.request().url() === PAGE_URL
      ? route.fulfill({ status: 200, contentType: "text/html", body: PAGE })
      : route.abort()
  );
  const page = await context.newPage();
  const errors = [];
  const popups = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("popup", (popup) => popups.push(popup.url()));
  for (const text of scripts) await page.addInitScript(text);
  await page.goto(PAGE_URL);
  page.errors = errors;
  t.after(async () => {
    await context.close();
    assert.deepEqual(errors, [], "page errors");
    assert.deepEqual(popups, [], "windows opened");
  });
  return page;
}

const calls = (page) => page.evaluate(() => window.__calls);
const prevented = (page) => page.evaluate(() => window.__prevented);

test("__HOST__ holds its members, with opener and shell fixed and hidden", async (t) => {
  const page = await openPage(t);
  const shape = await page.evaluate(() => {
    const host = window.__HOST__;
    const opener = host.opener;
    host.opener = { openUrl: () => "replaced" };
    const deleted = delete host.shell;
    const descriptor = Object.getOwnPropertyDescriptor(host, "opener");
    return {
      plain: Object.keys(host).sort(),
      hostEnumerable: Object.getOwnPropertyDescriptor(window, "__HOST__").enumerable,
      unchanged: host.opener === opener,
      deleted,
      descriptor: { writable: descriptor.writable, enumerable: descriptor.enumerable, configurable: descriptor.configurable },
      opener: Object.keys(host.opener).sort(),
      shell: Object.keys(host.shell).sort(),
    };
  });
  assert.deepEqual(shape.plain, ["app", "core", "dpi", "event", "image", "menu", "mocks", "path", "tray", "webview", "webviewWindow", "window"]);
  assert.equal(shape.hostEnumerable, true);
  assert.equal(shape.unchanged, true);
  assert.equal(shape.deleted, false);
  assert.deepEqual(shape.descriptor, { writable: false, enumerable: false, configurable: false });
  assert.deepEqual(shape.opener, ["openPath", "openUrl", "revealItemInDir"]);
  assert.deepEqual(shape.shell, ["Child", "Command", "EventEmitter", "open"]);
});

test("openUrl sends the address as text, `with` only when given, and resolves with no value", async (t) => {
  const page = await openPage(t);
  const results = await page.evaluate(async () => [
    await window.__HOST__.opener.openUrl("https://example.com/a"),
    await window.__HOST__.opener.openUrl(new URL("https://example.com/b?q=1")),
    await window.__HOST__.opener.openUrl("https://example.com/c", "firefox"),
  ]);
  assert.deepEqual(results, [undefined, undefined, undefined]);
  assert.deepEqual(await calls(page), [
    { key: "plugin:opener|open_url", args: { url: "https://example.com/a" }, kinds: { url: "string" } },
    { key: "plugin:opener|open_url", args: { url: "https://example.com/b?q=1" }, kinds: { url: "string" } },
    { key: "plugin:opener|open_url", args: { url: "https://example.com/c", with: "firefox" }, kinds: { url: "string", with: "string" } },
  ]);
});

test("the other members send their commands and pass answers or error texts on", async (t) => {
  const page = await openPage(t);
  const results = await page.evaluate(async () => {
    const host = window.__HOST__;
    const out = {
      reveal: await host.opener.revealItemInDir("a"),
      revealMany: await host.opener.revealItemInDir(["a", "b"]),
      openPath: await host.opener.openPath("/tmp/x"),
      shellOpen: await host.shell.open("https://example.com/s"),
      invoke: await host.core.invoke("plugin:opener|open_url", { url: "https://example.com/i" }),
      invokeNoArgs: await host.core.invoke("plugin:app|name"),
      name: await host.app.getName(),
      title: await host.window.getCurrentWindow().title(),
      execute: await new host.shell.Command("sh", ["-c", "true"]).execute(),
    };
    window.__refuse = true;
    out.refused = await host.opener.openUrl("https://example.com/r").then(() => "resolved", (error) => error);
    window.__refuse = false;
    host.mocks.mockTransport((key, args) => Promise.resolve("mocked:" + key + ":" + JSON.stringify(args)));
    out.mocked = await host.core.invoke("plugin:path|join", { paths: ["a", "b"] });
    host.mocks.clearMocks();
    return out;
  });
  assert.deepEqual(results, {
    reveal: "answer:plugin:opener|reveal_item_in_dir",
    revealMany: "answer:plugin:opener|reveal_item_in_dir",
    openPath: undefined,
    shellOpen: undefined,
    invoke: "answer:plugin:opener|open_url",
    invokeNoArgs: "answer:plugin:app|name",
    name: "answer:plugin:app|name",
    title: "answer:plugin:window|title",
    execute: "answer:plugin:shell|execute",
    refused: "Command plugin:opener|open_url not allowed by ACL",
    mocked: 'mocked:plugin:path|join:{"paths":["a","b"]}',
  });
  assert.deepEqual(
    (await calls(page)).map(({ key, args }) => [key, args]),
    [
      ["plugin:opener|reveal_item_in_dir", { paths: ["a"] }],
      ["plugin:opener|reveal_item_in_dir", { paths: ["a", "b"] }],
      ["plugin:opener|open_path", { path: "/tmp/x" }],
      ["plugin:shell|open", { path: "https://example.com/s" }],
      ["plugin:opener|open_url", { url: "https://example.com/i" }],
      ["plugin:app|name", {}],
      ["plugin:app|name", {}],
      ["plugin:window|title", { label: "main" }],
      ["plugin:shell|execute", { program: "sh", args: ["-c", "true"], options: {} }],
      ["plugin:opener|open_url", { url: "https://example.com/r" }],
    ]
  );
});

// Each row: what is clicked and how, which commands go out, and whether the click ends
// cancelled.
const CLICKS = [
  { name: "a new-window https link goes to the shell only", selector: "#blank", sent: [["plugin:shell|open", { path: "https://example.com/x" }]], cancelled: true },
  { name: "a click inside the link walks up to it", selector: "#inside", sent: [["plugin:shell|open", { path: "https://example.com/x" }]], cancelled: true },
  { name: "a click the page already cancelled still goes to the shell, not the opener", selector: "#cancelled", sent: [["plugin:shell|open", { path: "https://example.com/c" }]], cancelled: true },
  { name: "ctrl-click on a link without target goes to the opener only", selector: "#plain", modifiers: ["Control"], sent: [["plugin:opener|open_url", { url: "https://example.com/p" }]], cancelled: true },
  { name: "shift-click on a same-window link goes to the opener", selector: "#self", modifiers: ["Shift"], sent: [["plugin:opener|open_url", { url: "https://example.com/s" }]], cancelled: true },
  { name: "alt-click on a new-window link is still the shell's", selector: "#blank", modifiers: ["Alt"], sent: [["plugin:shell|open", { path: "https://example.com/x" }]], cancelled: true },
  { name: "alt-ctrl-click on a same-window link is left alone", selector: "#plain", modifiers: ["Alt", "Control"], sent: [], cancelled: false },
  { name: "a plain click on a same-window link is left alone", selector: "#plain", sent: [], cancelled: false },
  { name: "an ftp new-window link is left alone", selector: "#ftp", sent: [], cancelled: false },
  { name: "a new-window mailto link goes to the shell", selector: "#mail", sent: [["plugin:shell|open", { path: "mailto:ab@example.com" }]], cancelled: true },
];

for (const row of CLICKS) {
  test(`link click: ${row.name}`, async (t) => {
    const page = await openPage(t);
    await page.click(row.selector, { modifiers: row.modifiers ?? [] });
    assert.deepEqual((await calls(page)).map(({ key, args }) => [key, args]), row.sent);
    assert.deepEqual(await prevented(page), [row.cancelled]);
  });
}

test("refused link commands do not surface as unhandled rejections", async (t) => {
  const page = await openPage(t);
  await page.evaluate(() => {
    window.__refuse = true;
  });
  await page.click("#blank");
  await page.click("#plain", { modifiers: ["Control"] });
  assert.equal((await calls(page)).length, 2);
  // A rejection nobody handles, as a marker: once it is reported, any earlier one would be too.
  await page.evaluate(() => {
    Promise.reject("marker");
  });
  await page.waitForFunction(() => window.__rejections.includes("marker"));
  assert.deepEqual(await page.evaluate(() => window.__rejections), ["marker"]);
  // Chromium reports the marker as a page error too; it is the only one.
  assert.deepEqual(page.errors.splice(0), ["marker"]);
});

test("link-click scripts work without __HOST__, and the member scripts then add nothing", async (t) => {
  const page = await openPage(t, [FAKE_TRANSPORT, script("opener-members.js"), script("shell-members.js"), wrapped(script("shell-link-click.js")), wrapped(script("opener-link-click.js"))]);
  assert.equal(await page.evaluate(() => typeof window.__HOST__), "undefined");
  await page.click("#blank");
  await page.click("#plain", { modifiers: ["Control"] });
  assert.deepEqual((await calls(page)).map(({ key }) => key), ["plugin:shell|open", "plugin:opener|open_url"]);
});

test("the shell's link-click script attaches at once when the document is already loaded", async (t) => {
  const page = await openPage(t, []);
  await page.evaluate(([transport, shellClick]) => {
    (0, eval)(transport);
    (0, eval)(shellClick);
  }, [FAKE_TRANSPORT, wrapped(script("shell-link-click.js"))]);
  await page.click("#blank");
  assert.deepEqual((await calls(page)).map(({ key, args }) => [key, args]), [["plugin:shell|open", { path: "https://example.com/x" }]]);
  assert.deepEqual(await prevented(page), [true]);
});
