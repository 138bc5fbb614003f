// Runs the real kv-analyser executable the way a user's desktop would: a private display,
// private XDG folders, and tools to find, read and close its window.
import { spawn, execFile } from 'node:child_process';
import { mkdtemp, mkdir, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

export const analyser = process.env.KV_ANALYSER;
export const xclose = process.env.KV_XCLOSE;
export const xicon = process.env.KV_XICON;
export const artifacts = process.env.KV_ARTIFACTS;

// Fresh XDG data, config and cache folders under one temporary folder.
export async function privateHome() {
  const root = await mkdtemp(join(tmpdir(), 'kv-desktop-'));
  const folders = {
    root,
    data: join(root, 'data'),
    config: join(root, 'config'),
    cache: join(root, 'cache'),
    runtime: join(root, 'runtime'),
  };
  for (const folder of [folders.data, folders.config, folders.cache]) await mkdir(folder, { recursive: true });
  await mkdir(folders.runtime, { recursive: true, mode: 0o700 });
  return {
    ...folders,
    env(display) {
      const env = {
        ...process.env,
        XDG_DATA_HOME: folders.data,
        XDG_CONFIG_HOME: folders.config,
        XDG_CACHE_HOME: folders.cache,
        XDG_RUNTIME_DIR: folders.runtime,
      };
      delete env.WAYLAND_DISPLAY;
      delete env.DBUS_SESSION_BUS_ADDRESS;
      if (display) env.DISPLAY = display;
      else delete env.DISPLAY;
      return env;
    },
    // Retried: a process that is just ending may still be writing its cache.
    remove: () => rm(root, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 }),
  };
}

// Starts the executable; `exited` resolves with its exit code and everything it wrote.
// `errorsSoFar()` is what it has written to standard error until now.
export function startAnalyser(env) {
  const child = spawn(analyser, [], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (chunk) => (stdout += chunk));
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal, stdout, stderr })));
  return { child, exited, errorsSoFar: () => stderr };
}

export async function waitFor(what, probe, { attempts = 300, pauseMs = 100 } = {}) {
  for (let i = 0; i < attempts; i++) {
    const value = await probe();
    if (value) return value;
    await new Promise((resolve) => setTimeout(resolve, pauseMs));
  }
  throw new Error(`timed out waiting for ${what}`);
}

// The visible top-level windows of a process with the given title.
export async function windowsOf(pid, title, display) {
  try {
    const { stdout } = await run('xdotool', ['search', '--all', '--onlyvisible', '--pid', String(pid), '--name', `^${title}$`], {
      env: { ...process.env, DISPLAY: display },
    });
    return stdout.split('\n').filter(Boolean);
  } catch {
    return []; // xdotool exits with 1 when nothing matches
  }
}

// Position (root coordinates), size and title of a window, as xwininfo reports them.
export async function windowInfo(id, display) {
  const { stdout } = await run('xwininfo', ['-id', id], { env: { ...process.env, DISPLAY: display } });
  const number = (label) => Number(stdout.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
  return {
    title: stdout.match(/xwininfo: Window id: \S+ "(.*)"/)[1],
    x: number('Absolute upper-left X'),
    y: number('Absolute upper-left Y'),
    width: number('Width'),
    height: number('Height'),
  };
}

// The sizes of a window's icons, and the first one as RGBA bytes.
export async function windowIcons(id, display, scratchFile) {
  const { stdout } = await run(xicon, [id, scratchFile], { env: { ...process.env, DISPLAY: display } });
  return { sizes: stdout.split('\n').filter(Boolean), first: await readFile(scratchFile) };
}

export async function closeWindow(id, display) {
  await run(xclose, [id], { env: { ...process.env, DISPLAY: display } });
}

// How much the grey levels of what a window shows vary (standard deviation, 0 to 1): 0 for
// an empty one-colour view, clearly more once text and buttons are drawn.
export async function windowContrast(id, display) {
  const env = { ...process.env, DISPLAY: display };
  const { stdout } = await run('sh', ['-c', `import -window "$0" png:- | convert png:- -colorspace Gray -format '%[fx:standard_deviation]' info:`, id], { env });
  return Number(stdout);
}

export async function screenshot(file, display) {
  await mkdir(artifacts, { recursive: true });
  await run('import', ['-window', 'root', join(artifacts, file)], { env: { ...process.env, DISPLAY: display } });
}
