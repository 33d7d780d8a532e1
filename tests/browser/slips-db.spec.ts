import { expect, test } from '@playwright/test';

test('a booked slip stays a duplicate under its normalised references, also after a reload', async ({ page }) => {
  await page.goto('/index.html');
  await page.waitForFunction(() => 'SlipEngine' in window);
  const text = 'SCB\nจำนวนเงิน 100.00\n20 มิ.ย. 2569 - 16:02\nรหัสอ้างอิง: 0161ABCO12345678';

  expect(await page.evaluate((t) => (window as any).SlipEngine.parseSlip(t).then((r: any) => r.status), text)).toBe('ok');
  await page.evaluate(() =>
    (window as any).SlipEngine.saveSlip({ reference: '0161ABCO12345678', qr_reference: 'QRREF0000001', amount: 100, datetime: 'x' }),
  );
  await page.reload();
  await page.waitForFunction(() => 'SlipEngine' in window);
  const seen = await page.evaluate(async () => {
    const e = (window as any).SlipEngine;
    return Promise.all(['0161ABC012345678', 'qrref0000001', 'Ab-oil 123', ''].map((r) => e.checkDuplicate(r)));
  });
  expect(seen).toEqual([true, true, false, false]);
  expect(await page.evaluate((t) => (window as any).SlipEngine.parseSlip(t).then((r: any) => r.status), text)).toBe('duplicate_slip');

  // The records as stored: one per normalised reference, in the store "slips" of "tavelon_slips".
  const records = await page.evaluate(
    () =>
      new Promise<unknown[]>((resolve, reject) => {
        const open = indexedDB.open('tavelon_slips');
        open.onsuccess = () => {
          const all = open.result.transaction('slips').objectStore('slips').getAll();
          all.onsuccess = () => resolve(all.result.map(({ ts, ...r }: any) => ({ ...r, ts: typeof ts })));
          all.onerror = () => reject(all.error);
        };
      }),
  );
  expect(records).toEqual([
    { key: '0161ABC012345678', reference: '0161ABCO12345678', amount: 100, datetime: 'x', ts: 'number' },
    { key: 'QRREF0000001', reference: 'QRREF0000001', amount: 100, datetime: 'x', ts: 'number' },
  ]);
});

test('without a slip database every slip reads as not booked', async ({ page }) => {
  await page.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  await page.goto('/index.html');
  await page.waitForFunction(() => 'SlipEngine' in window);
  expect(await page.evaluate(() => (window as any).SlipEngine.checkDuplicate('ABC123456'))).toBe(false);
  await page.evaluate(() => (window as any).SlipEngine.saveSlip({ reference: 'ABC123456', amount: 1 }));
});
