// Where a batch run's files go: into the dated folder inside the chosen folder,
// through the host, or as downloads where there is no host to write files.
import { downloadBlob } from '../shell/download';
import { errorText, invoke } from '../shell/host';
import { batchDownloadName, postFromWorker } from '../sheet';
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

/** Where the host takes posted picture bytes, and the header that carries the run's token. */
const WRITE_ROUTE = '/.host/write';
const TOKEN_HEADER = 'X-Tavelon-Token';

let token: Promise<string> | null = null;

/** The host's token for posted writes, asked once per page. */
function writeToken(): Promise<string> {
  token ??= invoke<string>('write_token').catch((e: unknown) => {
    token = null;
    throw e;
  });
  return token;
}

/** The bytes posted by a worker (off the page's thread), or by the page where no worker can. */
async function post(url: string, headers: Record<string, string>, png: Uint8Array): Promise<{ status: number; text: string }> {
  const fromWorker = await postFromWorker(url, headers, png);
  if (fromWorker) return fromWorker;
  // Bytes, never a blob: the host cannot read a blob-backed request body.
  const res = await fetch(url, { method: 'POST', headers, body: png as Uint8Array<ArrayBuffer> });
  return { status: res.status, text: await res.text() };
}

/**
 * Writes one PNG into a folder through the host (create or replace): the bytes
 * go as the body of a request to the program's own scheme, several times faster
 * than base64 text through the bridge. The bytes are used up. Rejects with the
 * host's error text.
 */
export async function writeToFolder(dir: string, fileName: string, png: Uint8Array): Promise<void> {
  const query = new URLSearchParams({ dir, name: fileName });
  const headers = { [TOKEN_HEADER]: await writeToken(), 'Content-Type': 'application/octet-stream' };
  const res = await post(`${WRITE_ROUTE}?${query}`, headers, png);
  let answer: { ok?: boolean; error?: unknown };
  try {
    answer = JSON.parse(res.text) as typeof answer;
  } catch {
    throw `write: the host answered ${res.status}`;
  }
  if (!answer.ok) throw typeof answer.error === 'string' ? answer.error : `write: the host answered ${res.status}`;
}

/** Offers one PNG as a download, named after the dated folder, then pauses. */
export async function writeAsDownload(folderName: string, fileName: string, png: Uint8Array): Promise<void> {
  downloadBlob(new Blob([png as Uint8Array<ArrayBuffer>], { type: 'image/png' }), batchDownloadName(folderName, fileName));
  await sleep(DOWNLOAD_PAUSE_MS);
}
