import { expect, test, type Page } from '@playwright/test';
import { openBooks } from './fixtures/books/serve';

/** Two members, three websites in tier Agent, cycle starting 7 December 2026. */
async function seed(page: Page, names = ['Ann', 'Bob']) {
  await page.evaluate((names) => {
    const w = window as any;
    const s = w.sumGet();
    s.settings.websites = ['W1', 'W2', 'W3'];
    s.settings.members.Agent = names;
    s.cur.start = new Date(2026, 11, 7).getTime();
    s.cur.rows.Agent = names.map((name: string, i: number) => ({
      name, advance: -100 * (i + 1), web: { W1: 300, W3: -50 }, cleared: i === 1, carried: false,
    }));
    w.sumPut(s);
    w.showView('summary');
  }, names);
}

/** Width and height from a PNG's header. */
function pngSize(bytes: number[]) {
  const b = Buffer.from(bytes);
  expect(b.subarray(1, 4).toString()).toBe('PNG');
  return { width: b.readUInt32BE(16), height: b.readUInt32BE(20) };
}

const calls = (page: Page) => page.evaluate(() => (window as any).hostCalls as Array<{ cmd: string; args: any }>);

test('the first export asks for the folder, saves the picture there and opens the folder', async ({ page }) => {
  await openBooks(page, { host: { folders: ['/home/u/sum'] } });
  await seed(page);
  await page.click('#sumExportBtn');
  await expect(page.locator('#toast')).toHaveText('บันทึกภาพแล้ว: สรุปยอด_Agent_7ธ.ค.png');
  const [pick, saved, opened] = await calls(page);
  expect(pick).toEqual({ cmd: 'pick_folder', args: { title: 'เลือกโฟลเดอร์บันทึกภาพสรุปยอด' } });
  expect(saved.cmd).toBe('save_png');
  expect(saved.args.dir).toBe('/home/u/sum');
  expect(saved.args.name).toBe('สรุปยอด_Agent_7ธ.ค.png');
  expect(opened).toEqual({ cmd: 'open_folder', args: { path: '/home/u/sum' } });
  const size = pngSize(saved.args.bytes);
  expect(size.height).toBe(472);

  // the picture's width is the sum of its measured columns: a longer name widens it
  await page.evaluate(() => ((window as any).hostCalls.length = 0));
  await seed(page, ['A much, much longer member name', 'Bob']);
  await page.click('#sumExportBtn');
  // The first export's toast may still show: wait for this export's own calls.
  await expect.poll(async () => (await calls(page)).map((c) => c.cmd)).toEqual(['save_png', 'open_folder']);
  const again = await calls(page);
  expect(pngSize(again[0].args.bytes).width).toBeGreaterThan(size.width);
});

test('the picture is drawn in the dark theme with striped rows', async ({ page }) => {
  await openBooks(page, { host: { folders: ['/d'] } });
  await seed(page);
  await page.click('#sumExportBtn');
  await expect(page.locator('#toast')).toHaveText(/บันทึกภาพแล้ว/);
  const bytes = (await calls(page))[1].args.bytes as number[];
  // decode in the page and sample the backgrounds at the left edge of each band
  const px = await page.evaluate(async (bytes) => {
    const img = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
    const c = new OffscreenCanvas(img.width, img.height);
    const ctx = c.getContext('2d')!;
    ctx.drawImage(img, 0, 0);
    const at = (y: number) => Array.from(ctx.getImageData(2, y, 1, 1).data.slice(0, 3));
    return { title: at(5), header: at(130), row1: at(220), row2: at(300), total: at(380), bottom: at(470) };
  }, bytes);
  expect(px).toEqual({
    title: [0x23, 0x26, 0x2d],
    header: [0x1c, 0x1e, 0x24],
    row1: [0x20, 0x23, 0x2a],
    row2: [0x23, 0x26, 0x2d],
    total: [0x1c, 0x1e, 0x24],
    bottom: [0x23, 0x26, 0x2d],
  });
});

test('after a failed save the folder is forgotten and the next export asks again', async ({ page }) => {
  await openBooks(page, { host: { folders: ['/gone', '/new'], saveError: 'write: permission denied' } });
  await seed(page);
  await page.click('#sumExportBtn');
  await expect(page.locator('#toast')).toHaveText('บันทึกไม่สำเร็จ — ลองเลือกโฟลเดอร์ใหม่');
  expect(await page.evaluate(() => localStorage.getItem('lotto_sum_dir'))).toBe('""');
  expect((await calls(page)).map((c) => c.cmd)).toEqual(['pick_folder', 'save_png']);

  await page.evaluate(() => ((window as any).hostPlan.saveError = undefined));
  await page.click('#sumExportBtn');
  await expect(page.locator('#toast')).toHaveText(/^บันทึกภาพแล้ว: /);
  const cmds = (await calls(page)).map((c) => c.cmd);
  expect(cmds).toEqual(['pick_folder', 'save_png', 'pick_folder', 'save_png', 'open_folder']);
  expect(await page.evaluate(() => localStorage.getItem('lotto_sum_dir'))).toBe('"/new"');
});

test('a cancelled folder choice saves nothing and says nothing', async ({ page }) => {
  await openBooks(page, { host: { folders: [null] } });
  await seed(page);
  await page.click('#sumExportBtn');
  await expect.poll(() => calls(page).then((c) => c.length)).toBe(1);
  expect((await calls(page))[0].cmd).toBe('pick_folder');
  await expect(page.locator('#toast')).not.toHaveClass(/show/);
});

test('the settings change the folder; tier names with forbidden characters make a safe file name', async ({ page }) => {
  await openBooks(page, { host: { folders: ['/pics'] } });
  await seed(page);
  await page.evaluate(() => (window as any).sumGoSet());
  await expect(page.locator('#sumDirText')).toHaveText('ยังไม่ได้เลือก (จะถามตอนบันทึกภาพครั้งแรก)');
  await page.click('[data-act="changeDir"]');
  await expect(page.locator('#toast')).toHaveText('ตั้งโฟลเดอร์บันทึกภาพแล้ว');
  await expect(page.locator('#sumDirText')).toHaveText('/pics');

  await page.click('[data-act="renTier"][data-name="Agent"]');
  await page.fill('.modal-input', 'A/B:C');
  await page.click('.modal-ok');
  await page.evaluate(() => (window as any).sumGoTier('A/B:C'));
  await page.click('#sumExportBtn');
  await expect(page.locator('#toast')).toHaveText('บันทึกภาพแล้ว: สรุปยอด_A_B_C_7ธ.ค.png');
});

test('without the host the picture is downloaded; an empty tier is refused', async ({ page }) => {
  await openBooks(page);
  await page.evaluate(() => (window as any).showView('summary'));
  await page.click('#sumExportBtn');
  await expect(page.locator('#toast')).toHaveText('ยังไม่มีข้อมูลในตาราง');

  await seed(page);
  const download = page.waitForEvent('download');
  await page.click('#sumExportBtn');
  expect((await download).suggestedFilename()).toBe('สรุปยอด_Agent_7ธ.ค.png');
  await expect(page.locator('#toast')).toHaveText('บันทึกภาพแล้ว');
});
