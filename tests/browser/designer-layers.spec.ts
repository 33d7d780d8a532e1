// The layers panel, the undo/redo buttons and the tools section in the built pages.
import { expect, test } from '@playwright/test';
import { open, pic, text, type El } from './fixtures/designer/stage';

const ids = (page: import('@playwright/test').Page) =>
  page.evaluate(() => (window as any).doc.elements.map((e: El) => e.id)) as Promise<number[]>;

test('layers list the top-most first and select, lock, raise and delete', async ({ page }) => {
  await open(page, [
    text(1, { text: '' }),
    pic(2),
    { ...pic(3), type: 'animal', animal: 'หมู', pattern: 'bottom', imgSize: 210, gap: 12, fontFamily: 'Kanit', weight: '800', fontSize: 76, color: '#FFD700', strokeOn: false, strokeColor: '#000', strokeWidth: 6, shadowOn: false, shadowColor: '#000', shadowBlur: 8 },
    text(4, { text: 'ข้อความที่ยาวเกินสิบสี่ตัวอักษร' }),
  ]);
  const rows = page.locator('.layer-row');
  await expect(rows.locator('.layer-name')).toHaveText(['ข้อความที่ยาว…', 'หมู', 'รูป/ไอคอน', 'ข้อความ']);
  await expect(rows.locator('.layer-mark')).toHaveText(['T', '🐾', '🖼️', 'T']);

  // Click, Ctrl+click and Shift+click select; selecting records no step.
  const steps = await page.evaluate(() => (window as any).hidx);
  await rows.nth(3).click();
  await rows.nth(1).click({ modifiers: ['Shift'] });
  await expect(page.locator('#stageEls .el.selected')).toHaveCount(3);
  expect(await page.evaluate(() => [(window as any).selIds, (window as any).selId])).toEqual([[1, 2, 3], 3]);
  await rows.nth(2).click({ modifiers: ['Control'] });
  expect(await page.evaluate(() => [(window as any).selIds, (window as any).selId])).toEqual([[1, 3], 3]);
  expect(await page.evaluate(() => (window as any).hidx)).toBe(steps);

  // The top row's raise does nothing; another row's swaps with the one above it.
  await rows.nth(0).locator('.layer-up').click();
  expect(await ids(page)).toEqual([1, 2, 3, 4]);
  await rows.nth(3).locator('.layer-up').click();
  expect(await ids(page)).toEqual([2, 1, 3, 4]);

  await rows.nth(0).locator('.layer-lock').click();
  await expect(rows.nth(0).locator('.layer-lock')).toHaveText('🔒');
  await expect(page.locator('#stageEls .el[data-id="4"]')).toHaveClass(/locked/);

  // Deleting the primary hands it to the last remaining selected id.
  await page.locator('.layer-row[data-id="3"] .layer-del').click();
  expect(await ids(page)).toEqual([2, 1, 4]);
  expect(await page.evaluate(() => [(window as any).selIds, (window as any).selId])).toEqual([[1], 1]);

  // Undo brings it back; the buttons are disabled at the ends.
  await page.click('#undoBtn');
  expect(await ids(page)).toEqual([2, 1, 3, 4]);
  await expect(page.locator('#redoBtn')).toBeEnabled();
  await page.click('#redoBtn');
  await expect(page.locator('#redoBtn')).toBeDisabled();
  expect(await ids(page)).toEqual([2, 1, 4]);
});

test('the random button refills numbers by rule and tells the featured digit', async ({ page }) => {
  await open(page, [
    text(1, { numType: 'bold', role: 'bold', text: '8' }),
    text(2, { numType: '2d', text: '00', y: 300 }),
    text(3, { numType: 'run', text: '0', y: 500 }),
    text(4, { role: 'title', text: 'หัวข้อ', y: 700 }),
  ]);
  await page.click('#randomBtn');
  const els = await page.evaluate(() => (window as any).doc.elements);
  const d = els[0].text;
  await expect(page.locator('#toast')).toHaveText('🎲 สุ่มใหม่ — เลขเด่น ' + d);
  expect(els[1].text).toMatch(new RegExp(`^${d}\\d$`));
  expect(els[2].text).toBe(d);
  expect(els[3].text).toBe('หัวข้อ');
  await expect(page.locator('#stageEls .el[data-id="3"]')).toHaveText(d);
});

test('duplicate, lock, delete and the grid from the panels', async ({ page }) => {
  await open(page, [text(1, { x: 10, y: 20 }), pic(2, { x: 500, y: 500 })]);
  await page.click('#layersAllBtn');
  await page.click('#stDup');
  expect(await ids(page)).toEqual([1, 2, 3, 4]);
  expect(await page.evaluate(() => (window as any).doc.elements[2])).toMatchObject({ x: 40, y: 50, locked: false });
  await page.click('.st-switch:has(#stLock)');
  expect(await page.evaluate(() => (window as any).doc.elements.map((e: El) => e.locked))).toEqual([false, false, true, true]);
  await page.click('#stDel');
  expect(await ids(page)).toEqual([1, 2]);
  await expect(page.locator('#styleHint')).toBeVisible();

  await page.click('#gridBtn');
  await expect(page.locator('#stage')).toHaveClass(/grid/);
  await page.click('#gridBtn');
  await expect(page.locator('#stage')).not.toHaveClass(/grid/);
});
