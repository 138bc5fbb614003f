import { test } from "node:test";
import assert from "node:assert/strict";
import { verdictOf } from "../../../page/src/verdict.js";

test("the verdict takes the unrounded percentage", () => {
  const cases = [
    [100, "full"],
    [(999999 / 1000000) * 100, "full"],
    [99.9999, "full"],
    [(13983802 / 13983816) * 100, "amber"],
    [99.99, "amber"],
    [(9 / 10) * 100, "amber"],
    [89.9999, "white"],
    [50, "white"],
    [0, "white"],
  ];
  const kinds = {
    full: { full: true, pctClass: "text-emerald-400", badgeClass: "bg-emerald-500/15 border-emerald-500/30 text-emerald-300" },
    amber: { full: false, pctClass: "text-amber-300", badgeClass: "bg-amber-500/10 border-amber-500/25 text-amber-300" },
    white: { full: false, pctClass: "text-white", badgeClass: "bg-white/10 border-white/20 text-zinc-300" },
  };
  for (const [pct, kind] of cases) assert.deepEqual(verdictOf(pct), kinds[kind], `${pct}`);
});
