// C(N,K), the capped total, population counts and the two mask representations.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  binomApprox, binomBig, binomLog2, binomSteps, decimalSteps, exactTotalNow, exactTotalSteps, pop32, popBig,
  MAX_EXACT_BITS, MAX_TOTAL_NUM, totalNumOf,
} from '../../../page/src/core/combinatorics.js';
import { parseTickets } from '../../../page/src/core/tickets.js';

test('binomBig gives C(n,k) exactly', () => {
  const cases = [
    [7, 3, 35n],
    [10, 5, 252n],
    [49, 6, 13983816n],
    [80, 40, 107507208733336176461620n],
    [56, 28, 7648690600760440n],
    [12, 0, 1n],
    [12, 12, 1n],
    [0, 0, 1n],
    [3, 5, 0n],
    [5, -1, 0n],
    [30, 29, 30n],
  ];
  for (const [n, k, want] of cases) assert.equal(binomBig(n, k), want, `C(${n},${k})`);
});

test('totalNumOf caps at 2^53 - 1 and is exact below it', () => {
  assert.equal(MAX_TOTAL_NUM, 9007199254740991);
  assert.equal(MAX_TOTAL_NUM, Number.MAX_SAFE_INTEGER);
  const cases = [
    [binomBig(80, 40), 9007199254740991],
    [binomBig(56, 28), 7648690600760440],
    [9007199254740991n, 9007199254740991],
    [9007199254740992n, 9007199254740991],
    [binomBig(10, 5), 252],
  ];
  for (const [big, want] of cases) assert.equal(totalNumOf(big), want, String(big));
});

test('pop32 and popBig count set bits', () => {
  const cases = [
    [0, 0], [1, 1], [7, 3], [536870912, 1], [1073741823, 30], [0x55555555, 16],
    [0x7fffffff, 31], [-1, 32], [0x80000000 | 0, 1],
  ];
  for (const [v, want] of cases) assert.equal(pop32(v), want, `pop32(${v})`);
  const bigCases = [[0n, 0], [7n, 3], [1n << 30n, 1], [(1n << 100n) - 1n, 100], [(1n << 200n) | 5n, 3]];
  for (const [b, want] of bigCases) assert.equal(popBig(b), want, `popBig(${b})`);
  for (let v = 0; v < 5000; v += 37) assert.equal(pop32(v), popBig(BigInt(v)), `agree on ${v}`);
});

test('ticket masks: number n at bit n-1, 32-bit up to N = 30, BigInt from N = 31', () => {
  const all30 = Array.from({ length: 30 }, (_, i) => i + 1).join(' ');
  const cases = [
    { text: '1 2 3', N: 10, T: 3, useNumber: true, mask: 7 },
    { text: '30', N: 30, T: 1, useNumber: true, mask: 536870912 },
    { text: all30, N: 30, T: 30, useNumber: true, mask: 1073741823 },
    { text: '1 2 3', N: 31, T: 3, useNumber: false, mask: 7n },
    { text: '31', N: 31, T: 1, useNumber: false, mask: 1n << 30n },
    { text: '49 1', N: 49, T: 2, useNumber: false, mask: (1n << 48n) | 1n },
  ];
  for (const c of cases) {
    const p = parseTickets(c.text, c.N, c.T);
    assert.equal(p.useNumber, c.useNumber, c.text);
    assert.deepEqual(c.useNumber ? p.masksNum : p.masksBig, [c.mask], c.text);
    assert.deepEqual(c.useNumber ? p.masksBig : p.masksNum, [], c.text);
  }
  assert.equal(pop32(parseTickets(all30, 30, 30).masksNum[0]), 30);
});

// The plain product: multiply, then divide, over min(k, n-k) steps.
function plainBinom(n, k) {
  if (k < 0n || k > n) return 0n;
  if (n - k < k) k = n - k;
  let r = 1n;
  for (let i = 1n; i <= k; i++) r = (r * (n - k + i)) / i;
  return r;
}
const runSteps = (steps) => {
  let r = steps.next();
  let yields = 0;
  while (!r.done) { yields++; r = steps.next(); }
  return { value: r.value, yields };
};

test('binomBig agrees with the plain product on both of its methods and beyond 2^53', () => {
  const pairs = [
    [7, 3], [10, 5], [49, 6], [80, 40], [56, 28], [0, 0], [3, 5], [12, 0], [12, 12],
    [30, 29], [1, 1], [2, 1], [100, 50], [1000, 1], [1000, 13], [1000, 500], [997, 400],
    [5000, 2500], [4096, 4000], [65536, 12], [2 ** 20, 3], [2 ** 31, 2], [2 ** 31 + 11, 5],
  ];
  for (const [n, k] of pairs) assert.equal(binomBig(n, k), plainBinom(BigInt(n), BigInt(k)), `C(${n},${k})`);
  const huge = 10n ** 40n + 7n;
  for (const k of [1n, 2n, 17n, huge - 3n]) assert.equal(binomBig(huge, k), plainBinom(huge, k < huge - k ? k : huge - k), `C(10^40+7,${k})`);
  assert.equal(binomBig('49', '6'), 13983816n);
});

test('binomSteps yields in bounded pieces and gives up beyond MAX_EXACT_BITS', () => {
  const { value, yields } = runSteps(binomSteps(20000n, 10000n));
  assert.equal(value, plainBinom(20000n, 10000n));
  assert.ok(yields > 100, `${yields} yields`);
  assert.equal(runSteps(binomSteps(10n ** 9n, 5n * 10n ** 8n)).value, null);
  assert.equal(runSteps(binomSteps(10n ** 400n, 10n ** 200n)).value, null);
  assert.ok(binomLog2(10n ** 6n, 5n * 10n ** 5n) <= MAX_EXACT_BITS);
});

// log2 of an exact C(n,k), to a few parts in 10^15, from its top 60 bits.
function exactLog2(x) {
  const drop = Math.max(0, x.toString(2).length - 60);
  return Math.log2(Number(x >> BigInt(drop))) + drop;
}

test('binomLog2 is within a small fraction of a bit of log2 C(n,k); binomApprox gives its power of ten', () => {
  const pairs = [[10n, 5n], [49n, 6n], [1000n, 2n], [1000n, 500n], [20000n, 10000n], [10n ** 40n + 7n, 17n], [2n ** 31n, 2n], [5000n, 1200n]];
  for (const [n, k] of pairs) {
    const exact = binomBig(n, k);
    assert.ok(Math.abs(binomLog2(n, k) - exactLog2(exact)) < 0.01, `C(${n},${k})`);
    if (k > 10n) assert.equal(binomApprox(n, k), '\u2248 10^' + (exact.toString().length - 1), `C(${n},${k})`);
  }
  // Within a bit where the exact value is out of reach: C(10^7, 5*10^6) has 9999989 bits (2m - log2(pi m) / 2), and
  // so lies below MAX_EXACT_BITS.
  const half = binomLog2(10n ** 7n, 5n * 10n ** 6n);
  assert.ok(half > 9999988 && half < 9999989, String(half));
  assert.equal(binomApprox(10n ** 7n, 5n * 10n ** 6n), '\u2248 10^3010296');
  // Exponents of 10^15 and more take powers of ten themselves; values beyond a double too.
  assert.equal(binomApprox(10n ** 400n, 10n ** 399n), '\u2248 10^1.4e399');
  assert.equal(binomApprox(10n ** 400n, 10n ** 200n), '\u2248 10^2.0e202');
  assert.equal(binomLog2(10n ** 400n, 10n ** 399n), Infinity);
});

test('decimalSteps gives the decimal text of toString, padded pieces included', () => {
  const values = [0n, 7n, 10n ** 999n, 10n ** 1000n, 10n ** 2000n + 1n, binomBig(20000, 10000), (10n ** 4100n) / 3n, 10n ** 4000n * 12345n];
  for (const x of values) assert.equal(runSteps(decimalSteps(x)).value, x.toString(), `${x.toString().length} digits`);
});

test('exactTotalNow: small values at once, large ones deferred with the capped total, enormous ones never', () => {
  const cases = [
    // N, K, num, exact text or null, deferred
    ['7', '3', 35, '35', false],
    ['80', '40', MAX_TOTAL_NUM, '107507208733336176461620', false],
    ['3', '5', 0, '0', false],
    ['0', '0', 1, '1', false],
    ['2147483648', '1', 2147483648, '2147483648', false],
    ['9'.repeat(400), '1', MAX_TOTAL_NUM, '9'.repeat(400), false],
    ['100000', '50000', MAX_TOTAL_NUM, null, true],
    ['1000000', '500000', MAX_TOTAL_NUM, null, true],
    ['9'.repeat(400), '9'.repeat(399), MAX_TOTAL_NUM, null, false],
    ['10000000', '5000000', MAX_TOTAL_NUM, null, true],
    ['1000000000', '500000000', MAX_TOTAL_NUM, null, false],
    // thousands of digits are not read at once, except where the value is 0 or 1
    ['7'.repeat(5000), '1', MAX_TOTAL_NUM, null, true],
    ['7'.repeat(5000), '7'.repeat(5000), 1, '1', false],
    ['7'.repeat(5000), '0', 1, '1', false],
    ['7'.repeat(5000), '8' + '7'.repeat(4999), 0, '0', false],
    ['5', '7'.repeat(5000), 0, '0', false],
  ];
  for (const [N, K, num, text, deferred] of cases) {
    const now = exactTotalNow(N, K);
    assert.deepEqual([now.num, now.text, now.deferred], [num, text, deferred], `C(${N.length > 12 ? N.length + ' digits' : N},${K.length > 12 ? K.length + ' digits' : K})`);
    if (text !== null) assert.equal(now.big, BigInt(text));
    // The size is told only of values known at once to be too large to hold.
    assert.equal(now.approx !== null, text === null && !deferred, `C(${N.slice(0, 12)},${K.slice(0, 12)})`);
  }
  assert.equal(exactTotalNow('1000000000', '500000000').approx, '\u2248 10^301029991');
  const late = runSteps(exactTotalSteps('100000', '50000')).value;
  assert.equal(late.big, plainBinom(100000n, 50000n));
  assert.equal(late.text, late.big.toString());
  assert.equal(late.text.length, 30101);
  assert.equal(runSteps(exactTotalSteps('7'.repeat(5000), '1')).value.text, '7'.repeat(5000));
  // Thousands of digits left to the steps, too large to hold: the steps tell the size.
  const many = '7'.repeat(5000);
  assert.deepEqual(runSteps(exactTotalSteps(many + '0', many)).value, {
    big: null, text: null, approx: binomApprox(BigInt(many + '0'), BigInt(many)),
  });
});
