// The analyser page: one component holding all state; the logic lives in the plain modules
// that the build places before this script (core, text, params, links, verdict).
const { useState, useMemo, useEffect, useLayoutEffect, useRef, useContext, createContext } = React;

const PARAM_BOXES = [
  { key: "N", help: "nHelp", color: "#22d3ee", dot: "bg-cyan-400" },
  { key: "K", help: "kHelp", color: "#a78bfa", dot: "bg-violet-400" },
  { key: "T", help: "tHelp", color: "#34d399", dot: "bg-emerald-400" },
  { key: "G", help: "gHelp", color: "#fbbf24", dot: "bg-amber-400" },
];

const SAMPLE_TEST = { N: 7, K: 3, T: 3, G: 2, text: ["1 2 3", "1 4 5", "1 6 7", "2 4 6", "2 5 7", "3 4 7", "3 5 6"].join("\n") };
const SAMPLE_EXAMPLE = {
  N: 10, K: 5, T: 5, G: 3,
  text: ["1: 1 2 3 4 5", "2: 1 2 6 7 8", "3: 1 3 6 9 10", "4: 2 4 7 9 10", "5: 3 4 5 7 8"].join("\n"),
};

// Stands for C(N,K) in the badges until its exact value is known.
const TOTAL_PENDING = "…";

// C(N,K) as the badges show it: the first `cut` digits of its exact value; its size
// ("≈ 10^3010296") when it is too large to hold; TOTAL_PENDING while it is computed.
function totalShown(total, cut) {
  if (total.text !== null) return cut === undefined ? total.text : total.text.slice(0, cut);
  return total.approx ?? TOTAL_PENDING;
}

const CLEAR_TICKETS_TIP = "Wyczyść tylko kupony (zostaw parametry N,K,T,G)";
const MAX_TICKET_ERRORS = 5;

// The promotional cards; names, glyphs and colours are the same in both languages.
const ENGINES = [
  {
    name: "Kelvor", glyph: "◆", color: "#8b5cf6",
    EN: { badge: "K+ • MINIMIZATION", desc: "Higher N, max compression.", tag: "• minimization" },
    PL: { badge: "K+ • MINIMALIZACJA", desc: "Wyższe N, maksymalna kompresja.", tag: "• minimalizacja" },
  },
  {
    name: "Brinzo", glyph: "▲", color: "#14b8a6",
    EN: { badge: "K- • GUARANTEE", desc: "Shortened systems with guarantee.", tag: "• guarantee" },
    PL: { badge: "K- • GWARANCJA", desc: "Skrócone systemy z gwarancją.", tag: "• gwarancja" },
  },
  {
    name: "Taskel", glyph: "●", color: "#f59e0b",
    EN: { badge: "BALANCE", desc: "Sets with statistical balance.", tag: "• balance" },
    PL: { badge: "RÓWNOWAGA", desc: "Zestawy z równowagą statystyczną.", tag: "• równowaga" },
  },
];

// A round mono badge.
function Pill({ id, size, children }) {
  return (
    <span id={id} className={"mono text-zinc-300 px-2.5 py-0.5 rounded-full bg-zinc-900 border border-zinc-700 whitespace-nowrap " + size}>
      {children}
    </span>
  );
}

// A card's heading row: violet dot and title on the left, a badge on the right.
function HeadingRow({ id, tone, text, badgeId, badge }) {
  return (
    <div className="flex items-center justify-between mb-3">
      <div className="flex items-center gap-2">
        <span className="w-1.5 h-1.5 rounded-full bg-violet-500" />
        <span id={id} className={"text-[11px] font-bold tracking-widest " + tone}>{text}</span>
      </div>
      <Pill id={badgeId} size="text-[10px]">{badge}</Pill>
    </div>
  );
}

function Header({ t, lang, setLang }) {
  const openMaker = (e) => {
    e.stopPropagation();
    openExternal(KORVATEK_URL);
  };
  const flag = (code, file) => (
    <button
      type="button"
      data-lang={code}
      onClick={() => setLang(code)}
      className={"flex items-center justify-center rounded-full px-2 py-1.5 " + (lang === code ? "bg-violet-500" : "")}
    >
      <img src={"vendor/flags/w40/" + file} alt={code} className="w-[24px] h-[16px] rounded-[3px] object-cover" />
    </button>
  );
  return (
    <header className="relative h-[62px] shrink-0 bg-zinc-950 flex items-center justify-between px-4">
      <div className="flex items-center gap-3">
        <div className="w-[36px] h-[36px] rounded-[12px] bg-violet-600 flex items-center justify-center text-[20px] font-black text-[#facc15]">A</div>
        <div className="text-[14px] font-bold text-white">{t.title}</div>
      </div>
      <div
        id="word-mark"
        onClick={openMaker}
        className="absolute left-1/2 top-1/2 -translate-x-1/2 -translate-y-1/2 font-black text-[15px] tracking-[0.18em] select-none cursor-pointer hover:opacity-80 whitespace-nowrap"
      >
        <span className="text-white">{WORD_MARK[0]}</span>
        <span className="text-[#2cf6b3] [text-shadow:0_0_14px_rgba(44,246,179,0.6)]">{WORD_MARK[1]}</span>
        <span className="text-white">{WORD_MARK[2]}</span>
      </div>
      <div id="lang-switch" className="flex items-center gap-1 p-1 rounded-full bg-zinc-900 border border-zinc-800">
        {flag("PL", "pl.png")}
        {flag("EN", "gb.png")}
      </div>
      <div className="absolute left-0 right-0 bottom-0 h-px bg-linear-to-r from-violet-500 via-fuchsia-400 to-violet-500 opacity-80" />
    </header>
  );
}

function ParamBox({ box, label, value, onChange }) {
  return (
    <div className="param-box" style={{ "--c": box.color, "--c-glow": box.color + "40" }}>
      <div className="flex items-center justify-between mb-1">
        <div className="flex items-center gap-1.5">
          <span className={"w-2 h-2 rounded-full " + box.dot} />
          <span className="text-[11px] font-bold text-zinc-200">{box.key}</span>
        </div>
        <span className="text-[10px] text-zinc-500">{label}</span>
      </div>
      {/* A text field, so the number rule reads what was typed: a number field reports an
          unfinished entry such as "-" or "1e" as empty. */}
      <input
        type="text"
        inputMode="numeric"
        name={box.key}
        value={value}
        onChange={(e) => onChange(paramDigits(e.target.value))}
        className="mono w-full h-[42px] px-3 bg-black border border-zinc-800 rounded-[12px] text-[20px] font-bold outline-none focus:outline-none"
        style={{ color: box.color }}
      />
    </div>
  );
}

function ErrorPanel({ lang, validationError, ticketErrors }) {
  const shown = ticketErrors.slice(0, MAX_TICKET_ERRORS);
  const more = ticketErrors.length - shown.length;
  return (
    <div id="error-panel" className="mt-[10px] rounded-[12px] bg-red-950/90 border border-red-800 px-3 py-2.5">
      <div className="text-[11px] font-black tracking-widest text-red-300 mb-1">
        {"⚠ " + (lang === "PL" ? "BŁĄD WALIDACJI" : "VALIDATION ERROR")}
      </div>
      {validationError.concat(shown).map((msg, i) => (
        <div key={i} className="error-line text-[11px] leading-[1.35] text-red-200">{"• " + msg}</div>
      ))}
      {more > 0 && <div className="error-more text-[10px] text-red-400 mt-0.5">{"... i " + more + " więcej błędów"}</div>}
    </div>
  );
}

// The progress of a run changes after every slice, thousands of times a run, but the button
// shows whole percents: the page state follows only a change of the shown percent, and it
// reaches the Analyze button through a context, so that nothing else renders again for it.
const ProgressContext = createContext(0);
const SHOW_EVERY_MS = 60;

function AnalyzeButton({ t, checking, runAnalyze }) {
  const progress = useContext(ProgressContext);
  return (
    <button
      type="button"
      id="analyze"
      onClick={runAnalyze}
      disabled={checking}
      className="mt-3 w-full h-[48px] rounded-[12px] bg-white text-black font-bold text-[13px]"
    >
      {"🎯 " + (checking ? Math.floor(progress * 100) + "%" : t.check)}
    </button>
  );
}

// The ticket box. It holds its own text and takes the page's only when that differs (a
// sample, a clear): React keeps a controlled text area's default value equal to its value,
// which rewrites the element's whole text on every keystroke: hundreds of milliseconds once
// it holds tens of thousands of lines.
function TicketBox({ text, setText, placeholder }) {
  const box = useRef(null);
  const typed = useRef(""); // the box's text as last read from it
  useLayoutEffect(() => {
    if (text !== typed.current) box.current.value = typed.current = text;
  }, [text]);
  return (
    <textarea
      ref={box}
      id="tickets"
      onChange={(e) => setText((typed.current = e.target.value))}
      placeholder={placeholder}
      spellCheck={false}
      className="mono custom-scrollbar w-full h-full resize-none bg-transparent text-[13px] text-zinc-100 placeholder:text-zinc-500 p-3 pr-[36px] outline-none"
    />
  );
}

function InputCard(props) {
  const { t, lang, params, setParam, text, setText, clearTickets, applySample, clearAll } = props;
  const { total, parsedInfo, validationError, checking, runAnalyze } = props;
  const showErrors = validationError.length > 0 || parsedInfo.ticketErrors.length > 0;
  return (
    <section id="input-card" className="custom-scrollbar lg:min-h-0 lg:h-full flex flex-col rounded-[20px] bg-[#1a1a1e] border border-zinc-700 overflow-x-hidden overflow-y-auto">
      <div className="relative shrink-0 bg-[#121214] px-4 pt-3.5 pb-3">
        <div className="absolute left-0 top-0 bottom-0 w-[3px] bg-violet-500/50" />
        <HeadingRow tone="text-zinc-300" text={t.params} badgeId="cnk-badge" badge={"C(N,K)=" + totalShown(total, 12)} />
        <div className="grid grid-cols-2 gap-2">
          {PARAM_BOXES.map((box) => (
            <ParamBox key={box.key} box={box} label={t[box.help]} value={params[box.key]} onChange={(v) => setParam(box.key, v)} />
          ))}
        </div>
      </div>

      {/* Gives way down to the ticket box's minimum; below that the card scrolls. */}
      <div className="flex-1 flex flex-col px-4 py-3">
        <div className="flex items-center justify-between mb-2">
          <span className="text-[11px] font-bold text-zinc-400">{t.tickets}</span>
          <span id="ticket-count" className="text-[10px] text-zinc-500">
            {parsedInfo.count + " " + t.ticketsCount + " • " + t.ready}
          </span>
        </div>
        <div className="relative flex-1 min-h-[120px] max-h-[320px] rounded-[12px] bg-[#25252c] border border-zinc-600 overflow-hidden">
          <TicketBox text={text} setText={setText} placeholder={t.placeholder} />
          {text !== "" && (
            <button
              type="button"
              id="clear-tickets"
              title={CLEAR_TICKETS_TIP}
              onClick={clearTickets}
              className="absolute top-2 right-2 w-[28px] h-[28px] rounded-full bg-zinc-700 border border-zinc-600 text-[12px] font-bold text-zinc-300 flex items-center justify-center transition hover:text-white hover:bg-zinc-600 hover:scale-110"
            >
              ✕
            </button>
          )}
        </div>
      </div>

      <div className="shrink-0 bg-[#121214] px-4 pt-3 pb-4">
        <div className="grid grid-cols-3 gap-2">
          <button type="button" id="sample-test" onClick={() => applySample(SAMPLE_TEST)} className="h-[36px] rounded-[10px] bg-zinc-800 border border-zinc-700 text-[12px] font-semibold text-zinc-200">
            {"🧪 " + t.test}
          </button>
          <button type="button" id="sample-example" onClick={() => applySample(SAMPLE_EXAMPLE)} className="h-[36px] rounded-[10px] bg-zinc-800 border border-zinc-700 text-[12px] font-semibold text-zinc-200">
            {"✦ " + t.example}
          </button>
          <button type="button" id="sample-clear" onClick={clearAll} className="clear-btn h-[36px] rounded-[10px] text-[12px]">
            {"🗑 " + t.clear}
          </button>
        </div>
        <AnalyzeButton t={t} checking={checking} runAnalyze={runAnalyze} />
        {showErrors && <ErrorPanel lang={lang} validationError={validationError} ticketErrors={parsedInfo.ticketErrors} />}
      </div>
    </section>
  );
}

function EngineBanner({ lang }) {
  return (
    <div id="engines-banner" className="korva-engines-banner mt-auto" onClick={() => openExternal(KORVATEK_URL)}>
      {ENGINES.map((e) => {
        const txt = lang === "PL" ? e.PL : e.EN;
        return (
          <div key={e.name} className="korva-engine-card">
            <div className="flex items-center gap-2.5 mb-1.5">
              <div className="kv-icon" style={{ background: e.color, boxShadow: "0 0 16px " + e.color + "90" }}>{e.glyph}</div>
              <div className="min-w-0">
                <div className="text-[12px] font-bold" style={{ color: e.color }}>{e.name}</div>
                <span className="mono inline-block mt-0.5 px-1.5 py-px rounded-full bg-zinc-900/70 border text-[8px] font-bold" style={{ color: e.color, borderColor: e.color + "55" }}>
                  {txt.badge}
                </span>
              </div>
            </div>
            <div className="text-[11px] leading-[1.35] text-zinc-300">{txt.desc}</div>
            <div className="mono text-[8px] mt-1 opacity-60" style={{ color: e.color }}>{txt.tag}</div>
          </div>
        );
      })}
    </div>
  );
}

function CountTile({ id, glow, bar, heading, value, valueClass, sub, subClass }) {
  return (
    <div id={id} className={"right-panel " + glow + " relative overflow-hidden rounded-[12px] h-[122px] px-3 pt-4 pb-3 flex flex-col"}>
      <div className={"absolute top-0 left-0 right-0 h-[3px] " + bar} />
      <div className="text-[11px] font-bold tracking-widest text-zinc-400 leading-tight">{heading}</div>
      <div className={"tile-value mono text-[20px] font-black mt-auto " + valueClass}>{value}</div>
      <div className={"tile-sub mono text-[11px] truncate " + subClass}>{sub}</div>
    </div>
  );
}

function HitsTable({ t, K, N, T, gStats }) {
  const cols = "grid grid-cols-[36px_1fr_1fr_1fr] items-center";
  return (
    <div id="hits-table" className="right-panel h-[324px] rounded-[16px] overflow-hidden flex flex-col">
      <div className="shrink-0 flex items-center justify-between px-3 py-2.5 bg-amber-500/5 border-b border-zinc-800">
        <span className="text-[12px] font-black tracking-widest text-amber-300">{"◉ " + t.guaranteeTitle}</span>
        <Pill size="text-[9px]">{"K=" + K + " N=" + N + " T=" + T}</Pill>
      </div>
      <div className={"shrink-0 bg-zinc-900 px-[10px] py-2 text-[10px] font-bold tracking-widest " + cols}>
        <span className="pl-2 text-zinc-300">{t.hits}</span>
        <span className="text-center text-emerald-300">{t.min}</span>
        <span className="text-center text-amber-300">{t.avg}</span>
        <span className="text-center text-white">{t.max}</span>
      </div>
      <div className="custom-scrollbar flex-1 min-h-0 overflow-y-auto overscroll-contain p-[10px] flex flex-col gap-[10px] [scrollbar-width:thin] [scrollbar-color:#3f3f46_transparent]">
        {gStats.levels.map((L) => {
          const s = gStats.stats[L];
          const dim = s.min === 0 && s.avg < 1;
          return (
            <div key={L} data-level={L} className={"hit-row shrink-0 h-[44px] rounded-[10px] bg-[#0a0a0a] border " + (dim ? "border-zinc-800/80 " : "border-zinc-800 ") + cols}>
              <span className={"mono pl-2 text-[20px] font-bold " + (dim ? "text-zinc-500" : "text-zinc-200")}>{L}</span>
              <span className={"mono text-center text-[22px] font-black tracking-tight " + (s.min > 0 ? "text-emerald-400" : "text-zinc-100")}>{s.min + "×"}</span>
              <span className={"mono text-center text-[22px] font-black tracking-tight " + (s.avg >= 1 ? "text-amber-300" : "text-zinc-100")}>{s.avg.toFixed(1) + "×"}</span>
              <span className="mono text-center text-[22px] font-black tracking-tight text-white">{s.max + "×"}</span>
            </div>
          );
        })}
      </div>
    </div>
  );
}

function ResultsView({ t, lang, K, N, T, result, exact, gStats, coveragePct }) {
  const v = verdictOf(coveragePct);
  const { total, covered } = result;
  const exactText = totalShown(exact);
  return (
    <div className="h-full min-h-0 flex flex-col">
      <HeadingRow
        id="results-heading" tone="text-zinc-400" text={t.coverage + " K=" + K + " z N=" + N}
        badgeId="results-badge" badge={"C(N,K)=" + totalShown(exact, 16)}
      />

      <div className="shrink-0 h-[324px] grid grid-cols-2 gap-3">
        <div className="min-w-0 flex flex-col gap-3">
          <div id="coverage-tile" className="right-panel glow-violet-card relative overflow-hidden h-[190px] rounded-[20px] flex flex-col items-center justify-center">
            <div className="pointer-events-none absolute left-1/2 top-1/2 -translate-x-1/2 -translate-y-1/2 w-[220px] h-[120px] rounded-full bg-violet-600/15 blur-[60px]" />
            <div
              id="coverage-pct"
              className={"relative mono font-black text-[64px] leading-none " + v.pctClass}
              style={{ textShadow: "0 0 24px rgba(139,92,246,0.55), 0 0 60px rgba(139,92,246,0.25)" }}
            >
              {coveragePct.toFixed(4) + "%"}
            </div>
            <div id="coverage-counts" className="relative mono text-[13px] text-zinc-400 mt-2">
              {covered.toLocaleString() + " / " + total.toLocaleString() + " " + t.coveredOf}
            </div>
            <div id="verdict-badge" className={"relative mono text-[11px] font-bold px-3 py-1 rounded-full border mt-3 " + v.badgeClass}>
              {v.full ? t.fullBadge : t.partialBadge}
            </div>
          </div>
          <div className="grid grid-cols-2 gap-3">
            <CountTile
              id="tile-total" glow="glow-emerald" bar="bg-emerald-400/90" heading={"# " + t.totalDraws}
              value={total.toLocaleString()} valueClass="text-white" sub={exactText} subClass="text-zinc-500"
            />
            <CountTile
              id="tile-covered" glow="glow-violet-card" bar="bg-violet-400/90" heading={t.covered}
              value={covered.toLocaleString()} valueClass="text-emerald-300" sub={total - covered + " uncovered"} subClass="text-zinc-400"
            />
          </div>
        </div>
        <HitsTable t={t} K={K} N={N} T={T} gStats={gStats} />
      </div>

      <div id="coverage-bar" className="shrink-0 relative mt-3 h-[12px] w-full rounded-full bg-zinc-800 border border-zinc-700/50 overflow-hidden">
        <div className="absolute left-0 top-0 bottom-0 bg-linear-to-r from-violet-500 to-fuchsia-400" style={{ width: Math.min(100, coveragePct) + "%" }} />
        <div className="absolute inset-0 flex items-center justify-center mono text-[10px] font-bold text-white leading-none">
          {covered + "/" + total}
        </div>
      </div>

      <EngineBanner lang={lang} />
    </div>
  );
}

function EmptyResults({ t }) {
  return (
    <div id="results-empty" className="h-full flex flex-col items-center justify-center text-center">
      <div className="w-[48px] h-[48px] rounded-[16px] bg-zinc-800 border border-zinc-700 flex items-center justify-center text-zinc-300 text-[20px]">◍</div>
      <div className="mt-3 text-[13px] font-semibold text-zinc-200">{t.noResult}</div>
      <div className="mt-1 text-[12px] text-zinc-500 max-w-[320px]">{t.resultsEmpty}</div>
    </div>
  );
}

// C(N,K) of digit strings N and K: { num, big, text, approx }, big and text null until the
// exact value is known, approx its size once it is known to be too large to hold. A value
// that comes late for other N or K is never shown.
function useExactTotal(N, K) {
  const key = N + "," + K;
  const now = useMemo(() => exactTotalNow(N, K), [key]);
  const [late, setLate] = useState(null);
  useEffect(() => (now.deferred ? exactTotalService.request(N, K, (v) => setLate({ key, ...v })) : undefined), [now]);
  return late !== null && late.key === key ? { ...now, big: late.big, text: late.text, approx: late.approx } : now;
}

function App() {
  const [lang, setLang] = useState("EN");
  // The parameters as the digits of their boxes: exact at any length.
  const [N, setN] = useState("1");
  const [K, setK] = useState("1");
  const [T, setT] = useState("1");
  const [G, setG] = useState("1");
  const [text, setText] = useState("");
  const [checking, setChecking] = useState(false);
  const [progress, setProgress] = useState(0);
  const [result, setResult] = useState(null);
  const [gStats, setGStats] = useState(null);
  const [refused, setRefused] = useState(null); // the inputs of a press that could not run

  const t = TEXT[lang];
  const refusedNow = refused !== null && refused.N === N && refused.K === K && refused.T === T && refused.G === G && refused.text === text;
  const validationError = useMemo(
    () => computeValidationError(N, K, T, G, lang).concat(refusedNow ? [t.tooLarge] : []),
    [N, K, T, G, lang, refusedNow]
  );
  // A keystroke rereads only the lines it touched, not the whole box.
  const [readTicketText] = useState(createTicketReader);
  const parsedInfo = useMemo(() => parsedInfoOf(readTicketText(text, N, T), N, T, lang), [text, N, T, lang]);
  const total = useExactTotal(N, K);
  const resultTotal = useExactTotal(result ? result.N : "1", result ? result.K : "1");
  const coveragePct = useMemo(() => (result ? (result.covered / result.total) * 100 : 0), [result]);

  useEffect(() => installLinkRouting(), []);

  const setters = { N: setN, K: setK, T: setT, G: setG };
  const setParam = (key, value) => setters[key](value);

  const setAllParams = (p) => {
    setN(String(p.N));
    setK(String(p.K));
    setT(String(p.T));
    setG(String(p.G));
  };

  const applySample = (sample) => {
    setAllParams(sample);
    setText(sample.text);
  };

  const clearResult = () => {
    setResult(null);
    setGStats(null);
    setProgress(0);
  };

  const clearTickets = () => {
    setText("");
    clearResult();
  };

  // Does not stop a run in progress: that run still ends and shows its result.
  const clearAll = () => {
    setAllParams({ N: 1, K: 1, T: 1, G: 1 });
    setText("");
    clearResult();
    setChecking(false);
  };

  const runAnalyze = async () => {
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
        ReactDOM.flushSync(() => setProgress(p));
      });
      // The run's own N and K find its exact total, which may come after the walk.
      setResult({ ...out.result, N, K });
      setGStats(out.gStats);
    } finally {
      setChecking(false);
    }
  };

  // The parts of the page, each made again only when what it shows changes (not for progress).
  const header = useMemo(() => <Header t={t} lang={lang} setLang={setLang} />, [t, lang]);
  const inputCard = useMemo(
    () => (
      <InputCard
        t={t} lang={lang} params={{ N, K, T, G }} setParam={setParam} text={text} setText={setText}
        clearTickets={clearTickets} applySample={applySample} clearAll={clearAll}
        total={total} parsedInfo={parsedInfo} validationError={validationError}
        checking={checking} runAnalyze={runAnalyze}
      />
    ),
    [t, lang, N, K, T, G, text, total.num, total.big, total.text, total.approx, parsedInfo, validationError, checking]
  );
  const results = useMemo(
    () => (result ? (
      <ResultsView t={t} lang={lang} K={K} N={N} T={T} result={result} exact={resultTotal} gStats={gStats} coveragePct={coveragePct} />
    ) : (
      <EmptyResults t={t} />
    )),
    [t, lang, K, N, T, result, resultTotal.text, resultTotal.approx, gStats, coveragePct]
  );

  return (
    <ProgressContext.Provider value={progress}>
      <div className="h-full w-full flex flex-col bg-[#09090b] text-white">
        {header}
        <main className="flex-1 min-h-0 grid grid-cols-1 auto-rows-max lg:auto-rows-auto lg:grid-cols-[380px_1fr] gap-3 p-3 overflow-y-auto lg:overflow-hidden">
          {inputCard}
          <section id="results-card" className="lg:min-h-0 lg:h-full rounded-[20px] bg-zinc-900 border border-zinc-800 overflow-hidden">
            <div className="h-full bg-[#0a0a0d] p-4">{results}</div>
          </section>
        </main>
      </div>
    </ProgressContext.Provider>
  );
}

ReactDOM.createRoot(document.getElementById("root")).render(<App />);
