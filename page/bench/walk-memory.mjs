// One wheel's walk in a process of its own, for the node benchmark's memory figures: prints
// {"maxRSSkB": …}, the process's peak resident memory, which holds the JS heap, array buffers
// and WebAssembly memory alike. With --baseline it does everything but the walk, so the
// difference between the two is what the walk adds. Run by coverage-bench.mjs:
// `node walk-memory.mjs LABEL [--baseline]`.
import { binomBig, totalNumOf } from '../src/core/combinatorics.js';
import { BATCH, planRun } from '../src/core/coverage.js';
import { WHEELS, ticketText } from './wheels.mjs';

const [label, flag] = process.argv.slice(2);
const found = WHEELS.find(([name]) => name === label);
if (!found) throw new Error(`no wheel labelled ${label}`);
const w = found[1];
const totalBig = binomBig(w.N, w.K);
const text = ticketText(w.N, w.T, w.tickets, w.seed);
if (flag !== '--baseline') {
  const run = planRun({ ...w, text, lang: 'EN', totalNum: totalNumOf(totalBig), totalBig });
  while (!run.step(BATCH));
  run.finish();
}
console.log(JSON.stringify({ maxRSSkB: process.resourceUsage().maxRSS }));
