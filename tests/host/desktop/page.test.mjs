// The analyser page inside the real window, driven through WebDriver: it is served by the
// host itself, it works, and the host bridge is in place before the page's own script.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { waitFor } from './lib/host.mjs';
import { PAGE, invoke, pageReady, useSession } from './lib/session.mjs';

const session = useSession();

test('the analyser page is shown and analyses the test wheel to 100.0000%', async () => {
  const { driver } = session;
  assert.equal(await driver.url(), PAGE);
  await driver.click(await driver.find('#sample-test'));
  await driver.click(await driver.find('#analyze'));
  const coverage = await waitFor('the coverage figure', () =>
    driver.execute('const e = document.getElementById("coverage-pct"); return e && e.textContent.trim()')
  );
  assert.equal(coverage, '100.0000%');
});

test("the walk's WebAssembly compiles in the window from the page's own bytes and walks exactly", async () => {
  const { driver } = session;
  // The Example sample (10 numbers, 5 drawn, 5 tickets) walked by a run of the page's own.
  const out = await driver.executeAsync(`const done = arguments[0];
    walkKernelReady().then(() => {
      const run = planRun({ N: '10', K: '5', T: '5', G: '3', lang: 'EN', totalNum: 252, totalBig: 252n,
        text: '1 2 3 4 5\\n1 2 6 7 8\\n1 3 6 9 10\\n2 4 7 9 10\\n3 4 5 7 8' });
      while (!run.step(4000));
      const { result, gStats } = run.finish();
      done({ covered: result.covered, sums: gStats.levels.map((L) => gStats.stats[L].sum),
        exports: Object.keys(walkKernel()).sort() });
    }, (e) => done(String(e)));`);
  assert.deepEqual(out, {
    covered: 252,
    sums: [1130, 630, 130, 5],
    exports: ['alloc', 'last_run', 'memory', 'move', 'pair_runs', 'publish', 'settle', 'setup'],
  });
});

test('everything the page loads comes from kv://localhost', async () => {
  const { driver } = session;
  // WebKit keeps no resource timing for custom schemes, so the page's references are read
  // from the document and its style sheets instead.
  const references = await driver.execute(`
    const urls = [...document.querySelectorAll('[src], link[href]')].map((e) => e.src || e.href);
    for (const sheet of document.styleSheets) {
      for (const rule of sheet.cssRules) {
        if (rule instanceof CSSFontFaceRule) {
          for (const [, url] of rule.style.getPropertyValue('src').matchAll(/url\\("?([^")]+)"?\\)/g)) {
            urls.push(new URL(url, sheet.href || document.baseURI).href);
          }
        }
      }
    }
    return urls;`);
  const fetched = references.filter((url) => !url.startsWith('data:'));
  assert.ok(fetched.some((url) => url.endsWith('/react.production.min.js')), fetched.join('\n'));
  assert.ok(fetched.some((url) => url.endsWith('.woff2')), fetched.join('\n'));
  assert.deepEqual(fetched.filter((url) => !url.startsWith('kv://localhost/')), []);

  // The served vendor files are really there: a script, a font and a picture load.
  const loaded = await driver.executeAsync(`const done = arguments[0];
    Promise.all([
      new FontFace('Probe', 'url(vendor/fonts/inter-latin-400-normal.woff2)').load().then((f) => f.status),
      fetch('vendor/react/react.production.min.js').then((r) => r.status + ' ' + r.headers.get('content-type')),
      new Promise((resolve) => { const i = new Image(); i.onload = () => resolve(i.naturalWidth); i.onerror = () => resolve('error'); i.src = 'vendor/flags/w40/pl.png'; }),
      typeof React,
    ]).then(done, (e) => done(String(e)));`);
  assert.deepEqual(loaded, ['loaded', '200 text/javascript', 40, 'object']);
});

test('the host bridge is in place, and its opener member cannot be replaced', async () => {
  const { driver } = session;
  const found = await driver.execute(`
    const before = __HOST__.opener;
    __HOST__.opener = { openUrl() {} };
    delete __HOST__.opener;
    return {
      members: Object.keys(__HOST__).sort(),
      opener: typeof __HOST__.opener.openUrl,
      shell: typeof __HOST__.shell.open,
      unchanged: __HOST__.opener === before,
      enumerable: Object.keys(__HOST__).includes('opener'),
    };`);
  assert.deepEqual(found, {
    members: ['app', 'core', 'dpi', 'event', 'image', 'menu', 'mocks', 'path', 'tray', 'webview', 'webviewWindow', 'window'],
    opener: 'function',
    shell: 'function',
    unchanged: true,
    enumerable: false,
  });
});

test('granted queries answer through the bridge', async () => {
  const { driver } = session;
  assert.deepEqual(await invoke(driver, 'plugin:app|name'), { value: 'kv-analyser' });
  assert.deepEqual(await invoke(driver, 'plugin:app|version'), { value: '0.1.0' });
  assert.deepEqual(await invoke(driver, 'plugin:app|identifier'), { value: 'com.korvatek.license' });
  assert.deepEqual(await invoke(driver, 'plugin:window|title', { label: 'main' }), { value: 'KV ANALYSER' });
  assert.deepEqual(await invoke(driver, 'plugin:window|inner_size', { label: 'main' }), { value: { width: 1200, height: 800 } });
  assert.deepEqual(await invoke(driver, 'plugin:path|join', { paths: ['a', 'b'] }), { value: 'a/b' });
});

test('calls without a grant, or to a group that does not exist, are rejected with their text', async () => {
  const { driver } = session;
  for (const key of ['plugin:opener|open_path', 'plugin:shell|execute', 'plugin:window|set_title', 'plugin:window|maximize']) {
    assert.deepEqual(await invoke(driver, key, { path: '/' }), { error: `Command ${key} not allowed by ACL` });
  }
  assert.deepEqual(await invoke(driver, 'plugin:tray|new'), { error: 'plugin tray not found' });
  assert.deepEqual(await invoke(driver, 'plugin:event|listen'), { error: 'Command listen not found' });
});

test('the bridge scripts run at document start: an inline script of any page finds them', async () => {
  const { driver } = session;
  // A page whose only script reports what it finds when it runs; nothing else could have
  // defined the bridge before it.
  const probe = `<script>document.title = JSON.stringify({
      host: typeof __HOST__, opener: typeof (window.__HOST__ && __HOST__.opener && __HOST__.opener.openUrl),
      shell: typeof (window.__HOST__ && __HOST__.shell && __HOST__.shell.open),
      transport: typeof window.__KV_TRANSPORT__ });</script>`;
  await driver.navigate('data:text/html,' + encodeURIComponent(probe));
  assert.deepEqual(JSON.parse(await driver.title()), { host: 'object', opener: 'function', shell: 'function', transport: 'function' });

  // That page is not served by the host, so even a granted command is refused there.
  assert.deepEqual(await invoke(driver, 'plugin:app|name'), { error: 'Command plugin:app|name not allowed by ACL' });

  await driver.navigate(PAGE);
  await pageReady(driver);
  assert.deepEqual(await invoke(driver, 'plugin:app|name'), { value: 'kv-analyser' });
});
