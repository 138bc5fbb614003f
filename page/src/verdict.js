// The verdict of a coverage percentage, taken unrounded: full from 99.9999 on (one draw in
// a million or fewer left uncovered), amber partial from 90, white partial below.
export function verdictOf(pct) {
  if (pct >= 99.9999) {
    return { full: true, pctClass: "text-emerald-400", badgeClass: "bg-emerald-500/15 border-emerald-500/30 text-emerald-300" };
  }
  if (pct >= 90) {
    return { full: false, pctClass: "text-amber-300", badgeClass: "bg-amber-500/10 border-amber-500/25 text-amber-300" };
  }
  return { full: false, pctClass: "text-white", badgeClass: "bg-white/10 border-white/20 text-zinc-300" };
}
