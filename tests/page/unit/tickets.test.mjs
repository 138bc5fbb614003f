// The line rule, parseTickets, parsedInfo and the seven parameter checks.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseTickets, computeParsedInfo, computeValidationError, createTicketReader, readTickets } from '../../../page/src/core/tickets.js';

const wrongEN = (line, T, N, found) =>
  `Line ${line}: expected ${T} unique numbers from 1..${N}, found ${found} — change T or fix tickets`;
const wrongPL = (line, T, N, found) =>
  `Linia ${line}: oczekiwano ${T} unikalnych liczb z 1..${N}, znaleziono ${found} — zmień T lub popraw kupony`;

// A fixed pseudo-random sequence: next(n) is a whole number in 0..n-1.
function pseudoRandom(seed) {
  return (n) => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return (seed >>> 8) % n;
  };
}

test('line rule: one line, parseTickets and parsedInfo agree', () => {
  // [text, N, T, ticket or null, EN error or null]
  const cases = [
    ['1: 1 2 3 4 5', 10, 5, [1, 2, 3, 4, 5], null],
    ['Ticket 12: 5,6;7 - 8 9', 10, 5, [5, 6, 7, 8, 9], null],
    ['12:30: 1 2 3 4 5', 10, 5, [1, 2, 3, 4, 5], null],
    ['12:30: 1 2 3 4', 10, 5, null, wrongEN(1, 5, 10, 4)],
    ['1 2 3 44', 40, 3, [1, 2, 3], null],
    ['1 1 2 3', 40, 3, [1, 2, 3], null],
    ['3 1 3 2 1', 40, 3, [3, 1, 2], null],
    ['007 8 009', 10, 3, [7, 8, 9], null],
    ['1.5 2', 10, 3, [1, 5, 2], null],
    ['1-2-3', 10, 3, [1, 2, 3], null],
    ['#1\t2,x3', 10, 3, [1, 2, 3], null],
    ['-1 -2 -3', 10, 3, [1, 2, 3], null],
    ['1 2 3\r', 10, 3, [1, 2, 3], null],
    ['  1 2 3  ', 10, 3, [1, 2, 3], null],
    ['1 2', 10, 3, null, wrongEN(1, 3, 10, 2)],
    ['0 0 0', 10, 3, null, wrongEN(1, 3, 10, 0)],
    ['11 12 13', 10, 3, null, wrongEN(1, 3, 10, 0)],
    ['1 2 3 4', 10, 3, null, wrongEN(1, 3, 10, 4)],
    ['abc', 10, 3, null, 'Line 1: no numbers'],
    ['12:', 10, 3, null, 'Line 1: no numbers'],
    ['1 2 3: x', 10, 3, null, 'Line 1: no numbers'],
    ['   ', 10, 3, null, null],
    ['\r', 10, 3, null, null],
  ];
  for (const [text, N, T, ticket, err] of cases) {
    const p = parseTickets(text, N, T);
    assert.deepEqual(p.tickets, ticket ? [ticket] : [], text);
    const info = computeParsedInfo(text, N, T, 'EN');
    assert.equal(info.count, ticket ? 1 : 0, text);
    assert.deepEqual(info.ticketErrors, err ? [err] : [], text);
  }
});

test('multi-line texts: numbering, blank lines, CR LF, duplicates', () => {
  const cases = [
    { text: '1 2 3\n\nx', N: 10, T: 3, count: 1, errs: ['Line 3: no numbers'] },
    { text: '1 2 3\r\n4 5 6\r\n', N: 10, T: 3, count: 2, errs: [] },
    { text: '1 2 3\n1 2 3', N: 10, T: 3, count: 2, errs: [] },
    { text: '1 2\n\n  \nabc\n4 5 6', N: 10, T: 3, count: 1, errs: [wrongEN(1, 3, 10, 2), 'Line 4: no numbers'] },
    { text: '', N: 10, T: 3, count: 0, errs: [] },
    { text: ' \n\r\n\t', N: 10, T: 3, count: 0, errs: [] },
  ];
  for (const c of cases) {
    assert.deepEqual(computeParsedInfo(c.text, c.N, c.T, 'EN'), { count: c.count, ticketErrors: c.errs }, JSON.stringify(c.text));
    assert.equal(parseTickets(c.text, c.N, c.T).tickets.length, c.count, JSON.stringify(c.text));
  }
  const dup = parseTickets('1 2 3\n1 2 3', 10, 3);
  assert.deepEqual(dup, { tickets: [[1, 2, 3], [1, 2, 3]], useNumber: true, masksNum: [7, 7], masksBig: [] });
});

test('ticket errors in Polish', () => {
  const info = computeParsedInfo('1 2\nabc', 10, 3, 'PL');
  assert.deepEqual(info, { count: 0, ticketErrors: [wrongPL(1, 3, 10, 2), 'Linia 2: brak liczb'] });
  assert.deepEqual(computeParsedInfo('abc', 10, 3, 'DE').ticketErrors, ['Line 1: no numbers']);
});

test('validation: the seven checks in order, all running, in both languages', () => {
  const cases = [
    [[1, 1, 1, 1], [], []],
    [[10, 5, 5, 3], [], []],
    [[0, 1, 1, 1],
      ['N must be ≥1', 'K (1) cannot be greater than N (0) — hits cannot exceed pool',
        'T (1) cannot be greater than N (0) — ticket cannot have more numbers than pool'],
      ['N musi być ≥1', 'K (1) nie może być większe niż N (0) — trafienia nie mogą przekroczyć puli',
        'T (1) nie może być większe niż N (0) — kupon nie może mieć więcej liczb niż pula']],
    [[1, 0, 1, 1],
      ['K must be ≥1', 'G (1) cannot be greater than min(K,T) = 0 — guarantee cannot exceed numbers on ticket or hits'],
      ['K musi być ≥1', 'G (1) nie może być większe niż min(K,T) = 0 — gwarancja nie może przekraczać liczb na kuponie ani trafień']],
    [[10, 5, 3, 4],
      ['G (4) cannot be greater than min(K,T) = 3 — guarantee cannot exceed numbers on ticket or hits'],
      ['G (4) nie może być większe niż min(K,T) = 3 — gwarancja nie może przekraczać liczb na kuponie ani trafień']],
    [[5, 5, 0, 1],
      ['T must be ≥1', 'G (1) cannot be greater than min(K,T) = 0 — guarantee cannot exceed numbers on ticket or hits'],
      ['T musi być ≥1', 'G (1) nie może być większe niż min(K,T) = 0 — gwarancja nie może przekraczać liczb na kuponie ani trafień']],
    [[5, 3, 3, 0], ['G must be ≥1'], ['G musi być ≥1']],
    [[0, 0, 0, 0], ['N must be ≥1', 'K must be ≥1', 'T must be ≥1', 'G must be ≥1'],
      ['N musi być ≥1', 'K musi być ≥1', 'T musi być ≥1', 'G musi być ≥1']],
    [[3, 7, 8, 9],
      ['K (7) cannot be greater than N (3) — hits cannot exceed pool',
        'T (8) cannot be greater than N (3) — ticket cannot have more numbers than pool',
        'G (9) cannot be greater than min(K,T) = 7 — guarantee cannot exceed numbers on ticket or hits'],
      ['K (7) nie może być większe niż N (3) — trafienia nie mogą przekroczyć puli',
        'T (8) nie może być większe niż N (3) — kupon nie może mieć więcej liczb niż pula',
        'G (9) nie może być większe niż min(K,T) = 7 — gwarancja nie może przekraczać liczb na kuponie ani trafień']],
  ];
  for (const [[N, K, T, G], en, pl] of cases) {
    assert.deepEqual(computeValidationError(N, K, T, G, 'EN'), en, `EN ${[N, K, T, G]}`);
    assert.deepEqual(computeValidationError(N, K, T, G, 'PL'), pl, `PL ${[N, K, T, G]}`);
  }
  // The special characters are the em dash and the greater-than-or-equal sign.
  const msg = computeValidationError(0, 1, 1, 1, 'EN');
  assert.ok(msg[0].includes('\u2265') && msg[1].includes(' \u2014 '));
});

test('any pool: the parse never throws, compares numbers exactly and builds no mask unasked', () => {
  const long = '123456789012345678901234567890';
  const cases = [
    // text, N, T, tickets (as digit strings) or null, EN error or null
    ['2147483648', 2 ** 31, 1, ['2147483648'], null],
    ['2147483648', '2147483648', 1, ['2147483648'], null],
    ['2147483649', '2147483648', 1, null, wrongEN(1, 1, '2147483648', 0)],
    ['1048577', 1048577, 1, ['1048577'], null],
    ['1 ' + long, long, 2, ['1', long], null],
    ['1 ' + long + '1', long, 2, null, wrongEN(1, 2, long, 1)],
    ['1 0000' + long + ' ' + long, long, 2, ['1', long], null],
    ['9'.repeat(400), '9'.repeat(400), 1, ['9'.repeat(400)], null],
    ['5 ' + '9'.repeat(400), 10, 1, ['5'], null],
  ];
  for (const [text, N, T, ticket, err] of cases) {
    const p = parseTickets(text, N, T);
    assert.deepEqual(p.tickets, ticket ? [ticket.map(Number)] : [], `${text} / ${N}`);
    assert.deepEqual(computeParsedInfo(text, N, T, 'EN').ticketErrors, err ? [err] : [], `${text} / ${N}`);
  }

  // Masks of a pool of 2^31 would be 2^31 bits: nothing is built until asked for.
  const huge = parseTickets('1\n2147483648', 2 ** 31, 1);
  assert.equal(huge.useNumber, false);
  assert.deepEqual(huge.tickets, [[1], [2147483648]]);
  const small = parseTickets('1 2\n40 3', 40, 2);
  assert.deepEqual(small.masksBig, [3n, (1n << 39n) | 4n]);
  assert.equal(small.masksBig, small.masksBig, 'built once');
});

test('validation shows every digit of long values and compares them exactly', () => {
  const a = '12345678901234567890123'; // beyond 2^53: a double would round it and print 1.2e+22
  const b = '12345678901234567890124';
  assert.deepEqual(computeValidationError(a, b, '1', '1', 'EN'), [
    `K (${b}) cannot be greater than N (${a}) — hits cannot exceed pool`,
  ]);
  assert.deepEqual(computeValidationError(b, a, a, b, 'EN'), [
    `G (${b}) cannot be greater than min(K,T) = ${a} — guarantee cannot exceed numbers on ticket or hits`,
  ]);
  assert.deepEqual(computeValidationError(b, a, a, a, 'EN'), []);
  const huge = '9'.repeat(400);
  assert.deepEqual(computeValidationError('5', huge, '1', '1', 'PL'), [
    `K (${huge}) nie może być większe niż N (5) — trafienia nie mogą przekroczyć puli`,
  ]);
});

test('a reader that rereads only the edited lines gives what a whole reading gives', () => {
  // A fixed sequence of pseudo-random edits: inserted and deleted runs of digits, blanks,
  // colons, line feeds and CRs, at any place, with N and T changing now and then.
  const next = pseudoRandom(12345);
  const alphabet = '0123456789  ::\n\n\r,x';
  const read = createTicketReader();
  // Long enough for the reader to pass equal blocks of the text at once.
  let text = '1 2 3\n4 5 6\n\n7: 8 9 10\nx\n'.repeat(400);
  let [N, T] = ['10', '3'];
  for (let i = 0; i < 2500; i++) {
    const at = next(text.length + 1);
    if (next(3) === 0) text = text.slice(0, at) + text.slice(at + 1 + next(6));
    else {
      let piece = '';
      for (let j = next(8); j >= 0; j--) piece += alphabet[next(alphabet.length)];
      text = text.slice(0, at) + piece + text.slice(at);
    }
    if (next(50) === 0) [N, T] = [String(5 + next(40)), String(1 + next(4))];
    if (i === 1500) text = '';
    assert.deepEqual(read(text, N, T), readTickets(text, N, T), `edit ${i}: ${JSON.stringify(text)}`);
  }
  // Pools beyond a double keep the digits of every number.
  const long = '123456789012345678901234567890';
  assert.deepEqual(read('1 ' + long, long, '2'), { tickets: [[1, Number(long)]], errors: [], exact: [['1', long]] });
});

// The line rule written plainly, line by line: what readTickets must give for a pool that a
// double holds.
function readPlainly(text, N, T) {
  const tickets = [];
  const errors = [];
  text.split('\n').forEach((line, idx) => {
    if (line.trim() === '') return;
    const runs = line.slice(line.lastIndexOf(':') + 1).match(/[0-9]+/g);
    if (runs === null) return errors.push({ idx, error: 'none' });
    const nums = [...new Set(runs.map(Number).filter((n) => n >= 1 && n <= N))];
    if (nums.length === T) tickets.push(nums);
    else errors.push({ idx, error: 'count', found: nums.length });
  });
  return { tickets, errors, exact: null };
}

test('a colon counts only on its own line, wherever the lines around it have one', () => {
  const cases = [
    // A line without a colon after lines with one, and the other way round.
    '1: 1 2 3\n4 5 6\n7 8 9',
    '1 2 3:\n4 5 6',
    '4 5 6\n:1 2 3\n:',
    ':\n:\n1 2 3',
    '1 2 3\r\n:\r\n4 5 6\r',
    'x: 1 2\n3 4 5\n\n6:7 8 9 10:',
    ':1 2 3',
    '1 2 3:',
    '1: 2: 3: 4 5 6\n7 8 9',
  ];
  for (const text of cases) assert.deepEqual(readTickets(text, 10, 3), readPlainly(text, 10, 3), JSON.stringify(text));
  // Thousands of lines without a colon after one that has one read the same as alone.
  const plain = '1 2 3\n4 5 6\n'.repeat(3000);
  assert.deepEqual(readTickets('9: 7 8 9\n' + plain, 10, 3).tickets.slice(1), readTickets(plain, 10, 3).tickets);
});

test('pseudo-random texts read as the plain line rule reads them', () => {
  const next = pseudoRandom(777);
  const alphabet = '0123456789 :\n\r,x12345';
  for (let i = 0; i < 400; i++) {
    let text = '';
    for (let j = next(200); j > 0; j--) text += alphabet[next(alphabet.length)];
    const [N, T] = [1 + next(40), 1 + next(4)];
    assert.deepEqual(readTickets(text, N, T), readPlainly(text, N, T), `${N} ${T} ${JSON.stringify(text)}`);
  }
});
