import { expect, test } from '@playwright/test';
// @ts-expect-error plain ES module without types
import { startStubCloud } from '../support/stubCloud.mjs';

test.beforeEach(async ({ page }) => {
  await page.goto('/index.html?cloud=http://127.0.0.1:9');
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
});

test('the sidebar switches views and marks the active item', async ({ page }) => {
  const ids = ['editor', 'ai', 'templates', 'chat', 'summary', 'ledger'];
  for (const id of ids) {
    await page.click(`.side-item[data-view="${id}"]`);
    for (const other of ids) {
      await expect(page.locator(`#view-${other}`)).toBeVisible({ visible: other === id });
      const cls = await page.locator(`.side-item[data-view="${other}"]`).getAttribute('class');
      expect(cls?.includes('active'), `${other} marked while on ${id}`).toBe(other === id);
    }
  }
});

test('prompt: Enter on an empty field gives "", Escape gives null, backdrop click gives null', async ({ page }) => {
  const ask = () => page.evaluate(() => (window as any).uiPrompt({ title: 'ชื่อ', value: '' }));
  let answer = ask();
  await page.locator('.modal-input').press('Enter');
  expect(await answer).toBe('');

  answer = ask();
  await page.locator('.modal-input').fill('  สวัสดี ');
  await page.locator('.modal-input').press('Escape');
  expect(await answer).toBeNull();

  answer = ask();
  await page.locator('.modal-input').fill('  สวัสดี ');
  await page.click('.modal-ok');
  expect(await answer).toBe('  สวัสดี ');

  answer = ask();
  await expect(page.locator('.modal-backdrop')).toHaveCount(1);
  await page.mouse.click(5, 5);
  expect(await answer).toBeNull();
  await expect(page.locator('.modal-backdrop')).toHaveCount(0);
});

test('confirm: OK gives true, cancel false; a new modal replaces the shown one', async ({ page }) => {
  let answer = page.evaluate(() => (window as any).uiConfirm({ msg: '<b>ลบ?</b>' }));
  await expect(page.locator('.modal-msg')).toHaveText('<b>ลบ?</b>');
  await page.click('.modal-ok');
  expect(await answer).toBe(true);

  answer = page.evaluate(() => (window as any).uiConfirm({ msg: 'x' }));
  const second = page.evaluate(() => (window as any).uiConfirm({ msg: 'y', okText: 'ลบ', danger: true }));
  expect(await answer).toBe(false);
  await expect(page.locator('.modal-card')).toHaveCount(1);
  await expect(page.locator('.modal-ok')).toHaveText('ลบ');
  await page.click('.modal-cancel');
  expect(await second).toBe(false);
});

test('a second toast keeps its text for a full 2400 ms', async ({ page }) => {
  // The clock is faked from the first script on and paused: page time moves only when
  // the test advances it, however long a busy machine takes between two steps.
  await page.clock.install({ time: new Date(2026, 11, 15, 9, 0, 0) });
  await page.clock.pauseAt(new Date(2026, 11, 15, 9, 0, 1));
  await page.goto('/index.html?cloud=http://127.0.0.1:9');
  await page.clock.runFor(1000);
  await expect(page.locator('html')).toHaveAttribute('data-ready', 'true');
  await page.clock.runFor(3000);
  await page.evaluate(() => (window as any).toast('แรก'));
  await page.clock.runFor(1000);
  await page.evaluate(() => (window as any).toast('สอง'));
  const toast = page.locator('#toast');
  await expect(toast).toHaveText('สอง');
  await page.clock.runFor(2300);
  await expect(toast).toHaveClass(/show/);
  await page.clock.runFor(150);
  await expect(toast).not.toHaveClass(/show/);
});

test.describe('update notice', () => {
  let cloud: Awaited<ReturnType<typeof startStubCloud>>;
  test.beforeAll(async () => {
    cloud = await startStubCloud();
  });
  test.afterAll(async () => cloud.close());

  test('shows 1.2.1 with escaped notes; download without url tells the user', async ({ page }) => {
    cloud.answer('/version', { version: '1.2.1', notes: '<i>เร็วขึ้น</i>' });
    await page.goto(`/index.html?cloud=${cloud.url}`);
    const banner = page.locator('#updateBanner');
    await expect(banner).toBeVisible();
    await expect(banner.locator('b')).toHaveText('v1.2.1');
    await expect(banner).toContainText('— <i>เร็วขึ้น</i>');
    await banner.getByText('ดาวน์โหลด').click();
    await expect(page.locator('#toast')).toHaveText('ยังไม่มีลิงก์ดาวน์โหลด — ติดต่อผู้ขาย');
    await banner.getByText('✕').click();
    await expect(banner).toBeHidden();
  });

  for (const answer of [{ version: '1.2.0' }, { version: '1.1.9' }, { url: 'http://x' }, 'not json']) {
    test(`no banner for ${JSON.stringify(answer)}`, async ({ page }) => {
      cloud.answer('/version', answer);
      const before = cloud.requests.length;
      await page.goto(`/index.html?cloud=${cloud.url}`);
      await expect.poll(() => cloud.requests.length).toBeGreaterThan(before);
      // Ask once more and wait for the whole answer to be handled, rather than for a
      // while: the banner stays hidden once the check is over.
      await page.evaluate(() => (window as any).checkUpdate());
      await expect(page.locator('#updateBanner')).toBeHidden();
    });
  }
});
