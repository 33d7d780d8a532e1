// Smart snap's cost: one smartSnap call on a sheet of 200 elements (target under
// 1 ms), and the script time per frame while one element is dragged across a
// sheet of 60 elements in the built pages in Chromium (target under 4 ms, so that
// dragging keeps 60 frames per second), in Chromium and in the real program.
// Prints figures; asserts nothing.
//   node bench/snap.mjs            (needs build/pages: make pages)
import { build } from 'esbuild';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { performance } from 'node:perf_hooks';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');

function stats(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  const pick = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = samples.reduce((a, b) => a + b, 0) / samples.length;
  return `mean ${mean.toFixed(3)} ms, median ${pick(0.5).toFixed(3)} ms, p95 ${pick(0.95).toFixed(3)} ms, max ${sorted[sorted.length - 1].toFixed(3)} ms (${samples.length} samples)`;
}

/** A sheet of n elements in a loose grid, texts and pictures mixed. */
function sheet(n) {
  const elements = [];
  for (let i = 0; i < n; i++) {
    const x = (i % 10) * 105 + (i % 3) * 7;
    const y = Math.floor(i / 10) * 70 + (i % 5) * 3;
    elements.push(i % 2
      ? { id: i + 1, type: 'image', x, y, w: 90, h: 60, src: '', locked: false }
      : { id: i + 1, type: 'text', text: String(i), x, y, w: 90, fontSize: 50, locked: false });
  }
  return { ratio: '1:1', bg: null, bgColor: '#222b45', elements };
}

async function benchSnapCall() {
  const out = await build({
    entryPoints: [join(root, 'src/designer/snap.ts')],
    // The sheet core's index reaches packages that name only a "main" entry.
    bundle: true, format: 'esm', write: false, platform: 'neutral', mainFields: ['module', 'main'], logLevel: 'error',
  });
  const { smartSnap } = await import('data:text/javascript;base64,' + Buffer.from(out.outputFiles[0].text).toString('base64'));
  const doc = sheet(200);
  const dragged = { ...doc.elements[37] };
  doc.elements[37] = dragged;
  const flags = { snap: true, guides: true, shift: false };
  const samples = [];
  for (let round = 0; round < 2000; round++) {
    dragged.x = 200 + (round % 600);
    dragged.y = 100 + ((round * 7) % 800);
    const t0 = performance.now();
    for (let k = 0; k < 10; k++) smartSnap(doc, dragged, 0.5, flags);
    samples.push((performance.now() - t0) / 10);
  }
  console.log(`smartSnap, 200 elements: ${stats(samples.slice(200))}`);
}

async function benchDragFrames() {
  const pages = join(root, 'build/pages');
  if (!existsSync(join(pages, 'index.html'))) {
    console.log('drag frames: skipped (build/pages missing; run make pages)');
    return;
  }
  const { chromium } = await import('playwright-core');
  const { startStaticServer } = await import(pathToFileURL(join(root, 'tests/support/staticServer.mjs')).href);
  const server = await startStaticServer(pages, 0);
  const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });
  try {
    const page = await browser.newPage({ viewport: { width: 1360, height: 860 } });
    const doc = sheet(60);
    await page.addInitScript((docText) => {
      localStorage.setItem('lotto_default_v1', 'true');
      localStorage.setItem('lotto_current', docText);
      // Time every frame callback: the drag applies its position in one.
      const frames = [];
      window.__frames = frames;
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (cb) => raf((ts) => {
        const t0 = performance.now();
        cb(ts);
        frames.push(performance.now() - t0);
      });
    }, JSON.stringify(doc));
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?cloud=http://127.0.0.1:9`);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true' && document.querySelectorAll('#stageEls .el').length === 60);
    const box = await page.locator('#stage').boundingBox();
    const s = box.width / 1080;
    const target = doc.elements[0];
    const start = { x: box.x + (target.x + 20) * s, y: box.y + (target.y + 20) * s };
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Performance.enable');
    const scriptTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
    await page.evaluate(() => (window.__frames.length = 0));
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    const before = await scriptTime();
    const steps = 240;
    for (let i = 1; i <= steps; i++) {
      const k = i / steps;
      await page.mouse.move(start.x + k * 900 * s, start.y + Math.sin(k * Math.PI) * 500 * s);
    }
    const after = await scriptTime();
    await page.mouse.up();
    const frames = await page.evaluate(() => window.__frames.slice());
    console.log(`drag across 60 elements, frame callback: ${stats(frames)}`);
    console.log(`drag across 60 elements, all page script per pointer step: ${(((after - before) * 1000) / steps).toFixed(3)} ms (${steps} steps)`);
  } finally {
    await browser.close();
    server.close();
  }
}

/** The same drag in the real program (WebKitGTK under WebDriver), timing frame callbacks. */
async function benchDragFramesInProgram() {
  if (!existsSync(join(root, 'build/tavelon'))) {
    console.log('drag frames in the program: skipped (build/tavelon missing; run make build)');
    return;
  }
  const { startProgram } = await import(pathToFileURL(join(root, 'tests/e2e/harness.mjs')).href);
  const app = await startProgram();
  try {
    const doc = sheet(60);
    await app.exec(`localStorage.setItem('lotto_current', arguments[0]); localStorage.setItem('lotto_default_v1', 'true'); location.reload();`, JSON.stringify(doc));
    await app.waitFor(`return document.documentElement.dataset.ready === 'true' && document.querySelectorAll('#stageEls .el').length === 60;`);
    const geo = await app.exec(`
      const frames = [];
      window.__frames = frames;
      const raf = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (cb) => raf((ts) => { const t0 = performance.now(); cb(ts); frames.push(performance.now() - t0); });
      const r = document.getElementById('stage').getBoundingClientRect();
      return { x: r.left, y: r.top, s: r.width / 1080 };`);
    const t = doc.elements[0];
    const sx = Math.round(geo.x + (t.x + 20) * geo.s);
    const sy = Math.round(geo.y + (t.y + 20) * geo.s);
    const moves = [];
    for (let i = 1; i <= 120; i++) {
      const k = i / 120;
      moves.push({ type: 'pointerMove', duration: 16, x: Math.round(sx + k * 900 * geo.s), y: Math.round(sy + Math.sin(k * Math.PI) * 500 * geo.s) });
    }
    await app.cmd('POST', '/actions', {
      actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
        { type: 'pointerMove', duration: 0, x: sx, y: sy }, { type: 'pointerDown', button: 0 }, ...moves, { type: 'pointerUp', button: 0 },
      ] }],
    });
    const frames = await app.exec('return window.__frames.slice();');
    console.log(frames.length ? `drag across 60 elements in the program, frame callback: ${stats(frames)}` : 'drag in the program: no frames recorded');
  } finally {
    await app.close();
  }
}

await benchSnapCall();
await benchDragFrames();
await benchDragFramesInProgram();
