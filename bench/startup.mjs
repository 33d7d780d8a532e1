// Start-up of the real program: time from process start to the designer drawn
// (median of several runs) and the resident memory of its processes, against
// WebKitGTK's own MiniBrowser showing a static page on the same machine.
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { tempDir } from '../tests/e2e/harness.mjs';
import { median, startToDesigner, stop } from './support.mjs';

const RUNS = Number(process.env.BENCH_RUNS ?? 7);
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function children(pid) {
  const out = [];
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === pid) out.push(Number(d), ...children(Number(d)));
    } catch {
      /* the process ended meanwhile */
    }
  }
  return out;
}

function rssKiB(pid) {
  try {
    const m = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
    return m ? Number(m[1]) : 0;
  } catch {
    return 0;
  }
}

const treeRssMiB = (pid) => [pid, ...children(pid)].reduce((sum, p) => sum + rssKiB(p), 0) / 1024;

/** Our program, clean profile: resolves when it reports the designer drawn. */
async function timeProgram(profile) {
  const { ms, child } = await startToDesigner(profile);
  await new Promise((r) => setTimeout(r, 1500));
  const rss = treeRssMiB(child.pid);
  await stop(child);
  return { ms, rss };
}

/** MiniBrowser on a static page that reports its first frame to a local server. */
async function timeMiniBrowser() {
  let drawn;
  const server = createServer((req, res) => {
    if (req.url === '/drawn') {
      drawn?.();
      res.end('ok');
      return;
    }
    res.writeHead(200, { 'Content-Type': 'text/html' });
    res.end('<!doctype html><meta charset="utf-8"><body style="background:#222;color:#eee;font:20px sans-serif">' +
      '<h1>Static page</h1><p>' + 'ข้อความ '.repeat(200) + '</p>' +
      '<script>requestAnimationFrame(() => fetch("/drawn"))</script></body>');
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = tempDir('minibrowser-');
  const t0 = performance.now();
  const done = new Promise((r) => (drawn = () => r(performance.now() - t0)));
  const child = spawn(MINIBROWSER, ['--ignore-tls-errors', url], {
    env: { ...process.env, HOME: profile, XDG_DATA_HOME: profile, XDG_CACHE_HOME: profile },
    stdio: 'ignore',
  });
  const ms = await done;
  await new Promise((r) => setTimeout(r, 1500));
  const rss = treeRssMiB(child.pid);
  await stop(child);
  server.close();
  rmSync(profile, { recursive: true, force: true });
  return { ms, rss };
}

export async function benchStartup() {
  const ours = [];
  const mini = [];
  for (let i = 0; i < RUNS; i++) {
    const profile = tempDir('bench-start-');
    ours.push(await timeProgram(profile));
    rmSync(profile, { recursive: true, force: true });
    mini.push(await timeMiniBrowser());
  }
  const oursMs = median(ours.map((r) => r.ms));
  const miniMs = median(mini.map((r) => r.ms));
  console.log('startup (real program, clean profile, median of %d):', RUNS);
  console.log('  process start to designer drawn: %s ms (target < 600 ms)', oursMs.toFixed(0));
  console.log('  MiniBrowser start to static page drawn: %s ms', miniMs.toFixed(0));
  console.log('  ratio: %s (target < 1.3)', (oursMs / miniMs).toFixed(2));
  console.log('  resident memory after start: %s MiB (all processes; MiniBrowser %s MiB)',
    median(ours.map((r) => r.rss)).toFixed(0), median(mini.map((r) => r.rss)).toFixed(0));
}

if (import.meta.url === `file://${process.argv[1]}`) await benchStartup();
