// Slip text recognition time: per slip through the program's engine (created once and
// kept warm, as in the program; the time includes decoding the picture and looking for
// its QR code) against the `tesseract` command on the same pictures (which loads its
// trained data for every picture), in the same run. Target: at most 1.1 times the
// command's time. Also the program's path with the picture prepared.
// Prints figures; asserts nothing.
//   node bench/slip-ocr.mjs [COUNT]   (needs build/host/tavelon_ocr; makes the slip corpus when missing)
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { performance } from 'node:perf_hooks';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const corpus = join(root, 'build/slip-corpus');
const tool = join(root, 'build/host/tavelon_ocr');
const count = Number(process.argv[2] ?? 8);

if (!existsSync(tool)) {
  console.log('slip-ocr: build/host/tavelon_ocr missing (make build)');
  process.exit(0);
}
if (!existsSync(join(corpus, 'truth.json'))) execFileSync(process.execPath, [join(root, 'tests/slip-corpus/generate.mjs')], { stdio: 'inherit' });
const files = JSON.parse(readFileSync(join(corpus, 'truth.json'), 'utf8'))
  .slice(0, count)
  .map((s) => join(corpus, s.file));

const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function program(flags) {
  // The tool starts the engine before its first picture; its figures are warm.
  const out = execFileSync(tool, [...flags, ...files], { maxBuffer: 64 << 20 }).toString().trim().split('\n');
  return out.map((l) => JSON.parse(l).ms);
}

function command(env = process.env) {
  return files.map((f) => {
    const t0 = performance.now();
    const r = spawnSync('tesseract', [f, '-', '-l', 'tha+eng', '--oem', '1', '--psm', '6'], { stdio: ['ignore', 'pipe', 'ignore'], env });
    if (r.status !== 0) throw new Error(`tesseract failed on ${f}`);
    return performance.now() - t0;
  });
}

// Interleaved so that a busy machine weighs on both alike.
const cli = command();
const plain = program(['--plain']);
const prepared = program([]);
// One thread, as the program's single worker reads: the library's OpenMP threads
// only fight over a busy machine's cores.
const cli1 = command({ ...process.env, OMP_THREAD_LIMIT: '1' });
const show = (name, xs) => console.log(`${name}: mean ${mean(xs).toFixed(0)} ms, median ${median(xs).toFixed(0)} ms per slip (${xs.length} slips)`);
show('tesseract command (tha+eng, oem 1, psm 6)', cli);
show('tesseract command, OMP_THREAD_LIMIT=1', cli1);
show('program engine, warm, picture as given', plain);
show('program engine, warm, prepared picture', prepared);
console.log(`ratio program/command: ${(mean(plain) / mean(cli)).toFixed(2)}x as given, ${(mean(prepared) / mean(cli)).toFixed(2)}x prepared (target <= 1.1x)`);
console.log(`ratio program/command with one thread: ${(mean(plain) / mean(cli1)).toFixed(2)}x as given, ${(mean(prepared) / mean(cli1)).toFixed(2)}x prepared`);
