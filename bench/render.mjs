// Sheet rendering in the real program: the first built-in template's document
// (background picture, four fonts, outline and shadow) rendered to a 2160-pixel
// raster, alone and with its PNG encoding; then a 3:4 sheet with five animal sets.
// Median of 10 runs after one warm-up. Figures only, no pass or fail on time.
import { startProgram } from '../tests/e2e/harness.mjs';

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
  const render = [];
  const total = [];
  let size = '';
  for (let i = 0; i <= runs; i++) {
    const t0 = performance.now();
    const canvas = await renderCanvas(JSON.parse(JSON.stringify(doc)));
    const t1 = performance.now();
    const blob = await encode(canvas);
    const t2 = performance.now();
    size = canvas.width + 'x' + canvas.height + ', PNG ' + Math.round(blob.size / 1024) + ' KiB';
    if (i > 0) { render.push(t1 - t0); total.push(t2 - t0); }
  }
  done({ builtin: !!builtin, render, total, size });
})().catch((e) => done({ error: String(e) }));
`;

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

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
    console.log(
      `${name} (${r.size}): render ${median(r.render).toFixed(1)} ms, render + PNG ${median(r.total).toFixed(1)} ms ` +
        `(median of ${RUNS}; render min ${Math.min(...r.render).toFixed(1)}, max ${Math.max(...r.render).toFixed(1)})`,
    );
  }
} finally {
  await app.close();
}
