// The wheels the benchmarks walk: deterministic pseudo-random tickets, so every run of a
// benchmark (node or window) measures the same work.

// T distinct numbers from 1..N per line, `count` lines (mulberry32 from `seed`).
export function ticketText(N, T, count, seed) {
  let s = seed >>> 0;
  const rand = () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const lines = [];
  for (let i = 0; i < count; i++) {
    const set = new Set();
    while (set.size < T) set.add(1 + Math.floor(rand() * N));
    lines.push([...set].join(' '));
  }
  return lines.join('\n');
}

// [label, wheel]: the lotteries a user brings, from small to large, K close to N and T > K.
// The node benchmark walks them all. `window`: the window and browser benchmarks walk it too;
// `judged`: its click to result is held against the in-page reference; `memory`: the node
// benchmark also measures the walk's peak memory on it.
export const WHEELS = [
  ['N=30 K=6, 20 tickets', { N: 30, K: 6, T: 6, G: 3, tickets: 20, seed: 30, window: true }],
  ['6/49, 10 tickets', { N: 49, K: 6, T: 6, G: 3, tickets: 10, seed: 49, window: true }],
  ['6/49, 200 tickets', { N: 49, K: 6, T: 6, G: 3, tickets: 200, seed: 49, window: true, judged: true }],
  ['6/49, 1000 tickets', { N: 49, K: 6, T: 6, G: 3, tickets: 1000, seed: 49, window: true, judged: true }],
  ['6/49, 5000 tickets', { N: 49, K: 6, T: 6, G: 3, tickets: 5000, seed: 49, window: true, judged: true }],
  ['6/45, 3000 tickets', { N: 45, K: 6, T: 6, G: 3, tickets: 3000, seed: 45, window: true }],
  ['7/35, 300 tickets', { N: 35, K: 7, T: 7, G: 4, tickets: 300, seed: 35, window: true }],
  ['7/49, 200 tickets', { N: 49, K: 7, T: 7, G: 3, tickets: 200, seed: 7, window: true }],
  ['6/59, 200 tickets', { N: 59, K: 6, T: 6, G: 3, tickets: 200, seed: 59, window: true }],
  ['5/90, 200 tickets', { N: 90, K: 5, T: 5, G: 3, tickets: 200, seed: 90, window: true }],
  ['6/49 T=10, 200 tickets', { N: 49, K: 6, T: 10, G: 3, tickets: 200, seed: 10 }],
  ['6/49 T=20, 200 tickets', { N: 49, K: 6, T: 20, G: 3, tickets: 200, seed: 20 }],
  ['28/35 T=28, 200 tickets', { N: 35, K: 28, T: 28, G: 20, tickets: 200, seed: 28 }],
  ['6/59, 5000 tickets', { N: 59, K: 6, T: 6, G: 3, tickets: 5000, seed: 59, memory: true }],
  ['5/90, 5000 tickets', { N: 90, K: 5, T: 5, G: 3, tickets: 5000, seed: 90, memory: true }],
];

// The wheels whose label contains one of `parts` (all of them when there is none).
export function wheelsNamed(parts, wheels = WHEELS) {
  return wheels.filter(([label]) => !parts.length || parts.some((part) => label.includes(part)));
}

// Each ticket's numbers as 0-based positions in ascending order, one ticket after the other.
export function ticketPositions(text) {
  return text.split('\n').flatMap((line) => line.split(' ').map((n) => Number(n) - 1).sort((a, b) => a - b));
}
