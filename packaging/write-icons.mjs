#!/usr/bin/env node
// The application icon for the desktop, in the sizes the icon theme wants:
// 128x128.png and 256x256.png (the host's icons made by scripts/gen-assets.mjs)
// and scalable.svg (the same drawing as a vector).
//   node packaging/write-icons.mjs GEN_ICON_DIR OUT_DIR
import { copyFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { logoSvg } from '../scripts/assets/logo.mjs';

const [genDir, outDir] = process.argv.slice(2);
if (!genDir || !outDir) {
  console.error('usage: write-icons.mjs GEN_ICON_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
copyFileSync(join(genDir, '128x128.png'), join(outDir, '128x128.png'));
copyFileSync(join(genDir, '128x128@2x.png'), join(outDir, '256x256.png'));
writeFileSync(join(outDir, 'scalable.svg'), logoSvg({ withName: false }) + '\n');
