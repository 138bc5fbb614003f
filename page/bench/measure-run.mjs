// Scripts the window and browser benchmarks run in the page.
import { walkFigures } from './figures.mjs';

// A script for the page (a WebDriver "execute" body): clears the page, types the wheel into
// the boxes as React sees typing, presses Analyze and, once the result shows, leaves in
// window.__kvBench the seconds from the press, the longest gap between two animation frames
// in that time, the progress figures the Analyze button showed, and the figures the result
// shows (`shown`: covered and draws, and per level min, max and average, as their digits).
export const MEASURE_RUN = `
  const [params, text] = arguments;
  window.__kvBench = null;
  const type = (el, value) => {
    Object.getOwnPropertyDescriptor(Object.getPrototypeOf(el), 'value').set.call(el, value);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  (async () => {
    document.getElementById('sample-clear').click();
    await nextFrame();
    for (const key of ['N', 'K', 'T', 'G']) type(document.querySelector('input[name="' + key + '"]'), String(params[key]));
    type(document.getElementById('tickets'), text);
    for (let i = 0; i < 5; i++) await nextFrame();
    const button = document.getElementById('analyze');
    const frames = [];
    const shown = new Set();
    let running = true;
    const tick = () => {
      frames.push(performance.now());
      shown.add(button.textContent.replace(/[^0-9%]/g, ''));
      if (running) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    const start = performance.now();
    button.click();
    await new Promise((resolve) => {
      const done = () => document.getElementById('coverage-pct') && !button.disabled;
      if (done()) return resolve();
      const watch = new MutationObserver(() => { if (done()) { watch.disconnect(); resolve(); } });
      watch.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    });
    const end = performance.now();
    running = false;
    const marks = [start, ...frames.filter((t) => t > start && t < end), end];
    let maxGap = 0;
    for (let i = 1; i < marks.length; i++) maxGap = Math.max(maxGap, marks[i] - marks[i - 1]);
    const counts = document.getElementById('coverage-counts').textContent;
    const [covered, draws] = counts.split('/').map((part) => part.replace(/[^0-9]/g, ''));
    const levels = {};
    for (const row of document.querySelectorAll('#hits-table [data-level]')) {
      const [min, avg, max] = [...row.children].slice(1).map((cell) => cell.textContent.replace(/[^0-9.]/g, ''));
      levels[row.dataset.level] = { min, max, avg };
    }
    window.__kvBench = {
      seconds: (end - start) / 1000,
      maxGapMs: maxGap,
      frames: marks.length - 2,
      progressShown: [...shown].filter((s) => s.endsWith('%')),
      result: counts,
      shown: { covered, draws, levels },
    };
  })().catch((error) => { window.__kvBench = { error: String(error) }; });
`;

// A script for the page: sets window.__kvSettled once 30 animation frames in a row came less
// than 50 ms apart.
export const SETTLE = `
  window.__kvSettled = false;
  let last = performance.now();
  let steady = 0;
  const tick = () => {
    const now = performance.now();
    steady = now - last < 50 ? steady + 1 : 0;
    last = now;
    if (steady >= 30) window.__kvSettled = true;
    else requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
`;

// A script for the page: the same walk as a press of Analyze, from planRun to the figures, in
// one go without yields or rendering, in the page's own engine; leaves its seconds and figures
// (see figures.mjs) in window.__kvBare.
export const BARE_WALK = `
  const figuresOf = ${walkFigures};
  const [params, text] = arguments;
  try {
    const total = binomBig(params.N, params.K);
    const start = performance.now();
    const run = planRun({ N: String(params.N), K: String(params.K), T: String(params.T), G: String(params.G),
      text, lang: 'EN', totalNum: totalNumOf(total), totalBig: total });
    while (!run.step(BATCH));
    const out = run.finish();
    window.__kvBare = { seconds: (performance.now() - start) / 1000, figures: figuresOf(out) };
  } catch (error) {
    window.__kvBare = { error: String(error) };
  }
`;
