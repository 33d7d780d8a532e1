// The real program at its smallest window (1024 × 680): every top-bar button of the
// designer is in sight, uncovered and works under a real pointer click; after the
// download a notice names the download folder.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { startProgram, tempDir } from './harness.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

describe('the designer in a 1024 × 680 window', () => {
  let app;
  const home = tempDir('tavelon-small-');
  const downloads = join(home, 'Downloads');

  before(async () => {
    mkdirSync(downloads, { recursive: true });
    app = await startProgram({
      env: { HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_DOWNLOAD_DIR: downloads },
    });
    await app.setWindowRect({ width: 1024, height: 680 });
    await app.waitFor(`return innerWidth <= 1030 && innerHeight <= 690 && innerWidth >= 1000;`);
    // The stage fits itself to the new size on the next frame.
    await app.waitFor(`const s = document.getElementById('stage').getBoundingClientRect(); return s.bottom <= innerHeight && s.width > 300;`);
  });
  after(async () => app?.close());

  async function click(css) {
    const el = await app.cmd('POST', '/element', { using: 'css selector', value: css });
    await app.cmd('POST', `/element/${Object.values(el)[0]}/click`, {});
  }

  it('shows every top-bar button inside the window with nothing over it', async () => {
    const blocked = await app.exec(`
      return ['#undoBtn', '#redoBtn', '#docTitle', '#resetSheetBtn', '#topSaveTplBtn', '#copyImageBtn', '#exportImageBtn', '#layersToggleBtn']
        .filter((sel) => {
          const el = document.querySelector(sel);
          const r = el.getBoundingClientRect();
          if (r.width === 0 || r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight) return true;
          const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
          return !(top === el || el.contains(top));
        });`);
    assert.deepEqual(blocked, []);
  });

  it('each top-bar button answers a real click', async () => {
    await app.exec(`
      window.__saves = 0; window.saveTemplate = () => window.__saves++;
      window.__confirms = 0; window.confirm = () => { window.__confirms++; return false; };
      doc.elements[0].x += 5; persist(); return true;`);
    const hidx = () => app.exec('return hidx;');
    const changed = await hidx();
    await click('#undoBtn');
    assert.equal(await hidx(), changed - 1);
    await click('#redoBtn');
    assert.equal(await hidx(), changed);

    await click('#docTitle');
    await app.exec(`document.getElementById('docTitle').value = ''; return true;`);
    const title = await app.cmd('POST', '/element', { using: 'css selector', value: '#docTitle' });
    await app.cmd('POST', `/element/${Object.values(title)[0]}/value`, { text: 'จอเล็ก' });
    assert.equal(await app.exec(`return document.getElementById('docTitle').value;`), 'จอเล็ก');

    await click('#resetSheetBtn');
    assert.equal(await app.exec('return window.__confirms;'), 1);
    await click('#topSaveTplBtn');
    assert.equal(await app.exec('return window.__saves;'), 1);

    await click('#copyImageBtn');
    await app.waitFor(`return document.getElementById('toast').textContent.startsWith('✅ คัดลอกรูปแล้ว');`, { timeout: 20000 });

    await click('#exportImageBtn');
    const notice = await app.waitFor(`const n = document.querySelector('#downloadNotice .download-notice-text'); return n && n.textContent;`, { timeout: 20000 });
    assert.equal(notice, `✅ บันทึก “จอเล็ก.png” ไว้ในโฟลเดอร์ ${downloads}`);
    for (let i = 0; i < 100 && !existsSync(join(downloads, 'จอเล็ก.png')); i++) await sleep(100);
    assert.ok(existsSync(join(downloads, 'จอเล็ก.png')), `downloads hold: ${readdirSync(downloads).join(', ')}`);

    await click('#layersToggleBtn');
    assert.equal(await app.exec(`return getComputedStyle(document.getElementById('dzRight')).display;`), 'flex');
    await click('.layer-row');
    assert.notEqual(await app.exec('return selId;'), null);
  });
});
