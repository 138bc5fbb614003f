// The real executable on a private X display: one centred 1200 x 800 window titled
// "KV ANALYSER", and closing it ends the process with exit code 0, even while a bridge
// command is still running.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { startXvfb } from './lib/xvfb.mjs';
import { execFile } from 'node:child_process';
import { access, readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { closeWindow, privateHome, screenshot, startAnalyser, waitFor, windowContrast, windowIcons, windowInfo, windowsOf } from './lib/host.mjs';

const run = promisify(execFile);

let x;
let home;
before(async () => {
  x = await startXvfb({ width: 1920, height: 1080 });
  home = await privateHome();
});
after(async () => {
  await x?.stop();
  await home?.remove();
});

test('the window appears once, centred at 1200 x 800, and closing it exits with 0', async () => {
  const { child, exited } = startAnalyser(home.env(x.display));
  try {
    const [id, ...others] = await waitFor('the window', () => windowsOf(child.pid, 'KV ANALYSER', x.display).then((ids) => ids.length && ids));
    assert.deepEqual(others, [], 'exactly one window');

    const info = await windowInfo(id, x.display);
    assert.deepEqual(info, { title: 'KV ANALYSER', x: 360, y: 140, width: 1200, height: 800 });

    // The window's icon is the 256-pixel image of icons/icon.ico, as ImageMagick reads it.
    const icons = await windowIcons(id, x.display, join(home.root, 'icon.rgba'));
    assert.deepEqual(icons.sizes, ['256x256']);
    const { stdout: expected } = await run('convert', [`${process.env.KV_ICON_FILE}[0]`, '-depth', '8', 'rgba:-'], {
      encoding: 'buffer',
      maxBuffer: 1 << 20,
    });
    assert.equal(icons.first.length, 262144);
    assert.ok(icons.first.equals(expected), 'the icon pixels equal the icon file');

    // The picture is taken once the analyser has drawn its parts.
    await waitFor('the page to be drawn', async () => (await windowContrast(id, x.display)) > 0.05);
    await screenshot('desktop-window.png', x.display);

    await closeWindow(id, x.display);
    const result = await exited;
    assert.equal(result.signal, null);
    assert.equal(result.code, 0, result.stderr);
  } finally {
    if (child.exitCode === null) child.kill('SIGKILL');
  }
});

// The names of the kernel functions the process's threads are sleeping in.
async function sleepingIn(pid) {
  const threads = await readdir(`/proc/${pid}/task`).catch(() => []);
  return Promise.all(threads.map((tid) => readFile(`/proc/${pid}/task/${tid}/wchan`, 'utf8').then((name) => ({ tid, name }), () => ({ tid, name: '' }))));
}

test('closing the window ends the process while a bridge command is still running', async () => {
  const slow = await privateHome();
  // GIO reads the user's default applications before it opens an address. Made a named
  // pipe that nobody writes to, that file holds the opening worker thread in open() for as
  // long as the test wants.
  await run('mkfifo', [join(slow.config, 'mimeapps.list')]);
  const { child, exited } = startAnalyser(slow.env(x.display));
  try {
    const [id] = await waitFor('the window', () => windowsOf(child.pid, 'KV ANALYSER', x.display).then((ids) => ids.length && ids));
    await waitFor('the page to be drawn', async () => (await windowContrast(id, x.display)) > 0.05);
    // The word mark sits in the middle of the 62-pixel header; a click on it opens the
    // maker's address through the bridge.
    await run('xdotool', ['mousemove', '--window', id, '600', '31', 'click', '1'], { env: { ...process.env, DISPLAY: x.display } });
    const blocked = await waitFor('a worker thread waiting on the pipe', async () =>
      (await sleepingIn(child.pid)).find(({ tid, name }) => name === 'wait_for_partner' && tid !== String(child.pid))
    );
    assert.ok(blocked);

    await closeWindow(id, x.display);
    // The bound only keeps a process that never ends from holding the test for ever.
    let timer;
    const bound = new Promise((resolve) => (timer = setTimeout(() => resolve(null), 60000)));
    const result = await Promise.race([exited, bound]);
    clearTimeout(timer);
    assert.notEqual(result, null, 'the process did not end while the command was still running');
    assert.equal(result.signal, null);
    assert.equal(result.code, 0, result.stderr);
  } finally {
    if (child.exitCode === null) child.kill('SIGKILL');
    await slow.remove();
  }
});

test('closing the window at any moment of its start-up exits with 0 and no failure line', async () => {
  // The web content process is held as it starts until the test lets it go (the preloaded
  // library reaches it with the sandbox off), so every held close comes before the first
  // page is taken, however fast or slow the machine.
  const held = (n) => {
    const file = (what) => join(home.root, `held-${n}-${what}`);
    return {
      reached: file('reached'),
      release: file('release'),
      env: {
        ...home.env(x.display),
        LD_PRELOAD: process.env.KV_HELD_WEB_PROCESS,
        WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1',
        KV_HELD_REACHED: file('reached'),
        KV_HELD_RELEASE: file('release'),
      },
    };
  };
  const moments = [
    { name: 'as soon as it is shown', hold: held(1), waitUntilHeld: false },
    { name: 'while its web content process starts', hold: held(2), waitUntilHeld: true },
    { name: 'as soon as it is shown, at normal speed', env: home.env(x.display) },
  ];
  for (const { name, hold, waitUntilHeld, env } of moments) {
    const { child, exited } = startAnalyser(hold ? hold.env : env);
    try {
      const [id] = await waitFor('the window', () => windowsOf(child.pid, 'KV ANALYSER', x.display).then((ids) => ids.length && ids), { pauseMs: 10, attempts: 3000 });
      if (waitUntilHeld) await waitFor('the held web content process', () => access(hold.reached).then(() => true, () => false), { pauseMs: 10, attempts: 3000 });
      await closeWindow(id, x.display);
      const result = await exited;
      assert.equal(result.signal, null, name);
      assert.equal(result.code, 0, `${name}: ${result.stderr}`);
      assert.doesNotMatch(result.stderr, /Failed to setup app|error while running the application/, name);
    } finally {
      if (child.exitCode === null) child.kill('SIGKILL');
      // A process still held lets go and ends with its host.
      if (hold) await writeFile(hold.release, '');
    }
  }
});
