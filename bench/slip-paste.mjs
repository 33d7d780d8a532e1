// Slips in the real program: text recognition per slip through the program (the
// bridge's `ocr_slip`, engine warm) against the `tesseract` command on the same
// pictures in the same run (target: at most 1.1 times), and the time from pressing
// the paste button with a slip on the X clipboard to the result card drawn.
// Prints figures; asserts nothing.
//   node bench/slip-paste.mjs [COUNT]   (makes the slip corpus when missing)
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startProgram } from '../tests/e2e/harness.mjs';
import { median } from './support.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const corpus = join(root, 'build/slip-corpus');
const count = Number(process.argv[2] ?? 8);
const PASTES = Number(process.env.BENCH_RUNS ?? 5);

if (!existsSync(join(corpus, 'truth.json'))) execFileSync(process.execPath, [join(root, 'tests/slip-corpus/generate.mjs')], { stdio: 'inherit' });
const files = JSON.parse(readFileSync(join(corpus, 'truth.json'), 'utf8'))
  .filter((s) => s.file.endsWith('.png'))
  .slice(0, count)
  .map((s) => join(corpus, s.file));
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;

function tesseractMs(file) {
  const t0 = performance.now();
  const r = spawnSync('tesseract', [file, '-', '-l', 'tha+eng', '--oem', '1', '--psm', '6'], { stdio: ['ignore', 'pipe', 'ignore'] });
  if (r.status !== 0) throw new Error(`tesseract failed on ${file}`);
  return performance.now() - t0;
}

const OCR_ONE = `
  const done = arguments[arguments.length - 1];
  const t0 = performance.now();
  tavelon.invoke('ocr_slip', { image: arguments[0], job: 'bench' })
    .then(() => done(performance.now() - t0), (e) => done('error: ' + e));`;

// Presses the paste button and resolves when the result card is in the panel.
const PASTE_TO_CARD = `
  const done = arguments[arguments.length - 1];
  const result = document.getElementById('slipResult');
  result.replaceChildren();
  const t0 = performance.now();
  const status = document.getElementById('slipStatus');
  const seen = new MutationObserver(() => {
    if (status && status.classList.contains('err')) {
      seen.disconnect();
      done('error: ' + status.textContent);
      return;
    }
    if (!result.querySelector('.slip-card')) return;
    seen.disconnect();
    requestAnimationFrame(() => done(performance.now() - t0));
  });
  seen.observe(document.getElementById('slipPanel'), { childList: true, subtree: true, attributes: true, characterData: true });
  document.getElementById('slipPasteBtn').click();`;

function onClipboard(file) {
  const child = spawn('xclip', ['-selection', 'clipboard', '-t', 'image/png', '-i', file], { stdio: 'ignore' });
  return new Promise((resolve) => setTimeout(() => resolve(child), 300));
}

const app = await startProgram();
try {
  await app.cmd('POST', '/timeouts', { script: 600000 });
  await app.exec(`switchView('chat'); if (!document.getElementById('slipPanel').classList.contains('open')) slipPanelToggle(); slipTab('off');
    if (!slipBanksGet().length) slipBanksPut([{ id: '1', type: 'bank', bank: 'ธ.กสิกรไทย', name: 'สมชาย ใจดี', nameEn: '', acc: '123-4-56789-0' }]);`);

  const xclip = await onClipboard(files[0]);
  const pastes = [];
  try {
    for (let i = 0; i <= PASTES; i++) {
      const ms = await app.execAsync(PASTE_TO_CARD);
      if (typeof ms !== 'number') throw new Error(String(ms));
      pastes.push(ms);
    }
  } finally {
    xclip.kill();
  }

  // Interleaved, so that a busy machine weighs on both alike; the engine is warm by now.
  const ours = [];
  const cli = [];
  for (const f of files) {
    const image = 'data:image/png;base64,' + readFileSync(f).toString('base64');
    const ms = await app.execAsync(OCR_ONE, image);
    if (typeof ms !== 'number') throw new Error(String(ms));
    ours.push(ms);
    cli.push(tesseractMs(f));
  }
  console.log('  paste to card: first (engine cold) %s ms, then median %s ms of %d', pastes[0].toFixed(0),
    median(pastes.slice(1)).toFixed(0), PASTES);
  console.log('  text recognition through the program: mean %s ms per slip; tesseract command: mean %s ms (%d slips)',
    mean(ours).toFixed(0), mean(cli).toFixed(0), files.length);
  console.log('  ratio program/command: %sx (target <= 1.1x)', (mean(ours) / mean(cli)).toFixed(2));
} finally {
  await app.close();
}
