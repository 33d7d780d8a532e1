// The slip panel in the chat view: opening and closing, the two modes, the intake of
// pictures (paste, screen capture, a file, a picture handed over from a chat) and the
// offline reading.
import { CURVIEW } from '../../shell/app';
import { onViewEnter } from '../../shell/viewHooks';
import { errorText, hasHost, invoke } from '../../shell/host';
import { setSlipBackToMain, slipCfgOpen, wireAccountPages } from '../accounts/accountsView';
import { blobToDataUrl } from '../../shell/files';
import { slipBanksGet } from '../accounts/accountsModel';
import { slipProcessApi, slipRefreshCredits, slipSvcSave } from '../api/apiView';
import { parseSlip, withSlipQr } from '../slipEngine';
import { slipClipboardImage, slipReadImage, slipStageLabel } from '../slipOcr';
import { showPreview } from './cardView';
import { $, globalFn, show } from './el';
import { SLIP_PANEL_HTML } from './panelMarkup';
import { slipShowOCR } from './resultView';
import { setStartText, setStatus, slipSetProgress } from './status';

export type SlipMode = 'off' | 'api';

let mode: SlipMode = 'off';

export function slipMode(): SlipMode {
  return mode;
}

function panel(): HTMLElement | null {
  return $('slipPanel');
}

export function slipPanelIsOpen(): boolean {
  return !!panel()?.classList.contains('open');
}

/** Opens or closes the panel; the chat lays its shown service out beside it again. */
export function slipToggle(open = !slipPanelIsOpen()): void {
  ensureSlipPanel();
  const p = panel();
  if (!p) return;
  p.classList.toggle('open', open);
  p.setAttribute('aria-hidden', String(!open));
  const setOpen = globalFn<(open: boolean) => void>('chatSetSlipOpen');
  if (setOpen) setOpen(open);
  else {
    const host = $('chatHost');
    if (host) host.style.marginRight = open ? '330px' : '';
  }
  setTimeout(() => {
    const chatShow = globalFn<(id: string) => void>('chatShow');
    const cur = (globalThis as { chatCur?: unknown }).chatCur;
    if (chatShow && CURVIEW() === 'chat' && typeof cur === 'string' && cur) chatShow(cur);
  }, 30);
}

export function slipTab(next: string): void {
  mode = next === 'api' ? 'api' : 'off';
  for (const [id, m] of [['slipTabApi', 'api'], ['slipTabOff', 'off']] as const) $(id)?.classList.toggle('active', m === mode);
  show('slipModeOff', mode === 'off');
  show('slipModeApi', mode === 'api');
  show('slipCfg', false);
  show('slipAcct', false);
  show('slipTabs', true);
  show('slipMain', true);
  $('slipResult')?.replaceChildren();
  showPreview(null);
  setStartText(mode);
  if (mode === 'api') void slipRefreshCredits();
}

/** Intake waits until the shop has an account to check receivers against. */
export function slipGuard(): boolean {
  if (slipBanksGet().length) return true;
  slipCfgOpen();
  return false;
}

export function slipDispatch(image: string): Promise<void> {
  return mode === 'api' ? slipProcessApi(image) : slipProcessImage(image);
}

/** The offline pipeline: the host's text recognition, then the reader. */
export async function slipProcessImage(image: string): Promise<void> {
  $('slipResult')?.replaceChildren();
  showPreview(null);
  setStatus('');
  if (!hasHost()) {
    setStatus('❌ ระบบอ่านสลิปไม่พร้อม', true);
    showPreview(image);
    return;
  }
  slipSetProgress(0, 'กำลังเตรียม…');
  try {
    const reading = await slipReadImage(image, (stage, fraction) => slipSetProgress(fraction, slipStageLabel(stage)));
    slipSetProgress(1, 'เกือบเสร็จ…');
    const result = await withSlipQr(await parseSlip(reading.text), reading.qr);
    slipShowOCR(result, image, reading.rawText);
  } catch (e) {
    setStatus('❌ อ่านสลิปไม่สำเร็จ: ' + errorText(e), true);
    showPreview(image);
  }
}

/** The first picture of the web view's own clipboard access, when it has any. */
async function webClipboardImage(): Promise<string | null> {
  const items = await navigator.clipboard.read();
  for (const item of items) {
    const type = item.types.find((t) => t.startsWith('image/'));
    if (type) return blobToDataUrl(await item.getType(type));
  }
  return null;
}

export async function slipPaste(): Promise<void> {
  if (!slipGuard()) return;
  setStatus('กำลังอ่านรูปที่คัดลอก…');
  let image: string | null;
  try {
    image = hasHost() ? await slipClipboardImage() : await webClipboardImage();
  } catch {
    setStatus('อ่านคลิปบอร์ดไม่ได้ — คลิกที่แถบนี้แล้วกด Ctrl+V แทนครับ', true);
    return;
  }
  if (!image) {
    setStatus('ไม่พบรูปในคลิปบอร์ด — คลิกขวาที่สลิป → Copy image ก่อน แล้วกดปุ่มนี้อีกที (หรือคลิกที่แถบนี้แล้ว Ctrl+V)', true);
    return;
  }
  await slipDispatch(image);
}

export async function slipCapture(): Promise<void> {
  if (!slipGuard()) return;
  if (!hasHost()) {
    setStatus('⚠️ ต้องรันในโปรแกรม (เดสก์ท็อป) ถึงจะแคปจอได้', true);
    return;
  }
  setStatus('กำลังจับสลิปในจอ…');
  let image: string;
  try {
    image = await invoke<string>('capture_screen');
  } catch (e) {
    setStatus('❌ แคปจอไม่สำเร็จ: ' + errorText(e), true);
    return;
  }
  await slipDispatch(image);
}

async function slipFromFile(input: HTMLInputElement): Promise<void> {
  const file = input.files?.[0];
  input.value = '';
  if (!file || !slipGuard()) return;
  try {
    await slipDispatch(await blobToDataUrl(file));
  } catch {
    setStatus('อ่านรูปไม่ได้', true);
  }
}

/** A picture handed over from elsewhere (a chat's "check this slip"): opens the panel and checks it. */
export async function slipCheckImage(image: string): Promise<void> {
  if (typeof image !== 'string' || !image.startsWith('data:image/')) return;
  ensureSlipPanel();
  if (!slipPanelIsOpen()) slipToggle(true);
  if (!slipGuard()) return;
  await slipDispatch(image);
}

/** Ctrl+V anywhere while the panel is open: the first pasted picture, if any. */
function onPaste(e: ClipboardEvent): void {
  if (!slipPanelIsOpen() || !e.clipboardData) return;
  const item = Array.from(e.clipboardData.items).find((i) => i.type.startsWith('image'));
  const file = item?.getAsFile();
  if (!file) return;
  e.preventDefault();
  if (!slipGuard()) return;
  void blobToDataUrl(file).then(slipDispatch, () => setStatus('อ่านรูปไม่ได้', true));
}

let documentWired = false;

/** Page-wide handlers, registered once: Ctrl+V, and closing the right-click menu. */
function wireDocument(): void {
  if (documentWired) return;
  documentWired = true;
  document.addEventListener('paste', onPaste);
  document.addEventListener('click', (e) => {
    const menu = $('slipMenu');
    if (menu && !menu.contains(e.target as Node)) menu.hidden = true;
  });
  document.addEventListener('keydown', (e) => {
    const menu = $('slipMenu');
    if (menu && e.key === 'Escape') menu.hidden = true;
  });
}

function wireMenu(): void {
  const menu = $('slipMenu');
  const main = $('slipMain');
  if (!menu || !main) return;
  main.addEventListener('contextmenu', (e) => {
    if ((e.target as HTMLElement).closest('input, textarea, pre')) return;
    e.preventDefault();
    const box = panel()!.getBoundingClientRect();
    menu.style.left = Math.max(0, Math.min(e.clientX - box.left, box.width - 200)) + 'px';
    menu.style.top = e.clientY - box.top + 'px';
    menu.hidden = false;
  });
  menu.addEventListener('click', (e) => {
    const act = (e.target as HTMLElement).closest<HTMLElement>('[data-act]')?.dataset.act;
    menu.hidden = true;
    if (act === 'paste') void slipPaste();
    else if (act === 'capture') void slipCapture();
    else if (act === 'file') $('slipFile')?.click();
    else if (act === 'settings') slipCfgOpen();
  });
}

/**
 * Puts the panel into the chat view: into its #slipPanel, or into one made here when
 * the chat view has none. Run again when the chat view's markup was replaced.
 */
export function ensureSlipPanel(): void {
  if ($('slipMain')) return;
  let p = panel();
  if (!p) {
    const chat = $('view-chat');
    if (!chat) return;
    p = document.createElement('aside');
    p.id = 'slipPanel';
    chat.append(p);
  }
  p.classList.add('slip-panel');
  p.setAttribute('aria-hidden', String(!p.classList.contains('open')));
  p.innerHTML = SLIP_PANEL_HTML;
  $('slipClose')?.addEventListener('click', () => slipToggle(false));
  $('slipGear')?.addEventListener('click', slipCfgOpen);
  $('slipTabApi')?.addEventListener('click', () => slipTab('api'));
  $('slipTabOff')?.addEventListener('click', () => slipTab('off'));
  $('slipPasteBtn')?.addEventListener('click', () => void slipPaste());
  $('slipCaptureBtn')?.addEventListener('click', () => void slipCapture());
  const file = $<HTMLInputElement>('slipFile');
  $('slipFileBtn')?.addEventListener('click', () => file?.click());
  file?.addEventListener('change', () => void slipFromFile(file));
  $('slipKeySave')?.addEventListener('click', () => void slipSvcSave());
  wireAccountPages();
  wireMenu();
  slipTab(mode);
}

export function mountSlipPanel(): void {
  setSlipBackToMain(() => slipTab(mode));
  wireDocument();
  ensureSlipPanel();
  onViewEnter('chat', ensureSlipPanel);
}
