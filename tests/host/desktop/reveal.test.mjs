// Show-in-folder end to end, with no file manager on the test's own session bus: only local
// items are taken, and the folder fallback hands the default handler nothing but an existing
// local folder. The test's handler records folders, text files and ssh addresses alike, so
// anything else that reached the desktop would show in its record. Last, a file manager of
// the test's own that never answers: it holds none of the host's workers.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { installRecordingHandler } from './lib/default-handler.mjs';
import { startSessionBus } from './lib/session-bus.mjs';
import { waitFor } from './lib/host.mjs';
import { invoke, useSession } from './lib/session.mjs';

const NOT_LOCAL = 'not a local path (an absolute path or a file: address)';
let handler;
let bus;
let scratch;
const session = useSession(async (home) => {
  handler = await installRecordingHandler(home, { types: ['inode/directory', 'text/plain', 'x-scheme-handler/ssh', 'x-scheme-handler/sftp'] });
  scratch = join(home.root, 'scratch');
  await mkdir(join(scratch, 'folder'), { recursive: true });
  await writeFile(join(scratch, 'a.txt'), 'text');
  bus = await startSessionBus();
  return { env: { DBUS_SESSION_BUS_ADDRESS: bus.address } };
});
after(() => bus?.stop());

let markers = 0;
const sentinel = async () => {
  const marker = `https://marker.test/${++markers}`;
  assert.deepEqual(await invoke(session.driver, 'plugin:opener|open_url', { url: marker }), { value: null });
  return marker;
};

const reveal = (paths) => invoke(session.driver, 'plugin:opener|reveal_item_in_dir', { paths });

test('show in folder: each item against what reaches the default handler', async () => {
  const refusedAs = (item, reason) => ({ error: `cannot show ${JSON.stringify(item)} in its folder: ${reason}` });
  const cases = [
    { item: 'https://evil.example/dir/page', answer: refusedAs('https://evil.example/dir/page', NOT_LOCAL), opened: [] },
    { item: 'HTTPS://evil.example/dir/page', answer: refusedAs('HTTPS://evil.example/dir/page', NOT_LOCAL), opened: [] },
    { item: 'http://evil.example/dir/page', answer: refusedAs('http://evil.example/dir/page', NOT_LOCAL), opened: [] },
    { item: 'ssh://host/a/b', answer: refusedAs('ssh://host/a/b', NOT_LOCAL), opened: [] },
    { item: 'sftp://host/a/b', answer: refusedAs('sftp://host/a/b', NOT_LOCAL), opened: [] },
    { item: 'file://evil.example/share/x', answer: refusedAs('file://evil.example/share/x', NOT_LOCAL), opened: [] },
    { item: 'scratch/a.txt', answer: refusedAs('scratch/a.txt', NOT_LOCAL), opened: [] },
    {
      item: join(scratch, 'a.txt', 'child'),
      answer: refusedAs(join(scratch, 'a.txt', 'child'), `${JSON.stringify(join(scratch, 'a.txt'))} is not an existing folder`),
      opened: [],
    },
    { item: join(scratch, 'folder'), answer: { value: null }, opened: [scratch] },
    { item: join(scratch, 'a.txt'), answer: { value: null }, opened: [scratch] },
    { item: `file://${join(scratch, 'a.txt')}`, answer: { value: null }, opened: [scratch] },
    { item: `//${join(scratch, 'a.txt')}`, answer: { value: null }, opened: [scratch] },
    { item: '//', answer: { value: null }, opened: ['/'] },
  ];
  for (const { item, answer, opened } of cases) {
    assert.deepEqual(await reveal([item]), answer, item);
    // The answer comes first; the folders open once the bus has said there is no file manager.
    await handler.arrived(opened.length);
    assert.deepEqual(await handler.since(sentinel), opened, item);
  }
});

test('one remote item refuses the whole list, and nothing opens', async () => {
  const answer = await reveal([join(scratch, 'a.txt'), 'https://evil.example/dir/page']);
  assert.deepEqual(answer, { error: `cannot show "https://evil.example/dir/page" in its folder: ${NOT_LOCAL}` });
  assert.deepEqual(await handler.since(sentinel), []);
});

test('without a file manager, one call opens its first five folders only', async () => {
  const folders = [];
  for (let i = 0; i < 300; i++) {
    folders.push(join(scratch, 'many', String(i)));
    await mkdir(folders[i], { recursive: true });
  }
  assert.deepEqual(await reveal(folders.map((folder) => join(folder, 'item'))), { value: null });
  await handler.arrived(5);
  assert.deepEqual((await handler.since(sentinel)).sort(), folders.slice(0, 5).sort());
});

// Starts the silent file manager on the test's bus; `calls()` are the lines it has written.
async function startSilentFileManager() {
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
    async stop() {
      const ended = new Promise((resolve) => manager.on('exit', resolve));
      manager.kill('SIGTERM');
      await ended;
    },
  };
}

test('a file manager that never answers holds no worker: other commands go on at once', async () => {
  const manager = await startSilentFileManager();
  try {
    const item = join(scratch, 'a.txt');
    const openedBefore = (await handler.lines()).length;
    const answers = await session.driver.executeAsync(
      `const [item, done] = arguments;
       const reveals = Array.from({ length: 8 }, () => __HOST__.core.invoke('plugin:opener|reveal_item_in_dir', { paths: [item] }));
       // Queued behind the eight on the host's four workers, were they held.
       __HOST__.core.invoke('plugin:window|title').then(async (title) => done({ title, reveals: await Promise.all(reveals) }));`,
      item
    );
    assert.deepEqual(answers, { title: 'KV ANALYSER', reveals: Array(8).fill(null) });
    // Answered without waiting for the file manager: no call has given up on it and opened
    // the folder yet.
    assert.equal((await handler.lines()).length, openedBefore);
    await waitFor('eight calls at the file manager', () => manager.calls().length === 8);
    assert.deepEqual(manager.calls(), Array(8).fill(`file://${item}`));
    assert.deepEqual(await invoke(session.driver, 'plugin:window|title'), { value: 'KV ANALYSER' });
    // Once it has kept them too long, each call opens the folder instead.
    await handler.arrived(8);
    assert.deepEqual(await handler.since(sentinel), Array(8).fill(scratch));
  } finally {
    await manager.stop();
  }
});
