// A probe of the page's longest stall: the longest gap between animation frames and the
// longest task the browser reports, both since the last reset.
export function installStallProbe() {
  const probe = { gap: 0, task: 0, last: performance.now() };
  const frame = (now) => {
    probe.gap = Math.max(probe.gap, now - probe.last);
    probe.last = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) probe.task = Math.max(probe.task, e.duration);
  }).observe({ type: "longtask" });
  window.__stallProbe = probe;
}

// Starts a fresh measurement.
export const resetStalls = (page) =>
  page.evaluate(() => Object.assign(window.__stallProbe, { gap: 0, task: 0, last: performance.now() }));

// { gap, task } in milliseconds since the last reset.
export const readStalls = (page) => page.evaluate(() => ({ gap: window.__stallProbe.gap, task: window.__stallProbe.task }));
