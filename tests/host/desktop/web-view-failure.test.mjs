// A web view that cannot start: WebKit's web content process is made to end as it starts
// (a preloaded library of this test aborts it; the sandbox is switched off so the library
// reaches that process). The user gets the error dialog; once it is closed the process
// writes the set-up failure and exits with code 101. The same when the session names an
// accessibility bus that is gone, as after an earlier session's runtime folder was removed:
// the sandbox cannot bind it, and the failure names that bus.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { startXvfb } from './lib/xvfb.mjs';
import { closeWindow, privateHome, screenshot, startAnalyser, waitFor, windowsOf } from './lib/host.mjs';

let x;
let home;
before(async () => {
  x = await startXvfb();
  home = await privateHome();
});
after(async () => {
  await x?.stop();
  await home?.remove();
});

// Runs the executable until its error dialog, closes it, and gives back what it wrote.
async function failedStart(env, picture) {
  const { child, exited, errorsSoFar } = startAnalyser(env);
  try {
    const [dialog] = await waitFor('the error dialog', () => windowsOf(child.pid, 'Error', x.display).then((ids) => ids.length && ids));
    if (picture) await screenshot(picture, x.display);
    assert.equal(child.exitCode, null, 'the process waits for the dialog');
    assert.doesNotMatch(errorsSoFar(), /Failed to setup app/);

    await closeWindow(dialog, x.display);
    const result = await exited;
    assert.equal(result.code, 101);
    return result.stderr;
  } finally {
    if (child.exitCode === null) child.kill('SIGKILL');
  }
}

test('the error dialog comes first, then "Failed to setup app: " and exit code 101', async () => {
  const env = {
    ...home.env(x.display),
    LD_PRELOAD: process.env.KV_CRASH_WEB_PROCESS,
    WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1',
  };
  const stderr = await failedStart(env, 'desktop-webview-error.png');
  assert.match(stderr, /^Failed to setup app: the web view could not start: .+\n$/);
  assert.doesNotMatch(stderr, /accessibility bus/);
});

test('an accessibility bus that is gone is named as the cause', async () => {
  // Not the test's runtime folder: an earlier start may have made a live bus there.
  const bus = `unix:path=${join(home.root, 'removed-runtime', 'at-spi', 'bus_0')}`;
  const stderr = await failedStart({ ...home.env(x.display), AT_SPI_BUS_ADDRESS: bus });
  // The last line; the accessibility libraries and the sandbox warn before it.
  const line = stderr.trimEnd().split('\n').pop();
  const named = `Failed to setup app: the web view could not start: the accessibility bus ${bus} cannot be reached: `;
  assert.ok(line.startsWith(named), stderr);
  assert.match(line, /No such file or directory; .+$/);
});
