// Ticket reading benchmark (not a test), in node: what reading the ticket box costs for many
// lines, plain ("1 2 3 4 5 6") and with a prefix ("12: 1 2 3 4 5 6"): the whole text read at
// once (a paste, a change of N or T, a press of Analyze) and one keystroke at its end read
// again by the page's incremental reader.
// LINES=10000,30000 limits the line counts.
import { readTickets, createTicketReader } from '../src/core/tickets.js';
import { ticketText } from './wheels.mjs';

const LINE_COUNTS = (process.env.LINES || '10000,30000,100000').split(',').map(Number);
const N = 49;
const T = 6;

const prefixed = (text) => text.split('\n').map((line, i) => `${i + 1}: ${line}`).join('\n');

function timed(fn) {
  const start = process.hrtime.bigint();
  const out = fn();
  return { ms: Number(process.hrtime.bigint() - start) / 1e6, out };
}

for (const lines of LINE_COUNTS) {
  const plain = ticketText(N, T, lines, 49);
  for (const [kind, text] of [['plain', plain], ['prefixed', prefixed(plain)]]) {
    const whole = timed(() => readTickets(text, N, T));
    if (whole.out.tickets.length !== lines || whole.out.errors.length !== 0) throw new Error(`${kind}: ${lines} lines misread`);
    const reader = createTicketReader();
    reader(text, N, T);
    const key = timed(() => reader(text + '\n', N, T));
    console.log(`${lines} ${kind} lines: whole text ${whole.ms.toFixed(1)} ms, a keystroke at the end ${key.ms.toFixed(1)} ms`);
  }
}
