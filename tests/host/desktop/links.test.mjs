// The maker's links and the link-click scripts, end to end: page, host bridge, access
// check, plug-in, GIO, and a default handler of the test's own that records each address.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installRecordingHandler } from './lib/default-handler.mjs';
import { waitFor } from './lib/host.mjs';
import { invoke, markerSentinel, useSession } from './lib/session.mjs';

const MAKER = 'https://korvatek.com';
const ONLY_OPENER = 'https://-x.org/';
let handler;
const session = useSession(async (home) => (handler = await installRecordingHandler(home)));

// Opens a marker address through the bridge; launches already made reach the record first.
const sentinel = markerSentinel(session);

// Adds a link to the page for one click.
function addLink(href, target) {
  return session.driver.execute(
    `const a = document.createElement('a');
     a.id = 'test-link'; a.href = arguments[0]; a.textContent = 'test link';
     if (arguments[1]) a.target = arguments[1];
     a.style.cssText = 'position:fixed;left:10px;top:10px;z-index:9999;padding:8px;background:white';
     document.getElementById('test-link')?.remove();
     document.body.appendChild(a);`,
    href,
    target ?? null
  );
}

test("a click on the word mark opens the maker's address once", async () => {
  await session.driver.click(await session.driver.find('#word-mark'));
  await handler.arrived(1);
  assert.deepEqual(await handler.since(sentinel), [MAKER]);
});

test('a click on the promotional banner after an analysis opens it once', async () => {
  const { driver } = session;
  await driver.click(await driver.find('#sample-test'));
  await driver.click(await driver.find('#analyze'));
  await waitFor('the banner', () => driver.execute('return !!document.getElementById("engines-banner")'));
  await driver.click(await driver.find('#engines-banner'));
  await handler.arrived(1);
  assert.deepEqual(await handler.since(sentinel), [MAKER]);
});

test('core.invoke of open_url resolves with null and opens the address', async () => {
  const answer = await invoke(session.driver, 'plugin:opener|open_url', { url: 'https://example.org/invoked' });
  assert.deepEqual(answer, { value: null });
  assert.deepEqual(await handler.since(sentinel), ['https://example.org/invoked']);
});

test('the opener and the shell refuse what the access check has not granted', async () => {
  for (const key of ['plugin:opener|open_path', 'plugin:shell|execute']) {
    assert.deepEqual(await invoke(session.driver, key, { path: '/tmp', program: 'sh' }), { error: `Command ${key} not allowed by ACL` });
    // The access check comes first, even when the arguments are no record at all.
    assert.deepEqual(await invoke(session.driver, key, 'x'), { error: `Command ${key} not allowed by ACL` });
  }
  assert.deepEqual(await handler.since(sentinel), []);
});

test('a new-window web link goes to the shell alone', async () => {
  const { driver } = session;
  await addLink('https://example.org/new-window', '_blank');
  await driver.click(await driver.find('#test-link'));
  await handler.arrived(1);
  assert.deepEqual(await handler.since(sentinel), ['https://example.org/new-window']);
  assert.equal(await driver.execute('return location.href'), 'kv://localhost/index.html');

  // "https://-x.org/" passes the opener's patterns but not the shell's open check (no word
  // character after "//"): nothing opens, so the opener's script did not send it too.
  await addLink(ONLY_OPENER, '_blank');
  await driver.click(await driver.find('#test-link'));
  assert.deepEqual(await handler.since(sentinel), []);
});

test("a ctrl-click on a link without a target goes through the opener's script", async () => {
  const { driver } = session;
  // Again an address only the opener admits, so the record shows who sent it.
  await addLink(ONLY_OPENER);
  await driver.ctrlClick(await driver.find('#test-link'));
  await handler.arrived(1);
  assert.deepEqual(await handler.since(sentinel), [ONLY_OPENER]);
});

test("when the bridge call fails, the page's fallback link reaches the default handler once", async () => {
  const { driver } = session;
  // The page's opener member is replaced by one whose call the host really refuses, so
  // openExternal takes its fallback link, which the shell's link-click script sends on.
  const refused = await driver.executeAsync(`const done = arguments[0];
    const real = window.__HOST__;
    window.__HOST__ = { opener: { openUrl: (url) => real.core.invoke('plugin:opener|open_path', { path: url }) } };
    window.__HOST__.opener.openUrl('${MAKER}').then(() => done('resolved'), (error) => done(error));`);
  assert.equal(refused, 'Command plugin:opener|open_path not allowed by ACL');

  await driver.click(await driver.find('#word-mark'));
  await handler.arrived(1);
  const opened = await handler.since(async () => {
    const marker = sentinel.next();
    // __HOST__ is replaced, so the marker goes straight through the transport.
    await driver.executeAsync(`const done = arguments[0];
      window.__KV_TRANSPORT__('plugin:opener|open_url', { url: '${marker}' }).then(done, done);`);
    return marker;
  });
  // A link's href is the parsed address, so the path "/" is added.
  assert.deepEqual(opened, [MAKER + '/']);
});
