// Field accuracy of slip reading on the synthetic corpus (40 slips, 8 fields each): the
// reader fed the engine's plain output against the program's path (prepared picture,
// normalised text, QR reference). Goal: 95 % of fields. Makes the corpus and reads it
// afresh (a few minutes); prints figures, asserts nothing.
//   node bench/slip-accuracy.mjs
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
if (!existsSync(join(root, 'build/host/tavelon_ocr'))) {
  console.log('slip-accuracy: build/host/tavelon_ocr missing (make build)');
  process.exit(0);
}
const corpus = join(root, 'build/slip-corpus');
if (!existsSync(join(corpus, 'truth.json'))) execFileSync(process.execPath, [join(root, 'tests/slip-corpus/generate.mjs')], { stdio: 'inherit' });
execFileSync(process.execPath, [join(root, 'tests/slip-corpus/accuracy.mjs'), corpus, '--rerun'], { stdio: 'inherit' });
