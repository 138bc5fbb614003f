// A small W3C WebDriver client for WebKitWebDriver, which starts kv-analyser itself (test
// builds allow automation) and drives its window "main".
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { waitFor } from './host.mjs';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

export class WebDriver {
  static async start({ binary, env }) {
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let log = '';
    driver.stderr.on('data', (chunk) => (log += chunk));
    const session = new WebDriver(`http://127.0.0.1:${port}`, driver, () => log);
    try {
      await waitFor('WebKitWebDriver', () => session.#request('GET', '/status').then((s) => s.ready, () => false));
      const created = await session.#request('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: [] } } },
      });
      session.#id = created.sessionId;
      session.capabilities = created.capabilities;
      return session;
    } catch (error) {
      await session.quit().catch(() => {});
      throw new Error(`${error.message}\n${log}`);
    }
  }

  #base;
  #driver;
  #id;

  constructor(base, driver, log) {
    this.#base = base;
    this.#driver = driver;
    this.log = log;
  }

  async #request(method, path, body) {
    const response = await fetch(this.#base + path, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }

  #session(method, path, body) {
    return this.#request(method, `/session/${this.#id}${path}`, body);
  }

  url() {
    return this.#session('GET', '/url');
  }
  navigate(url) {
    return this.#session('POST', '/url', { url });
  }
  title() {
    return this.#session('GET', '/title');
  }
  // Runs `script` as a function body in the page; its return value comes back as JSON.
  execute(script, ...args) {
    return this.#session('POST', '/execute/sync', { script, args });
  }
  // As execute, for a script that ends by calling arguments[arguments.length - 1](value).
  executeAsync(script, ...args) {
    return this.#session('POST', '/execute/async', { script, args });
  }
  async find(css) {
    const element = await this.#session('POST', '/element', { using: 'css selector', value: css });
    return element[ELEMENT];
  }
  click(element) {
    return this.#session('POST', `/element/${element}/click`, {});
  }
  text(element) {
    return this.#session('GET', `/element/${element}/text`);
  }
  // A click on the element with ctrl held down, as a user would make it.
  async ctrlClick(element) {
    const origin = { [ELEMENT]: element };
    await this.#session('POST', '/actions', {
      actions: [
        { type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: '\uE009' }, { type: 'pause' }, { type: 'pause' }, { type: 'keyUp', value: '\uE009' }] },
        {
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [
            { type: 'pointerMove', origin, x: 0, y: 0 },
            { type: 'pointerDown', button: 0 },
            { type: 'pointerUp', button: 0 },
          ],
        },
      ],
    });
    await this.#session('DELETE', '/actions');
  }

  async quit() {
    try {
      if (this.#id) await this.#session('DELETE', '');
    } finally {
      const ended = new Promise((resolve) => this.#driver.on('exit', resolve));
      this.#driver.kill('SIGTERM');
      await ended;
    }
  }
}
