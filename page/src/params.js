// What a parameter box holds: the whole number its text begins with, never below 0, as its
// decimal digits, so that a value of any length keeps every digit (a Number would turn 22
// digits into "1e+21" and 310 into Infinity). Read as parseInt reads: leading white space, a
// sign, then digits, so "2.9" is 2, "1e5" is 1, "+8" is 8 and "" is 0.
export function paramDigits(text) {
  const m = /^([+-]?)([0-9]+)/.exec(String(text).trimStart());
  if (m === null || m[1] === "-") return "0";
  return m[2].replace(/^0+(?=[0-9])/, "");
}

// The same value as a Number (Infinity beyond the range of a double).
export function toParam(text) {
  return Number(paramDigits(text));
}
