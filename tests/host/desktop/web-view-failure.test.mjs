// A web view that cannot start: WebKit's web content process is made to end as it starts
// (a preloaded library of this test aborts it; the sandbox is switched off so the library
// reaches that process). The user gets the error dialog; once it is closed the process
// writes the set-up failure and exits with code 101.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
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

test('the error dialog comes first, then "Failed to setup app: " and exit code 101', async () => {
  const env = {
    ...home.env(x.display),
    LD_PRELOAD: process.env.KV_CRASH_WEB_PROCESS,
    WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1',
  };
  const { child, exited, errorsSoFar } = startAnalyser(env);
  try {
    const [dialog] = await waitFor('the error dialog', () => windowsOf(child.pid, 'Error', x.display).then((ids) => ids.length && ids));
    await screenshot('desktop-webview-error.png', x.display);
    assert.equal(child.exitCode, null, 'the process waits for the dialog');
    assert.doesNotMatch(errorsSoFar(), /Failed to setup app/);

    await closeWindow(dialog, x.display);
    const result = await exited;
    assert.equal(result.code, 101);
    assert.match(result.stderr, /^Failed to setup app: the web view could not start: .+\n$/);
  } finally {
    if (child.exitCode === null) child.kill('SIGKILL');
  }
});
