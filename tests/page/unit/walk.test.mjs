// The incremental draw walk against an independent count: every draw enumerated and every
// ticket compared number by number, on random wheels and on the walk's both ways of
// counting (the packed table, and gathering when the table would be too large).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { binomBig, totalNumOf } from '../../../page/src/core/combinatorics.js';
import { parseTickets } from '../../../page/src/core/tickets.js';
import { createCoverageRun, runCoverage } from '../../../page/src/core/coverage.js';
import { DrawWalk } from '../../../page/src/core/walk.js';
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

// The wheel through createCoverageRun (the page's way) and through DrawWalk with both ways of
// counting, each compared field by field with the reference.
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
  for (const tableLimit of [0, 1 << 21]) {
    const walk = new DrawWalk({ N, K, T, G, tickets: parse.tickets, total, tableLimit });
    assert.equal(walk.tables, tableLimit > 0, `${name}: way of counting`);
    while (!walk.step(4000));
    assert.equal(walk.processed, ref.total, name);
    assert.equal(walk.covered, ref.covered, `${name} (table limit ${tableLimit}): covered`);
    for (let L = 2; L <= T; L++) {
      const { min, max, sum } = ref.stats[L];
      assert.deepEqual(walk.level(L), { min, max, sum }, `${name} (table limit ${tableLimit}): level ${L}`);
    }
  }
}

test('random wheels give the reference figures on both mask paths and both ways of counting', () => {
  const dup = randomTickets(12, 4, 5, 7);
  const cases = [
    ['6 of 20, 12 tickets', { N: 20, K: 6, T: 6, G: 3, tickets: randomTickets(20, 6, 12, 1) }],
    ['5 of 30, 40 tickets (32-bit masks)', { N: 30, K: 5, T: 5, G: 2, tickets: randomTickets(30, 5, 40, 2) }],
    ['4 of 33, 25 tickets (BigInt masks)', { N: 33, K: 4, T: 5, G: 3, tickets: randomTickets(33, 5, 25, 3) }],
    ['5 of 40, T > K', { N: 40, K: 3, T: 7, G: 2, tickets: randomTickets(40, 7, 9, 4) }],
    ['duplicated tickets', { N: 12, K: 5, T: 4, G: 2, tickets: [...dup, ...dup, dup[0]] }],
    ['K = 1', { N: 31, K: 1, T: 3, G: 1, tickets: randomTickets(31, 3, 6, 5) }],
    ['N = K', { N: 9, K: 9, T: 4, G: 4, tickets: randomTickets(9, 4, 5, 6) }],
    ['G = 1', { N: 16, K: 4, T: 3, G: 1, tickets: randomTickets(16, 3, 7, 8) }],
    ['G = T', { N: 18, K: 6, T: 4, G: 4, tickets: randomTickets(18, 4, 30, 9) }],
    ['one ticket', { N: 35, K: 7, T: 7, G: 4, tickets: [[3, 9, 14, 22, 27, 31, 35]] }],
    ['T = 1', { N: 32, K: 3, T: 1, G: 1, tickets: [[4], [32], [4]] }],
    ['numbers nobody holds', { N: 40, K: 4, T: 3, G: 2, tickets: randomTickets(40, 3, 6, 10, 12) }],
    // 45 tickets hold the number 1, so a count needs 6 bits and the 9 rows two words.
    ['table in two words', { N: 14, K: 10, T: 10, G: 6, tickets: randomTickets(14, 10, 45, 11) }],
    ['many tickets', { N: 22, K: 5, T: 6, G: 3, tickets: randomTickets(22, 6, 300, 12) }],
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
