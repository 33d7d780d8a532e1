import { expect, test } from '@playwright/test';

// The smallest window the program allows, with the real page and its sidebar.
test.use({ viewport: { width: 1024, height: 680 } });

test('at 1024 × 680 the latest entries keep their delete column in view', async ({ page }) => {
  await page.goto('/index.html?cloud=http://127.0.0.1:9');
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await page.evaluate(() => {
    const w = window as any;
    const today = w.todayISO();
    const entries = Array.from({ length: 3 }, (_, i) => ({
      id: String(1_765_000_000_000 + i),
      date: today,
      type: 'out',
      category: 'ค่าดำเนินการ',
      note: 'ค่าโฆษณาเพจเฟซบุ๊กประจำสัปดาห์ที่สองของเดือน ' + i,
      amount: 123456.78,
      method: 'บัตรเครดิต',
    }));
    localStorage.setItem('lotto_ledger', JSON.stringify(entries));
  });
  await page.click('.side-item[data-view="ledger"]');
  const bin = page.locator('#ldgLatestBody .ldg-del').first();
  await bin.scrollIntoViewIfNeeded();
  const box = (await bin.boundingBox())!;
  expect(box.x).toBeGreaterThan(144);
  expect(box.x + box.width).toBeLessThanOrEqual(1024);
  // not cut off by its card or a scrolled table
  const clipped = await bin.evaluate((b) => {
    const r = b.getBoundingClientRect();
    return [b.closest('.books-scroll'), b.closest('.ldg-card')].some((c) => {
      const box = c!.getBoundingClientRect();
      return r.left < box.left || r.right > box.right;
    });
  });
  expect(clipped).toBe(false);
  // nothing covers it: the page answers a click at its middle with the bin itself
  const hit = await page.evaluate(([x, y]) => !!document.elementFromPoint(x, y)?.closest('.ldg-del'), [box.x + box.width / 2, box.y + box.height / 2]);
  expect(hit).toBe(true);
  await bin.click();
  await expect(page.locator('#ldgLatestBody .ldg-del')).toHaveCount(2);
});
