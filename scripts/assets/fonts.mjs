// Copies the catalogue's font faces out of the @fontsource packages under our own
// file names and writes fonts.css declaring them.
import { copyFileSync, existsSync, mkdirSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { readText, writeFileMkdir } from './util.mjs';

const packageSlug = (family) => family.toLowerCase().replace(/\s+/g, '-');
export const fontPackageDir = (root, family) => join(root, 'node_modules/@fontsource', packageSlug(family));

function packageFile(root, face) {
  return join(fontPackageDir(root, face.family), 'files', `${packageSlug(face.family)}-${face.subset}-${face.weight}-normal.woff2`);
}

/** The unicode-range the package itself gives a face, to catch a drifting subset. */
function packageRange(root, face) {
  const css = readText(join(fontPackageDir(root, face.family), `${face.weight}.css`));
  const block = css.split('@font-face').find((b) => b.includes(`-${face.subset}-${face.weight}-normal.woff2`));
  return block?.match(/unicode-range:\s*([^;]+);/)?.[1].trim();
}

export function buildFonts({ root, outDir, faces, css }) {
  const fontDir = join(outDir, 'fonts');
  mkdirSync(fontDir, { recursive: true });
  const wanted = new Set(faces.map((f) => f.file));
  for (const face of faces) {
    const src = packageFile(root, face);
    if (!existsSync(src)) throw new Error(`font face missing from its package: ${src}`);
    const range = packageRange(root, face);
    if (range && range.replace(/\s/g, '') !== face.range) {
      console.warn(`gen-assets: ${face.file}: package range differs from ours (${range})`);
    }
    copyFileSync(src, join(fontDir, face.file));
  }
  // Only the catalogue's faces are served: drop files left from older catalogues.
  for (const name of readdirSync(fontDir)) {
    if (!wanted.has(name)) rmSync(join(fontDir, name));
  }
  writeFileMkdir(join(outDir, 'fonts.css'), css);
}
