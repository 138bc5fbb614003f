// Stall benchmark (not a test): the longest stall of the page in Chromium while N and K are
// typed key by key until the badge shows the exact C(N,K), and during the first seconds of
// a run over that C(N,K) (T = 1, G = 1, the ticket "1"). Run after `npm run build`.
import { startSession } from "../chromium/session.mjs";
import { installStallProbe, resetStalls, readStalls } from "../chromium/stall-probe.mjs";

// How long a run is watched.
const RUN_WATCH_MS = 5000;

const CASES = [
  { N: "100000", K: "50000" },
  { N: "1000000", K: "500000" },
];

// Types `digits` key by key over what the box holds (an emptied box holds 0).
async function typeOver(page, key, digits) {
  const box = page.locator(`input[name="${key}"]`);
  await box.press("Control+A");
  await box.pressSequentially(digits);
  if ((await box.inputValue()) !== digits) throw new Error(`${key} holds ${await box.inputValue()}`);
}

const session = await startSession();
try {
  // Also without workers, as in an engine that refuses a worker made from the page's script.
  for (const [{ N, K }, workers] of CASES.flatMap((c) => [[c, true], [c, false]])) {
    const page = await session.openPage({
      initScript: ({ off, probe }) => {
        if (off) delete window.Worker;
        (0, eval)(`(${probe})()`);
      },
      initArg: { off: !workers, probe: String(installStallProbe) },
    });
    await resetStalls(page);
    const start = Date.now();
    await typeOver(page, "N", N);
    await typeOver(page, "K", K);
    const typed = Date.now() - start;
    await page.waitForFunction(() => /^C\(N,K\)=\d{12}$/.test(document.getElementById("cnk-badge").textContent), null, {
      timeout: 600_000,
      polling: 50,
    });
    const exact = Date.now() - start;
    const { gap, task } = await readStalls(page);
    console.log(
      `N=${N} K=${K} ${workers ? "(worker)" : "(no worker)"}: typed in ${typed} ms, exact badge after ${exact} ms; ` +
        `longest frame gap ${gap.toFixed(0)} ms, longest task ${task.toFixed(0)} ms`,
    );
    await typeOver(page, "T", "1");
    await typeOver(page, "G", "1");
    await page.fill("#tickets", "1");
    await resetStalls(page);
    await page.click("#analyze");
    await page.waitForTimeout(RUN_WATCH_MS);
    const run = await readStalls(page);
    console.log(
      `  run: ${await page.locator("#analyze").innerText()} after ${RUN_WATCH_MS} ms; ` +
        `longest frame gap ${run.gap.toFixed(0)} ms, longest task ${run.task.toFixed(0)} ms`,
    );
    await page.context().close();
  }
} finally {
  await session.close();
}
