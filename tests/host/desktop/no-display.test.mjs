// Without any display the executable cannot start its window: it says so on standard
// error and exits with code 101.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { privateHome, startAnalyser } from './lib/host.mjs';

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
