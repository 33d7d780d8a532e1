// The real program: "⬇️ ดาวน์โหลด" writes the sheet as a PNG into the download
// folder, and "📋 คัดลอก" puts it on the system clipboard as a picture.
import assert from 'node:assert/strict';
import { execFile, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { promisify } from 'node:util';
import { startProgram, tempDir } from './harness.mjs';

const run = promisify(execFile);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString(), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

function hasXclip() {
  try {
    execFileSync('xclip', ['-version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

describe('sheet export in the program', () => {
  let app;
  const home = tempDir('tavelon-export-');
  const downloads = join(home, 'Downloads');

  before(async () => {
    mkdirSync(downloads, { recursive: true });
    app = await startProgram({
      env: { HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_DOWNLOAD_DIR: downloads },
    });
    await app.exec(`setRatio('1:1'); return true;`);
  });
  after(async () => app?.close());

  /** A real pointer click on an element, as a user's. */
  async function click(css) {
    const el = await app.cmd('POST', '/element', { using: 'css selector', value: css });
    await app.cmd('POST', `/element/${Object.values(el)[0]}/click`, {});
  }

  const toastIs = (text) => app.waitFor(`return document.getElementById('toast').textContent === ${JSON.stringify(text)};`, { timeout: 20000 });

  it('downloads a 2160 x 2160 PNG named after the document title', async () => {
    await app.exec(`document.getElementById('docTitle').value = 'ทดสอบ/ส่งออก'; return true;`);
    await click('#exportImageBtn');
    await toastIs('✅ ดาวน์โหลดแล้ว');
    const file = join(downloads, 'ทดสอบ_ส่งออก.png');
    for (let i = 0; i < 100 && !(existsSync(file) && readFileSync(file).length > 1000); i++) await sleep(100);
    await sleep(300); // the download finishes writing
    assert.ok(existsSync(file), `downloads hold: ${readdirSync(downloads).join(', ')}`);
    assert.deepEqual(pngSize(readFileSync(file)), [2160, 2160]);
  });

  it('copies the sheet to the system clipboard as a picture', { skip: !hasXclip() && 'xclip is not installed' }, async () => {
    await click('#copyImageBtn');
    await toastIs('✅ คัดลอกรูปแล้ว! ไปกด Ctrl+V วางในแชท Facebook / Line ได้เลย');
    const targets = (await run('xclip', ['-selection', 'clipboard', '-t', 'TARGETS', '-o'])).stdout;
    assert.match(targets, /image\/png/);
    const { stdout } = await run('xclip', ['-selection', 'clipboard', '-t', 'image/png', '-o'], {
      encoding: 'buffer',
      maxBuffer: 64 * 1024 * 1024,
    });
    assert.deepEqual(pngSize(stdout), [2160, 2160]);
  });
});
