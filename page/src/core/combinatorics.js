// Combinatorics and masks.
// Exact C(n,k), the 32-bit and arbitrary-precision population counts, and the cap of the
// double-precision total. Ticket and draw masks are built in place where they are needed
// (number n at bit n-1, draw position c at bit c); see tickets.js and coverage.js.
// Plain module: no DOM, no imports; the page build concatenates it first.

// Largest integer a double-precision number holds exactly (2^53 - 1): the cap of totalNum.
export const MAX_TOTAL_NUM = 9007199254740991;

// C(n,k) as a BigInt: multiply first, then divide (every division is exact), over
// min(k, n-k) steps; no floating point, table or cache.
export function binomBig(n, k) {
  if (k < 0 || k > n) return 0n;
  if (k === 0 || k === n) return 1n;
  k = Math.min(k, n - k);
  const base = BigInt(n) - BigInt(k); // n - k, exact even when n is beyond 2^53
  let r = 1n;
  for (let i = 1; i <= k; i++) {
    const bi = BigInt(i);
    r = (r * (base + bi)) / bi;
  }
  return r;
}

// Number of set bits of a 32-bit integer: the parallel bit count in 32-bit arithmetic.
export function pop32(v) {
  v = v - ((v >> 1) & 0x55555555);
  v = (v & 0x33333333) + ((v >> 2) & 0x33333333);
  return Math.imul((v + (v >> 4)) & 0x0F0F0F0F, 0x01010101) >> 24;
}

// Number of set bits of a non-negative BigInt, one bit per step from bit 0 upwards.
export function popBig(b) {
  let count = 0;
  while (b !== 0n) {
    count += Number(b & 1n);
    b >>= 1n;
  }
  return count;
}

// totalNum of a totalBig: the exact value as a Number, or 2^53 - 1 when it is larger.
export function totalNumOf(totalBig) {
  return totalBig > 9007199254740991n ? MAX_TOTAL_NUM : Number(totalBig);
}
