import { expect, test, type Page } from '@playwright/test';
import { openBooks } from './fixtures/books/serve';

const toast = (page: Page) => page.locator('#toast');

async function answerPrompt(page: Page, text: string) {
  await page.fill('.modal-input', text);
  await page.click('.modal-ok');
}

async function seed(page: Page) {
  await page.evaluate(() => {
    const w = window as any;
    const s = w.sumGet();
    s.settings.websites = ['W1', 'W2'];
    s.settings.members.Agent = ['Ann', 'Bob', 'Cat'];
    w.sumPut(s);
    w.showView('summary');
  });
}

test('tiers, websites and members are kept; names in use are refused; markup shows as text', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => (window as any).showView('summary'));
  await expect(page.locator('#sumTabs .sum-tab.active')).toHaveText('Agent');
  await expect(page.locator('#sumBody')).toContainText('ยังไม่มีลูกสายในชั้นนี้');

  await page.click('#sumTabs [data-act="addTier"]');
  await expect(page.locator('.modal-title')).toHaveText('เพิ่มลำดับชั้น');
  await answerPrompt(page, '  Member ');
  await expect(toast(page)).toContainText('มีลำดับชั้นชื่อนี้อยู่แล้ว');
  await page.click('#sumTabs [data-act="addTier"]');
  await answerPrompt(page, 'VIP');
  await expect(page.locator('#sumTabs .sum-tab.active')).toHaveText('VIP');

  await page.click('#sumTabs [data-act="goSet"]');
  await page.click('[data-act="addMember"][data-tier="VIP"]');
  await expect(page.locator('.modal-title')).toHaveText('เพิ่มลูกสาย — VIP');
  await answerPrompt(page, '<img src=x onerror="window.hacked=1">');
  await page.click('[data-act="addMember"][data-tier="VIP"]');
  await answerPrompt(page, '<img src=x onerror="window.hacked=1">');
  await expect(toast(page)).toContainText('มีลูกสายชื่อนี้ในชั้นนี้อยู่แล้ว');
  await page.click('[data-act="addWeb"]');
  await answerPrompt(page, 'เว็บ 1');
  await expect(toast(page)).toContainText('มีเว็บชื่อนี้อยู่แล้ว');

  await page.click('#sumTabs [data-act="goTier"][data-name="VIP"]');
  await expect(page.locator('.sum-table .sum-name')).toHaveText('<img src=x onerror="window.hacked=1">');
  expect(await page.evaluate(() => (window as any).hacked)).toBeUndefined();

  await page.click('#sumTabs [data-act="goSet"]');
  await page.click('[data-act="delTier"][data-name="Agent"]');
  await page.click('[data-act="delTier"][data-name="Member"]');
  await page.click('[data-act="delTier"][data-name="VIP"]');
  await expect(toast(page)).toHaveText('ต้องมีอย่างน้อย 1 ชั้น');
});

test('typed amounts update the sums in place; the advance is always stored negative', async ({ page }) => {
  await openBooks(page);
  await seed(page);
  const row = page.locator('.sum-table tbody tr').first();
  const adv = row.locator('input[data-field="advance"]');
  await adv.fill('500');
  await row.locator('input[data-web="0"]').fill('300');
  await row.locator('input[data-web="1"]').fill('100');
  await expect(row.locator('.sum-webtot')).toHaveText('400');
  await expect(row.locator('.sum-net')).toHaveText('-100');
  await expect(row.locator('.sum-status')).toHaveText('ส่งเจ้ามือ');
  await expect(page.locator('#sumFoot td').nth(1)).toHaveText('-500');
  // the input is not redrawn while typing; once left it shows the stored advance with its sign
  await expect(adv).toHaveValue('-500');
  await row.locator('input[data-web="1"]').press('Backspace');
  await row.locator('input[data-web="1"]').press('Backspace');
  await row.locator('input[data-web="1"]').press('Backspace');
  await expect(row.locator('input[data-web="1"]')).toBeFocused();
  await row.locator('input[data-web="1"]').pressSequentially('200');
  await expect(row.locator('.sum-net')).toHaveText('0');
  await expect(row.locator('.sum-status')).toHaveText('เจ้ามือส่ง');
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('lotto_summary')!).cur.rows.Agent[0]);
  expect(stored).toMatchObject({ name: 'Ann', advance: -500, web: { W1: 300, W2: 200 } });

  await row.locator('.sum-clear').check();
  await expect(page.locator('.sum-table tbody tr').first()).toHaveClass(/cleared/);
});

test('closing a cycle with carrying keeps the open balances and lists the cycle in the history', async ({ page }) => {
  await openBooks(page);
  await seed(page);
  const rows = page.locator('.sum-table tbody tr');
  await rows.nth(0).locator('input[data-field="advance"]').fill('100');
  await rows.nth(1).locator('input[data-web="0"]').fill('250');
  await rows.nth(2).locator('input[data-web="0"]').fill('70');
  await rows.nth(2).locator('.sum-clear').check();

  await page.click('#sumNewCycleBtn');
  await expect(page.locator('#sumCycleDlg .modal-title')).toHaveText('บันทึก & รีเซ็ตรอบ');
  await page.click('#sumCarryBtn');
  await expect(toast(page)).toHaveText('เริ่มรอบใหม่แล้ว (วันนี้เป็นวันแรกของรอบ)');
  await expect(page.locator('.sum-carried')).toHaveCount(2);
  await expect(rows.nth(0).locator('input[data-field="advance"]')).toHaveValue('-100');
  await expect(rows.nth(1).locator('input[data-field="advance"]')).toHaveValue('+250');
  await expect(rows.nth(2).locator('input[data-field="advance"]')).toHaveValue('');

  await page.click('#sumTabs [data-act="goHist"]');
  const line = page.locator('.sum-hist-line');
  await expect(line).toHaveCount(1);
  await expect(line).toContainText('รอบ ');
  await expect(line).toContainText('บันทึก ');
  await line.click();
  await expect(page.locator('#sumBody')).toContainText('← กลับรายการ');
  await expect(page.locator('#sumBody .sum-table tbody tr')).toHaveCount(3);
  await expect(page.locator('#sumBody .sum-table tbody tr').nth(2)).toContainText('✓');
});

test('the Thai calendar finds the cycle of a past day', async ({ page }) => {
  // one fixed day for the page and the test, so that no midnight falls between them
  const today = new Date(2026, 11, 15, 10, 0);
  await page.clock.setFixedTime(today);
  await openBooks(page);
  await seed(page);
  // a closed cycle of the previous week, and a current one starting today
  await page.evaluate(() => {
    const w = window as any;
    const s = w.sumGet();
    const now = new Date();
    const start = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 7).getTime();
    s.history = [{ start, days: 7, rows: { Agent: [{ name: 'Old', advance: -5, web: {}, cleared: false, carried: false }] }, savedAt: now.getTime() }];
    s.cur.start = new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime();
    w.sumPut(s);
    w.sumGoHist();
  });
  const now = today;
  const open = async () => {
    await page.click('[data-act="pickDate"]');
    await expect(page.locator('#thaiCal .cal-title')).toHaveText(/\d{4}$/);
  };
  await open();
  await expect(page.locator('#thaiCal .cal-day.today')).toHaveText(String(now.getDate()));
  await expect(page.locator('#thaiCal .cal-wd').first()).toHaveText('อา');
  await page.click('#thaiCal .cal-day.today');
  await expect(toast(page)).toHaveText('วันที่เลือกอยู่ในรอบปัจจุบัน');

  await page.evaluate(() => (window as any).sumGoHist());
  await open();
  const past = new Date(now.getFullYear(), now.getMonth(), now.getDate() - 3);
  if (past.getMonth() !== now.getMonth()) await page.click('#thaiCal .cal-nav >> nth=0');
  await page.click(`#thaiCal .cal-day[data-day="${past.getDate()}"]`);
  await expect(page.locator('#sumBody')).toContainText('← กลับรายการ');
  await expect(page.locator('#sumBody')).toContainText('Old');

  await page.evaluate(() => (window as any).sumGoHist());
  await open();
  await page.click('#thaiCal .cal-nav >> nth=0');
  await page.click('#thaiCal .cal-nav >> nth=0');
  await page.click('#thaiCal .cal-day[data-day="1"]');
  await expect(toast(page)).toHaveText('ไม่พบข้อมูลของวันที่เลือก');

  // a click beside the calendar closes it without a pick
  await open();
  await page.mouse.click(5, 5);
  await expect(page.locator('#thaiCal')).toHaveCount(0);
});

test('a damaged store is repaired on reading', async ({ page }) => {
  await openBooks(page, {
    storage: { lotto_summary: JSON.stringify({ settings: { tiers: ['A', 5, 'A'], members: { A: ['x', null] } }, cur: { rows: 'bad' } }) },
  });
  await page.evaluate(() => (window as any).showView('summary'));
  await expect(page.locator('#sumTabs [data-act="goTier"]')).toHaveText(['A']);
  await expect(page.locator('.sum-table .sum-name')).toHaveText('x');
  await expect(page.locator('#sumBody')).toContainText('ยังไม่มีเว็บ — เพิ่มในตั้งค่า');
});

test('a website called "advance" keeps its own column apart from the advance', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => {
    const w = window as any;
    const s = w.sumGet();
    s.settings.websites = ['advance'];
    s.settings.members.Agent = ['Ann'];
    w.sumPut(s);
    w.showView('summary');
  });
  const row = page.locator('.sum-table tbody tr').first();
  await row.locator('input[data-web="0"]').fill('300');
  await row.locator('input[data-field="advance"]').fill('100');
  const stored = await page.evaluate(() => (window as any).sumGet().cur.rows.Agent[0]);
  expect(stored.web.advance).toBe(300);
  expect(stored.advance).toBe(-100);
});

test('"1,500" in a website cell counts as 1,500; a text that is no number is marked and not stored', async ({ page }) => {
  await openBooks(page);
  await seed(page);
  const row = page.locator('.sum-table tbody tr').first();
  const w1 = row.locator('input[data-web="0"]');
  await w1.click();
  await page.keyboard.type('1,500');
  await expect(row.locator('.sum-webtot')).toHaveText('1,500');
  await expect(row.locator('.sum-net')).toHaveText('1,500');
  await expect(page.locator('#sumFoot td').nth(2)).toHaveText('1,500');
  const w2 = row.locator('input[data-web="1"]');
  await w2.click();
  await page.keyboard.type(' 2,000.50 ');
  await expect(row.locator('.sum-webtot')).toHaveText('3,501');
  await page.click('#sumTabs [data-act="goHist"]');
  await page.click('#sumTabs [data-act="goTier"]');
  await expect(w1).toHaveValue('1,500');
  await expect(w2).toHaveValue('2,000.50');

  await w1.click();
  await page.keyboard.press('Control+a');
  await page.keyboard.type('15OO');
  await expect(w1).toHaveClass(/sum-invalid/);
  // while the text is no number the cell keeps what it held before
  await expect(row.locator('.sum-webtot')).toHaveText('3,501');
  await w2.click();
  await expect(toast(page)).toContainText('"15OO" ไม่ใช่จำนวนเงิน — ยังไม่ได้บันทึก');
  const stored = await page.evaluate(() => (window as any).sumGet().cur.rows.Agent[0].web);
  expect(stored).toEqual({ W1: 1500, W2: 2000.5 });
});

test('retyping a carried +3,000 advance keeps its sign; each advance shows its sign', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => {
    const w = window as any;
    const s = w.sumGet();
    s.settings.websites = ['W1'];
    s.settings.members.Agent = ['Ann', 'Bob'];
    s.cur.rows.Agent = [
      { name: 'Ann', advance: 3000, web: {}, cleared: false, carried: true },
      { name: 'Bob', advance: -250, web: {}, cleared: false, carried: true },
    ];
    w.sumPut(s);
    w.showView('summary');
  });
  const row = page.locator('.sum-table tbody tr').first();
  const adv = row.locator('input[data-field="advance"]');
  await expect(adv).toHaveValue('+3,000');
  await expect(page.locator('.sum-table tbody tr').nth(1).locator('input[data-field="advance"]')).toHaveValue('-250');
  // click at the end of the number, Backspace, type 0 again
  const box = (await adv.boundingBox())!;
  await adv.click({ position: { x: box.width - 9, y: box.height / 2 } });
  await page.keyboard.press('Backspace');
  await page.keyboard.type('0');
  await expect(row.locator('.sum-net')).toHaveText('3,000');
  await row.locator('input[data-web="0"]').click();
  await expect(adv).toHaveValue('+3,000');
  expect(await page.evaluate(() => (window as any).sumGet().cur.rows.Agent[0].advance)).toBe(3000);
  // a different amount is money drawn
  await adv.fill('2500');
  await expect(row.locator('.sum-net')).toHaveText('-2,500');
});

test('a cycle closed early is listed with the days it covered', async ({ page }) => {
  await page.clock.setFixedTime(new Date(2026, 11, 15, 10, 0));
  await openBooks(page);
  await seed(page);
  await page.evaluate(() => {
    const w = window as any;
    const s = w.sumGet();
    s.cur.start = new Date(2026, 11, 14).getTime();
    w.sumPut(s);
    w.renderSummary();
  });
  await expect(page.locator('#sumRangeText')).toHaveText('14 ธ.ค. - 20 ธ.ค. 2569');
  await page.click('#sumNewCycleBtn');
  await page.click('#sumCarryBtn');
  await expect(page.locator('#sumRangeText')).toHaveText('15 ธ.ค. - 21 ธ.ค. 2569');
  await page.click('#sumTabs [data-act="goHist"]');
  await expect(page.locator('.sum-hist-line > span').first()).toHaveText('รอบ 14 ธ.ค. - 15 ธ.ค. 2569');
});

test('tiers, websites and members named __proto__, constructor and toString work end to end', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => (window as any).showView('summary'));
  for (const name of ['__proto__', 'constructor']) {
    await page.click('#sumTabs [data-act="addTier"]');
    await answerPrompt(page, name);
    await expect(page.locator('#sumTabs .sum-tab.active')).toHaveText(name);
  }
  await page.click('#sumTabs [data-act="goSet"]');
  for (const name of ['__proto__', 'constructor']) {
    await page.click('[data-act="addWeb"]');
    await answerPrompt(page, name);
  }
  await page.click('[data-act="delWeb"][data-name="เว็บ 1"]');
  await page.click('[data-act="addMember"][data-tier="__proto__"]');
  await answerPrompt(page, '__proto__\nconstructor\ntoString');
  await expect(page.locator('.sum-chip')).toContainText(['__proto__', 'constructor', 'toString']);

  await page.click('#sumTabs [data-act="goTier"][data-name="__proto__"]');
  const rows = page.locator('.sum-table tbody tr');
  await expect(rows.locator('.sum-name')).toHaveText(['__proto__', 'constructor', 'toString']);
  await rows.nth(0).locator('input[data-web="0"]').fill('100');
  await rows.nth(1).locator('input[data-web="1"]').fill('-40');
  await rows.nth(2).locator('input[data-field="advance"]').fill('7');
  await expect(page.locator('#sumFoot td')).toHaveText(['รวม', '-7', '100', '-40', '60', '53', '', '']);

  await page.click('#sumTabs [data-act="goSet"]');
  await page.click('[data-act="renWeb"][data-name="constructor"]');
  await answerPrompt(page, 'toString');
  await page.click('[data-act="renMember"][data-tier="__proto__"][data-name="toString"]');
  await answerPrompt(page, 'valueOf');
  await page.click('[data-act="delTier"][data-name="constructor"]');
  await page.reload();
  await page.evaluate(() => (window as any).showView('summary'));
  await page.click('#sumTabs [data-act="goTier"][data-name="__proto__"]');
  await expect(page.locator('.sum-table thead th.sum-webcol')).toHaveText(['__proto__', 'toString']);
  await expect(rows.locator('.sum-name')).toHaveText(['__proto__', 'constructor', 'valueOf']);
  await expect(page.locator('#sumFoot td')).toHaveText(['รวม', '-7', '100', '-40', '60', '53', '', '']);
  await page.click('#sumNewCycleBtn');
  await page.click('#sumCarryBtn');
  await expect(rows.nth(0).locator('input[data-field="advance"]')).toHaveValue('+100');
  await page.click('#sumTabs [data-act="goHist"]');
  await page.click('.sum-hist-line');
  await expect(page.locator('.sum-hist-tier')).toHaveText(['__proto__']);
  const stored = await page.evaluate(() => localStorage.getItem('lotto_summary')!);
  expect(JSON.parse(stored).settings.members.__proto__).toEqual(['__proto__', 'constructor', 'valueOf']);
  expect(JSON.parse(stored).settings.tiers).toEqual(['Agent', 'Member', '__proto__']);
});

test('a damaged store is kept under lotto_summary.damaged and the view opens with defaults', async ({ page }) => {
  const broken = '{"settings":{"tiers":["Agent","VIP"]},"cur":{"rows":';
  await openBooks(page, { storage: { lotto_summary: broken } });
  await page.evaluate(() => (window as any).showView('summary'));
  await expect(page.locator('#sumTabs [data-act="goTier"]')).toHaveText(['Agent', 'Member']);
  await expect(toast(page)).toContainText('lotto_summary.damaged');
  expect(await page.evaluate(() => localStorage.getItem('lotto_summary.damaged'))).toBe(broken);
  await page.click('#sumTabs [data-act="addTier"]');
  await answerPrompt(page, 'VIP');
  expect(await page.evaluate(() => localStorage.getItem('lotto_summary.damaged'))).toBe(broken);
  expect(JSON.parse(await page.evaluate(() => localStorage.getItem('lotto_summary')!)).settings.tiers).toEqual(['Agent', 'Member', 'VIP']);
});

test('several members are added in one prompt, one per line; the add button stays put', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => {
    (window as any).showView('summary');
    (window as any).sumGoSet();
  });
  const add = page.locator('[data-act="addMember"][data-tier="Agent"]');
  const before = await add.boundingBox();
  await add.click();
  await page.locator('.modal-input').pressSequentially('Ann');
  await page.keyboard.press('Enter');
  await page.keyboard.type('Bob');
  await page.keyboard.press('Enter');
  await page.keyboard.type('Cat');
  await page.keyboard.press('Control+Enter');
  await expect(page.locator('.sum-chip').filter({ has: page.locator('[data-tier="Agent"]') })).toContainText(['Ann', 'Bob', 'Cat']);
  await expect(toast(page)).toHaveText('เพิ่มลูกสายแล้ว 3 ชื่อ');
  expect(await add.boundingBox()).toEqual(before);
  await add.click();
  await answerPrompt(page, 'Bob\nDan');
  await expect(toast(page)).toHaveText('เพิ่มลูกสายแล้ว 1 ชื่อ — ข้ามชื่อที่มีอยู่แล้ว: Bob');
});
