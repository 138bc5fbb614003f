// The test build of kv-analyser on a private X display, driven through WebDriver, for the
// window benchmarks. Needs a build with KV_TEST_AUTOMATION=ON (`KV_TEST_AUTOMATION=ON
// scripts/build.sh`); KV_ANALYSER may name another executable.
import { existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { privateHome, waitFor } from '../../tests/host/desktop/lib/host.mjs';
import { WebDriver } from '../../tests/host/desktop/lib/webdriver.mjs';
import { startXvfb } from '../../tests/host/desktop/lib/xvfb.mjs';
import { SETTLE } from './measure-run.mjs';

// A freshly started window whose page has settled: { driver, task(name, script, ...args) (see
// pageTask), close() }.
export async function openWindow() {
  const binary = process.env.KV_ANALYSER ?? fileURLToPath(new URL('../../build-test/src/kv-analyser', import.meta.url));
  if (!existsSync(binary)) {
    console.error(`no executable at ${binary}: run KV_TEST_AUTOMATION=ON scripts/build.sh first`);
    process.exit(1);
  }
  const x = await startXvfb();
  const home = await privateHome();
  let driver;
  const close = async () => {
    await driver?.quit().catch(() => {});
    await x.stop();
    await home.remove();
  };
  try {
    driver = await WebDriver.start({ binary, env: home.env(x.display) });
    await waitFor('the analyser page', () => driver.execute('return !!document.getElementById("analyze")').catch(() => false));
    // The page compiles and styles itself for a while after it first shows: wait until it
    // paints at a steady rate, so that the figures are the page's own.
    await driver.execute(SETTLE);
    await waitFor('a settled page', () => driver.execute('return window.__kvSettled'), { attempts: 600, pauseMs: 50 });
  } catch (error) {
    await close();
    throw error;
  }
  return { driver, task: (name, script, ...args) => pageTask(driver, name, script, ...args), close };
}

// Runs `use(driver)` against a freshly started window whose page has settled.
export async function withWindow(use) {
  const window = await openWindow();
  try {
    await use(window.driver);
  } finally {
    await window.close();
  }
}

// Runs a page script that leaves its outcome in window[name], and waits for it.
export async function pageTask(driver, name, script, ...args) {
  await driver.execute(`window.${name} = null;\n${script}`, ...args);
  const out = await waitFor(name, () => driver.execute(`return window.${name}`), { attempts: 36000, pauseMs: 50 });
  if (out.error) throw new Error(out.error);
  return out;
}
