// Desktop window benchmark (not a test): for each wheel, fills the four boxes and the tickets
// through the page of the real window, presses Analyze, and prints the seconds from the press
// until the result shows with the longest stretch without a frame, beside the same walk alone
// in the page and the yardstick's WebAssembly SIMD module timed in the same page (see
// page-bench.mjs). Run `node page/bench/window-bench.mjs [part of a wheel's label ...]
// [--runs N] [--fresh] [--busy N]` after `KV_TEST_AUTOMATION=ON scripts/build.sh`.
import { benchOptions, benchPages } from './page-bench.mjs';
import { openWindow } from './window.mjs';

await benchPages(openWindow, 'window', benchOptions());
