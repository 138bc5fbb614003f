// Desktop window stall benchmark (not a test): in the real window, types huge N and K key by
// key until the badge shows the exact C(N,K), then runs over it (T = 1, G = 1, the ticket
// "1") for a few seconds; prints the longest gap between frames in each phase. See window.mjs.
import { pageTask, withWindow } from './window.mjs';

const CASES = [
  { N: '100000', K: '50000' },
  { N: '1000000', K: '500000' },
];

const STALLS = `
  const [N, K] = arguments;
  const frames = { gap: 0, last: performance.now() };
  const frame = (now) => {
    frames.gap = Math.max(frames.gap, now - frames.last);
    frames.last = now;
    if (!frames.stop) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  const reset = () => Object.assign(frames, { gap: 0, last: performance.now() });
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const type = (el, value) => {
    Object.getOwnPropertyDescriptor(Object.getPrototypeOf(el), 'value').set.call(el, value);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  };
  const typeKeys = async (key, digits) => {
    const box = document.querySelector('input[name="' + key + '"]');
    for (let i = 1; i <= digits.length; i++) { type(box, digits.slice(0, i)); await pause(40); }
  };
  (async () => {
    document.getElementById('sample-clear').click();
    await pause(200);
    reset();
    const start = performance.now();
    await typeKeys('N', N);
    await typeKeys('K', K);
    while (!/^C\\(N,K\\)=\\d{12}$/.test(document.getElementById('cnk-badge').textContent)) await pause(20);
    const typing = { gap: frames.gap, exactAfterMs: performance.now() - start };
    for (const key of ['T', 'G']) type(document.querySelector('input[name="' + key + '"]'), '1');
    type(document.getElementById('tickets'), '1');
    await pause(200);
    reset();
    document.getElementById('analyze').click();
    await pause(5000);
    frames.stop = true;
    window.__kvStalls = { typing, run: { gap: frames.gap, button: document.getElementById('analyze').textContent } };
  })().catch((error) => { window.__kvStalls = { error: String(error) }; });
`;

for (const { N, K } of CASES) {
  await withWindow(async (driver) => {
    const out = await pageTask(driver, '__kvStalls', STALLS, N, K);
    console.log(`N=${N} K=${K}: typing, longest frame gap ${out.typing.gap.toFixed(0)} ms, exact badge after ${out.typing.exactAfterMs.toFixed(0)} ms`);
    console.log(`  run, first 5 s: longest frame gap ${out.run.gap.toFixed(0)} ms, button ${out.run.button}`);
  });
}
