// The draw walk's inner part, built for wasm32 with 128-bit SIMD: the tables of differences,
// the moves of a prefix position and the runs over a draw's last positions (see walk.js for
// the method). One instance of the module serves one walk, so its state is global and its
// memory is freed with the instance. Everything here works in slots (the positions some
// ticket holds, numbered from 0), never in positions: the page maps those.
//
// A column of a table keeps its thresholds side by side, padded to whole vectors of four
// (entry c * lanes + j); the padding lanes hold 0 and nobody reads their figures.
#include <wasm_simd128.h>

using i32 = int;
using i64 = long long;
using u32 = unsigned;
using usize = __SIZE_TYPE__;

extern "C" unsigned char __heap_base;

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

constexpr i32 kLanes = 4;
constexpr i32 kPage = 65536;

// A bump allocator over the module's own memory: a walk allocates once and is dropped whole.
// Fresh pages come zeroed, and nothing is reused, so every allocation starts at 0.
usize heap_top = 0;

void* allocate(usize bytes) {
  if (heap_top == 0) heap_top = reinterpret_cast<usize>(&__heap_base);
  heap_top = (heap_top + 15) & ~usize{15};
  const usize at = heap_top;
  heap_top += bytes;
  const usize have = __builtin_wasm_memory_size(0) * kPage;
  if (heap_top > have) {
    const usize pages = (heap_top - have + kPage - 1) / kPage;
    if (__builtin_wasm_memory_grow(0, pages) == static_cast<usize>(-1)) __builtin_trap();
  }
  return reinterpret_cast<void*>(at);
}

template <typename T>
T* allocate_array(i64 count) {
  return static_cast<T*>(allocate(static_cast<usize>(count) * sizeof(T)));
}

v128_t load(const i32* p) { return wasm_v128_load(p); }
void store(i32* p, v128_t v) { wasm_v128_store(p, v); }

// The k-th finite difference of the step [m >= j] at m: sum over i of (-1)^(k-i) C(k,i) [m+i >= j].
i32 step_difference(i32 k, i32 m, i32 j) {
  i32 d = 0;
  i32 c = 1;
  for (i32 i = 0; i <= k; i++) {
    if (m + i >= j) d += (k - i) % 2 ? -c : c;
    c = c * (k - i) / (i + 1);
  }
  return d;
}

// The walk's shape and the tickets as incidence lists over slots (written by the page):
// ticket t's slots, ascending, are slots[t*tw .. t*tw+tw); the tickets holding slot s are
// holders[first[s] .. first[s+1]), holder_at[k] being where s stands among its slots.
i32 tickets = 0;     // nt
i32 tw = 0;          // numbers of a ticket as the walk sees it
i32 tail = 0;        // H: the last positions read from the tables (0..3)
i32 thresholds = 0;  // nJ
i32 lanes = 0;       // nJ padded to whole vectors
i32 groups = 0;      // lanes / 4
i32 slot_count = 0;  // S; column S stands for a position no ticket holds
i32 width = 0;       // S + 1
i32* js = nullptr;
i32* slots = nullptr;
i32* first = nullptr;
i32* holders = nullptr;
i32* holder_at = nullptr;

// choose[n * 4 + k] = C(n, k) for k <= 3.
i32* choose = nullptr;

// For each subset size k and matches m, the coefficients per threshold of a ticket's
// differences at m (`at`) and of its change from m to m + 1 (`up`), row (k * (tw + 1) + m),
// and the first and last vector of the row that is not 0 (first > last: none).
struct Change {
  i32* coef;
  i32* low;
  i32* high;
};
Change at_m{};
Change up_m{};

// For every holder k of a slot, the table addresses of its ticket's subsets of 1..tail slots
// that lie after the slot, sizes in turn, from above[k] on.
i32* above = nullptr;
i32* addresses = nullptr;

// The tables in one buffer: singles, pairs, then rows of triples (a row per pair of slots
// some ticket holds together; row 0 stays 0).
i32* table = nullptr;
i32* single = nullptr;
i32* pair = nullptr;
i32* triple = nullptr;
i32* row_of = nullptr;

// Each ticket's matches with the prefix, how many tickets have each count, the smallest and
// largest count, and the tickets already at each threshold.
i32* matches = nullptr;
i32* have_matches = nullptr;
i32 low_matches = 0;
i32 high_matches = 0;
i32* at_least = nullptr;

// A draw's count before the positions the runs move, and what a run reads for each of the
// last two positions: the singles, or with a tail of 3 the singles plus the pairs with the
// tail's first slot (`head`). A vector all of whose thresholds count the same in every draw
// of the current runs is `constant`.
i32* prefix_count = nullptr;
i32* run_base = nullptr;
unsigned char* constant = nullptr;
i32 head = 0;

// The figures: smallest, largest and summed count per threshold over the handled draws.
i32* mins = nullptr;
i32* maxs = nullptr;
i64* sums = nullptr;

// The vector and lane of the threshold that decides coverage (group -1: none), and the count
// there that means "not covered".
i32 cover_group = -1;
v128_t cover_mask;
v128_t uncovered;

// Most draws a run sums in 32 bits before it widens: each count is at most `tickets`.
i32 sum_span = 1;

i32 pair_address(i32 sx, i32 sy) { return (width + sx * width + sy) * lanes; }

i32 triple_address(i32 sx, i32 sy, i32 sz) {
  return static_cast<i32>(triple - table) + (row_of[sx * width + sy] * width + sz) * lanes;
}

Change make_change(bool rise) {
  const i32 rows = (tail + 1) * (tw + 1);
  Change c{allocate_array<i32>(i64{rows} * lanes), allocate_array<i32>(rows),
           allocate_array<i32>(rows)};
  for (i32 km = 0; km < rows; km++) {
    const i32 k = km / (tw + 1);
    const i32 m = km % (tw + 1);
    c.low[km] = groups;
    c.high[km] = -1;
    for (i32 j = 0; j < thresholds; j++) {
      i32 d = step_difference(k, m, js[j]);
      if (rise) d = step_difference(k, m + 1, js[j]) - d;
      c.coef[km * lanes + j] = d;
      if (d != 0) {
        c.low[km] = c.low[km] < j / kLanes ? c.low[km] : j / kLanes;
        c.high[km] = c.high[km] > j / kLanes ? c.high[km] : j / kLanes;
      }
    }
  }
  return c;
}

void make_choose() {
  choose = allocate_array<i32>((tw + 1) * 4);
  for (i32 n = 0; n <= tw; n++) {
    for (i32 k = 0, c = 1; k <= 3; k++) {
      choose[n * 4 + k] = c;
      c = c * (n - k) / (k + 1);
    }
  }
}

// Numbers the pairs of slots some ticket holds together, for the rows of triples; returns
// how many rows there are, row 0 included.
i32 number_rows() {
  row_of = allocate_array<i32>(i64{width} * width);
  i32 rows = 1;
  for (i32 t = 0; t < tickets; t++) {
    const i32* own = slots + t * tw;
    for (i32 x = 0; x < tw; x++) {
      for (i32 y = x + 1; y < tw; y++) {
        i32& row = row_of[own[x] * width + own[y]];
        if (row == 0) row = rows++;
      }
    }
  }
  return rows;
}

void make_addresses() {
  const i32 holdings = first[slot_count];
  above = allocate_array<i32>(holdings + 1);
  for (i32 k = 0; k < holdings; k++) {
    const i32 n = tw - 1 - holder_at[k];
    i32 count = 0;
    for (i32 size = 1; size <= tail; size++) count += choose[n * 4 + size];
    above[k + 1] = above[k] + count;
  }
  addresses = allocate_array<i32>(above[holdings]);
  for (i32 k = 0; k < holdings; k++) {
    const i32* own = slots + holders[k] * tw;
    i32 e = above[k];
    for (i32 x = holder_at[k] + 1; x < tw; x++) addresses[e++] = own[x] * lanes;
    if (tail < 2) continue;
    for (i32 x = holder_at[k] + 1; x < tw; x++) {
      for (i32 y = x + 1; y < tw; y++) addresses[e++] = pair_address(own[x], own[y]);
    }
    if (tail < 3) continue;
    for (i32 x = holder_at[k] + 1; x < tw; x++) {
      for (i32 y = x + 1; y < tw; y++) {
        for (i32 z = y + 1; z < tw; z++) addresses[e++] = triple_address(own[x], own[y], own[z]);
      }
    }
  }
}

// Adds the vectors of coefficients row `km` of `change` to the subset at address a.
void add_at(i32 a, const Change& change, i32 km) {
  const i32* c = change.coef + km * lanes;
  for (i32 g = change.low[km]; g <= change.high[km]; g++) {
    store(table + a + g * kLanes,
          wasm_i32x4_add(load(table + a + g * kLanes), load(c + g * kLanes)));
  }
}

// Every ticket's differences at 0 matches on each of its subsets: the tables of the empty
// prefix.
void fill() {
  for (i32 t = 0; t < tickets; t++) {
    const i32* own = slots + t * tw;
    for (i32 x = 0; x < tw; x++) {
      add_at(own[x] * lanes, at_m, 1 * (tw + 1));
      for (i32 y = x + 1; y < tw && tail >= 2; y++) {
        add_at(pair_address(own[x], own[y]), at_m, 2 * (tw + 1));
        for (i32 z = y + 1; z < tw && tail >= 3; z++) {
          add_at(triple_address(own[x], own[y], own[z]), at_m, 3 * (tw + 1));
        }
      }
    }
  }
}

// The tickets at each threshold already, and the smallest and largest matches.
void count_matches() {
  i32 low = 0;
  while (low <= tw && have_matches[low] == 0) low++;
  i32 high = tw;
  while (high > 0 && have_matches[high] == 0) high--;
  low_matches = low;
  high_matches = high;
  i32 reached = 0;
  for (i32 j = thresholds - 1, m = tw; j >= 0; j--) {
    while (m >= js[j]) reached += have_matches[m--];
    at_least[j] = reached;
  }
}

// Adds d times the coefficient vectors low..high at c to the subsets at addresses
// [from, to): the common case, one vector, is a loop of its own.
void shift(const i32* c, i32 low, i32 high, i32 from, i32 to, i32 d) {
  if (low == high) {
    const v128_t add = load(c + low * kLanes);
    i32* base = table + low * kLanes;
    if (d > 0) {
      for (i32 q = from; q < to; q++) {
        i32* p = base + addresses[q];
        store(p, wasm_i32x4_add(load(p), add));
      }
    } else {
      for (i32 q = from; q < to; q++) {
        i32* p = base + addresses[q];
        store(p, wasm_i32x4_sub(load(p), add));
      }
    }
    return;
  }
  for (i32 q = from; q < to; q++) {
    i32* p = table + addresses[q];
    for (i32 g = low; g <= high; g++) {
      const v128_t v = load(c + g * kLanes);
      i32* at = p + g * kLanes;
      store(at, d > 0 ? wasm_i32x4_add(load(at), v) : wasm_i32x4_sub(load(at), v));
    }
  }
}

// Folds a run's 32-bit sums of vector g into the 64-bit sums.
void widen(i32 g, v128_t run_sum) {
  i64* s = sums + g * kLanes;
  const v128_t low = wasm_i64x2_add(wasm_v128_load(s), wasm_i64x2_extend_low_i32x4(run_sum));
  const v128_t high = wasm_i64x2_add(wasm_v128_load(s + 2), wasm_i64x2_extend_high_i32x4(run_sum));
  wasm_v128_store(s, low);
  wasm_v128_store(s + 2, high);
}

// The figures of vector g take `count` draws that all count v.
void take_constant(i32 g, v128_t v, i32 count) {
  store(mins + g * kLanes, wasm_i32x4_min(load(mins + g * kLanes), v));
  store(maxs + g * kLanes, wasm_i32x4_max(load(maxs + g * kLanes), v));
  i64* s = sums + g * kLanes;
  i32 lane[kLanes];
  wasm_v128_store(lane, v);
  for (i32 l = 0; l < kLanes; l++) s[l] += i64{count} * lane[l];
}

// Whether the draws counting v at vector g are covered (g holds the covering threshold).
bool covers(v128_t v) {
  return !wasm_v128_any_true(wasm_v128_and(cover_mask, wasm_i32x4_eq(v, uncovered)));
}

// The per-draw loop: draws e in [from, to), each counting base + each column's vectors at
// e (two or three of them), into the figures of one vector. Returns the draws covered when
// Counting.
template <i32 Columns, bool Counting>
i32 run(const i32* c0, const i32* c1, const i32* c2, i32 from, i32 to, v128_t base, v128_t& mn,
        v128_t& mx, i32 g) {
  v128_t hits = wasm_i32x4_splat(0);
  i32 e = from;
  while (e < to) {
    const i32 stop = to - e < sum_span ? to : e + sum_span;
    v128_t run_sum = wasm_i32x4_splat(0);
    for (; e < stop; e++) {
      const i32 o = e * lanes;
      v128_t v = wasm_i32x4_add(base, load(c0 + o));
      if constexpr (Columns >= 2) v = wasm_i32x4_add(v, load(c1 + o));
      if constexpr (Columns >= 3) v = wasm_i32x4_add(v, load(c2 + o));
      mn = wasm_i32x4_min(mn, v);
      mx = wasm_i32x4_max(mx, v);
      run_sum = wasm_i32x4_add(run_sum, v);
      if constexpr (Counting) {
        hits = wasm_i32x4_sub(hits, wasm_v128_andnot(cover_mask, wasm_i32x4_eq(v, uncovered)));
      }
    }
    widen(g, run_sum);
  }
  if constexpr (!Counting) return 0;
  i32 lane[kLanes];
  wasm_v128_store(lane, hits);
  return lane[0] + lane[1] + lane[2] + lane[3];
}

}  // namespace

EXPORT(alloc) void* alloc(u32 bytes) { return allocate(bytes); }

// Reads the shape of the walk and the incidence lists (the page wrote them into memory it
// took from alloc), builds the tables of the empty prefix, and returns where the figures
// are: mins, maxs (int32) and sums (int64) one after the other, `lanes` of each. Nothing is
// allocated after this, so the page's views of the memory stay valid.
EXPORT(setup)
void* setup(i32 nt, i32 ticket_size, i32 tail_size, i32 nj, i32 s, i32* threshold_list,
            i32* ticket_slots, i32* slot_first, i32* slot_holders, i32* slot_holder_at,
            i32 cover_at, i32 uncovered_count) {
  tickets = nt;
  tw = ticket_size;
  tail = tail_size;
  thresholds = nj;
  groups = (nj + kLanes - 1) / kLanes;
  if (groups == 0) groups = 1;
  lanes = groups * kLanes;
  slot_count = s;
  width = s + 1;
  js = threshold_list;
  slots = ticket_slots;
  first = slot_first;
  holders = slot_holders;
  holder_at = slot_holder_at;
  sum_span = nt > 0 ? 0x7fffffff / nt : 0x7fffffff;
  if (sum_span < 1) sum_span = 1;

  cover_group = cover_at < 0 ? -1 : cover_at / kLanes;
  i32 mask[kLanes] = {0, 0, 0, 0};
  if (cover_at >= 0) mask[cover_at % kLanes] = -1;
  cover_mask = wasm_v128_load(mask);
  uncovered = wasm_i32x4_splat(uncovered_count);

  make_choose();
  at_m = make_change(false);
  up_m = make_change(true);
  const i32 rows = tail == 3 ? number_rows() : 0;
  const i64 pairs = tail >= 2 ? i64{width} * width : 0;
  table = allocate_array<i32>((width + pairs + i64{rows} * width) * lanes);
  single = table;
  pair = table + width * lanes;
  triple = pair + pairs * lanes;
  make_addresses();

  matches = allocate_array<i32>(nt);
  have_matches = allocate_array<i32>(tw + 2);
  have_matches[0] = nt;
  at_least = allocate_array<i32>(lanes);
  prefix_count = allocate_array<i32>(lanes);
  run_base = tail == 3 ? allocate_array<i32>(i64{width} * lanes) : single;
  constant = allocate_array<unsigned char>(groups);
  mins = allocate_array<i32>(i64{lanes} * 4);
  maxs = mins + lanes;
  sums = reinterpret_cast<i64*>(maxs + lanes);
  for (i32 j = 0; j < lanes; j++) {
    mins[j] = 0x7fffffff;
    maxs[j] = -1;
  }
  if (tail >= 1) fill();
  count_matches();
  return mins;
}

// Slot s enters (d = 1) or leaves (d = -1) the prefix. A draw reads only subsets after its
// prefix, so a move updates only the subsets above s; slots enter in ascending and leave in
// descending order, so a ticket's matches then are its matches before those subsets.
EXPORT(move) void move(i32 s, i32 d) {
  for (i32 k = first[s]; k < first[s + 1]; k++) {
    const i32 t = holders[k];
    const i32 m = matches[t];
    const i32 from = d > 0 ? m : m - 1;
    const i32 n = tw - 1 - holder_at[k];
    i32 e = above[k];
    for (i32 size = 1; size <= tail; size++) {
      const i32 end = e + choose[n * 4 + size];
      const i32 km = size * (tw + 1) + from;
      if (up_m.low[km] <= up_m.high[km]) {
        shift(up_m.coef + km * lanes, up_m.low[km], up_m.high[km], e, end, d);
      }
      e = end;
    }
    matches[t] = m + d;
    have_matches[m]--;
    have_matches[m + d]++;
  }
  count_matches();
}

// Fixes what the runs read after an earlier position moved; `head_slot` is the first slot of
// a tail of 3 (ignored otherwise).
EXPORT(settle) void settle(i32 head_slot) {
  i32 reach = high_matches + tail;
  if (tail == 3) {
    head = head_slot;
    for (i32 g = 0; g < groups; g++) {
      const i32 o = g * kLanes;
      store(prefix_count + o, wasm_i32x4_add(load(at_least + o), load(single + head * lanes + o)));
    }
    const i32* from_head = pair + head * width * lanes;
    for (i32 e = (head + 1) * lanes; e < slot_count * lanes; e += kLanes) {
      store(run_base + e, wasm_i32x4_add(load(single + e), load(from_head + e)));
    }
    // Within the runs of the head, a ticket gains at most two matches, three if it holds
    // the head: the thresholds above every ticket's reach count 0 in each of those draws.
    reach = high_matches + 2;
    for (i32 k = first[head]; k < first[head + 1]; k++) {
      if (matches[holders[k]] + 3 > reach) reach = matches[holders[k]] + 3;
    }
  } else {
    for (i32 j = 0; j < lanes; j++) prefix_count[j] = at_least[j];
  }
  for (i32 g = 0; g < groups; g++) {
    bool all = true;
    for (i32 j = g * kLanes; j < (g + 1) * kLanes && j < thresholds; j++) {
      all = all && (js[j] > reach || low_matches >= js[j]);
    }
    constant[g] = all ? 1 : 0;
  }
}

// The draws whose last position runs over `span` positions, `ce - cs` of them held (slots
// cs..ce-1) and the rest held by nobody (a tail of 1); returns how many were covered.
EXPORT(last_run) i32 last_run(i32 cs, i32 ce, i32 span) {
  const i32 unheld = span - (ce - cs);
  i32 covered = 0;
  for (i32 g = 0; g < groups; g++) {
    const v128_t base = load(prefix_count + g * kLanes);
    if (constant[g]) {
      take_constant(g, base, span);
      if (g == cover_group && covers(base)) covered = span;
      continue;
    }
    if (unheld > 0) take_constant(g, base, unheld);
    v128_t mn = load(mins + g * kLanes);
    v128_t mx = load(maxs + g * kLanes);
    const i32* column = single + g * kLanes;
    if (g == cover_group) {
      covered = run<1, true>(column, nullptr, nullptr, cs, ce, base, mn, mx, g);
      if (covers(base)) covered += unheld;
    } else {
      run<1, false>(column, nullptr, nullptr, cs, ce, base, mn, mx, g);
    }
    store(mins + g * kLanes, mn);
    store(maxs + g * kLanes, mx);
  }
  return covered;
}

// `count` draws of the runs of the last two slots (u, w), from (u0, w0) on in lexicographic
// order, over a pool of n slots, every earlier position fixed (a tail of 2 or 3); returns how
// many were covered. A draw counts prefix + base[u] + base[w] + pair[u][w] (+ triple[head,u][w]).
EXPORT(pair_runs) i32 pair_runs(i32 u0, i32 w0, i32 count, i32 n) {
  i32 covered = 0;
  for (i32 g = 0; g < groups; g++) {
    if (!constant[g]) continue;
    const v128_t v = load(prefix_count + g * kLanes);
    take_constant(g, v, count);
    if (g == cover_group && covers(v)) covered = count;
  }
  i32 u = u0;
  i32 w = w0;
  for (i32 left = count; left > 0;) {
    const i32 end = n < w + left ? n : w + left;
    const i32 row = tail == 3 ? row_of[head * width + u] : 0;
    const i32* pair_row = pair + u * width * lanes;
    const i32* triple_row = triple + row * width * lanes;
    for (i32 g = 0; g < groups; g++) {
      if (constant[g]) continue;
      const i32 o = g * kLanes;
      const v128_t base = wasm_i32x4_add(load(prefix_count + o), load(run_base + u * lanes + o));
      v128_t mn = load(mins + o);
      v128_t mx = load(maxs + o);
      const bool counting = g == cover_group;
      if (row != 0) {
        if (counting) {
          covered +=
              run<3, true>(run_base + o, pair_row + o, triple_row + o, w, end, base, mn, mx, g);
        } else {
          run<3, false>(run_base + o, pair_row + o, triple_row + o, w, end, base, mn, mx, g);
        }
      } else if (counting) {
        covered += run<2, true>(run_base + o, pair_row + o, nullptr, w, end, base, mn, mx, g);
      } else {
        run<2, false>(run_base + o, pair_row + o, nullptr, w, end, base, mn, mx, g);
      }
      store(mins + o, mn);
      store(maxs + o, mx);
    }
    left -= end - w;
    u++;
    w = u + 1;
  }
  return covered;
}
