// The header: the logo tile and title, the maker's word mark, the language switch.
import { KORVATEK_URL, WORD_MARK, openExternal } from "./links.js";
import { memo } from "./react.js";

export const Header = memo(function Header({ t, lang, setLang }) {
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
});
