// The coverage walk, its statistics, its slices and progress, and its preconditions.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { binomBig, totalNumOf, MAX_TOTAL_NUM } from '../../../page/src/core/combinatorics.js';
import { parseTickets } from '../../../page/src/core/tickets.js';
import { BATCH, createCoverageRun, planRun, runCoverage } from '../../../page/src/core/coverage.js';
import { reference } from './reference.mjs';

const TEST_SAMPLE = '1 2 3\n1 4 5\n1 6 7\n2 4 6\n2 5 7\n3 4 7\n3 5 6';
const EXAMPLE_SAMPLE = '1 2 3 4 5\n1 2 6 7 8\n1 3 6 9 10\n2 4 7 9 10\n3 4 5 7 8';
const noPause = () => Promise.resolve();

function plan({ N, K, T, G, text }) {
  const totalBig = binomBig(N, K);
  return planRun({ N, K, T, G, text, lang: 'EN', totalNum: totalNumOf(totalBig), totalBig });
}
async function analyse(params) {
  const progress = [];
  const out = await runCoverage(plan(params), (p) => progress.push(p), noPause);
  return { ...out, progress };
}
const close = (a, b) => Math.abs(a - b) < 1e-9;

test('the samples and their variants give every statistic they should', async () => {
  const cases = [
    { name: 'Test sample', p: { N: 7, K: 3, T: 3, G: 2, text: TEST_SAMPLE }, total: 35, covered: 35,
      stats: { 2: [1, 3, 91, 2.6], 3: [0, 1, 7, 0.2] } },
    { name: 'Example sample', p: { N: 10, K: 5, T: 5, G: 3, text: EXAMPLE_SAMPLE }, total: 252, covered: 252,
      stats: { 2: [3, 5, 1130, 1130 / 252], 3: [1, 4, 630, 2.5], 4: [0, 2, 130, 130 / 252], 5: [0, 1, 5, 5 / 252] } },
    { name: 'Example with G = 4', p: { N: 10, K: 5, T: 5, G: 4, text: EXAMPLE_SAMPLE }, total: 252, covered: 126,
      stats: { 2: [3, 5, 1130, 1130 / 252], 3: [1, 4, 630, 2.5], 4: [0, 2, 130, 130 / 252], 5: [0, 1, 5, 5 / 252] } },
    { name: 'T = 1: no levels', p: { N: 10, K: 3, T: 1, G: 1, text: '4\n9' }, total: 120, covered: 64, stats: {} },
    { name: 'N = K: one draw', p: { N: 6, K: 6, T: 2, G: 2, text: '1 2\n3 4' }, total: 1, covered: 1,
      stats: { 2: [2, 2, 2, 2] } },
    { name: 'ticket {1..K}, G = K', p: { N: 8, K: 3, T: 3, G: 3, text: '1 2 3' }, total: 56, covered: 1,
      stats: { 2: [0, 1, 16, 16 / 56], 3: [0, 1, 1, 1 / 56] } },
    { name: 'levels above K are 0', p: { N: 6, K: 2, T: 4, G: 2, text: '1 2 3 4' }, total: 15, covered: 6,
      stats: { 2: [0, 1, 6, 6 / 15], 3: [0, 0, 0, 0], 4: [0, 0, 0, 0] } },
    { name: 'duplicated ticket counts twice', p: { N: 8, K: 3, T: 3, G: 3, text: '1 2 3\n1 2 3' }, total: 56, covered: 1,
      stats: { 2: [0, 2, 32, 32 / 56], 3: [0, 2, 2, 2 / 56] } },
  ];
  for (const c of cases) {
    const { result, gStats } = await analyse(c.p);
    assert.equal(result.total, c.total, c.name);
    assert.equal(result.totalBig, BigInt(c.total), c.name);
    assert.equal(result.covered, c.covered, c.name);
    const levels = Object.keys(c.stats).map(Number);
    assert.deepEqual(gStats.levels, levels, c.name);
    for (const L of levels) {
      const [min, max, sum, avg] = c.stats[L];
      const s = gStats.stats[L];
      assert.deepEqual([s.min, s.max, s.sum], [min, max, sum], `${c.name} level ${L}`);
      assert.ok(close(s.avg, avg), `${c.name} level ${L} avg ${s.avg}`);
    }
  }
  const ex = (await analyse({ N: 10, K: 5, T: 5, G: 4, text: EXAMPLE_SAMPLE })).result;
  assert.equal(ex.covered / ex.total * 100, 50);
});

test('draws come in lexicographic order (N = 6, K = 3)', () => {
  const run = createCoverageRun({ N: 6, K: 3, T: 1, G: 1, parse: parseTickets('1', 6, 1), totalNum: 20, totalBig: 20n });
  const seen = [];
  while (!run.done) {
    seen.push(Array.from(run.comb, (c) => c + 1).join(''));
    run.step(1);
  }
  assert.deepEqual(seen, [
    '123', '124', '125', '126', '134', '135', '136', '145', '146', '156',
    '234', '235', '236', '245', '246', '256', '345', '346', '356', '456',
  ]);
  assert.equal(run.processed, 20);
});

test('progress is published after every slice, with a yield after each', async () => {
  const cases = [
    { p: { N: 10000, K: 1, T: 1, G: 1, text: '1' }, progress: [0.4, 0.8, 1] }, // C = 10,000
    { p: { N: 10, K: 5, T: 5, G: 3, text: EXAMPLE_SAMPLE }, progress: [1] }, // C = 252
    { p: { N: 4000, K: 1, T: 1, G: 1, text: '7' }, progress: [1] }, // C = 4000
  ];
  for (const c of cases) {
    const events = [];
    const out = await runCoverage(plan(c.p), (p) => events.push(p), () => { events.push('yield'); return Promise.resolve(); });
    assert.deepEqual(events, c.progress.flatMap((p) => [p, 'yield']), JSON.stringify(c.p));
    assert.equal(out.result.total, Number(binomBig(c.p.N, c.p.K)));
  }
  assert.equal(BATCH, 4000);
  // The default pause, a turn of the event loop, lets the run go on to its end.
  const out = await runCoverage(plan({ N: 7, K: 3, T: 3, G: 2, text: TEST_SAMPLE }), () => {});
  assert.equal(out.result.covered, 35);
});

test('a walk over the numbers left out publishes the same progress and figures', async () => {
  // C(20,15) = 15,504: more than half the pool is drawn, so the walk takes the 5 left out.
  const text = '1 2 3 4 5 6\n2 4 6 8 10 12\n15 16 17 18 19 20\n1 7 9 11 13 20';
  const out = await analyse({ N: 20, K: 15, T: 6, G: 5, text });
  assert.deepEqual(out.progress, [4000 / 15504, 8000 / 15504, 12000 / 15504, 1]);
  const ref = reference(20, 15, 6, 5, parseTickets(text, 20, 6).tickets);
  assert.equal(out.result.total, 15504);
  assert.equal(out.result.covered, ref.covered);
  assert.deepEqual(out.gStats.stats, ref.stats);
});

test('the walk stops when the processed count reaches total', () => {
  const parse = parseTickets(EXAMPLE_SAMPLE, 10, 5);
  const run = createCoverageRun({ N: 10, K: 5, T: 5, G: 3, parse, totalNum: 4000, totalBig: 252n });
  // A total below C(N,K) (what the 2^53 - 1 cap does): the walk ends on reaching it.
  const short = createCoverageRun({ N: 10, K: 5, T: 5, G: 4, parse, totalNum: 100, totalBig: 252n });
  assert.equal(short.step(), true);
  assert.equal(short.processed, 100);
  assert.equal(short.progress, 1);
  assert.deepEqual(Array.from(short.comb), [0, 3, 4, 8, 9]); // the 101st draw, never handled
  // A slice that ends exactly on total leaves the end to the next slice, which handles no draw.
  const exact = createCoverageRun({ N: 10, K: 5, T: 5, G: 4, parse, totalNum: 100, totalBig: 252n });
  assert.equal(exact.step(100), false);
  assert.equal(exact.step(), true);
  assert.equal(exact.processed, 100);
  assert.deepEqual(exact.finish(), short.finish());
  assert.equal(run.step(), true); // the last draw ends the walk first
  assert.equal(run.processed, 252);
});

test('the capped total above 2^53 - 1', () => {
  const run = plan({ N: 80, K: 40, T: 3, G: 2, text: '1 2 3\n70 79 80' });
  assert.equal(run.useNumber, false);
  assert.equal(run.step(), false);
  assert.equal(run.processed, BATCH);
  assert.equal(run.progress, 4000 / 9007199254740991);
  const { result, gStats } = run.finish();
  assert.equal(result.total, MAX_TOTAL_NUM);
  assert.equal(result.totalBig, 107507208733336176461620n);
  assert.equal(result.covered, 4000); // every early draw holds 1..39
  assert.deepEqual(gStats.levels, [2, 3]);
  assert.equal(gStats.stats[3].avg, gStats.stats[3].sum / MAX_TOTAL_NUM);
});

test('pools either side of 30 give the reference figures', async () => {
  // N = 30 is the largest pool whose ticket masks fit 32 bits; the walk reads numbers, so the
  // figures must not change across it.
  const wheels = [
    { N: 12, K: 5, T: 4, G: 2, text: '1 2 3 4\n5 6 7 8\n9 10 11 12\n1 5 9 12\n2 6 10 11' },
    { N: 30, K: 3, T: 6, G: 2, text: '1 2 3 4 5 30\n6 7 8 9 10 29\n11 12 13 14 15 28\n1 7 13 19 25 30' },
    { N: 31, K: 3, T: 4, G: 2, text: '1 2 30 31\n28 29 30 31\n3 10 17 24\n31 5 6 7' },
    { N: 33, K: 4, T: 3, G: 2, text: '31 32 33\n1 32 2\n30 31 10\n5 6 7\n33 20 11' },
  ];
  for (const w of wheels) {
    const { result, gStats } = await analyse(w);
    const ref = reference(w.N, w.K, w.T, w.G, parseTickets(w.text, w.N, w.T).tickets);
    assert.equal(result.total, ref.total, JSON.stringify(w));
    assert.equal(result.covered, ref.covered, JSON.stringify(w));
    assert.deepEqual(gStats.stats, ref.stats, JSON.stringify(w));
  }
});

test('planRun checks the preconditions in order', () => {
  const base = { N: 10, K: 5, T: 3, G: 2 };
  const cases = [
    [{ ...base, G: 4, text: '1 2 3' }, false], // parameter message
    [{ ...base, text: '' }, false], // no ticket
    [{ ...base, text: 'abc\n1 2' }, false], // no ticket (only line errors)
    [{ ...base, text: '1 2 3\n1 2' }, false], // a line error beside a valid ticket
    [{ ...base, text: '1 2 3\n\n4 5 6\n' }, true],
  ];
  for (const [p, ok] of cases) assert.equal(plan(p) !== null, ok, JSON.stringify(p));
});

test('coverage.js and what it imports join into one plain script (as the page build joins them)', async () => {
  const { importOrder, plainSource, TOP_LEVEL_NAME } = await import('../../../page/sources.mjs');
  const vm = await import('node:vm');
  const order = importOrder('core/coverage.js');
  assert.equal(order.at(-1), 'core/coverage.js');
  assert.ok(order.indexOf('core/digits.js') < order.indexOf('core/combinatorics.js'), order.join(' '));
  const script = order.map(plainSource).join('\n');
  const names = [...script.matchAll(TOP_LEVEL_NAME)].map((m) => m[1]);
  assert.equal(new Set(names).size, names.length, names.join(' '));
  assert.ok(names.includes('runCoverage') && names.includes('binomBig'));
  // A bare context: no Node APIs, no module scope; duplicate top-level names would throw.
  // The page's engine has atob; the kernel's bytes come through it.
  const ctx = vm.createContext({ atob });
  vm.runInContext(script + '\nvar __out = (() => { const r = planRun({ N: 7, K: 3, T: 3, G: 2, text: ' +
    JSON.stringify(TEST_SAMPLE) + ", lang: 'EN', totalNum: 35, totalBig: 35n }); r.step(); return r.finish(); })();", ctx);
  assert.equal(ctx.__out.result.covered, 35);
});
