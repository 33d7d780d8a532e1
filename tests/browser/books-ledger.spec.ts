import { expect, test } from '@playwright/test';
import { openBooks } from './fixtures/books/serve';

const toast = (page: import('@playwright/test').Page) => page.locator('#toast');

test('an entry added by hand shows in the cards and the latest entries, and can be deleted', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => (window as any).showView('ledger'));
  await expect(page.locator('#ldgLatestBody')).toHaveText('ยังไม่มีรายการในช่วงนี้');
  await expect(page.locator('.ldg-period.active')).toHaveText('เดือนนี้');

  await page.click('#ldgAddBtn');
  await page.click('#ldgSaveBtn');
  await expect(toast(page)).toHaveText('ใส่จำนวนเงินก่อน');
  await expect(page.locator('#ldgAddModal')).toBeVisible();

  await page.fill('#ldgNote', '<b>ขายเลขเด็ด</b>');
  await page.fill('#ldgAmount', '1234.5');
  await page.selectOption('#ldgMethod', 'เงินสด');
  await page.click('#ldgSaveBtn');
  await expect(toast(page)).toHaveText('บันทึกแล้ว');
  await expect(page.locator('#ldgAddModal')).toBeHidden();

  const cards = page.locator('#ldgCards .ldg-stat');
  await expect(cards.nth(0)).toContainText('฿1,234.50');
  await expect(cards.nth(0)).toContainText('↑ +100.0% จากช่วงก่อน');
  await expect(cards.nth(1)).toContainText('↑ +0.0% จากช่วงก่อน');
  await expect(cards.nth(3)).toContainText('1 รายการ');
  const row = page.locator('#ldgLatestBody tr');
  await expect(row).toHaveCount(1);
  await expect(row).toContainText('<b>ขายเลขเด็ด</b>');
  await expect(row.locator('b')).toHaveCount(0);
  await expect(row).toContainText('ขายสินค้า');
  await expect(row).toContainText('เงินสด');

  // The method keeps its last choice, the type starts as income again.
  await page.click('#ldgAddBtn');
  await expect(page.locator('#ldgMethod')).toHaveValue('เงินสด');
  await page.click('#ldgTypeOut');
  await expect(page.locator('#ldgCat option')).toHaveText(['ต้นทุนสินค้า', 'ค่าดำเนินการ', 'การตลาด', 'อื่นๆ']);
  await page.fill('#ldgAmount', '200');
  await page.click('#ldgSaveBtn');
  await expect(cards.nth(2)).toContainText('฿1,034.50');
  await expect(page.locator('#ldgLatestBody tr').first()).toContainText('ต้นทุนสินค้า');

  await page.click('#ldgLatestBody tr:first-child .ldg-del');
  await page.click('#ldgLatestBody tr:first-child .ldg-del');
  await expect(page.locator('#ldgLatestBody')).toHaveText('ยังไม่มีรายการในช่วงนี้');
  expect(await page.evaluate(() => localStorage.getItem('lotto_ledger'))).toBe('[]');
});

test('a booked slip appears as today\'s transfer income while the view is shown', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => (window as any).showView('ledger'));
  await page.evaluate(() => (window as any).ledgerAddIncome(500, 'รับเงินจากสลิป ...1234'));
  const row = page.locator('#ldgLatestBody tr');
  await expect(row).toContainText('รับเงินจากสลิป ...1234');
  await expect(row).toContainText('โอนเงิน');
  await expect(row).toContainText('฿500');
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('lotto_ledger')!));
  expect(stored[0]).toMatchObject({ type: 'in', category: 'ขายสินค้า', method: 'โอนเงิน', amount: 500 });
  expect(stored[0].id).toMatch(/^\d{14,16}$/);
});

test('periods, picked day and a damaged list', async ({ page }) => {
  const today = new Date(2026, 11, 15, 10, 0);
  await page.clock.setFixedTime(today);
  const iso = (d: Date) => `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
  const lastYear = iso(new Date(today.getFullYear() - 1, 5, 15));
  await openBooks(page, {
    storage: {
      lotto_ledger: JSON.stringify([
        'junk',
        { id: '1', date: iso(today), type: 'in', category: 'แปลก', note: 'today', amount: 'abc', method: 'QR Code' },
        { id: '2', date: lastYear, type: 'out', category: 'การตลาด', note: 'old', amount: 80, method: '' },
      ]),
    },
  });
  await page.evaluate(() => (window as any).showView('ledger'));
  // the item that could not be read is gone from the view, the original list is kept aside
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('lotto_ledger.damaged')!));
  expect(kept[0]).toBe('junk');
  await page.click('[data-period="today"]');
  await expect(page.locator('#ldgLatestBody tr')).toContainText('today');
  await page.fill('#ldgDay', lastYear);
  await page.dispatchEvent('#ldgDay', 'change');
  await expect(page.locator('.ldg-period.active')).toHaveCount(0);
  await expect(page.locator('#ldgLatestBody tr')).toContainText('old');
  await expect(page.locator('#ldgLatestBody tr')).toContainText('-');
  await page.click('[data-period="year"]');
  await expect(page.locator('#ldgDay')).toHaveValue('');
  await page.click('[data-cat="out"]');
  await expect(page.locator('#ldgCatBody tr')).toHaveCount(4);
});

test('four card columns on a wide window, two below 900 pixels, charts as SVG', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => (window as any).showView('ledger'));
  const tops = () => page.$$eval('#ldgCards .ldg-stat', (els) => els.map((e) => Math.round(e.getBoundingClientRect().top)));
  let t = await tops();
  expect(new Set(t).size).toBe(1);
  await expect(page.locator('#ldgTrend svg')).toHaveAttribute('viewBox', '0 0 580 220');
  await expect(page.locator('.ldg-donut svg')).toHaveCount(2);
  await page.setViewportSize({ width: 860, height: 900 });
  t = await tops();
  expect(t[0]).toBe(t[1]);
  expect(t[2]).toBeGreaterThan(t[1]);
  const donuts = await page.$$eval('.ldg-donut-row', (els) => els.map((e) => e.getBoundingClientRect().top));
  expect(donuts[1]).toBeGreaterThan(donuts[0]);
});

test('the add dialog reads "1,500.50", refuses a text that is no number, and Enter saves', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => (window as any).showView('ledger'));
  await page.click('#ldgAddBtn');
  await page.locator('#ldgAmount').pressSequentially('15OO');
  await page.keyboard.press('Enter');
  await expect(toast(page)).toHaveText('⚠️ จำนวนเงินต้องเป็นตัวเลข เช่น 1,500 หรือ 1,500.50');
  await expect(page.locator('#ldgAmount')).toHaveClass(/books-invalid/);
  await expect(page.locator('#ldgAddModal')).toBeVisible();
  await page.locator('#ldgAmount').fill(' 1,500.50 ');
  await page.locator('#ldgNote').click();
  await page.keyboard.type('ค่าเลข');
  await page.keyboard.press('Enter');
  await expect(page.locator('#ldgAddModal')).toBeHidden();
  await expect(toast(page)).toHaveText('บันทึกแล้ว');
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('lotto_ledger')!));
  expect(stored).toEqual([expect.objectContaining({ amount: 1500.5, note: 'ค่าเลข' })]);
});

test('"ดูทั้งหมด" lists the whole range sortable by date; a deletion can be undone from the toast', async ({ page }) => {
  // A paused clock: the undo toast stays until the test clicks it, however slow the machine.
  await page.clock.install({ time: new Date(2026, 11, 15, 10, 0) });
  await page.clock.pauseAt(new Date(2026, 11, 15, 10, 0, 1));
  const entries = Array.from({ length: 9 }, (_, i) => ({
    id: String(1_765_000_000_000 + i),
    date: `2026-12-${String(i + 2).padStart(2, '0')}`,
    type: i % 2 ? 'out' : 'in',
    category: i % 2 ? 'การตลาด' : 'บริการ',
    note: `entry ${i + 2}`,
    amount: 100 + i,
    method: 'เงินสด',
  }));
  await openBooks(page, { storage: { lotto_ledger: JSON.stringify(entries) } });
  await page.evaluate(() => (window as any).showView('ledger'));
  await expect(page.locator('#ldgLatestBody tr')).toHaveCount(7);
  await page.click('#ldgAllBtn');
  const notes = page.locator('#ldgAllBody .ldg-note');
  await expect(page.locator('#ldgAllRange')).toHaveText('01/12/2569 – 15/12/2569 · 9 รายการ');
  await expect(notes).toHaveText(['entry 10', 'entry 9', 'entry 8', 'entry 7', 'entry 6', 'entry 5', 'entry 4', 'entry 3', 'entry 2']);
  await page.click('#ldgAllSort');
  await expect(notes.first()).toHaveText('entry 2');
  await expect(notes.last()).toHaveText('entry 10');

  // the bin is drawn in a light colour on the dark panel
  const colour = await page.locator('#ldgAllBody .ldg-del').first().evaluate((b) => getComputedStyle(b).color);
  const [r, g, b] = colour.match(/\d+/g)!.map(Number);
  expect(0.2126 * r + 0.7152 * g + 0.0722 * b).toBeGreaterThan(150);

  await page.locator('#ldgAllBody .ldg-del').first().click();
  await expect(notes).toHaveCount(8);
  await expect(notes.first()).toHaveText('entry 3');
  await expect(toast(page)).toContainText('ลบรายการแล้ว');
  await page.locator('#toast .toast-action').click();
  await expect(notes).toHaveCount(9);
  await expect(notes.first()).toHaveText('entry 2');
  expect(await page.evaluate(() => JSON.parse(localStorage.getItem('lotto_ledger')!).map((e: any) => e.note))).toEqual(entries.map((e) => e.note));
  await page.keyboard.press('Escape');
  await expect(page.locator('#ldgAllModal')).toBeHidden();
});

test('with no entries the trend axis counts 0 to 4, each label once', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => (window as any).showView('ledger'));
  const labels = await page.locator('#ldgTrend text').allTextContents();
  expect(labels.slice(0, 5)).toEqual(['0', '1', '2', '3', '4']);
});
