import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { useSession, BOUND, textOf, styleOf, setParams, runAnalyzeAndWait, COLOURS, root } from "./helpers.mjs";

const openPage = useSession({ before, after, afterEach });

// Level, min, avg, max as shown, and the colours of level, min and avg.
async function tableRows(page) {
  return page.locator(".hit-row").evaluateAll((rows) =>
    rows.map((row) => {
      const cells = [...row.children];
      return {
        cells: cells.map((c) => c.textContent),
        colours: cells.map((c) => getComputedStyle(c).color),
        border: getComputedStyle(row).borderTopColor,
      };
    }),
  );
}

test("the Test sample's run: every figure of the results card", BOUND, async () => {
  const page = await openPage();
  await page.click("#sample-test");
  await runAnalyzeAndWait(page);

  assert.equal(await textOf(page, "#coverage-pct"), "100.0000%");
  assert.equal(await styleOf(page, "#coverage-pct"), COLOURS["emerald-400"]);
  assert.equal(await textOf(page, "#coverage-counts"), "35 / 35 covered");
  assert.equal(await textOf(page, "#verdict-badge"), "✓ FULL WHEEL");
  assert.equal(await styleOf(page, "#verdict-badge"), COLOURS["emerald-300"]);
  assert.equal(await textOf(page, "#results-heading"), "COVERAGE K=3 z N=7");
  assert.equal(await textOf(page, "#results-badge"), "C(N,K)=35");

  assert.equal(await textOf(page, "#tile-total .tile-value"), "35");
  assert.equal(await textOf(page, "#tile-total .tile-sub"), "35");
  assert.match(await textOf(page, "#tile-total"), /^# Total draws C\(N,K\)/);
  assert.equal(await textOf(page, "#tile-covered .tile-value"), "35");
  assert.equal(await styleOf(page, "#tile-covered .tile-value"), COLOURS["emerald-300"]);
  assert.equal(await textOf(page, "#tile-covered .tile-sub"), "0 uncovered");

  const hits = page.locator("#hits-table");
  assert.match(await hits.innerText(), /^◉ GUARANTEED HITS\s+K=3 N=7 T=3\s+TRAF\s+MIN\s+AVG\s+MAX/);
  const rows = await tableRows(page);
  assert.deepEqual(rows.map((r) => r.cells), [
    ["2", "1×", "2.6×", "3×"],
    ["3", "0×", "0.2×", "1×"],
  ]);
  // Row 2: emerald min, amber avg; row 3 is dim: zinc level, plain min and avg.
  assert.deepEqual(rows[0].colours, [COLOURS["zinc-200"], COLOURS["emerald-400"], COLOURS["amber-300"], COLOURS.white]);
  assert.deepEqual(rows[1].colours, [COLOURS["zinc-500"], COLOURS["zinc-100"], COLOURS["zinc-100"], COLOURS.white]);
  assert.doesNotMatch(rows[0].border, /\/ 0\.8\)$/);
  assert.match(rows[1].border, /\/ 0\.8\)$/);

  const bar = page.locator("#coverage-bar");
  assert.equal(await bar.innerText(), "35/35");
  const fill = await bar.evaluate((el) => [el.clientWidth, el.firstElementChild.getBoundingClientRect().width]);
  assert.equal(fill[1], fill[0]);

  assert.deepEqual(
    await page.locator(".korva-engine-card").allInnerTexts(),
    [
      "◆\nKelvor\nK+ • MINIMIZATION\nHigher N, max compression.\n• minimization",
      "▲\nBrinzo\nK- • GUARANTEE\nShortened systems with guarantee.\n• guarantee",
      "●\nTaskel\nBALANCE\nSets with statistical balance.\n• balance",
    ],
  );

  fs.mkdirSync(path.join(root, "test-artifacts"), { recursive: true });
  await page.screenshot({ path: path.join(root, "test-artifacts", "page-results.png"), fullPage: true });

  // The banner's three cards stand in one column from 900 px of width down.
  const tracks = () => styleOf(page, "#engines-banner", "gridTemplateColumns").then((v) => v.split(" ").length);
  assert.equal(await tracks(), 3);
  await page.setViewportSize({ width: 900, height: 800 });
  assert.equal(await tracks(), 1);
});

test("Example keeps the earlier result until the next run; with G = 4 it is a partial wheel", BOUND, async () => {
  const page = await openPage();
  await page.click("#sample-test");
  await runAnalyzeAndWait(page);
  await page.click("#sample-example");
  assert.equal(await textOf(page, "#coverage-counts"), "35 / 35 covered");
  // The heading follows the boxes at once; the counts stay those of the run.
  assert.equal(await textOf(page, "#results-heading"), "COVERAGE K=5 z N=10");

  await runAnalyzeAndWait(page);
  await page.locator("#coverage-counts", { hasText: "252 / 252" }).waitFor();
  assert.deepEqual((await tableRows(page)).map((r) => r.cells), [
    ["2", "3×", "4.5×", "5×"],
    ["3", "1×", "2.5×", "4×"],
    ["4", "0×", "0.5×", "2×"],
    ["5", "0×", "0.0×", "1×"],
  ]);

  await setParams(page, { G: 4 });
  await page.click("#analyze");
  await page.locator("#coverage-counts", { hasText: "126 / 252" }).waitFor();
  assert.equal(await textOf(page, "#coverage-pct"), "50.0000%");
  assert.equal(await styleOf(page, "#coverage-pct"), COLOURS.white);
  assert.equal(await textOf(page, "#verdict-badge"), "◍ PARTIAL");
  assert.equal(await styleOf(page, "#verdict-badge"), COLOURS["zinc-300"]);
  assert.match(await styleOf(page, "#verdict-badge", "backgroundColor"), /^(rgba\(255, 255, 255, 0\.1\)|.* \/ 0\.1\))$/);
  assert.equal(await textOf(page, "#tile-covered .tile-sub"), "126 uncovered");
  assert.equal(await textOf(page, "#coverage-bar"), "126/252");
  const fill = await page.locator("#coverage-bar").evaluate((el) => el.firstElementChild.style.width);
  assert.equal(fill, "50%");
});

test("switching to Polish rewrites the results card and the open error panel", BOUND, async () => {
  const page = await openPage();
  await page.click("#sample-test");
  await runAnalyzeAndWait(page);
  await setParams(page, { G: 9 });
  assert.deepEqual(await page.locator("#error-panel").innerText(), [
    "⚠ VALIDATION ERROR",
    "• G (9) cannot be greater than min(K,T) = 3 — guarantee cannot exceed numbers on ticket or hits",
  ].join("\n"));

  await page.click('[data-lang="PL"]');
  assert.equal(await textOf(page, "#error-panel"), [
    "⚠ BŁĄD WALIDACJI",
    "• G (9) nie może być większe niż min(K,T) = 3 — gwarancja nie może przekraczać liczb na kuponie ani trafień",
  ].join("\n"));
  assert.equal(await textOf(page, "#analyze"), "🎯 Analizuj");
  assert.equal(await textOf(page, "#results-heading"), "POKRYCIE K=3 z N=7");
  assert.equal(await textOf(page, "#coverage-counts"), "35 / 35 pokrytych");
  assert.equal(await textOf(page, "#verdict-badge"), "✓ KOŁO PEŁNE");
  assert.match(await textOf(page, "#tile-total"), /^# Wszystkich losowań C\(N,K\)/);
  assert.match(await textOf(page, "#tile-covered"), /^Pokryte\n35\n0 uncovered$/);
  assert.match(await textOf(page, "#hits-table"), /^◉ TRAFIENIA GWARANT\.\s+K=3 N=7 T=3\s+TRAF\s+MIN\s+ŚR\s+MAX/);
  assert.deepEqual(
    await page.locator(".korva-engine-card").allInnerTexts(),
    [
      "◆\nKelvor\nK+ • MINIMALIZACJA\nWyższe N, maksymalna kompresja.\n• minimalizacja",
      "▲\nBrinzo\nK- • GWARANCJA\nSkrócone systemy z gwarancją.\n• gwarancja",
      "●\nTaskel\nRÓWNOWAGA\nZestawy z równowagą statystyczną.\n• równowaga",
    ],
  );
  // The parameters, the tickets and the result are untouched.
  assert.equal(await page.inputValue('input[name="G"]'), "9");
  assert.equal(await page.inputValue("#tickets"), "1 2 3\n1 4 5\n1 6 7\n2 4 6\n2 5 7\n3 4 7\n3 5 6");
  assert.equal(await textOf(page, "#coverage-pct"), "100.0000%");
});

test("the coverage badge colours follow the unrounded percentage", BOUND, async () => {
  // N = 10, K = 1, T = 1, G = 1: each ticket covers one draw in ten.
  const cases = [
    { tickets: "1\n2\n3\n4\n5\n6\n7\n8\n9\n10", pct: "100.0000%", badge: "✓ FULL WHEEL", colour: "emerald-400" },
    { tickets: "1\n2\n3\n4\n5\n6\n7\n8\n9", pct: "90.0000%", badge: "◍ PARTIAL", colour: "amber-300" },
    { tickets: "1\n2\n3\n4\n5\n6\n7\n8", pct: "80.0000%", badge: "◍ PARTIAL", colour: "white" },
  ];
  const page = await openPage();
  await setParams(page, { N: 10 });
  for (const c of cases) {
    await page.fill("#tickets", c.tickets);
    await page.click("#analyze");
    await page.locator("#coverage-pct", { hasText: c.pct }).waitFor();
    assert.equal(await textOf(page, "#verdict-badge"), c.badge, c.pct);
    assert.equal(await styleOf(page, "#coverage-pct"), COLOURS[c.colour], c.pct);
  }
});

test("below 1024 px the cards stand one above the other and every control stays reachable", BOUND, async () => {
  const page = await openPage();
  await page.setViewportSize({ width: 880, height: 700 });
  const boxes = await Promise.all(["#input-card", "#results-card"].map((s) => page.locator(s).boundingBox()));
  assert.ok(boxes[1].y >= boxes[0].y + boxes[0].height, "results card under the input card");
  // Clicks land only when nothing covers the buttons (Playwright checks the hit target).
  await page.click("#sample-test");
  await runAnalyzeAndWait(page);
  await page.locator("#results-card").scrollIntoViewIfNeeded();
  await page.locator("#coverage-counts", { hasText: "35 / 35" }).waitFor();
  // The document itself still never scrolls; the main area does.
  assert.equal(await page.evaluate(() => document.scrollingElement.scrollTop + window.scrollY), 0);
});
