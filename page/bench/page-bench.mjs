// What the window and browser benchmarks share: for each wheel, a few presses of Analyze in a
// page (seconds from the press to the result and the longest stretch without a frame, the
// first press in a fresh page marked as such), the same walk alone in the page, and the
// yardstick's WebAssembly SIMD module timed inside the same page as the reference; checks that
// the page shows the reference's figures and holds the judged wheels to 1.5 x the reference
// plus 0.15 s with no stretch over 100 ms without a frame.
import { availableParallelism, loadavg } from 'node:os';
import { parseArgs } from 'node:util';
import { startBusy } from './busy.mjs';
import { differences } from './figures.mjs';
import { BARE_WALK, MEASURE_RUN } from './measure-run.mjs';
import { WHEELS, ticketPositions, ticketText, wheelsNamed } from './wheels.mjs';
import { REFERENCE_RUN, SLOWER, YARDSTICK_WASM, wasmBase64, wasmCounts } from './yardstick.mjs';

// The target for a judged wheel: click to result at most SLOWER x the reference plus
// ALLOWANCE_S (the press and the result card), and no stretch without a frame over MAX_GAP_MS.
const ALLOWANCE_S = 0.15;
const MAX_GAP_MS = 100;
// The reference is the best of at least this many runs: its first run in a page may still be
// in the engine's quick tier.
const REFERENCE_RUNS = 3;

// The command line: [part of a wheel's label ...] [--runs N] [--fresh] [--busy N].
export function benchOptions(argv = process.argv.slice(2)) {
  const { values, positionals } = parseArgs({
    args: argv,
    allowPositionals: true,
    options: { runs: { type: 'string', default: '3' }, fresh: { type: 'boolean', default: false }, busy: { type: 'string' } },
  });
  const runs = Number(values.runs);
  const busy = values.busy === undefined ? 0 : Number(values.busy);
  if (!Number.isInteger(runs) || runs < 1 || !Number.isInteger(busy) || busy < 0) {
    console.error('usage: [part of a wheel label ...] [--runs N >= 1] [--fresh] [--busy N >= 0]');
    process.exit(2);
  }
  return { parts: positionals, runs, fresh: values.fresh, busy };
}

// Runs the benchmark over pages from `open()` ({ task(name, script, ...args), close() }): one
// page for all wheels, or a fresh one per wheel with `fresh`. `place` names a page in the
// output ("window", "page").
export async function benchPages(open, place, { parts, runs, fresh, busy }) {
  const wasm = wasmBase64();
  console.log(`reference: ${wasm ? YARDSTICK_WASM : `absent (${YARDSTICK_WASM}), page only`}`);
  console.log(`${runs} run(s) per wheel, ${fresh ? `a fresh ${place} per wheel` : `one ${place} for all wheels`}` +
    (busy ? `, ${busy} busy process(es) alongside` : ', no load added') +
    `; load average ${loadavg()[0].toFixed(1)} on ${availableParallelism()} cores before the start`);
  const stopBusy = busy ? startBusy(busy) : () => {};
  const rows = [];
  let page = null;
  try {
    for (const [label, w] of wheelsNamed(parts, WHEELS.filter(([, wheel]) => wheel.window))) {
      if (fresh && page) {
        await page.close();
        page = null;
      }
      if (!page) page = Object.assign(await open(), { presses: 0 });
      rows.push(await benchWheel(page, place, label, w, runs, wasm));
    }
  } finally {
    await page?.close();
    stopBusy();
  }
  printSummary(rows);
  if (rows.some((row) => row.mismatch)) process.exitCode = 1;
}

async function benchWheel(page, place, label, w, runs, wasm) {
  const params = { N: w.N, K: w.K, T: w.T, G: w.G };
  const text = ticketText(w.N, w.T, w.tickets, w.seed);
  console.log(`${label} (G=${w.G})`);
  const presses = [];
  for (let i = 0; i < runs; i++) {
    const first = page.presses++ === 0;
    const out = await page.task('__kvBench', MEASURE_RUN, params, text);
    presses.push(out);
    console.log(`  run ${i + 1}${first ? ` (first in a fresh ${place})` : ''}: ${out.seconds.toFixed(3)} s from Analyze to the result, ` +
      `longest stretch without a frame ${out.maxGapMs.toFixed(0)} ms, ${out.frames} frames, ${out.result}`);
  }
  console.log(`  progress shown in run 1: ${presses[0].progressShown.join(' ')}`);
  const bare = await page.task('__kvBare', BARE_WALK, params, text);
  console.log(`  the walk alone in the ${place} (no yields, no frames) ${bare.seconds.toFixed(3)} s`);
  const row = { label, w, presses, bare, reference: null, mismatch: false };
  if (!wasm || !wasmCounts(w)) {
    console.log(`  no reference: ${wasm ? 'the module needs K >= 3 and min(T, K) <= 8' : 'the module is absent'}`);
    return row;
  }
  const ref = await page.task('__kvReference', REFERENCE_RUN, wasm, ticketPositions(text), params, Math.max(runs, REFERENCE_RUNS));
  row.reference = Math.min(...ref.seconds);
  console.log(`  WebAssembly SIMD reference in the same ${place}: ${ref.seconds.map((s) => s.toFixed(3)).join(' ')} s, ` +
    `best ${row.reference.toFixed(3)} s; walk alone / reference ${(bare.seconds / row.reference).toFixed(2)}x`);
  const differ = [...differences(bare.figures, ref), ...presses.flatMap((out) => shownDifferences(out.shown, ref))];
  row.mismatch = differ.length > 0;
  console.log(row.mismatch
    ? `  FIGURES DIFFER from the reference: ${[...new Set(differ)].join(', ')}`
    : `  figures: the page's result and the walk alone equal the reference (covered ${ref.covered} of ${ref.draws}; ` +
      `min, max and sum at levels 2..${w.T}, the result's average to its shown digit)`);
  const seconds = presses.map((out) => out.seconds);
  console.log(`  click to result / reference: best ${(Math.min(...seconds) / row.reference).toFixed(2)}x, ` +
    `worst ${(Math.max(...seconds) / row.reference).toFixed(2)}x`);
  if (w.judged) console.log(`  ${verdictOf(row).line}`);
  return row;
}

// What the result shows against the reference's figures: covered, draws, min and max exactly,
// the average (sum / draws) to the one decimal shown.
function shownDifferences(shown, ref) {
  const differ = [];
  if (shown.covered !== ref.covered) differ.push(`shown covered ${shown.covered} vs ${ref.covered}`);
  if (shown.draws !== ref.draws) differ.push(`shown draws ${shown.draws} vs ${ref.draws}`);
  for (const [L, r] of Object.entries(ref.levels)) {
    const s = shown.levels[L];
    const avg = (Number(r.sum) / Number(ref.draws)).toFixed(1);
    if (!s || s.min !== r.min || s.max !== r.max || s.avg !== avg) differ.push(`shown level ${L}`);
  }
  return differ;
}

// A judged wheel against its target: { met, line }.
function verdictOf({ presses, reference }) {
  const limit = SLOWER * reference + ALLOWANCE_S;
  const seconds = presses.map((out) => out.seconds);
  const gap = Math.max(...presses.map((out) => out.maxGapMs));
  const inTime = seconds.filter((s) => s <= limit).length;
  const met = inTime === seconds.length && gap <= MAX_GAP_MS;
  const line = `target: click to result <= ${SLOWER} x ${reference.toFixed(3)} + ${ALLOWANCE_S} = ${limit.toFixed(3)} s, ` +
    `frames <= ${MAX_GAP_MS} ms apart: best ${(Math.min(...seconds) / limit).toFixed(2)}, worst ${(Math.max(...seconds) / limit).toFixed(2)} ` +
    `of the limit (${inTime} of ${seconds.length} runs within), longest stretch ${gap.toFixed(0)} ms: ${met ? 'MET' : 'NOT MET'}`;
  return { met, line };
}

function printSummary(rows) {
  console.log('\nwheel                      page best  worst   alone   reference  best/ref  longest gap  target');
  for (const row of rows) {
    const seconds = row.presses.map((out) => out.seconds);
    const gap = Math.max(...row.presses.map((out) => out.maxGapMs));
    const ref = row.reference;
    const target = !row.w.judged || ref === null ? (gap > MAX_GAP_MS ? 'gap over 100 ms' : '-') : verdictOf(row).met ? 'met' : 'not met';
    console.log(`${row.label.padEnd(26)} ${Math.min(...seconds).toFixed(3).padStart(8)} ${Math.max(...seconds).toFixed(3).padStart(7)} ` +
      `${row.bare.seconds.toFixed(3).padStart(7)} ${(ref === null ? '-' : ref.toFixed(3)).padStart(10)} ` +
      `${(ref === null ? '-' : `${(Math.min(...seconds) / ref).toFixed(2)}x`).padStart(9)} ${`${gap.toFixed(0)} ms`.padStart(12)}  ` +
      `${target}${row.mismatch ? ', FIGURES DIFFER' : ''}`);
  }
}
