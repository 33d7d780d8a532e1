// The slip panel in the real program: a slip pasted from the X clipboard read offline,
// booked once and a duplicate ever after (also across a restart); bank verification
// through a local stand-in of the cloud service and, with the user's own key, of the
// verification service. The own-key part needs the host's key and EasySlip commands
// and is skipped while the host lacks them.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { findWindow, run, startProgram, tempDir } from './harness.mjs';
import { startStubCloud } from '../support/stubCloud.mjs';

const KEY = 'es-test-key-5f3a91';

const verifiedData = {
  rawSlip: {
    transRef: '016171APITEST0001',
    date: '2026-06-20T16:02:00+07:00',
    amount: { amount: 750 },
    sender: { account: { name: { th: 'นาย ผู้โอน' } } },
    receiver: { bank: { short: 'KBANK' }, account: { name: { th: 'นาย สมชาย ใจดี' }, bank: { account: 'xxx-x-x6789-x' } } },
  },
};

/** A stand-in of the verification service: it knows one key and records what it was sent. */
async function startStubEasySlip() {
  const seen = [];
  const server = createServer((req, res) => {
    let body = '';
    req.on('data', (c) => (body += c));
    req.on('end', () => {
      seen.push({ path: req.url, auth: req.headers.authorization ?? '', body });
      const send = (status, value) => {
        res.writeHead(status, { 'Content-Type': 'application/json' });
        res.end(JSON.stringify(value));
      };
      if (req.headers.authorization !== `Bearer ${KEY}`) return send(401, { success: false, error: { code: 'UNAUTHORIZED' } });
      if (req.url === '/v2/info')
        return send(200, { success: true, data: { application: { quota: { remaining: 15, max: 100 }, autoRenew: { expiresAt: '2026-12-31T00:00:00+07:00' } }, product: { name: 'Basic' } } });
      if (req.url === '/v2/verify/bank') return send(200, { success: true, data: verifiedData });
      send(404, { success: false, error: { code: 'NOT_FOUND' } });
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return { url: `http://127.0.0.1:${server.address().port}`, seen, close: () => new Promise((r) => server.close(r)) };
}

// Puts a file on the X clipboard; xclip stays to serve it and is ended afterwards.
function clipboard(file) {
  const child = spawn('xclip', ['-selection', 'clipboard', '-t', 'image/png', '-i', file], { stdio: 'ignore' });
  return new Promise((resolve) => setTimeout(() => resolve(child), 300));
}

const SLIP_LINES = ['20 มิ.ย. 2569 - 16:02', 'จาก นาย ลูกค้า ดีมาก', 'ไปยัง นาย สมชาย ใจดี', 'จำนวนเงิน 1,234.50 บาท', 'เลขที่รายการ: 015123456789PNL'];

/** A slip drawn by the page in a Thai font, saved as a PNG file. */
async function slipFile(app, dir) {
  const url = await app.exec(`
    const c = document.createElement('canvas');
    c.width = 720; c.height = 520;
    const g = c.getContext('2d');
    g.fillStyle = '#fff'; g.fillRect(0, 0, 720, 520);
    g.fillStyle = '#138f2d'; g.fillRect(0, 0, 720, 80);
    g.fillStyle = '#fff'; g.font = '600 34px Sarabun, sans-serif'; g.fillText('K PLUS', 30, 54);
    g.fillStyle = '#222'; g.font = '30px Sarabun, sans-serif';
    ${JSON.stringify(SLIP_LINES)}.forEach((t, i) => g.fillText(t, 30, 150 + i * 70));
    return c.toDataURL('image/png');`);
  const file = join(dir, 'slip.png');
  writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
  return file;
}

async function openPanel(app, mode) {
  await app.exec(`
    switchView('chat');
    if (!document.getElementById('slipPanel').classList.contains('open')) slipPanelToggle();
    if (!slipBanksGet().length) slipBanksPut([{ id: '1', type: 'bank', bank: 'ธ.กสิกรไทย', name: 'สมชาย ใจดี', nameEn: '', acc: '123-4-56789-0' }]);
    slipTab(${JSON.stringify(mode)});`);
}

/** Waits until the X screen shows the page's white slip (the page paints after the script returns). */
async function shownOnScreen(app) {
  const { x, y } = await app.windowRect();
  for (let i = 0; i < 100; i++) {
    const { stdout } = await run('import', ['-window', 'root', '-crop', `1x1+${x + 450}+${y + 400}`, 'txt:-']);
    if (/#FFFFFF/i.test(stdout)) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('the slip never showed on the screen');
}

/**
 * A stand-in chat service whose page shows a customer's slip, large, on white; with
 * `picture` set, the page shows that slip file as a picture instead, which only the
 * page's own session (its cookie) may fetch, as chat services guard theirs.
 */
async function startChatWithSlip() {
  const textPage = `<!doctype html><meta charset="utf-8"><body style="margin:0;background:#fff;color:#111;font:34px sans-serif;padding:40px;line-height:1.9;white-space:pre">${
    ['K PLUS', ...SLIP_LINES].join('\n')}</body>`;
  const picturePage = '<!doctype html><meta charset="utf-8"><body style="margin:0;background:#fff"><img src="/slip.png" style="display:block">';
  const chat = { picture: null, pictureFetches: [] };
  chat.server = createServer((req, res) => {
    if (req.url === '/slip.png') {
      const signedIn = /(^|;\s*)chat=signed-in/.test(req.headers.cookie ?? '');
      chat.pictureFetches.push({ signedIn });
      if (!chat.picture || !signedIn) return res.writeHead(403).end();
      return res.writeHead(200, { 'Content-Type': 'image/png' }).end(readFileSync(chat.picture));
    }
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Set-Cookie': 'chat=signed-in; Path=/' });
    res.end(chat.picture ? picturePage : textPage);
  });
  await new Promise((r) => chat.server.listen(0, '127.0.0.1', r));
  chat.url = `http://127.0.0.1:${chat.server.address().port}/`;
  return chat;
}

const click = (app, id) => app.exec(`document.getElementById(${JSON.stringify(id)}).click();`);
const cardState = (app) => app.waitFor(`const c = document.querySelector('#slipResult .slip-card'); return c && c.dataset.state;`, { timeout: 60000 });
const text = (app, sel) => app.exec(`const e = document.querySelector(${JSON.stringify(sel)}); return e ? e.textContent : null;`);

describe('slip panel in the program', () => {
  const dir = tempDir('tavelon-slippanel-');
  const profile = tempDir('tavelon-slippanel-profile-');
  let cloud;
  let easy;
  let app;
  let chatPage;
  const start = () => startProgram({
    profile,
    env: { TAVELON_CLOUD_URL: cloud.url, TAVELON_SLIP_URL: easy.url, TAVELON_CHAT_LINE_URL: chatPage.url },
  });

  before(async () => {
    cloud = await startStubCloud();
    easy = await startStubEasySlip();
    chatPage = await startChatWithSlip();
    cloud.answer('/slip/credits', { ok: true, credits: 40, credits_max: 100 });
    app = await start();
  });
  after(async () => {
    await app?.close();
    await cloud?.close();
    await easy?.close();
    chatPage?.server.close();
  });

  it('reads a pasted slip offline, books it once, and knows it again after a restart', async () => {
    await openPanel(app, 'off');
    const xclip = await clipboard(await slipFile(app, dir));
    try {
      await click(app, 'slipPasteBtn');
      // green when every field was read cleanly, yellow when one is doubtful: never used before
      assert.match(await cardState(app), /^(green|yellow)$/);
      assert.equal(await app.exec(`return document.getElementById('slipAmount').value;`), '1234.5');
      await click(app, 'slipBookBtn');
      await app.waitFor(`return document.getElementById('slipBookNote');`);
      assert.equal(await text(app, '#slipBookNote'), 'บันทึก ฿1,234.50 เข้ารายรับแล้ว');
      assert.equal(await app.exec(`return ledgerGet().length;`), 1);

      await click(app, 'slipPasteBtn');
      await app.waitFor(`return document.getElementById('slipBookBtn');`, { timeout: 60000 });
      assert.equal(await cardState(app), 'orange');
      await click(app, 'slipBookBtn');
      await app.waitFor(`return document.getElementById('slipBookNote');`);
      assert.equal(await text(app, '#slipBookNote'), 'สลิปนี้เคยบันทึกเข้ารายรับแล้ว (กันนับซ้ำ)');
    } finally {
      xclip.kill();
    }

    await app.close();
    app = await start();
    await openPanel(app, 'off');
    const again = await clipboard(join(dir, 'slip.png'));
    try {
      await click(app, 'slipPasteBtn');
      assert.equal(await cardState(app), 'orange');
      assert.match(await text(app, '.slip-card'), /สลิปนี้ถูกใช้งานไปแล้ว/);
      assert.equal(await app.exec(`return ledgerGet().length;`), 1);
    } finally {
      again.kill();
    }
  });

  it('checks a slip shown on the screen through the capture button', async () => {
    // The customer's slip is shown by the chat service, left of the panel.
    await openPanel(app, 'off');
    try {
      await shownOnScreen(app);
      await click(app, 'slipCaptureBtn');
      await app.waitFor(`return document.getElementById('slipBookBtn') || document.querySelector('#slipStatus.err');`, { timeout: 60000 });
      assert.equal(await text(app, '#slipStatus.err'), null);
      assert.equal(await app.exec(`return document.getElementById('slipAmount').value;`), '1234.5');
      assert.equal(await cardState(app), 'orange');
    } finally {
      await app.exec('chatLeave();');
    }
  });

  it('checks a picture in a chat through its right-click menu, fetched in the chat\'s own session', async () => {
    chatPage.picture = await slipFile(app, dir);
    await openPanel(app, 'off');
    try {
      await app.exec(`document.getElementById('slipResult').replaceChildren(); chatReload();`);
      for (let i = 0; i < 300 && !chatPage.pictureFetches.length; i++) await new Promise((r) => setTimeout(r, 100));
      assert.ok(chatPage.pictureFetches.length, 'the chat page shows the picture');
      await shownOnScreen(app);
      const rect = await app.exec('return chatHostRect();');
      const win = await findWindow('TAVELON');
      const geometry = (await run('xdotool', ['getwindowgeometry', '--shell', win])).stdout;
      const at = Object.fromEntries(geometry.trim().split('\n').map((l) => l.split('=')));
      // Inside the slip picture, which starts at the view's top left corner.
      const x = Number(at.X) + rect.x + 200;
      const y = Number(at.Y) + rect.y + 200;
      await run('xdotool', ['mousemove', String(x), String(y), 'click', '3']);
      await new Promise((r) => setTimeout(r, 700));
      // Our item is the menu's last: Up from no selection picks it.
      await run('xdotool', ['key', 'Up', 'Return']);
      await app.waitFor(`return document.getElementById('slipBookBtn');`, { timeout: 60000 });
      assert.equal(await app.exec(`return document.getElementById('slipAmount').value;`), '1234.5');
      assert.match(await cardState(app), /^(green|yellow|orange)$/);
      // The page's own load and the program's fetch: both inside the page's session.
      assert.ok(chatPage.pictureFetches.length >= 2 && chatPage.pictureFetches.every((f) => f.signedIn));
    } finally {
      chatPage.picture = null;
      await app.exec('chatLeave();');
    }
  });

  it('verifies through the cloud service: the verified card, its error cards and a service that is down', async () => {
    await openPanel(app, 'api');
    await app.waitFor(`return document.getElementById('slipCredits').textContent.includes('40/100');`);
    const pick = async () => {
      await app.exec(`document.getElementById('slipResult').replaceChildren();`);
      await app.evalPromise(`slipDispatch(${JSON.stringify('data:image/png;base64,' + Buffer.from('slip').toString('base64'))})`);
    };
    cloud.answer('/slip/verify', { ok: true, data: verifiedData, credits: 39 });
    await pick();
    assert.equal(await cardState(app), 'green');
    assert.match(await text(app, '.slip-card'), /Verified by Bank · Automatic Verification/);
    const posted = cloud.requests.filter((r) => r.path === '/slip/verify').at(-1).body;
    assert.equal(posted.base64, Buffer.from('slip').toString('base64'));

    cloud.answer('/slip/verify', { ok: false, error: 'easyslip_failed', esError: 'QR_NOT_FOUND' });
    await pick();
    assert.equal(await cardState(app), 'blue');
    assert.match(await text(app, '.slip-card'), /QR Code บนสลิปไม่ถูกต้อง/);

    cloud.answer('/slip/verify', { ok: false, error: 'no_credits' });
    await pick();
    assert.equal(await cardState(app), 'red');
    assert.match(await text(app, '.slip-card'), /โควตาตรวจสลิปหมด — ติดต่อผู้ขายเติมโควตา/);

    await cloud.close();
    await pick();
    const down = { v: await text(app, '#slipResult .slip-card') };
    assert.match(down.v, /เชื่อมต่อไม่ได้/);
  });

  it('verifies with the user\'s own key, which the pages never hold', async (t) => {
    const status = await app.evalPromise(`tavelon.invoke('slip_key_status', {})`);
    if (!status.ok && /unknown command/.test(status.e)) return t.skip('the host has no key commands yet');
    await app.exec(`slipCfgOpen(); document.getElementById('slipKeyField').value = ${JSON.stringify(KEY)};`);
    await click(app, 'slipKeySave');
    await app.waitFor(`return document.getElementById('toast').textContent === 'บันทึก API Key แล้ว';`);
    await app.waitFor(`return document.getElementById('slipCfgQuota').textContent.includes('15/100');`);
    assert.match(await text(app, '#slipCfgQuota'), /Basic.*31\/12\/69.*100 ครั้ง/s);
    assert.notEqual(await app.exec(`return document.getElementById('slipKeyField').value;`), KEY);
    assert.equal(await app.exec(`return Object.keys(localStorage).some((k) => (localStorage.getItem(k) || '').includes(${JSON.stringify(KEY)}));`), false);

    await app.close();
    app = await start();
    await openPanel(app, 'api');
    await app.waitFor(`return document.getElementById('slipCredits').textContent.includes('15/100');`);
    await app.evalPromise(`slipDispatch('data:image/png;base64,' + btoa('slip'))`);
    assert.equal(await cardState(app), 'green');
    const verify = easy.seen.filter((r) => r.path === '/v2/verify/bank').at(-1);
    assert.equal(verify.auth, `Bearer ${KEY}`);
    assert.equal(JSON.parse(verify.body).checkDuplicate, true);
    assert.doesNotMatch(await text(app, '.slip-raw pre'), new RegExp(KEY));
  });
});
