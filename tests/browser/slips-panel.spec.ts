import { expect, test, type Page } from '@playwright/test';
import { buildPromptPay } from '../../src/slips/accounts/qrNumber';

// A tiny PNG: what the panel sends is all that matters here, not what it shows.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNk+A8AAQUBAScY42YAAAAASUVORK5CYII=', 'base64');
const CLOUD = 'http://cloud.test';

const verified = {
  ok: true,
  credits: 9,
  data: {
    rawSlip: {
      transRef: '016171TESTREF0001',
      date: '2026-06-20T16:02:00+07:00',
      amount: { amount: 1500 },
      sender: { account: { name: { th: 'นาย ผู้โอน' } } },
      receiver: { bank: { short: 'KBANK' }, account: { name: { th: 'นาย สมชาย ใจดี' }, bank: { account: 'xxx-x-x6789-x' } } },
    },
  },
};

async function openPanel(page: Page, verifyAnswers: unknown[] = []) {
  const verifies = [...verifyAnswers];
  await page.route(`${CLOUD}/**`, async (route) => {
    const cors = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': 'Content-Type' };
    if (route.request().method() === 'OPTIONS') return route.fulfill({ status: 204, headers: cors });
    const path = new URL(route.request().url()).pathname;
    const body = path === '/slip/credits' ? { ok: true, credits: 9, credits_max: 10 } : path === '/slip/verify' ? verifies.shift() : {};
    await route.fulfill({ status: 200, contentType: 'application/json', headers: cors, body: JSON.stringify(body) });
  });
  await page.goto(`/index.html?cloud=${CLOUD}`);
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await page.click('.side-item[data-view="chat"]');
  await page.evaluate(() => (window as any).slipPanelToggle());
  await expect(page.locator('#slipPanel')).toHaveClass(/open/);
}

async function addAccount(page: Page, name: string, num: string) {
  await page.fill('#slipAccName', name);
  await page.fill('#slipAccNum', num);
  await page.click('#slipBankSave');
}

async function pasteSlip(page: Page) {
  await page.evaluate((b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const dt = new DataTransfer();
    dt.items.add(new File([bytes], 'slip.png', { type: 'image/png' }));
    document.getElementById('slipMain')!.dispatchEvent(new ClipboardEvent('paste', { clipboardData: dt, bubbles: true }));
  }, PNG.toString('base64'));
}

test('without an account, intake opens the settings page; accounts are added, edited, cancelled and deleted', async ({ page }) => {
  await openPanel(page);
  await pasteSlip(page);
  await expect(page.locator('#slipCfg')).toBeVisible();
  await expect(page.locator('#slipMain')).toBeHidden();
  await expect(page.locator('#slipAcctEntry')).toHaveText(/บัญชีของร้าน · ยังไม่มี/);

  await page.click('#slipAcctEntry');
  await expect(page.locator('#slipAcctList')).toHaveText('ยังไม่มีบัญชี — เพิ่มด้านล่าง');
  await expect(page.locator('.slip-type')).toHaveCount(5);
  await expect(page.locator('.slip-type.on')).toHaveText('ธนาคาร');
  await expect(page.locator('#slipBankSel option')).toHaveCount(15);

  await page.click('#slipBankSave');
  await expect(page.locator('#toast')).toHaveText('ใส่ชื่อบัญชีก่อน');
  await page.selectOption('#slipBankSel', 'ธ.ไทยพาณิชย์');
  await addAccount(page, 'สมชาย ใจดี', '123-4-56789-0');
  await expect(page.locator('#toast')).toHaveText('เพิ่มบัญชีแล้ว');
  await expect(page.locator('.slip-acct-row')).toHaveCount(1);
  await expect(page.locator('.slip-acct-kind')).toHaveText('ธ.ไทยพาณิชย์');

  // Edit: switching to PromptPay drops the bank name; the number label follows the type.
  await page.click('.slip-acct-row [title="แก้ไข"]');
  await expect(page.locator('#slipFormTitle')).toHaveText('แก้ไขบัญชี');
  await expect(page.locator('#slipBankSave')).toHaveText('บันทึก');
  await expect(page.locator('#slipAccName')).toHaveValue('สมชาย ใจดี');
  await page.click('.slip-type[data-type="promptpay"]');
  await expect(page.locator('#slipAccNumLabel')).toHaveText('เบอร์ / เลขบัตรพร้อมเพย์');
  await expect(page.locator('#slipBankRow')).toBeHidden();
  await page.click('#slipBankSave');
  await expect(page.locator('#toast')).toHaveText('แก้ไขบัญชีแล้ว');
  await expect(page.locator('#slipFormTitle')).toHaveText('เพิ่มบัญชี');
  const stored = await page.evaluate(() => (window as any).slipBanksGet());
  expect(stored).toMatchObject([{ type: 'promptpay', bank: '', name: 'สมชาย ใจดี', acc: '123-4-56789-0' }]);

  // The QR row shows for merchant types; cancel empties the form; deleting the edited account resets it.
  await page.click('.slip-type[data-type="kshop"]');
  await expect(page.locator('#slipQrRow')).toBeVisible();
  await addAccount(page, 'ร้านดี', '');
  await page.click('.slip-acct-row >> nth=1 >> [title="แก้ไข"]');
  await expect(page.locator('#slipBankCancel')).toBeVisible();
  await page.click('.slip-acct-row >> nth=1 >> [title="ลบ"]');
  await expect(page.locator('#slipFormTitle')).toHaveText('เพิ่มบัญชี');
  await expect(page.locator('#slipAccName')).toHaveValue('');
  await expect(page.locator('.slip-acct-row')).toHaveCount(1);

  await page.click('#slipAcctBack');
  await expect(page.locator('#slipAcctEntry')).toHaveText(/บัญชีของร้าน · 1 บัญชี/);
  await page.click('#slipCfgBack');
  await expect(page.locator('#slipMain')).toBeVisible();
  await expect(page.locator('#slipStatus')).toHaveText('คลิกขวาที่สลิป → Copy image → กดปุ่มวาง');
});

test('API mode through the cloud: verified card, booking once, quota line and error cards', async ({ page }) => {
  await openPanel(page, [
    verified,
    verified,
    { ok: false, error: 'no_credits' },
    { ok: false, error: 'easyslip_failed', esError: 'QR_NOT_FOUND' },
  ]);
  await page.evaluate(() => (window as any).slipBanksPut([{ id: '1', type: 'bank', bank: 'ธ.กสิกรไทย', name: 'บัญชีอื่น', nameEn: '', acc: '123-4-56789-0' }]));
  await page.click('#slipTabApi');
  await expect(page.locator('#slipStatus')).toHaveText('อัปโหลดสลิปตรวจสอบข้อมูลกับธนาคารอัตโนมัติ');
  await expect(page.locator('#slipCredits')).toContainText('9/10');
  await expect(page.locator('#slipCredits .slip-quota')).toHaveClass(/q-green/);

  // Matched by the masked account number, not the name.
  await page.setInputFiles('#slipFile', { name: 'slip.png', mimeType: 'image/png', buffer: PNG });
  const card = page.locator('.slip-card');
  await expect(card).toHaveAttribute('data-state', 'green');
  await expect(card).toContainText('ผลการตรวจสอบถูกต้อง');
  await expect(card).toContainText('Verified by Bank · Automatic Verification');
  await expect(page.locator('#slipAmount')).toHaveValue('1500');
  await expect(page.locator('.slip-raw pre')).toContainText('"transRef": "016171TESTREF0001"');
  await page.click('#slipBookBtn');
  await expect(page.locator('#slipBookNote')).toHaveText('บันทึก ฿1,500.00 เข้ารายรับแล้ว');
  const ledger = await page.evaluate(() => (window as any).ledgerGet());
  expect(ledger).toMatchObject([{ type: 'in', amount: 1500, note: 'รับเงินจากสลิป • TREF0001', method: 'โอนเงิน', category: 'ขายสินค้า' }]);

  // The same slip again: booking consults the slip database.
  await page.setInputFiles('#slipFile', { name: 'slip.png', mimeType: 'image/png', buffer: PNG });
  await expect(page.locator('#slipBookBtn')).toBeVisible();
  await page.click('#slipBookBtn');
  await expect(page.locator('#slipBookNote')).toHaveText('สลิปนี้เคยบันทึกเข้ารายรับแล้ว (กันนับซ้ำ)');
  expect(await page.evaluate(() => (window as any).ledgerGet().length)).toBe(1);

  await page.setInputFiles('#slipFile', { name: 'slip.png', mimeType: 'image/png', buffer: PNG });
  await expect(card).toHaveAttribute('data-state', 'red');
  await expect(card).toContainText('ตรวจสอบไม่ผ่าน');
  await expect(card).toContainText('โควตาตรวจสลิปหมด — ติดต่อผู้ขายเติมโควตา');

  await page.setInputFiles('#slipFile', { name: 'slip.png', mimeType: 'image/png', buffer: PNG });
  await expect(card).toHaveAttribute('data-state', 'blue');
  await expect(card).toContainText('QR Code บนสลิปไม่ถูกต้อง');

  await page.click('#slipTabOff');
  await expect(page.locator('#slipResult')).toBeEmpty();
  await expect(page.locator('#slipStatus')).toHaveText('คลิกขวาที่สลิป → Copy image → กดปุ่มวาง');
});

test('the result card: a mismatched receiver is red, warnings yellow, a zero amount cannot book', async ({ page }) => {
  await openPanel(page);
  await page.evaluate(() => (window as any).slipBanksPut([{ id: '1', bank: '', name: 'สมชาย ใจดี', nameEn: '', acc: '' }]));
  const show = (over: object) =>
    page.evaluate((o) => {
      const base = { bank: 'ธ.กสิกรไทย', bank_key: 'kbank', sender_name: 'นาย ก', receiver_name: 'นาย สมชาย ใจดี', sender_acc: '', receiver_acc: '',
        amount: 0, datetime: '', datetime_iso: '', reference: '', warnings: ['amount', 'datetime'], valid: false, status: 'ok' };
      (window as any).slipShowOCR({ ...base, ...o }, 'data:image/png;base64,AA==', 'raw <b>text</b>');
    }, over);
  await show({});
  await expect(page.locator('.slip-card')).toHaveAttribute('data-state', 'yellow');
  await expect(page.locator('.slip-card')).toContainText('เงินเข้าบัญชี แต่ควรตรวจ: ยอด, วันที่');
  await expect(page.locator('.slip-card')).toContainText('อ่านออฟไลน์ · ยังไม่ยืนยันกับธนาคาร');
  await expect(page.locator('.slip-raw pre')).toHaveText('raw <b>text</b>');
  await expect(page.locator('#slipBookBtn')).toHaveClass(/good/);
  await page.click('#slipBookBtn');
  await expect(page.locator('#slipBookNote')).toHaveText('ใส่ยอดเงินให้ถูกต้องก่อน');
  await expect(page.locator('#slipBookBtn')).toHaveCount(0);

  await show({ receiver_name: 'นาง อื่น <img>', warnings: [] });
  await expect(page.locator('.slip-card')).toHaveAttribute('data-state', 'red');
  await expect(page.locator('.slip-card')).toContainText('นาง อื่น <img>');
  await expect(page.locator('#slipBookBtn')).not.toHaveClass(/good/);

  // Offline reading needs the program's text recognition.
  await pasteSlip(page);
  await expect(page.locator('#slipStatus')).toHaveText('❌ ระบบอ่านสลิปไม่พร้อม');
  await expect(page.locator('#slipPreview img')).toHaveCount(1);
});

test('with a host: a payment QR fills the number, and the key goes to the host, never into the page store', async ({ page }) => {
  await page.addInitScript(() => {
    const calls: [string, unknown][] = [];
    let key = '';
    const answers: Record<string, (a: any) => unknown> = {
      app_info: () => ({ user: 'local', machineId: 'm1', cloudUrl: 'http://cloud.test' }),
      qr_decode: () => ({ texts: [(window as any).__qrText] }),
      slip_key_status: () => ({ present: !!key, hint: key ? '••••' + key.slice(-4) : '' }),
      slip_key_save: (a) => ((key = a.key), { ok: true }),
      easyslip_info: () => ({ status: 200, body: JSON.stringify({ data: { application: { quota: { remaining: 15, max: 100 }, autoRenew: { expiresAt: '2026-12-31T10:00:00' } } } }) }),
    };
    (window as any).__calls = calls;
    (window as any).tavelon = {
      invoke: async (command: string, args: unknown) => {
        calls.push([command, args]);
        if (!(command in answers)) throw 'unknown command: ' + command;
        return answers[command](args);
      },
    };
  });
  await openPanel(page);
  await page.click('#slipGear');
  await page.click('#slipAcctEntry');
  await page.click('.slip-type[data-type="maemanee"]');
  await page.evaluate((t) => ((window as any).__qrText = t), buildPromptPay('phone', '0812345678', '20.00'));
  await page.setInputFiles('#slipQrFile', { name: 'qr.png', mimeType: 'image/png', buffer: PNG });
  await expect(page.locator('#toast')).toHaveText('เติมเลขจาก QR แล้ว');
  await expect(page.locator('#slipAccNum')).toHaveValue('0812345678');
  const qrCall = await page.evaluate(() => (window as any).__calls.find((c: any) => c[0] === 'qr_decode')[1]);
  expect(qrCall).toMatchObject({ mode: 'account', image: expect.stringMatching(/^data:image\/png;base64,/) });
  await page.evaluate(() => ((window as any).__qrText = ''));
  await page.setInputFiles('#slipQrFile', { name: 'qr.png', mimeType: 'image/png', buffer: PNG });
  await expect(page.locator('#toast')).toHaveText('อ่าน QR ไม่ได้ ลองรูปที่ชัดขึ้น');

  await page.click('#slipAcctBack');
  await page.fill('#slipKeyField', '  secret-key-9876  ');
  await page.click('#slipKeySave');
  await expect(page.locator('#toast')).toHaveText('บันทึก API Key แล้ว');
  await expect(page.locator('#slipCfgQuota')).toContainText('15/100');
  await expect(page.locator('#slipCfgQuota')).toContainText('31/12/69');
  await expect(page.locator('#slipKeyField')).toHaveValue('••••9876');
  // Saving the untouched stand-in keeps the key; emptying the field removes it.
  await page.click('#slipKeySave');
  await page.fill('#slipKeyField', '');
  await page.click('#slipKeySave');
  const saves = await page.evaluate(() => (window as any).__calls.filter((c: any) => c[0] === 'slip_key_save').map((c: any) => c[1].key));
  expect(saves).toEqual(['secret-key-9876', '']);
  const stored = await page.evaluate(() => Object.keys(localStorage).map((k) => localStorage.getItem(k)).join('\n'));
  expect(stored).not.toContain('secret-key-9876');
});

test('a picture handed over from a chat opens the panel; plain text pastes as usual', async ({ page }) => {
  await openPanel(page);
  await page.click('#slipClose');
  await expect(page.locator('#slipPanel')).not.toHaveClass(/open/);
  await page.evaluate(() => (window as any).slipCheckImage('data:image/png;base64,AA=='));
  await expect(page.locator('#slipPanel')).toHaveClass(/open/);
  await expect(page.locator('#slipCfg')).toBeVisible();

  const handled = await page.evaluate(() => {
    const dt = new DataTransfer();
    dt.setData('text/plain', 'hello');
    const e = new ClipboardEvent('paste', { clipboardData: dt, bubbles: true, cancelable: true });
    document.body.dispatchEvent(e);
    return e.defaultPrevented;
  });
  expect(handled).toBe(false);
});
