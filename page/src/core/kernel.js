// The walk's inner part as WebAssembly (built from page/kernel/walk.cpp into kernel-bytes.js):
// compiled once from the page's own bytes, nothing fetched, and instantiated once per walk,
// so that each walk has its own memory, freed with it, and overlapping runs stay apart.
// Plain module: no DOM.
import { WALK_KERNEL_BASE64 } from './kernel-bytes.js';

let kernelModule = null;
let kernelCompiling = null;

function kernelBytes() {
  const text = atob(WALK_KERNEL_BASE64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// Resolves once the module is compiled. Chromium refuses to compile a module of more than
// 4 KB at once on the page's thread, so the page compiles it this way when it loads.
export function walkKernelReady() {
  if (kernelModule !== null) return Promise.resolve();
  kernelCompiling ??= WebAssembly.compile(kernelBytes()).then((module) => {
    kernelModule = module;
  });
  return kernelCompiling;
}

// A fresh instance's exports: memory, alloc, setup, move, settle, last_run, pair_runs and
// publish. Before walkKernelReady has resolved, the module is compiled at once, which node
// and WebKit allow.
export function walkKernel() {
  kernelModule ??= new WebAssembly.Module(kernelBytes());
  return new WebAssembly.Instance(kernelModule, {}).exports;
}

walkKernelReady();
