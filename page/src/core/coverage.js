// Coverage enumeration.
// A resumable walk over the C(N,K) draws in lexicographic order, in slices of BATCH draws,
// counting covered draws and, per level L = 2..T, the tickets with at least L matches.
// Plain module: no DOM; the page build concatenates it after walk.js.
import { binomBig, totalNumOf } from './combinatorics.js';
import { parseTickets, computeParsedInfo, computeValidationError } from './tickets.js';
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
  const whole = exactTotal !== null && exactTotal <= BigInt(total);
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

// The run of a press of Analyze, or null when a precondition fails (in this order: a
// parameter message, no valid ticket, a line error).
export function planRun({ N, K, T, G, text, lang, totalNum, totalBig }) {
  if (computeValidationError(N, K, T, G, lang).length > 0) return null;
  const parse = parseTickets(text, N, T);
  if (parse.tickets.length === 0) return null;
  if (computeParsedInfo(text, N, T, lang).ticketErrors.length > 0) return null;
  // The checks take the boxes' digits; the walk takes Numbers.
  return createCoverageRun({ N: Number(N), K: Number(K), T: Number(T), G: Number(G), parse, totalNum, totalBig });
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
