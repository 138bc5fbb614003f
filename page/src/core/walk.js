// The draw walk behind the coverage enumeration.
// Walks the C(N,K) draws in lexicographic order, a slice at a time, and keeps for every level
// L = 2..T the smallest, largest and summed count of tickets with at least L matches, and the
// count of draws in which some ticket has at least G matches.
//
// The walk is incremental. In lexicographic order the last position changes on almost every
// draw, the one before it (the "second") every few draws, and the others (the "base")
// rarely. The walk keeps each ticket's matches with the base and, for every position a
// ticket holds, how many of its tickets have j matches with the positions before it
// (`table`, several counts packed in a 32-bit word). A draw then costs one table read per
// level, and a move of a position touches only the tickets holding the number that left or
// entered. No mask is built and nothing is sized by N. Where the table would be too large
// (a huge T), a draw gathers the matches of its last number's tickets instead.
// Plain module: no DOM; the page build concatenates it after tickets.js.

// Largest table or pair list (entries) a walk keeps, by default, before it gathers instead.
const TABLE_LIMIT = 1 << 21;

// Up to this many positions, a walk finds a position's slot by index instead of by search.
const DIRECT_POSITIONS = 1 << 20;

// First index of the sorted array `a` whose value is at least v.
function lowerBound(a, v) {
  let lo = 0;
  let hi = a.length;
  while (lo < hi) {
    const mid = (lo + hi) >>> 1;
    if (a[mid] < v) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// The tickets as incidence lists over the positions some ticket holds (number n is position
// n-1), numbered 0..S-1 in ascending order: pos[s] is the position of slot s, the tickets
// holding it are holders[first[s] .. first[s+1]), and ticket t's slots, ascending, are
// slots[t*T .. t*T+T). A ticket written on two lines is two tickets, so it counts twice.
// direct[p] is the first slot at or after position p, when the positions are few enough.
function incidence(tickets, T) {
  const pos = Float64Array.from(new Set(tickets.flat()), (n) => n - 1).sort();
  const S = pos.length;
  const slots = new Int32Array(tickets.length * T);
  const first = new Int32Array(S + 1);
  tickets.forEach((nums, t) => {
    const own = nums.map((n) => lowerBound(pos, n - 1)).sort((a, b) => a - b);
    for (let j = 0; j < T; j++) {
      slots[t * T + j] = own[j];
      first[own[j] + 1]++;
    }
  });
  for (let s = 0; s < S; s++) first[s + 1] += first[s];
  const fill = first.slice(0, S);
  const holders = new Int32Array(first[S]);
  for (let t = 0; t < tickets.length; t++) {
    for (let j = t * T; j < t * T + T; j++) holders[fill[slots[j]]++] = t;
  }
  const end = S > 0 ? pos[S - 1] + 1 : 0;
  let direct = null;
  if (end <= DIRECT_POSITIONS) {
    direct = new Int32Array(end + 1);
    for (let p = 0, s = 0; p <= end; p++) {
      while (s < S && pos[s] < p) s++;
      direct[p] = s;
    }
  }
  return { pos, S, slots, first, holders, direct };
}

// For each slot s, the later slots of every ticket holding s, with that ticket: the pairs
// (pairTicket[i], pairSlot[i]) for i in pairStart[s] .. pairStart[s+1]; null when there are
// more than `limit`.
function forwardPairs({ S, slots, first, holders }, T, limit) {
  const pairStart = new Int32Array(S + 1);
  for (let s = 0; s < S; s++) {
    let n = 0;
    for (let k = first[s]; k < first[s + 1]; k++) {
      const t = holders[k];
      for (let j = t * T; j < t * T + T; j++) if (slots[j] > s) n++;
    }
    pairStart[s + 1] = pairStart[s] + n;
    if (pairStart[s + 1] > limit) return null;
  }
  const pairTicket = new Int32Array(pairStart[S]);
  const pairSlot = new Int32Array(pairStart[S]);
  for (let s = 0, i = 0; s < S; s++) {
    for (let k = first[s]; k < first[s + 1]; k++) {
      const t = holders[k];
      for (let j = t * T; j < t * T + T; j++) {
        if (slots[j] > s) {
          pairTicket[i] = t;
          pairSlot[i] = slots[j];
          i++;
        }
      }
    }
  }
  return { pairStart, pairTicket, pairSlot };
}

// One walk over `tickets` (arrays of T distinct numbers from 1..N), ending after the last
// draw or after `total` draws, whichever comes first; `tableLimit` caps the table's size.
// The state lives in fields, not in closures, so that every walk of a page runs the same
// optimised code.
export class DrawWalk {
  constructor({ N, K, T, G, tickets, total, tableLimit = TABLE_LIMIT }) {
    Object.assign(this, { N, K, T, G, total });
    Object.assign(this, incidence(tickets, T));
    const { S, first } = this;
    this.processed = 0;
    this.covered = 0;
    this.done = false;
    // The next draw to handle, as K ascending positions (doubles: a pool may pass 2^31).
    this.comb = new Float64Array(K);
    for (let i = 0; i < K; i++) this.comb[i] = i;

    this.mins = new Float64Array(T + 1).fill(Infinity);
    this.maxs = new Float64Array(T + 1).fill(-Infinity);
    this.sums = new Float64Array(T + 1);
    // Levels above `top` count 0 tickets in a draw and are not visited; the smallest `top`
    // over the handled draws tells which levels have seen a zero count.
    this.zeroFrom = Infinity;

    // Each ticket's matches with the base (with the second position too when gathering),
    // and per m how many tickets have at least m of them.
    this.matches = new Int32Array(tickets.length);
    this.atLeast = new Int32Array(T + 2);
    this.topMatch = 0;
    // The same over the first K-1 positions, set when the second position moves: the
    // levels 2..top a draw can reach, and whether every draw of the run is covered already.
    this.prefixAtLeast = new Int32Array(T + 2);
    this.top = 1;
    this.coveredAlready = false;

    // The table: row j (1 <= j <= rows: a ticket of the last number has at most
    // min(T,K)-1 other matches) sits in the word at offset rowWord[j], rowUnit[j] being its
    // 1, `bits` wide: enough for the most tickets any number has. Column S stands for a
    // position no ticket holds and stays 0. Rows 0 and above `rows` are not kept (unit 0):
    // a ticket without matches reaches no level, and the others never meet a later column.
    const rows = Math.min(T, K) - 1;
    let most = 0;
    for (let s = 0; s < S; s++) most = Math.max(most, first[s + 1] - first[s]);
    const bits = Math.max(1, 32 - Math.clz32(most));
    const perWord = Math.floor(32 / bits);
    const words = Math.max(1, Math.ceil(rows / perWord));
    const width = S + 1;
    const pairs = words * width <= tableLimit ? forwardPairs(this, T, tableLimit) : null;
    this.tables = pairs !== null;
    Object.assign(this, pairs);
    this.rows = rows;
    this.words = words;
    this.laneMask = bits >= 31 ? 0x7fffffff : (1 << bits) - 1;
    this.rowWord = new Int32Array(T + 2);
    this.rowShift = new Int32Array(T + 2);
    this.rowUnit = new Int32Array(T + 2);
    for (let j = 1; j <= rows; j++) {
      this.rowWord[j] = Math.floor((j - 1) / perWord) * width;
      this.rowShift[j] = ((j - 1) % perWord) * bits;
      this.rowUnit[j] = 1 << this.rowShift[j];
    }
    // With one word, a ticket moving from row m to row m + 1 adds rowStep[m] to a column.
    this.rowStep = new Int32Array(T + 1);
    for (let m = 0; m < T; m++) this.rowStep[m] = (this.rowUnit[m + 1] - this.rowUnit[m]) | 0;
    this.table = this.tables ? new Int32Array(words * width) : null;
    this.scratch = this.tables ? new Int32Array(words * width) : null;
    this.view = this.table; // what the draws read: the table, or the second position's copy
    this.hist = this.tables ? null : new Int32Array(T + 1);
    this.cols = new Int32Array(0); // the column of each draw of a run of the last position

    const second = K - 2;
    for (let i = 0; i < second; i++) this.baseChange(this.comb[i], 1);
    if (second >= 0) this.secondChange(this.comb[second], 1);
    else this.prefixSet(-1);
  }

  // First slot at or after position p.
  lowerSlot(p) {
    const direct = this.direct;
    if (direct === null) return lowerBound(this.pos, p);
    return p < direct.length - 1 ? direct[p] : this.S;
  }

  slotOf(p) {
    const s = this.lowerSlot(p);
    return s < this.S && this.pos[s] === p ? s : -1;
  }

  // In `into`, the tickets of slot s gain (d = 1) or lose (d = -1) a match in the columns
  // after s, their matches[] not counting s.
  move(into, s, d) {
    const { pairStart, pairTicket, pairSlot, matches } = this;
    if (this.words === 1) {
      const rowStep = this.rowStep;
      for (let k = pairStart[s]; k < pairStart[s + 1]; k++) {
        into[pairSlot[k]] += d * rowStep[matches[pairTicket[k]]];
      }
    } else {
      const { rowWord, rowUnit } = this;
      for (let k = pairStart[s]; k < pairStart[s + 1]; k++) {
        const m = matches[pairTicket[k]];
        into[rowWord[m] + pairSlot[k]] -= d * rowUnit[m];
        into[rowWord[m + 1] + pairSlot[k]] += d * rowUnit[m + 1];
      }
    }
  }

  // One more (d = 1) or one less (d = -1) match for every ticket of slot s.
  shiftAll(s, d) {
    const { first, holders, matches, atLeast } = this;
    for (let k = first[s]; k < first[s + 1]; k++) {
      const t = holders[k];
      if (d > 0) {
        const m = ++matches[t];
        if (++atLeast[m] === 1 && m > this.topMatch) this.topMatch = m;
      } else {
        const m = matches[t]--;
        if (--atLeast[m] === 0 && m === this.topMatch) this.topMatch = m - 1;
      }
    }
  }

  // Position p enters (d = 1) or leaves (d = -1) the base. A draw reads only the columns
  // after all of its first K-1 positions, so positions enter in ascending and leave in
  // descending order, and a column of the table counts the matches with the positions
  // before it.
  baseChange(p, d) {
    const s = this.slotOf(p);
    if (s < 0) return;
    if (d > 0 && this.tables) this.move(this.table, s, 1);
    this.shiftAll(s, d);
    if (d < 0 && this.tables) this.move(this.table, s, -1);
  }

  // Position p becomes (d = 1) or stops being (d = -1) the second position. With the table,
  // the draws read a copy of the columns after it in which its tickets have one match
  // more; their matches[] stay those of the base, and prefixSet reads them off its column.
  secondChange(p, d) {
    const s = this.slotOf(p);
    if (!this.tables) {
      if (s >= 0) this.shiftAll(s, d);
      if (d > 0) this.prefixSet(-1);
      return;
    }
    if (d < 0) return;
    this.view = this.table;
    if (s >= 0) {
      const { table, scratch, S } = this;
      for (let w = 0; w < this.words * (S + 1); w += S + 1) {
        for (let c = w + s + 1; c < w + S; c++) scratch[c] = table[c];
      }
      this.move(scratch, s, 1);
      this.view = scratch;
    }
    this.prefixSet(s);
  }

  // prefixAtLeast, top and coveredAlready for the current first K-1 positions; s is the
  // second position's slot when its tickets are still to be counted from the table (row j
  // of its column: those with j matches with the base).
  prefixSet(s) {
    const { T, G, atLeast, prefixAtLeast, table, rowWord, rowShift, laneMask } = this;
    const rows = s >= 0 ? this.rows : 0;
    let most = this.topMatch;
    if (s >= 0) {
      most = Math.max(most, 1);
      for (let j = Math.min(rows, this.topMatch); j >= 1; j--) {
        if ((table[rowWord[j] + s] >>> rowShift[j]) & laneMask) {
          most = Math.max(most, j + 1);
          break;
        }
      }
    }
    const top = Math.min(T, most + 1);
    const upTo = Math.max(top, G);
    for (let L = 1; L <= upTo; L++) {
      const j = L - 1;
      prefixAtLeast[L] = atLeast[L] + (j >= 1 && j <= rows ? (table[rowWord[j] + s] >>> rowShift[j]) & laneMask : 0);
    }
    this.top = top;
    this.coveredAlready = prefixAtLeast[G] > 0 || (G === 1 && s >= 0);
  }

  // Handles the draws of the current first K-1 positions whose last position runs over
  // [from, to), in order; returns how many were covered. It goes level by level, and each
  // level's figures add up in draw order, as they would a draw at a time.
  lastRun(from, to) {
    const { pos, S, G, top } = this;
    if (top < this.zeroFrom) this.zeroFrom = top;
    const n = to - from;
    if (this.cols.length < n) this.cols = new Int32Array(n);
    const cols = this.cols;
    let held = 0;
    for (let i = 0, s = this.lowerSlot(from); i < n; i++) {
      if (s < S && pos[s] === from + i) {
        cols[i] = s++;
        held++;
      } else {
        cols[i] = S;
      }
    }
    if (!this.tables) return this.gatherRun(n);
    const { view, rowWord, rowShift, laneMask, prefixAtLeast, mins, maxs, sums } = this;
    let covered = 0;
    if (this.coveredAlready) covered = n;
    else if (G === 1) covered = held;
    else {
      const word = rowWord[G - 1];
      const sh = rowShift[G - 1];
      for (let i = 0; i < n; i++) if ((view[word + cols[i]] >>> sh) & laneMask) covered++;
    }
    for (let L = 2; L <= top; L++) {
      const word = rowWord[L - 1];
      const sh = rowShift[L - 1];
      const base = prefixAtLeast[L];
      let mn = mins[L];
      let mx = maxs[L];
      let sum = sums[L];
      for (let i = 0; i < n; i++) {
        const c = base + ((view[word + cols[i]] >>> sh) & laneMask);
        if (c < mn) mn = c;
        if (c > mx) mx = c;
        sum += c;
      }
      mins[L] = mn;
      maxs[L] = mx;
      sums[L] = sum;
    }
    return covered;
  }

  // lastRun without the table: each draw gathers the matches of its last number's tickets.
  gatherRun(n) {
    const { cols, S, G, top, first, holders, matches, hist, prefixAtLeast, mins, maxs, sums } = this;
    let covered = 0;
    for (let i = 0; i < n; i++) {
      const col = cols[i];
      const held = col < S;
      if (held) for (let k = first[col]; k < first[col + 1]; k++) hist[matches[holders[k]]]++;
      if (this.coveredAlready || (G === 1 ? held : hist[G - 1] > 0)) covered++;
      for (let L = 2; L <= top; L++) {
        const c = prefixAtLeast[L] + hist[L - 1];
        if (c < mins[L]) mins[L] = c;
        if (c > maxs[L]) maxs[L] = c;
        sums[L] += c;
      }
      hist.fill(0, 0, top);
    }
    return covered;
  }

  // Handles up to `batch` draws; returns true when the walk is done.
  step(batch) {
    if (this.done) return true;
    const { N, K, comb, total } = this;
    const last = K - 1;
    const second = K - 2;
    let handled = 0;
    while (handled < batch) {
      if (this.processed >= total) {
        this.done = true;
        break;
      }
      const from = comb[last];
      const to = Math.min(N, from + (batch - handled), from + (total - this.processed));
      this.covered += this.lastRun(from, to);
      handled += to - from;
      this.processed += to - from;
      if (to < N) {
        comb[last] = to;
        continue;
      }
      // The last position is spent: the next draw moves an earlier one.
      comb[last] = N - 1;
      let i = last - 1;
      while (i >= 0 && comb[i] === N - K + i) i--;
      if (i < 0) {
        this.done = true;
        break;
      }
      this.secondChange(comb[second], -1);
      for (let j = second - 1; j >= i; j--) this.baseChange(comb[j], -1);
      comb[i]++;
      for (let j = i + 1; j < K; j++) comb[j] = comb[j - 1] + 1;
      for (let j = i; j < second; j++) this.baseChange(comb[j], 1);
      this.secondChange(comb[second], 1);
    }
    return this.done;
  }

  // min, max and sum of level L over the handled draws.
  level(L) {
    const zero = L > this.zeroFrom;
    return {
      min: zero ? Math.min(this.mins[L], 0) : this.mins[L],
      max: zero ? Math.max(this.maxs[L], 0) : this.maxs[L],
      sum: this.sums[L],
    };
  }
}
