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
  const today = new Date();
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
