// Brute-force reference of the coverage figures, for the tests: independent of the walk.

// Every K-subset of 1..N in lexicographic order, the first `limit` of them, each ticket's
// matches counted by membership.
export function reference(N, K, T, G, tickets, limit = Infinity) {
  const stats = {};
  for (let L = 2; L <= T; L++) stats[L] = { min: Infinity, max: -Infinity, sum: 0 };
  let total = 0;
  let covered = 0;
  const draw = [];
  (function rec(start) {
    if (total >= limit) return;
    if (draw.length === K) {
      total++;
      const inDraw = new Set(draw);
      const ms = tickets.map((t) => t.filter((n) => inDraw.has(n)).length);
      if (ms.some((m) => m >= G)) covered++;
      for (let L = 2; L <= T; L++) {
        const c = ms.filter((m) => m >= L).length;
        stats[L].min = Math.min(stats[L].min, c);
        stats[L].max = Math.max(stats[L].max, c);
        stats[L].sum += c;
      }
      return;
    }
    for (let n = start; n <= N - (K - draw.length - 1) && total < limit; n++) {
      draw.push(n);
      rec(n + 1);
      draw.pop();
    }
  })(1);
  for (const L in stats) stats[L].avg = stats[L].sum / total;
  return { total, covered, stats };
}
