// The slip reader's host side in the real program: a slip picture from the X clipboard,
// read by the OCR engine on its worker while the page keeps running, and the error
// texts for what is no picture.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { startProgram, tempDir } from './harness.mjs';

// Puts a file on the X clipboard; xclip stays to serve it and is ended afterwards.
function clipboard(type, file) {
  const child = spawn('xclip', ['-selection', 'clipboard', '-t', type, '-i', file], { stdio: 'ignore' });
  return new Promise((resolve) => setTimeout(() => resolve(child), 300));
}

describe('slip reading in the program', () => {
  let app;
  const dir = tempDir('tavelon-slips-');
  before(async () => {
    app = await startProgram();
  });
  after(async () => app?.close());

  it('reads a slip pasted from the clipboard while the page keeps running', async () => {
    // A slip drawn by the page in a Thai font, as a PNG file.
    const url = await app.exec(`
      const c = document.createElement('canvas');
      c.width = 720; c.height = 420;
      const g = c.getContext('2d');
      g.fillStyle = '#138f2d'; g.fillRect(0, 0, 720, 80);
      g.fillStyle = '#fff'; g.font = '600 34px Sarabun, sans-serif'; g.fillText('K PLUS', 30, 54);
      g.fillStyle = '#222'; g.font = '30px Sarabun, sans-serif';
      ['20 มิ.ย. 2569 - 16:02', 'จาก นาย สมชาย ใจดี', 'จำนวนเงิน 1,234.50 บาท', 'เลขที่รายการ: 015123456789ABC']
        .forEach((t, i) => g.fillText(t, 30, 150 + i * 70));
      return c.toDataURL('image/png');`);
    const file = join(dir, 'slip.png');
    writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
    const xclip = await clipboard('image/png', file);
    try {
      const out = await app.evalPromise(`(async () => {
        const pasted = await slipClipboardImage();
        let ticks = 0;
        const timer = setInterval(() => ticks++, 20);
        const { result } = await slipReadAndParse(pasted);
        clearInterval(timer);
        return { png: pasted.startsWith('data:image/png;base64,'), ticks, bank: result.bank_key, amount: result.amount,
                 reference: result.reference, iso: result.datetime_iso };
      })()`);
      assert.equal(out.ok, true, out.e);
      assert.deepEqual({ ...out.v, ticks: out.v.ticks > 0 }, {
        png: true, ticks: true, bank: 'kbank', amount: 1234.5, reference: '015123456789ABC', iso: '2026-06-20',
      });
    } finally {
      xclip.kill();
    }
  });

  it('answers null for a clipboard without a picture', async () => {
    const file = join(dir, 'note.txt');
    writeFileSync(file, 'just text');
    const xclip = await clipboard('UTF8_STRING', file);
    try {
      assert.deepEqual(await app.evalPromise('slipClipboardImage()'), { ok: true, v: null });
    } finally {
      xclip.kill();
    }
  });

  it('gives error texts for a non-picture and an empty picture', async () => {
    const text = await app.evalPromise(`tavelon.invoke('ocr_slip', { image: btoa('not a picture at all') })`);
    assert.equal(text.ok, false);
    assert.match(text.e, /^decode: /);
    const header = [0x89, 0x50, 0x4e, 0x47, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0, 0, 0, 0, 0, 0];
    const empty = await app.evalPromise(`tavelon.invoke('ocr_slip', { image: 'data:image/png;base64,' + btoa(String.fromCharCode(...${JSON.stringify(header)})) })`);
    assert.equal(empty.ok, false);
    assert.match(empty.e, /^empty_image: /);
  });
});
