// Desktop window benchmark (not a test): for each wheel, fills the four boxes and the tickets
// through the page of the real window, presses Analyze, and prints the seconds from the press
// until the result shows, with the longest stretch without a repainted frame during the run,
// beside the same walk run in the same page without yields or rendering, and their ratio.
// Run `node page/bench/window-bench.mjs [part of a wheel's label ...]` (see window.mjs).
import { pageTask, withWindow } from './window.mjs';
import { WHEELS, ticketText } from './wheels.mjs';
import { BARE_WALK, MEASURE_RUN } from './measure-run.mjs';

const only = process.argv.slice(2);
await withWindow(async (driver) => {
  for (const [label, w] of WHEELS) {
    if (only.length && !only.some((o) => label.includes(o))) continue;
    const text = ticketText(w.N, w.T, w.tickets, w.seed);
    const out = await pageTask(driver, '__kvBench', MEASURE_RUN, { N: w.N, K: w.K, T: w.T, G: w.G }, text);
    const bare = await pageTask(driver, '__kvBare', BARE_WALK, { N: w.N, K: w.K, T: w.T, G: w.G }, text);
    console.log(`${label} (G=${w.G}): ${out.seconds.toFixed(3)} s from Analyze to the result, ${out.result}`);
    console.log(`  the walk alone in the page ${bare.seconds.toFixed(3)} s: ratio ${(out.seconds / bare.seconds).toFixed(2)}x`);
    console.log(`  longest stretch without a frame ${out.maxGapMs.toFixed(0)} ms, ${out.frames} frames, progress shown ${out.progressShown.join(' ')}`);
  }
});
