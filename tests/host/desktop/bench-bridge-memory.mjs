// Benchmark, not a test: how much one large bridge call raises the real host's peak memory.
// Needs a test build and Xvfb:
//   KV_ANALYSER=build-test/src/kv-analyser node tests/host/desktop/bench-bridge-memory.mjs
// Each case runs in a fresh host process and prints the message size, the time until the
// answer is back in the page, the CPU time the window's thread spent meanwhile and the growth
// of the host's peak resident memory (VmHWM) caused by that one call. The refused calls show
// what carrying a message costs before any command runs: a command that is not granted, and
// values posted straight to the message handler, as any frame can, that are no message at all
// (an array) or far above the limit.
import { readdir, readFile, readlink, realpath } from 'node:fs/promises';
import { analyser, privateHome } from './lib/host.mjs';
import { pageReady } from './lib/session.mjs';
import { WebDriver } from './lib/webdriver.mjs';
import { startXvfb } from './lib/xvfb.mjs';

const MiB = 1024 * 1024;
// Cases may also be given as arguments: key=components, array=elements or string=MiB ...
const GIVEN = process.argv.slice(2).map((arg) => arg.split('=')).map(([key, n]) => [key, Number(n)]);
const DEFAULT_CASES = [
  ['plugin:opener|open_path', 4 * MiB],
  ['plugin:path|normalize', 4 * MiB],
  ['plugin:path|normalize', 8 * MiB - 64],
  ['plugin:path|normalize', 10 * MiB],
  ['array', 2e7],
  ['string', 256],
];

// Each case sends its message from the page and answers { what, bytes, answer, ms }; the
// time runs from the send to the answer.
const SCRIPT = `const [kind, n, done] = arguments;
  const finish = (what, bytes, sent) => (answer) =>
    done({ what, bytes, answer: String(answer).slice(0, 90), ms: performance.now() - sent });
  if (kind === 'array' || kind === 'string') {
    const value = kind === 'array' ? new Array(n).fill(0) : 'a'.repeat(n * 1024 * 1024);
    const what = kind === 'array' ? 'array of ' + n + ' elements' : 'string of ' + n + ' MiB';
    const sent = performance.now();
    const end = finish(what, kind === 'array' ? 2 * n : n * 1024 * 1024, sent);
    webkit.messageHandlers.kv.postMessage(value).then(end, end);
  } else {
    const args = { path: 'a/'.repeat(n) };
    const bytes = JSON.stringify({ cmd: kind, args }).length;
    const sent = performance.now();
    __HOST__.core.invoke(kind, args).then(
      (value) => finish(kind + ' "a/" x ' + n, bytes, sent)(String(value).length + ' chars'),
      (error) => finish(kind + ' "a/" x ' + n, bytes, sent)('error ' + String(error)));
  }`;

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

// CPU seconds the window's thread (the process's first thread) has used so far.
async function windowThreadSeconds(pid) {
  const stat = await readFile(`/proc/${pid}/task/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100; // utime + stime, in ticks of 1/100 s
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
    const cpuBefore = await windowThreadSeconds(pid);
    const outcome = await driver.executeAsync(SCRIPT, key, components);
    const growth = (await peakMiB(pid)) - before;
    const cpu = (await windowThreadSeconds(pid)) - cpuBefore;
    const size = outcome.bytes / MiB;
    console.log(
      `${outcome.what}: message ${size.toFixed(1)} MiB, answer in ${(outcome.ms / 1000).toFixed(2)} s ` +
        `(window thread ${cpu.toFixed(2)} s of CPU): ` +
        `${outcome.answer}; peak ${before.toFixed(0)} -> +${growth.toFixed(1)} MiB (${(growth / size).toFixed(1)}x the message)`
    );
  } finally {
    await driver?.quit().catch(() => {});
    await x.stop();
    await home.remove();
  }
}

for (const [key, components] of GIVEN.length ? GIVEN : DEFAULT_CASES) await measure(key, components);
