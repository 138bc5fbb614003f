// Whole numbers as decimal digit strings, compared exactly at any length.

// The decimal digits of a whole number given as a Number, a BigInt or a digit string.
export function digitsOf(v) {
  if (typeof v === 'string') return v.replace(/^0+(?=[0-9])/, '');
  return typeof v === 'number' && !Number.isFinite(v) ? String(v) : BigInt(v).toString();
}

// a <= b for digit strings without leading zeros; linear in their length in every engine.
export function digitsAtMost(a, b) {
  return a.length !== b.length ? a.length < b.length : a <= b;
}
