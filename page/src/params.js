// What a parameter box holds: the whole number its text begins with, never below 0.
// parseInt reads a leading sign and digits only, so "2.9" is 2, "1e5" is 1 and "" is NaN.
export function toParam(text) {
  const n = parseInt(String(text), 10);
  return Number.isNaN(n) ? 0 : Math.max(0, n);
}
