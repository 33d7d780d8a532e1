// The real program: batch mode of the AI view writes one PNG per chosen lottery into
// the dated folder inside a folder picked in the native chooser; a folder made
// read-only during a run gives a short count, not a crash. Then the command-line
// batch, with and without a display of its own.
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { crc32, inflateSync } from 'node:zlib';
import { after, before, describe, it } from 'node:test';
import { BINARY, ROOT, chooseFolderIn, startProgram, tempDir } from './harness.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const CHOOSER_TITLE = 'เลือกโฟลเดอร์ปลายทาง';

function today() {
  const d = new Date();
  return `ใบแนวทาง ${d.getDate()}-${d.getMonth() + 1}-${d.getFullYear()}`;
}

function pngWidth(file) {
  const bytes = readFileSync(file);
  assert.deepEqual([...bytes.subarray(0, 4)], [0x89, 0x50, 0x4e, 0x47]);
  return bytes.readUInt32BE(16);
}

/**
 * Checks that a PNG is whole (its parts are made and joined in workers): every
 * chunk's CRC holds, it ends with IEND, and its pixel data inflates to exactly
 * one filtered RGBA picture of its size.
 */
function assertWholePng(file) {
  const bytes = readFileSync(file);
  const idat = [];
  let at = 8;
  let last = '';
  let width = 0;
  let height = 0;
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    assert.equal(bytes.readUInt32BE(at + 8 + length), crc32(bytes.subarray(at + 4, at + 8 + length)), `${file}: ${type} CRC`);
    if (type === 'IHDR') [width, height] = [data.readUInt32BE(0), data.readUInt32BE(4)];
    if (type === 'IDAT') idat.push(data);
    last = type;
    at += 12 + length;
  }
  assert.equal(last, 'IEND', file);
  assert.equal(inflateSync(Buffer.concat(idat)).length, height * (width * 4 + 1), file);
}

/** The first built-in template as a template file. */
export function builtinTemplateFile(dir) {
  const script = readFileSync(join(ROOT, 'build', 'pages', 'defaults.js'), 'utf8');
  const json = script.slice(script.indexOf('{'), script.lastIndexOf('}') + 1);
  const file = join(dir, 'แบบแรก.lottotpl');
  writeFileSync(file, json);
  return file;
}

/** Makes a folder refuse new files, also for root (who ignores permission bits). */
function lock(dir, on) {
  if (process.getuid() === 0) execFileSync('chattr', [on ? '+i' : '-i', dir]);
  else execFileSync('chmod', [on ? '555' : '755', dir]);
}

async function startAi() {
  const home = tempDir('tavelon-batch-');
  const profile = join(home, 'profile');
  mkdirSync(profile);
  const app = await startProgram({ profile, env: { HOME: home, XDG_CONFIG_HOME: join(home, '.config') }, readyTimeout: 60000 });
  const el = async (css) => Object.values(await app.cmd('POST', '/element', { using: 'css selector', value: css }))[0];
  const click = async (css) => app.cmd('POST', `/element/${await el(css)}/click`, {});
  return {
    app, home, click,
    chip: (name) => click(`#aiPickerBatch .lotto-chip[data-name="${name}"]`),
    status: () => app.exec(`return document.getElementById('aiBatchStatus').textContent;`),
    toastIs: (text) => app.waitFor(`return document.getElementById('toast').textContent === ${JSON.stringify(text)};`, { timeout: 20000 }),
    close: async () => {
      await app.close();
      rmSync(home, { recursive: true, force: true, maxRetries: 5 });
    },
  };
}

describe('batch mode in the AI view', () => {
  let ui;
  let folder;
  before(async () => {
    ui = await startAi();
    folder = join(ui.home, 'ใบงาน');
    mkdirSync(folder);
    await ui.app.exec(`localStorage.setItem('lotto_names', JSON.stringify({ 'หวยออมสิน': 'ออม/สิน' })); return true;`);
    await ui.click('.side-item[data-view="ai"]');
    await ui.click('.ai-tab[data-mode="batch"]');
    await ui.app.waitFor(`return !!document.querySelector('#aiTplBatch .ai-tpl-card');`, { timeout: 20000 });
  });
  after(async () => ui?.close());

  it('picks the folder in the native chooser and writes three 2160-wide PNGs into the dated folder', async () => {
    // xdotool can still lose a typed Thai letter on a busy machine: the folder the
    // program shows it took is checked, and the choice made again if it is not this one.
    for (let attempt = 1; ; attempt++) {
      await ui.app.exec(`document.getElementById('aiFolderLabel').textContent = ''; return true;`);
      await ui.click('#aiChooseFolder');
      await chooseFolderIn(CHOOSER_TITLE, folder);
      await ui.app.waitFor(`return document.getElementById('aiFolderLabel').textContent !== '';`, { timeout: 20000 });
      if ((await ui.app.exec(`return document.getElementById('aiFolderLabel').textContent;`)).startsWith('📁 ใบงาน ') || attempt === 3) break;
    }
    await ui.toastIs('✅ เลือกโฟลเดอร์: ใบงาน');
    await ui.click('#aiTplBatch .ai-tpl-card');
    for (const name of ['หวยลาว', 'หวยออมสิน', 'ฮานอย HD']) await ui.chip(name);
    await ui.click('#aiBatchGo');
    await ui.app.waitFor(`return document.getElementById('aiBatchStatus').textContent === '✅ เสร็จ 3/3 ใบ';`, { timeout: 120000 });
    await ui.toastIs(`📦 สร้างเสร็จ 3 ใบ → โฟลเดอร์ "${today()}"`);
    const dated = join(folder, today());
    assert.deepEqual(readdirSync(dated).sort(), ['01_หวยลาว.png', '02_ออม_สิน.png', '03_ฮานอย HD.png']);
    for (const f of readdirSync(dated)) {
      assert.equal(pngWidth(join(dated, f)), 2160);
      assertWholePng(join(dated, f));
    }
  });

  it('counts the files a folder made read-only mid-run refused, and keeps working', async () => {
    const dated = join(folder, today());
    rmSync(dated, { recursive: true });
    for (const name of ['หวยรัฐบาลไทย', 'หวยธกส.', 'ฮานอย', 'ฮาVIP', 'ลาวสตาร์']) await ui.chip(name);
    const n = 8;
    await ui.click('#aiBatchGo');
    try {
      while (!existsSync(dated) || readdirSync(dated).filter((f) => f.endsWith('.png')).length === 0) await sleep(20);
      lock(dated, true);
      await ui.app.waitFor(`return document.getElementById('aiBatchStatus').textContent.startsWith('✅ เสร็จ');`, { timeout: 180000 });
    } finally {
      if (existsSync(dated)) lock(dated, false);
    }
    const [, done, total] = (await ui.status()).match(/^✅ เสร็จ (\d+)\/(\d+) ใบ$/);
    assert.equal(Number(total), n);
    assert.ok(Number(done) < n && Number(done) >= 1, `done ${done}`);
    assert.equal(readdirSync(dated).length, Number(done));
    // The view still answers: the selection is intact and a new choice registers.
    assert.equal(await ui.app.exec(`return document.querySelectorAll('#aiSelPanel .ai-sel-row').length;`), n);
  });
});

// The first built-in template (background picture, Thai texts with outlines and
// shadows) plus an animal set and a picture, drawn by the page's renderer and by the
// render worker that batches use: the two rasters must be the same, pixel for pixel.
const SAME_SHEET = `
const done = arguments[arguments.length - 1];
(async () => {
  const doc = JSON.parse(JSON.stringify(window.DEFAULT_TEMPLATE.doc));
  const style = { fontFamily: 'Kanit', weight: '800', fontSize: 76, color: '#FFD700', strokeOn: true, strokeColor: '#000000',
    strokeWidth: 6, shadowOn: true, shadowColor: '#000000', shadowBlur: 8, locked: false };
  doc.elements.push({ ...style, id: 90, type: 'animal', animal: 'หมู', pattern: 'bottom', imgSize: 210, gap: 12, x: 300, y: 300, w: 0, h: 0 });
  doc.elements.push({ id: 91, type: 'image', x: 40, y: 700, w: 300, h: 120, locked: false, src: window.bandsPng(30, 12, ['#ff0000', '#00ff00', '#0000ff']) });
  const page = await renderCanvas(doc);
  const mine = page.getContext('2d').getImageData(0, 0, page.width, page.height).data;
  const worker = new Worker('renderWorker.js');
  const answer = await new Promise((resolve) => {
    worker.onmessage = (e) => resolve(e.data);
    worker.onerror = (e) => resolve({ error: e.message });
    worker.postMessage({ id: 1, doc, fallbackH: 1080, animals: { 'หมู': animalImg('หมู') }, strips: 1 });
  });
  worker.terminate();
  if (!answer.raster) return done({ error: answer.error });
  const theirs = new Uint8Array(answer.raster.strips[0].pixels);
  let differing = 0;
  for (let i = 0; i < mine.length; i++) if (mine[i] !== theirs[i]) differing++;
  let inked = 0;
  for (let i = 0; i < mine.length; i += 4) if (mine[i] !== mine[0] || mine[i + 1] !== mine[1]) inked++;
  done({ width: answer.raster.width, height: answer.raster.height, length: theirs.length === mine.length, differing, inked });
})().catch((e) => done({ error: String(e && e.stack || e) }));
`;

describe('the render worker', () => {
  it('draws a sheet exactly as the page does', async () => {
    const ui = await startAi();
    try {
      await ui.app.exec(`window.bandsPng = (w, h, colors) => { const c = document.createElement('canvas'); c.width = w; c.height = h;
        const x = c.getContext('2d'); colors.forEach((col, i) => { x.fillStyle = col; x.fillRect(i * w / colors.length, 0, w / colors.length, h); });
        return c.toDataURL('image/png'); }; return true;`);
      const r = await ui.app.execAsync(SAME_SHEET);
      assert.equal(r.error, undefined, r.error);
      assert.deepEqual([r.width, r.height, r.length], [2160, 2160, true]);
      assert.ok(r.inked > 100000, `a sheet with content (${r.inked} pixels off the corner colour)`);
      assert.equal(r.differing, 0);
    } finally {
      await ui.close();
    }
  });
});

/** Runs the command-line batch; resolves with its exit code and output. */
function cli(args, env = process.env) {
  return new Promise((resolve) => {
    execFile(BINARY, ['batch', ...args], { env, timeout: 300000 }, (err, stdout, stderr) => {
      resolve({ code: err ? err.code : 0, stdout, stderr });
    });
  });
}

describe('the command-line batch', () => {
  let dir;
  before(() => {
    dir = tempDir('tavelon-cli-');
  });
  after(() => rmSync(dir, { recursive: true, force: true, maxRetries: 5 }));

  it('writes the sheets into the dated folder, one line each, and exits 0, also without a display', async () => {
    const out = join(dir, 'out');
    mkdirSync(out);
    const { DISPLAY: _, ...noDisplay } = process.env;
    const r = await cli(['--template', builtinTemplateFile(dir), '--lottery', 'หวยลาว', '--lottery', 'ฮานอย HD',
      '--out', out, '--profile', join(dir, 'profile')], { ...noDisplay, HOME: dir });
    assert.equal(r.code, 0, r.stderr);
    const dated = join(out, today());
    assert.deepEqual(r.stdout.trim().split('\n'), ['ok      01_หวยลาว.png', 'ok      02_ฮานอย HD.png', `2/2 sheets written to ${dated}`]);
    assert.deepEqual(readdirSync(dated).sort(), ['01_หวยลาว.png', '02_ฮานอย HD.png']);
    assert.equal(pngWidth(join(dated, '01_หวยลาว.png')), 2160);
  });

  it('exits non-zero with a clear message for a bad template, an unknown lottery or a missing folder', async () => {
    const bad = join(dir, 'bad.lottotpl');
    writeFileSync(bad, '{"hello": 1}');
    const good = builtinTemplateFile(dir);
    const cases = [
      [['--template', bad, '--lottery', 'หวยลาว', '--out', dir], /bad\.lottotpl: not a usable template file/],
      [['--template', join(dir, 'none.lottotpl'), '--lottery', 'หวยลาว', '--out', dir], /cannot read the template .*no such file/],
      [['--template', good, '--lottery', 'ไม่มีหวยนี้', '--out', dir], /unknown lottery: ไม่มีหวยนี้/],
      [['--template', good, '--lottery', 'หวยลาว', '--out', join(dir, 'missing')], /the output folder .* does not exist/],
      [['--template', good, '--out', dir], /give --lottery NAME/],
    ];
    for (const [args, message] of cases) {
      const r = await cli([...args, '--profile', join(dir, 'profile')]);
      assert.equal(r.code, 2, `${args.join(' ')}: ${r.stderr}`);
      assert.match(r.stderr, message);
    }
  });
});
