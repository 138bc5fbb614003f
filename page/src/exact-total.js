// C(N,K) for the page without blocking input. A value that exactTotalNow leaves deferred is
// computed in a worker made from the page's own functions (nothing is fetched), or, where
// the engine refuses such a worker, on the page's thread in slices of a few milliseconds.
// Jobs nobody waits for any more are dropped, so a stale value never costs the page time.
import { exactTotalSteps } from "./core/combinatorics.js";

// Longest stretch of work per slice when the page's own thread does the computing.
const EXACT_TOTAL_SLICE_MS = 8;

// The worker's script: the sources of C(N,K) and its decimal text, which the build gives as
// EXACT_TOTAL_WORKER_LIBRARY, and its message loop.
function exactTotalWorkerSource() {
  return [
    EXACT_TOTAL_WORKER_LIBRARY,
    // The BigInt travels as it is: read back from text, it would cost the page quadratic
    // time in some engines. Where an engine cannot send it, the text alone serves the page.
    `onmessage = (e) => {
      const steps = exactTotalSteps(e.data.N, e.data.K);
      let r = steps.next();
      while (!r.done) r = steps.next();
      const { big, text, approx } = r.value;
      try {
        postMessage({ key: e.data.key, big, text, approx });
      } catch {
        postMessage({ key: e.data.key, big: null, text, approx });
      }
    };`,
  ].join("\n");
}

function runSliced(steps, done) {
  let stopped = false;
  const slice = () => {
    if (stopped) return;
    const end = performance.now() + EXACT_TOTAL_SLICE_MS;
    let r = steps.next();
    while (!r.done && performance.now() < end) r = steps.next();
    if (r.done) done(r.value);
    else setTimeout(slice, 0);
  };
  setTimeout(slice, 0);
  return () => { stopped = true; };
}

function createExactTotalService() {
  const cache = new Map(); // key -> { big, text, approx }, the last few
  const waiting = new Map(); // key -> listeners, oldest request first
  let running = null; // { key, stop }
  let worker; // undefined until needed, null where workers cannot be made

  function remember(key, value) {
    cache.set(key, value);
    if (cache.size > 4) cache.delete(cache.keys().next().value);
  }

  function finish(key, value) {
    running = null;
    remember(key, value);
    const listeners = waiting.get(key) || [];
    waiting.delete(key);
    for (const onReady of listeners) onReady(value);
    pump();
  }

  function makeWorker() {
    try {
      const url = URL.createObjectURL(new Blob([exactTotalWorkerSource()], { type: "text/javascript" }));
      const w = new Worker(url);
      URL.revokeObjectURL(url);
      return w;
    } catch {
      return null;
    }
  }

  function startInWorker(key, N, K) {
    const w = worker;
    w.onmessage = (e) => {
      if (worker !== w || !running || running.key !== e.data.key) return;
      finish(e.data.key, { big: e.data.big, text: e.data.text, approx: e.data.approx });
    };
    w.onerror = (e) => {
      e.preventDefault();
      // The engine refused the worker (or it failed): compute on the page's thread.
      w.terminate();
      if (worker !== w) return;
      worker = null;
      if (running && running.key === key) running.stop = startHere(key, N, K);
    };
    w.postMessage({ key, N, K });
    return () => {
      w.terminate(); // a computation cannot be interrupted otherwise
      if (worker === w) worker = undefined;
    };
  }

  function startHere(key, N, K) {
    return runSliced(exactTotalSteps(N, K), (value) => finish(key, value));
  }

  function pump() {
    if (running || waiting.size === 0) return;
    const key = [...waiting.keys()].pop(); // the newest request first
    const [N, K] = key.split(",");
    if (worker === undefined) worker = makeWorker();
    running = { key, stop: null };
    running.stop = worker ? startInWorker(key, N, K) : startHere(key, N, K);
  }

  // Calls onReady({ big, text, approx }) once C(N,K) is known, or known to be too large to
  // hold (approx); returns a cancel function.
  function request(N, K, onReady) {
    const key = N + "," + K;
    if (cache.has(key)) {
      const value = cache.get(key);
      const timer = setTimeout(() => onReady(value), 0);
      return () => clearTimeout(timer);
    }
    if (!waiting.has(key)) waiting.set(key, []);
    waiting.get(key).push(onReady);
    pump();
    return () => {
      const listeners = waiting.get(key);
      if (!listeners) return;
      listeners.splice(listeners.indexOf(onReady), 1);
      if (listeners.length > 0) return;
      waiting.delete(key);
      if (running && running.key === key) {
        running.stop();
        running = null;
        pump();
      }
    };
  }

  return { request };
}

export const exactTotalService = createExactTotalService();
