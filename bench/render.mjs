// Sheet rendering in the real program: the first built-in template's document
// (background picture, four fonts, outline and shadow) rendered to a 2160-pixel
// raster; then a 3:4 sheet with five animal sets. For each: the render alone,
// the PNG download path (`renderBlob`: render + PNG, the encoder it used, and the
// longest stall of the user-interface thread meanwhile), and for comparison the
// platform's own encoder (canvas.toBlob) on the same raster.
// Median of 10 runs after one warm-up. Figures only, no pass or fail on time.
import { startProgram } from '../tests/e2e/harness.mjs';
import { median } from './support.mjs';

const RUNS = Number(process.env.BENCH_RUNS ?? 10);

// Runs inside the page: times `runs` renders (and encodings) of a document.
const PAGE_BENCH = `
const [which, runs] = arguments;
const done = arguments[arguments.length - 1];
(async () => {
  const style = (font, over = {}) => ({
    fontFamily: font, weight: '800', fontSize: 80, color: '#FFD700', align: 'center',
    strokeOn: true, strokeColor: '#000000', strokeWidth: 6, shadowOn: true, shadowColor: '#000000', shadowBlur: 8,
    locked: false, ...over,
  });
  const text = (id, t, y, font, over = {}) => ({ id, type: 'text', text: t, x: 90, y, w: 900, ...style(font, over) });
  const builtin = window.DEFAULT_TEMPLATE && window.DEFAULT_TEMPLATE.doc;
  const template = builtin ? JSON.parse(JSON.stringify(builtin)) : {
    ratio: '1:1', bg: window.DEFAULT_BG || null, bgColor: '#222b45', elements: [
      text(1, 'แนวทางรัฐบาล', 60, 'Kanit', { fontSize: 96 }),
      text(2, '1 กรกฎาคม 2569', 190, 'Prompt', { fontSize: 48, color: '#FFFFFF', weight: '400' }),
      text(3, '8', 300, 'Mitr', { fontSize: 220 }),
      text(4, '99  45  12', 600, 'Sarabun', { fontSize: 110 }),
      text(5, '123  456', 760, 'Kanit', { fontSize: 90 }),
      text(6, 'เด่น', 900, 'Prompt', { fontSize: 60, color: '#FFFFFF' }),
    ],
  };
  const animals = ['หมู', 'เสือ', 'ช้าง', 'มังกร', 'ตะขาบ'];
  const patterns = ['bottom', 'top', 'left', 'rightv', 'leftv'];
  const portrait = {
    ratio: '3:4', bg: window.DEFAULT_BG || null, bgColor: '#222b45', elements: [
      text(1, 'แนวทางหวยลาว', 40, 'Kanit', { fontSize: 90 }),
      ...animals.map((a, i) => ({
        id: 10 + i, type: 'animal', animal: a, pattern: patterns[i], imgSize: 210, gap: 12,
        x: 40 + (i % 3) * 340, y: 260 + Math.floor(i / 3) * 520, w: 0, h: 0, ...style('Kanit', { fontSize: 76 }),
      })),
    ],
  };
  const doc = which === 'template' ? template : portrait;
  const encode = (c) => new Promise((r) => c.toBlob(r, 'image/png'));
  // Longest gap between timer ticks while a promise runs: how long the interface froze.
  const stall = async (work) => {
    let last = performance.now();
    let worst = 0;
    let on = true;
    const tick = () => { const now = performance.now(); worst = Math.max(worst, now - last); last = now; if (on) setTimeout(tick, 0); };
    setTimeout(tick, 0);
    const value = await work();
    on = false;
    worst = Math.max(worst, performance.now() - last);
    return [value, worst];
  };
  // Our encoder writes no sBIT chunk; the platform's does.
  const encoderOf = async (blob) => {
    const head = new Uint8Array(await blob.slice(0, 64).arrayBuffer());
    return String.fromCharCode(...head).includes('sBIT') ? 'platform' : 'workers';
  };
  // renderBlob renders the working document: it takes the benchmark's document's place.
  const working = window.doc;
  const r = { render: [], total: [], stall: [], platform: [], firstStall: 0 };
  let size = '';
  let encoder = '';
  for (let i = 0; i <= runs; i++) {
    const t0 = performance.now();
    const canvas = await renderCanvas(JSON.parse(JSON.stringify(doc)));
    const t1 = performance.now();
    const blob = await encode(canvas);
    const t2 = performance.now();
    Object.assign(working, JSON.parse(JSON.stringify(doc)));
    const t3 = performance.now();
    const [png, worst] = await stall(() => renderBlob());
    const t4 = performance.now();
    size = canvas.width + 'x' + canvas.height + ', PNG ' + Math.round(png.size / 1024) + ' KiB (platform ' + Math.round(blob.size / 1024) + ' KiB)';
    encoder = await encoderOf(png);
    if (i > 0) { r.render.push(t1 - t0); r.platform.push(t2 - t1); r.total.push(t4 - t3); r.stall.push(worst); } else r.firstStall = worst;
  }
  done({ builtin: !!builtin, ...r, size, encoder });
})().catch((e) => done({ error: String(e) }));
`;


const app = await startProgram();
try {
  await app.cmd('POST', '/timeouts', { script: 600000 });
  for (const [which, label] of [
    ['template', 'first built-in template, 1:1'],
    ['animals', '3:4 sheet with five animal sets'],
  ]) {
    const r = await app.execAsync(PAGE_BENCH, which, RUNS);
    if (r.error) throw new Error(r.error);
    const name = which === 'template' && !r.builtin ? `${label} (stand-in: no built-in template in this build)` : label;
    const m = (xs) => median(xs).toFixed(1);
    console.log(
      `${name} (${r.size}):\n` +
        `  render alone ${m(r.render)} ms (min ${Math.min(...r.render).toFixed(1)}, max ${Math.max(...r.render).toFixed(1)})\n` +
        `  render + PNG ${m(r.total)} ms with the ${r.encoder} encoder, so PNG encode ~${(median(r.total) - median(r.render)).toFixed(1)} ms; ` +
        `longest interface stall ${m(r.stall)} ms (max ${Math.max(...r.stall).toFixed(1)}; the first export, workers starting, ${r.firstStall.toFixed(1)})\n` +
        `  platform canvas.toBlob encode alone ${m(r.platform)} ms (median of ${RUNS})`,
    );
  }
} finally {
  await app.close();
}
