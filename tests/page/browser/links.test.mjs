import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { useSession, BOUND } from "./helpers.mjs";

const openPage = useSession({ before, after, afterEach });

const MAKER = "https://korvatek.com";

// Runs before the page's scripts: records every click that reaches the document (bubble
// phase, so after the page's capture-phase routing) and cancels link navigation so nothing
// leaves the machine; window.open only records its arguments. With `host` set, a fake
// __HOST__ with the members named in host.members records its calls; the first call made
// resolves, rejects or throws as host.mode says.
function probe(cfg) {
  const p = (window.__probe = { clicks: [], opens: [], hostCalls: [] });
  window.open = (...args) => {
    p.opens.push(args);
    return null;
  };
  document.addEventListener("click", (e) => {
    const el = e.target instanceof Element ? e.target : null;
    const a = el && el.closest("a");
    p.clicks.push({
      id: el && el.id,
      href: a && a.getAttribute("href"),
      target: a && a.target,
      rel: a && a.rel,
      attached: !!(a && a.isConnected),
      prevented: e.defaultPrevented,
    });
    if (a) e.preventDefault();
  });
  if (!cfg || !cfg.host) return;
  const answer = (...call) => {
    p.hostCalls.push(call);
    if (cfg.host.mode === "throw") throw new Error("bridge down");
    if (cfg.host.mode === "reject") return Promise.reject(new Error("Not allowed to open url " + call[call.length - 1]));
    return Promise.resolve(null);
  };
  const host = {};
  if (cfg.host.members.includes("opener")) host.opener = { openUrl: (url) => answer("opener.openUrl", url) };
  if (cfg.host.members.includes("core")) host.core = { invoke: (cmd, args) => answer("core.invoke", cmd, args) };
  if (cfg.host.members.includes("shell")) host.shell = { open: (url) => answer("shell.open", url) };
  window.__HOST__ = host;
}

const openProbed = (cfg) => openPage({ initScript: probe, initArg: cfg || null });
const probeOf = (page) => page.evaluate(() => window.__probe);
const fallbackClicks = (p) => p.clicks.filter((c) => c.target === "_blank");
const callOpen = (page, url) => page.evaluate((u) => openExternal(u), url);
// Waits until the probe has seen at least this many bridge calls and fallback clicks.
const waitProbe = (page, calls, fallback) =>
  page.waitForFunction(
    ([c, f]) => window.__probe.hostCalls.length >= c && window.__probe.clicks.filter((k) => k.target === "_blank").length >= f,
    [calls, fallback],
  );

test("without a bridge openExternal clicks its fallback link once, and the routing lets it pass", BOUND, async () => {
  const page = await openProbed();
  await callOpen(page, `${MAKER}/wheels`);
  const p = await probeOf(page);
  assert.deepEqual(p.clicks, [
    { id: "", href: `${MAKER}/wheels`, target: "_blank", rel: "noopener noreferrer", attached: true, prevented: false },
  ]);
  assert.deepEqual(p.opens, []);
  assert.equal(await page.locator("a[target=_blank]").count(), 0);

  await callOpen(page, "");
  assert.equal((await probeOf(page)).clicks.length, 1);
});

test("when the fallback link throws, a new window is opened once", BOUND, async () => {
  const page = await openProbed();
  await page.evaluate(() => {
    HTMLAnchorElement.prototype.click = () => {
      throw new Error("no links here");
    };
  });
  await callOpen(page, MAKER);
  const p = await probeOf(page);
  assert.deepEqual(p.opens, [[MAKER, "_blank", "noopener,noreferrer"]]);
  assert.deepEqual(p.clicks, []);
  assert.equal(await page.locator("a[target=_blank]").count(), 0);
});

test("with a bridge exactly one member is called; only a failure falls back to the link", BOUND, async () => {
  const url = `${MAKER}/x`;
  const all = ["opener", "core", "shell"];
  const cases = [
    { members: all, mode: "resolve", calls: [["opener.openUrl", url]], fallback: 0 },
    { members: all, mode: "reject", calls: [["opener.openUrl", url]], fallback: 1 },
    { members: all, mode: "throw", calls: [["opener.openUrl", url]], fallback: 1 },
    { members: ["core", "shell"], mode: "resolve", calls: [["core.invoke", "plugin:opener|open_url", { url }]], fallback: 0 },
    { members: ["core", "shell"], mode: "reject", calls: [["core.invoke", "plugin:opener|open_url", { url }]], fallback: 1 },
    { members: ["shell"], mode: "resolve", calls: [["shell.open", url]], fallback: 0 },
    { members: ["shell"], mode: "reject", calls: [["shell.open", url]], fallback: 1 },
  ];
  for (const c of cases) {
    const label = `${c.members.join("+")} ${c.mode}`;
    const page = await openProbed({ host: c });
    await callOpen(page, url);
    const p = await probeOf(page);
    assert.deepEqual(p.hostCalls, c.calls, label);
    assert.equal(fallbackClicks(p).length, c.fallback, label);
    assert.deepEqual(p.opens, [], label);
  }
});

test("the word mark and the banner open the maker's address and the page stays as it was", BOUND, async () => {
  const cases = [
    { cfg: { host: { members: ["opener", "core", "shell"], mode: "resolve" } }, calls: [["opener.openUrl", MAKER]], fallback: 0 },
    { cfg: { host: { members: ["opener", "core", "shell"], mode: "reject" } }, calls: [["opener.openUrl", MAKER]], fallback: 1 },
    { cfg: null, calls: [], fallback: 1 },
  ];
  for (const c of cases) {
    const label = c.cfg ? c.cfg.host.mode : "no bridge";
    const page = await openProbed(c.cfg);
    const before = await page.locator("#root").innerHTML();
    await page.click("#word-mark");
    await waitProbe(page, c.calls.length, c.fallback);
    let p = await probeOf(page);
    assert.deepEqual(p.hostCalls, c.calls, label);
    // The word mark's own click stops before the document: only the fallback link is seen.
    assert.deepEqual(p.clicks.map((k) => k.href), Array(c.fallback).fill(MAKER), label);
    assert.equal(await page.locator("#root").innerHTML(), before, label);

    await page.click("#sample-test");
    await page.click("#analyze");
    await page.click(".korva-engine-card >> nth=1");
    await waitProbe(page, c.calls.length * 2, c.fallback * 2);
    p = await probeOf(page);
    assert.deepEqual(p.hostCalls, [...c.calls, ...c.calls], label);
    assert.equal(fallbackClicks(p).length, c.fallback * 2, label);
  }
});

test("the click routing sends only the maker's links through openExternal", BOUND, async () => {
  const cases = [
    { html: `<a id="l" href="${MAKER}/shop">x</a>`, routed: `${MAKER}/shop` },
    { html: `<a id="l" href="https://www.korvatek.com/a?b=1">x</a>`, routed: "https://www.korvatek.com/a?b=1" },
    { html: `<span id="l" data-external="${MAKER}/e"><b id="inner">x</b></span>`, click: "#inner", routed: `${MAKER}/e` },
    { html: `<a id="l" href="https://example.org/korva">x</a>`, routed: null },
    { html: `<a id="l" href="https://KORVATEK.COM/">x</a>`, routed: null },
    { html: `<a id="l" href="/korvatek.com/local">x</a>`, routed: null },
    { html: `<a id="l" href="ftp://korvatek.com/">x</a>`, routed: null },
    { html: `<span id="l" data-external="https://example.org/">x</span>`, routed: null },
    { html: `<span id="l" data-external="">x</span>`, routed: null },
  ];
  const page = await openProbed({ host: { members: ["opener"], mode: "resolve" } });
  for (const c of cases) {
    await page.evaluate((html) => {
      document.querySelector("#probe-box")?.remove();
      const box = document.createElement("div");
      box.id = "probe-box";
      box.innerHTML = html;
      document.body.appendChild(box);
      window.__probe.clicks.length = 0;
      window.__probe.hostCalls.length = 0;
    }, c.html);
    await page.click(c.click || "#l");
    if (c.routed) await waitProbe(page, 1, 0);
    const p = await probeOf(page);
    assert.deepEqual(p.hostCalls, c.routed ? [["opener.openUrl", c.routed]] : [], c.html);
    // A routed click has its default action cancelled but still travels up to the document.
    assert.equal(p.clicks.length, 1, c.html);
    assert.equal(p.clicks[0].prevented, !!c.routed, c.html);
  }
});
