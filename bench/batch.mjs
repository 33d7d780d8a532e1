// Batch generation: all 109 lotteries from the first built-in template into a
// folder, in the real program (total, per sheet, longest interface stall, memory
// of all the program's processes before and after) and through the command line;
// and one sheet's PNG written through the bridge as base64 text and posted as bytes.
// BATCH_BENCH_N=10 runs fewer lotteries while iterating.
import { execFile } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { BINARY, ROOT, chooseFolderIn, startProgram, tempDir } from '../tests/e2e/harness.mjs';
import { median } from './support.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// How many lotteries a run makes: all 109 unless BATCH_BENCH_N asks for fewer.
const COUNT = Math.max(1, Math.min(109, Number(process.env.BATCH_BENCH_N) || 109));

/** Proportional set size in KiB of a process and all its descendants. */
function pssTree(rootPid) {
  const parent = new Map();
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      parent.set(Number(d), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const tree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, ppid] of parent) if (tree.has(ppid) && !tree.has(pid)) { tree.add(pid); grew = true; }
  }
  let kib = 0;
  const byProcess = {};
  for (const pid of tree) {
    try {
      const m = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+)/m);
      if (!m) continue;
      kib += Number(m[1]);
      const name = readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
      byProcess[name] = (byProcess[name] ?? 0) + Number(m[1]);
    } catch { /* gone */ }
  }
  lastByProcess = byProcess;
  return kib;
}

/** Each process's share of the last `pssTree` (KiB by process name), for BENCH_VERBOSE. */
let lastByProcess = {};

/** The program's own process: the driver's child. */
function programPid(driverPid) {
  for (const d of readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = readFileSync(`/proc/${d}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === driverPid && stat.includes('(tavelon)')) return Number(d);
    } catch { /* gone */ }
  }
  throw new Error('program process not found');
}

function builtinTemplateFile(dir) {
  const script = readFileSync(join(ROOT, 'build', 'pages', 'defaults.js'), 'utf8');
  const file = join(dir, 'builtin.lottotpl');
  writeFileSync(file, script.slice(script.indexOf('{'), script.lastIndexOf('}') + 1));
  return file;
}

// Chooses the first built-in template and the first COUNT lotteries (all: every category),
// saves the list, lets the page settle, then runs the batch while a 10 ms ticker records
// the longest gap between its ticks. The
// result is left in window.__batchBench (a run outlasts one driver request).
const PAGE_RUN = `
const done = (r) => { window.__batchBench = r; };
(async () => {
  const card = [...document.querySelectorAll('#aiTplBatch .ai-tpl-card')].find((c) => c.textContent.includes('ตัวอย่าง'))
    || document.querySelector('#aiTplBatch .ai-tpl-card');
  card.click();
  clearBatchSel();
  if (${COUNT} >= 109) document.querySelectorAll('#aiPickerBatch .lotto-cat-all').forEach((b) => b.click());
  else [...document.querySelectorAll('#aiPickerBatch .lotto-chip')].slice(0, ${COUNT}).forEach((c) => c.click());
  saveBatchSel();
  // The selection panel's rebuild is laid out and painted first: the stall is the batch's alone.
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  await new Promise((r) => setTimeout(r, 1000));
  let worst = 0, last = performance.now();
  // Every gap over 40 ms, with the time into the run and the status shown then.
  const gaps = [];
  const status = document.getElementById('aiBatchStatus');
  const tick = setInterval(() => {
    const now = performance.now();
    if (now - last > 40) gaps.push(\`\${(now - last).toFixed(0)} ms at \${((now - t0) / 1000).toFixed(1)} s [\${((performance.timeOrigin + now) / 1000).toFixed(3)}] (\${status.textContent})\`);
    worst = Math.max(worst, now - last);
    last = now;
  }, 10);
  const t0 = performance.now();
  await batchGenerate();
  const ms = performance.now() - t0;
  clearInterval(tick);
  done({ ms, worst, gaps, status: status.textContent });
})().catch((e) => done({ error: String(e && e.message || e) }));
`;

// A PNG-sized payload written by the bridge command as base64 text (the text made
// in the page, then bridge, decode, atomic write) and by the write route as bytes.
const PAGE_TRANSPORT = `
const done = arguments[arguments.length - 1];
const [dir, size] = arguments;
(async () => {
  const token = await tavelon.invoke('write_token', {});
  const bytes = new Uint8Array(size);
  for (let i = 0; i < size; i += 65536) crypto.getRandomValues(bytes.subarray(i, Math.min(size, i + 65536)));
  const toText = [], reader = [], send = [], bridge = [], post = [];
  const blob = new Blob([bytes], { type: 'image/png' });
  for (let i = 0; i < 7; i++) {
    const t0 = performance.now();
    let binary = '';
    for (let j = 0; j < bytes.length; j += 0x8000) binary += String.fromCharCode(...bytes.subarray(j, j + 0x8000));
    const data = btoa(binary);
    const t1 = performance.now();
    await tavelon.invoke('batch_write', { dir, name: 'transport.png', data });
    const t2 = performance.now();
    toText.push(t1 - t0);
    send.push(t2 - t1);
    // The web view's own reader, as batch output makes the text.
    const t5 = performance.now();
    await new Promise((r) => { const f = new FileReader(); f.onload = r; f.readAsDataURL(blob); });
    reader.push(performance.now() - t5);
    // The bridge alone: the same text to a command that ignores it.
    const t6 = performance.now();
    await tavelon.invoke('app_info', { pad: data });
    bridge.push(performance.now() - t6);
    // The way batches write: the bytes posted to the host's write route (read, written, synced).
    const t3 = performance.now();
    const res = await fetch('/.host/write?' + new URLSearchParams({ dir, name: 'transport.png' }),
      { method: 'POST', headers: { 'X-Tavelon-Token': token }, body: bytes });
    if (!(await res.json()).ok) throw new Error('the write route refused the picture');
    post.push(performance.now() - t3);
  }
  done({ toText, reader, send, bridge, post });
})().catch((e) => done({ error: String(e && e.message || e) }));
`;

const home = tempDir('tavelon-bench-batch-');
const profile = join(home, 'profile');
const folder = join(home, 'out');
mkdirSync(profile);
mkdirSync(folder);
try {
  const app = await startProgram({ profile, env: { HOME: home }, readyTimeout: 120000 });
  try {
    await app.cmd('POST', '/timeouts', { script: 1800000 });
    await app.exec(`switchView('ai'); setAiMode('batch'); return true;`);
    await app.waitFor(`return !!document.querySelector('#aiTplBatch .ai-tpl-card');`, { timeout: 60000 });
    await app.exec(`document.getElementById('aiChooseFolder').click(); return true;`);
    await chooseFolderIn('เลือกโฟลเดอร์ปลายทาง', folder);
    await app.waitFor(`return document.getElementById('aiFolderLabel').textContent.includes('out');`, { timeout: 30000 });
    const pid = programPid(app.driver.pid);
    await sleep(3000);
    const before = pssTree(pid);
    const beforeBy = lastByProcess;
    await app.exec(PAGE_RUN);
    const run = await app.waitFor(`return window.__batchBench;`, { timeout: 3600000, interval: 2000 });
    if (run.error) throw new Error(run.error);
    await sleep(3000);
    const after = pssTree(pid);
    if (process.env.BENCH_VERBOSE) {
      // Each gap's time moved to the system's monotonic clock, to match it with perf traces.
      const offset = Date.now() / 1000 - Number(process.hrtime.bigint()) / 1e9;
      for (const gap of run.gaps) console.log(`  gap ${gap.replace(/\[([\d.]+)\]/, (_, s) => `[monotonic ${(Number(s) - offset).toFixed(3)}]`)}`);
      for (const [name, kib] of Object.entries(lastByProcess))
        console.log(`  PSS ${name}: ${((beforeBy[name] ?? 0) / 1024).toFixed(0)} -> ${(kib / 1024).toFixed(0)} MiB`);
    }
    const dated = join(folder, readdirSync(folder).find((d) => d.startsWith('ใบแนวทาง')) ?? '');
    const pngs = readdirSync(dated).filter((f) => f.endsWith('.png'));
    const avg = pngs.reduce((s, f) => s + statSync(join(dated, f)).size, 0) / Math.max(1, pngs.length);
    console.log(`program, ${COUNT} sheets: ${run.status} in ${(run.ms / 1000).toFixed(1)} s, ${(run.ms / COUNT).toFixed(0)} ms a sheet ` +
      `(goal under 25 s); longest interface stall ${run.worst.toFixed(0)} ms (goal 50 ms)`);
    console.log(`  PSS of all the program's processes ${(before / 1024).toFixed(0)} MiB before, ${(after / 1024).toFixed(0)} MiB ` +
      `after (${(((after - before) / before) * 100).toFixed(1)} %, goal within 20 %)`);
    const t = await app.execAsync(PAGE_TRANSPORT, dated, Math.round(avg));
    if (t.error) throw new Error(t.error);
    console.log(`  one sheet's PNG (${(avg / 1048576).toFixed(2)} MiB) as base64 text: made in script ${median(t.toText).toFixed(0)} ms ` +
      `(on the page's thread), by FileReader ${median(t.reader).toFixed(0)} ms (off it); through the bridge alone ` +
      `${median(t.bridge).toFixed(0)} ms; sent, decoded and written (atomic, synced) ${median(t.send).toFixed(0)} ms; ` +
      `the same bytes posted to the write route, written and synced ${median(t.post).toFixed(0)} ms (medians of 7; batches post)`);
  } finally {
    await app.close();
  }
  const out = join(home, 'cli');
  mkdirSync(out);
  const t0 = performance.now();
  const cli = await new Promise((resolve) => execFile(BINARY,
    ['batch', '--template', builtinTemplateFile(home), '--saved-list', '--out', out, '--profile', profile],
    { timeout: 1800000, maxBuffer: 1 << 24 }, (err, stdout, stderr) => resolve({ code: err ? err.code : 0, stdout, stderr })));
  const ms = performance.now() - t0;
  console.log(`command line, ${COUNT} sheets: exit ${cli.code}, "${cli.stdout.trim().split('\n').pop()}" in ${(ms / 1000).toFixed(1)} s, ` +
    `${(ms / COUNT).toFixed(0)} ms a sheet (start included)`);
  if (cli.code !== 0) console.log(cli.stderr);
} finally {
  rmSync(home, { recursive: true, force: true, maxRetries: 5 });
}
