// The draw walk's inner part, built for wasm32 with 128-bit SIMD: the tables of differences,
// the moves of a prefix position and the runs over a draw's last positions (see walk.js for
// the method). One instance of the module serves one walk, so its state is global and its
// memory is freed with the instance. Everything here works in slots (the positions some
// ticket holds, numbered from 0), never in positions: the page maps those.
//
// A column of a table keeps its thresholds side by side, padded to whole vectors (entry
// c * lanes + j); the padding lanes hold 0 and nobody reads their figures. With at most 65535
// tickets an entry is 16 bits: every count lies in 0..65534, and sums of entries that wrap
// still end on the exact count, so eight thresholds share a vector and the tables take half
// the memory. With more tickets an entry is 32 bits.
#include <wasm_simd128.h>

using i32 = int;
using i64 = long long;
using u16 = unsigned short;
using u32 = unsigned;
using usize = __SIZE_TYPE__;

extern "C" unsigned char __heap_base;

#define EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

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

// The vector operations on entries of 16 and 32 bits.
struct Narrow {
  using Entry = u16;
  static constexpr i32 kLanes = 8;
  static constexpr i32 kNone = 0xffff;  // the smallest count before any draw
  static constexpr i32 kNoneMax = 0;
  static v128_t add(v128_t a, v128_t b) { return wasm_i16x8_add(a, b); }
  static v128_t sub(v128_t a, v128_t b) { return wasm_i16x8_sub(a, b); }
  static v128_t min(v128_t a, v128_t b) { return wasm_u16x8_min(a, b); }
  static v128_t max(v128_t a, v128_t b) { return wasm_u16x8_max(a, b); }
  static v128_t eq(v128_t a, v128_t b) { return wasm_i16x8_eq(a, b); }
  static v128_t splat(i32 v) { return wasm_i16x8_splat(static_cast<short>(v)); }
  // Lanes half * 4 .. half * 4 + 3 as 32 bits.
  static v128_t lanes32(v128_t v, i32 half) {
    return half == 0 ? wasm_u32x4_extend_low_u16x8(v) : wasm_u32x4_extend_high_u16x8(v);
  }
  static constexpr i32 kHalves = 2;
};

struct Wide {
  using Entry = i32;
  static constexpr i32 kLanes = 4;
  static constexpr i32 kNone = 0x7fffffff;
  static constexpr i32 kNoneMax = -1;
  static v128_t add(v128_t a, v128_t b) { return wasm_i32x4_add(a, b); }
  static v128_t sub(v128_t a, v128_t b) { return wasm_i32x4_sub(a, b); }
  static v128_t min(v128_t a, v128_t b) { return wasm_i32x4_min(a, b); }
  static v128_t max(v128_t a, v128_t b) { return wasm_i32x4_max(a, b); }
  static v128_t eq(v128_t a, v128_t b) { return wasm_i32x4_eq(a, b); }
  static v128_t splat(i32 v) { return wasm_i32x4_splat(v); }
  static v128_t lanes32(v128_t v, i32 /*half*/) { return v; }
  static constexpr i32 kHalves = 1;
};

// For each subset size k and matches m, the coefficients per threshold of a ticket's
// differences at m (`at`) or of its change from m to m + 1 (`up`), row (k * (tw + 1) + m),
// and the first and last vector of the row that is not 0 (first > last: none).
template <typename E>
struct Change {
  E* coef;
  i32* low;
  i32* high;
};

// The shape of the walk and the tickets as incidence lists over slots, as the page wrote
// them: ticket t's slots, ascending, are slots[t*tw .. t*tw+tw); the tickets holding slot s
// are holders[first[s] .. first[s+1]), holder_at[k] being where s stands among its slots.
struct Shape {
  i32 tickets;     // nt
  i32 tw;          // numbers of a ticket as the walk sees it
  i32 tail;        // H: the last positions the tables cover (0..3)
  i32 thresholds;  // nJ
  i32 slot_count;  // S; column S stands for a position no ticket holds
  i32* js;
  i32* slots;
  i32* first;
  i32* holders;
  i32* holder_at;
};

// The figures as the page reads them: smallest, largest and summed count per threshold.
struct Figures {
  i32* mins;
  i32* maxs;
  i64* sums;
};

template <typename Ops>
struct Walk {
  using E = typename Ops::Entry;
  static constexpr i32 kLanes = Ops::kLanes;

  Shape shape{};
  i32 lanes = 0;   // thresholds padded to whole vectors
  i32 groups = 0;  // vectors per column
  i32 width = 0;   // S + 1

  i32* choose = nullptr;  // choose[n * 4 + k] = C(n, k) for k <= 3
  Change<E> at_m{};
  Change<E> up_m{};

  // For every holder k of a slot, its ticket's subsets of 1..tail slots that lie after the
  // slot, from above[k] on, each as its table address times 4 plus its size.
  i32* above = nullptr;
  i32* subsets = nullptr;

  // The tables in one buffer: singles, pairs, then rows of triples: first a row of 0 for
  // every slot, then a row for each pair of slots (x, y) some ticket holds together, with the
  // slots after y only. Triple (x, y, z) is column row_start[x * width + y] + z of the
  // triples (0: the row of 0), so a run reads a row as it reads the pairs.
  E* table = nullptr;
  E* pair = nullptr;
  E* triple = nullptr;
  i32* row_start = nullptr;

  // Each ticket's matches with the prefix, how many tickets have each count, the smallest
  // and largest count, and the tickets already at each threshold.
  i32* matches = nullptr;
  i32* have_matches = nullptr;
  i32 low_matches = 0;
  i32 high_matches = 0;
  E* at_least = nullptr;

  // A draw's count before the positions the runs move, and what a run reads for each of the
  // last two: the singles, or with a tail of 3 the singles plus the pairs with the tail's
  // first slot (`head`). A vector whose thresholds all count the same in every draw of the
  // current runs is `constant`.
  E* prefix_count = nullptr;
  E* run_base = nullptr;
  unsigned char* constant = nullptr;
  i32 head = 0;

  E* mins = nullptr;
  E* maxs = nullptr;
  Figures figures{};

  // The vector and lane of the threshold that decides coverage (group -1: none), and the
  // count there that means "not covered".
  i32 cover_group = -1;
  v128_t cover_mask{};
  v128_t uncovered{};

  // Most draws whose counts are summed in 32 bits before they widen.
  i32 sum_span = 1;

  static v128_t load(const E* p) { return wasm_v128_load(p); }
  static void store(E* p, v128_t v) { wasm_v128_store(p, v); }

  i32 pair_address(i32 sx, i32 sy) const { return (width + sx * width + sy) * lanes; }

  i32 triple_address(i32 sx, i32 sy, i32 sz) const {
    return static_cast<i32>(triple - table) + (row_start[sx * width + sy] + sz) * lanes;
  }

  Change<E> make_change(bool rise) {
    const i32 tw = shape.tw;
    const i32 rows = (shape.tail + 1) * (tw + 1);
    Change<E> c{allocate_array<E>(i64{rows} * lanes), allocate_array<i32>(rows),
                allocate_array<i32>(rows)};
    for (i32 change_row = 0; change_row < rows; change_row++) {
      const i32 k = change_row / (tw + 1);
      const i32 m = change_row % (tw + 1);
      c.low[change_row] = groups;
      c.high[change_row] = -1;
      for (i32 j = 0; j < shape.thresholds; j++) {
        i32 d = step_difference(k, m, shape.js[j]);
        if (rise) d = step_difference(k, m + 1, shape.js[j]) - d;
        c.coef[change_row * lanes + j] = static_cast<E>(d);
        if (d == 0) continue;
        if (c.low[change_row] > j / kLanes) c.low[change_row] = j / kLanes;
        if (c.high[change_row] < j / kLanes) c.high[change_row] = j / kLanes;
      }
    }
    return c;
  }

  void make_choose() {
    choose = allocate_array<i32>((shape.tw + 1) * 4);
    for (i32 n = 0; n <= shape.tw; n++) {
      for (i32 k = 0, c = 1; k <= 3; k++) {
        choose[n * 4 + k] = c;
        c = c * (n - k) / (k + 1);
      }
    }
  }

  // Lays out the rows of triples; returns how many columns they take, the row of 0
  // included. A real row starts past the row of 0, so its start is never 0.
  i64 lay_out_rows() {
    const i32 tw = shape.tw;
    row_start = allocate_array<i32>(i64{width} * width);
    i64 columns = width;
    for (i32 t = 0; t < shape.tickets; t++) {
      const i32* own = shape.slots + t * tw;
      for (i32 x = 0; x < tw; x++) {
        for (i32 y = x + 1; y < tw; y++) {
          i32& start = row_start[own[x] * width + own[y]];
          if (start != 0) continue;
          start = static_cast<i32>(columns) - own[y] - 1;
          columns += shape.slot_count - own[y] - 1;
        }
      }
    }
    return columns;
  }

  void list_subsets() {
    const i32 tw = shape.tw;
    const i32 holdings = shape.first[shape.slot_count];
    above = allocate_array<i32>(holdings + 1);
    for (i32 k = 0; k < holdings; k++) {
      const i32 n = tw - 1 - shape.holder_at[k];
      i32 count = 0;
      for (i32 size = 1; size <= shape.tail; size++) count += choose[n * 4 + size];
      above[k + 1] = above[k] + count;
    }
    subsets = allocate_array<i32>(above[holdings]);
    for (i32 k = 0; k < holdings; k++) {
      const i32* own = shape.slots + shape.holders[k] * tw;
      const i32 after = shape.holder_at[k] + 1;
      i32 e = above[k];
      for (i32 x = after; x < tw; x++) subsets[e++] = own[x] * lanes * 4 + 1;
      if (shape.tail < 2) continue;
      for (i32 x = after; x < tw; x++) {
        for (i32 y = x + 1; y < tw; y++) subsets[e++] = pair_address(own[x], own[y]) * 4 + 2;
      }
      if (shape.tail < 3) continue;
      for (i32 x = after; x < tw; x++) {
        for (i32 y = x + 1; y < tw; y++) {
          for (i32 z = y + 1; z < tw; z++) {
            subsets[e++] = triple_address(own[x], own[y], own[z]) * 4 + 3;
          }
        }
      }
    }
  }

  // Adds the coefficients of row change_row of `change` to the subset at address a.
  void add_at(i32 a, const Change<E>& change, i32 change_row) {
    const E* c = change.coef + change_row * lanes;
    for (i32 g = change.low[change_row]; g <= change.high[change_row]; g++) {
      E* p = table + a + g * kLanes;
      store(p, Ops::add(load(p), load(c + g * kLanes)));
    }
  }

  // Every ticket's differences at 0 matches on each of its subsets: the tables of the empty
  // prefix.
  void fill() {
    const i32 tw = shape.tw;
    const i32 tail = shape.tail;
    for (i32 t = 0; t < shape.tickets; t++) {
      const i32* own = shape.slots + t * tw;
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

  Figures setup(const Shape& given, i32 cover_at, i32 uncovered_count) {
    shape = given;
    groups = (shape.thresholds + kLanes - 1) / kLanes;
    if (groups == 0) groups = 1;
    lanes = groups * kLanes;
    width = shape.slot_count + 1;
    const i32 nt = shape.tickets;
    sum_span = nt > 0 ? 0x7fffffff / nt : 0x7fffffff;
    if (sum_span > 0x7fff) sum_span = 0x7fff;  // the covered draws of a span are counted in E
    if (sum_span < 1) sum_span = 1;

    cover_group = cover_at < 0 ? -1 : cover_at / kLanes;
    E mask[kLanes] = {};
    if (cover_at >= 0) mask[cover_at % kLanes] = static_cast<E>(-1);
    cover_mask = wasm_v128_load(mask);
    uncovered = Ops::splat(uncovered_count);

    make_choose();
    at_m = make_change(false);
    up_m = make_change(true);
    const i64 triples = shape.tail == 3 ? lay_out_rows() : 0;
    const i64 pairs = shape.tail >= 2 ? i64{width} * width : 0;
    table = allocate_array<E>((width + pairs + triples) * lanes);
    pair = table + width * lanes;
    triple = pair + pairs * lanes;
    list_subsets();

    matches = allocate_array<i32>(nt);
    have_matches = allocate_array<i32>(shape.tw + 2);
    have_matches[0] = nt;
    at_least = allocate_array<E>(lanes);
    prefix_count = allocate_array<E>(lanes);
    run_base = shape.tail == 3 ? allocate_array<E>(i64{width} * lanes) : table;
    constant = allocate_array<unsigned char>(groups);
    mins = allocate_array<E>(lanes);
    maxs = allocate_array<E>(lanes);
    for (i32 j = 0; j < lanes; j++) {
      mins[j] = static_cast<E>(Ops::kNone);
      maxs[j] = static_cast<E>(Ops::kNoneMax);
    }
    figures = {allocate_array<i32>(lanes), allocate_array<i32>(lanes), allocate_array<i64>(lanes)};
    if (shape.tail >= 1) fill();
    count_matches();
    return figures;
  }

  // The tickets at each threshold already, and the smallest and largest matches.
  void count_matches() {
    const i32 tw = shape.tw;
    i32 low = 0;
    while (low <= tw && have_matches[low] == 0) low++;
    i32 high = tw;
    while (high > 0 && have_matches[high] == 0) high--;
    low_matches = low;
    high_matches = high;
    i32 reached = 0;
    for (i32 j = shape.thresholds - 1, m = tw; j >= 0; j--) {
      while (m >= shape.js[j]) reached += have_matches[m--];
      at_least[j] = static_cast<E>(reached);
    }
  }

  // Adds (Rise) or takes away the change from m to m + 1 of every subset of the holders
  // [k0, k1) of a slot, each ticket at m = from[t] + 1 below the matches it has now when
  // taking away. A subset's coefficients are the row of its size.
  template <bool Rise>
  void shift_holders(i32 k0, i32 k1) {
    const i32 stride = (shape.tw + 1) * lanes;
    for (i32 k = k0; k < k1; k++) {
      const i32 t = shape.holders[k];
      const i32 m = matches[t];
      const E* c = up_m.coef + (Rise ? m : m - 1) * lanes;
      const i32 end = above[k + 1];
      if (groups == 1) {
        for (i32 q = above[k]; q < end; q++) {
          E* p = table + (subsets[q] >> 2);
          const v128_t v = load(c + (subsets[q] & 3) * stride);
          store(p, Rise ? Ops::add(load(p), v) : Ops::sub(load(p), v));
        }
      } else {
        for (i32 q = above[k]; q < end; q++) {
          E* p = table + (subsets[q] >> 2);
          const E* v = c + (subsets[q] & 3) * stride;
          for (i32 g = 0; g < lanes; g += kLanes) {
            store(p + g,
                  Rise ? Ops::add(load(p + g), load(v + g)) : Ops::sub(load(p + g), load(v + g)));
          }
        }
      }
      matches[t] = Rise ? m + 1 : m - 1;
      have_matches[m]--;
      have_matches[Rise ? m + 1 : m - 1]++;
    }
  }

  // Slot s enters (d = 1) or leaves (d = -1) the prefix. A draw reads only subsets after its
  // prefix, so a move updates only the subsets above s; slots enter in ascending and leave in
  // descending order, so a ticket's matches then are its matches before those subsets.
  void move(i32 s, i32 d) {
    if (d > 0) {
      shift_holders<true>(shape.first[s], shape.first[s + 1]);
    } else {
      shift_holders<false>(shape.first[s], shape.first[s + 1]);
    }
    count_matches();
  }

  // Whether some vector's smallest threshold that not every ticket has reached is j.
  bool first_changing_at(i32 j) const {
    for (i32 g = 0; g < groups; g++) {
      for (i32 l = g * kLanes; l < (g + 1) * kLanes && l < shape.thresholds; l++) {
        if (shape.js[l] <= low_matches) continue;
        if (shape.js[l] == j) return true;
        break;
      }
    }
    return false;
  }

  // Fixes what the runs read after an earlier position moved; `head_slot` is the first slot
  // of a tail of 3 (ignored otherwise).
  void settle(i32 head_slot) {
    const i32* js = shape.js;
    i32 reach = high_matches + shape.tail;
    if (shape.tail == 3) {
      head = head_slot;
      for (i32 g = 0; g < groups; g++) {
        const i32 o = g * kLanes;
        store(prefix_count + o, Ops::add(load(at_least + o), load(table + head * lanes + o)));
      }
      const E* from_head = pair + head * width * lanes;
      for (i32 e = (head + 1) * lanes; e < shape.slot_count * lanes; e += kLanes) {
        store(run_base + e, Ops::add(load(table + e), load(from_head + e)));
      }
      // Within the runs of the head, a ticket gains at most two matches, three if it holds
      // the head: the thresholds above every ticket's reach count the same in those draws.
      // Only a holder at the highest matches can reach one further, and that is looked for
      // only when a vector's first changing threshold lies there.
      reach = high_matches + 2;
      if (first_changing_at(reach + 1)) {
        for (i32 k = shape.first[head]; k < shape.first[head + 1]; k++) {
          if (matches[shape.holders[k]] == high_matches) {
            reach++;
            break;
          }
        }
      }
    } else {
      for (i32 j = 0; j < lanes; j++) prefix_count[j] = at_least[j];
    }
    for (i32 g = 0; g < groups; g++) {
      bool all = true;
      for (i32 j = g * kLanes; j < (g + 1) * kLanes && j < shape.thresholds; j++) {
        all = all && (js[j] > reach || low_matches >= js[j]);
      }
      constant[g] = all ? 1 : 0;
    }
  }

  // Folds 32-bit sums of lanes (group g, quarter `half`) into the 64-bit sums.
  void widen(i32 g, i32 half, v128_t run_sum) {
    i64* s = figures.sums + g * kLanes + half * 4;
    wasm_v128_store(s, wasm_i64x2_add(wasm_v128_load(s), wasm_i64x2_extend_low_i32x4(run_sum)));
    wasm_v128_store(s + 2,
                    wasm_i64x2_add(wasm_v128_load(s + 2), wasm_i64x2_extend_high_i32x4(run_sum)));
  }

  // The figures of vector g take `count` draws that all count v.
  void take_constant(i32 g, v128_t v, i32 count) {
    E* mn = mins + g * kLanes;
    E* mx = maxs + g * kLanes;
    store(mn, Ops::min(load(mn), v));
    store(mx, Ops::max(load(mx), v));
    E lane[kLanes];
    wasm_v128_store(lane, v);
    i64* s = figures.sums + g * kLanes;
    for (i32 l = 0; l < kLanes; l++) s[l] += i64{count} * lane[l];
  }

  // Whether draws counting v are covered (v from the vector of the covering threshold).
  bool covers(v128_t v) const {
    return !wasm_v128_any_true(wasm_v128_and(cover_mask, Ops::eq(v, uncovered)));
  }

  // The per-draw loop: draws e in [from, to), each counting base plus each column's vector
  // at e, into the figures of vector g. Returns the draws covered when Counting.
  template <i32 Columns, bool Counting>
  i32 run(const E* c0, const E* c1, const E* c2, i32 from, i32 to, v128_t base, v128_t& mn,
          v128_t& mx, i32 g) {
    i32 covered = 0;
    for (i32 e = from; e < to;) {
      const i32 stop = to - e < sum_span ? to : e + sum_span;
      v128_t sum[Ops::kHalves];
      for (auto& s : sum) s = wasm_i32x4_splat(0);
      v128_t hits = wasm_i32x4_splat(0);
      for (; e < stop; e++) {
        const i32 o = e * lanes;
        v128_t v = Ops::add(base, load(c0 + o));
        if constexpr (Columns >= 2) v = Ops::add(v, load(c1 + o));
        if constexpr (Columns >= 3) v = Ops::add(v, load(c2 + o));
        mn = Ops::min(mn, v);
        mx = Ops::max(mx, v);
        for (i32 h = 0; h < Ops::kHalves; h++) sum[h] = wasm_i32x4_add(sum[h], Ops::lanes32(v, h));
        if constexpr (Counting)
          hits = Ops::sub(hits, wasm_v128_andnot(cover_mask, Ops::eq(v, uncovered)));
      }
      for (i32 h = 0; h < Ops::kHalves; h++) widen(g, h, sum[h]);
      if constexpr (Counting) {
        E lane[kLanes];
        wasm_v128_store(lane, hits);
        for (i32 l = 0; l < kLanes; l++) covered += lane[l];
      }
    }
    return covered;
  }

  // The draws whose last position runs over `span` positions, `ce - cs` of them held (slots
  // cs..ce-1) and the rest by nobody (a tail of 1); returns how many were covered.
  i32 last_run(i32 cs, i32 ce, i32 span) {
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
      const E* column = table + g * kLanes;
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

  // `count` draws of the runs of the last two slots (u, w), from (u0, w0) on in
  // lexicographic order, over a pool of n slots, every earlier position fixed (a tail of 2
  // or 3); returns how many were covered. A draw counts
  // prefix + base[u] + base[w] + pair[u][w] (+ triple[head,u][w]).
  i32 pair_runs(i32 u0, i32 w0, i32 count, i32 n) {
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
      const i32 row = shape.tail == 3 ? row_start[head * width + u] : 0;
      const E* pair_row = pair + u * width * lanes;
      const E* triple_row = triple + row * lanes;
      for (i32 g = 0; g < groups; g++) {
        if (constant[g]) continue;
        const i32 o = g * kLanes;
        const v128_t base = Ops::add(load(prefix_count + o), load(run_base + u * lanes + o));
        v128_t mn = load(mins + o);
        v128_t mx = load(maxs + o);
        const E* r = run_base + o;
        const E* p = pair_row + o;
        const E* t = triple_row + o;
        if (g == cover_group) {
          covered += row != 0 ? run<3, true>(r, p, t, w, end, base, mn, mx, g)
                              : run<2, true>(r, p, t, w, end, base, mn, mx, g);
        } else if (row != 0) {
          run<3, false>(r, p, t, w, end, base, mn, mx, g);
        } else {
          run<2, false>(r, p, t, w, end, base, mn, mx, g);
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

  // The smallest and largest counts as 32-bit integers, where the page reads them.
  void publish() {
    for (i32 j = 0; j < lanes; j++) {
      figures.mins[j] = mins[j] == static_cast<E>(Ops::kNone) ? Wide::kNone : mins[j];
      figures.maxs[j] = static_cast<i32>(maxs[j]);
    }
  }
};

Walk<Narrow> narrow;
Walk<Wide> wide;
bool is_narrow = true;

}  // namespace

EXPORT(alloc) void* alloc(u32 bytes) { return allocate(bytes); }

// Reads the shape of the walk and the incidence lists (the page wrote them into memory it
// took from alloc), builds the tables of the empty prefix, and returns where the figures
// are: mins, maxs (int32) and sums (int64), `lanes` of each, at the returned address and
// the two after it (a record of three addresses). Nothing is allocated after this, so the
// page's views of the memory stay valid. `wide` asks for 32-bit entries whatever the count.
EXPORT(setup)
Figures* setup(i32 nt, i32 tw, i32 tail, i32 nj, i32 s, i32* js, i32* slots, i32* first,
               i32* holders, i32* holder_at, i32 cover_at, i32 uncovered_count, i32 wide_entries) {
  const Shape shape{nt, tw, tail, nj, s, js, slots, first, holders, holder_at};
  // 65535 itself marks a smallest count not yet seen.
  is_narrow = nt < 0xffff && wide_entries == 0;
  auto* out = allocate_array<Figures>(1);
  *out = is_narrow ? narrow.setup(shape, cover_at, uncovered_count)
                   : wide.setup(shape, cover_at, uncovered_count);
  return out;
}

EXPORT(move) void move(i32 s, i32 d) { is_narrow ? narrow.move(s, d) : wide.move(s, d); }

EXPORT(settle) void settle(i32 head_slot) {
  is_narrow ? narrow.settle(head_slot) : wide.settle(head_slot);
}

EXPORT(last_run) i32 last_run(i32 cs, i32 ce, i32 span) {
  return is_narrow ? narrow.last_run(cs, ce, span) : wide.last_run(cs, ce, span);
}

EXPORT(pair_runs) i32 pair_runs(i32 u0, i32 w0, i32 count, i32 n) {
  return is_narrow ? narrow.pair_runs(u0, w0, count, n) : wide.pair_runs(u0, w0, count, n);
}

// Brings the smallest and largest counts up to date where the page reads them.
EXPORT(publish) void publish() { is_narrow ? narrow.publish() : wide.publish(); }
