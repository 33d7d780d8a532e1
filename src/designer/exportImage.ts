// The designer's download and clipboard copy of the working document as PNG, and
// the two top-bar buttons that start them.
import { downloadBlob } from '../shell/download';
import { blobToDataUrl } from '../shell/files';
import { errorText, hasHost, invoke } from '../shell/host';
import { toast } from '../shell/toast';
import { exportFileName } from '../sheet';
import { showDownloadNotice } from './downloadNotice';
import { renderBlob } from './workingRender';

export const MSG = {
  making: '⏳ กำลังสร้างภาพ...',
  downloaded: '✅ ดาวน์โหลดแล้ว',
  noClipboard: '⚠️ เบราว์เซอร์นี้ไม่รองรับการคัดลอกรูป — ใช้ปุ่มดาวน์โหลดแทนครับ',
  copying: '⏳ กำลังคัดลอก...',
  copied: '✅ คัดลอกรูปแล้ว! ไปกด Ctrl+V วางในแชท Facebook / Line ได้เลย',
  copyFailed: '⚠️ คัดลอกไม่สำเร็จ — ลองใช้ปุ่มดาวน์โหลดแทนครับ',
  renderFailed: '⚠️ สร้างภาพไม่สำเร็จ',
} as const;

function docTitle(): string {
  const input = document.getElementById('docTitle') as HTMLInputElement | null;
  return input?.value ?? '';
}

/** Saves the working document as a PNG download named after the document title. */
export async function exportImage(): Promise<void> {
  toast(MSG.making);
  let blob: Blob;
  try {
    blob = await renderBlob();
  } catch (e) {
    console.error('export failed', e);
    toast(MSG.renderFailed);
    return;
  }
  const name = exportFileName(docTitle());
  // The download reads the bytes after this handler returns.
  downloadBlob(blob, name, 60_000);
  toast(MSG.downloaded);
  void showDownloadNotice(name);
}

type ClipboardItemCtor = new (items: Record<string, Blob | Promise<Blob>>) => unknown;

function webClipboard(): { write(items: unknown[]): Promise<void> } | null {
  const ctor = (globalThis as { ClipboardItem?: ClipboardItemCtor }).ClipboardItem;
  const clip = navigator.clipboard as unknown as { write?: (items: unknown[]) => Promise<void> } | undefined;
  return typeof ctor === 'function' && clip && typeof clip.write === 'function' ? (clip as { write(items: unknown[]): Promise<void> }) : null;
}

/**
 * Puts the working document's PNG on the clipboard: through the web view when it
 * can hold pictures, otherwise through the host.
 */
export async function copyImage(): Promise<void> {
  const clip = webClipboard();
  const viaHost = !clip && hasHost();
  if (!clip && !viaHost) {
    toast(MSG.noClipboard);
    return;
  }
  toast(MSG.copying);
  try {
    if (clip) {
      // The write starts inside the click; the bytes follow when the render is done.
      const Item = (globalThis as unknown as { ClipboardItem: ClipboardItemCtor }).ClipboardItem;
      await clip.write([new Item({ 'image/png': renderBlob() })]);
    } else {
      const image = await blobToDataUrl(await renderBlob());
      await invoke('clipboard_write_image', { image });
    }
    toast(MSG.copied);
  } catch (e) {
    console.error('copy failed:', errorText(e));
    toast(MSG.copyFailed);
  }
}

/** The "📋 คัดลอก" and "⬇️ ดาวน์โหลด" buttons of the top bar. */
export function mountExportButtons(container: HTMLElement): void {
  container.replaceChildren();
  const button = (id: string, label: string, run: () => Promise<void>) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'btn ghost';
    b.id = id;
    b.textContent = label;
    b.addEventListener('click', () => void run());
    container.appendChild(b);
  };
  button('copyImageBtn', '📋 คัดลอก', copyImage);
  button('exportImageBtn', '⬇️ ดาวน์โหลด', exportImage);
}
