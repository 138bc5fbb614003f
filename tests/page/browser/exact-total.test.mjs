import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { useSession, BOUND, setParams } from "./helpers.mjs";
import { watchWorkers, workersSeen } from "./workers.mjs";
import { binomBig } from "../../../page/src/core/combinatorics.js";

const openPage = useSession({ before, after, afterEach });

test("a deferred C(N,K) is computed by a worker made from the page's sources, or on the page without one", BOUND, async () => {
  const N = "100000";
  const K = "50000";
  const exact = binomBig(BigInt(N), BigInt(K)).toString();
  for (const off of [false, true]) {
    const page = await openPage({ initScript: watchWorkers, initArg: { off } });
    await setParams(page, { N, K });
    await page.locator("#cnk-badge", { hasText: "C(N,K)=" + exact.slice(0, 12) }).waitFor();
    const seen = await workersSeen(page);
    if (off) {
      assert.deepEqual(seen, { made: 0, answers: [], errors: [] });
    } else {
      // A function missing from the worker would raise an error, and the page would compute
      // the value itself: the answer has to come from the worker.
      assert.deepEqual(seen.errors, []);
      assert.equal(seen.made, 1);
      assert.deepEqual(seen.answers, [exact]);
    }
  }
});
