// Ticket parser and validation.
// The line rule lives in readLine alone; readTickets applies it to a whole text in one pass,
// and the summary (parsedInfo), parseTickets and a press of Analyze all take that, so the
// summary and the run agree on every line.
// Plain module: no DOM.
import { digitsAtMost, digitsOf } from './digits.js';

// Pools with at most this many digits hold every number exactly as a double, so a number is
// read and compared as one; longer pools compare digit strings.
const SAFE_POOL_DIGITS = 15;
// A line with more digit runs than this finds repeats through a Set, not by a scan.
const SCAN_REPEATS_UP_TO = 32;

// The line rule over the whole text, in one pass: { tickets, errors, exact }. tickets holds
// the numbers of every valid line in line order; errors one entry per rejected line in line
// order, { idx, error: 'none' } for no numbers or { idx, error: 'count', found } for a wrong
// count (idx is the 0-based line index); exact, for a pool beyond SAFE_POOL_DIGITS digits,
// the tickets' numbers as digit strings (a double would round them), else null.
//  - Lines end at line feeds only; a CR before one is white space, so CR LF parses as LF.
//  - Blank lines give nothing, but count in the numbering.
//  - Only the text after the last colon is read: "Ticket 12: 1 2 3" is a ticket of 1 2 3.
//  - Numbers are maximal runs of ASCII digits, leading zeros allowed, so "-", "," or "."
//    only separate; a line without a run has no numbers.
//  - Numbers outside 1..N are dropped silently, repeats after the first too.
//  - A line is valid when exactly T numbers are left.
export function readTickets(text, N, T) {
  const pool = poolOf(N);
  return outcomeOf(readLines(String(text ?? ''), 0, Infinity, pool).lines, Number(T), pool.safe);
}

function poolOf(N) {
  const digits = digitsOf(N);
  return { digits, safe: digits.length <= SAFE_POOL_DIGITS, num: Number(digits) };
}

// The lines of s that start in [from, to], read: { lines, starts }.
function readLines(s, from, to, pool) {
  const lines = [];
  const starts = [];
  for (let start = from; start <= s.length && start <= to; ) {
    let end = s.indexOf('\n', start);
    if (end < 0) end = s.length;
    lines.push(readLine(s, start, end, pool.digits, pool.safe, pool.num));
    starts.push(start);
    start = end + 1;
  }
  return { lines, starts };
}

// readTickets' result of the lines read.
function outcomeOf(lines, size, safe) {
  const tickets = [];
  const errors = [];
  const exact = safe ? null : [];
  for (let idx = 0; idx < lines.length; idx++) {
    const line = lines[idx];
    if (line === null) continue;
    if (line === NO_NUMBERS) errors.push({ idx, error: 'none' });
    else if (line.nums.length !== size) errors.push({ idx, error: 'count', found: line.nums.length });
    else {
      tickets.push(line.nums);
      if (!safe) exact.push(line.digits);
    }
  }
  return { tickets, errors, exact };
}

// readTickets for a text that changes a little at a time (a keystroke): it keeps the lines it
// read last and, for the same N and T, reads again only the lines an edit touched (those
// between the text's unchanged beginning and end). The result is readTickets' own. Its
// tickets are shared with later results: they are for reading only.
export function createTicketReader() {
  let last = null; // { s, key, pool, lines, starts }
  return (text, N, T) => {
    const s = String(text ?? '');
    const pool = poolOf(N);
    const key = pool.digits + ',' + String(T);
    if (last === null || last.key !== key) {
      last = { s, key, pool, ...readLines(s, 0, Infinity, pool) };
    } else if (last.s !== s) {
      last = { s, key, pool, ...edited(last, s, pool) };
    }
    return outcomeOf(last.lines, Number(T), pool.safe);
  };
}

const COMPARE_BLOCK = 4096;

// The lines of s, from those of the text before (old) and a reading of the lines it changed.
function edited(old, s, pool) {
  const was = old.s;
  const shorter = Math.min(was.length, s.length);
  // Equal blocks are passed by comparing strings, which engines do far faster than by codes.
  let head = 0;
  while (head + COMPARE_BLOCK <= shorter && was.slice(head, head + COMPARE_BLOCK) === s.slice(head, head + COMPARE_BLOCK)) head += COMPARE_BLOCK;
  while (head < shorter && was.charCodeAt(head) === s.charCodeAt(head)) head++;
  let tail = 0;
  const most = shorter - head;
  while (tail + COMPARE_BLOCK <= most && was.slice(was.length - tail - COMPARE_BLOCK, was.length - tail) === s.slice(s.length - tail - COMPARE_BLOCK, s.length - tail)) tail += COMPARE_BLOCK;
  while (tail < most && was.charCodeAt(was.length - 1 - tail) === s.charCodeAt(s.length - 1 - tail)) tail++;
  // Old lines first..lastOld hold the change; the ones after it lie in the unchanged end.
  const first = lineAt(old.starts, head);
  const lastOld = lineAt(old.starts, was.length - tail);
  const shift = s.length - was.length;
  const end = lastOld + 1 < old.starts.length ? old.starts[lastOld + 1] - 1 + shift : s.length;
  const middle = readLines(s, old.starts[first], end, pool);
  return {
    lines: old.lines.slice(0, first).concat(middle.lines, old.lines.slice(lastOld + 1)),
    starts: old.starts.slice(0, first).concat(middle.starts, old.starts.slice(lastOld + 1).map((x) => x + shift)),
  };
}

// The index of the line that holds position p: the last start at or before it.
function lineAt(starts, p) {
  let lo = 0;
  let hi = starts.length - 1;
  while (lo < hi) {
    const mid = (lo + hi + 1) >> 1;
    if (starts[mid] <= p) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

const NO_NUMBERS = { nums: null };

// One line s[start, end): null when blank, NO_NUMBERS without a digit run, else its numbers
// in 1..N without repeats, { nums, digits } (digits only for a pool beyond a double).
// Read by character codes: a regular expression and a Set per line cost several times more.
function readLine(s, start, end, pool, safe, poolNum) {
  // The last colon of this line only: a search of the whole text back from here would cost
  // every line without one the length of all the lines before it.
  let i = end;
  while (i > start && s.charCodeAt(i - 1) !== 58) i--; // after it, or the whole line
  const nums = [];
  const keys = safe ? nums : []; // what repeats are found by: digit strings beyond a double
  let seen = null; // a Set of the keys, once there are many
  let runs = 0;
  while (i < end) {
    let c = s.charCodeAt(i);
    if (c < 48 || c > 57) { i++; continue; }
    runs++;
    while (c === 48) c = s.charCodeAt(++i); // leading zeros
    let j = i;
    while (j < end && (c = s.charCodeAt(j)) >= 48 && c <= 57) j++;
    let key = null;
    if (j === i || j - i > pool.length) key = null; // 0, or beyond N
    else if (safe) {
      let v = 0;
      for (let k = i; k < j; k++) v = v * 10 + (s.charCodeAt(k) - 48);
      key = v <= poolNum ? v : null;
    } else {
      const d = s.slice(i, j);
      key = digitsAtMost(d, pool) ? d : null;
    }
    i = j;
    if (key === null) continue;
    if (seen === null && keys.length >= SCAN_REPEATS_UP_TO) seen = new Set(keys);
    if (seen !== null ? seen.has(key) : keys.includes(key)) continue;
    if (seen !== null) seen.add(key);
    if (!safe) keys.push(key);
    nums.push(safe ? key : Number(key));
  }
  if (runs > 0) return { nums, digits: safe ? null : keys };
  return s.slice(start, end).trim() === '' ? null : NO_NUMBERS; // a CR counts as white space
}

// The parse result of a run: tickets in line order, whether N <= 30 (useNumber), and the
// tickets' masks (number n at bit n-1), 32-bit in masksNum when N <= 30, BigInt in masksBig
// otherwise. The walk reads the tickets alone and the page no mask: the masks keep the
// ticket-mask form that the tests check, and the BigInt ones are built on first access
// only, as a pool of millions would make each one millions of bits.
export function parseTickets(text, N, T) {
  return ticketParse(readTickets(text, N, T).tickets, N);
}

// The parse result of the tickets of readTickets.
export function ticketParse(tickets, N) {
  const useNumber = digitsAtMost(digitsOf(N), '30');
  const masksNum = [];
  if (useNumber) {
    for (const nums of tickets) {
      let m = 0;
      for (const n of nums) m |= 1 << (n - 1);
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
  return parsedInfoOf(readTickets(text, N, T), N, T, lang);
}

// parsedInfo of the outcome of readTickets.
export function parsedInfoOf({ tickets, errors }, N, T, lang) {
  const pl = lang === 'PL';
  N = digitsOf(N);
  const ticketErrors = errors.map(({ idx, error, found }) => {
    if (error === 'none') return pl ? `Linia ${idx + 1}: brak liczb` : `Line ${idx + 1}: no numbers`;
    return pl
      ? `Linia ${idx + 1}: oczekiwano ${T} unikalnych liczb z 1..${N}, znaleziono ${found} \u2014 zmie\u0144 T lub popraw kupony`
      : `Line ${idx + 1}: expected ${T} unique numbers from 1..${N}, found ${found} \u2014 change T or fix tickets`;
  });
  return { count: tickets.length, ticketErrors };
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
