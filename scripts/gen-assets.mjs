#!/usr/bin/env node
// Generates the picture and font data the pages ship into build/gen/:
//   fonts.css, fonts/*.woff2   the catalogue's font faces
//   animals.js                 window.ANIMAL_KEYS, window.ANIMAL_NUMS, window.ANIMAL_IMG
//   flags.js                   window.FLAGS
//   logo.js                    window.LOGO
//   bg.js                      window.DEFAULT_BG
//   defaults.js, defaults2.js  window.DEFAULT_TEMPLATE, window.DEFAULT_TEMPLATE2
//   icons/128x128.png, icons/128x128@2x.png   the application icons
// Each group is rebuilt only when one of its inputs is newer than its outputs.
//   node scripts/gen-assets.mjs [--force] [--out DIR]
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve, dirname, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';
import { isFresh, writeFileMkdir } from './assets/util.mjs';
import { buildFonts, fontPackageDir } from './assets/fonts.mjs';
import { buildFlags, FLAG_DIR } from './assets/flags.mjs';
import { buildAnimals, TWEMOJI_DIR } from './assets/animals.mjs';
import { buildLogo, buildHostIcons } from './assets/logo.mjs';
import { buildBackground } from './assets/background.mjs';
import { buildTemplates } from './assets/templates.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const args = process.argv.slice(2);
const force = args.includes('--force');
const outIdx = args.indexOf('--out');
const outDir = resolve(root, outIdx >= 0 ? args[outIdx + 1] : 'build/gen');

const here = (p) => join(root, p);
// Besides modification times, each group records the versions of the packages it
// was made from, so that an upgrade rebuilds it whatever the files' times say.
const stampDir = join(root, 'build/.gen-stamps');
const versionOf = (pkgJson) => `${relative(root, dirname(pkgJson))}@${JSON.parse(readFileSync(pkgJson, 'utf8')).version}`;
const readStamp = (name) => (existsSync(join(stampDir, name)) ? readFileSync(join(stampDir, name), 'utf8') : '');
const common = [here('scripts/gen-assets.mjs'), here('scripts/assets/util.mjs')];

/** The catalogue modules of the pages, compiled so that the data has one source. */
async function loadCatalogues() {
  const result = await build({
    stdin: {
      contents:
        "export * from './src/sheet/catalog/fonts.ts';\n" +
        "export * from './src/sheet/catalog/animals.ts';\n" +
        "export * from './src/sheet/catalog/flags.ts';\n",
      resolveDir: root,
      loader: 'ts',
    },
    bundle: true,
    format: 'esm',
    platform: 'neutral',
    write: false,
    logLevel: 'silent',
  });
  const code = result.outputFiles[0].text;
  return import('data:text/javascript;base64,' + Buffer.from(code).toString('base64'));
}

async function main() {
  const cat = await loadCatalogues();
  const faces = cat.fontFaces();
  const steps = [
    {
      name: 'fonts',
      inputs: [
        ...common,
        here('scripts/assets/fonts.mjs'),
        here('src/sheet/catalog/fonts.ts'),
        ...cat.FONTS.map((f) => join(fontPackageDir(root, f.family), 'package.json')),
      ],
      outputs: [join(outDir, 'fonts.css'), ...faces.map((f) => join(outDir, 'fonts', f.file))],
      run: async () => buildFonts({ root, outDir, faces, css: cat.fontsCss('fonts/') }),
    },
    {
      name: 'flags',
      inputs: [...common, here('scripts/assets/flags.mjs'), here('src/sheet/catalog/flags.ts'), here(join(FLAG_DIR, '../../package.json'))],
      outputs: [join(outDir, 'flags.js')],
      run: async () => writeFileMkdir(join(outDir, 'flags.js'), buildFlags({ root, FLAG_CODES: cat.FLAG_CODES })),
    },
    {
      name: 'animals',
      inputs: [...common, here('scripts/assets/animals.mjs'), here('src/sheet/catalog/animals.ts'), here(join(TWEMOJI_DIR, 'package.json'))],
      outputs: [join(outDir, 'animals.js')],
      run: async () =>
        writeFileMkdir(
          join(outDir, 'animals.js'),
          await buildAnimals({ root, ANIMAL_KEYS: cat.ANIMAL_KEYS, ANIMAL_NUMS: cat.ANIMAL_NUMS }),
        ),
    },
    {
      name: 'logo',
      inputs: [...common, here('scripts/assets/logo.mjs')],
      outputs: [join(outDir, 'logo.js'), join(outDir, 'icons/128x128.png'), join(outDir, 'icons/128x128@2x.png')],
      run: async () => {
        writeFileMkdir(join(outDir, 'logo.js'), await buildLogo());
        for (const [name, png] of Object.entries(await buildHostIcons())) {
          writeFileMkdir(join(outDir, 'icons', name), png);
        }
      },
    },
    {
      name: 'background',
      inputs: [...common, here('scripts/assets/background.mjs')],
      outputs: [join(outDir, 'bg.js')],
      run: async () => writeFileMkdir(join(outDir, 'bg.js'), await buildBackground()),
    },
    {
      name: 'templates',
      inputs: [...common, here('scripts/assets/background.mjs'), here('scripts/assets/templates.mjs')],
      outputs: [join(outDir, 'defaults.js'), join(outDir, 'defaults2.js')],
      run: async () => {
        for (const [name, script] of Object.entries(await buildTemplates())) writeFileMkdir(join(outDir, name), script);
      },
    },
  ];

  for (const step of steps) {
    const stamp = step.inputs.filter((p) => p.endsWith('package.json')).map(versionOf).join('\n');
    if (!force && readStamp(step.name) === stamp && isFresh(step.outputs, step.inputs)) continue;
    const t0 = Date.now();
    await step.run();
    writeFileMkdir(join(stampDir, step.name), stamp);
    console.log(`gen-assets: ${step.name} (${Date.now() - t0} ms)`);
  }
}

main().catch((e) => {
  console.error(`gen-assets: ${e.message}`);
  process.exit(1);
});
