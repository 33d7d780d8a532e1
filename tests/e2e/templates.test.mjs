// The real program: a sheet saved as a template shows its card, opens the next day
// with that day's automatic dates, is exported as a template file and imported on
// a second profile.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { startProgram, tempDir } from './harness.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const DAY_MS = 86_400_000;

/** Moves the page's clock forward: every `new Date()` and `Date.now()` after this is `ms` later. */
const MOVE_CLOCK = (ms) => `
  const Real = Date;
  class Moved extends Real {
    constructor(...a) { if (a.length) super(...a); else super(Real.now() + ${ms}); }
    static now() { return Real.now() + ${ms}; }
  }
  globalThis.Date = Moved;
  return true;`;

function profileEnv(home) {
  const downloads = join(home, 'Downloads');
  mkdirSync(downloads, { recursive: true });
  return { downloads, env: { HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_DOWNLOAD_DIR: downloads } };
}

async function click(app, css) {
  const el = await app.cmd('POST', '/element', { using: 'css selector', value: css });
  await app.cmd('POST', `/element/${Object.values(el)[0]}/click`, {});
}

const toastIs = (app, text) =>
  app.waitFor(`return document.getElementById('toast').textContent === ${JSON.stringify(text)};`, { timeout: 30000 });

async function waitFile(file) {
  for (let i = 0; i < 100 && !existsSync(file); i++) await sleep(100);
  await sleep(300); // the download finishes writing
  return readFileSync(file, 'utf8');
}

describe('templates in the program', () => {
  const home = tempDir('tavelon-tpl-');
  const { downloads, env } = profileEnv(home);
  const profile = tempDir('tavelon-tpl-profile-');
  let app;
  let exported;
  let savedDoc;

  before(async () => {
    app = await startProgram({ profile, env });
  });
  after(async () => app?.close());

  it('seeds both built-ins as presets and as own templates on a first start', async () => {
    await click(app, '.side-item[data-view="templates"]');
    const names = await app.exec(`return ['.tpl-presets', '.tpl-mine'].map((g) =>
      [...document.querySelectorAll(g + ' .tpl-name')].map((n) => n.textContent));`);
    assert.deepEqual(names, [['ตัวอย่าง', 'ตัวอย่างหวยลาว'], ['ตัวอย่าง', 'ตัวอย่างหวยลาว']]);
  });

  it('saves the working sheet with the designer\'s button and shows its card', async () => {
    await click(app, '.side-item[data-view="editor"]');
    // One date stays automatic, one is typed by hand.
    savedDoc = await app.exec(`
      const date = doc.elements.find((e) => e.type === 'text' && e.autoDate);
      doc.elements.push({ ...date, id: uid, y: date.y + 80, autoDate: false, text: 'พิมพ์เอง' });
      persist();
      document.getElementById('docTitle').value = 'แนวทางร้านเฮง';
      return JSON.parse(JSON.stringify(doc));`);
    await click(app, '#saveTplBtn');
    await app.waitFor(`return document.querySelector('.modal-input')?.value === 'แนวทางร้านเฮง';`);
    await app.exec(`document.querySelector('.modal-input').value = 'ร้าน/เฮง'; return true;`);
    await click(app, '.modal-ok');
    await toastIs(app, '💾 บันทึกเท็มเพลตแล้ว');
    await click(app, '.side-item[data-view="templates"]');
    const card = await app.waitFor(`
      const c = [...document.querySelectorAll('.tpl-mine .tpl-card')].find((c) => c.querySelector('.tpl-name').textContent === 'ร้าน/เฮง');
      const img = c && c.querySelector('img');
      return img && img.complete && img.naturalWidth ? [img.naturalWidth, img.naturalHeight, img.src.slice(0, 23)] : null;`);
    assert.deepEqual(card, [340, 340, 'data:image/jpeg;base64,']);
  });

  it('opens it the next day with that day\'s automatic dates and the hand-typed date kept', async () => {
    await app.close();
    app = await startProgram({ profile, env });
    await app.exec(MOVE_CLOCK(DAY_MS));
    await click(app, '.side-item[data-view="templates"]');
    await app.exec(`document.getElementById('docTitle').value = 'อื่น'; return true;`);
    const id = await app.exec(`return [...document.querySelectorAll('.tpl-mine .tpl-card')]
      .find((c) => c.querySelector('.tpl-name').textContent === 'ร้าน/เฮง').dataset.id;`);
    await click(app, `.tpl-mine .tpl-card[data-id="${id}"] .tpl-use`);
    await app.waitFor(`return CURVIEW === 'editor';`);
    const opened = await app.exec(`
      const tomorrow = formatDate('full_be', doc.dateLang, new Date());
      return {
        view: CURVIEW, title: document.getElementById('docTitle').value, tomorrow,
        dates: doc.elements.filter((e) => e.role === 'date').map((e) => e.text),
        bg: doc.bg === ${JSON.stringify(savedDoc.bg)},
        stored: JSON.parse(localStorage.getItem('lotto_current')).elements.length,
      };`);
    const savedDate = savedDoc.elements.find((e) => e.autoDate).text;
    assert.notEqual(opened.tomorrow, savedDate);
    assert.deepEqual(opened, {
      view: 'editor', title: 'แนวทางร้านเฮง', tomorrow: opened.tomorrow,
      dates: [opened.tomorrow, 'พิมพ์เอง'], bg: true, stored: savedDoc.elements.length,
    });
  });

  it('exports it as a compact template file with the forbidden characters replaced', async () => {
    await click(app, '.side-item[data-view="templates"]');
    const id = await app.exec(`return [...document.querySelectorAll('.tpl-mine .tpl-card')]
      .find((c) => c.querySelector('.tpl-name').textContent === 'ร้าน/เฮง').dataset.id;`);
    await click(app, `.tpl-mine .tpl-card[data-id="${id}"] .tpl-export`);
    await toastIs(app, '📤 ส่งออกเท็มเพลตแล้ว');
    exported = await waitFile(join(downloads, 'ร้าน_เฮง.lottotpl'));
    const file = JSON.parse(exported);
    assert.deepEqual(Object.keys(file), ['_type', 'v', 'name', 'title', 'thumb', 'doc']);
    assert.deepEqual([file._type, file.v, file.name, file.title], ['kirrowa-template', 1, 'ร้าน/เฮง', 'แนวทางร้านเฮง']);
    assert.deepEqual(file.doc, savedDoc);
    assert.ok(!exported.includes('\n'), 'compact');
    assert.ok(!exported.includes('picture:sha256:'), 'pictures inline');
  });

  it('imports the file on a second profile through the view\'s chooser', async () => {
    const home2 = tempDir('tavelon-tpl2-');
    const other = await startProgram({ env: profileEnv(home2).env });
    try {
      const path = join(downloads, 'ร้าน_เฮง.lottotpl');
      await other.exec(`switchView('templates'); return true;`);
      const input = await other.cmd('POST', '/element', { using: 'css selector', value: '#tplFileInput' });
      await other.cmd('POST', `/element/${Object.values(input)[0]}/value`, { text: path });
      await toastIs(other, '✅ นำเข้าเท็มเพลต "ร้าน/เฮง" แล้ว');
      const mine = await other.exec(`return [...document.querySelectorAll('.tpl-mine .tpl-name')].map((n) => n.textContent);`);
      assert.deepEqual(mine, ['ตัวอย่าง', 'ตัวอย่างหวยลาว', 'ร้าน/เฮง']);
      const again = await other.exec(`
        const rec = JSON.parse(localStorage.getItem('lotto_templates')).at(-1);
        return [document.getElementById('tplFileInput').value, rec.name, rec.title];`);
      assert.deepEqual(again, ['', 'ร้าน/เฮง', 'แนวทางร้านเฮง']);
    } finally {
      await other.close();
    }
    assert.ok(readdirSync(downloads).length >= 1);
  });
});
