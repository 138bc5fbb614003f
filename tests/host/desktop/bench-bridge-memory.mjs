// Benchmark, not a test: how much one large bridge call raises the real host's peak memory.
// Needs a test build and Xvfb:
//   KV_ANALYSER=build-test/src/kv-analyser node tests/host/desktop/bench-bridge-memory.mjs
// Each case runs in a fresh host process and prints the message size and the growth of
// the host's peak resident memory (VmHWM) caused by that one call. The refused call shows
// what carrying the message costs before any command runs.
import { readdir, readFile, readlink, realpath } from 'node:fs/promises';
import { analyser, privateHome } from './lib/host.mjs';
import { pageReady } from './lib/session.mjs';
import { WebDriver } from './lib/webdriver.mjs';
import { startXvfb } from './lib/xvfb.mjs';

const MiB = 1024 * 1024;
// Cases may also be given as arguments: key=components ...
const GIVEN = process.argv.slice(2).map((arg) => arg.split('=')).map(([key, n]) => [key, Number(n)]);
const DEFAULT_CASES = [
  ['plugin:opener|open_path', 4 * MiB],
  ['plugin:path|normalize', 4 * MiB],
  ['plugin:path|normalize', 8 * MiB - 64],
  ['plugin:path|normalize', 10 * MiB],
];

// The kv-analyser process that runs with these private folders.
async function hostPid(home) {
  const binary = await realpath(analyser);
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if ((await readlink(`/proc/${entry}/exe`)) !== binary) continue;
      const environ = await readFile(`/proc/${entry}/environ`, 'latin1');
      if (environ.split('\0').includes(`XDG_RUNTIME_DIR=${home.runtime}`)) return Number(entry);
    } catch {
      // a process that ended meanwhile, or someone else's
    }
  }
  throw new Error('kv-analyser is not running');
}

async function peakMiB(pid) {
  const status = await readFile(`/proc/${pid}/status`, 'utf8');
  return Number(/VmHWM:\s+(\d+) kB/.exec(status)[1]) / 1024;
}

async function measure(key, components) {
  const x = await startXvfb();
  const home = await privateHome();
  let driver;
  try {
    driver = await WebDriver.start({ binary: analyser, env: home.env(x.display) });
    await pageReady(driver);
    const pid = await hostPid(home);
    const before = await peakMiB(pid);
    const outcome = await driver.executeAsync(
      `const [key, components, done] = arguments;
       const args = { path: 'a/'.repeat(components) };
       const bytes = JSON.stringify({ cmd: key, args }).length;
       __HOST__.core.invoke(key, args).then(
         (value) => done({ bytes, answer: String(value).length + ' chars' }),
         (error) => done({ bytes, answer: 'error ' + String(error).slice(0, 60) }));`,
      key,
      components
    );
    const growth = (await peakMiB(pid)) - before;
    const size = outcome.bytes / MiB;
    console.log(
      `${key} "a/" x ${components}: message ${size.toFixed(1)} MiB, ${outcome.answer}; ` +
        `peak ${before.toFixed(0)} -> +${growth.toFixed(1)} MiB (${(growth / size).toFixed(1)}x the message)`
    );
  } finally {
    await driver?.quit().catch(() => {});
    await x.stop();
    await home.remove();
  }
}

for (const [key, components] of GIVEN.length ? GIVEN : DEFAULT_CASES) await measure(key, components);
