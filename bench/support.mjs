// What the benchmarks share: the median of their runs and timing the real program's
// start to the designer drawn.
import { spawn } from 'node:child_process';
import { BINARY } from '../tests/e2e/harness.mjs';

export const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

/** Ends a started program and waits for it. */
export function stop(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null) return resolve();
    child.once('exit', resolve);
    child.kill('SIGTERM');
  });
}

/**
 * Starts the program on `profile` (the cloud pointed at a closed port, so nothing
 * waits on the network); resolves with the milliseconds from process start until it
 * reports the designer drawn, and the still running child.
 */
export async function startToDesigner(profile) {
  const t0 = performance.now();
  const child = spawn(BINARY, ['--profile', profile], {
    env: { ...process.env, TAVELON_CLOUD_URL: 'http://127.0.0.1:9' },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  const ms = await new Promise((resolve, reject) => {
    let err = '';
    child.stderr.on('data', (d) => {
      err += d;
      if (err.includes('designer drawn')) resolve(performance.now() - t0);
    });
    child.once('exit', () => reject(new Error('the program ended before drawing: ' + err)));
  });
  return { ms, child };
}
