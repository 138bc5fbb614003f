// Coverage walk benchmark (not a test): ticket-draw pairs per second and wall time.
// Run with `npm run bench`. Set KV_BENCH_FULL=1 to walk all C(49,6) draws on the BigInt path
// instead of the fixed prefix of 1,000,000 draws (the full walk took about 4 minutes when
// this was written: popBig walks the AND of each ticket and draw bit by bit).
import { binomBig, totalNumOf } from '../src/core/combinatorics.js';
import { BATCH, planRun } from '../src/core/coverage.js';

// Deterministic pseudo-random tickets (mulberry32), T distinct numbers from 1..N per line.
function ticketText(N, T, count, seed) {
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

// Walks the run slice by slice (as runCoverage does, without the timer yields), at most
// `limit` draws.
function bench(label, { N, K, T, G, tickets, seed, limit = Infinity }) {
  const totalBig = binomBig(N, K);
  const run = planRun({
    N, K, T, G, text: ticketText(N, T, tickets, seed), lang: 'EN',
    totalNum: totalNumOf(totalBig), totalBig,
  });
  const t0 = process.hrtime.bigint();
  while (!run.done && run.processed < limit) run.step(Math.min(BATCH, limit - run.processed));
  const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
  const { result } = run.finish();
  const pairs = run.processed * tickets;
  const scope = run.done
    ? `all ${run.processed.toLocaleString('en')} draws`
    : `first ${run.processed.toLocaleString('en')} of ${totalBig.toLocaleString('en')} draws (fixed prefix)`;
  console.log(`${label}: N=${N} K=${K} T=${T} G=${G}, ${tickets} tickets, ${run.useNumber ? '32-bit' : 'BigInt'} masks`);
  console.log(`  ${scope}, covered ${result.covered.toLocaleString('en')}`);
  console.log(`  wall ${seconds.toFixed(3)} s, ${(pairs / seconds / 1e6).toFixed(2)} M ticket-draw pairs/s`);
}

const full = process.env.KV_BENCH_FULL === '1';
bench('32-bit path', { N: 30, K: 6, T: 6, G: 3, tickets: 20, seed: 30 });
bench('BigInt path', { N: 49, K: 6, T: 6, G: 3, tickets: 10, seed: 49, limit: full ? Infinity : 1_000_000 });
