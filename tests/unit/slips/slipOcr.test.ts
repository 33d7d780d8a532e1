import { afterEach, describe, expect, it, vi } from 'vitest';
import { slipClipboardImage, slipReadImage, slipStageLabel } from '../../../src/slips/slipOcr';
import { buildSlipQr } from '../../../src/slips/slipQr';

type Handler = (args: Record<string, unknown>) => Promise<unknown>;
function fakeHost(handlers: Record<string, Handler>) {
  const calls: string[] = [];
  (globalThis as { tavelon?: unknown }).tavelon = {
    invoke: (cmd: string, args: Record<string, unknown>) => {
      calls.push(cmd);
      return handlers[cmd] ? handlers[cmd](args) : Promise.reject(`unknown command: ${cmd}`);
    },
  };
  return calls;
}

afterEach(() => {
  delete (globalThis as { tavelon?: unknown }).tavelon;
  vi.useRealTimers();
});

describe('slip text recognition through the host', () => {
  it.each([
    ['initializing tesseract', 'กำลังเริ่มต้น'],
    ['loading language traineddata', 'กำลังโหลดภาษาไทย'],
    ['initializing api', 'กำลังเตรียมอ่าน'],
    ['recognizing text', 'กำลังอ่านสลิป'],
    ['decoding picture', 'กำลังอ่านสลิป'],
  ])('labels the stage %s as %s', (stage, label) => expect(slipStageLabel(stage)).toBe(label));

  it('answers the normalised text, the raw text and a checked QR code', async () => {
    const qr = buildSlipQr('014', 'REF0123456789');
    fakeHost({ ocr_slip: async () => ({ text: 'จํานวนเงิน 1.00', qr }) });
    expect(await slipReadImage('data:image/png;base64,AAAA')).toEqual({
      text: 'จำนวนเงิน 1.00',
      rawText: 'จํานวนเงิน 1.00',
      qr: { bankCode: '014', reference: 'REF0123456789' },
    });
    fakeHost({ ocr_slip: async () => ({ text: '', qr: qr.slice(0, -1) + '0' }) });
    expect((await slipReadImage('x')).qr).toBeNull();
  });

  it('passes on the host error text and refuses without a host', async () => {
    fakeHost({ ocr_slip: () => Promise.reject('decode: the picture format could not be recognised') });
    await expect(slipReadImage('x')).rejects.toBe('decode: the picture format could not be recognised');
    delete (globalThis as { tavelon?: unknown }).tavelon;
    await expect(slipReadImage('x')).rejects.toBe('no_host');
  });

  it('reports the stages of its own job while the host reads', async () => {
    vi.useFakeTimers();
    let finish!: (v: unknown) => void;
    let job = '';
    let status = { job: 'someone-else', stage: 'recognizing text', fraction: 0.9 };
    fakeHost({
      ocr_slip: (args) => {
        job = String(args.job);
        return new Promise((r) => (finish = r));
      },
      ocr_progress: async () => status,
    });
    const seen: [string, number][] = [];
    const reading = slipReadImage('x', (stage, f) => seen.push([stage, f]));
    await vi.advanceTimersByTimeAsync(200);
    status = { job, stage: 'loading language traineddata', fraction: 0.1 };
    await vi.advanceTimersByTimeAsync(200);
    status = { job, stage: 'recognizing text', fraction: 0.5 };
    await vi.advanceTimersByTimeAsync(200);
    finish({ text: 'ok', qr: null });
    expect((await reading).text).toBe('ok');
    await vi.advanceTimersByTimeAsync(1000);
    expect(seen).toEqual([
      ['loading language traineddata', 0.1],
      ['recognizing text', 0.5],
    ]);
  });

  it('reads the clipboard picture or null', async () => {
    fakeHost({ clipboard_read_image: async () => 'data:image/png;base64,AAAA' });
    expect(await slipClipboardImage()).toBe('data:image/png;base64,AAAA');
    fakeHost({ clipboard_read_image: async () => null });
    expect(await slipClipboardImage()).toBeNull();
  });
});
