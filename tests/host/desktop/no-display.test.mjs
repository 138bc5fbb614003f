// Without any display the executable cannot start its window, and a display lost while it
// runs ends the run: either way it says so on standard error and exits with code 101.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { privateHome, startAnalyser, waitFor, windowContrast, windowsOf } from './lib/host.mjs';
import { startXvfb } from './lib/xvfb.mjs';

let home;
before(async () => (home = await privateHome()));
after(async () => home?.remove());

test('no DISPLAY and no WAYLAND_DISPLAY: a message on standard error and exit code 101', async () => {
  const { exited } = startAnalyser(home.env(null));
  const result = await exited;
  assert.equal(result.code, 101);
  assert.equal(
    result.stderr,
    'error while running the application: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n'
  );
});

test('an unreachable display is named in the message', async () => {
  const { exited } = startAnalyser(home.env(':987'));
  const result = await exited;
  assert.equal(result.code, 101);
  assert.equal(result.stderr, 'error while running the application: cannot open display :987\n');
});

test('losing the display while the window is open: the run-failure line with its reason and exit code 101', async () => {
  const x = await startXvfb();
  const { child, exited } = startAnalyser(home.env(x.display));
  try {
    const [id] = await waitFor('the window', () => windowsOf(child.pid, 'KV ANALYSER', x.display).then((ids) => ids.length && ids));
    await waitFor('the page to be drawn', async () => (await windowContrast(id, x.display)) > 0.05);
    await x.stop();
    const result = await exited;
    assert.equal(result.signal, null);
    assert.equal(result.code, 101, result.stderr);
    assert.ok(result.stderr.split('\n').includes(`error while running the application: lost the connection to display ${x.display}`), result.stderr);
  } finally {
    if (child.exitCode === null) child.kill('SIGKILL');
    await x.stop();
  }
});
