// C(N,K) for the page's badges and tiles, exact as soon as it is known.
import { exactTotalNow } from "./core/combinatorics.js";
import { exactTotalService } from "./exact-total.js";
import { useEffect, useMemo, useState } from "./react.js";

// C(N,K) of digit strings N and K: { num, big, text, approx }, big and text null until the
// exact value is known, approx its size once it is known to be too large to hold. A value
// that comes late for other N or K is never shown. The same object while nothing of it
// changes, so that the parts showing it need not render again.
export function useExactTotal(N, K) {
  const key = N + "," + K;
  const now = useMemo(() => exactTotalNow(N, K), [key]);
  const [late, setLate] = useState(null);
  useEffect(() => (now.deferred ? exactTotalService.request(N, K, (v) => setLate({ key, ...v })) : undefined), [now]);
  const known = late !== null && late.key === key ? late : null;
  return useMemo(() => (known !== null ? { ...now, big: known.big, text: known.text, approx: known.approx } : now), [now, known]);
}
