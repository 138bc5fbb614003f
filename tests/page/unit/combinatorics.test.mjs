// C(N,K), the capped total, population counts and the two mask representations.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { binomBig, pop32, popBig, MAX_TOTAL_NUM, totalNumOf } from '../../../page/src/core/combinatorics.js';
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
