// A default handler of the test's own for web and mail addresses (and any further content
// types asked for): a desktop entry whose program appends each address it is given to a
// record file. GIO finds it through the private XDG folders, exactly as it would find a
// user's browser.
import { execFile } from 'node:child_process';
import { chmod, mkdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { waitFor } from './host.mjs';

const run = promisify(execFile);

// Whether a recorder of `program` still runs (pgrep exits with 1 when none does).
const recording = (program) => run('pgrep', ['-f', program]).then(() => true, () => false);

const SCHEMES = ['http', 'https', 'mailto'];

export async function installRecordingHandler(home, { types = [] } = {}) {
  const handled = [...SCHEMES.map((s) => `x-scheme-handler/${s}`), ...types];
  const record = join(home.root, 'opened.txt');
  const program = join(home.root, 'record-address.sh');
  await writeFile(record, '');
  await writeFile(program, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${record}'\n`);
  await chmod(program, 0o755);

  const applications = join(home.data, 'applications');
  await mkdir(applications, { recursive: true });
  await writeFile(
    join(applications, 'kvtest-handler.desktop'),
    [
      '[Desktop Entry]',
      'Type=Application',
      'Name=KV test address recorder',
      `Exec=${program} %u`,
      'NoDisplay=true',
      `MimeType=${handled.map((type) => `${type};`).join('')}`,
      '',
    ].join('\n')
  );
  const defaults = ['[Default Applications]', ...handled.map((type) => `${type}=kvtest-handler.desktop`), ''].join('\n');
  await writeFile(join(home.config, 'mimeapps.list'), defaults);
  await writeFile(join(applications, 'mimeapps.list'), defaults);

  let seen = 0;
  const lines = async () => (await readFile(record, 'utf8')).split('\n').filter(Boolean);
  return {
    lines,
    // The addresses opened since the last call, once `sentinel()` has opened a marker
    // address after them. Every launch made before the marker's has started its recorder
    // by then; the record is read once all recorders have ended, so one that the machine
    // ran after the marker's still counts.
    async since(sentinel) {
      const marker = await sentinel();
      await waitFor(`the marker ${marker}`, async () => (await lines()).includes(marker));
      await waitFor('the recorders to end', async () => !(await recording(program)));
      const all = await lines();
      const fresh = all.slice(seen);
      seen = all.length;
      return fresh.filter((line) => line !== marker);
    },
    // Waits until `count` addresses beyond those already taken have arrived.
    async arrived(count) {
      return waitFor(`${count} opened address(es)`, async () => (await lines()).length >= seen + count);
    },
  };
}
