// Combinatorics.
// Exact C(n,k) (also in bounded steps, with its decimal text), its size when it is too large
// to hold, C(N,K) as the page needs it at once, the 32-bit and arbitrary-precision
// population counts, and the cap of the double-precision total. The exact-C(N,K) worker runs
// this module with what it imports.
// Plain module: no DOM.
import { digitsAtMost } from './digits.js';

// Largest integer a double-precision number holds exactly (2^53 - 1): the cap of totalNum.
export const MAX_TOTAL_NUM = Number.MAX_SAFE_INTEGER;

// Pools up to this size take C(n,k) from its prime factorisation (a sieve of this many bytes)
// when k is at least an eighth of n; otherwise the product of the k top terms is divided by k!.
export const SIEVE_LIMIT = 1 << 25;

// C(n,k) of more bits (binomLog2) than this many bits is not computed exactly: it
// would take minutes and more memory than an engine gives one BigInt.
export const MAX_EXACT_BITS = 1 << 24;

// An exact integer of a whole-number value given as a Number, a BigInt or a digit string.
export function exactInt(v) {
  return typeof v === 'bigint' ? v : BigInt(v);
}

// log2 C(n,k), close (within a small fraction of a bit), from Stirling's series with n, k and
// n-k read through their top bits, so that n and k may lie beyond the range of a double; the
// result is Infinity where the value has more bits than a double can count. With m = n - k,
// ln C = m ln(n/m) + k ln(n/k) + ln(n / (2 pi k m)) / 2 + (1/n - 1/k - 1/m) / 12, whose
// terms do not cancel. n, k: BigInt, 0 < k <= n / 2.
export function binomLog2(n, k) {
  const { lnK, perK, lnN, lnM } = binomLogParts(n, k);
  const half = (lnN - Math.log(2 * Math.PI) - lnK - lnM) / 2;
  const tail = (1 / Number(n) - 1 / Number(k) - 1 / Number(n - k)) / 12;
  return (Number(k) * perK + half + tail) / Math.LN2;
}

// ln C(n,k) = k * perK (to within the small terms of binomLog2), in parts that stay finite.
function binomLogParts(n, k) {
  const m = n - k;
  const lnN = lnBig(n);
  const lnK = lnBig(k);
  const lnM = lnBig(m);
  // m ln(n/m) = k * log1p(r) / r with r = k / m in (0, 1], read to 52 bits.
  const shift = Math.max(0, bitLength(m) - bitLength(k)) + 52;
  const r = Number((k << BigInt(shift)) / m) / 2 ** shift;
  const perK = lnN - lnK + (r < 1e-12 ? 1 : Math.log1p(r) / r);
  return { lnK, perK, lnN, lnM };
}

// ln of a positive BigInt, from its top 53 bits.
function lnBig(x) {
  const drop = Math.max(0, bitLength(x) - 53);
  return Math.log(Number(x >> BigInt(drop))) + drop * Math.LN2;
}

// The size of C(n,k) as a power of ten, "≈ 10^3010296" (the exponent of its leading digit),
// or, beyond 10^15 digits, with the exponent itself in powers of ten, "≈ 10^3.0e398".
// n, k: BigInt, 0 < k <= n / 2.
export function binomApprox(n, k) {
  const log10 = binomLog2(n, k) * Math.LOG10E * Math.LN2;
  if (log10 < 1e15) return '\u2248 10^' + Math.floor(log10);
  const { lnK, perK } = binomLogParts(n, k);
  const outer = (lnK + Math.log(perK) - Math.log(Math.LN10)) / Math.LN10; // log10 of log10 C
  const power = Math.floor(outer);
  return '\u2248 10^' + (10 ** (outer - power)).toFixed(1) + 'e' + power;
}

// Number of bits of a positive BigInt.
function bitLength(x) {
  const hex = x.toString(16);
  return (hex.length - 1) * 4 + Math.floor(Math.log2(parseInt(hex[0], 16))) + 1;
}

// C(n,k) exactly: the same steps as binomSteps, run to the end at once.
export function binomBig(n, k) {
  const steps = binomSteps(exactInt(n), exactInt(k));
  let r = steps.next();
  while (!r.done) r = steps.next();
  return r.value;
}

// C(n,k) for BigInt n, k as a generator that yields between bounded pieces of work, so that a
// caller can spread it over time slices; returns the BigInt, or null when the value is beyond
// MAX_EXACT_BITS or beyond what the engine can hold.
export function* binomSteps(n, k) {
  if (k < 0n || k > n) return 0n;
  if (n - k < k) k = n - k;
  if (k === 0n) return 1n;
  if (binomLog2(n, k) > MAX_EXACT_BITS) return null;
  try {
    // The sieve costs n steps: worth it only when k is a good share of n.
    if (n <= BigInt(SIEVE_LIMIT) && k * 8n >= n) {
      const leaves = yield* primePowerLeaves(Number(n), Number(k));
      return yield* productSteps(leaves);
    }
    const kNum = Number(k);
    const terms = [];
    for (let i = 1n; i <= k; i++) {
      terms.push(n - k + i);
      if ((i & 4095n) === 0n) yield;
    }
    const top = yield* productSteps(terms);
    const kFactorial = yield* productSteps(yield* primePowerLeaves(kNum, kNum));
    return top / kFactorial;
  } catch (e) {
    if (e instanceof RangeError) return null; // larger than the engine's BigInt
    throw e;
  }
}

// The prime powers of C(n,k) (of k! when k = n), packed into doubles below 2^53. The exponent
// of p is Legendre's: the sum over p^i of floor(n/p^i) - floor(k/p^i) - floor((n-k)/p^i).
function* primePowerLeaves(n, k) {
  const composite = new Uint8Array(n + 1);
  const leaves = [];
  let acc = 1;
  let work = 0;
  for (let p = 2; p <= n; p++) {
    if (++work >= 65536) { work = 0; yield; }
    if (composite[p]) continue;
    if (p * p <= n) {
      for (let j = p * p; j <= n; j += p) {
        composite[j] = 1;
        if (++work >= 65536) { work = 0; yield; }
      }
    }
    let e = 0;
    for (let q = p; q <= n; q *= p) {
      e += Math.floor(n / q) - (k === n ? 0 : Math.floor(k / q) + Math.floor((n - k) / q));
    }
    for (; e > 0; e--) {
      if (acc * p > Number.MAX_SAFE_INTEGER) { leaves.push(acc); acc = 1; }
      acc *= p;
    }
  }
  leaves.push(acc);
  return leaves;
}

// The product of a list of Numbers or BigInts by a balanced tree, level by level, so that the
// large multiplications are few and the operands of each are of like size.
function* productSteps(values) {
  let level = values.map((v) => BigInt(v));
  if (level.length === 0) return 1n;
  while (level.length > 1) {
    const next = [];
    for (let i = 0; i + 1 < level.length; i += 2) {
      next.push(level[i] * level[i + 1]);
      yield;
    }
    if (level.length % 2 === 1) next.push(level[level.length - 1]);
    level = next;
  }
  return level[0];
}

// Decimal digits of a non-negative BigInt below this many digits come from toString at once.
const DECIMAL_CHUNK = 1000;

// The decimal text of a non-negative BigInt, as a generator: the number is split by powers
// 10^(DECIMAL_CHUNK * 2^i) and the halves converted on their own, so no single step converts
// a long number (toString is quadratic in some engines).
export function* decimalSteps(x) {
  // The powers stay below about ten times x: an engine may hold few more bits than x has.
  const digits = x === 0n ? 1 : Math.floor(bitLength(x) * Math.log10(2)) + 2; // more than x has
  const pows = [10n ** BigInt(DECIMAL_CHUNK)];
  while (DECIMAL_CHUNK * 2 ** pows.length < digits) {
    pows.push(pows[pows.length - 1] * pows[pows.length - 1]);
    yield;
  }
  return yield* decimalPart(x, pows, pows.length - 1, 0);
}

// Digits of x < pows[i]^2 (x < pows[0] when i < 0), zero-padded to `width` digits.
function* decimalPart(x, pows, i, width) {
  if (i < 0) return x.toString().padStart(width, '0');
  const q = x / pows[i];
  const r = x - q * pows[i];
  yield;
  const half = DECIMAL_CHUNK * 2 ** i;
  if (width === 0 && q === 0n) return yield* decimalPart(r, pows, i - 1, 0);
  const high = yield* decimalPart(q, pows, i - 1, width === 0 ? 0 : half);
  return high + (yield* decimalPart(r, pows, i - 1, half));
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
  return totalBig > BigInt(MAX_TOTAL_NUM) ? MAX_TOTAL_NUM : Number(totalBig);
}

// Bound (binomBitsBound) up to which C(N,K) is cheap enough to compute at once, within a
// keystroke, in any engine: a few thousand digits.
export const AT_ONCE_BITS = 1 << 13;
// Digit strings longer than this are not read into a BigInt within a keystroke.
const AT_ONCE_DIGITS = 2000;

// C(N,K) of the parameter boxes (digit strings, BigInts or Numbers) as far as it is known at
// once: { num, big, text, approx, deferred }. num is totalNum; it is known for every N and K,
// since a value of more than AT_ONCE_BITS bits is far beyond the cap. big and text are null
// when the value is left to exactTotalSteps (deferred) or beyond MAX_EXACT_BITS (not
// deferred); in the latter case approx tells its size (binomApprox), else it is null.
export function exactTotalNow(N, K) {
  // Reading thousands of digits into a BigInt is itself slow in some engines: such digit
  // strings are compared as text, and any C(N,K) of them other than 0 and 1 is at least N.
  if (typeof N === 'string' && typeof K === 'string' && Math.max(N.length, K.length) > AT_ONCE_DIGITS) {
    if (K === '0' || K === N) return { num: 1, big: 1n, text: '1', approx: null, deferred: false };
    if (!digitsAtMost(K, N)) return { num: 0, big: 0n, text: '0', approx: null, deferred: false };
    return { num: MAX_TOTAL_NUM, big: null, text: null, approx: null, deferred: true };
  }
  const n = exactInt(N);
  const k = exactInt(K);
  const low = n - k < k ? n - k : k;
  const bits = k < 0n || low <= 0n ? 0 : binomLog2(n, low);
  if (bits <= AT_ONCE_BITS) {
    const big = binomBig(n, k);
    return { num: totalNumOf(big), big, text: big.toString(), approx: null, deferred: false };
  }
  const deferred = bits <= MAX_EXACT_BITS;
  return { num: MAX_TOTAL_NUM, big: null, text: null, approx: deferred ? null : binomApprox(n, low), deferred };
}

// C(N,K) with its decimal text, in bounded steps: { big, text, approx }; beyond what can be
// held exactly big and text are null and approx tells the value's size, else approx is null.
export function* exactTotalSteps(N, K) {
  const n = exactInt(N);
  const k = exactInt(K);
  const big = yield* binomSteps(n, k);
  try {
    if (big !== null) return { big, text: yield* decimalSteps(big), approx: null };
  } catch (e) {
    if (!(e instanceof RangeError)) throw e; // else a step beyond the engine's BigInt
  }
  return { big: null, text: null, approx: binomApprox(n, n - k < k ? n - k : k) };
}
