// Show-in-folder end to end, each part with an executable and a session bus of its own:
// only local items are taken, and the folder fallback hands the default handler nothing but
// an existing local folder. The test's handler records folders, text files and ssh addresses
// alike, so anything else that reached the desktop would show in its record. The whole run
// opens at most five folders without a file manager and lets at most five requests wait for
// one (both together), and says so when it refuses. A file manager of the test's own that
// never answers holds none of the host's workers; the test ends its wait by stopping it, or
// by a timeout so short that it is bound to come first, never by racing the host's clock.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { installRecordingHandler } from './lib/default-handler.mjs';
import { startSessionBus } from './lib/session-bus.mjs';
import { waitFor } from './lib/host.mjs';
import { invoke, markerSentinel, useSession } from './lib/session.mjs';

const NOT_LOCAL = 'not a local path (an absolute path or a file: address)';
const refusedAs = (item, reason) => ({ error: `cannot show ${JSON.stringify(item)} in its folder: ${reason}` });
const atLimit = (waiting, opened) =>
  `the limit of 5 for this run is reached (requests waiting for the file manager: ${waiting}, folders opened without one: ${opened})`;

// A session on a bus of its own; `timeoutMs` is the host's wait for the file manager.
function revealSession({ timeoutMs } = {}) {
  const parts = {};
  parts.session = useSession(async (home) => {
    parts.handler = await installRecordingHandler(home, { types: ['inode/directory', 'text/plain', 'x-scheme-handler/ssh', 'x-scheme-handler/sftp'] });
    parts.scratch = join(home.root, 'scratch');
    await mkdir(join(parts.scratch, 'folder'), { recursive: true });
    await writeFile(join(parts.scratch, 'a.txt'), 'text');
    parts.bus = await startSessionBus();
    const env = { DBUS_SESSION_BUS_ADDRESS: parts.bus.address };
    if (timeoutMs) env.KV_TEST_FILE_MANAGER_TIMEOUT_MS = String(timeoutMs);
    return { env };
  });
  after(() => parts.bus?.stop());
  parts.sentinel = markerSentinel(parts.session);
  parts.reveal = (paths) => invoke(parts.session.driver, 'plugin:opener|reveal_item_in_dir', { paths });
  // `count` folders under the scratch folder, each made, with an item in each to show.
  parts.folders = async (name, count) => {
    const folders = Array.from({ length: count }, (_, i) => join(parts.scratch, name, String(i)));
    for (const folder of folders) await mkdir(folder, { recursive: true });
    return { folders, items: folders.map((folder) => join(folder, 'item')) };
  };
  return parts;
}

// Starts the silent file manager on `bus`; `calls()` are the lines it has written.
async function startSilentFileManager(bus) {
  const manager = spawn(process.env.KV_SILENT_FILE_MANAGER, [], {
    env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: bus.address },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  let text = '';
  manager.stdout.on('data', (chunk) => (text += chunk));
  const lines = () => text.split('\n').filter(Boolean);
  await waitFor('the silent file manager', () => lines()[0] === 'ready');
  return {
    calls: () => lines().slice(1),
    // Its calls end unanswered: the bus tells the host that it is gone.
    async stop() {
      if (manager.exitCode !== null || manager.signalCode !== null) return;
      const ended = new Promise((resolve) => manager.on('exit', resolve));
      manager.kill('SIGTERM');
      await ended;
    },
  };
}

describe('without a file manager', () => {
  const s = revealSession();
  const at = (name) => join(s.scratch, name);

  test('each item against what reaches the default handler', async () => {
    const { scratch } = s;
    const cases = [
      { item: 'https://evil.example/dir/page', answer: refusedAs('https://evil.example/dir/page', NOT_LOCAL), opened: [] },
      { item: 'HTTPS://evil.example/dir/page', answer: refusedAs('HTTPS://evil.example/dir/page', NOT_LOCAL), opened: [] },
      { item: 'http://evil.example/dir/page', answer: refusedAs('http://evil.example/dir/page', NOT_LOCAL), opened: [] },
      { item: 'ssh://host/a/b', answer: refusedAs('ssh://host/a/b', NOT_LOCAL), opened: [] },
      { item: 'sftp://host/a/b', answer: refusedAs('sftp://host/a/b', NOT_LOCAL), opened: [] },
      { item: 'file://evil.example/share/x', answer: refusedAs('file://evil.example/share/x', NOT_LOCAL), opened: [] },
      ...['file://@localhost', 'file://localhost:', 'file://:', 'file://@'].map((prefix) => {
        const item = `${prefix}${at('a.txt')}`;
        return { item, answer: refusedAs(item, NOT_LOCAL), opened: [] };
      }),
      { item: 'scratch/a.txt', answer: refusedAs('scratch/a.txt', NOT_LOCAL), opened: [] },
      {
        item: at('a.txt/child'),
        answer: refusedAs(at('a.txt/child'), `${JSON.stringify(at('a.txt'))} is not an existing folder`),
        opened: [],
      },
      // The five folders of this run that open without a file manager.
      { item: at('folder'), answer: { value: null }, opened: [scratch] },
      { item: at('a.txt'), answer: { value: null }, opened: [scratch] },
      { item: `file://${at('a.txt')}`, answer: { value: null }, opened: [scratch] },
      { item: `//${at('a.txt')}`, answer: { value: null }, opened: [scratch] },
      { item: '//', answer: { value: null }, opened: ['/'] },
    ];
    for (const { item, answer, opened } of cases) {
      assert.deepEqual(await s.reveal([item]), answer, item);
      // The answer comes first; the folders open once the bus has said there is no file manager.
      await s.handler.arrived(opened.length);
      assert.deepEqual(await s.handler.since(s.sentinel), opened, item);
    }
  });

  test('one remote item refuses the whole list, and nothing opens', async () => {
    const answer = await s.reveal([at('a.txt'), 'https://evil.example/dir/page']);
    assert.deepEqual(answer, { error: `cannot show "https://evil.example/dir/page" in its folder: ${NOT_LOCAL}` });
    assert.deepEqual(await s.handler.since(s.sentinel), []);
  });

  test('once five folders have opened, every further request is refused, saying why', async () => {
    assert.deepEqual(await s.reveal([at('a.txt')]), refusedAs(at('a.txt'), atLimit(0, 5)));
    assert.deepEqual(await s.reveal([at('folder/x'), at('a.txt')]), refusedAs(at('folder/x'), atLimit(0, 5)));
    assert.deepEqual(await s.handler.since(s.sentinel), []);
  });
});

describe('a file manager that does not answer in time', () => {
  // A wait so short that the silent file manager, which never answers, cannot beat it.
  const s = revealSession({ timeoutMs: 1 });

  test('one call opens its first five folders only, and no request after them is taken', async () => {
    const manager = await startSilentFileManager(s.bus);
    try {
      const { folders, items } = await s.folders('many', 300);
      assert.deepEqual(await s.reveal(items), { value: null });
      await s.handler.arrived(5);
      assert.deepEqual((await s.handler.since(s.sentinel)).sort(), folders.slice(0, 5).sort());
      // The host gave up on the call, yet it did reach the file manager.
      await waitFor('the call at the file manager', () => manager.calls().length === 1);
      assert.equal(manager.calls()[0].split(' ').length, 300);

      const item = join(s.scratch, 'a.txt');
      assert.deepEqual(await s.reveal([item]), refusedAs(item, atLimit(0, 5)));
      assert.deepEqual(await s.handler.since(s.sentinel), []);
      assert.equal(manager.calls().length, 1);
    } finally {
      await manager.stop();
    }
  });
});

describe('a file manager that never answers', () => {
  // Longer than the test could ever take: the file manager's calls end only when it stops.
  const s = revealSession({ timeoutMs: 3_600_000 });

  test('holds no worker, and at most five requests wait for it', async () => {
    const manager = await startSilentFileManager(s.bus);
    try {
      const { folders, items } = await s.folders('waiting', 8);
      const answers = await s.session.driver.executeAsync(
        `const [items, done] = arguments;
         const answer = (call) => call.then((value) => ({ value }), (error) => ({ error }));
         const reveals = items.map((item) => answer(__HOST__.core.invoke('plugin:opener|reveal_item_in_dir', { paths: [item] })));
         // Queued behind the eight on the host's four workers, were they held.
         __HOST__.core.invoke('plugin:window|title').then(async (title) => done({ title, reveals: await Promise.all(reveals) }));`,
        items
      );
      assert.equal(answers.title, 'KV ANALYSER');
      // The workers take the calls in any order: which five wait is theirs to decide.
      const waiting = items.filter((_, i) => answers.reveals[i].value === null);
      assert.equal(waiting.length, 5, JSON.stringify(answers.reveals));
      answers.reveals.forEach((answer, i) => {
        if (!waiting.includes(items[i])) assert.deepEqual(answer, refusedAs(items[i], atLimit(5, 0)));
      });
      await waitFor('five calls at the file manager', () => manager.calls().length === 5);
      assert.deepEqual(manager.calls().sort(), waiting.map((item) => `file://${item}`).sort());
      // Answered, and still held at the file manager: nothing has opened in their place.
      assert.deepEqual(await s.handler.since(s.sentinel), []);
      assert.deepEqual(await invoke(s.session.driver, 'plugin:window|title'), { value: 'KV ANALYSER' });
      const sixth = items.find((item) => !waiting.includes(item));
      assert.deepEqual(await s.reveal([sixth]), refusedAs(sixth, atLimit(5, 0)));

      // The file manager goes away without answering: each waiting call opens its folder.
      await manager.stop();
      await s.handler.arrived(5);
      const opened = waiting.map((item) => folders[items.indexOf(item)]);
      assert.deepEqual((await s.handler.since(s.sentinel)).sort(), opened.sort());
      assert.deepEqual(await s.reveal([sixth]), refusedAs(sixth, atLimit(0, 5)));
    } finally {
      await manager.stop();
    }
  });
});
