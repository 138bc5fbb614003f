// Coverage enumeration.
// A resumable walk over the C(N,K) draws in lexicographic order, in slices of BATCH draws,
// counting covered draws and, per level L = 2..T, the tickets with at least L matches.
// Plain module: no DOM; the page build concatenates it after walk.js.
import { binomBig, exactTotalNow, totalNumOf } from './combinatorics.js';
import { readTickets, ticketParse, computeValidationError, digitsAtMost, digitsOf } from './tickets.js';
import { DrawWalk } from './walk.js';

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
    comb: walk.comb, // the next draw to handle, as K ascending positions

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

// The pause between two slices. A slice takes well under a millisecond, and a turn of the
// event loop costs more than that in WebKit, so within TURN_EVERY_MS of the last turn the
// pause is only a microtask: input waits at most that long. Then it is a turn of the event
// loop: a scheduler task where the engine has one (Chromium), or else a message the page posts
// to itself (in WebKit a window message takes microseconds where a MessageChannel takes a
// millisecond, and a chain of zero-delay timers is held to 4 ms a turn). WebKit neither
// repaints nor takes input while such turns keep coming, so every FRAME_EVERY_MS a visible
// page waits for a frame to be painted instead and goes on right after it; a frame that
// does not come (a page the engine does not paint) gives way to a short timer. Without a
// window (node), a MessageChannel serves.
const TURN_MESSAGE = 'kv-analyser:next-turn';
const TURN_EVERY_MS = 8;
const FRAME_EVERY_MS = 70;
const FRAME_WAIT_MS = 100;
const turnsWaiting = [];
let turnListener = null;
let lastTurn = -Infinity;
let lastFrame = -Infinity;

function messageTurn() {
  if (turnListener === null) {
    turnListener = (event) => {
      if (event.source !== window || event.data !== TURN_MESSAGE) return;
      event.stopImmediatePropagation();
      const resolve = turnsWaiting.shift();
      if (resolve) resolve();
    };
    window.addEventListener('message', turnListener);
  }
  return new Promise((resolve) => {
    turnsWaiting.push(resolve);
    window.postMessage(TURN_MESSAGE, '*'); // to this window only: it posts to itself
  });
}

function taskTurn() {
  if (globalThis.scheduler?.yield) return globalThis.scheduler.yield();
  if (globalThis.scheduler?.postTask) return globalThis.scheduler.postTask(() => {});
  return messageTurn();
}

// Resolves after the next painted frame: the animation-frame callback runs before the paint,
// the turn it starts after it.
function afterFrame() {
  return new Promise((resolve) => {
    let settled = false;
    const go = () => {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      lastFrame = performance.now();
      resolve();
    };
    const timer = setTimeout(go, FRAME_WAIT_MS);
    requestAnimationFrame(() => taskTurn().then(go));
  });
}

export function nextTurn() {
  if (typeof window === 'undefined') {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        channel.port1.close();
        resolve();
      };
      channel.port2.postMessage(null);
    });
  }
  const now = performance.now();
  if (now - lastTurn < TURN_EVERY_MS) return Promise.resolve();
  lastTurn = now;
  if (!document.hidden && now - lastFrame >= FRAME_EVERY_MS) return afterFrame();
  return taskTurn();
}

// Runs `run` to the end in slices of BATCH draws; after every slice it publishes the
// progress and awaits `pause` (one turn of the event loop by default), then returns
// run.finish().
export async function runCoverage(run, onProgress, pause = nextTurn) {
  while (!run.done) {
    run.step(BATCH);
    if (onProgress) onProgress(run.progress);
    await pause();
  }
  return run.finish();
}
