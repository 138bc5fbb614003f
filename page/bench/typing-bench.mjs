// Typing benchmark (not a test): what a paste into the ticket box, one keystroke in it and a
// change of T cost when the box holds many lines, plain ("1 2 3 4 5 6") or with a prefix
// ("12: 1 2 3 4 5 6"), and what a press of Analyze costs before its run shows progress, in
// Chromium.
// Per keystroke: the page's own script time (the input event, with React's render and
// commit), and the whole time from the key to the next frame, which also holds the browser's
// own editing of the text area; a plain text area with the same text, outside the page, gives
// that floor. Run after `npm run build`.
import { startSession } from "../chromium/session.mjs";
import { installStallProbe, resetStalls, readStalls } from "../chromium/stall-probe.mjs";

const LINE_COUNTS = (process.env.LINES || "10000,30000,100000").split(",").map(Number);
const KEYS = 10;

const KINDS = ["plain", "prefixed"];

// Lines of a wheel for N = 49, T = 6, every one valid; "prefixed" puts "i: " before each.
function ticketText(lines, kind) {
  const out = [];
  for (let i = 0; i < lines; i++) {
    const nums = new Set();
    for (let j = 0; j < 6; j++) nums.add(((i * 7 + j * 11) % 49) + 1);
    out.push((kind === "prefixed" ? i + 1 + ": " : "") + [...nums].join(" "));
  }
  return out.join("\n");
}

// One input event carrying the whole text, as a paste gives (typing it in would take long).
function paste(page, selector, text) {
  return page.evaluate(
    ([sel, value]) => {
      const box = document.querySelector(sel);
      Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value").set.call(box, value);
      box.dispatchEvent(new Event("input", { bubbles: true }));
    },
    [selector, text],
  );
}

// Times the input events: from the first listener (window, capturing) to the last (window,
// bubbling, after React's own on the root).
function installInputTimer() {
  const timer = { start: 0, script: [] };
  window.addEventListener("input", () => (timer.start = performance.now()), true);
  window.addEventListener("input", () => timer.script.push(performance.now() - timer.start));
  window.__inputTimer = timer;
}

const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// One change (a paste, a new T): the page's script time for its input event and the longest
// frame gap until a frame after it was drawn.
async function oneChange(page, change) {
  await resetStalls(page);
  await page.evaluate(() => window.__inputTimer && (window.__inputTimer.script.length = 0));
  await change();
  await nextFrame(page);
  const { gap } = await readStalls(page);
  const script = await page.evaluate(() => window.__inputTimer.script.reduce((a, b) => a + b, 0));
  return `script ${script.toFixed(0)} ms, frame gap ${gap.toFixed(0)} ms`;
}

// Presses KEYS keys at the end of the box (a new last line, then its removal): per key the
// page's script time and the longest frame gap until a frame after the key was drawn.
async function typeKeys(page, selector) {
  await page.locator(selector).focus();
  await page.keyboard.press("Control+End");
  const keys = [];
  for (let i = 0; i < KEYS; i++) {
    await resetStalls(page);
    await page.evaluate(() => window.__inputTimer && (window.__inputTimer.script.length = 0));
    await page.keyboard.press(i % 2 === 0 ? "Enter" : "Backspace");
    await nextFrame(page);
    const { gap } = await readStalls(page);
    const script = await page.evaluate(() => (window.__inputTimer ? window.__inputTimer.script[0] : 0));
    keys.push({ gap, script });
  }
  const median = (k) => keys.map((w) => w[k]).sort((a, b) => a - b)[keys.length >> 1].toFixed(0);
  const worst = (k) => Math.max(...keys.map((w) => w[k])).toFixed(0);
  return { median, worst };
}

const session = await startSession();
const probes = ({ stall, input }) => {
  (0, eval)(`(${stall})()`);
  (0, eval)(`(${input})()`);
};
const probeArg = { stall: String(installStallProbe), input: String(installInputTimer) };
try {
  for (const lines of LINE_COUNTS) {
    for (const kind of KINDS) {
      const text = ticketText(lines, kind);

      const plain = await session.openPage({ initScript: probes, initArg: probeArg });
      await plain.setContent('<textarea id="plain" spellcheck="false" style="width:340px;height:300px"></textarea>');
      await plain.evaluate((fn) => (0, eval)(`(${fn})()`), String(installStallProbe));
      await paste(plain, "#plain", text);
      const floor = await typeKeys(plain, "#plain");
      await plain.context().close();

      const page = await session.openPage({ initScript: probes, initArg: probeArg });
      page.setDefaultTimeout(0); // a slow reading is what is measured, not a failure
      await page.fill('input[name="N"]', "49");
      await page.fill('input[name="K"]', "6");
      await page.fill('input[name="T"]', "6");
      const pasted = await oneChange(page, () => paste(page, "#tickets", text));
      const count = await page.locator("#ticket-count").innerText();
      console.log(`${lines} ${kind} lines (${count}): paste ${pasted}`);
      const typed = await typeKeys(page, "#tickets");
      console.log(
        `  per keystroke script ${typed.median("script")} ms median, ${typed.worst("script")} ms worst; ` +
          `key to frame ${typed.median("gap")} ms median, ${typed.worst("gap")} ms worst ` +
          `(a plain text area: ${floor.median("gap")} ms, ${floor.worst("gap")} ms)`,
      );
      const tChanged = await oneChange(page, () => page.fill('input[name="T"]', "5"));
      await page.fill('input[name="T"]', "6");
      console.log(`  T changed: ${tChanged}`);

      // One press of Analyze with every line valid: the time until the run shows its progress.
      await page.fill('input[name="G"]', "3");
      await resetStalls(page);
      const pressed = Date.now();
      await page.click("#analyze");
      await page.locator("#analyze", { hasText: /%/ }).waitFor();
      const { task } = await readStalls(page);
      console.log(`  Analyze: progress shown after ${Date.now() - pressed} ms, longest task ${task.toFixed(0)} ms`);
      await page.context().close();
    }
  }
} finally {
  await session.close();
}
