import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { useSession, BOUND, textOf, setParams } from "./helpers.mjs";
import { watchWorkers, holdAnswers, releaseAnswers } from "./workers.mjs";
import { binomBig } from "../../../page/src/core/combinatorics.js";

const openPage = useSession({ before, after, afterEach });

// One input event carrying the whole text, as a paste gives.
async function paste(page, selector, text) {
  await page.locator(selector).focus();
  await page.keyboard.press("Control+A");
  await page.keyboard.insertText(text);
}

const DIGITS_22 = "1234567890123456789012";
const DIGITS_400 = "9".repeat(400);
const DIGITS_5000 = "7".repeat(5000);
const DIGITS_200K = "3".repeat(200_000);
const badge = (N, K) => "C(N,K)=" + binomBig(BigInt(N), BigInt(K)).toString().slice(0, 12);
const errors = (...lines) => ["⚠ VALIDATION ERROR", ...lines.map((l) => "• " + l)].join("\n");

test("extreme values in every box: the page stays, every digit shows, the figures are exact", BOUND, async () => {
  const cases = [
    { box: "N", typed: DIGITS_22, badge: "C(N,K)=123456789012", panel: null },
    { box: "N", typed: DIGITS_400, badge: "C(N,K)=999999999999", panel: null },
    { box: "N", typed: "00" + DIGITS_5000 + ".5e3", shown: DIGITS_5000, badge: "C(N,K)=777777777777", panel: null },
    { box: "N", typed: DIGITS_200K, badge: "C(N,K)=333333333333", panel: null },
    { box: "N", typed: "-" + DIGITS_400, shown: "0", badge: "C(N,K)=0",
      panel: errors("N must be ≥1", "K (1) cannot be greater than N (0) — hits cannot exceed pool",
        "T (1) cannot be greater than N (0) — ticket cannot have more numbers than pool") },
    { box: "K", typed: DIGITS_400, badge: "C(N,K)=0",
      panel: errors(`K (${DIGITS_400}) cannot be greater than N (1) — hits cannot exceed pool`) },
    { box: "T", typed: DIGITS_22, badge: "C(N,K)=1",
      panel: errors(`T (${DIGITS_22}) cannot be greater than N (1) — ticket cannot have more numbers than pool`) },
    { box: "G", typed: DIGITS_5000, badge: "C(N,K)=1",
      panel: errors(`G (${DIGITS_5000}) cannot be greater than min(K,T) = 1 — guarantee cannot exceed numbers on ticket or hits`) },
  ];
  const page = await openPage();
  for (const c of cases) {
    const label = `${c.box} = ${c.typed.length} characters`;
    await page.click("#sample-clear");
    await paste(page, `input[name="${c.box}"]`, c.typed);
    assert.equal(await page.inputValue(`input[name="${c.box}"]`), c.shown ?? c.typed, label);
    // A value of thousands of digits may come a moment later.
    await page.locator("#cnk-badge", { hasText: c.badge }).waitFor();
    assert.equal(await textOf(page, "#cnk-badge"), c.badge, label);
    if (c.panel === null) assert.equal(await page.locator("#error-panel").count(), 0, label);
    else assert.equal(await textOf(page, "#error-panel"), c.panel, label);
  }
  // Keys typed one by one past 21 digits never turn into exponent form.
  await page.click("#sample-clear");
  await page.locator('input[name="N"]').press("Control+A");
  await page.locator('input[name="N"]').pressSequentially(DIGITS_22 + "345");
  assert.equal(await page.inputValue('input[name="N"]'), DIGITS_22 + "345");
});

// Records every text the C(N,K) badge takes from now on, in order; mark() notes a point.
async function recordBadge(page) {
  await page.evaluate(() => {
    const badge = document.getElementById("cnk-badge");
    const texts = [badge.textContent];
    new MutationObserver(() => texts.push(badge.textContent)).observe(badge, { subtree: true, childList: true, characterData: true });
    window.__badge = texts;
  });
  return {
    texts: () => page.evaluate(() => window.__badge.slice()),
    mark: () => page.evaluate(() => window.__badge.push("mark")),
  };
}

test("huge N and K: a placeholder, then the exact C(N,K) or its size; later values never show stale ones", BOUND, async () => {
  const page = await openPage({ initScript: watchWorkers });
  const record = await recordBadge(page);
  const cases = [
    // N, K, left to the computation
    ["100000", "50000", true],
    ["1000000", "500000", true],
    ["1000000", "999998", false],
    [DIGITS_400, "2", false],
    ["10000000", "5000000", true], // 10 million bits: computed, not taken for too large
  ];
  for (const [N, K] of cases) {
    await setParams(page, { N, K });
    await page.locator("#cnk-badge", { hasText: badge(N, K) }).waitFor();
  }
  // Each showed the placeholder while it was computed.
  const shown = await record.texts();
  for (const [N, K] of cases.filter((c) => c[2])) {
    const at = shown.indexOf(badge(N, K));
    assert.equal(shown[at - 1], "C(N,K)=…", `C(${N.slice(0, 12)},${K})`);
  }

  // Values too large to hold exactly show their size as a power of ten.
  await setParams(page, { N: DIGITS_400, K: "9".repeat(399) });
  await page.locator("#cnk-badge", { hasText: "C(N,K)=≈ 10^1.4e399" }).waitFor();
  await setParams(page, { N: "1000000000", K: "500000000" });
  await page.locator("#cnk-badge", { hasText: "C(N,K)=≈ 10^301029991" }).waitFor();
  // Thousands of digits go to the computation, which finds the value too large.
  await setParams(page, { N: DIGITS_5000, K: "7".repeat(4999) });
  await page.locator("#cnk-badge", { hasText: /^C\(N,K\)=≈ 10\^\d\.\de4999$/ }).waitFor();

  // A slow value asked for and then replaced by a quick one: the quick one stays until the
  // boxes change, and the slow one never shows, not even by the time a later slow one of
  // the same cost has been computed. The worker's answers are held until the quick value
  // stands, so the slow one is stopped or comes late, however fast it is computed.
  await holdAnswers(page);
  await setParams(page, { N: "1000000", K: "499999" });
  await setParams(page, { N: "49", K: "6" });
  await page.locator("#cnk-badge", { hasText: "C(N,K)=13983816" }).waitFor();
  await releaseAnswers(page);
  await record.mark();
  await setParams(page, { N: "1000000", K: "499998" });
  await page.locator("#cnk-badge", { hasText: badge("1000000", "499998") }).waitFor();
  const texts = await record.texts();
  const quick = texts.lastIndexOf("C(N,K)=13983816");
  assert.deepEqual(texts.slice(quick, texts.indexOf("mark")), ["C(N,K)=13983816"]);
  assert.ok(!texts.includes(badge("1000000", "499999")), texts.join(" "));
  assert.equal(await page.locator("#error-panel").count(), 0);
});

test("pools at and above 2^20 and 2^31 with a matching ticket parse without a message", BOUND, async () => {
  const page = await openPage();
  const cases = [
    ["1048576", "1048576"],
    ["1048577", "1048577"],
    ["2147483648", "2147483648"],
    ["2147483649", "1 2147483649"],
    [DIGITS_22, DIGITS_22],
  ];
  for (const [N, ticket] of cases) {
    await setParams(page, { N, K: 1, T: ticket.split(" ").length, G: 1 });
    await page.fill("#tickets", ticket);
    assert.equal(await textOf(page, "#ticket-count"), "1 tickets • Ready to validate", N);
    assert.equal(await page.locator("#error-panel").count(), 0, N);
    assert.equal(await textOf(page, "#cnk-badge"), "C(N,K)=" + N.slice(0, 12), N);
  }
  // One above the pool is a wrong count, with the pool's digits in the message.
  await page.fill("#tickets", "1" + DIGITS_22);
  assert.equal(await textOf(page, "#error-panel"),
    errors(`Line 1: expected 1 unique numbers from 1..${DIGITS_22}, found 0 — change T or fix tickets`));
});

test("a result keeps its own exact total while the boxes take long values", BOUND, async () => {
  const page = await openPage();
  await page.click("#sample-test");
  await page.click("#analyze");
  await page.locator("#coverage-counts", { hasText: "35 / 35" }).waitFor();
  await paste(page, 'input[name="N"]', DIGITS_400);
  assert.equal(await textOf(page, "#results-heading"), `COVERAGE K=3 z N=${DIGITS_400}`);
  assert.equal(await textOf(page, "#results-badge"), "C(N,K)=35");
  assert.equal(await textOf(page, "#tile-total .tile-sub"), "35");
  assert.equal(await page.locator("#hits-table").getByText(`K=3 N=${DIGITS_400} T=3`).count(), 1);
});
