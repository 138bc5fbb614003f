import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { useSession, BOUND, textOf, setParams } from "./helpers.mjs";

const openPage = useSession({ before, after, afterEach });

// A run in progress shows its percentage on the Analyze button.
const RUNNING = /^🎯 \d+%$/;
const stillRunning = async (page, label) => assert.match(await textOf(page, "#analyze"), RUNNING, label);

// From a cleared page, so that no earlier result stands.
async function pressAnalyze(page, params, tickets) {
  await page.click("#sample-clear");
  await setParams(page, params);
  await page.fill("#tickets", tickets);
  await page.click("#analyze");
}

// As pressAnalyze, for a run that lasts: it shows its progress.
async function startRun(page, params, tickets) {
  await pressAnalyze(page, params, tickets);
  await page.locator("#analyze", { hasText: RUNNING }).waitFor();
}

// The run over C(100000, 50000) stops at 2^53 - 1 draws, far beyond the test: each control
// answers while it goes on. How long the page waits for a slice is measured by
// page/bench/stall-bench.mjs.
test("during a run over C(100000, 50000) every other control answers", BOUND, async () => {
  const page = await openPage();
  await startRun(page, { N: 100000, K: 50000, T: 1, G: 1 }, "1");
  for (let i = 0; i < 3; i++) {
    await page.click('[data-lang="PL"]');
    await page.locator("#ticket-count", { hasText: "1 kuponów • Gotowe" }).waitFor();
    await page.click('[data-lang="EN"]');
    await page.locator("#ticket-count", { hasText: "1 tickets • Ready to validate" }).waitFor();
    await stillRunning(page, `language switch ${i}`);
  }
  await page.locator('input[name="T"]').fill("2");
  await page.locator("#ticket-count", { hasText: "0 tickets" }).waitFor();
  assert.equal(await page.locator("#analyze").isDisabled(), true);
  await stillRunning(page, "T changed");
  await page.click("#sample-clear");
  assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
  await page.click("#sample-test");
  await page.click("#analyze");
  await page.locator("#coverage-counts", { hasText: "35 / 35 covered" }).waitFor();
});

test("pools at and above 2^20 with a matching ticket run to their result", BOUND, async () => {
  const page = await openPage();
  const cases = [
    // N, ticket, covered draws
    ["1048576", "1048576", "1"],
    ["1048577", "1048577", "1"],
    ["1048577", "1", "1"],
  ];
  for (const [N, ticket, covered] of cases) {
    await pressAnalyze(page, { N, K: 1, T: 1, G: 1 }, ticket);
    const total = Number(N).toLocaleString("en-US");
    await page.locator("#coverage-counts", { hasText: `${covered} / ${total} covered` }).waitFor({ timeout: 60_000 });
    assert.equal(await textOf(page, "#tile-total .tile-sub"), N);
    assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
  }
});

// The run is under way once its progress has passed 0 %: many slices over numbers beyond
// 2^31 (a 32-bit operation would have wrapped them) have gone through. The pools are 2^40:
// a run over one that ends at 2^31 is over in a moment, before the controls are tried.
test("pools far above 2^31 with a matching ticket run and answer", BOUND, async () => {
  const page = await openPage();
  for (const N of ["1099511627776", "1099511627777"]) {
    await startRun(page, { N, K: 1, T: 1, G: 1 }, N);
    await page.locator("#analyze", { hasText: /^🎯 [1-9]\d*%$/ }).waitFor();
    await page.click('[data-lang="PL"]');
    await page.locator("#ticket-count", { hasText: "1 kuponów • Gotowe" }).waitFor();
    await page.click('[data-lang="EN"]');
    await stillRunning(page, N);
    await page.click("#sample-clear");
    assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
  }
});

test("K = N beyond 2^53 runs its one draw; K = N - 1 beyond what a walk holds runs to its result", BOUND, async () => {
  const page = await openPage();
  const N = "9007199254740993"; // 2^53 + 1
  await pressAnalyze(page, { N, K: N, T: 1, G: 1 }, "1");
  await page.locator("#coverage-counts", { hasText: "1 / 1 covered" }).waitFor();
  assert.equal(await textOf(page, "#coverage-pct"), "100.0000%");

  // C(2^23 + 1, 2^23) draws of 2^23 numbers each: the walk takes the one number each leaves
  // out, and only the draw without 1 misses the ticket.
  await pressAnalyze(page, { N: String(2 ** 23 + 1), K: String(2 ** 23), T: 1, G: 1 }, "1");
  await page.locator("#coverage-counts", { hasText: "8,388,608 / 8,388,609 covered" }).waitFor({ timeout: 60_000 });
  assert.equal(await page.locator("#error-panel").count(), 0);
  assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
});
