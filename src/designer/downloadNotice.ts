// After a download in the program: a notice above the stage that says which folder
// the picture went into, with a button that opens that folder.
import { errorText, hasHost, invoke } from '../shell/host';

const NOTICE_ID = 'downloadNotice';

/** The host's download folder, or null when the host cannot say. */
async function downloadFolder(): Promise<string | null> {
  try {
    const answer = await invoke<{ path?: unknown } | null>('download_dir');
    return answer && typeof answer.path === 'string' && answer.path ? answer.path : null;
  } catch (e) {
    console.warn('download folder unknown:', errorText(e));
    return null;
  }
}

export function hideDownloadNotice(): void {
  document.getElementById(NOTICE_ID)?.remove();
}

function noticeNode(fileName: string, folder: string | null): HTMLElement {
  const box = document.createElement('div');
  box.id = NOTICE_ID;
  box.className = 'download-notice';
  box.setAttribute('role', 'status');
  const text = document.createElement('span');
  text.className = 'download-notice-text';
  // File and folder names are shown as text, never as markup.
  text.textContent = folder
    ? `✅ บันทึก “${fileName}” ไว้ในโฟลเดอร์ ${folder}`
    : `✅ บันทึก “${fileName}” ไว้ในโฟลเดอร์ดาวน์โหลด (Downloads)`;
  box.appendChild(text);
  if (folder) {
    const open = document.createElement('button');
    open.type = 'button';
    open.className = 'btn ghost download-notice-open';
    open.textContent = '📂 เปิดโฟลเดอร์';
    open.addEventListener('click', () => {
      invoke('open_folder', { path: folder }).catch((e) => console.warn('open folder:', errorText(e)));
    });
    box.appendChild(open);
  }
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'download-notice-close';
  close.title = 'ปิด';
  close.textContent = '✕';
  close.addEventListener('click', hideDownloadNotice);
  box.appendChild(close);
  return box;
}

/** Tells where a download went; in a plain browser its own download list already does. */
export async function showDownloadNotice(fileName: string): Promise<void> {
  if (!hasHost()) return;
  const folder = await downloadFolder();
  const area = document.querySelector('.dz-center');
  if (!area) return;
  hideDownloadNotice();
  area.appendChild(noticeNode(fileName, folder));
}
