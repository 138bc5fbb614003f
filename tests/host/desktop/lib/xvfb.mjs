// A private X server for one test: Xvfb picks a free display number itself (-displayfd),
// so tests running at the same time never share or race for a display.
import { spawn } from 'node:child_process';

export async function startXvfb({ width = 1920, height = 1080 } = {}) {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  let stderr = '';
  server.stderr.on('data', (chunk) => (stderr += chunk));
  const number = await new Promise((resolve, reject) => {
    let text = '';
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(text.trim());
    });
    server.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}: ${stderr}`)));
  });
  return {
    display: `:${number}`,
    async stop() {
      if (server.exitCode !== null) return;
      const ended = new Promise((resolve) => server.on('exit', resolve));
      server.kill('SIGTERM');
      await ended;
    },
  };
}
