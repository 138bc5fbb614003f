// The results card: the empty state before any run, then the coverage, its verdict, the
// draw counts, the guaranteed-hits table, the coverage bar and the promotional banner.
import { HeadingRow, Pill, totalShown } from "./card-parts.jsx";
import { KORVATEK_URL, openExternal } from "./links.js";
import { memo } from "./react.js";
import { verdictOf } from "./verdict.js";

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

// Renders again only when what it shows changes, never for the progress of a run.
export const ResultsCard = memo(function ResultsCard({ t, lang, K, N, T, result, exact, gStats, coveragePct }) {
  return (
    <section id="results-card" className="lg:min-h-0 lg:h-full rounded-[20px] bg-zinc-900 border border-zinc-800 overflow-hidden">
      <div className="h-full bg-[#0a0a0d] p-4">
        {result ? (
          <ResultsView t={t} lang={lang} K={K} N={N} T={T} result={result} exact={exact} gStats={gStats} coveragePct={coveragePct} />
        ) : (
          <EmptyResults t={t} />
        )}
      </div>
    </section>
  );
});
