// 1,000 damaged and hostile template files imported one after another in the real
// program: no crash, no script run, no network request; each refused with its
// message or stored, shown as text, drawable by the renderer and opened in the designer.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, describe, it } from 'node:test';
import { startProgram } from './harness.mjs';
import { hostileFiles } from '../support/hostileTemplates.mjs';

const COUNT = Number(process.env.TPL_HOSTILE_COUNT ?? 1000);
const RENDER_SAMPLE = 40;

const OUTCOMES = {
  stored: /^✅ นำเข้าเท็มเพลต ".*" แล้ว$/s,
  unreadable: /^⚠️ ไฟล์ไม่ถูกต้อง \(อ่านไม่ได้\)$/,
  notTemplate: /^⚠️ ไม่ใช่ไฟล์เท็มเพลตที่ถูกต้อง$/,
  storageFull: /^⚠️ พื้นที่จัดเก็บเต็ม — ลบเท็มเพลตเก่าก่อน$/,
};

const IMPORT_BATCH = `
  const done = arguments[arguments.length - 1];
  const files = arguments[0];
  (async () => {
    const toastEl = document.getElementById('toast');
    const cards = () => document.querySelectorAll('.tpl-mine .tpl-card').length;
    const out = [];
    for (const b64 of files) {
      const bytes = await (await fetch('data:application/octet-stream;base64,' + b64)).blob();
      toastEl.textContent = '';
      const before = cards();
      let threw = null;
      try {
        await importTplFile(new File([bytes], 'x.lottotpl', { type: 'application/json' }));
      } catch (e) {
        threw = String(e && e.stack || e);
      }
      out.push({ toast: toastEl.textContent.slice(0, 300), threw, added: cards() - before });
    }
    return out;
  })().then(done, (e) => done([{ threw: String(e) }]));`;

describe('importing 1,000 hostile template files', () => {
  let app;
  let server;
  const requests = [];
  let base;

  before(async () => {
    server = createServer((req, res) => {
      requests.push(`${req.method} ${req.url}`);
      res.end('no');
    });
    await new Promise((r) => server.listen(0, '127.0.0.1', r));
    base = `http://127.0.0.1:${server.address().port}`;
    app = await startProgram();
    await app.cmd('POST', '/timeouts', { script: 600_000 });
    await app.exec(`
      window.__errors = [];
      addEventListener('error', (e) => __errors.push(String(e.message)));
      addEventListener('unhandledrejection', (e) => __errors.push(String(e.reason)));
      switchView('templates');
      return true;`);
  });
  after(async () => {
    await app?.close();
    server?.close();
  });

  it('refuses each with its message or stores it, and nothing runs or reaches the network', async () => {
    const files = hostileFiles(base, COUNT);
    // The three 20 MB files go last: every later import redraws the view.
    files.push(...files.splice(0, 3));
    const results = [];
    let batch = [];
    let size = 0;
    const flush = async () => {
      if (!batch.length) return;
      results.push(...(await app.execAsync(IMPORT_BATCH, batch)));
      if (process.env.E2E_VERBOSE) console.log(`imported ${results.length} files`);
      batch = [];
      size = 0;
    };
    for (const f of files) {
      batch.push(f.bytes.toString('base64'));
      size += f.bytes.length;
      if (batch.length >= 25 || size > 4_000_000) await flush();
    }
    await flush();
    assert.equal(results.length, COUNT);

    const counts = { stored: 0, unreadable: 0, notTemplate: 0, storageFull: 0 };
    results.forEach((r, i) => {
      assert.equal(r.threw, null, `file ${i} (${files[i].kind}) threw: ${r.threw}`);
      const outcome = Object.keys(OUTCOMES).find((k) => OUTCOMES[k].test(r.toast));
      assert.ok(outcome, `file ${i} (${files[i].kind}) ended with ${JSON.stringify(r.toast)}`);
      assert.equal(r.added, outcome === 'stored' ? 1 : 0, `file ${i} (${files[i].kind}): cards added`);
      counts[outcome]++;
    });
    console.log('hostile import outcomes:', JSON.stringify(counts));

    const view = await app.exec(`
      const names = [...document.querySelectorAll('.tpl-mine .tpl-name')].map((n) => n.textContent);
      const own = JSON.parse(localStorage.getItem('lotto_templates')).filter((r) => r.owner === CURRENT_USER);
      return {
        pwned: window.__pwned ?? null,
        polluted: ({}).polluted ?? null,
        errors: __errors,
        foreign: document.querySelectorAll('#view-templates script, #view-templates iframe, #view-templates svg, #view-templates style, #view-templates a').length,
        badImages: [...document.querySelectorAll('#view-templates img')].filter((i) => !/^data:image\\//i.test(i.getAttribute('src'))).length,
        namesMatch: names.length === own.length && own.every((r, i) => names[i] === (typeof r.name === 'string' ? r.name : String(r.name ?? ''))),
        ready: document.documentElement.dataset.ready,
      };`);
    assert.deepEqual(view, { pwned: null, polluted: null, errors: [], foreign: 0, badImages: 0, namesMatch: true, ready: 'true' });

    // Stored documents go through the renderer and open in the designer without
    // throwing (an even sample: a render takes a second or two here).
    const rendered = await app.execAsync(`
      const done = arguments[arguments.length - 1];
      (async () => {
        let ok = 0; const failed = [];
        const own = JSON.parse(localStorage.getItem('lotto_templates')).filter((r) => r.owner === CURRENT_USER && !r._seed);
        const step = Math.max(1, Math.floor(own.length / ${RENDER_SAMPLE}));
        for (const r of own.filter((_, i) => i % step === 0)) {
          try {
            const c = await renderCanvas(JSON.parse(JSON.stringify(r.doc)));
            // Opened in the designer too: the stage draws it from the same document.
            await useMyTpl(r.id);
            await new Promise(requestAnimationFrame);
            if (c.width === 2160 && CURVIEW === 'editor') ok++; else failed.push(r.id + ': width ' + c.width);
          } catch (e) { failed.push(r.id + ': ' + e); }
        }
        return { ok, failed };
      })().then(done, (e) => done({ ok: 0, failed: [String(e)] }));`);
    assert.deepEqual(rendered.failed, []);
    assert.ok(rendered.ok >= Math.min(counts.stored, RENDER_SAMPLE), `rendered ${rendered.ok}`);
    console.log('stored documents rendered:', rendered.ok);

    await new Promise((r) => setTimeout(r, 500));
    assert.deepEqual(requests, []);
  });
});
