// The walk's WebAssembly in Chromium: compiled from the bytes the page's own script carries
// (nothing fetched), off the page's thread's synchronous path, and one instance per run.
import { test, before, after, afterEach } from "node:test";
import assert from "node:assert/strict";
import { useSession, BOUND, textOf, runAnalyzeAndWait } from "./helpers.mjs";

const openPage = useSession({ before, after, afterEach });

// Before the page's scripts: records every module compiled and every instance made, and
// every request the page makes.
function watchWebAssembly() {
  const seen = { compiled: [], instances: 0, streaming: 0 };
  window.__kvWasm = seen;
  const compile = WebAssembly.compile;
  WebAssembly.compile = (bytes) => {
    const b = new Uint8Array(bytes.buffer ?? bytes);
    seen.compiled.push({ length: b.length, magic: Array.from(b.subarray(0, 4)) });
    return compile(bytes);
  };
  const Instance = WebAssembly.Instance;
  WebAssembly.Instance = function (module, imports) {
    seen.instances++;
    return new Instance(module, imports);
  };
  for (const name of ["compileStreaming", "instantiateStreaming"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = (...args) => {
      seen.streaming++;
      return original(...args);
    };
  }
}

test("the walk's module is compiled once from the page's own bytes and instantiated for each run", BOUND, async () => {
  const page = await openPage({ initScript: watchWebAssembly });
  const requests = [];
  page.on("request", (r) => requests.push(new URL(r.url()).pathname));

  await page.click("#sample-example");
  await runAnalyzeAndWait(page);
  assert.equal(await textOf(page, "#coverage-counts"), "252 / 252 covered");
  await page.fill('input[name="G"]', "4");
  await runAnalyzeAndWait(page);
  await page.waitForFunction(() => document.getElementById("coverage-counts")?.textContent === "126 / 252 covered");

  const seen = await page.evaluate(() => window.__kvWasm);
  assert.equal(seen.compiled.length, 1);
  assert.deepEqual(seen.compiled[0].magic, [0, 0x61, 0x73, 0x6d]); // "\0asm"
  assert.ok(seen.compiled[0].length > 4096, "large enough that Chromium refuses to compile it at once");
  assert.equal(seen.instances, 2);
  assert.equal(seen.streaming, 0);
  assert.deepEqual(requests.filter((p) => !p.startsWith("/vendor/") && p !== "/index.html"), []);
});
