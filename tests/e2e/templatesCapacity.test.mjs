// Room for a real shop: 200 templates with their own photo backgrounds are kept
// without "storage full", survive a restart, open with their pictures and export
// to the same bytes as before.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { startProgram, tempDir } from './harness.mjs';
import { DEFINE_PHOTO, EXPORT_HASHES, SAVE_PHOTO_TEMPLATES } from '../support/photoTemplates.mjs';

const COUNT = Number(process.env.TPL_CAPACITY_COUNT ?? 200);
const BATCH = 20;

/** Runs a page script over the saved ids in batches (one long script would outlast the driver's answer). */
async function inBatches(app, ids, script) {
  const out = {};
  for (let i = 0; i < ids.length; i += BATCH) {
    const part = await app.execAsync(script, ids.slice(i, i + BATCH));
    assert.ok(!part.error, part.error);
    Object.assign(out, part);
  }
  return out;
}

const OPEN_BG_HASHES = `
  const done = arguments[arguments.length - 1];
  const ids = arguments[0];
  (async () => {
    const hex = async (text) => Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text))),
      (b) => b.toString(16).padStart(2, '0')).join('');
    const out = {};
    for (const id of ids) {
      await useMyTpl(id);
      out[id] = await hex(doc.bg);
    }
    return out;
  })().then(done, (e) => done({ error: String(e) }));`;

describe('200 templates with photo backgrounds', () => {
  const profile = tempDir('tavelon-cap-');
  let app;
  const saved = [];
  let exportsBefore;

  before(async () => {
    app = await startProgram({ profile, readyTimeout: 120_000 });
    await app.cmd('POST', '/timeouts', { script: 600_000 });
  });
  after(async () => app?.close());

  it('saves all of them without a storage-full notice', async () => {
    await app.exec(DEFINE_PHOTO);
    const toasts = [];
    for (let from = 0; from < COUNT; from += BATCH) {
      const r = await app.execAsync(SAVE_PHOTO_TEMPLATES('ภาพ ', from, Math.min(COUNT, from + BATCH)));
      assert.ok(!r.error, r.error);
      saved.push(...r.saved);
      toasts.push(...r.toasts);
    }
    assert.equal(saved.length, COUNT);
    assert.equal(new Set(saved.map((s) => s.bg)).size, COUNT, 'distinct backgrounds');
    assert.ok(!toasts.some((t) => t.includes('⚠️')), toasts.filter((t) => t.includes('⚠️')).join(', '));
    const stored = await app.exec(`
      const text = localStorage.getItem('lotto_templates');
      let total = 0;
      for (let i = 0; i < localStorage.length; i++) total += localStorage.getItem(localStorage.key(i)).length;
      return { refs: (text.match(/picture:sha256:/g) || []).length, inlineJpeg: text.includes('data:image/jpeg'), total };`);
    assert.equal(stored.inlineJpeg, false);
    assert.ok(stored.refs >= 2 * COUNT, `references: ${stored.refs}`);
    assert.ok(stored.total < 2_000_000, `key-value store holds ${stored.total} characters`);
    await app.exec(`switchView('templates'); return true;`);
    exportsBefore = await inBatches(app, saved.map((s) => s.id), EXPORT_HASHES);
  });

  it('after a restart all of them open with their picture and export the same bytes', async () => {
    await app.close();
    app = await startProgram({ profile, readyTimeout: 120_000 });
    await app.cmd('POST', '/timeouts', { script: 600_000 });
    await app.exec(`switchView('templates'); return true;`);
    const ids = saved.map((s) => s.id);
    const exportsAfter = await inBatches(app, ids, EXPORT_HASHES);
    for (const s of saved) assert.equal(exportsAfter[s.id], exportsBefore[s.id], `export of ${s.n}`);
    const opened = await inBatches(app, ids, OPEN_BG_HASHES);
    for (const s of saved) assert.equal(opened[s.id], s.bg, `background of ${s.n}`);
  });
});
