// Loads one of the pages' TypeScript modules into a node script (bundled by esbuild).
import { build } from 'esbuild';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

export async function loadTs(path) {
  const result = await build({ entryPoints: [resolve(root, path)], bundle: true, format: 'esm', platform: 'node', write: false });
  const code = result.outputFiles[0].text;
  return import('data:text/javascript;base64,' + Buffer.from(code).toString('base64'));
}
