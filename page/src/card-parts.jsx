// Pieces that both cards show: C(N,K) as a badge shows it, a round badge, a heading row.

// Stands for C(N,K) in the badges until its exact value is known.
const TOTAL_PENDING = "…";

// C(N,K) as the badges show it: the first `cut` digits of its exact value; its size
// ("≈ 10^3010296") when it is too large to hold; TOTAL_PENDING while it is computed.
export function totalShown(total, cut) {
  if (total.text !== null) return cut === undefined ? total.text : total.text.slice(0, cut);
  return total.approx ?? TOTAL_PENDING;
}

// A round mono badge.
export function Pill({ id, size, children }) {
  return (
    <span id={id} className={"mono text-zinc-300 px-2.5 py-0.5 rounded-full bg-zinc-900 border border-zinc-700 whitespace-nowrap " + size}>
      {children}
    </span>
  );
}

// A card's heading row: violet dot and title on the left, a badge on the right.
export function HeadingRow({ id, tone, text, badgeId, badge }) {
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
