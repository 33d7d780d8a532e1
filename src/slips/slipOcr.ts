// Text recognition of slip pictures through the host's OCR engine, which runs on its own
// worker thread; the page asks for the engine's stage while it waits.
import { hasHost, invoke } from '../shell/host';
import { normaliseOcrText } from './ocrNormalize';
import { parseSlipQr, type SlipQr } from './slipQr';

/** Engine stages and the status-line label of each; any other stage reads as reading. */
export const SLIP_OCR_STAGES: Readonly<Record<string, string>> = {
  'loading tesseract core': 'กำลังโหลดเครื่องมืออ่าน',
  'initializing tesseract': 'กำลังเริ่มต้น',
  'loading language traineddata': 'กำลังโหลดภาษาไทย',
  'initializing api': 'กำลังเตรียมอ่าน',
  'recognizing text': 'กำลังอ่านสลิป',
};

export function slipStageLabel(stage: string): string {
  return Object.hasOwn(SLIP_OCR_STAGES, stage) ? SLIP_OCR_STAGES[stage] : 'กำลังอ่านสลิป';
}

export type SlipOcrProgress = (stage: string, fraction: number) => void;

export interface SlipReading {
  /** The normalised text the reader is given. */
  text: string;
  /** The text as the engine gave it. */
  rawText: string;
  /** The slip's QR code, when it was found and its check digits hold. */
  qr: SlipQr | null;
}

interface OcrAnswer {
  text: string;
  qr: string | null;
}

interface OcrStatus {
  job: string;
  stage: string | null;
  fraction: number;
}

const POLL_MS = 200;
let jobs = 0;

/** Reads a slip picture (data URL); rejects with the host's error text. */
export async function slipReadImage(image: string, onProgress?: SlipOcrProgress): Promise<SlipReading> {
  if (!hasHost()) throw 'no_host';
  const job = `slip-${Date.now()}-${++jobs}`;
  let done = false;
  const poll = async () => {
    while (!done) {
      await new Promise((r) => setTimeout(r, POLL_MS));
      if (done) break;
      const s = await invoke<OcrStatus>('ocr_progress').catch(() => null);
      if (!done && s && s.job === job && s.stage) onProgress?.(s.stage, s.fraction);
    }
  };
  if (onProgress) void poll();
  try {
    const answer = await invoke<OcrAnswer>('ocr_slip', { image, job });
    const raw = typeof answer?.text === 'string' ? answer.text : '';
    const qr = typeof answer?.qr === 'string' ? parseSlipQr(answer.qr) : null;
    return { text: normaliseOcrText(raw), rawText: raw, qr: qr?.ok ? qr.qr : null };
  } finally {
    done = true;
  }
}

/** The recognised, normalised text of a slip picture; the empty string when none. */
export async function slipReadOCR(image: string, onProgress?: SlipOcrProgress): Promise<string> {
  return (await slipReadImage(image, onProgress)).text;
}

/** The first picture on the system clipboard as a PNG data URL, or null when it holds none. */
export async function slipClipboardImage(): Promise<string | null> {
  const url = await invoke<string | null>('clipboard_read_image');
  return typeof url === 'string' && url.startsWith('data:image/') ? url : null;
}
