// Draws of more numbers than a walk holds: the same first draws over a shrunk draw, and the
// press of Analyze for such draws.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { binomBig } from '../../../page/src/core/combinatorics.js';
import { DrawTooLarge, HELD_POSITIONS, heldDraws, planRun, runCoverage } from '../../../page/src/core/coverage.js';
import { MAX_TOTAL_NUM } from '../../../page/src/core/combinatorics.js';
import { reference } from './reference.mjs';

const noPause = () => Promise.resolve();

// Small pools, so that the brute force can walk the draws; `total` caps them as totalNum would.
test('a shrunk draw visits the same first draws with the same matches', async () => {
  const cases = [
    // N, K, T, G, tickets, total
    [12, 10, 3, 2, [[1, 2, 3], [11, 12, 1], [4, 10, 12], [2, 3, 11]], 20],
    [12, 10, 3, 3, [[1, 2, 3], [11, 12, 1], [4, 10, 12], [2, 3, 11]], 66],
    [15, 9, 4, 2, [[1, 5, 9, 14], [10, 11, 12, 13], [2, 3, 4, 15], [6, 7, 8, 9]], 40],
    [15, 9, 4, 3, [[10, 11, 12, 13], [12, 13, 14, 15]], 200],
    [9, 9, 2, 2, [[1, 9], [3, 4]], 1],
    [9, 8, 2, 1, [[8, 9]], 5],
  ];
  for (const [N, K, T, G, tickets, total] of cases) {
    const label = `C(${N},${K}) first ${total}`;
    const shrunk = heldDraws(String(N), String(K), total, tickets.map((t) => t.map(String)));
    assert.ok(shrunk.K <= K, label);
    const text = shrunk.tickets.map((t) => t.join(' ')).join('\n');
    const run = planRun({ N: shrunk.N, K: shrunk.K, T, G, text, lang: 'EN', totalNum: total, totalBig: binomBig(shrunk.N, shrunk.K) });
    const { result, gStats } = await runCoverage(run, null, noPause);
    const ref = reference(N, K, T, G, tickets, total);
    assert.equal(result.covered, ref.covered, label);
    for (let L = 2; L <= T; L++) {
      const pick = ({ min, max, sum }) => ({ min, max, sum });
      assert.deepEqual(pick(gStats.stats[L]), pick(ref.stats[L]), `${label} level ${L}`);
    }
  }
});

test('K = N beyond 2^53 runs its one draw; K = N - 1 beyond what a walk holds runs over the number left out', async () => {
  const N = '9007199254740993'; // 2^53 + 1: a double would read it as 2^53
  const run = planRun({ N, K: N, T: '1', G: '1', text: '1', lang: 'EN', totalNum: 1, totalBig: 1n });
  const { result } = await runCoverage(run, null, noPause);
  assert.deepEqual(result, { total: 1, totalBig: 1n, covered: 1 });

  // Numbers that a double rounds to one stay two tickets, both in the draw.
  const both = planRun({ N, K: N, T: '1', G: '1', text: '9007199254740992\n' + N, lang: 'EN', totalNum: 1, totalBig: 1n });
  const out = await runCoverage(both, null, noPause);
  assert.equal(out.result.covered, 1);

  // C(N, N-1) = N draws move every position, but each leaves out one number: the walk takes
  // that one, and the first draw, which leaves out 1, is the only one without the ticket.
  const K = HELD_POSITIONS * 2;
  const wide = planRun({ N: String(K + 1), K: String(K), T: '1', G: '1', text: '1', lang: 'EN', totalNum: K + 1, totalBig: BigInt(K + 1) });
  assert.equal(wide.step(4000), false);
  assert.equal(wide.processed, 4000);
  assert.equal(wide.covered, 3999);
});

test('draws that no shrinking brings within what a walk holds are refused, and only those', () => {
  // C(2^60, 2^60 - 1) = 2^60 draws, capped at 2^53 - 1: the first of them move about 2^53 of
  // the last positions, far more than a walk holds.
  const N = String(2n ** 60n);
  const K = String(2n ** 60n - 1n);
  const press = (text, k = K, totalNum = MAX_TOTAL_NUM, totalBig = 2n ** 60n) => () =>
    planRun({ N, K: k, T: '1', G: '1', text, lang: 'EN', totalNum, totalBig });
  assert.throws(press('1'), (err) => err instanceof DrawTooLarge && err instanceof RangeError && /too large/.test(err.message));
  assert.throws(() => heldDraws(N, K, MAX_TOTAL_NUM, [['1']]), DrawTooLarge);
  // A failure of another kind is not taken for the refusal.
  const broken = { toString() { throw new TypeError('unreadable text'); } };
  assert.throws(press(broken), (err) => err instanceof TypeError && !(err instanceof DrawTooLarge));
  // A precondition that fails first gives no run, not the refusal; K = N runs its one draw.
  assert.equal(press('')(), null);
  assert.equal(press('1', N, 1, 1n)().total, 1);
});
