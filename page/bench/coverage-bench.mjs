// Coverage walk benchmark (not a test): for each wheel, the whole walk in node, slice by slice
// as the page runs it but without the yields between slices, beside the independent yardstick
// counter (../shared/yardstick/kv-count, when it is there) on the same wheel in the same run.
// Prints the walk's wall time, the counter's, their ratio with a verdict against 1.5 x (wheels
// the counter does in under 0.05 s are reported, not judged) and the walk's peak heap growth,
// and stops with an error if the two disagree on any figure. Then, for the wheels marked for
// memory, the walk's peak memory measured in a process of its own (walk-memory.mjs), which
// unlike the heap figure holds WebAssembly memory too. Run with `npm run bench`; pass labels
// (or parts of them) to run only those wheels.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { availableParallelism, loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { binomBig, totalNumOf } from '../src/core/combinatorics.js';
import { BATCH, planRun } from '../src/core/coverage.js';
import { differences, walkFigures, yardstickFigures } from './figures.mjs';
import { ticketText, wheelsNamed } from './wheels.mjs';
import { SLOWER, YARDSTICK } from './yardstick.mjs';

// Wheels the yardstick finishes sooner than this are too short to judge a ratio by.
const JUDGED_FROM_S = 0.05;

const here = path.dirname(fileURLToPath(import.meta.url));
const hasYardstick = existsSync(YARDSTICK);
const scratch = mkdtempSync(path.join(tmpdir(), 'kv-bench-'));
const wheels = wheelsNamed(process.argv.slice(2));
// The yardstick's peak memory per wheel label, for the memory figures.
const theirMemory = new Map();

// The yardstick's figures, seconds (set-up and walk) and peak memory for the same wheel.
function yardstick(w, text) {
  const file = path.join(scratch, 'wheel.txt');
  writeFileSync(file, `${w.N} ${w.K} ${w.T} ${w.G}\n${text}\n`);
  return yardstickFigures(execFileSync(YARDSTICK, [file], { encoding: 'utf8' }));
}

function verdict(seconds, ref) {
  if (ref.seconds < JUDGED_FROM_S) return 'reported';
  return seconds <= SLOWER * ref.seconds ? 'met' : 'NOT MET';
}

// Peak resident memory of a node process walking the wheel, in KiB, less that of one that
// does everything but the walk.
function walkMemory(label) {
  const peak = (...flags) =>
    JSON.parse(execFileSync(process.execPath, [path.join(here, 'walk-memory.mjs'), label, ...flags], { encoding: 'utf8' })).maxRSSkB;
  return peak() - peak('--baseline');
}

console.log(`yardstick: ${hasYardstick ? YARDSTICK : 'absent, walk only'}; load average ${loadavg()[0].toFixed(1)} on ${availableParallelism()} cores`);
console.log(`wheel                          draws        walk s   yardstick s  ratio   target ${SLOWER}x  heap+ MiB`);
try {
  for (const [label, w] of wheels) {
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
    const figures = walkFigures(run.finish());
    let theirs = '-';
    let ratio = '-';
    let judged = '-';
    if (hasYardstick) {
      const ref = yardstick(w, text);
      theirMemory.set(label, ref.maxRSSkB);
      const differ = differences(figures, ref);
      if (differ.length) throw new Error(`${label}: the walk and the yardstick differ: ${differ.join(', ')}`);
      theirs = ref.seconds.toFixed(3);
      ratio = `${(seconds / ref.seconds).toFixed(2)}x`;
      judged = verdict(seconds, ref);
    }
    console.log(
      `${label.padEnd(30)} ${figures.draws.padStart(11)}  ${seconds.toFixed(3).padStart(7)}  ` +
        `${theirs.padStart(11)}  ${ratio.padStart(6)}  ${judged.padStart(9)}  ${(peak / 2 ** 20).toFixed(1).padStart(8)}`,
    );
  }
  const measured = wheels.filter(([, w]) => w.memory);
  if (measured.length) {
    console.log('\npeak memory of the walk (resident, WebAssembly memory included; a process of its own less one that does not walk)');
    for (const [label] of measured) {
      const theirs = theirMemory.has(label) ? `, the yardstick's whole process ${(theirMemory.get(label) / 1024).toFixed(1)} MiB` : '';
      console.log(`${label.padEnd(30)} ${(walkMemory(label) / 1024).toFixed(1).padStart(7)} MiB${theirs}`);
    }
  }
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
