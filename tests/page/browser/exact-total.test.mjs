import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { useSession, BOUND, setParams } from "./helpers.mjs";
import { binomBig } from "../../../page/src/core/combinatorics.js";

const openPage = useSession({ before, after, afterEach });

// Before the page's scripts: every worker the page makes is recorded with the messages it
// answers and the errors it raises; with `off`, the engine has no workers at all.
function watchWorkers(off) {
  const seen = { made: 0, answers: [], errors: [] };
  window.__workers = seen;
  if (off) {
    delete window.Worker;
    return;
  }
  const Native = window.Worker;
  window.Worker = class extends Native {
    constructor(...args) {
      super(...args);
      seen.made++;
      this.addEventListener("message", (e) => seen.answers.push(e.data.text));
      this.addEventListener("error", (e) => seen.errors.push(String(e.message)));
    }
  };
}

test("a deferred C(N,K) is computed by a worker made from the page's sources, or on the page without one", BOUND, async () => {
  const N = "100000";
  const K = "50000";
  const exact = binomBig(BigInt(N), BigInt(K)).toString();
  for (const off of [false, true]) {
    const page = await openPage({ initScript: watchWorkers, initArg: off });
    await setParams(page, { N, K });
    await page.locator("#cnk-badge", { hasText: "C(N,K)=" + exact.slice(0, 12) }).waitFor({ timeout: 60_000 });
    const seen = await page.evaluate(() => window.__workers);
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
