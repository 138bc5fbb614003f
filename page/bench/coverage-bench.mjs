// Coverage walk benchmark (not a test): for each wheel, the whole walk in node, slice by slice
// as the page runs it but without the yields between slices; prints draws per second and
// wall time. Run with `npm run bench`.
import { binomBig, totalNumOf } from '../src/core/combinatorics.js';
import { BATCH, planRun } from '../src/core/coverage.js';
import { WHEELS, ticketText } from './wheels.mjs';

for (const [label, w] of WHEELS) {
  const totalBig = binomBig(w.N, w.K);
  const text = ticketText(w.N, w.T, w.tickets, w.seed);
  const run = planRun({ ...w, text, lang: 'EN', totalNum: totalNumOf(totalBig), totalBig });
  const t0 = process.hrtime.bigint();
  while (!run.step(BATCH));
  const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
  const { result } = run.finish();
  console.log(`${label} (G=${w.G}): ${result.total.toLocaleString('en')} draws, covered ${result.covered.toLocaleString('en')}`);
  console.log(`  wall ${seconds.toFixed(3)} s, ${(result.total / seconds / 1e6).toFixed(1)} M draws/s`);
}
