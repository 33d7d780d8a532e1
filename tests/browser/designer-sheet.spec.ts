// The stage shows the sheet as the export makes it (background, odd sizes, only
// stored pictures), sits centred, imports backgrounds by their bytes; typing is
// one undo step; the animal gallery works with the wheel and the keyboard.
import { expect, test, type Page } from '@playwright/test';
import { el, hidx, open, pic, text } from './fixtures/designer/stage';

// Each test walks through several steps of the real pages; a busy machine needs the room.
test.describe.configure({ timeout: 90_000 });

/** A 2 × 2 red PNG. */
const RED_PNG = 'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEUlEQVR4nGP4z8DwnwGMgRQAH+4D/dJQfRoAAAAASUVORK5CYII=';

const stageLook = (page: Page) =>
  page.evaluate(() => {
    const s = getComputedStyle(document.getElementById('stage')!);
    return { color: s.backgroundColor, image: s.backgroundImage };
  });

/** The alpha of the export's top-left pixel. */
const exportAlpha = (page: Page) =>
  page.evaluate(async () => {
    const c: HTMLCanvasElement = await (window as any).renderCanvas();
    return c.getContext('2d')!.getImageData(4, 4, 1, 1).data[3];
  });

test('a background that does not decode is transparent on the stage as in the export; the grid lies over a picture', async ({ page }) => {
  await open(page, [text(1)], { bg: 'data:image/png;base64,AAAA', bgColor: '#ff0000' });
  expect(await exportAlpha(page)).toBe(0);
  let look = await stageLook(page);
  expect(look.color).toBe('rgba(0, 0, 0, 0)');
  expect(look.image).not.toContain('#ff0000');

  await page.evaluate((png) => (window as any).loadBg(new Blob([Uint8Array.from(atob(png), (c) => c.charCodeAt(0))], { type: 'image/png' })), RED_PNG);
  await expect.poll(async () => (await stageLook(page)).image).toContain('url("data:image/jpeg');
  await page.click('#gridBtn');
  look = await stageLook(page);
  expect(look.image).toContain('linear-gradient');
  expect(look.image).toContain('url("data:image/jpeg');
  await page.click('#gridBtn');
  expect((await stageLook(page)).image).not.toContain('linear-gradient');

  // Without a picture the colour shows, as in the export.
  await page.click('#clearBgBtn');
  expect((await stageLook(page)).color).toBe('rgb(255, 0, 0)');
  expect(await exportAlpha(page)).toBe(255);
});

test('a background file of another media type whose bytes are a picture is imported as a picture', async ({ page }) => {
  await open(page, [text(1)]);
  await page.setInputFiles('#bgFile', { name: 'พื้นหลัง.bin', mimeType: 'application/octet-stream', buffer: Buffer.from(RED_PNG, 'base64') });
  await expect.poll(async () => String((await page.evaluate(() => (window as any).doc.bg)) ?? '')).toMatch(/^data:image\/jpeg;base64,/);
  expect(await page.evaluate(() => (window as any).doc.bgChoice)).toBe(true);
});

test('the stage never loads a picture that is not stored in the document', async ({ page }) => {
  const asked: string[] = [];
  page.on('request', (r) => {
    if (r.url().includes('remote-')) asked.push(r.url());
  });
  await page.addInitScript(() => {
    localStorage.setItem('lotto_animal_custom', JSON.stringify({ หมู: 'http://127.0.0.1:9/remote-animal.png' }));
  });
  const remote = (name: string) => `${new URL('/', 'http://127.0.0.1:' + (process.env.PAGES_PORT ?? 4317)).href}remote-${name}.png`;
  await open(
    page,
    [
      pic(1, { src: remote('logo') }),
      { ...pic(2), type: 'animal', animal: 'หมู', pattern: 'bottom', imgSize: 210, gap: 12, fontSize: 76, weight: '800', fontFamily: 'Kanit' },
    ],
    { bg: remote('bg') },
  );
  await page.click('#gridBtn');
  await page.evaluate(() => (window as any).renderCanvas());
  expect(asked).toEqual([]);
  expect(await page.locator('#stageEls img[src]').count()).toBe(0);
});

test('a text whose size is not a number is drawn on neither the stage nor the export, and stays selectable', async ({ page }) => {
  await open(page, [text(1, { fontSize: 'groß' }), text(2, { y: 400 })], { bgColor: '#000000' });
  await expect(page.locator('#stageEls .el[data-id="1"] .el-txt')).toHaveCSS('visibility', 'hidden');
  await expect(page.locator('#stageEls .el[data-id="2"] .el-txt')).toHaveCSS('visibility', 'visible');
  const same = await page.evaluate(async () => {
    const w = window as any;
    const withBad = (await w.renderCanvas(w.doc)).toDataURL();
    const without = (await w.renderCanvas({ ...w.doc, elements: w.doc.elements.filter((e: any) => e.id !== 1) })).toDataURL();
    return withBad === without;
  });
  expect(same).toBe(true);
  const box = (await page.locator('#stageEls .el[data-id="1"]').boundingBox())!;
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  expect(await page.evaluate(() => (window as any).selId)).toBe(1);
});

test('the stage is centred in its area both ways', async ({ page }) => {
  await page.setViewportSize({ width: 1100, height: 1000 });
  await open(page, [text(1)]);
  for (const ratio of ['1:1', '3:4']) {
    await page.evaluate((r) => (window as any).setRatio(r), ratio);
    const [area, stage] = await Promise.all([page.locator('#stageArea').boundingBox(), page.locator('#stage').boundingBox()]);
    expect(Math.abs(area!.y + area!.height / 2 - (stage!.y + stage!.height / 2))).toBeLessThan(1.5);
    expect(Math.abs(area!.x + area!.width / 2 - (stage!.x + stage!.width / 2))).toBeLessThan(1.5);
  }
});

test('undo after typing a word in the text box brings back the whole old text in one step', async ({ page }) => {
  await page.clock.install();
  await open(page, [text(1, { text: 'เดิม' })]);
  await page.locator('.layer-row[data-id="1"]').dispatchEvent('click');
  const before = await hidx(page);
  await page.fill('#stText', '');
  await page.locator('#stText').pressSequentially('แนวทางใหม่');
  expect((await el(page, 1)).text).toBe('แนวทางใหม่');
  await page.click('#undoBtn');
  expect((await el(page, 1)).text).toBe('เดิม');
  await expect(page.locator('#stText')).toHaveValue('เดิม');
  expect(await hidx(page)).toBe(before);
  await page.click('#redoBtn');
  expect((await el(page, 1)).text).toBe('แนวทางใหม่');
});

test('the animal gallery scrolls with an ordinary wheel and its cards add sets from the keyboard', async ({ page }) => {
  await open(page, [text(1)]);
  const gallery = page.locator('#animalGallery');
  await expect(gallery.locator('.animal-card')).toHaveCount(40);
  const box = (await gallery.boundingBox())!;
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.wheel(0, 400);
  await expect.poll(() => gallery.evaluate((g) => g.scrollLeft)).toBeGreaterThan(100);

  await gallery.locator('.animal-card').first().focus();
  await page.keyboard.press('Enter');
  await expect.poll(() => page.evaluate(() => (window as any).doc.elements.length)).toBe(2);
  await page.keyboard.press('Tab'); // the card's 📷 button
  await page.keyboard.press('Tab'); // the next card
  await expect(gallery.locator('.animal-card').nth(1)).toBeFocused();
  await page.keyboard.press(' ');
  await expect.poll(() => page.evaluate(() => (window as any).doc.elements.map((e: any) => e.animal ?? null))).toEqual([null, 'ตะขาบ', 'ปลาเล็ก']);
});

test('after a download in the program a notice names the download folder and opens it', async ({ page }) => {
  await page.addInitScript(() => {
    const w = window as any;
    w.hostCalls = [];
    w.tavelon = {
      invoke: async (cmd: string, args: Record<string, unknown>) => {
        w.hostCalls.push({ cmd, args });
        if (cmd === 'app_info') return { user: 'ร้าน<b>', machineId: 'm', cloudUrl: '', version: '3.0.0' };
        if (cmd === 'download_dir') return { path: '/home/ร้าน/ดาวน์โหลด' };
        return null;
      },
    };
  });
  await open(page, [text(1)]);
  await page.fill('#docTitle', 'งวด <b>16</b>');
  const download = page.waitForEvent('download');
  await page.click('#exportImageBtn');
  await download;
  const notice = page.locator('#downloadNotice');
  await expect(notice.locator('.download-notice-text')).toHaveText('✅ บันทึก “งวด _b_16__b_.png” ไว้ในโฟลเดอร์ /home/ร้าน/ดาวน์โหลด');
  await expect(notice.locator('b')).toHaveCount(0);
  await notice.getByRole('button', { name: '📂 เปิดโฟลเดอร์' }).click();
  const calls = await page.evaluate(() => (window as any).hostCalls.filter((c: any) => c.cmd === 'open_folder'));
  expect(calls).toEqual([{ cmd: 'open_folder', args: { path: '/home/ร้าน/ดาวน์โหลด' } }]);
  await notice.getByTitle('ปิด').click();
  await expect(notice).toHaveCount(0);
});

test('a font that draws the text wider than its box grows the box around the same centre, in the same undo step', async ({ page }) => {
  await open(page, [text(1, { text: 'แนวทางรัฐบาลไทย', x: 240, w: 600, fontSize: 80, weight: '800' })]);
  await page.locator('.layer-row[data-id="1"]').dispatchEvent('click');
  const before = await hidx(page);
  await page.evaluate(() => (window as any).updSel('fontFamily', 'Mali'));
  await expect.poll(async () => (await el(page, 1)).w).toBeGreaterThan(600);
  const grown = await el(page, 1);
  expect(grown.x + grown.w / 2).toBeCloseTo(540, 6);
  const drawn = await page.locator('#stageEls .el[data-id="1"] .el-txt').boundingBox();
  const box = await page.locator('#stageEls .el[data-id="1"]').boundingBox();
  expect(drawn!.width).toBeLessThanOrEqual(box!.width + 1);
  expect(await hidx(page)).toBe(before + 1);
  expect(JSON.parse((await page.evaluate(() => localStorage.getItem('lotto_current')))!).elements[0].w).toBe(grown.w);
  await page.click('#undoBtn');
  expect(await el(page, 1)).toMatchObject({ fontFamily: 'Kanit', w: 600, x: 240 });
  await page.click('#redoBtn');
  expect(await el(page, 1)).toMatchObject({ fontFamily: 'Mali', w: grown.w });
});
