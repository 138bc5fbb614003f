import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { useSession, BOUND, textOf, styleOf, COLOURS } from "./helpers.mjs";
import { TEXT } from "../../../page/src/text.js";

const openPage = useSession({ before, after, afterEach });

const TRANSPARENT = "rgba(0, 0, 0, 0)";

test("the page opens in English with its starting values and an empty results card", BOUND, async () => {
  const page = await openPage();
  assert.equal(await page.title(), "KV Analyzer Final");
  const marks = await page.evaluate(() => ({
    lang: document.documentElement.getAttribute("lang"),
    translate: document.documentElement.getAttribute("translate"),
    google: document.querySelector('meta[name="google"]').content,
    viewport: document.querySelector('meta[name="viewport"]').content,
    icon: atob(document.querySelector('link[rel="icon"]').href.split(",")[1]),
  }));
  const { icon, ...docMarks } = marks;
  assert.deepEqual(docMarks, { lang: "en", translate: "no", google: "notranslate", viewport: "width=device-width, initial-scale=1" });
  assert.match(icon, /<rect[^>]*rx="8"[^>]*fill="#7c3aed"/);
  assert.match(icon, /font-weight="900"[^>]*font-size="20"[^>]*fill="#facc15">A</);

  for (const key of ["N", "K", "T", "G"]) assert.equal(await page.inputValue(`input[name="${key}"]`), "1", key);
  assert.equal(await textOf(page, "#cnk-badge"), "C(N,K)=1");
  assert.equal(await textOf(page, "#ticket-count"), "0 tickets • Ready to validate");
  assert.equal(await page.getAttribute("#tickets", "placeholder"), TEXT.EN.placeholder);
  assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
  assert.equal(await page.locator("#error-panel").count(), 0);
  assert.equal(await page.locator("#clear-tickets").count(), 0);
  assert.equal(await textOf(page, "#results-empty"), "◍\nNo results — run analysis\nEnter parameters and tickets, then click Analyze.");
  assert.equal(await styleOf(page, '[data-lang="EN"]', "backgroundColor"), COLOURS["violet-500"]);
  assert.equal(await styleOf(page, '[data-lang="PL"]', "backgroundColor"), TRANSPARENT);
  assert.equal(await textOf(page, "#word-mark"), "KORVATEK.COM");
});

test("everything loads from beside the page: libraries, fonts, flags, styling", BOUND, async () => {
  const page = await openPage({
    initScript: () => {
      window.__requested = [];
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.__requested.push(e.name);
      }).observe({ type: "resource", buffered: true });
    },
  });
  await page.evaluate(() => document.fonts.ready);
  const requested = await page.evaluate(() => window.__requested);
  const origin = new URL(page.url()).origin;
  assert.ok(requested.length >= 6, `resources loaded: ${requested.length}`);
  for (const url of requested) assert.equal(new URL(url).origin, origin, url);
  for (const path of [
    "/vendor/react/react.production.min.js",
    "/vendor/react-dom/react-dom.production.min.js",
    "/vendor/babel/babel.min.js",
    "/vendor/tailwindcss/browser.js",
    "/vendor/flags/w40/pl.png",
    "/vendor/flags/w40/gb.png",
  ]) {
    assert.ok(requested.some((u) => new URL(u).pathname === path), `${path} was loaded`);
  }

  const env = await page.evaluate(() => ({
    react: React.version,
    flags: [...document.querySelectorAll("#lang-switch img")].map((img) => [img.naturalWidth, img.width, img.height]),
    inter: document.fonts.check("900 20px Inter") && document.fonts.check("700 14px Inter"),
    mono: document.fonts.check("800 20px 'JetBrains Mono'"),
    loadedFaces: [...document.fonts].filter((f) => f.status === "loaded").length,
    bodyFont: getComputedStyle(document.body).fontFamily,
    monoFont: getComputedStyle(document.querySelector("#cnk-badge")).fontFamily,
  }));
  assert.equal(env.react, "18.3.1");
  assert.deepEqual(env.flags, [[40, 24, 16], [40, 24, 16]]);
  assert.ok(env.inter && env.mono && env.loadedFaces >= 4, JSON.stringify(env));
  assert.match(env.bodyFont, /^"?Inter"?, sans-serif$/);
  assert.match(env.monoFont, /^"?JetBrains Mono"?, monospace$/);

  // Tailwind runtime: arbitrary values, palette names and opacity forms all render.
  const box = await page.locator("#input-card").boundingBox();
  assert.equal(box.width, 380);
  assert.equal((await page.locator("header").boundingBox()).height, 62);
  assert.equal(await styleOf(page, "#input-card", "backgroundColor"), "rgb(26, 26, 30)");
  assert.equal(await styleOf(page, "#input-card", "borderTopLeftRadius"), "20px");
  const stripe = await page.locator("#input-card > div > div").first().evaluate((el) => getComputedStyle(el).backgroundColor);
  assert.match(stripe, /\/ 0\.5\)$/);
  assert.equal(await styleOf(page, "#analyze", "height"), "48px");
  // The page never scrolls as a whole.
  const [scrollHeight, viewHeight] = await page.evaluate(() => [document.documentElement.scrollHeight, innerHeight]);
  assert.equal(scrollHeight, viewHeight);
});

test("the flag buttons switch every label between English and Polish", BOUND, async () => {
  const page = await openPage();
  await page.click('[data-lang="PL"]');
  assert.equal(await styleOf(page, '[data-lang="PL"]', "backgroundColor"), COLOURS["violet-500"]);
  assert.equal(await styleOf(page, '[data-lang="EN"]', "backgroundColor"), TRANSPARENT);
  const polish = async () => ({
    analyze: await textOf(page, "#analyze"),
    count: await textOf(page, "#ticket-count"),
    empty: await textOf(page, "#results-empty"),
    placeholder: await page.getAttribute("#tickets", "placeholder"),
    samples: await page.locator("#sample-test, #sample-example, #sample-clear").allInnerTexts(),
    header: await page.locator("header").innerText(),
  });
  const expected = {
    analyze: "🎯 Analizuj",
    count: "0 kuponów • Gotowe",
    empty: "◍\nBrak wyników\nWprowadź parametry",
    placeholder: TEXT.PL.placeholder,
    samples: ["🧪 Test", "✦ Przykład", "🗑 Wyczyść"],
  };
  const got = await polish();
  assert.match(got.header, /Analizator C\(N,K,T,G\) v7/);
  delete got.header;
  assert.deepEqual(got, expected);
  assert.match(await page.locator("#input-card").innerText(), /PARAMETRY[\s\S]*N — pula[\s\S]*K — trafienia[\s\S]*T — na kuponie[\s\S]*G — gwarancja[\s\S]*SYSTEM \(T liczb \/ linia\)/);

  // Pressing the active language again changes nothing.
  await page.click('[data-lang="PL"]');
  const { header, ...again } = await polish();
  assert.deepEqual(again, expected);

  await page.click('[data-lang="EN"]');
  assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
  assert.equal(await textOf(page, "#ticket-count"), "0 tickets • Ready to validate");
});
