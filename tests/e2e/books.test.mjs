// The real program: the ledger's add dialog, closing a summary cycle with carried
// balances, and saving a summary table as a PNG into a folder picked in the native
// GTK folder chooser (and asked for again after a failed save).
import assert from 'node:assert/strict';
import { chmodSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { chooseFolderIn, findWindow, run, startProgram, tempDir } from './harness.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const CHOOSER_TITLE = 'เลือกโฟลเดอร์บันทึกภาพสรุปยอด';

/**
 * A home of its own for the program, where opening a folder only records the address:
 * the desktop's default handler for folders and `xdg-open` both point at a recorder.
 */
function quietHome() {
  const home = tempDir('tavelon-books-');
  const bin = join(home, 'bin');
  const apps = join(home, '.local', 'share', 'applications');
  const config = join(home, '.config');
  const profile = join(home, 'profile');
  for (const d of [bin, apps, config, profile]) mkdirSync(d, { recursive: true });
  const log = join(home, 'opened.log');
  const recorder = join(bin, 'xdg-open');
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`);
  chmodSync(recorder, 0o755);
  writeFileSync(join(apps, 'tavelon-test-opener.desktop'),
    `[Desktop Entry]\nType=Application\nName=Recorder\nExec=${recorder} %u\nMimeType=inode/directory;\n`);
  writeFileSync(join(config, 'mimeapps.list'), '[Default Applications]\ninode/directory=tavelon-test-opener.desktop\n');
  return {
    home,
    profile,
    env: {
      HOME: home,
      XDG_CONFIG_HOME: config,
      XDG_DATA_HOME: join(home, '.local', 'share'),
      PATH: `${bin}:${process.env.PATH}`,
    },
    opened: () => (existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter(Boolean) : []),
    // The program's storage may still write for a moment after the session ends.
    remove: async () => {
      for (let i = 0; i < 10 && existsSync(home); i++) {
        rmSync(home, { recursive: true, force: true, maxRetries: 5 });
        await sleep(300);
      }
    },
  };
}

/** The program started in a quiet home, with the pointer and keyboard helpers of a user. */
async function startBooks() {
  const q = quietHome();
  const app = await startProgram({ profile: q.profile, env: q.env });
  const el = async (css) => Object.values(await app.cmd('POST', '/element', { using: 'css selector', value: css }))[0];
  const ui = {
    app,
    quiet: q,
    click: async (css) => app.cmd('POST', `/element/${await el(css)}/click`, {}),
    type: async (css, text) => app.cmd('POST', `/element/${await el(css)}/value`, { text }),
    toastIs: (text) => app.waitFor(`return document.getElementById('toast').textContent === ${JSON.stringify(text)};`, { timeout: 20000 }),
    /** Answers the themed prompt with `text`. */
    prompt: async (text) => {
      await app.waitFor(`return !!document.querySelector('.modal-input');`);
      await ui.type('.modal-input', text);
      await ui.click('.modal-ok');
      await app.waitFor(`return !document.querySelector('.modal-input');`);
    },
    close: async () => {
      await app.close();
      await q.remove();
    },
  };
  return ui;
}

/**
 * Picks `folder` in the native folder chooser by typing it into the location field and
 * pressing Enter, as a user would.
 */
const chooseFolder = (folder) => chooseFolderIn(CHOOSER_TITLE, folder);

function pngSize(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

/** A summary with tier Agent of two members and three websites, its cycle starting 7 December. */
function seededSummary() {
  const webs = ['เว็บ 1', 'เว็บ 2', 'เว็บ 3'];
  const row = (name, advance, web) => ({ name, advance, web, cleared: false, carried: false });
  return {
    settings: {
      tiers: ['Agent', 'Member'], websites: webs, members: { Agent: ['สมชาย', 'สมหญิง'], Member: [] },
      cycleDays: 7, startDay: 1, statusPos: 'เจ้ามือส่ง', statusNeg: 'ส่งเจ้ามือ',
    },
    cur: {
      start: new Date(2026, 11, 7).getTime(),
      rows: { Agent: [row('สมชาย', -500, { 'เว็บ 1': 300, 'เว็บ 2': 100 }), row('สมหญิง', 0, { 'เว็บ 3': 1200 })] },
    },
    history: [],
  };
}

const EXPORT_NAME = 'สรุปยอด_Agent_7ธ.ค.png';

async function openSeededSummary(ui, dir = '') {
  await ui.app.exec(`localStorage.setItem('lotto_summary', arguments[0]);
    localStorage.setItem('lotto_sum_dir', JSON.stringify(arguments[1])); return true;`, JSON.stringify(seededSummary()), dir);
  await ui.click('.side-item[data-view="summary"]');
  await ui.app.waitFor(`return document.querySelectorAll('#sumBody tr[data-row]').length === 2;`);
}

const storedDir = (app) => app.exec(`return JSON.parse(localStorage.getItem('lotto_sum_dir') || '""');`);

describe('adding ledger entries by hand', () => {
  let ui;
  before(async () => {
    ui = await startBooks();
    await ui.click('.side-item[data-view="ledger"]');
    await ui.app.waitFor(`return !document.getElementById('view-ledger').hidden && document.querySelectorAll('#ldgCards .ldg-stat').length === 4;`);
  });
  after(async () => ui?.close());

  const cards = () => ui.app.exec(`return [...document.querySelectorAll('#ldgCards .ldg-stat')].map((c) => ({
    title: c.querySelector('.ldg-stat-title').textContent,
    value: c.querySelector('.ldg-stat-value').textContent,
    chg: c.querySelector('.ldg-stat-chg').textContent,
  }));`);
  const latest = () => ui.app.exec(`return [...document.querySelectorAll('#ldgLatestBody tr')].map((tr) => [...tr.cells].slice(0, 6).map((td) => td.textContent.trim()));`);

  it('refuses a save without an amount and keeps the dialog open', async () => {
    await ui.click('#ldgAddBtn');
    await ui.app.waitFor(`return !document.getElementById('ldgAddModal').hidden;`);
    await ui.click('#ldgSaveBtn');
    await ui.toastIs('ใส่จำนวนเงินก่อน');
    assert.equal(await ui.app.exec(`return document.getElementById('ldgAddModal').hidden;`), false);
    await ui.click('#ldgCloseBtn');
    await ui.app.waitFor(`return document.getElementById('ldgAddModal').hidden;`);
  });

  it('shows an income and an expense in the cards and the latest entries', async () => {
    const today = await ui.app.exec(`return beDate(todayISO());`);
    // The first is saved with the button, the second with Enter in the amount field.
    const add = async ({ type, cat, note, amount, method, enter = false }) => {
      await ui.click('#ldgAddBtn');
      await ui.app.waitFor(`return !document.getElementById('ldgAddModal').hidden;`);
      await ui.click(type === 'in' ? '#ldgTypeIn' : '#ldgTypeOut');
      await ui.click(`#ldgCat option[value="${cat}"]`);
      await ui.type('#ldgNote', note);
      await ui.click(`#ldgMethod option[value="${method}"]`);
      await ui.type('#ldgAmount', enter ? amount + '\uE007' : amount);
      if (!enter) await ui.click('#ldgSaveBtn');
      await ui.toastIs('บันทึกแล้ว');
      await ui.app.waitFor(`return document.getElementById('ldgAddModal').hidden;`);
    };
    await add({ type: 'in', cat: 'บริการ', note: 'ค่าออกแบบ <b>ป้าย</b>', amount: '1,500.50', method: 'เงินสด' });
    await add({ type: 'out', cat: 'การตลาด', note: 'ค่าโฆษณา', amount: '400', method: 'QR Code', enter: true });

    assert.deepEqual(await cards(), [
      { title: 'รายรับทั้งหมด', value: '฿1,500.50', chg: '↑ +100.0% จากช่วงก่อน' },
      { title: 'รายจ่ายทั้งหมด', value: '฿400.00', chg: '↑ +100.0% จากช่วงก่อน' },
      { title: 'กำไรสุทธิ', value: '฿1,100.50', chg: '↑ +100.0% จากช่วงก่อน' },
      { title: 'รายการทั้งหมด', value: '2 รายการ', chg: '↑ +100.0% จากช่วงก่อน' },
    ]);
    // Same day: the later entry first; the note shows as text, not markup.
    assert.deepEqual(await latest(), [
      [today, 'ค่าโฆษณา', 'การตลาด', 'รายจ่าย', '฿400', 'QR Code'],
      [today, 'ค่าออกแบบ <b>ป้าย</b>', 'บริการ', 'รายรับ', '฿1,501', 'เงินสด'],
    ]);
    const stored = await ui.app.exec(`return JSON.parse(localStorage.getItem('lotto_ledger')).map(({ type, category, amount, method }) => ({ type, category, amount, method }));`);
    assert.deepEqual(stored, [
      { type: 'in', category: 'บริการ', amount: 1500.5, method: 'เงินสด' },
      { type: 'out', category: 'การตลาด', amount: 400, method: 'QR Code' },
    ]);
  });

  it('deletes one entry with its bin button; the toast can undo it', async () => {
    await ui.click('#ldgLatestBody tr:first-child button[title="ลบ"]');
    await ui.app.waitFor(`return document.querySelectorAll('#ldgLatestBody tr').length === 1;`);
    await ui.click('#toast .toast-action');
    await ui.app.waitFor(`return document.querySelectorAll('#ldgLatestBody tr').length === 2;`);
    await ui.click('#ldgLatestBody tr:first-child button[title="ลบ"]');
    await ui.app.waitFor(`return document.querySelectorAll('#ldgLatestBody tr').length === 1;`);
    assert.deepEqual((await cards()).map((c) => c.value), ['฿1,500.50', '฿0.00', '฿1,500.50', '1 รายการ']);
  });
});

describe('closing a summary cycle with carried balances', () => {
  let ui;
  before(async () => {
    ui = await startBooks();
  });
  after(async () => ui?.close());

  it('starts the new cycle with the open balance as advance and lists the old cycle in the history', async () => {
    const { app } = ui;
    await ui.click('.side-item[data-view="summary"]');
    await app.waitFor(`return !document.getElementById('view-summary').hidden && !!document.querySelector('#sumTabs [data-act="goSet"]');`);
    await ui.click('#sumTabs [data-act="goSet"]');
    for (const name of ['สมชาย', 'สมหญิง']) {
      await ui.click('[data-act="addMember"][data-tier="Agent"]');
      await ui.prompt(name);
    }
    await ui.click('#sumTabs [data-act="goTier"][data-name="Agent"]');
    await app.waitFor(`return document.querySelectorAll('#sumBody tr[data-row]').length === 2;`);

    // สมชาย: advance typed as 500 (stored −500), 300 on the website: net −200, not cleared.
    await ui.type('tr[data-row="0"] input[data-field="advance"]', '500');
    await ui.type('tr[data-row="0"] input[data-web="0"]', '300');
    // สมหญิง: 250 on the website and cleared: starts the new cycle at 0.
    await ui.type('tr[data-row="1"] input[data-web="0"]', '250');
    await ui.click('tr[data-row="1"] .sum-clear');
    await app.waitFor(`return document.querySelector('tr[data-row="1"]').classList.contains('cleared');`);
    const nets = await app.exec(`return [...document.querySelectorAll('#sumBody tr[data-row] .sum-net')].map((td) => td.textContent);`);
    assert.deepEqual(nets, ['-200', '250']);
    // Closed today, the cycle is listed from its start to today.
    const oldRange = await app.exec(`const d = new Date();
      return sumFmtD(sumGet().cur.start) + ' - ' + sumFmtD(new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime());`);

    await ui.click('#sumNewCycleBtn');
    await app.waitFor(`return !!document.getElementById('sumCarryBtn');`);
    await ui.click('#sumCarryBtn');
    await ui.toastIs('เริ่มรอบใหม่แล้ว (วันนี้เป็นวันแรกของรอบ)');

    const rows = await app.exec(`return [...document.querySelectorAll('#sumBody tr[data-row]')].map((tr) => ({
      name: tr.querySelector('.sum-name').firstChild.textContent,
      carried: tr.querySelector('.sum-carried')?.textContent ?? null,
      advance: tr.querySelector('input[data-field="advance"]').value,
      cleared: tr.querySelector('.sum-clear').checked,
      net: tr.querySelector('.sum-net').textContent,
    }));`);
    assert.deepEqual(rows, [
      { name: 'สมชาย', carried: 'ยกยอดมา', advance: '-200', cleared: false, net: '-200' },
      { name: 'สมหญิง', carried: null, advance: '', cleared: false, net: '0' },
    ]);

    await ui.click('#sumTabs [data-act="goHist"]');
    await app.waitFor(`return document.querySelectorAll('.sum-hist-line').length === 1;`);
    const line = await app.exec(`return document.querySelector('.sum-hist-line').textContent;`);
    assert.ok(line.startsWith(`รอบ ${oldRange}`), line);
    assert.match(line, /บันทึก \d{1,2} \S+ \d{4} \d\d:\d\d น\./);

    // The closed cycle keeps its own amounts.
    await ui.click('.sum-hist-line');
    await app.waitFor(`return !!document.querySelector('#sumBody .sum-hist-range');`);
    const closed = await app.exec(`return [...document.querySelectorAll('#sumBody tbody tr')].map((tr) => [...tr.cells].map((td) => td.textContent));`);
    assert.deepEqual(closed, [
      ['สมชาย', '-500', '300', '300', '-200', 'ส่งเจ้ามือ', ''],
      ['สมหญิง', '0', '250', '250', '250', 'เจ้ามือส่ง', '✓'],
    ]);
  });
});

describe('saving a summary table as a picture', () => {
  let ui;
  let folder;
  before(async () => {
    ui = await startBooks();
    folder = join(ui.quiet.home, 'pictures');
    mkdirSync(folder);
    await openSeededSummary(ui);
  });
  after(async () => ui?.close());

  it('asks for the folder in the native chooser, writes the PNG there and opens the folder', async () => {
    await ui.click('#sumExportBtn');
    await chooseFolder(folder);
    await ui.toastIs('บันทึกภาพแล้ว: ' + EXPORT_NAME);
    assert.deepEqual(readdirSync(folder), [EXPORT_NAME]);
    // Two members and the total row under the header: 128 + 88 + 3 × 76 + 28.
    const { width, height } = pngSize(readFileSync(join(folder, EXPORT_NAME)));
    assert.equal(height, 472);
    assert.ok(width > 9 * 2 * 28, `width ${width}`);
    assert.equal(await storedDir(ui.app), folder);
    for (let i = 0; i < 50 && !ui.quiet.opened().length; i++) await sleep(100);
    // The desktop's handler gets the folder as a path, xdg-open as a file address.
    assert.deepEqual(ui.quiet.opened().map((a) => a.replace(/^file:\/\//, '')), [folder]);
  });

  it('saves into the stored folder the next time without asking', async () => {
    rmSync(join(folder, EXPORT_NAME));
    // The first save's toast may still show the same text.
    await ui.app.exec(`document.getElementById('toast').textContent = '';`);
    await ui.click('#sumExportBtn');
    await ui.toastIs('บันทึกภาพแล้ว: ' + EXPORT_NAME);
    assert.deepEqual(readdirSync(folder), [EXPORT_NAME]);
    await assert.rejects(findWindow(CHOOSER_TITLE, 5));
  });
});

describe('exporting after a failed save', () => {
  let ui;
  before(async () => {
    ui = await startBooks();
  });
  after(async () => ui?.close());

  it('forgets the folder that failed and asks for one again', async () => {
    const gone = join(ui.quiet.home, 'removed-folder');
    await openSeededSummary(ui, gone);
    await ui.click('#sumExportBtn');
    await ui.toastIs('บันทึกไม่สำเร็จ — ลองเลือกโฟลเดอร์ใหม่');
    assert.equal(await storedDir(ui.app), '');
    assert.deepEqual(ui.quiet.opened(), []);

    // Asked again; cancelling saves nothing and says nothing.
    await ui.click('#sumExportBtn');
    const chooser = await findWindow(CHOOSER_TITLE);
    await run('xdotool', ['windowactivate', '--sync', chooser]);
    await run('xdotool', ['key', 'Escape']);
    await assert.rejects(ui.app.waitFor(`return document.getElementById('toast').textContent !== 'บันทึกไม่สำเร็จ — ลองเลือกโฟลเดอร์ใหม่';`, { timeout: 1500 }));
    assert.equal(await storedDir(ui.app), '');

    await ui.click('#sumExportBtn');
    const folder = join(ui.quiet.home, 'new-folder');
    mkdirSync(folder);
    await chooseFolder(folder);
    await ui.toastIs('บันทึกภาพแล้ว: ' + EXPORT_NAME);
    assert.ok(existsSync(join(folder, EXPORT_NAME)));
    assert.equal(await storedDir(ui.app), folder);
  });
});
