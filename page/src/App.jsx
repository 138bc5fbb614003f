// The analyser page: App holds all state and derives what the cards show; the header, the
// input card and the results card draw it; the run of a press of Analyze is useRun's, C(N,K)
// is useExactTotal's (a worker computes the values too large for a keystroke), and the logic
// lives in the plain modules under core/.
import { computeValidationError, createTicketReader, parsedInfoOf } from "./core/tickets.js";
import { Header } from "./header.jsx";
import { InputCard } from "./input-card.jsx";
import { installLinkRouting } from "./links.js";
import { createRoot, useEffect, useMemo, useState } from "./react.js";
import { ResultsCard } from "./results-card.jsx";
import { useStableCallback } from "./stable-callback.js";
import { TEXT } from "./text.js";
import { useExactTotal } from "./use-exact-total.js";
import { ProgressContext, useRun } from "./use-run.js";

function App() {
  const [lang, setLang] = useState("EN");
  // The parameters as the digits of their boxes: exact at any length.
  const [N, setN] = useState("1");
  const [K, setK] = useState("1");
  const [T, setT] = useState("1");
  const [G, setG] = useState("1");
  const [text, setText] = useState("");

  const t = TEXT[lang];
  const total = useExactTotal(N, K);
  const run = useRun({ N, K, T, G, text, lang, total });
  const { result, refusedNow } = run;
  const validationError = useMemo(
    () => computeValidationError(N, K, T, G, lang).concat(refusedNow ? [t.tooLarge] : []),
    [N, K, T, G, lang, refusedNow]
  );
  // A keystroke rereads only the lines it touched, not the whole box.
  const [readTicketText] = useState(createTicketReader);
  const parsedInfo = useMemo(() => parsedInfoOf(readTicketText(text, N, T), N, T, lang), [text, N, T, lang]);
  const resultTotal = useExactTotal(result ? result.N : "1", result ? result.K : "1");
  const coveragePct = useMemo(() => (result ? (result.covered / result.total) * 100 : 0), [result]);

  useEffect(() => installLinkRouting(), []);

  const setAllParams = (p) => {
    setN(String(p.N));
    setK(String(p.K));
    setT(String(p.T));
    setG(String(p.G));
  };

  const setParam = useStableCallback((key, value) => ({ N: setN, K: setK, T: setT, G: setG })[key](value));

  const applySample = useStableCallback((sample) => {
    setAllParams(sample);
    setText(sample.text);
  });

  const clearTickets = useStableCallback(() => {
    setText("");
    run.clearResult();
  });

  // Does not stop a run in progress: that run still ends and shows its result.
  const clearAll = useStableCallback(() => {
    setAllParams({ N: 1, K: 1, T: 1, G: 1 });
    setText("");
    run.clearResult();
    run.stopChecking();
  });

  return (
    <ProgressContext.Provider value={run.progress}>
      <div className="h-full w-full flex flex-col bg-[#09090b] text-white">
        <Header t={t} lang={lang} setLang={setLang} />
        <main className="flex-1 min-h-0 grid grid-cols-1 auto-rows-max lg:auto-rows-auto lg:grid-cols-[380px_1fr] gap-3 p-3 overflow-y-auto lg:overflow-hidden">
          <InputCard
            t={t} lang={lang} N={N} K={K} T={T} G={G} setParam={setParam} text={text} setText={setText}
            clearTickets={clearTickets} applySample={applySample} clearAll={clearAll}
            total={total} parsedInfo={parsedInfo} validationError={validationError}
            checking={run.checking} runAnalyze={run.runAnalyze}
          />
          <ResultsCard
            t={t} lang={lang} K={K} N={N} T={T} result={result} exact={resultTotal} gStats={run.gStats} coveragePct={coveragePct}
          />
        </main>
      </div>
    </ProgressContext.Provider>
  );
}

createRoot(document.getElementById("root")).render(<App />);
