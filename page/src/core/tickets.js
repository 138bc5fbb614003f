// Ticket parser and validation.
// The line rule (steps 1-8) lives in ticketLines alone; parseTickets and
// computeParsedInfo both apply it, so the summary and the run agree on every line.
// Plain module: no DOM; the page build concatenates it after combinatorics.js.

// The line rule, steps 1-8, over the whole text: one outcome per non-blank line, in line
// order: { idx, nums } for a valid ticket (idx is the 0-based line index), { idx, error:
// 'none' } for no numbers, { idx, error: 'count', found } for a wrong count.
export function ticketLines(text, N, T) {
  const out = [];
  const pool = digitsOf(N);
  const size = Number(T);
  const lines = String(text ?? '').split('\n'); // step 1: line feeds only
  for (let idx = 0; idx < lines.length; idx++) {
    const line = lines[idx];
    if (line.trim() === '') continue; // step 2 (a CR counts as white space)
    const colon = line.lastIndexOf(':'); // step 3: only the text after the last colon
    const read = colon >= 0 ? line.slice(colon + 1) : line;
    const runs = read.match(/[0-9]+/g); // step 4: maximal runs of ASCII digits
    if (runs === null) { out.push({ idx, error: 'none' }); continue; } // step 5
    const nums = [];
    const seen = new Set();
    for (const run of runs) {
      // decimal, leading zeros allowed; compared as digits, exact for any length
      const digits = run.replace(/^0+/, '');
      if (digits === '' || !digitsAtMost(digits, pool)) continue; // step 6: dropped silently
      if (seen.has(digits)) continue; // step 7: the first occurrence is kept
      seen.add(digits);
      nums.push(Number(digits));
    }
    if (nums.length !== size) out.push({ idx, error: 'count', found: nums.length }); // step 8
    else out.push({ idx, nums });
  }
  return out;
}

// The decimal digits of a whole number given as a Number, a BigInt or a digit string.
export function digitsOf(v) {
  if (typeof v === 'string') return v.replace(/^0+(?=[0-9])/, '');
  return typeof v === 'number' && !Number.isFinite(v) ? String(v) : BigInt(v).toString();
}

// a <= b for digit strings without leading zeros; linear in their length in every engine.
export function digitsAtMost(a, b) {
  return a.length !== b.length ? a.length < b.length : a <= b;
}

// The parse result of a run: tickets in line order and their masks (number n at bit n-1),
// 32-bit in masksNum when N <= 30, BigInt in masksBig otherwise. The BigInt masks are built
// on first access only: a pool of millions would make each one millions of bits, and the
// walk reads the tickets alone.
export function parseTickets(text, N, T) {
  const useNumber = Number(N) <= 30;
  const tickets = [];
  const masksNum = [];
  for (const r of ticketLines(text, N, T)) {
    if (r.nums === undefined) continue;
    tickets.push(r.nums); // step 9
    if (useNumber) {
      let m = 0;
      for (const n of r.nums) m |= 1 << (n - 1);
      masksNum.push(m);
    }
  }
  let masksBig = useNumber ? [] : null;
  return {
    tickets,
    useNumber,
    masksNum,
    get masksBig() {
      if (masksBig === null) masksBig = tickets.map(bigMask);
      return masksBig;
    },
  };
}

function bigMask(nums) {
  let m = 0n;
  for (const n of nums) m |= 1n << BigInt(n - 1);
  return m;
}

// parsedInfo: the count of valid lines and one message per line error, in line order.
export function computeParsedInfo(text, N, T, lang) {
  const s = String(text ?? '');
  if (s.trim() === '') return { count: 0, ticketErrors: [] };
  const pl = lang === 'PL';
  N = digitsOf(N);
  let count = 0;
  const ticketErrors = [];
  for (const r of ticketLines(s, N, T)) {
    const idx = r.idx;
    if (r.nums !== undefined) {
      count++;
    } else if (r.error === 'none') {
      ticketErrors.push(pl ? `Linia ${idx + 1}: brak liczb` : `Line ${idx + 1}: no numbers`);
    } else {
      ticketErrors.push(pl
        ? `Linia ${idx + 1}: oczekiwano ${T} unikalnych liczb z 1..${N}, znaleziono ${r.found} \u2014 zmie\u0144 T lub popraw kupony`
        : `Line ${idx + 1}: expected ${T} unique numbers from 1..${N}, found ${r.found} \u2014 change T or fix tickets`);
    }
  }
  return { count, ticketErrors };
}

// validationError: the seven checks in order, every one running.
export function computeValidationError(N, K, T, G, lang) {
  const pl = lang === 'PL';
  // Compared exactly and shown as digits, whatever their size.
  [N, K, T, G] = [N, K, T, G].map(digitsOf);
  const above = (a, b) => !digitsAtMost(a, b);
  const least = digitsAtMost(K, T) ? K : T;
  const errs = [];
  if (N === '0') errs.push(pl ? 'N musi by\u0107 \u22651' : 'N must be \u22651');
  if (K === '0') errs.push(pl ? 'K musi by\u0107 \u22651' : 'K must be \u22651');
  if (T === '0') errs.push(pl ? 'T musi by\u0107 \u22651' : 'T must be \u22651');
  if (G === '0') errs.push(pl ? 'G musi by\u0107 \u22651' : 'G must be \u22651');
  if (above(K, N)) {
    errs.push(pl
      ? `K (${K}) nie mo\u017ce by\u0107 wi\u0119ksze ni\u017c N (${N}) \u2014 trafienia nie mog\u0105 przekroczy\u0107 puli`
      : `K (${K}) cannot be greater than N (${N}) \u2014 hits cannot exceed pool`);
  }
  if (above(T, N)) {
    errs.push(pl
      ? `T (${T}) nie mo\u017ce by\u0107 wi\u0119ksze ni\u017c N (${N}) \u2014 kupon nie mo\u017ce mie\u0107 wi\u0119cej liczb ni\u017c pula`
      : `T (${T}) cannot be greater than N (${N}) \u2014 ticket cannot have more numbers than pool`);
  }
  if (above(G, least)) {
    errs.push(pl
      ? `G (${G}) nie mo\u017ce by\u0107 wi\u0119ksze ni\u017c min(K,T) = ${least} \u2014 gwarancja nie mo\u017ce przekracza\u0107 liczb na kuponie ani trafie\u0144`
      : `G (${G}) cannot be greater than min(K,T) = ${least} \u2014 guarantee cannot exceed numbers on ticket or hits`);
  }
  return errs;
}
