// Coverage enumeration.
// A resumable walk over the C(N,K) draws, in slices of BATCH draws, counting covered draws
// and, per level L = 2..T, the tickets with at least L matches. A walk stopped early by the
// cap takes the draws in lexicographic order; a walk over all of them may take another
// order (walk.js).
// Plain module: no DOM of its own; between slices it waits on turns.js by default.
import { binomBig, exactTotalNow, totalNumOf } from './combinatorics.js';
import { digitsAtMost, digitsOf } from './digits.js';
import { readTickets, ticketParse, computeValidationError } from './tickets.js';
import { DrawWalk } from './walk.js';
import { nextTurn } from '../turns.js';
import { walkKernelReady } from './kernel.js';

// Draws per slice; the page yields to its event loop after each slice.
export const BATCH = 4000;

// A run over the parse result `parse` of parseTickets(text, N, T). total is totalNum (C(N,K)
// capped at 2^53 - 1); the walk ends when the last draw has been handled or when the
// processed count reaches total, whichever comes first. The run reads only the tickets'
// numbers, never their masks, so its cost per draw does not grow with N.
export function createCoverageRun({ N, K, T, G, parse, totalNum, totalBig }) {
  const exactTotal = totalBig !== undefined ? totalBig : binomBig(N, K);
  const total = totalNum !== undefined ? totalNum : totalNumOf(exactTotal);
  // With every draw to visit, the walk may take them in another order (fewer numbers left out
  // than drawn); a cap needs the first `total` draws in lexicographic order.
  const whole = visitsEveryDraw(total, exactTotal);
  const walk = new DrawWalk({ N, K, T, G, tickets: parse.tickets, total, whole });
  const levels = [];
  for (let L = 2; L <= T; L++) levels.push(L);

  return {
    N, K, T, G, useNumber: parse.useNumber, total, totalBig: exactTotal, levels,
    // The next draw to handle as the walk holds it: ascending 0-based positions of the numbers
    // drawn or, when the walk takes the numbers left out instead, of those.
    comb: walk.comb,

    get processed() { return walk.processed; },
    get covered() { return walk.covered; },
    get done() { return walk.done; },
    get progress() { return walk.processed / total; },

    // Handles up to `batch` draws; returns true when the run is done.
    step(batch = BATCH) {
      return walk.step(batch);
    },

    // The analysis result and the per-level statistics (avg = sum / total).
    finish() {
      const stats = {};
      for (const L of levels) {
        const { min, max, sum } = walk.level(L);
        stats[L] = { min, max, sum, avg: sum / total };
      }
      return {
        result: { total, totalBig: exactTotal, covered: walk.covered },
        gStats: { levels: levels.slice(), stats },
      };
    },
  };
}

// Whether a walk of `total` draws visits all C(N,K) = exact of them (exact unknown: no).
function visitsEveryDraw(total, exact) {
  return total !== undefined && exact != null && exact <= BigInt(total);
}

// Most positions of a draw a walk is asked to hold (it keeps all K of them, 8 bytes each).
export const HELD_POSITIONS = 1 << 22;

// What planRun throws when the draws are too large for a walk to hold, and only then: the page
// says so in its panel, and lets any other failure surface as the error it is.
export class DrawTooLarge extends RangeError {}

// The run of a press of Analyze, or null when a precondition fails (in this order: a
// parameter message, no valid ticket, a line error). The text is read once for both ticket
// checks. Throws DrawTooLarge when the draws are too large for a walk to hold.
export function planRun({ N, K, T, G, text, lang, totalNum, totalBig }) {
  if (computeValidationError(N, K, T, G, lang).length > 0) return null;
  const read = readTickets(text, N, T);
  if (read.tickets.length === 0 || read.errors.length > 0) return null;
  // The checks take the boxes' digits; the walk takes Numbers.
  let walk = { N: Number(N), K: Number(K), tickets: read.tickets };
  // A walk over every draw with few numbers left out of each takes those instead, whatever K.
  const fewLeftOut = visitsEveryDraw(totalNum, totalBig) && BigInt(N) - BigInt(K) <= BigInt(HELD_POSITIONS);
  if (!fewLeftOut && !digitsAtMost(digitsOf(K), String(HELD_POSITIONS))) {
    const total = totalNum !== undefined ? totalNum : exactTotalNow(N, K).num;
    walk = heldDraws(N, K, total, read.exact || read.tickets);
  }
  const parse = ticketParse(walk.tickets, N);
  return createCoverageRun({ N: walk.N, K: walk.K, T: Number(T), G: Number(G), parse, totalNum, totalBig });
}

// The same first `total` draws of C(N,K), with the same tickets, over a draw of few positions:
// { N, K, tickets }, Numbers. In lexicographic order the first C(N-K+m, m) draws move only the
// last m positions and hold the others at 1..K-m; with m the least for which that reaches
// `total`, those K-m numbers are in every draw the walk visits. So they shrink to the ones
// some ticket holds, numbered 1..P, and the rest of the pool moves down next to them, which
// keeps every draw's matches and their order. `numbers` are the tickets' numbers, as digit
// strings where a double would round them. Throws DrawTooLarge when even the shrunk draw has
// more than HELD_POSITIONS positions.
export function heldDraws(N, K, total, numbers) {
  const n = BigInt(N);
  const k = BigInt(K);
  const goal = BigInt(total);
  const free = n - k;
  // C(free + m, m) grows with m and reaches C(N,K) >= total at m = K; it is at least m + 1
  // when free > 0, and 1 = total when free = 0.
  let lo = 0n;
  let hi = k < goal ? k : goal;
  while (lo < hi) {
    const mid = (lo + hi) / 2n;
    if (binomAtLeast(free + mid, mid < free ? mid : free, goal)) hi = mid;
    else lo = mid + 1n;
  }
  const moving = lo;
  const fixed = k - moving;
  const tickets = numbers.map((nums) => nums.map(BigInt));
  const held = [...new Set(tickets.flat().filter((x) => x <= fixed))].sort((a, b) => (a < b ? -1 : 1));
  const P = BigInt(held.length);
  if (P + moving > BigInt(HELD_POSITIONS)) throw new DrawTooLarge('a draw of ' + K + ' numbers is too large to walk');
  const rank = new Map(held.map((x, i) => [x, i + 1]));
  return {
    N: Number(P + free + moving),
    K: Number(P + moving),
    tickets: tickets.map((nums) => nums.map((x) => (x <= fixed ? rank.get(x) : Number(x - fixed + P)))),
  };
}

// C(a, j) >= goal, for 0 <= j <= a / 2, in at most about log2(goal) steps: C(a, i) at least
// doubles with every i up to j.
function binomAtLeast(a, j, goal) {
  let r = 1n;
  for (let i = 1n; i <= j && r < goal; i++) r = (r * (a - j + i)) / i;
  return r >= goal;
}

// Runs `run` to the end in slices of BATCH draws; after every slice it publishes the
// progress and awaits `pause` (one turn of the event loop by default), then returns
// run.finish().
export async function runCoverage(run, onProgress, pause = nextTurn) {
  await walkKernelReady();
  while (!run.done) {
    run.step(BATCH);
    if (onProgress) onProgress(run.progress);
    await pause();
  }
  return run.finish();
}
