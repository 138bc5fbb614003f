import { test } from "node:test";
import assert from "node:assert/strict";
import { verdictOf } from "../../../page/src/verdict.js";

// Which of the three looks a percentage takes; the looks themselves (colours) are checked on
// the rendered page in the browser tests.
test("the verdict takes the unrounded percentage", () => {
  const looks = { full: verdictOf(100), amber: verdictOf(95), white: verdictOf(50) };
  assert.equal(new Set(Object.values(looks).map((v) => v.pctClass + "|" + v.badgeClass)).size, 3);
  const cases = [
    [100, "full"],
    [(999999 / 1000000) * 100, "full"],
    [99.9999, "full"],
    [(13983802 / 13983816) * 100, "amber"], // shown as 99.9999, yet below it
    [99.99, "amber"],
    [(9 / 10) * 100, "amber"],
    [89.9999, "white"],
    [0, "white"],
  ];
  for (const [pct, look] of cases) {
    assert.deepEqual(verdictOf(pct), looks[look], `${pct}`);
    assert.equal(verdictOf(pct).full, look === "full", `${pct}`);
  }
});
