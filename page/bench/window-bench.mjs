// Desktop window benchmark (not a test): starts the test build of kv-analyser on a private
// X display, and for each wheel fills the four boxes and the tickets through the page,
// presses Analyze, and prints the seconds from the press until the result shows, with the
// longest stretch without a repainted frame during the run.
// Needs a build with KV_TEST_AUTOMATION=ON: `KV_TEST_AUTOMATION=ON scripts/build.sh`, then
// `node page/bench/window-bench.mjs` (KV_ANALYSER may name another executable).
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { privateHome, waitFor } from '../../tests/host/desktop/lib/host.mjs';
import { WebDriver } from '../../tests/host/desktop/lib/webdriver.mjs';
import { startXvfb } from '../../tests/host/desktop/lib/xvfb.mjs';
import { WHEELS, ticketText } from './wheels.mjs';
import { MEASURE_RUN, SETTLE } from './measure-run.mjs';

const binary = process.env.KV_ANALYSER ?? fileURLToPath(new URL('../../build/src/kv-analyser', import.meta.url));
if (!existsSync(binary)) {
  console.error(`no executable at ${binary}: run KV_TEST_AUTOMATION=ON scripts/build.sh first`);
  process.exit(1);
}
const only = process.argv.slice(2);

const x = await startXvfb();
const home = await privateHome();
let driver;
try {
  driver = await WebDriver.start({ binary, env: home.env(x.display) });
  await waitFor('the analyser page', () => driver.execute('return !!document.getElementById("analyze")').catch(() => false));
  // The page compiles and styles itself for a while after it first shows: wait until it
  // paints at a steady rate, so that the figures are the analysis's own.
  await driver.execute(SETTLE);
  await waitFor('a settled page', () => driver.execute('return window.__kvSettled'), { attempts: 600, pauseMs: 50 });
  for (const [label, w] of WHEELS) {
    if (only.length && !only.some((o) => label.includes(o))) continue;
    const text = ticketText(w.N, w.T, w.tickets, w.seed);
    await driver.execute(MEASURE_RUN, { N: w.N, K: w.K, T: w.T, G: w.G }, text);
    const out = await waitFor(label, () => driver.execute('return window.__kvBench'), { attempts: 36000, pauseMs: 50 });
    if (out.error) throw new Error(`${label}: ${out.error}`);
    console.log(`${label} (G=${w.G}): ${out.seconds.toFixed(3)} s from Analyze to the result, ${out.result}`);
    console.log(`  longest stretch without a frame ${out.maxGapMs.toFixed(0)} ms, ${out.frames} frames, progress shown ${out.progressShown.join(' ')}`);
  }
} finally {
  await driver?.quit().catch(() => {});
  await x.stop();
  await home.remove();
}
