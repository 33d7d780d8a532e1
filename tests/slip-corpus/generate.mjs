// Renders the synthetic slip corpus into pictures at phone-screenshot size with Debian's
// Chromium, in our bundled Thai fonts, and writes truth.json beside them.
// Usage: node tests/slip-corpus/generate.mjs [OUT_DIR] [--seed=N]   (default build/slip-corpus;
// another seed gives a second, unseen corpus to check that a change generalises)
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { corpus, slipHtml, slipLines } from './slips.mjs';
import { loadTs } from './loadTs.mjs';
const { buildSlipQr } = await loadTs('src/slips/slipQr.ts');

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const out = resolve(args.find((a) => !a.startsWith('--')) ?? join(root, 'build/slip-corpus'));
const seed = Number(args.find((a) => a.startsWith('--seed='))?.slice(7) ?? 14);
mkdirSync(out, { recursive: true });

const face = (family, pkg, weight) => {
  const file = join(root, `node_modules/@fontsource/${pkg}/files/${pkg}-thai-${weight}-normal.woff2`);
  const data = readFileSync(file).toString('base64');
  return `@font-face{font-family:'${family}';font-weight:${weight};src:url(data:font/woff2;base64,${data}) format('woff2')}`;
};
const latin = (family, pkg, weight) => {
  const file = join(root, `node_modules/@fontsource/${pkg}/files/${pkg}-latin-${weight}-normal.woff2`);
  const data = readFileSync(file).toString('base64');
  return `@font-face{font-family:'${family}';font-weight:${weight};src:url(data:font/woff2;base64,${data}) format('woff2')}`;
};
const FACES = [
  ['Sarabun', 'sarabun', [400, 600, 700]],
  ['Kanit', 'kanit', [400, 600, 700]],
  ['Prompt', 'prompt', [400, 600, 700]],
  ['Mitr', 'mitr', [400, 600, 700]],
]
  .flatMap(([family, pkg, weights]) => weights.flatMap((w) => [face(family, pkg, w), latin(family, pkg, w)]))
  .join('\n');

const qrDataUrl = (payload) =>
  'data:image/png;base64,' + execFileSync('qrencode', ['-o', '-', '-t', 'PNG', '-s', '4', '-m', '1', payload]).toString('base64');

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });
const page = await browser.newPage({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 3 });
const truth = [];
for (const s of corpus(40, seed)) {
  const qr = s.qr ? buildSlipQr(s.bankCode, s.reference) : null;
  await page.setContent(slipHtml(s, FACES, qr ? qrDataUrl(qr) : ''), { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  const png = join(out, `${s.id}.png`);
  await page.screenshot({ path: png, fullPage: true });
  let file = `${s.id}.png`;
  // Chat apps pass pictures on re-compressed and smaller.
  if (s.degrade !== 'none') {
    const args = [png];
    if (s.degrade !== 'jpeg') args.push('-resize', '50%');
    if (s.degrade !== 'scale') args.push('-quality', '45');
    file = s.degrade === 'scale' ? `${s.id}-small.png` : `${s.id}.jpg`;
    execFileSync('convert', [...args, join(out, file)]);
  }
  truth.push({ ...s, file, qrPayload: qr, text: slipLines(s).join('\n') });
}
await browser.close();
writeFileSync(join(out, 'truth.json'), JSON.stringify(truth, null, 1));
console.log(`${truth.length} slips in ${out}`);
