// One WebDriver session of kv-analyser on a private display with private XDG folders.
import { after, before } from 'node:test';
import { analyser, privateHome, waitFor } from './host.mjs';
import { WebDriver } from './webdriver.mjs';
import { startXvfb } from './xvfb.mjs';

export const PAGE = 'kv://localhost/index.html';

// Starts the session before the file's tests and ends it after them. `prepare(home)` may
// fill the private folders before the executable starts, and give it more environment
// (`{ env }`).
export function useSession(prepare = async () => {}) {
  const state = {};
  before(async () => {
    state.x = await startXvfb();
    state.home = await privateHome();
    const prepared = await prepare(state.home);
    state.driver = await WebDriver.start({ binary: analyser, env: { ...state.home.env(state.x.display), ...prepared?.env } });
    await pageReady(state.driver);
  });
  after(async () => {
    await state.driver?.quit().catch(() => {});
    await state.x?.stop();
    await state.home?.remove();
  });
  return state;
}

// The analyser has rendered its Analyze button.
export function pageReady(driver) {
  return waitFor('the analyser page', () => driver.execute('return !!document.getElementById("analyze")').catch(() => false));
}

// Calls a bridge command through the page's own host bridge; the answer or the error text.
export function invoke(driver, key, args) {
  return driver.executeAsync(
    `const done = arguments[arguments.length - 1];
     __HOST__.core.invoke(arguments[0], arguments[1]).then(
       (value) => done({ value: value === undefined ? '<undefined>' : value }),
       (error) => done({ error: typeof error === 'string' ? error : '<not a string> ' + String(error) }));`,
    key,
    args ?? {}
  );
}

// For a recording handler's since(): each call opens a fresh marker address through the
// bridge and returns it; `next()` only names the next one, for a test that opens it itself.
export function markerSentinel(session) {
  let count = 0;
  const next = () => `https://marker.test/${++count}`;
  const sentinel = async () => {
    const marker = next();
    const answer = await invoke(session.driver, 'plugin:opener|open_url', { url: marker });
    if (answer.value !== null) throw new Error(`opening ${marker}: ${JSON.stringify(answer)}`);
    return marker;
  };
  sentinel.next = next;
  return sentinel;
}
