// The renderer's tools as a user meets them: the animal bar, the font and icon
// pickers, the download and the clipboard copy.
import { readFileSync } from 'node:fs';
import { expect, test, type Page } from '@playwright/test';
import { openHarness } from './fixtures/render/serve';

const doc = (page: Page) => page.evaluate(() => (window as any).editor.doc);
const stored = (page: Page, key: string) => page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? 'null'), key);

/** Width and height from a PNG's header. */
function pngSize(b: Buffer) {
  expect(b.subarray(1, 4).toString()).toBe('PNG');
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

const cardNames = (page: Page) => page.locator('.animal-card .animal-name').allTextContents();

test('the gallery lists the forty animals with pictures and searches by name or number', async ({ page }) => {
  await openHarness(page);
  const cards = page.locator('.animal-card');
  await expect(cards).toHaveCount(40);
  await expect(cards.first()).toHaveAttribute('title', 'เพิ่ม ตะขาบ (00 20 60)');
  await expect(cards.first().locator('.animal-nums')).toHaveText('00 20 60');
  expect(await page.locator('.animal-card img').evaluateAll((imgs) => imgs.every((i) => (i as HTMLImageElement).naturalWidth === 300))).toBe(true);

  const search = page.getByPlaceholder('🔍 ค้นหานามสัตว์ หรือเลข...');
  for (const [q, names] of [
    ['99', ['ผีเสื้อ']],
    [' ปลา ', ['ปลาเล็ก', 'ปลาไหล', 'ปลาใหญ่']],
  ] as const) {
    await search.fill(q);
    expect(await cardNames(page)).toEqual(names);
  }
  await search.fill('ยูนิคอร์น');
  await expect(page.locator('#animalGallery')).toHaveText('ไม่พบนามสัตว์ที่ค้นหา');
});

test('a card adds a set in the chosen pattern, centred, selected and stored', async ({ page }) => {
  await openHarness(page, { storage: { lotto_font: '"Mitr"' } });
  const patterns = page.locator('.animal-pattern-btn');
  expect(await patterns.evaluateAll((bs) => bs.map((b) => b.getAttribute('title')))).toEqual([
    'เลขอยู่ล่าง', 'เลขอยู่บน', 'เลขอยู่ซ้าย (แนวนอน)', 'เลขอยู่ขวา (แนวนอน)', 'เลขอยู่ซ้าย (แนวตั้ง)', 'เลขอยู่ขวา (แนวตั้ง)',
  ]);
  await expect(patterns.first()).toHaveClass(/active/);
  await page.getByTitle('เลขอยู่ซ้าย (แนวตั้ง)').click();
  await expect(page.getByTitle('เลขอยู่ซ้าย (แนวตั้ง)')).toHaveClass(/active/);
  await expect(patterns.first()).not.toHaveClass(/active/);

  await page.locator('.animal-card', { hasText: 'หมู' }).first().click();
  await expect(page.locator('#toast')).toHaveText('🐾 เพิ่มชุดเลขนามสัตว์: หมู');
  const d = await doc(page);
  const set = d.elements.at(-1);
  expect(set).toMatchObject({
    type: 'animal', animal: 'หมู', pattern: 'leftv', imgSize: 210, gap: 12, fontFamily: 'Mitr', weight: '800', fontSize: 76,
    color: '#FFD700', strokeOn: true, strokeWidth: 6, shadowOn: true, shadowBlur: 8, locked: false,
  });
  // three stacked lines left of the picture: taller than the picture
  expect(set.w).toBeGreaterThan(222);
  expect(set.h).toBeCloseTo(3 * 1.12 * 76);
  expect(set.x).toBeCloseTo((1080 - set.w) / 2);
  expect(set.y).toBeCloseTo((1080 - set.h) / 2);
  const sel = await page.evaluate(() => [(window as any).editor.selIds, (window as any).editor.selId]);
  expect(sel).toEqual([[set.id], set.id]);
  expect((await stored(page, 'lotto_current')).elements.at(-1).id).toBe(set.id);
  expect(await page.evaluate(() => (window as any).stageRenders())).toBeGreaterThan(0);
});

test('a replacement picture is scaled to fit 320, stored, and shown in the gallery', async ({ page }) => {
  await openHarness(page);
  const url: string = await page.evaluate(() => (window as any).bandsPng(1000, 500, ['#ff0000', '#0000ff']));
  const chooser = page.waitForEvent('filechooser');
  await page.locator('.animal-card', { hasText: 'หมู' }).first().getByTitle('เปลี่ยนรูป').click();
  await (await chooser).setFiles({ name: 'pig.png', mimeType: 'image/png', buffer: Buffer.from(url.split(',')[1], 'base64') });
  await expect(page.locator('#toast')).toHaveText('🖼️ เปลี่ยนรูป หมู แล้ว');
  const custom = await stored(page, 'lotto_animal_custom');
  expect(Object.keys(custom)).toEqual(['หมู']);
  expect(pngSize(Buffer.from(custom['หมู'].split(',')[1], 'base64'))).toEqual([320, 160]);
  await expect(page.locator('.animal-card', { hasText: 'หมู' }).first().locator('img')).toHaveAttribute('src', custom['หมู']);
  // the camera button only replaces: nothing was added to the sheet
  expect((await doc(page)).elements).toHaveLength(0);

  // a file that is no picture changes nothing
  const again = page.waitForEvent('filechooser');
  await page.locator('.animal-card', { hasText: 'ม้า' }).first().getByTitle('เปลี่ยนรูป').click();
  await (await again).setFiles({ name: 'notes.png', mimeType: 'image/png', buffer: Buffer.from('not a picture') });
  await page.waitForTimeout(300);
  expect(Object.keys(await stored(page, 'lotto_animal_custom'))).toEqual(['หมู']);
});

test('the font picker lists the families in their own faces, remembers the pick and closes outside', async ({ page }) => {
  await openHarness(page);
  const button = page.locator('#fontPickerMount .font-pick-btn');
  await expect(button).toHaveText('Kanit▾');
  await button.click();
  const items = page.locator('.font-item');
  await expect(items).toHaveCount(18);
  const faces = await items.evaluateAll((els) =>
    els.map((el) => {
      const [name, sample] = [...el.children] as HTMLElement[];
      return [name.textContent, getComputedStyle(name).fontFamily, sample.textContent, getComputedStyle(sample).fontFamily];
    }),
  );
  for (const [name, nameFont, sample, sampleFont] of faces) {
    expect(nameFont).toMatch(new RegExp(`^"?${name}"?, Tahoma$`));
    expect(sampleFont).toBe(nameFont);
    expect(sample).toBe(name === 'Noto Sans Lao' ? 'ก ข ค ง 123 ໑໒໓ ລາວ' : 'ก ข ค ง 123');
  }
  expect(faces.map((f) => f[0]).slice(0, 3)).toEqual(['Kanit', 'Prompt', 'Noto Sans Lao']);

  await items.filter({ hasText: 'Mitr' }).click();
  await expect(page.locator('.font-list')).toBeHidden();
  await expect(button).toHaveText('Mitr▾');
  expect(await stored(page, 'lotto_font')).toBe('Mitr');
  expect(await page.evaluate(() => (window as any).picked)).toEqual(['Mitr']);

  await button.click();
  await expect(page.locator('.font-list')).toBeVisible();
  await page.locator('#outside').click();
  await expect(page.locator('.font-list')).toBeHidden();

  // a restart shows the remembered family
  await page.reload();
  await expect(page.locator('#fontPickerMount .font-pick-btn')).toHaveText('Mitr▾');
});

test('the icon picker adds the eight icons at the bottom centre of the sheet', async ({ page }) => {
  await openHarness(page);
  const buttons = page.locator('#iconPickerMount .icon-pick-btn');
  expect(await buttons.evaluateAll((bs) => bs.map((b) => b.getAttribute('title')))).toEqual([
    'facebook', 'line', 'instagram', 'whatsapp', 'tiktok', 'youtube', 'phone', 'telegram',
  ]);
  await page.evaluate(() => (window as any).setWorkingDoc({ ratio: '4:5', bg: null, bgColor: '#000', elements: [] }));
  await page.getByTitle('line').click();
  const el = (await doc(page)).elements[0];
  expect(el).toMatchObject({ type: 'image', x: 480, y: 1190, w: 120, h: 120, locked: false });
  expect(el.src).toMatch(/^data:image\/svg\+xml;base64,/);
  expect(await page.evaluate(() => (window as any).editor.selIds)).toEqual([el.id]);
  expect((await stored(page, 'lotto_current')).elements).toHaveLength(1);
});

test('the download is a PNG of the sheet named after the document title', async ({ page }) => {
  await openHarness(page);
  for (const [title, name] of [
    ['แนวทาง: 1/6?', 'แนวทาง_ 1_6_.png'],
    ['   ', 'ใบแนวทาง.png'],
  ]) {
    await page.fill('#docTitle', title);
    const download = page.waitForEvent('download');
    await page.getByRole('button', { name: '⬇️ ดาวน์โหลด' }).click();
    const d = await download;
    expect(d.suggestedFilename()).toBe(name);
    expect(pngSize(readFileSync((await d.path())!))).toEqual([2160, 2160]);
    await expect(page.locator('#toast')).toHaveText('✅ ดาวน์โหลดแล้ว');
  }
});

test('without picture clipboard the copy goes through the host, or says it cannot', async ({ page }) => {
  await openHarness(page, { host: true, noClipboardItem: true });
  await page.getByRole('button', { name: '📋 คัดลอก' }).click();
  await expect(page.locator('#toast')).toHaveText('✅ คัดลอกรูปแล้ว! ไปกด Ctrl+V วางในแชท Facebook / Line ได้เลย');
  const calls = await page.evaluate(() => (window as any).hostCalls);
  expect(calls.map((c: { cmd: string }) => c.cmd)).toEqual(['clipboard_write_image']);
  const image: string = calls[0].args.image;
  expect(image.startsWith('data:image/png;base64,')).toBe(true);
  expect(pngSize(Buffer.from(image.split(',')[1], 'base64'))).toEqual([2160, 2160]);

  await page.evaluate(() => ((window as any).hostFails = true));
  await page.getByRole('button', { name: '📋 คัดลอก' }).click();
  await expect(page.locator('#toast')).toHaveText('⚠️ คัดลอกไม่สำเร็จ — ลองใช้ปุ่มดาวน์โหลดแทนครับ');
});

test('with neither picture clipboard nor host the copy explains and stops', async ({ page }) => {
  await openHarness(page, { noClipboardItem: true });
  await page.getByRole('button', { name: '📋 คัดลอก' }).click();
  await expect(page.locator('#toast')).toHaveText('⚠️ เบราว์เซอร์นี้ไม่รองรับการคัดลอกรูป — ใช้ปุ่มดาวน์โหลดแทนครับ');
});

test('the web clipboard gets one PNG item, started within the click', async ({ page }) => {
  await page.addInitScript(() => {
    const w = window as any;
    w.ClipboardItem = class {
      constructor(public items: Record<string, Promise<Blob>>) {}
    };
    Object.defineProperty(navigator, 'clipboard', {
      value: {
        write: async (items: Array<{ items: Record<string, Promise<Blob>> }>) => {
          w.clipStarted = true;
          w.clipWrites = await Promise.all(
            items.map(async (i) => {
              const blob = await i.items['image/png'];
              return [Object.keys(i.items), blob.type, blob.size > 1000];
            }),
          );
        },
      },
    });
  });
  await openHarness(page);
  await page.getByRole('button', { name: '📋 คัดลอก' }).click();
  await expect(page.locator('#toast')).toHaveText('✅ คัดลอกรูปแล้ว! ไปกด Ctrl+V วางในแชท Facebook / Line ได้เลย');
  expect(await page.evaluate(() => (window as any).clipWrites)).toEqual([[['image/png'], 'image/png', true]]);
});
