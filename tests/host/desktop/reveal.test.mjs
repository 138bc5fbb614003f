// Show-in-folder end to end, with no file manager on the test's own session bus: only local
// items are taken, and the folder fallback hands the default handler nothing but an existing
// local folder. The test's handler records folders, text files and ssh addresses alike, so
// anything else that reached the desktop would show in its record.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { installRecordingHandler } from './lib/default-handler.mjs';
import { startSessionBus } from './lib/session-bus.mjs';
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
  ];
  for (const { item, answer, opened } of cases) {
    assert.deepEqual(await reveal([item]), answer, item);
    assert.deepEqual(await handler.since(sentinel), opened, item);
  }
});

test('one remote item refuses the whole list, and nothing opens', async () => {
  const answer = await reveal([join(scratch, 'a.txt'), 'https://evil.example/dir/page']);
  assert.deepEqual(answer, { error: `cannot show "https://evil.example/dir/page" in its folder: ${NOT_LOCAL}` });
  assert.deepEqual(await handler.since(sentinel), []);
});
