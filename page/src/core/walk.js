// The draw walk behind the coverage enumeration.
// Walks the C(N,K) draws, a slice at a time, and keeps for every level L = 2..T the smallest,
// largest and summed count of tickets with at least L matches, and the count of draws in which
// some ticket has at least G matches.
//
// A draw is a prefix (all but its last H positions, H = 1..3) and a tail. Each ticket keeps m,
// its matches with the prefix. Whether a ticket reaches a threshold j after the tail is the
// step [m + x >= j] of x, its matches in the tail, and a step of x is the sum, over the
// subsets of the tail that the ticket holds, of the step's finite differences at m. Summed
// over the tickets, a draw's count at j is therefore `base` (the tickets already at j) plus
// one table entry for every subset of its tail: the tail's numbers (`single`), pairs
// (`pair`) and triple (`triple`), each entry the sum of its tickets' differences. A draw costs
// a few table reads per threshold whatever the number of tickets, and a move of a prefix
// position touches only the tickets holding the number that moved. Everything is integer
// arithmetic, so the figures are exact.
//
// When more than half the pool is drawn the walk takes the numbers left out instead (the same
// draws, in another order), unless a cap stops the walk early, which must see the draws in
// lexicographic order. Tickets of more than half the pool may be taken as the numbers they
// leave out, when that is cheaper. Either way a ticket's matches are a fixed offset plus or
// minus its matches in the walk, so every figure maps back exactly. Which tail and which sides
// to take is chosen by the estimated work (`planWalk`), within a bound on the tables' size.
// Plain module: no DOM; the page build concatenates it after tickets.js.

// Largest number of table entries (32-bit) a walk keeps.
const TABLE_LIMIT = 1 << 23;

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

// The k-th finite difference of the step [m >= j] at m: sum over i of (-1)^(k-i) C(k,i) [m+i >= j].
function stepDifference(k, m, j) {
  let d = 0;
  let c = 1;
  for (let i = 0; i <= k; i++) {
    if (m + i >= j) d += (k - i) % 2 ? -c : c;
    c = (c * (k - i)) / (i + 1);
  }
  return d;
}

// The positions (0-based) of each ticket as the walk sees them: its own numbers, or the numbers
// of the pool it leaves out.
function walkedTickets(tickets, N, flip) {
  if (!flip) return tickets.map((nums) => nums.map((n) => n - 1));
  return tickets.map((nums) => {
    const own = new Uint8Array(N);
    for (const n of nums) own[n - 1] = 1;
    const out = [];
    for (let p = 0; p < N; p++) if (!own[p]) out.push(p);
    return out;
  });
}

// The tickets as incidence lists over the positions some ticket holds, numbered 0..S-1 in
// ascending order: pos[s] is the position of slot s; ticket t's slots, ascending, are
// slots[t*Tw .. t*Tw+Tw); the tickets holding slot s are holders[first[s] .. first[s+1]),
// holderAt[k] being where s stands among that ticket's slots. A ticket written on two lines is
// two tickets, so it counts twice. direct[p] is the first slot at or after position p, when
// the positions are few enough. With `pool` > 0 every position of the pool is a slot, held or
// not, so that a draw's positions index the tables directly.
function incidence(walked, Tw, pool) {
  const pos = pool > 0 ? Float64Array.from({ length: pool }, (_, p) => p) : Float64Array.from(new Set(walked.flat())).sort();
  const S = pos.length;
  const slots = new Int32Array(walked.length * Tw);
  const first = new Int32Array(S + 1);
  walked.forEach((ps, t) => {
    const own = ps.map((p) => lowerBound(pos, p)).sort((a, b) => a - b);
    for (let i = 0; i < Tw; i++) {
      slots[t * Tw + i] = own[i];
      first[own[i] + 1]++;
    }
  });
  for (let s = 0; s < S; s++) first[s + 1] += first[s];
  const fill = first.slice(0, S);
  const holders = new Int32Array(first[S]);
  const holderAt = new Int32Array(first[S]);
  for (let t = 0; t < walked.length; t++) {
    for (let i = 0; i < Tw; i++) {
      const k = fill[slots[t * Tw + i]]++;
      holders[k] = t;
      holderAt[k] = i;
    }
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
  return { pos, S, slots, first, holders, holderAt, direct };
}

// The estimated work of a walk of `draws` draws of Kw positions from N, tickets of Tw numbers,
// nJ thresholds, tail H; Infinity when its tables pass the limit. A tail of 2 or 3 keeps a
// slot for every position of the pool; a tail of 1 only for the positions some ticket holds.
function walkCost({ N, Kw, Tw, nt, nJ, draws, H }) {
  const S = H >= 2 ? N : Math.min(N, nt * Tw);
  const w = S + 1;
  let entries = nJ * w;
  if (H >= 2) entries += w * nJ * w;
  if (H === 3) entries += (Math.min((S * (S - 1)) / 2, (nt * Tw * (Tw - 1)) / 2) + 2) * nJ * w + w * w;
  let perTicketSubsets = 0;
  for (let k = 1, c = 1; k <= H; k++) perTicketSubsets += c = (c * (Tw - k + 1)) / k;
  if (entries + nt * perTicketSubsets > TABLE_LIMIT) return Infinity;
  // A prefix changes once per run of its tail; a change moves about two positions, each held by
  // nt*Tw/N tickets on average, and a ticket's move updates its subsets above the position.
  let prefixChanges = draws;
  for (let i = 0; i < H; i++) prefixChanges *= (Kw - i) / Math.max(1, N - i);
  let perTicket = 4;
  let subsets = 1;
  let fill = 0;
  for (let k = 1; k <= H; k++) {
    subsets = (subsets * (Tw - k)) / k;
    perTicket += subsets * 0.5 ** k * (k + 2);
    fill += ((subsets * Tw) / k) * (k + 1);
  }
  const perDraw = 2 + nJ * (H === 3 ? 5 : H === 2 ? 4 : 3);
  let work = draws * perDraw + prefixChanges * ((2.2 * nt * Tw) / Math.max(1, N)) * perTicket * 2;
  // Per run of the last position: its set-up, and for a tail of 3 the row of its first.
  const runs = (draws * Kw) / Math.max(1, N);
  work += runs * (H === 1 ? 20 + 4 * nJ : 6 * nJ);
  if (H === 3) work += ((runs * (Kw - 1)) / Math.max(1, N)) * nJ * N * 0.6;
  return work + nt * fill + entries * 0.1;
}

// How a walk sees the wheel: whether it walks the numbers left out of a draw (`flipDraws`) or
// of each ticket (`flipTickets`), and its tail H. A ticket's matches in the real draw are then
// offset + sign * x, x its matches in the walk.
export function planWalk({ N, K, T, nt, total, whole, levels }) {
  const flipDraws = whole && K > N - K;
  const Kw = flipDraws ? N - K : K;
  const draws = total;
  let best = null;
  for (const flipTickets of N - T < T ? [false, true] : [false]) {
    const Tw = flipTickets ? N - T : T;
    const shape = frame({ N, K, T, flipDraws, flipTickets });
    const nJ = thresholds(shape, Math.min(Tw, Kw), levels).length;
    // From the shortest tail up, so that a wheel whose tables never fit gets the smallest.
    for (let H = Math.min(1, Kw); H <= Math.min(3, Kw); H++) {
      const cost = walkCost({ N, Kw, Tw, nt, nJ, draws, H });
      if (best === null || cost < best.cost) best = { flipDraws, flipTickets, H, cost };
    }
  }
  return best;
}

// The offset and sign of a ticket's real matches in terms of its matches in the walk.
function frame({ N, K, T, flipDraws, flipTickets }) {
  if (!flipDraws && !flipTickets) return { offset: 0, sign: 1 };
  if (flipDraws && !flipTickets) return { offset: T, sign: -1 }; // |t & D| = T - |t & D'|
  if (!flipDraws && flipTickets) return { offset: K, sign: -1 }; // |t & D| = K - |t' & D|
  return { offset: K + T - N, sign: 1 }; // |t & D| = K + T - N + |t' & D'|
}

// The walk's threshold j that answers "at least L real matches": the count at L is A(j) when
// the sign is +1 and nt - A(j) when it is -1, where A(j) counts the tickets with at least j
// matches in the walk (every ticket when j <= 0, none when j > top).
function thresholdOf({ offset, sign }, L) {
  return sign > 0 ? L - offset : offset - L + 1;
}

// The thresholds 1..top the walk must count for `levels`, ascending and distinct.
function thresholds(shape, top, levels) {
  const js = new Set();
  for (const L of levels) {
    const j = thresholdOf(shape, L);
    if (j >= 1 && j <= top) js.add(j);
  }
  return [...js].sort((a, b) => a - b);
}

// Adds d times the coefficients coef[cb + l .. cb + h] to thresholds l..h of each subset whose
// address is in addr[from .. to). A change spans at most a few thresholds; the common widths
// are written out, so that a subset costs a few reads and writes and no loop of its own.
function shift(tab, addr, from, to, l, h, coef, cb, d) {
  const c0 = d * coef[cb + l];
  if (h === l) {
    for (let q = from; q < to; q++) tab[addr[q] + l] += c0;
    return;
  }
  const c1 = d * coef[cb + l + 1];
  if (h === l + 1) {
    for (let q = from; q < to; q++) {
      const a = addr[q] + l;
      tab[a] += c0;
      tab[a + 1] += c1;
    }
    return;
  }
  const c2 = d * coef[cb + l + 2];
  if (h === l + 2) {
    for (let q = from; q < to; q++) {
      const a = addr[q] + l;
      tab[a] += c0;
      tab[a + 1] += c1;
      tab[a + 2] += c2;
    }
    return;
  }
  const c3 = d * coef[cb + l + 3];
  if (h === l + 3) {
    for (let q = from; q < to; q++) {
      const a = addr[q] + l;
      tab[a] += c0;
      tab[a + 1] += c1;
      tab[a + 2] += c2;
      tab[a + 3] += c3;
    }
    return;
  }
  for (let q = from; q < to; q++) {
    const a = addr[q];
    for (let j = l; j <= h; j++) tab[a + j] += d * coef[cb + j];
  }
}

// One walk over `tickets` (arrays of T distinct numbers from 1..N), ending after the last
// draw or after `total` draws, whichever comes first. `whole` says that `total` is C(N,K), so
// the walk may take the draws in another order. `plan` overrides the choice of planWalk.
// The state lives in fields, not in closures, so that every walk of a page runs the same
// optimised code.
export class DrawWalk {
  constructor({ N, K, T, G, tickets, total, whole = false, plan }) {
    const nt = tickets.length;
    const levels = [G];
    for (let L = 2; L <= T; L++) levels.push(L);
    const chosen = plan ?? planWalk({ N, K, T, nt, total, whole, levels });
    const { flipDraws, flipTickets } = chosen;
    const Kw = flipDraws ? N - K : K;
    const Tw = flipTickets ? N - T : T;
    const H = Math.min(chosen.H, Kw);
    Object.assign(this, { N, K, T, G, total, nt, Kw, Tw, H, flipDraws, flipTickets });
    this.shape = frame({ N, K, T, flipDraws, flipTickets });
    this.top = Math.min(Tw, Kw);
    Object.assign(this, incidence(walkedTickets(tickets, N, flipTickets), Tw, H >= 2 ? N : 0));
    const { S } = this;
    const W = S + 1; // column S stands for a position no ticket holds and stays 0
    this.W = W;

    const js = thresholds(this.shape, this.top, levels);
    const nJ = js.length;
    this.js = Int32Array.from(js);
    this.nJ = nJ;
    // The threshold that decides coverage, as an index into js (-1: its count is constant),
    // and the count at it that means "not covered".
    const jG = thresholdOf(this.shape, G);
    this.coverAt = js.indexOf(jG);
    this.uncovered = this.shape.sign > 0 ? 0 : nt;
    this.coverConstant = this.countOf(jG, 0) > 0; // used when coverAt < 0

    this.processed = 0;
    this.covered = 0;
    this.done = false;
    // The next draw to handle, as Kw ascending positions (doubles: a pool may pass 2^31).
    this.comb = new Float64Array(Kw);
    for (let i = 0; i < Kw; i++) this.comb[i] = i;

    // Smallest and largest count per threshold, as int32 (a count is at most nt): until a
    // draw is handled, the largest int32 and -1.
    this.mins = new Int32Array(nJ).fill(0x7fffffff);
    this.maxs = new Int32Array(nJ).fill(-1);
    this.sums = new Float64Array(nJ);

    // Each ticket's matches with the prefix, how many tickets have each count, and the
    // smallest and largest count: a threshold no ticket can reach within the tail, or that
    // every ticket has reached, counts the same in every draw of the prefix (`still`).
    this.matches = new Int32Array(nt);
    this.haveM = new Int32Array(Tw + 2);
    this.haveM[0] = nt;
    this.lowM = 0;
    this.highM = 0;
    this.still = new Uint8Array(nJ);
    this.base = new Int32Array(nJ);
    // A draw's count before its last two positions (tail of 2 or 3) or its last (tail of 1).
    this.Va = new Int32Array(nJ);
    // The tables, one buffer: the singles, then the pairs, then the rows of triples (a row for
    // every pair of slots that some ticket holds together; row 0 stays 0).
    let rows = 0;
    if (H === 3) {
      this.rowOf = new Int32Array(W * W);
      rows = 1;
      for (let t = 0; t < nt; t++) {
        for (let x = 0; x < Tw; x++) {
          for (let y = x + 1; y < Tw; y++) {
            const at = this.slots[t * Tw + x] * W + this.slots[t * Tw + y];
            if (this.rowOf[at] === 0) this.rowOf[at] = rows++;
          }
        }
      }
    }
    const pairAt = nJ * W;
    const tripleAt = pairAt + (H >= 2 ? W * nJ * W : 0);
    this.tab = new Int32Array(tripleAt + rows * nJ * W);
    this.single = this.tab.subarray(0, pairAt);
    this.pair = this.tab.subarray(pairAt, tripleAt);
    this.triple = this.tab.subarray(tripleAt);
    // What the runs of the last two positions read for each of them: the singles, or with a
    // tail of 3 the singles and pairs with its first position.
    this.R = H === 3 ? new Int32Array(nJ * W) : this.single;
    this.sa = S;
    Object.assign(this, { pairAt, tripleAt });
    this.subsets();
    this.differences(js, Tw, H);

    // The tickets start with no match: every subset holds the differences at 0.
    if (H >= 1) this.fill();
    this.counted();
    for (let i = 0; i < Kw - H; i++) this.movePrefix(this.comb[i], 1);
    this.settle();
  }

  // The real count of tickets at threshold j when the walk's count there is constant: every
  // ticket below 1, none above top.
  countOf(j, x) {
    const A = j <= 0 ? this.nt : j > this.top ? 0 : x;
    return this.shape.sign > 0 ? A : this.nt - A;
  }

  // For each subset size k = 0..H and matches m, the table changes of a ticket with m matches
  // (its differences at m, `at`) and of one going from m to m + 1 (`up`): the coefficient of
  // each threshold, coef[(k * (Tw + 1) + m) * nJ + j], nonzero only from lo to hi. A change
  // touches a few neighbouring thresholds, which sit side by side in the tables.
  differences(js, Tw, H) {
    const nJ = js.length;
    const make = (change) => {
      const coef = new Int32Array((H + 1) * (Tw + 1) * nJ);
      const lo = new Int32Array((H + 1) * (Tw + 1)).fill(nJ);
      const hi = new Int32Array((H + 1) * (Tw + 1)).fill(-1);
      for (let km = 0; km < (H + 1) * (Tw + 1); km++) {
        const k = Math.floor(km / (Tw + 1));
        const m = km % (Tw + 1);
        js.forEach((j, ji) => {
          const c = change(k, m, j);
          coef[km * nJ + ji] = c;
          if (c !== 0) {
            lo[km] = Math.min(lo[km], ji);
            hi[km] = Math.max(hi[km], ji);
          }
        });
      }
      return { coef, lo, hi };
    };
    this.at = make(stepDifference);
    this.up = make((k, m, j) => stepDifference(k, m + 1, j) - stepDifference(k, m, j));
  }

  // For every holder k of a slot (ticket t holding it at index i of its slots), the addresses
  // in the tables of the ticket's subsets of 1..H slots that all lie after index i, sizes in
  // turn, from `above[k]` on: a move of the slot walks them in order, holder after holder.
  subsets() {
    const { Tw, H, nJ, slots, first, holders, holderAt, S } = this;
    // choose[n * 4 + k] = C(n, k) for k <= 3.
    const choose = new Int32Array((Tw + 1) * 4);
    for (let n = 0; n <= Tw; n++) {
      for (let k = 0, c = 1; k <= 3; k++) {
        choose[n * 4 + k] = c;
        c = (c * (n - k)) / (k + 1);
      }
    }
    const above = new Int32Array(first[S] + 1);
    for (let k = 0; k < first[S]; k++) {
      const n = Tw - 1 - holderAt[k];
      let count = 0;
      for (let size = 1; size <= H; size++) count += choose[n * 4 + size];
      above[k + 1] = above[k] + count;
    }
    const addr = new Int32Array(above[first[S]]);
    for (let k = 0; k < first[S]; k++) {
      const o = holders[k] * Tw;
      let e = above[k];
      for (let x = holderAt[k] + 1; x < Tw; x++) addr[e++] = slots[o + x] * nJ;
      if (H < 2) continue;
      for (let x = holderAt[k] + 1; x < Tw; x++) {
        for (let y = x + 1; y < Tw; y++) addr[e++] = this.pairAddress(slots[o + x], slots[o + y]);
      }
      if (H < 3) continue;
      for (let x = holderAt[k] + 1; x < Tw; x++) {
        for (let y = x + 1; y < Tw; y++) {
          for (let z = y + 1; z < Tw; z++) addr[e++] = this.tripleAddress(slots[o + x], slots[o + y], slots[o + z]);
        }
      }
    }
    Object.assign(this, { choose, above, addr });
  }

  // Where the thresholds of the pair (sx, sy) and of the triple (sx, sy, sz) start in the
  // tables, slots ascending.
  pairAddress(sx, sy) {
    return this.pairAt + (sx * this.W + sy) * this.nJ;
  }

  tripleAddress(sx, sy, sz) {
    return this.tripleAt + (this.rowOf[sx * this.W + sy] * this.W + sz) * this.nJ;
  }

  // Adds every ticket's differences at 0 matches to each of its subsets: the tables of the
  // empty prefix.
  fill() {
    const { nt, Tw, H, nJ, slots, tab } = this;
    const { coef, lo, hi } = this.at;
    const add = (a, k) => {
      const km = k * (Tw + 1);
      for (let j = lo[km]; j <= hi[km]; j++) tab[a + j] += coef[km * nJ + j];
    };
    for (let t = 0; t < nt; t++) {
      const o = t * Tw;
      for (let x = 0; x < Tw; x++) {
        add(slots[o + x] * nJ, 1);
        for (let y = x + 1; y < Tw && H >= 2; y++) {
          add(this.pairAddress(slots[o + x], slots[o + y]), 2);
          for (let z = y + 1; z < Tw && H >= 3; z++) add(this.tripleAddress(slots[o + x], slots[o + y], slots[o + z]), 3);
        }
      }
    }
  }

  // First slot at or after position p.
  lowerSlot(p) {
    const direct = this.direct;
    if (direct === null) return lowerBound(this.pos, p);
    return p < direct.length - 1 ? direct[p] : this.S;
  }

  // The slot of position p, or S when no ticket holds it.
  slotOf(p) {
    const s = this.lowerSlot(p);
    return s < this.S && this.pos[s] === p ? s : this.S;
  }

  // Position p enters (d = 1) or leaves (d = -1) the prefix. A draw reads only subsets of
  // positions after its prefix, so a move updates only the subsets above p; positions enter
  // in ascending and leave in descending order, so a ticket's matches then are its matches
  // with the positions before those subsets.
  movePrefix(p, d) {
    const s = this.slotOf(p);
    if (s === this.S) return;
    const { first, holders, holderAt, matches, haveM, Tw, H, nJ, tab, addr, above, choose } = this;
    const { coef, lo, hi } = this.up;
    for (let k = first[s]; k < first[s + 1]; k++) {
      const t = holders[k];
      const m = matches[t];
      const from = d > 0 ? m : m - 1; // the change from `from` to `from` + 1, d times
      const n = Tw - 1 - holderAt[k];
      let e = above[k];
      for (let size = 1; size <= H; size++) {
        const end = e + choose[n * 4 + size];
        const km = size * (Tw + 1) + from;
        const l = lo[km];
        const h = hi[km];
        if (l <= h) shift(tab, addr, e, end, l, h, coef, km * nJ, d);
        e = end;
      }
      matches[t] = m + d;
      haveM[m]--;
      haveM[m + d]++;
    }
    this.counted();
  }

  // The base (the tickets at each threshold already) and the smallest and largest matches,
  // from the counts of matches.
  counted() {
    const { haveM, Tw, js, base, nJ } = this;
    let low = 0;
    while (low <= Tw && haveM[low] === 0) low++;
    let high = Tw;
    while (high > 0 && haveM[high] === 0) high--;
    this.lowM = low;
    this.highM = high;
    let atLeast = 0;
    for (let j = nJ - 1, m = Tw; j >= 0; j--) {
      while (m >= js[j]) atLeast += haveM[m--];
      base[j] = atLeast;
    }
  }

  // Fixes what the runs of the last positions read after an earlier position moved.
  settle() {
    const { H, Kw, nJ, Va, base, single, js, still, lowM, highM } = this;
    for (let j = 0; j < nJ; j++) still[j] = highM + H < js[j] || lowM >= js[j] ? 1 : 0;
    if (H <= 2) {
      Va.set(base);
      return;
    }
    // A tail of 3: its first position a is fixed for the runs of the other two, which read
    // R[c] = single[c] + pair[a][c] for the slots after a.
    const a = this.comb[Kw - 3];
    const sa = a; // every position is a slot
    const { R, pair, S } = this;
    for (let j = 0; j < nJ; j++) Va[j] = base[j] + single[sa * nJ + j];
    const po = sa * this.W * nJ;
    for (let e = (sa + 1) * nJ; e < S * nJ; e++) R[e] = single[e] + pair[po + e];
    this.sa = sa;
    // Within the runs of a, a ticket gains at most two matches, three if it holds a: the
    // thresholds above every ticket's reach count 0 in each of those draws.
    const top = js[nJ - 1];
    let reach = highM + 2;
    if (reach < top) {
      const { first, holders, matches } = this;
      for (let k = first[sa]; k < first[sa + 1] && reach < top; k++) reach = Math.max(reach, matches[holders[k]] + 3);
      for (let j = nJ - 1; j >= 0 && js[j] > reach; j--) still[j] = 1;
    }
  }

  // Handles the draws whose last position runs over [from, to), the rest fixed (a tail of 1);
  // returns how many were covered. Positions no ticket holds all count the prefix's base.
  lastRun(from, to) {
    const cs = this.lowerSlot(from);
    const ce = this.lowerSlot(to);
    const u = to - from - (ce - cs);
    const { nJ, Va, single, mins, maxs, sums, coverAt, uncovered, still } = this;
    let covered = 0;
    for (let j = 0; j < nJ; j++) {
      const v0 = Va[j];
      let mn = mins[j];
      let mx = maxs[j];
      let sum = sums[j];
      const alike = still[j] ? to - from : u; // draws that count v0
      if (alike > 0) {
        if (v0 < mn) mn = v0;
        if (v0 > mx) mx = v0;
        sum += alike * v0;
      }
      if (still[j]) {
        if (j === coverAt && v0 !== uncovered) covered = to - from;
      } else {
        let hit = v0 !== uncovered ? u : 0;
        for (let c = cs; c < ce; c++) {
          const v = v0 + single[c * nJ + j];
          if (v < mn) mn = v;
          if (v > mx) mx = v;
          sum += v;
          if (v !== uncovered) hit++;
        }
        if (j === coverAt) covered = hit;
      }
      mins[j] = mn;
      maxs[j] = mx;
      sums[j] = sum;
    }
    if (coverAt < 0) covered = this.coverConstant ? to - from : 0;
    return covered;
  }

  // Handles `count` draws of the runs of the last two positions (u, w), from (u0, w0) on in
  // lexicographic order, the positions before them fixed (a tail of 2 or 3); returns how many
  // were covered. A draw's count is Va + R[u] + R[w] + pair[u][w] (+ triple[a][u][w]). The
  // tables keep a column's thresholds side by side (entry c * nJ + j), so that a ticket's
  // move, which changes a few thresholds of each of its subsets, touches few cache lines.
  pairRuns(u0, w0, count) {
    // Positions here are small integers (the tables hold every position of the pool); as
    // int32 values they index the tables without a conversion per read.
    const N = this.N | 0;
    const { nJ, W, Va, R, pair, triple, rowOf, mins, maxs, sums, coverAt, uncovered, still } = this;
    const nJW = nJ * W;
    const rowA = this.H === 3 ? this.sa * W : -1;
    let covered = 0;
    for (let j = 0; j < nJ; j++) {
      if (still[j]) {
        const v = Va[j];
        if (v < mins[j]) mins[j] = v;
        if (v > maxs[j]) maxs[j] = v;
        sums[j] += count * v;
        if (j === coverAt && v !== uncovered) covered = count;
        continue;
      }
      // Counts are small integers: min and max stay int32 in the loops. A run's sum does not:
      // a run of N draws of up to nt tickets each passes 2^31.
      let mn = mins[j] | 0;
      let mx = maxs[j] | 0;
      let sum = sums[j];
      const counting = j === coverAt;
      const miss = uncovered | 0;
      let hit = 0;
      let u = u0 | 0;
      let w = w0 | 0;
      let left = count | 0;
      while (left > 0) {
        const end = Math.min(N, w + left) | 0;
        const vu = (Va[j] + R[u * nJ + j]) | 0;
        const y = u * nJW + j;
        const r = rowA >= 0 ? rowOf[rowA + u] : 0;
        let rs = 0;
        if (r !== 0) {
          const z = r * nJW + j;
          for (let e = w * nJ; e < end * nJ; e += nJ) {
            const v = (vu + R[e + j] + pair[y + e] + triple[z + e]) | 0;
            mn = v < mn ? v : mn;
            mx = v > mx ? v : mx;
            rs += v;
            if (counting && v !== miss) hit++;
          }
        } else {
          for (let e = w * nJ; e < end * nJ; e += nJ) {
            const v = (vu + R[e + j] + pair[y + e]) | 0;
            mn = v < mn ? v : mn;
            mx = v > mx ? v : mx;
            rs += v;
            if (counting && v !== miss) hit++;
          }
        }
        sum += rs;
        left -= end - w;
        u++;
        w = u + 1;
      }
      if (counting) covered = hit;
      mins[j] = mn;
      maxs[j] = mx;
      sums[j] = sum;
    }
    if (coverAt < 0) covered = this.coverConstant ? count : 0;
    return covered;
  }

  // Handles up to `batch` draws; returns true when the walk is done.
  step(batch) {
    if (this.done) return true;
    const { N, Kw, H, comb, total } = this;
    const last = Kw - 1;
    let handled = 0;
    if (Kw === 0) {
      // One draw: nothing drawn (or, walking the numbers left out, the whole pool).
      if (this.processed < total && batch > 0) {
        this.covered += this.lastRun(0, 1);
        this.processed = 1;
      }
      this.done = this.processed >= 1 || this.processed >= total;
      return this.done;
    }
    // The runs move the last H >= 2 ? 2 : 1 positions; then an earlier one moves.
    const moving = H >= 2 ? 2 : 1;
    while (handled < batch) {
      if (this.processed >= total) {
        this.done = true;
        break;
      }
      const room = Math.min(batch - handled, total - this.processed);
      if (moving === 1) {
        const from = comb[last];
        const to = Math.min(N, from + room);
        this.covered += this.lastRun(from, to);
        handled += to - from;
        this.processed += to - from;
        if (to < N) {
          comb[last] = to;
          continue;
        }
        comb[last] = N - 1;
      } else {
        const u = comb[last - 1];
        const w = comb[last];
        const left = N - w + ((N - u - 1) * (N - u - 2)) / 2;
        const count = Math.min(left, room);
        this.covered += this.pairRuns(u, w, count);
        handled += count;
        this.processed += count;
        if (count < left) {
          let nu = u;
          let nw = w;
          let n = count;
          while (n >= N - nw) {
            n -= N - nw;
            nu++;
            nw = nu + 1;
          }
          comb[last - 1] = nu;
          comb[last] = nw + n;
          continue;
        }
        comb[last - 1] = N - 2;
        comb[last] = N - 1;
      }
      // The last positions are spent: the next draw moves an earlier one.
      let i = Kw - moving - 1;
      while (i >= 0 && comb[i] === N - Kw + i) i--;
      if (i < 0) {
        this.done = true;
        break;
      }
      const fixed = Kw - H;
      for (let j = fixed - 1; j >= i; j--) this.movePrefix(comb[j], -1);
      comb[i]++;
      for (let j = i + 1; j < Kw; j++) comb[j] = comb[j - 1] + 1;
      for (let j = i; j < fixed; j++) this.movePrefix(comb[j], 1);
      this.settle();
    }
    return this.done;
  }

  // min, max and sum of the count of tickets with at least L real matches over the handled
  // draws.
  level(L) {
    const { nt, shape, processed } = this;
    const j = thresholdOf(shape, L);
    const ji = this.js.indexOf(j);
    if (ji < 0) {
      const c = this.countOf(j, 0);
      return { min: c, max: c, sum: c * processed };
    }
    if (shape.sign > 0) return { min: this.mins[ji], max: this.maxs[ji], sum: this.sums[ji] };
    return { min: nt - this.maxs[ji], max: nt - this.mins[ji], sum: nt * processed - this.sums[ji] };
  }
}
