// What `cmake --install` gives a user: the executable in bin/, a launcher entry that
// desktop-file-validate accepts, and the icon in the hicolor theme under the entry's name.
// A test build (KV_TEST_AUTOMATION=ON) refuses to install and leaves the prefix empty.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { access, constants, mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const ID = 'com.korvatek.license';
const icons = process.env.KV_ICONS;
const testBuild = process.env.KV_TEST_AUTOMATION === '1';

let prefix;
let refusal;
before(async () => {
  prefix = await mkdtemp(join(tmpdir(), 'kv-install-'));
  const install = run('cmake', ['--install', process.env.KV_BUILD_DIR, '--prefix', prefix]);
  if (testBuild) refusal = await install.then(() => null, (error) => error);
  else await install;
});
after(() => rm(prefix, { recursive: true, force: true }));

test('a test build refuses to install and copies nothing', { skip: !testBuild && 'a build that installs' }, async () => {
  assert.ok(refusal, 'cmake --install succeeded');
  assert.notEqual(refusal.code, 0);
  assert.match(refusal.stderr.replace(/\s+/g, ' '), /This is a test build \(KV_TEST_AUTOMATION=ON\).*not for installing\. Install a Release build instead/);
  assert.deepEqual(await readdir(prefix), []);
});

// The keys of a desktop entry's main group.
function entryKeys(text) {
  const lines = text.split('\n');
  assert.equal(lines[0], '[Desktop Entry]');
  return Object.fromEntries(lines.slice(1).filter((l) => l.includes('=') && !l.startsWith('#')).map((l) => [l.slice(0, l.indexOf('=')), l.slice(l.indexOf('=') + 1)]));
}

// An image as 8-bit RGBA bytes, as ImageMagick reads it.
async function rgba(file) {
  const { stdout } = await run('convert', [file, '-depth', '8', 'rgba:-'], { encoding: 'buffer', maxBuffer: 1 << 20 });
  return stdout;
}

test('the executable goes to bin/', { skip: testBuild && 'a test build' }, async () => {
  const program = join(prefix, 'bin', 'kv-analyser');
  await access(program, constants.X_OK);
  const head = (await readFile(program)).subarray(0, 4);
  assert.deepEqual([...head], [0x7f, 0x45, 0x4c, 0x46]); // ELF
});

test('the launcher entry is valid and names the program, its icon, a category and one main window', { skip: testBuild && 'a test build' }, async () => {
  const entry = join(prefix, 'share', 'applications', `${ID}.desktop`);
  const { stdout, stderr } = await run('desktop-file-validate', [entry]);
  assert.equal(stdout + stderr, '');
  const keys = entryKeys(await readFile(entry, 'utf8'));
  assert.equal(keys.Type, 'Application');
  assert.equal(keys.Name, 'KV Analyser');
  assert.equal(keys.Exec, 'kv-analyser');
  assert.equal(keys.Icon, ID);
  assert.ok(keys.Categories.split(';').includes('Utility'), keys.Categories);
  assert.equal(keys['X-GNOME-SingleWindow'], 'true');
  assert.equal(keys.StartupWMClass, 'kv-analyser');
});

test("the icon: the 256-pixel image of icons/icon.ico as PNG, and icons/icon.svg", { skip: testBuild && 'a test build' }, async () => {
  const png = join(prefix, 'share', 'icons', 'hicolor', '256x256', 'apps', `${ID}.png`);
  const bytes = await readFile(png);
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  assert.deepEqual([bytes.readUInt32BE(16), bytes.readUInt32BE(20)], [256, 256]); // IHDR
  assert.ok((await rgba(png)).equals(await rgba(`${join(icons, 'icon.ico')}[0]`)), 'the pixels of the .ico image');

  const svg = join(prefix, 'share', 'icons', 'hicolor', 'scalable', 'apps', `${ID}.svg`);
  assert.ok((await readFile(svg)).equals(await readFile(join(icons, 'icon.svg'))));
});
