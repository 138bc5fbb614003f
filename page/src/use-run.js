// The run of a press of Analyze: its plan, its progress, its refusal and its result. The hook
// runs inside App, so all of this is App's state.
import { DrawTooLarge, planRun, runCoverage } from "./core/coverage.js";
import { createContext, flushSync, useState } from "./react.js";
import { useStableCallback } from "./stable-callback.js";

// The progress of a run changes after every slice, thousands of times a run, but the button
// shows whole percents: the page state follows only a change of the shown percent, and it
// reaches the Analyze button through a context, so that nothing else renders again for it.
export const ProgressContext = createContext(0);
const SHOW_EVERY_MS = 60;

// `inputs`: N, K, T, G and the ticket text as the boxes hold them, lang, and C(N,K) (`total`,
// of useExactTotal). `refusedNow`: the last press could not run, and the inputs have not
// changed since. The functions keep their identity from render to render.
export function useRun({ N, K, T, G, text, lang, total }) {
  const [checking, setChecking] = useState(false);
  const [progress, setProgress] = useState(0);
  const [result, setResult] = useState(null);
  const [gStats, setGStats] = useState(null);
  const [refused, setRefused] = useState(null); // the inputs of a press that could not run

  const refusedNow = refused !== null && refused.N === N && refused.K === K && refused.T === T && refused.G === G && refused.text === text;

  const clearResult = useStableCallback(() => {
    setResult(null);
    setGStats(null);
    setProgress(0);
  });

  // Does not stop a run in progress: that run still ends and shows its result.
  const stopChecking = useStableCallback(() => setChecking(false));

  const runAnalyze = useStableCallback(async () => {
    let run;
    try {
      run = planRun({ N, K, T, G, text, lang, totalNum: total.num, totalBig: total.big });
    } catch (err) {
      if (!(err instanceof DrawTooLarge)) throw err;
      // A walk larger than the engine can hold (a draw of billions of numbers that no
      // shortcut makes small): said in the panel until the inputs change.
      setRefused({ N, K, T, G, text });
      return;
    }
    if (!run) return;
    setChecking(true);
    setProgress(0);
    try {
      let shown = 0;
      let shownAt = performance.now();
      const out = await runCoverage(run, (p) => {
        const percent = Math.floor(p * 100);
        // A new figure costs the window a repaint of the button: one every SHOW_EVERY_MS is
        // enough for the eye and keeps the figure moving well within a tenth of a second.
        if (percent === shown || performance.now() - shownAt < SHOW_EVERY_MS) return;
        shown = percent;
        shownAt = performance.now();
        // Rendered at once: the walk's next turn may come before React's own scheduled render
        // (Chromium runs scheduler.yield continuations first), and the figure must advance
        // whenever the engine paints.
        flushSync(() => setProgress(p));
      });
      // The run's own N and K find its exact total, which may come after the walk.
      setResult({ ...out.result, N, K });
      setGStats(out.gStats);
    } finally {
      setChecking(false);
    }
  });

  return { checking, progress, result, gStats, refusedNow, runAnalyze, clearResult, stopChecking };
}
