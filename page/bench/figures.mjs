// A run's figures in one shape, whoever counted them: { draws, covered, levels: { L: { min,
// max, sum } } }, every figure a decimal string (sums may pass 2^53), so the walk, the yardstick
// and the in-page reference compare to the last digit.

// The walk's figures from run.finish(). Self-contained: the window benchmark sends its source
// into the page.
export function walkFigures({ result, gStats }) {
  const levels = {};
  for (const L of gStats.levels) {
    const { min, max, sum } = gStats.stats[L];
    levels[L] = { min: String(min), max: String(max), sum: String(sum) };
  }
  return { draws: String(result.total), covered: String(result.covered), levels };
}

// The yardstick's figures from its JSON line, with its seconds and peak memory. Integers are
// read as the digits written (JSON.parse would round those past 2^53).
export function yardstickFigures(line) {
  const json = JSON.parse(line.replace(/(:\s*)(\d+)(?=\s*[,}])/g, '$1"$2"'));
  const levels = {};
  for (const [L, { min, max, sum }] of Object.entries(json.levels)) levels[L] = { min, max, sum };
  return { draws: json.draws, covered: json.covered, levels, seconds: json.seconds, maxRSSkB: Number(json.maxRSSkB) };
}

// What differs between two sets of figures, as short phrases (none when they agree).
export function differences(ours, theirs) {
  const differ = [];
  for (const key of ['draws', 'covered']) {
    if (ours[key] !== theirs[key]) differ.push(`${key} ${ours[key]} vs ${theirs[key]}`);
  }
  for (const L of new Set([...Object.keys(ours.levels), ...Object.keys(theirs.levels)])) {
    const a = ours.levels[L];
    const b = theirs.levels[L];
    if (!a || !b) differ.push(`level ${L} only on one side`);
    else for (const key of ['min', 'max', 'sum']) if (a[key] !== b[key]) differ.push(`level ${L} ${key} ${a[key]} vs ${b[key]}`);
  }
  return differ;
}
