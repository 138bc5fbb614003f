// Chromium benchmark (not a test): the page from dist/ in headless Debian Chromium; for each
// wheel, the seconds from pressing Analyze until the result shows, and the longest stretch
// without a frame during the run. Needs `npm run build` first.
import { startSession } from '../chromium/session.mjs';
import { WHEELS, ticketText } from './wheels.mjs';
import { MEASURE_RUN } from './measure-run.mjs';

const only = process.argv.slice(2);
const session = await startSession();
try {
  const page = await session.openPage();
  for (const [label, w] of WHEELS) {
    if (only.length && !only.some((o) => label.includes(o))) continue;
    const text = ticketText(w.N, w.T, w.tickets, w.seed);
    await page.evaluate(([script, params, tickets]) => new Function(script)(params, tickets),
      [MEASURE_RUN, { N: w.N, K: w.K, T: w.T, G: w.G }, text]);
    const out = await (await page.waitForFunction(() => window.__kvBench, null, { timeout: 0, polling: 50 })).jsonValue();
    if (out.error) throw new Error(`${label}: ${out.error}`);
    console.log(`${label} (G=${w.G}): ${out.seconds.toFixed(3)} s from Analyze to the result, ${out.result}`);
    console.log(`  longest stretch without a frame ${out.maxGapMs.toFixed(0)} ms, ${out.frames} frames, progress shown ${out.progressShown.join(' ')}`);
  }
} finally {
  await session.close();
}
