// The host bridge's limits in the real window: only the top-level document is served,
// messages have a size limit, and texts with a NUL cross whole in both directions.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { installRecordingHandler } from './lib/default-handler.mjs';
import { invoke, markerSentinel, useSession } from './lib/session.mjs';

let handler;
const session = useSession(async (home) => (handler = await installRecordingHandler(home)));

const sentinel = markerSentinel(session);

// What each frame tries: the open_url through the shared message handler, a
// granted query, and the top document's transport, which a foreign frame cannot reach.
// Every outcome goes to the top document as one message.
const FRAME_SCRIPT = `
  const post = (cmd, args) => webkit.messageHandlers.kv.postMessage(JSON.stringify({ cmd, args }))
    .then((answer) => ({ answer }), (error) => ({ error: String(error) }));
  (async () => {
    const outcome = {
      openUrl: await post('plugin:opener|open_url', { url: 'https://example.org/from-frame' }),
      title: await post('plugin:window|title', {}),
      ownTransport: typeof window.__KV_TRANSPORT__,
    };
    try {
      outcome.parentTransport = typeof parent.__KV_TRANSPORT__;
      await parent.__KV_TRANSPORT__('plugin:opener|open_url', { url: 'https://example.org/via-parent' });
    } catch (error) {
      outcome.parentTransportError = error.name;
    }
    parent.postMessage({ kvFrameOutcome: outcome }, '*');
  })();`;
const FRAME_PAGE = `<!doctype html><script>${FRAME_SCRIPT}<\/script>`;

let server;
before(async () => {
  server = createServer((request, response) => {
    response.writeHead(200, { 'content-type': 'text/html' });
    response.end(FRAME_PAGE);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
});
after(() => server?.close());

// Adds one frame to the page and waits for its outcome.
function frameOutcome(kind) {
  return session.driver.executeAsync(
    `const [kind, page, address, done] = arguments;
     const frame = document.createElement('iframe');
     window.addEventListener('message', function seen(event) {
       if (event.source !== frame.contentWindow || !event.data || !event.data.kvFrameOutcome) return;
       window.removeEventListener('message', seen);
       frame.remove();
       done(event.data.kvFrameOutcome);
     });
     if (kind === 'sandboxed srcdoc') {
       frame.sandbox = 'allow-scripts';
       frame.srcdoc = page;
     } else if (kind === 'data:') {
       frame.src = 'data:text/html;charset=utf-8,' + encodeURIComponent(page);
     } else {
       frame.src = address;
     }
     document.body.appendChild(frame);`,
    kind,
    FRAME_PAGE,
    `http://127.0.0.1:${server.address().port}/frame.html`
  );
}

const refusal = (key) => ({ answer: JSON.stringify({ error: `Command ${key} not allowed by ACL` }) });

for (const kind of ['sandboxed srcdoc', 'data:', 'cross-origin loopback http']) {
  test(`a ${kind} frame is refused and opens nothing`, async () => {
    const outcome = await frameOutcome(kind);
    assert.deepEqual(outcome, {
      openUrl: refusal('plugin:opener|open_url'),
      title: refusal('plugin:window|title'),
      ownTransport: 'undefined',
      parentTransportError: 'SecurityError',
    });
    assert.deepEqual(await handler.since(sentinel), []);
  });
}

test('the top-level document keeps its bridge beside the frames', async () => {
  assert.deepEqual(await invoke(session.driver, 'plugin:window|title'), { value: 'KV ANALYSER' });
});

const LIMIT = 16 * 1024 * 1024;
const TOKEN_LENGTH = 64;

// Sends is_absolute with a path of `fill` made in the page, so that the whole message, the
// window's token included, is `size` bytes long (`fill` takes `width` bytes in UTF-8).
function invokeOfSize(size, fill = 'a', width = 1) {
  return session.driver.executeAsync(
    `const [size, tokenLength, fill, width, done] = arguments;
     const key = 'plugin:path|is_absolute';
     const framing = tokenLength + JSON.stringify({ cmd: key, args: { path: '' } }).length;
     __HOST__.core.invoke(key, { path: fill.repeat((size - framing) / width) }).then(
       (value) => done({ value }), (error) => done({ error }));`,
    size,
    TOKEN_LENGTH,
    fill,
    width
  );
}

const tooLarge = (size, atLeast = '') => ({
  error: `bridge message too large: ${atLeast}${size} bytes; the limit is 16 MiB (${LIMIT} bytes)`,
});

test('a message of exactly 16 MiB is run', async () => {
  assert.deepEqual(await invokeOfSize(LIMIT), { value: false });
  assert.deepEqual(await invokeOfSize(LIMIT, '\u00e9', 2), { value: false });
});

test('a message above 16 MiB is refused with the limit named', async () => {
  // Longer than the limit as a text: refused before it is encoded, by its length alone.
  assert.deepEqual(await invokeOfSize(LIMIT + 1), tooLarge(LIMIT + 1, 'at least '));
  // Within the limit as a text, above it once encoded: refused by its size in bytes.
  assert.deepEqual(await invokeOfSize(LIMIT + 2, '\u00e9', 2), tooLarge(LIMIT + 2));
  // The host goes on serving.
  assert.deepEqual(await invoke(session.driver, 'plugin:window|title'), { value: 'KV ANALYSER' });
});

// Any frame can post any value to the shared handler; only texts are messages.
test('values that are not texts are refused, from the page and from a frame alike', async () => {
  const answers = await session.driver.executeAsync(`const done = arguments[0];
    const values = [[1, 2], { cmd: 'plugin:window|title', args: {} }, 7, true, null, undefined,
      new String('{"cmd":"plugin:window|title"}'), new Array(1000).fill('x')];
    const post = (handlers, value) => handlers.kv.postMessage(value).then((a) => a, (e) => 'rejected ' + e);
    const frame = document.createElement('iframe');
    frame.srcdoc = '<p>frame</p>';
    frame.onload = async () => {
      const answers = [];
      for (const value of values) {
        answers.push([await post(webkit.messageHandlers, value), await post(frame.contentWindow.webkit.messageHandlers, value)]);
      }
      frame.remove();
      done(answers);
    };
    document.body.appendChild(frame);`);
  const refused = JSON.stringify({ error: 'invalid bridge message: not a string' });
  assert.deepEqual(answers, Array(8).fill([refused, refused]));
  assert.deepEqual(await invoke(session.driver, 'plugin:window|title'), { value: 'KV ANALYSER' });
});

test('a NUL inside a command key reaches the page in the whole refusal text', async () => {
  const key = 'plugin:window|title\u0000x';
  assert.deepEqual(await invoke(session.driver, key), { error: `Command ${key} not allowed by ACL` });
});

test('a NUL inside an argument crosses both ways, in answers and in error texts', async () => {
  assert.deepEqual(await invoke(session.driver, 'plugin:path|normalize', { path: 'a\u0000b/./c/' }), {
    value: 'a\u0000b/c',
  });
  const url = 'ftp://example.org/\u0000tail';
  assert.deepEqual(await invoke(session.driver, 'plugin:opener|open_url', { url }), {
    error: `Not allowed to open url ${url}`,
  });
  assert.deepEqual(await handler.since(sentinel), []);
});

test('the page finds the token on nothing it can reach while it calls the host', async () => {
  const seen = await session.driver.executeAsync(`const done = arguments[0];
    const seen = [String(window.__KV_TRANSPORT__)];
    // Everything a page can hook during a call: toJSON lookups on each serialised object
    // and the functions handed to then().
    const then = Promise.prototype.then;
    Object.defineProperty(Object.prototype, 'toJSON', {
      configurable: true,
      get() { seen.push(Object.keys(this).join() + ' ' + Object.values(this).map(String).join()); },
    });
    Promise.prototype.then = function (...callbacks) {
      seen.push(...callbacks.map(String));
      return then.apply(this, callbacks);
    };
    const finish = (outcome) => {
      Promise.prototype.then = then;
      delete Object.prototype.toJSON;
      done({ ...outcome, seen });
    };
    then.call(__HOST__.core.invoke('plugin:window|title'), (title) => finish({ title }), (error) => finish({ error: String(error) }));`);
  assert.equal(seen.title, 'KV ANALYSER');
  assert.ok(seen.seen.length > 3, seen.seen.join('\n'));
  for (const text of seen.seen) assert.doesNotMatch(text, /[0-9a-f]{64}/);
});

// Answers are data: a text that would run as script if it were spliced into script source
// reaches the page as that exact string, in answers and in error texts alike.
const SCRIPT_LIKE = [
  '"); window.__kvInjected = true; ("',
  "'); window.__kvInjected = true; ('",
  '</script><script>window.__kvInjected = true</script>',
  '`+(window.__kvInjected = true)+`',
  '${window.__kvInjected = true}',
  '\\"); window.__kvInjected = true; /*',
  'a\u2028b\u2029c"}); window.__kvInjected = true; ({"',
];

test('script-like texts returned by commands reach the page as strings', async () => {
  for (const text of SCRIPT_LIKE) {
    assert.deepEqual(await invoke(session.driver, 'plugin:path|normalize', { path: text }), { value: text });
    assert.deepEqual(await invoke(session.driver, 'plugin:opener|open_url', { url: text }), {
      error: `Not allowed to open url ${text}`,
    });
  }
  assert.equal(await session.driver.execute('return typeof window.__kvInjected'), 'undefined');
  assert.deepEqual(await handler.since(sentinel), []);
});
