// The incremental draw walk against an independent count: every draw enumerated and every
// ticket compared number by number, on random wheels and with every plan the walk can take.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { binomBig, totalNumOf } from '../../../page/src/core/combinatorics.js';
import { parseTickets } from '../../../page/src/core/tickets.js';
import { createCoverageRun, runCoverage } from '../../../page/src/core/coverage.js';
import { DrawWalk, planWalk } from '../../../page/src/core/walk.js';
import { reference } from './reference.mjs';

// Deterministic pseudo-random numbers (mulberry32).
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function randomTickets(N, T, count, seed, pool = N) {
  const rand = random(seed);
  const out = [];
  for (let i = 0; i < count; i++) {
    const set = new Set();
    while (set.size < T) set.add(1 + Math.floor(rand() * pool));
    out.push([...set]);
  }
  return out;
}

// Every plan the walk can take for this wheel: drawn or left-out numbers of the draws (the
// latter only when every draw is visited), of the tickets (in a small pool), each tail
// length (beyond 1 only in a pool whose tables fit), and table entries of 16 or 32 bits.
function plansFor({ N, K, limit }) {
  const plans = [];
  for (const flipDraws of limit === undefined ? [false, true] : [false]) {
    for (const flipTickets of N <= 40 ? [false, true] : [false]) {
      const Kw = flipDraws ? N - K : K;
      for (let H = Math.min(1, Kw); H <= Math.min(N <= 2000 ? 3 : 1, Kw); H++) {
        for (const wideEntries of [false, true]) plans.push({ flipDraws, flipTickets, H, wideEntries });
      }
    }
  }
  return plans;
}

// The wheel through createCoverageRun (the page's way, with the plan it chooses) and through
// DrawWalk with every plan, each compared field by field with the reference.
function checkWheel(name, { N, K, T, G, tickets, limit }) {
  const ref = reference(N, K, T, G, tickets, limit);
  const exact = binomBig(N, K);
  const total = limit ?? totalNumOf(exact);
  const text = tickets.map((t) => t.join(' ')).join('\n');
  const parse = parseTickets(text, N, T);
  assert.equal(parse.tickets.length, tickets.length, name);
  const run = createCoverageRun({ N, K, T, G, parse, totalNum: total, totalBig: exact });
  while (!run.step(997));
  const { result, gStats } = run.finish();
  assert.equal(result.total, ref.total, name);
  assert.equal(result.covered, ref.covered, `${name}: covered`);
  assert.deepEqual(gStats.stats, ref.stats, `${name}: levels`);
  for (const plan of plansFor({ N, K, T, limit })) {
    const how = `${name} (${JSON.stringify(plan)})`;
    const walk = new DrawWalk({ N, K, T, G, tickets: parse.tickets, total, whole: limit === undefined, plan });
    while (!walk.step(4000));
    assert.equal(walk.processed, ref.total, how);
    assert.equal(walk.covered, ref.covered, `${how}: covered`);
    for (let L = 2; L <= T; L++) {
      const { min, max, sum } = ref.stats[L];
      assert.deepEqual(walk.level(L), { min, max, sum }, `${how}: level ${L}`);
    }
  }
}

test('random wheels give the reference figures with every plan of the walk', () => {
  const dup = randomTickets(12, 4, 5, 7);
  const cases = [
    ['6 of 20, 12 tickets', { N: 20, K: 6, T: 6, G: 3, tickets: randomTickets(20, 6, 12, 1) }],
    ['5 of 30, 40 tickets', { N: 30, K: 5, T: 5, G: 2, tickets: randomTickets(30, 5, 40, 2) }],
    ['4 of 33, T > K', { N: 33, K: 4, T: 5, G: 3, tickets: randomTickets(33, 5, 25, 3) }],
    ['3 of 40, T > K', { N: 40, K: 3, T: 7, G: 2, tickets: randomTickets(40, 7, 9, 4) }],
    ['T < K', { N: 24, K: 7, T: 3, G: 2, tickets: randomTickets(24, 3, 30, 14) }],
    ['duplicated tickets', { N: 12, K: 5, T: 4, G: 2, tickets: [...dup, ...dup, dup[0]] }],
    ['K = 1', { N: 31, K: 1, T: 3, G: 1, tickets: randomTickets(31, 3, 6, 5) }],
    ['K = 2', { N: 26, K: 2, T: 4, G: 2, tickets: randomTickets(26, 4, 11, 15) }],
    ['N = K', { N: 9, K: 9, T: 4, G: 4, tickets: randomTickets(9, 4, 5, 6) }],
    ['K = N - 1', { N: 11, K: 10, T: 6, G: 5, tickets: randomTickets(11, 6, 8, 16) }],
    ['K > N / 2', { N: 16, K: 11, T: 9, G: 7, tickets: randomTickets(16, 9, 40, 17) }],
    ['K > N / 2, T = N', { N: 8, K: 6, T: 8, G: 5, tickets: [[1, 2, 3, 4, 5, 6, 7, 8]] }],
    ['G = 1', { N: 16, K: 4, T: 3, G: 1, tickets: randomTickets(16, 3, 7, 8) }],
    ['G = T', { N: 18, K: 6, T: 4, G: 4, tickets: randomTickets(18, 4, 30, 9) }],
    ['G = T > K / 2', { N: 14, K: 9, T: 9, G: 9, tickets: randomTickets(14, 9, 20, 18) }],
    ['one ticket', { N: 35, K: 7, T: 7, G: 4, tickets: [[3, 9, 14, 22, 27, 31, 35]] }],
    ['T = 1', { N: 32, K: 3, T: 1, G: 1, tickets: [[4], [32], [4]] }],
    ['numbers nobody holds', { N: 40, K: 4, T: 3, G: 2, tickets: randomTickets(40, 3, 6, 10, 12) }],
    ['T near N', { N: 14, K: 10, T: 12, G: 8, tickets: randomTickets(14, 12, 45, 11) }],
    ['many tickets', { N: 22, K: 5, T: 6, G: 3, tickets: randomTickets(22, 6, 300, 12) }],
    ['thousands of tickets', { N: 18, K: 6, T: 6, G: 4, tickets: randomTickets(18, 6, 3000, 19) }],
  ];
  for (const [name, wheel] of cases) checkWheel(name, wheel);
});

test('a pool past 2^20 and 2^31: the first draws of the walk give the reference figures', () => {
  // The walk stops at `limit` draws, as the 2^53 - 1 cap stops it; slots are found by search.
  checkWheel('N = 2^21', {
    N: 2 ** 21, K: 2, T: 2, G: 1, limit: 9000,
    tickets: [[1, 5000], [2, 3], [1, 2 ** 21], [700, 9001]],
  });
  const N = 2 ** 31 + 5;
  // The parse's own masks of such a pool are not the walk's business: it reads the numbers.
  const parse = { tickets: [[1, N], [2, 3]], useNumber: false };
  const run = createCoverageRun({ N, K: 2, T: 2, G: 2, parse, totalNum: 6000, totalBig: binomBig(N, 2) });
  while (!run.step());
  const { result, gStats } = run.finish();
  assert.equal(result.covered, 0); // no early draw holds both numbers of a ticket
  assert.deepEqual(gStats.stats[2], { min: 0, max: 0, sum: 0, avg: 0 });
  assert.equal(run.processed, 6000);
  assert.deepEqual(Array.from(run.comb), [0, 6001]); // the 6001st draw is {1, 6002}
});

test('two overlapping runs keep their own counters and both publish progress', async () => {
  const text = randomTickets(30, 3, 20, 13).map((t) => t.join(' ')).join('\n');
  const plan = (N, K) => createCoverageRun({
    N, K, T: 3, G: 2, parse: parseTickets(text, N, 3), totalBig: binomBig(N, K),
  });
  const alone = await runCoverage(plan(30, 4), () => {}, () => Promise.resolve());
  const log = [];
  const [a, b] = await Promise.all([
    runCoverage(plan(30, 4), (p) => log.push(['a', p])),
    runCoverage(plan(25, 3), (p) => log.push(['b', p])),
  ]);
  assert.deepEqual(a, alone);
  assert.deepEqual(b.result.covered, reference(25, 3, 3, 2, parseTickets(text, 25, 3).tickets).covered);
  // C(30,4) = 27,405 gives 7 slices, C(25,3) = 2,300 one; the slices take turns.
  assert.deepEqual(log.filter(([r]) => r === 'b').map(([, p]) => p), [1]);
  assert.equal(log.filter(([r]) => r === 'a').length, 7);
  assert.ok(log.findIndex(([r]) => r === 'b') < log.length - 1, 'run b finishes between slices of a');
});

test('a level sum passes 2^31 exactly', () => {
  // The first 2048 draws of C(2050, 3) are {1, 2, x}: a ticket 1 2 on 2^20 lines has every line
  // at level 2 in each, so the first run of the last two positions sums 2048 * 2^20 = 2^31.
  // A 32-bit sum would have wrapped to -2^31.
  const N = 2050;
  const draws = 2048;
  const lines = 2 ** 20;
  const tickets = Array.from({ length: lines }, () => [1, 2]);
  for (const H of [1, 2, 3]) {
    const plan = { flipDraws: false, flipTickets: false, H };
    const walk = new DrawWalk({ N, K: 3, T: 2, G: 2, tickets, total: draws, plan });
    while (!walk.step(4000));
    assert.equal(walk.processed, draws);
    assert.equal(walk.covered, draws);
    assert.deepEqual(walk.level(2), { min: lines, max: lines, sum: draws * lines }, `tail ${H}`);
  }
});

test('planWalk picks the tail and the sides', () => {
  // [N, K, T, G, tickets, total (default C(N,K)), flipDraws, flipTickets, H]. Where the bench
  // timed the other tails (6/49, 5/90, 7/35, N = 30), the one picked was the fastest.
  const cases = [
    [30, 6, 6, 3, 20, undefined, false, false, 3],
    [49, 6, 6, 3, 200, undefined, false, false, 3],
    [49, 6, 6, 3, 5000, undefined, false, false, 3],
    [90, 5, 5, 3, 5000, undefined, false, false, 3],
    [35, 7, 7, 4, 300, undefined, false, false, 3],
    // More than half the pool drawn and held: both sides flip.
    [35, 28, 28, 20, 200, undefined, true, true, 3],
    // More than half the pool drawn: the numbers left out, unless a cap needs the order; so
    // short a walk takes the smallest tables.
    [20, 15, 6, 5, 4, undefined, true, false, 3],
    [20, 15, 6, 5, 4, 1000, false, false, 1],
    // A pool whose tables would not fit: a tail of 1 over the numbers held.
    [2 ** 21, 2, 2, 1, 4, 9000, false, false, 1],
  ];
  for (const [N, K, T, G, nt, cap, flipDraws, flipTickets, H] of cases) {
    const levels = [G];
    for (let L = 2; L <= T; L++) levels.push(L);
    const exact = binomBig(N, K);
    const total = cap ?? totalNumOf(exact);
    const plan = planWalk({ N, K, T, nt, total, whole: cap === undefined, levels });
    assert.deepEqual({ flipDraws: plan.flipDraws, flipTickets: plan.flipTickets, H: plan.H }, { flipDraws, flipTickets, H },
      `${K}/${N} T=${T} G=${G}, ${nt} tickets${cap ? `, first ${cap}` : ''}`);
  }
});

test('a step of more draws than a 32-bit count holds is exact', () => {
  // 3 * 2^31 draws of 2 from 2^32 with the ticket 1 2: {1, x} for every x, then {2, x}; each
  // is covered, and only {1, 2} holds both numbers.
  const total = 3 * 2 ** 31;
  const plan = { flipDraws: false, flipTickets: false, H: 1 };
  const walk = new DrawWalk({ N: 2 ** 32, K: 2, T: 2, G: 1, tickets: [[1, 2]], total, plan });
  walk.step(total);
  assert.equal(walk.processed, total);
  assert.equal(walk.covered, total);
  assert.deepEqual(walk.level(2), { min: 0, max: 1, sum: 1 });
});
