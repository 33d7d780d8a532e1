// The update notice: asks the cloud service once per start and shows a banner when
// it offers a newer version than these pages.
import { cloudVersion, type VersionAnswer } from './cloud';
import { hasHost, invoke } from './host';
import { toast } from './toast';
import { compareVersions } from './versions';

export const APP_VERSION = '1.2.0';

let offered: VersionAnswer | null = null;

function banner(): HTMLElement | null {
  return document.getElementById('updateBanner');
}

function showBanner(answer: VersionAnswer): void {
  const el = banner();
  if (!el) return;
  const text = document.createElement('span');
  text.append('มีเวอร์ชันใหม่ ');
  const version = document.createElement('b');
  version.textContent = 'v' + String(answer.version);
  text.append(version);
  if (answer.notes) text.append(' — ' + String(answer.notes));
  const download = document.createElement('button');
  download.type = 'button';
  download.className = 'btn primary';
  download.textContent = 'ดาวน์โหลด';
  download.addEventListener('click', doUpdateDownload);
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'update-close';
  close.textContent = '✕';
  close.addEventListener('click', () => {
    el.hidden = true;
  });
  el.replaceChildren(text, download, close);
  el.hidden = false;
}

export async function checkUpdate(): Promise<void> {
  const answer = await cloudVersion();
  if (!answer || typeof answer.version !== 'string' || !answer.version) return;
  if (compareVersions(answer.version, APP_VERSION) <= 0) return;
  offered = answer;
  showBanner(answer);
}

export function doUpdateDownload(): void {
  const url = offered?.url;
  if (!url) {
    toast('ยังไม่มีลิงก์ดาวน์โหลด — ติดต่อผู้ขาย');
    return;
  }
  if (hasHost()) {
    invoke('open_folder', { path: String(url) }).catch(() => undefined);
  } else {
    window.open(String(url), '_blank', 'noopener');
  }
}
