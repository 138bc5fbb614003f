import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { useSession, BOUND, textOf, setParams } from "./helpers.mjs";
import { watchTurns, turnsTaken } from "./turns.mjs";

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
    await page.locator("#coverage-counts", { hasText: `${covered} / ${total} covered` }).waitFor();
    assert.equal(await textOf(page, "#tile-total .tile-sub"), N);
    assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
  }
});

// A pool of 2^40 holds numbers far beyond 2^31: read as 32-bit values it would end its run at
// once or never move. Each run takes a fixed number of turns of at least one slice each and
// is still going after them (2^40 draws outlast any number of turns a test waits for), and
// the page answers meanwhile.
test("pools far above 2^31 with a matching ticket run and answer", BOUND, async () => {
  const page = await openPage({ initScript: watchTurns, initArg: false });
  for (const N of ["1099511627776", "1099511627777"]) {
    await startRun(page, { N, K: 1, T: 1, G: 1 }, N);
    const taken = await page.evaluate(() => window.__turns.taken);
    await turnsTaken(page, taken + 50);
    await stillRunning(page, `${N} after 50 turns`);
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
  await page.locator("#coverage-counts", { hasText: "8,388,608 / 8,388,609 covered" }).waitFor();
  assert.equal(await page.locator("#error-panel").count(), 0);
  assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
});

// Before the page's scripts: the next typed array made after window.__failNextArray is set
// fails as an allocation the engine cannot make does.
function failingArrays() {
  const Native = Int32Array;
  window.Int32Array = class extends Native {
    constructor(...args) {
      if (window.__failNextArray) {
        window.__failNextArray = false;
        throw new RangeError("Array buffer allocation failed");
      }
      super(...args);
    }
  };
}

test("a draw too large to walk is refused in the panel; any other failure of a press surfaces as an error", BOUND, async () => {
  const page = await openPage({ initScript: failingArrays });
  // C(2^60, 2^60 - 1) draws: even the first 2^53 - 1 of them move more positions than a walk holds.
  const N = String(2n ** 60n);
  await pressAnalyze(page, { N, K: String(2n ** 60n - 1n), T: 1, G: 1 }, "1");
  const refusal = "• K is too large to analyze: a draw of K numbers does not fit in memory";
  await page.locator("#error-panel", { hasText: refusal }).waitFor();
  assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
  assert.equal(await page.locator("#results-empty").count(), 1);
  await page.click('[data-lang="PL"]');
  assert.match(await textOf(page, "#error-panel"), /K jest za duże do analizy: losowanie K liczb nie mieści się w pamięci/);
  await page.click('[data-lang="EN"]');
  // Until the inputs change.
  await page.fill("#tickets", "2");
  assert.equal(await page.locator("#error-panel").count(), 0);

  // A press that fails for another reason (here the walk cannot get its memory) is not taken
  // for the refusal: the error reaches the page's error reporting and no run starts.
  await pressAnalyze(page, { N: 7, K: 3, T: 3, G: 2 }, "1 2 3");
  await page.locator("#coverage-counts", { hasText: "13 / 35 covered" }).waitFor();
  await page.evaluate(() => (window.__failNextArray = true));
  const reported = page.waitForEvent("pageerror");
  await page.click("#analyze");
  assert.equal((await reported).message, "Array buffer allocation failed");
  assert.equal(await textOf(page, "#analyze"), "🎯 Analyze");
  assert.equal(await page.locator("#error-panel").count(), 0);
  assert.equal(await textOf(page, "#coverage-counts"), "13 / 35 covered");
  // The one error the page reported is the one provoked, so the session's check of page errors passes.
  assert.deepEqual(page.errors.splice(0), ["RangeError: Array buffer allocation failed"]);
});
