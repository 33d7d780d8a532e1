// Field accuracy of the slip reader on the synthetic corpus: the reader fed the engine's
// plain output, against the program's path (prepared picture, normalised text, the QR's
// reference). A field counts as right when it equals the reader's field on the slip's
// true text. Usage: node tests/slip-corpus/accuracy.mjs [CORPUS_DIR] [--rerun]
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadTs } from './loadTs.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const dir = resolve(args.find((a) => !a.startsWith('--')) ?? join(root, 'build/slip-corpus'));
const { readSlip } = await loadTs('src/slips/slipReader.ts');
const { normaliseOcrText } = await loadTs('src/slips/ocrNormalize.ts');
const { parseSlipQr } = await loadTs('src/slips/slipQr.ts');

const FIELDS = ['bank_key', 'sender_name', 'receiver_name', 'sender_acc', 'receiver_acc', 'amount', 'datetime', 'reference'];
const truth = JSON.parse(readFileSync(join(dir, 'truth.json'), 'utf8'));

function ocr(mode) {
  const cache = join(dir, `ocr-${mode}.jsonl`);
  if (args.includes('--rerun') || !existsSync(cache)) {
    const flags = mode === 'plain' ? ['--plain'] : /^p\d+$/.test(mode) ? ['--width', mode.slice(1)] : [];
    const out = execFileSync(join(root, 'build/host/tavelon_ocr'), [...flags, ...truth.map((s) => join(dir, s.file))], {
      maxBuffer: 64 << 20,
    });
    writeFileSync(cache, out);
  }
  const lines = readFileSync(cache, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  return new Map(lines.map((l) => [l.file.split('/').pop(), l]));
}

const plain = ocr('plain');
const prepared = ocr(args.find((a) => a.startsWith('--prepared='))?.slice(11) ?? 'prepared');

const pipelines = {
  'plain engine output (the reader as specified)': (s) => readSlip(plain.get(s.file).text ?? ''),
  'plain + normalised text': (s) => readSlip(normaliseOcrText(plain.get(s.file).text ?? '')),
  'prepared picture, text as read': (s) => readSlip(prepared.get(s.file).text ?? ''),
  'prepared + normalised': (s) => readSlip(normaliseOcrText(prepared.get(s.file).text ?? '')),
  'ours: prepared + normalised + QR reference': (s) => {
    const r = readSlip(normaliseOcrText(prepared.get(s.file).text ?? ''));
    const qr = prepared.get(s.file).qr;
    const read = qr ? parseSlipQr(qr) : null;
    return read?.ok ? { ...r, reference: read.qr.reference } : r;
  },
};

const verbose = args.includes('--verbose');
const summary = {};
for (const [name, run] of Object.entries(pipelines)) {
  let right = 0;
  const missed = Object.fromEntries(FIELDS.map((f) => [f, 0]));
  for (const s of truth) {
    const want = readSlip(s.text);
    const got = run(s);
    for (const f of FIELDS) {
      if (want[f] === got[f]) right++;
      else {
        missed[f]++;
        if (verbose && name.startsWith('ours')) console.log(`${s.file} ${f}: want ${JSON.stringify(want[f])} got ${JSON.stringify(got[f])}`);
      }
    }
  }
  const total = truth.length * FIELDS.length;
  summary[name] = { percent: Math.round((1000 * right) / total) / 10, right, total, missed };
  console.log(`${name}: ${summary[name].percent}% (${right}/${total})  missed ${JSON.stringify(missed)}`);
}
writeFileSync(join(dir, 'accuracy.json'), JSON.stringify(summary, null, 1));
