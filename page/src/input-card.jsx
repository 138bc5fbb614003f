// The input card: the parameter boxes, the ticket box, the sample buttons, the Analyze button
// and the error panel.
import { HeadingRow, totalShown } from "./card-parts.jsx";
import { paramDigits } from "./params.js";
import { memo, useContext, useLayoutEffect, useRef } from "./react.js";
import { ProgressContext } from "./use-run.js";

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

const CLEAR_TICKETS_TIP = "Wyczyść tylko kupony (zostaw parametry N,K,T,G)";
const MAX_TICKET_ERRORS = 5;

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

// Renders again only when what it shows changes: the progress of a run reaches the Analyze
// button alone.
export const InputCard = memo(function InputCard(props) {
  const { t, lang, N, K, T, G, setParam, text, setText, clearTickets, applySample, clearAll } = props;
  const { total, parsedInfo, validationError, checking, runAnalyze } = props;
  const params = { N, K, T, G };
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
});
