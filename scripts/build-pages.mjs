// Bundles the pages into build/pages: index.html, app.js, app.css, and the
// generated data (fonts, pictures, templates) from build/gen.
//   node scripts/build-pages.mjs [--dev]
import { build } from 'esbuild';
import { cpSync, existsSync, mkdirSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const out = join(root, 'build', 'pages');
const gen = join(root, 'build', 'gen');
const dev = process.argv.includes('--dev');

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

await build({
  // The PNG encoder's and the renderer's workers are scripts of their own, next to app.js.
  entryPoints: {
    app: join(root, 'src', 'main.ts'),
    pngWorker: join(root, 'src', 'sheet', 'encode', 'pngWorker.ts'),
    renderWorker: join(root, 'src', 'sheet', 'render', 'renderWorker.ts'),
  },
  bundle: true,
  format: 'iife',
  target: ['es2022', 'safari16'],
  outdir: out,
  minify: !dev,
  sourcemap: dev ? 'inline' : false,
  loader: { '.html': 'text' },
  legalComments: 'none',
  logLevel: 'warning',
});

writeFileSync(join(out, 'index.html'), readFileSync(join(root, 'src', 'index.html')));
if (existsSync(gen)) {
  cpSync(gen, out, {
    recursive: true,
    // The host icons are not pages; the packer takes them under /appicon.
    filter: (src) => !src.startsWith(join(gen, 'icons')),
  });
  const icons = join(gen, 'icons');
  if (existsSync(icons)) cpSync(icons, join(out, 'appicon'), { recursive: true });
}
console.log('pages built in build/pages');
