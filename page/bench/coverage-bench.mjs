// Coverage walk benchmark (not a test): for each wheel, the whole walk in node, slice by slice
// as the page runs it but without the yields between slices, beside the independent yardstick
// counter (../shared/yardstick/kv-count, when it is there) on the same wheel in the same run.
// Prints the walk's wall time, the counter's, their ratio and the walk's peak heap growth, and
// stops with an error if the two disagree on any figure. Run with `npm run bench`; pass labels
// (or parts of them) to run only those wheels.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { binomBig, totalNumOf } from '../src/core/combinatorics.js';
import { BATCH, planRun } from '../src/core/coverage.js';
import { NODE_WHEELS, ticketText } from './wheels.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const YARDSTICK = path.resolve(here, '../../../shared/yardstick/kv-count');
const hasYardstick = existsSync(YARDSTICK);
const scratch = mkdtempSync(path.join(tmpdir(), 'kv-bench-'));
const only = process.argv.slice(2);

// The yardstick's seconds (set-up and walk) and figures for the same wheel and tickets.
function yardstick(w, text) {
  const file = path.join(scratch, 'wheel.txt');
  writeFileSync(file, `${w.N} ${w.K} ${w.T} ${w.G}\n${text}\n`);
  return JSON.parse(execFileSync(YARDSTICK, [file], { encoding: 'utf8' }));
}

function sameFigures(label, result, gStats, ref) {
  const differ = [];
  if (ref.draws !== result.total) differ.push(`draws ${ref.draws} vs ${result.total}`);
  if (ref.covered !== result.covered) differ.push(`covered ${ref.covered} vs ${result.covered}`);
  for (const L of gStats.levels) {
    const a = gStats.stats[L];
    const b = ref.levels[L];
    if (a.min !== b.min || a.max !== b.max || a.sum !== b.sum) differ.push(`level ${L}`);
  }
  if (differ.length) throw new Error(`${label}: the walk and the yardstick differ: ${differ.join(', ')}`);
}

console.log(`yardstick: ${hasYardstick ? YARDSTICK : 'absent, walk only'}`);
console.log('wheel                          draws        walk s   yardstick s  ratio   heap+ MiB');
try {
  for (const [label, w] of NODE_WHEELS) {
    if (only.length && !only.some((o) => label.includes(o))) continue;
    const totalBig = binomBig(w.N, w.K);
    const text = ticketText(w.N, w.T, w.tickets, w.seed);
    global.gc?.();
    const heap0 = process.memoryUsage().heapUsed + process.memoryUsage().external;
    const t0 = process.hrtime.bigint();
    const run = planRun({ ...w, text, lang: 'EN', totalNum: totalNumOf(totalBig), totalBig });
    let peak = process.memoryUsage().heapUsed + process.memoryUsage().external - heap0;
    for (let slices = 0; !run.step(BATCH); slices++) {
      if (slices % 4096 === 0) {
        const m = process.memoryUsage();
        peak = Math.max(peak, m.heapUsed + m.external - heap0);
      }
    }
    const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
    const { result, gStats } = run.finish();
    let theirs = '-';
    let ratio = '-';
    if (hasYardstick) {
      const ref = yardstick(w, text);
      sameFigures(label, result, gStats, ref);
      theirs = ref.seconds.toFixed(3);
      ratio = `${(seconds / ref.seconds).toFixed(2)}x`;
    }
    console.log(
      `${label.padEnd(30)} ${String(result.total).padStart(11)}  ${seconds.toFixed(3).padStart(7)}  ` +
        `${theirs.padStart(11)}  ${ratio.padStart(6)}  ${(peak / 2 ** 20).toFixed(1).padStart(8)}`,
    );
  }
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
