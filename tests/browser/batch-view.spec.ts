import { expect, test } from '@playwright/test';

// Without the host there is no folder to write into: batch mode offers downloads.
test.beforeEach(async ({ page }) => {
  await page.goto('/index.html?cloud=http://127.0.0.1:9');
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await page.click('.side-item[data-view="ai"]');
  await page.click('.ai-tab[data-mode="batch"]');
});

test('batch mode without folder access downloads one named PNG per lottery', async ({ page }) => {
  await page.click('#aiChooseFolder');
  await expect(page.locator('#toast')).toHaveText('⚠️ เบราว์เซอร์นี้ไม่รองรับการเลือกโฟลเดอร์ — จะดาวน์โหลดแทน');
  await page.locator('#aiTplBatch .ai-tpl-card').first().click();
  await page.click('#aiPickerBatch .lotto-chip[data-name="หวยลาว"]');
  await page.click('#aiPickerBatch .lotto-chip[data-name="ฮานอย HD"]');
  const names: string[] = [];
  page.on('download', (d) => names.push(d.suggestedFilename()));
  await page.click('#aiBatchGo');
  await expect(page.locator('#aiBatchStatus')).toHaveText('✅ เสร็จ 2/2 ใบ', { timeout: 60_000 });
  await expect(page.locator('#toast')).toHaveText('📦 สร้างเสร็จ 2 ใบ (ดาวน์โหลดแล้ว)');
  const d = new Date();
  const prefix = `ใบแนวทาง_${d.getDate()}-${d.getMonth() + 1}-${d.getFullYear()}_`;
  await expect.poll(() => names.length).toBe(2);
  expect(names).toEqual([`${prefix}01_หวยลาว.png`, `${prefix}02_ฮานอย HD.png`]);
});
