// Where a batch run's files go: into the dated folder inside the chosen folder,
// through the host, or as downloads where there is no host to write files.
import { downloadBlob } from '../shell/download';
import { errorText, invoke } from '../shell/host';
import { batchDownloadName } from '../sheet';
import { AI_MSG } from './texts';

/** Download output waits this long after each file, so the downloads keep up. */
const DOWNLOAD_PAUSE_MS = 150;

export function sleep(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/** Last part of a full path: the folder's own name. */
export function folderBaseName(path: string): string {
  const parts = path.split(/[\\/]+/).filter(Boolean);
  return parts[parts.length - 1] ?? path;
}

export type FolderOpen = { ok: true; path: string } | { ok: false; message: string };

/** Makes (or finds) the dated folder inside `dir`; a refusal gives the user's message. */
export async function openDatedFolder(dir: string, folderName: string): Promise<FolderOpen> {
  try {
    const path = await invoke<string>('batch_folder', { dir, name: folderName });
    return { ok: true, path };
  } catch (e) {
    const why = errorText(e);
    console.warn('batch folder:', why);
    return { ok: false, message: why.startsWith('no_permission') ? AI_MSG.noPermission : AI_MSG.mkdirFailed };
  }
}

/**
 * A blob's bytes in base64 (no data-URL prefix), made by the web view's own reader
 * off the page's thread: building the text in script holds the interface about a
 * second for a sheet's PNG.
 */
export function blobBase64(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => {
      const url = String(reader.result);
      resolve(url.slice(url.indexOf(',') + 1));
    };
    reader.onerror = () => reject(reader.error ?? new Error('cannot read the picture'));
    reader.readAsDataURL(blob);
  });
}

/** Writes one PNG into a folder through the host (create or replace). */
export async function writeToFolder(dir: string, fileName: string, png: Blob): Promise<void> {
  await invoke('batch_write', { dir, name: fileName, data: await blobBase64(png) });
}

/** Offers one PNG as a download, named after the dated folder, then pauses. */
export async function writeAsDownload(folderName: string, fileName: string, png: Blob): Promise<void> {
  downloadBlob(png, batchDownloadName(folderName, fileName));
  await sleep(DOWNLOAD_PAUSE_MS);
}
