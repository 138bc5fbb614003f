// The independent yardstick beside the project (../shared/yardstick/): the native counter for
// node and the same algorithm as WebAssembly SIMD for a page, with a page script that times
// the latter inside the page's own engine. Either may be absent: the benchmarks then skip it.
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const folder = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../shared/yardstick');
export const YARDSTICK = path.join(folder, 'kv-count');
export const YARDSTICK_WASM = path.join(folder, 'kv-count-simd.wasm');

// How many times the yardstick's time the walk may take.
export const SLOWER = 1.5;

// The WebAssembly module's bytes as base64 (a WebDriver argument), or null when it is absent.
export function wasmBase64() {
  return existsSync(YARDSTICK_WASM) ? readFileSync(YARDSTICK_WASM).toString('base64') : null;
}

// Whether the WebAssembly module counts this wheel (it needs K >= 3 and min(T, K) <= 8).
export function wasmCounts({ K, T }) {
  return K >= 3 && Math.min(T, K) <= 8;
}

// A script for the page (a WebDriver "execute" body): instantiates the module from its base64
// bytes, then `runs` times times kv_reset() to the end of kv_run() over the tickets (M x T
// 0-based ascending positions), instantiation excluded, and leaves in window.__kvReference the
// seconds of each run and the last run's figures (see figures.mjs).
export const REFERENCE_RUN = `
  const [wasm, positions, params, runs] = arguments;
  (async () => {
    const bytes = Uint8Array.from(atob(wasm), (c) => c.charCodeAt(0));
    const { instance } = await WebAssembly.instantiate(bytes);
    const { memory, kv_reset, kv_alloc, kv_run } = instance.exports;
    const { N, K, T, G } = params;
    const slots = 2 + 3 * T;
    const seconds = [];
    let out;
    for (let i = 0; i < runs; i++) {
      const start = performance.now();
      kv_reset();
      const tickets = kv_alloc(4 * positions.length);
      const figures = kv_alloc(8 * slots);
      new Int32Array(memory.buffer, tickets, positions.length).set(positions);
      kv_run(N, K, T, G, positions.length / T, tickets, figures);
      seconds.push((performance.now() - start) / 1000);
      out = new BigInt64Array(memory.buffer, figures, slots);
    }
    const levels = {};
    for (let L = 2; L <= T; L++) {
      const at = 2 + 3 * (L - 2);
      levels[L] = { min: String(out[at]), max: String(out[at + 1]), sum: String(out[at + 2]) };
    }
    window.__kvReference = { seconds, covered: String(out[0]), draws: String(out[1]), levels };
  })().catch((error) => { window.__kvReference = { error: String(error) }; });
`;
