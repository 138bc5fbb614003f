import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { useSession, BOUND, textOf, setParams } from "./helpers.mjs";

const openPage = useSession({ before, after, afterEach });

// A click that has to land within a few seconds: a page held by a long slice fails it.
const PROMPT = { timeout: 5000 };

// From a cleared page, so that no earlier result stands.
async function pressAnalyze(page, params, tickets) {
  await page.click("#sample-clear", PROMPT);
  await setParams(page, params);
  await page.fill("#tickets", tickets);
  await page.click("#analyze", PROMPT);
}

// As pressAnalyze, for a run that lasts: it shows its progress.
async function startRun(page, params, tickets) {
  await pressAnalyze(page, params, tickets);
  await page.locator("#analyze", { hasText: /^🎯 \d+%$/ }).waitFor(PROMPT);
}

test("during a run over C(100000, 50000) every other control answers", BOUND, async () => {
  const page = await openPage();
  await startRun(page, { N: 100000, K: 50000, T: 1, G: 1 }, "1");
  for (let i = 0; i < 3; i++) {
    await page.click('[data-lang="PL"]', PROMPT);
    await page.locator("#ticket-count", { hasText: "1 kuponów • Gotowe" }).waitFor(PROMPT);
    await page.click('[data-lang="EN"]', PROMPT);
    await page.locator("#ticket-count", { hasText: "1 tickets • Ready to validate" }).waitFor(PROMPT);
  }
  await page.locator('input[name="T"]').fill("2", PROMPT);
  await page.locator("#ticket-count", { hasText: "0 tickets" }).waitFor(PROMPT);
  assert.equal(await page.locator("#analyze").isDisabled(), true);
  await page.click("#sample-clear", PROMPT);
  assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
  await page.click("#sample-test", PROMPT);
  await page.click("#analyze", PROMPT);
  await page.locator("#coverage-counts", { hasText: "35 / 35 covered" }).waitFor(PROMPT);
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

test("pools at and above 2^31 with a matching ticket run and answer", BOUND, async () => {
  const page = await openPage();
  for (const N of ["2147483648", "2147483649"]) {
    await startRun(page, { N, K: 1, T: 1, G: 1 }, N);
    await page.waitForTimeout(1000);
    await page.click('[data-lang="PL"]', PROMPT);
    await page.click('[data-lang="EN"]', PROMPT);
    await page.click("#sample-clear", PROMPT);
    assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
  }
});
