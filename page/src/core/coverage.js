// Coverage enumeration.
// A resumable walk over the C(N,K) draws in lexicographic order, in slices of BATCH draws,
// counting covered draws and, per level L = 2..T, the tickets with at least L matches.
// Plain module: no DOM; the page build concatenates it after tickets.js.
import { binomBig, pop32, popBig, totalNumOf } from './combinatorics.js';
import { parseTickets, computeParsedInfo, computeValidationError } from './tickets.js';

// Draws per slice; the page yields to its event loop after each slice.
export const BATCH = 4000;

// A run over the parse result `parse` of parseTickets(text, N, T). total is totalNum (C(N,K)
// capped at 2^53 - 1); the walk ends when the last draw has been handled or when the
// processed count reaches total (step 1a), whichever comes first.
export function createCoverageRun({ N, K, T, G, parse, totalNum, totalBig }) {
  const exactTotal = totalBig !== undefined ? totalBig : binomBig(N, K);
  const total = totalNum !== undefined ? totalNum : totalNumOf(exactTotal);
  const useNumber = parse.useNumber;
  const masksNum = Int32Array.from(useNumber ? parse.masksNum : []);
  const masksBig = useNumber ? [] : parse.masksBig.slice();
  const nTickets = useNumber ? masksNum.length : masksBig.length;

  const comb = new Int32Array(K);
  for (let i = 0; i < K; i++) comb[i] = i;

  const levels = [];
  for (let L = 2; L <= T; L++) levels.push(L);
  // Matches of a ticket never exceed K (the draw's size); the histogram also covers T.
  const top = Math.max(K, T, 1);
  const hist = new Int32Array(top + 1); // tickets per match count, in the current draw
  const counts = new Int32Array(T + 1); // level counts of the last handled draw, index L
  const mins = new Float64Array(T + 1).fill(Infinity);
  const maxs = new Float64Array(T + 1).fill(-Infinity);
  const sums = new Float64Array(T + 1);
  const stats = {};
  for (const L of levels) stats[L] = { min: Infinity, max: -Infinity, sum: 0 };

  // Step 1d for one draw mask: every ticket in order (also after the flag is set), its
  // matches counted into hist; true when some ticket has at least G matches.
  function matchNum(dm) {
    let flag = false;
    for (let t = 0; t < nTickets; t++) {
      const m = pop32(masksNum[t] & dm);
      hist[m]++;
      if (m >= G) flag = true;
    }
    return flag;
  }
  function matchBig(db) {
    let flag = false;
    for (let t = 0; t < nTickets; t++) {
      const m = popBig(masksBig[t] & db);
      hist[m]++;
      if (m >= G) flag = true;
    }
    return flag;
  }

  return {
    N, K, T, G, useNumber, total, totalBig: exactTotal,
    comb, counts, levels, stats,
    processed: 0,
    covered: 0,
    done: false,

    get progress() {
      return this.processed / total;
    },

    // Handles up to `batch` draws (steps 1a-1h); returns true when the run is done.
    step(batch = BATCH) {
      if (this.done) return true;
      let processed = this.processed;
      let covered = this.covered;
      let done = false;
      for (let d = 0; d < batch; d++) {
        // a. the cap
        if (processed >= total) { done = true; break; }
        // b-d. draw mask, then every ticket's matches into the histogram
        let flag;
        if (useNumber) {
          let dm = 0;
          for (let j = 0; j < K; j++) dm |= 1 << comb[j];
          flag = matchNum(dm);
        } else {
          let db = 0n;
          for (let j = 0; j < K; j++) db |= 1n << BigInt(comb[j]);
          flag = matchBig(db);
        }
        // e. covered
        if (flag) covered++;
        // f. level L counts the tickets with matches >= L: suffix sums of the histogram,
        // which is cleared on the way for the next draw.
        let acc = 0;
        for (let m = top; m > T; m--) { acc += hist[m]; hist[m] = 0; }
        for (let L = T; L >= 2; L--) {
          acc += hist[L];
          hist[L] = 0;
          counts[L] = acc;
          if (acc < mins[L]) mins[L] = acc;
          if (acc > maxs[L]) maxs[L] = acc;
          sums[L] += acc;
        }
        hist[1] = 0;
        hist[0] = 0;
        // g.
        processed++;
        // h. next draw in lexicographic order
        let i = K - 1;
        while (i >= 0 && comb[i] === N - K + i) i--;
        if (i < 0) { done = true; break; }
        comb[i]++;
        for (let j = i + 1; j < K; j++) comb[j] = comb[j - 1] + 1;
      }
      this.processed = processed;
      this.covered = covered;
      for (const L of levels) {
        const s = stats[L];
        s.min = mins[L];
        s.max = maxs[L];
        s.sum = sums[L];
      }
      this.done = done;
      return done;
    },

    // The analysis result and the per-level statistics (avg = sum / total).
    finish() {
      const out = {};
      for (const L of levels) {
        out[L] = { min: mins[L], max: maxs[L], sum: sums[L], avg: sums[L] / total };
      }
      return {
        result: { total, totalBig: exactTotal, covered: this.covered },
        gStats: { levels: levels.slice(), stats: out },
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

// Runs `run` to the end in slices of BATCH draws; after every slice it publishes the
// progress and awaits `pause` (a zero-delay timer by default), then returns run.finish().
export async function runCoverage(run, onProgress, pause = () => new Promise((r) => setTimeout(r, 0))) {
  while (!run.done) {
    run.step(BATCH);
    if (onProgress) onProgress(run.progress);
    await pause();
  }
  return run.finish();
}
