// Builds the walk's inner part (page/kernel/walk.cpp) into WebAssembly with Debian's clang-14
// and lld-14, and writes its bytes as page/src/core/kernel-bytes.js, the source through which
// the page, the unit tests and the benchmarks load it. Both outputs are made, never committed.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.join(here, "kernel", "walk.cpp");
const out = path.join(here, "src", "core", "kernel-bytes.js");

// Freestanding: no libc, no entry point, the module's own memory for its heap.
const FLAGS = [
  "--target=wasm32", "-std=c++20", "-O3", "-msimd128", "-ffreestanding", "-nostdlib",
  "-fno-exceptions", "-fno-rtti", "-Wall", "-Wextra", "-Werror",
  "-Wl,--no-entry", "-Wl,--strip-all",
];

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "kv-kernel-"));
try {
  const wasm = path.join(scratch, "walk.wasm");
  execFileSync(process.env.KV_CLANG ?? "clang-14", [...FLAGS, "-o", wasm, source], { stdio: "inherit" });
  const bytes = fs.readFileSync(wasm);
  const module = new WebAssembly.Module(bytes);
  if (WebAssembly.Module.imports(module).length > 0) throw new Error("the walk's module must import nothing");
  fs.writeFileSync(out, [
    "// Made by page/build-kernel.mjs from page/kernel/walk.cpp; not kept in git.",
    `export const WALK_KERNEL_BASE64 = "${bytes.toString("base64")}";`,
    "",
  ].join("\n"));
  console.log(`built ${path.relative(path.dirname(here), out)} (${bytes.length} bytes of WebAssembly)`);
} finally {
  fs.rmSync(scratch, { recursive: true, force: true });
}
