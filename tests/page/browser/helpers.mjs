// Shared set-up of the browser tests: one session of the page in Chromium per test file
// (page/chromium/session.mjs), and what the tests do with its pages.
import { startSession, root } from "../../../page/chromium/session.mjs";

export { root };

// Fills the four parameter boxes (only the keys given).
export async function setParams(page, params) {
  for (const [key, value] of Object.entries(params)) {
    await page.fill(`input[name="${key}"]`, String(value));
  }
}

export const textOf = (page, selector) => page.locator(selector).innerText();

// Computed colour of a property, as Chromium reports it.
export const styleOf = (page, selector, prop = "color") =>
  page.locator(selector).first().evaluate((el, p) => getComputedStyle(el)[p], prop);

// Tailwind palette colours as Chromium reports them.
export const COLOURS = {
  white: "rgb(255, 255, 255)",
  "emerald-300": "oklch(0.845 0.143 164.978)",
  "emerald-400": "oklch(0.765 0.177 163.223)",
  "amber-300": "oklch(0.879 0.169 91.605)",
  "zinc-100": "oklch(0.967 0.001 286.375)",
  "zinc-200": "oklch(0.92 0.004 286.32)",
  "zinc-300": "oklch(0.871 0.006 286.286)",
  "zinc-500": "oklch(0.552 0.016 285.938)",
  "violet-500": "oklch(0.606 0.25 292.717)",
};

export async function runAnalyzeAndWait(page) {
  await page.click("#analyze");
  await page.locator("#coverage-pct").waitFor();
}

// A bound for each browser test, so that a page stuck in a loop fails instead of hanging.
export const BOUND = { timeout: 120_000 };

// Per test file: one session, every page's errors checked and no request left the machine.
export function useSession({ before, after, afterEach }) {
  const state = { session: null, pages: [] };
  before(async () => {
    state.session = await startSession();
  });
  afterEach(async () => {
    const pages = state.pages.splice(0);
    for (const page of pages) {
      const errors = page.errors;
      await page.context().close();
      if (errors.length) throw new Error(`page errors: ${errors.join("; ")}`);
    }
    const blocked = state.session.blocked.splice(0);
    if (blocked.length) throw new Error(`requests left the machine: ${blocked.join(", ")}`);
  });
  after(async () => {
    await state.session?.close();
  });
  return async (options) => {
    // A wait on the page (a click, a text that is to show) is bounded only by its test.
    const page = await state.session.openPage({ ...options, timeout: BOUND.timeout });
    state.pages.push(page);
    return page;
  };
}
