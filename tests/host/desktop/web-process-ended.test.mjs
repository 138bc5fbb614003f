// A web content process that ends unexpectedly: the window loads its page again, and the
// page works once more, time after time. A replacement that dies as it starts, before it has
// reported itself, ends the run inside WebKit; the host makes that an orderly end: a dialog,
// then the run failure and exit code 101 rather than a crash. WebDriver ends its session when
// the page's process dies, so the page is driven as a user would: a click on the word mark,
// which the page sends through the host bridge to the test's recording default handler.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { installRecordingHandler } from './lib/default-handler.mjs';
import { closeWindow, privateHome, startAnalyser, waitFor, windowContrast, windowsOf } from './lib/host.mjs';
import { startXvfb } from './lib/xvfb.mjs';

const run = promisify(execFile);
const MAKER = 'https://korvatek.com';

let x;
let home;
let handler;
before(async () => {
  x = await startXvfb();
  home = await privateHome();
  handler = await installRecordingHandler(home);
});
after(async () => {
  await x?.stop();
  await home?.remove();
});

// The WebKit web content processes started under `root` (the kernel shortens the name).
async function webProcesses(root) {
  const all = [];
  for (const pid of await readdir('/proc')) {
    if (!/^\d+$/.test(pid)) continue;
    const stat = await readFile(`/proc/${pid}/stat`, 'utf8').catch(() => null);
    const match = stat?.match(/^\d+ \((.*)\) \S+ (\d+)/s);
    if (match) all.push({ pid: Number(pid), name: match[1], parent: Number(match[2]) });
  }
  const below = new Set([root]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const p of all) {
      if (below.has(p.parent) && !below.has(p.pid)) {
        below.add(p.pid);
        grew = true;
      }
    }
  }
  return all.filter((p) => below.has(p.pid) && p.name.startsWith('WebKitWebProces')).map((p) => p.pid);
}

// Clicks the word mark (the middle of the 62-pixel header) until the page has sent its
// address: a click on a page that is not back yet goes nowhere.
async function clickWordMarkUntilOpened(id) {
  const before = (await handler.lines()).length;
  await waitFor('the word mark to open its address', async () => {
    await run('xdotool', ['mousemove', '--window', id, '600', '31', 'click', '1'], { env: { ...process.env, DISPLAY: x.display } });
    await new Promise((resolve) => setTimeout(resolve, 200));
    return (await handler.lines()).length > before;
  });
  const opened = (await handler.lines()).slice(before);
  assert.ok(opened.every((line) => line === MAKER), opened.join('\n'));
}

test('killing the web content process brings the page back, each time', async () => {
  const { child, exited } = startAnalyser(home.env(x.display));
  try {
    const [id] = await waitFor('the window', () => windowsOf(child.pid, 'KV ANALYSER', x.display).then((ids) => ids.length && ids));
    await waitFor('the page to be drawn', async () => (await windowContrast(id, x.display)) > 0.05);
    await clickWordMarkUntilOpened(id);

    for (let round = 1; round <= 2; round++) {
      const [killed, ...others] = await webProcesses(child.pid);
      assert.ok(killed, 'a web content process runs');
      assert.deepEqual(others, [], 'one web content process');
      process.kill(killed, 'SIGKILL');
      // WebKit starts a new content process only for a new load.
      const [fresh] = await waitFor('a new web content process', async () => {
        const now = await webProcesses(child.pid);
        return now.length === 1 && now[0] !== killed && now;
      });
      assert.notEqual(fresh, killed);
      await clickWordMarkUntilOpened(id);
      assert.equal(child.exitCode, null, `round ${round}: the process still runs`);
    }
  } finally {
    if (child.exitCode === null) child.kill('SIGKILL');
    await exited;
  }
});

test('a replacement process that dies as it starts ends the run in order', async () => {
  // Content processes started once the file exists end as they start (the preloaded library
  // reaches them with the sandbox off), before they can report themselves to the host.
  const crashWhen = join(home.root, 'crash-from-now-on');
  const { child, exited } = startAnalyser({
    ...home.env(x.display),
    LD_PRELOAD: process.env.KV_CRASH_WEB_PROCESS,
    WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1',
    KV_CRASH_WHEN: crashWhen,
  });
  try {
    const [id] = await waitFor('the window', () => windowsOf(child.pid, 'KV ANALYSER', x.display).then((ids) => ids.length && ids));
    await waitFor('the page to be drawn', async () => (await windowContrast(id, x.display)) > 0.05);
    await writeFile(crashWhen, '');
    const [running] = await webProcesses(child.pid);
    assert.ok(running, 'a web content process runs');
    process.kill(running, 'SIGKILL');
    const [dialog] = await waitFor('the error dialog', () => windowsOf(child.pid, 'Error', x.display).then((ids) => ids.length && ids));
    assert.equal(child.exitCode, null, 'the process waits for the dialog');
    await closeWindow(dialog, x.display);
    const result = await exited;
    assert.deepEqual([result.code, result.signal], [101, null]);
    const line = result.stderr.trimEnd().split('\n').pop();
    assert.ok(line.startsWith('error while running the application: the web content process of window "main" could not start again: '), result.stderr);
  } finally {
    if (child.exitCode === null) child.kill('SIGKILL');
    await exited;
  }
});
