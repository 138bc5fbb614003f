// Chromium benchmark (not a test): the window benchmark's wheels and figures (see
// page-bench.mjs) with the page from dist/ in headless Debian Chromium. Run `node
// page/bench/browser-bench.mjs [part of a wheel's label ...] [--runs N] [--fresh] [--busy N]`
// after `npm run build`.
import { startSession } from '../../tests/page/browser/helpers.mjs';
import { SETTLE } from './measure-run.mjs';
import { benchOptions, benchPages } from './page-bench.mjs';

const session = await startSession();
try {
  await benchPages(async () => {
    const page = await session.openPage();
    // Runs a page script that leaves its outcome in window[name], and waits for it.
    const task = async (name, script, ...args) => {
      await page.evaluate(([n, s, a]) => { window[n] = null; new Function(s)(...a); }, [name, script, args]);
      const out = await (await page.waitForFunction((n) => window[n], name, { timeout: 0, polling: 50 })).jsonValue();
      if (out.error) throw new Error(out.error);
      return out;
    };
    await page.evaluate(SETTLE);
    await page.waitForFunction(() => window.__kvSettled, null, { timeout: 30_000, polling: 50 });
    return { task, close: () => page.context().close() };
  }, 'page', benchOptions());
} finally {
  await session.close();
}
