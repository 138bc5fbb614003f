// The real executable on a private X display: one centred 1200 x 800 window titled
// "KV ANALYSER", and closing it ends the process with exit code 0.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { startXvfb } from './lib/xvfb.mjs';
import { execFile } from 'node:child_process';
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
