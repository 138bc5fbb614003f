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
//
// The tables, the moves and the runs over the last positions are the WebAssembly kernel
// (page/kernel/walk.cpp, loaded by kernel.js), one instance per walk, working in slots. This
// module plans the walk, keeps the draw as positions (doubles: a pool may pass 2^31), maps
// them to slots, and keeps the counts and the exact sums. Plain module: no DOM.
import { walkKernel } from './kernel.js';

// Most bytes a walk's tables may take in the kernel's memory: 2^23 entries of 32 bits, the
// bound the walk had before it moved into the kernel.
const TABLE_BYTES = 32 * 2 ** 20;

// Below this many tickets the kernel keeps 16-bit table entries (walk.cpp: every count fits).
const NARROW_TICKETS = 0xffff;

// Up to this many positions, a walk finds a position's slot by index instead of by search.
const DIRECT_POSITIONS = 1 << 20;

// Most draws one call of the kernel handles: its counts are 32-bit, while a caller may ask a
// step for any number of draws and a pool may pass 2^31.
const KERNEL_CALL_DRAWS = 2 ** 30;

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
  // Thousands of tickets: each one's slots are sorted in place, by insertion, without arrays
  // of their own.
  for (let t = 0, at = 0; t < walked.length; t++, at += Tw) {
    const ps = walked[t];
    for (let i = 0; i < Tw; i++) {
      const s = pool > 0 ? ps[i] : lowerBound(pos, ps[i]);
      let k = at + i;
      for (; k > at && slots[k - 1] > s; k--) slots[k] = slots[k - 1];
      slots[k] = s;
      first[s + 1]++;
    }
  }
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

// The entries and 128-bit vectors of one table column in the kernel: nJ thresholds side by
// side, padded to whole vectors of 16-bit entries, or of 32-bit ones from NARROW_TICKETS on.
function columnShape(nt, nJ) {
  const bytes = nt < NARROW_TICKETS ? 2 : 4;
  const vectors = Math.max(1, Math.ceil((nJ * bytes) / 16));
  return { bytes, vectors, lanes: (vectors * 16) / bytes };
}

// The cost model's weights, in units of one vector operation of the kernel. They are
// estimates read off the kernel's loops (walk.cpp), not fitted timings; what matters is that
// they order the plans of a wheel the way the bench times them.
const COST = {
  // Per draw: the loop's own counter and addresses.
  draw: 2,
  // Per draw and vector by tail: the column loads and adds, min, max and the widened sum.
  drawVector: { 1: 5, 2: 6, 3: 7 },
  // Positions a prefix change moves out and in, on average (one out and one in, and now and
  // then a longer carry).
  positionsPerChange: 2.2,
  // Per ticket moved: reading its matches and the bookkeeping of its counts.
  ticketMove: 4,
  // Share of a ticket's other numbers that lie after the one that moved.
  aboveShare: 0.5,
  // Per run of the last position: with a tail of 1 its set-up and per vector; with a longer
  // tail per vector.
  lastRun: 20,
  lastRunVector: 4,
  pairRunVector: 6,
  // Per head of a tail of 3 and vector: the row of its singles and pairs, per position.
  headRow: 0.6,
  // Per table entry: its share of allocating and zeroing the tables.
  entry: 0.1,
};

// The estimated work of a walk of `draws` draws of Kw positions from N, tickets of Tw numbers,
// nJ thresholds, tail H; Infinity when its tables pass TABLE_BYTES. A tail of 2 or 3 keeps a
// slot for every position of the pool; a tail of 1 only for the positions some ticket holds.
export function walkCost({ N, Kw, Tw, nt, nJ, draws, H }) {
  const { bytes, vectors, lanes } = columnShape(nt, nJ);
  const S = H >= 2 ? N : Math.min(N, nt * Tw);
  const w = S + 1;
  let entries = lanes * w;
  if (H >= 2) entries += w * lanes * w;
  if (H === 3) entries += (Math.min((S * (S - 1)) / 2, (nt * Tw * (Tw - 1)) / 2) + 2) * lanes * w + w * w;
  let perTicketSubsets = 0;
  for (let k = 1, c = 1; k <= H; k++) perTicketSubsets += c = (c * (Tw - k + 1)) / k;
  if (entries * bytes + nt * perTicketSubsets * 4 > TABLE_BYTES) return Infinity;
  // A prefix changes once per run of its tail; a change moves a few positions, each held by
  // nt*Tw/N tickets on average, and a ticket's move updates its subsets above the position.
  let prefixChanges = draws;
  for (let i = 0; i < H; i++) prefixChanges *= (Kw - i) / Math.max(1, N - i);
  let perTicket = COST.ticketMove;
  let subsets = 1;
  let fill = 0;
  for (let k = 1; k <= H; k++) {
    subsets = (subsets * (Tw - k)) / k;
    perTicket += subsets * COST.aboveShare ** k * (k + 2);
    fill += ((subsets * Tw) / k) * (k + 1);
  }
  const perDraw = COST.draw + vectors * COST.drawVector[Math.max(1, H)];
  const holders = (COST.positionsPerChange * nt * Tw) / Math.max(1, N);
  let work = draws * perDraw + prefixChanges * holders * perTicket * 2;
  // Per run of the last position: its set-up, and for a tail of 3 the row of its first.
  const runs = (draws * Kw) / Math.max(1, N);
  work += runs * (H === 1 ? COST.lastRun + COST.lastRunVector * vectors : COST.pairRunVector * vectors);
  if (H === 3) work += ((runs * (Kw - 1)) / Math.max(1, N)) * vectors * N * COST.headRow;
  return work + nt * fill + entries * COST.entry;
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
    const shape = shapeOf({ N, K, T, flipDraws, flipTickets });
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
function shapeOf({ N, K, T, flipDraws, flipTickets }) {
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

// One walk over `tickets` (arrays of T distinct numbers from 1..N), ending after the last
// draw or after `total` draws, whichever comes first. `whole` says that `total` is C(N,K), so
// the walk may take the draws in another order. `plan` overrides the choice of planWalk.
// The tables and the per-draw loops live in the walk's own instance of the WebAssembly
// kernel (kernel.js), which works in slots; this class keeps the draw as positions (doubles:
// a pool may pass 2^31), maps them to slots, and keeps the totals.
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
    // 32-bit table entries even where 16 bits hold every count (for the tests).
    this.wideEntries = chosen.wideEntries === true;
    Object.assign(this, { N, K, T, G, total, nt, Kw, Tw, H, flipDraws, flipTickets });
    this.shape = shapeOf({ N, K, T, flipDraws, flipTickets });
    this.top = Math.min(Tw, Kw);
    Object.assign(this, incidence(walkedTickets(tickets, N, flipTickets), Tw, H >= 2 ? N : 0));

    const js = thresholds(this.shape, this.top, levels);
    this.js = Int32Array.from(js);
    this.nJ = js.length;
    // The threshold that decides coverage, as an index into js (-1: its count is constant),
    // and the count at it that means "not covered".
    const jG = thresholdOf(this.shape, G);
    this.coverAt = js.indexOf(jG);
    this.uncovered = this.shape.sign > 0 ? 0 : nt;
    this.coverConstant = this.countOf(jG) > 0; // used when coverAt < 0

    this.processed = 0;
    this.covered = 0;
    this.done = false;
    // The next draw to handle, as Kw ascending positions (doubles: a pool may pass 2^31).
    this.comb = new Float64Array(Kw);
    for (let i = 0; i < Kw; i++) this.comb[i] = i;
    // The kernel's instance and its figures, made at the first step.
    this.kernel = null;
    // The sums drained from the kernel's 64-bit sums, exact, before those could wrap.
    this.sumsBefore = new Array(this.nJ).fill(0n);
    this.drainEvery = Math.floor(2 ** 62 / Math.max(1, nt));
    this.drainedAt = 0;
  }

  // The kernel's instance with the tables of the first draw's prefix.
  start() {
    const kernel = walkKernel();
    const put = (values) => {
      const at = kernel.alloc(values.length * 4);
      new Int32Array(kernel.memory.buffer, at, values.length).set(values);
      return at;
    };
    const { nt, Tw, H, nJ, S } = this;
    const record = kernel.setup(nt, Tw, H, nJ, S, put(this.js), put(this.slots), put(this.first), put(this.holders),
      put(this.holderAt), this.coverAt, this.uncovered, this.wideEntries ? 1 : 0);
    const buffer = kernel.memory.buffer;
    const [mins, maxs, sums] = new Uint32Array(buffer, record, 3);
    this.mins = new Int32Array(buffer, mins, nJ);
    this.maxs = new Int32Array(buffer, maxs, nJ);
    this.sums = new BigInt64Array(buffer, sums, nJ);
    this.kernel = kernel;
    for (let i = 0; i < this.Kw - H; i++) this.movePrefix(this.comb[i], 1);
    this.settle();
  }

  // The real count of tickets at threshold j when the walk's count there is constant: every
  // ticket below 1, none above top.
  countOf(j) {
    const reached = j <= 0 ? this.nt : 0;
    return this.shape.sign > 0 ? reached : this.nt - reached;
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

  // Position p enters (d = 1) or leaves (d = -1) the prefix; nothing changes when no ticket
  // holds it.
  movePrefix(p, d) {
    const s = this.slotOf(p);
    if (s !== this.S) this.kernel.move(s, d);
  }

  // Fixes what the runs of the last positions read after an earlier position moved; with a
  // tail of 3 its first position is fixed for the runs of the other two.
  settle() {
    this.kernel.settle(this.H === 3 ? this.comb[this.Kw - 3] : 0);
  }

  // The draws covered among `count` when the count at G is constant.
  coveredConstant(count) {
    return this.coverConstant ? count : 0;
  }

  // Handles the draws whose last position runs over [from, to), the rest fixed (a tail of 1);
  // returns how many were covered.
  lastRun(from, to) {
    const covered = this.kernel.last_run(this.lowerSlot(from), this.lowerSlot(to), to - from);
    return this.coverAt < 0 ? this.coveredConstant(to - from) : covered;
  }

  // Handles `count` draws of the runs of the last two positions (u, w), from (u0, w0) on in
  // lexicographic order, the positions before them fixed (a tail of 2 or 3, where every
  // position is a slot); returns how many were covered.
  pairRuns(u0, w0, count) {
    const covered = this.kernel.pair_runs(u0, w0, count, this.N);
    return this.coverAt < 0 ? this.coveredConstant(count) : covered;
  }

  // Handles up to `batch` draws; returns true when the walk is done.
  step(batch) {
    if (this.done) return true;
    if (this.kernel === null) this.start();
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
      const room = Math.min(batch - handled, total - this.processed, KERNEL_CALL_DRAWS);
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
    if (this.processed - this.drainedAt >= this.drainEvery) this.drain();
    return this.done;
  }

  // Moves the kernel's sums into sumsBefore.
  drain() {
    for (let j = 0; j < this.nJ; j++) {
      this.sumsBefore[j] += this.sums[j];
      this.sums[j] = 0n;
    }
    this.drainedAt = this.processed;
  }

  // min, max and sum of the count of tickets with at least L real matches over the handled
  // draws.
  level(L) {
    const { nt, shape, processed } = this;
    const j = thresholdOf(shape, L);
    const ji = this.js.indexOf(j);
    if (ji < 0) {
      const c = this.countOf(j);
      return { min: c, max: c, sum: c * processed };
    }
    if (this.kernel === null) this.start();
    this.kernel.publish();
    const sum = this.sumsBefore[ji] + this.sums[ji];
    if (shape.sign > 0) return { min: this.mins[ji], max: this.maxs[ji], sum: Number(sum) };
    return { min: nt - this.maxs[ji], max: nt - this.mins[ji], sum: Number(BigInt(nt) * BigInt(processed) - sum) };
  }
}
