// A busy machine for the benchmarks that must also be stated under load: child processes
// that each keep a core busy until stopped, or until this process is gone.
import { spawn } from 'node:child_process';

// Each child spins, and leaves once its parent is no longer the one that started it.
const SPIN = `
  const parent = process.ppid;
  for (;;) {
    for (let i = 0; i < 1e7; i++);
    if (process.ppid !== parent) process.exit(0);
  }
`;

// Starts `count` spinning children; returns a function that stops them.
export function startBusy(count) {
  const children = Array.from({ length: count }, () => spawn(process.execPath, ['-e', SPIN], { stdio: 'ignore' }));
  const stop = () => {
    for (const child of children) if (child.exitCode === null) child.kill();
  };
  // An interrupted benchmark leaves them behind, and they see that within a few milliseconds.
  process.once('exit', stop);
  return stop;
}
