// Templates with a real shop's number of them: save-as-template (thumbnail and
// store) and open-template times with 200 photo templates stored, and start-up
// time (process start to the designer drawn) with 200 templates against none.
import { startProgram, tempDir } from '../tests/e2e/harness.mjs';
import { DEFINE_PHOTO } from '../tests/support/photoTemplates.mjs';
import { median, startToDesigner, stop } from './support.mjs';

const COUNT = Number(process.env.BENCH_TEMPLATES ?? 200);
const RUNS = Number(process.env.BENCH_RUNS ?? 5);

/** Milliseconds from process start until the program reports the designer drawn. */
async function startupMs(profile) {
  const { ms, child } = await startToDesigner(profile);
  await stop(child);
  return ms;
}

/** Fills a profile with `count` imported templates, each with its own 1280-wide photo and a thumbnail. */
const FILL = (count) => `
  const done = arguments[arguments.length - 1];
  (async () => {
    for (let n = 0; n < ${count}; n++) {
      const bg = __photo(n + 1);
      const t = document.createElement('canvas');
      t.width = t.height = 340;
      const img = new Image();
      img.src = bg;
      await img.decode();
      t.getContext('2d').drawImage(img, 0, 0, 340, 340);
      const file = { _type: 'kirrowa-template', v: 1, name: 'ร้าน ' + n, title: 'แนวทาง ' + n, thumb: t.toDataURL('image/jpeg', 0.82),
        doc: { ...JSON.parse(JSON.stringify(doc)), bg, bgChoice: true } };
      await importTplFile(new File([JSON.stringify(file)], 'x.lottotpl'));
    }
    return JSON.parse(localStorage.getItem('lotto_templates')).length;
  })().then(done, (e) => done(String(e)));`;

const TIME_OPS = (runs) => `
  const done = arguments[arguments.length - 1];
  (async () => {
    const save = [], open = [];
    for (let i = 0; i < ${runs}; i++) {
      const t0 = performance.now();
      const saving = saveTemplate();
      document.querySelector('.modal-input').value = 'วัด ' + i;
      document.querySelector('.modal-ok').click();
      await saving;
      save.push(performance.now() - t0);
    }
    const ids = JSON.parse(localStorage.getItem('lotto_templates')).map((r) => r.id);
    for (let i = 0; i < ${runs * 2}; i++) {
      const id = ids[Math.floor((i * 37) % ids.length)];
      const t0 = performance.now();
      await useMyTpl(id);
      await new Promise(requestAnimationFrame);
      open.push(performance.now() - t0);
    }
    return { save, open };
  })().then(done, (e) => done(String(e)));`;

const empty = tempDir('tavelon-bench-none-');
const full = tempDir('tavelon-bench-200-');

// A profile that has started once (built-ins seeded), and one that holds COUNT templates more.
await (await startProgram({ profile: empty, readyTimeout: 120_000 })).close();
const app = await startProgram({ profile: full, readyTimeout: 120_000 });
await app.cmd('POST', '/timeouts', { script: 3_600_000 });
await app.exec(DEFINE_PHOTO);
const stored = await app.execAsync(FILL(COUNT));
console.log('  templates stored: %s', stored);
const ops = await app.execAsync(TIME_OPS(RUNS));
await app.close();
if (typeof ops === 'string') throw new Error(ops);
console.log('  save as template (thumbnail + store), %d stored: median %s ms', COUNT, median(ops.save).toFixed(0));
console.log('  open template (read pictures, designer drawn), %d stored: median %s ms', COUNT, median(ops.open).toFixed(0));

const none = [];
const many = [];
for (let i = 0; i < RUNS; i++) {
  none.push(await startupMs(empty));
  many.push(await startupMs(full));
}
const a = median(none);
const b = median(many);
console.log('  start-up to designer drawn: no own templates %s ms, %d templates %s ms (%s%%; goal within 10 %%)',
  a.toFixed(0), COUNT, b.toFixed(0), (((b - a) / a) * 100).toFixed(1));
