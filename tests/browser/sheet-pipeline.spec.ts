// The generated-sheet pipeline with nothing but the sheet core on the page: a
// built-in template becomes a PNG (batch) and a JPEG in base64 (auto-send).
import { expect, test } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { HARNESS_SOURCE, openSheetHarness } from './fixtures/sheet/serve';

type Made = {
  type: string; head: number[]; width: number; height: number; differing: number; transparent: number;
  templateUnchanged: boolean; doc: { elements: Array<{ role?: string; numType?: string; text?: string }> };
};

// Each test renders full rasters with their fonts; a busy machine gets the longer limit.
test.beforeEach(() => test.slow());

test('the page under test loads the sheet core and nothing else of ours', () => {
  const imports = [...readFileSync(HARNESS_SOURCE, 'utf8').matchAll(/from '([^']+)'/g)].map((m) => m[1]);
  expect(imports).toEqual(['../../../../src/sheet']);
});

test('a template becomes a PNG with the lottery name and today, no designer on the page', async ({ page }) => {
  await openSheetHarness(page);
  const made = (await page.evaluate(() => (window as any).pngOfTemplate('หวยลาว'))) as Made;
  expect(made.type).toBe('image/png');
  expect(made.head.slice(0, 8)).toEqual([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  expect([made.width, made.height]).toEqual([2160, 2160]);
  // Lossless: the file holds exactly the raster; the template's background covers the sheet.
  expect(made.differing).toBe(0);
  expect(made.transparent).toBe(0);
  expect(made.templateUnchanged).toBe(true);
  const byRole = (r: string) => made.doc.elements.filter((e) => e.role === r).map((e) => e.text);
  expect(byRole('title')).toEqual(['หวยลาว']);
  expect(byRole('date')).toEqual(['2 มิถุนายน 2569']);
  expect(await page.evaluate(() => ({
    views: document.querySelectorAll('[id^="view-"], #stage').length,
    editorGlobals: ['doc', 'editor', 'renderDoc', 'persist'].filter((n) => n in window),
  }))).toEqual({ views: 0, editorGlobals: [] });
});

test('the same template becomes a JPEG in base64 without a data-URL prefix', async ({ page }) => {
  await openSheetHarness(page);
  const jpeg = await page.evaluate(() => (window as any).jpegOfTemplate('หวยฮานอย'));
  expect(jpeg).toEqual({ prefix: '/9j/', width: 2160, height: 2160 });
});
