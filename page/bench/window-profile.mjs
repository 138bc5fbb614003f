// Where a press of Analyze spends its time in the desktop window (not a test). For each wheel:
// a few presses, each split into planning (planRun), the slices (DrawWalk's steps), the pauses
// between them (nextTurn) and the result's rendering, by wrapping those functions of the page
// for the bench; then the walk alone split into reading the tickets, planning, the kernel's
// instance, its tables and the slices. The first press in the fresh window says so. Run
// `node page/bench/window-profile.mjs [part of a wheel's label ...] [--runs N] [--busy N]`
// after `KV_TEST_AUTOMATION=ON scripts/build.sh`; WebKit's clock has a resolution of 1 ms.
import { parseArgs } from 'node:util';
import { startBusy } from './busy.mjs';
import { MEASURE_RUN } from './measure-run.mjs';
import { WHEELS, ticketText, wheelsNamed } from './wheels.mjs';
import { openWindow } from './window.mjs';

// Wraps the page's planRun, runCoverage, DrawWalk's step and nextTurn (once per page) so that
// the next press leaves its parts in window.__kvParts.
const WRAP_PARTS = `
  window.__kvParts = { plan: 0, steps: 0, stepMs: 0, firstStep: 0, pauses: 0, pauseMs: 0, longestPause: 0, clickAt: 0, walkStart: 0, walkEnd: 0 };
  if (!window.__kvWrapped) {
    window.__kvWrapped = true;
    const parts = () => window.__kvParts;
    const plan = planRun;
    window.planRun = (...args) => {
      const start = performance.now();
      parts().clickAt = start;
      const run = plan(...args);
      parts().plan = performance.now() - start;
      return run;
    };
    const cover = runCoverage;
    window.runCoverage = async (...args) => {
      parts().walkStart = performance.now();
      const out = await cover(...args);
      parts().walkEnd = performance.now();
      return out;
    };
    const step = DrawWalk.prototype.step;
    DrawWalk.prototype.step = function (batch) {
      const start = performance.now();
      const done = step.call(this, batch);
      const took = performance.now() - start;
      if (parts().steps++ === 0) parts().firstStep = took;
      parts().stepMs += took;
      return done;
    };
    const turn = nextTurn;
    window.nextTurn = () => {
      const start = performance.now();
      return turn().then(() => {
        const took = performance.now() - start;
        parts().pauses++;
        parts().pauseMs += took;
        parts().longestPause = Math.max(parts().longestPause, took);
      });
    };
  }
`;

const SPLIT_WALK = `
  const [params, text] = arguments;
  try {
    const total = binomBig(params.N, params.K);
    const strings = { N: String(params.N), K: String(params.K), T: String(params.T), G: String(params.G) };
    const t0 = performance.now();
    readTickets(text, strings.N, strings.T);
    const t1 = performance.now();
    const run = planRun({ ...strings, text, lang: 'EN', totalNum: totalNumOf(total), totalBig: total });
    const t2 = performance.now();
    walkKernel();
    const t3 = performance.now();
    run.step(0);
    const t4 = performance.now();
    while (!run.step(BATCH));
    const t5 = performance.now();
    run.finish();
    window.__kvSplit = { read: t1 - t0, plan: t2 - t1 - (t1 - t0), instance: t3 - t2, setup: t4 - t3, walk: t5 - t4, finish: performance.now() - t5 };
  } catch (error) {
    window.__kvSplit = { error: String(error) };
  }
`;

const { values, positionals } = parseArgs({ allowPositionals: true, options: { runs: { type: 'string', default: '3' }, busy: { type: 'string' } } });
const stopBusy = values.busy ? startBusy(Number(values.busy)) : () => {};
const page = await openWindow();
let first = true;
const ms = (x) => x.toFixed(0);
try {
  for (const [label, w] of wheelsNamed(positionals, WHEELS.filter(([, wheel]) => wheel.window))) {
    const params = { N: w.N, K: w.K, T: w.T, G: w.G };
    const text = ticketText(w.N, w.T, w.tickets, w.seed);
    console.log(label);
    for (let i = 0; i < Number(values.runs); i++) {
      await page.driver.execute(WRAP_PARTS);
      const out = await page.task('__kvBench', MEASURE_RUN, params, text);
      const p = await page.driver.execute('return window.__kvParts');
      console.log(`  press${first ? ' (first in the fresh window)' : ''}: ${out.seconds.toFixed(3)} s, longest stretch without a frame ` +
        `${ms(out.maxGapMs)} ms; planning ${ms(p.plan)} ms, ${p.steps} slices ${ms(p.stepMs)} ms (the first, with the tables, ` +
        `${ms(p.firstStep)} ms), ${p.pauses} pauses ${ms(p.pauseMs)} ms (longest ${ms(p.longestPause)} ms), ` +
        `walk's end to the result shown ${ms(out.seconds * 1000 - (p.walkEnd - p.clickAt))} ms`);
      first = false;
    }
    for (let i = 0; i < Number(values.runs); i++) {
      const s = await page.task('__kvSplit', SPLIT_WALK, params, text);
      console.log(`  walk alone: reading ${ms(s.read)} ms, planning ${ms(s.plan)} ms, instance ${ms(s.instance)} ms, ` +
        `tables ${ms(s.setup)} ms, slices ${ms(s.walk)} ms, figures ${ms(s.finish)} ms`);
    }
  }
} finally {
  await page.close();
  stopBusy();
}
