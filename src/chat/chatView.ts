// The chat view: each service in its own child view of the host, laid exactly over
// the chat host, created the first time its tab is opened and then kept for the run.
// Hidden services are parked off-screen, still running, so they keep receiving
// messages and switching tabs is instant.
import { CURVIEW } from '../shell/app';
import { byId } from '../shell/dom';
import { errorText } from '../shell/host';
import { toast } from '../shell/toast';
import {
  childViewCreate, childViewMove, childViewReload, childViewResize, childViewsAvailable, OFF, onHostEvent, type Rect,
} from './childViews';
import { CHAT_SERVICES, CHAT_URLS, isChatServiceId, loadChatUrls, type ChatServiceId } from './services';
import { chatProxyReady } from './proxy';

/** Child view handles by service, in creation order. */
const chatWV = new Map<ChatServiceId, string>();
/** Creations under way, so a second click does not make a second view. */
const creating = new Map<ChatServiceId, Promise<boolean>>();
let chatCur: ChatServiceId | null = null;
let _chatResizeBound = false;

/** How long after opening a service it is placed again, once the layout has settled. */
export const CHAT_RESHOW_MS = 350;

const inChatView = (): boolean => CURVIEW() === 'chat';

/** The chat host's rectangle in the page's own coordinates (the window's client area). */
export function chatHostRect(): Rect {
  const host = byId('chatHost');
  if (!host) return { x: 0, y: 0, width: 1, height: 1 };
  const r = host.getBoundingClientRect();
  return { x: Math.round(r.left), y: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height) };
}

function markTabs(id: ChatServiceId): void {
  document.querySelectorAll<HTMLElement>('#view-chat .chat-tab[data-chat]').forEach((tab) => {
    tab.classList.toggle('active', tab.dataset.chat === id);
  });
}

function hideHint(): void {
  const hint = byId('chatHint');
  if (hint) hint.hidden = true;
}

/** Shows one service (without one: the service shown last) over the chat host and parks the others. */
export async function chatShow(service?: ChatServiceId | null): Promise<void> {
  const id = service ?? chatCur;
  if (!childViewsAvailable() || !isChatServiceId(id)) return;
  const r = chatHostRect();
  for (const [sid, handle] of [...chatWV]) {
    try {
      // Checked at each step: a view left meanwhile must not come back over it.
      if (sid === id && inChatView()) {
        await childViewMove(handle, r.x, r.y);
        await childViewResize(handle, r.width, r.height);
      } else {
        await childViewMove(handle, OFF.x, OFF.y);
      }
    } catch (e) {
      console.warn('chat: placing', sid, 'failed', e);
    }
  }
  markTabs(id);
  chatCur = id;
}

async function createView(id: ChatServiceId): Promise<boolean> {
  await loadChatUrls();
  // The user's proxy is in force before a service's first request.
  await chatProxyReady();
  const at = inChatView() ? chatHostRect() : { ...OFF, ...sizeOf(chatHostRect()) };
  try {
    const handle = await childViewCreate('cwv-' + id, CHAT_URLS[id], at);
    chatWV.set(id, handle);
    hideHint();
    return true;
  } catch (e) {
    console.error('chat: cannot create the view of', id, errorText(e));
    chatFallback(id);
    return false;
  }
}

const sizeOf = (r: Rect) => ({ width: r.width, height: r.height });

/** Opens a service, creating its view the first time, and shows it. */
export async function chatOpen(id: ChatServiceId): Promise<void> {
  if (!isChatServiceId(id)) return;
  if (!childViewsAvailable()) {
    chatFallback(id);
    return;
  }
  if (!chatWV.has(id)) {
    let made = creating.get(id);
    if (!made) {
      made = createView(id).finally(() => creating.delete(id));
      creating.set(id, made);
    }
    if (!(await made)) return;
  }
  await chatShow(id);
  setTimeout(() => {
    if (inChatView() && chatCur === id) void chatShow(id);
  }, CHAT_RESHOW_MS);
}

function reflow(): void {
  if (inChatView() && chatCur) void chatShow(chatCur);
}

/** Entering the view: the service shown last, or LINE OA the first time. */
export function chatEnter(): void {
  if (!_chatResizeBound) {
    _chatResizeBound = true;
    window.addEventListener('resize', reflow);
    onHostEvent((e) => {
      if (e.type === 'child_error') console.error('chat: view', e.handle, 'failed:', e.error);
      else if (e.type === 'slip_image') checkSlipFromChat(e.image);
      else if (e.type === 'slip_image_failed') toast('❌ ' + e.error);
      else reflow();
    });
  }
  if (!childViewsAvailable()) {
    chatFallback('line');
    return;
  }
  if (chatCur) void chatShow(chatCur);
  else void chatOpen('line');
}

/** Leaving the view: every service parked, so nothing lies over the next view. */
export function chatLeave(): void {
  if (!childViewsAvailable()) return;
  for (const handle of chatWV.values()) childViewMove(handle, OFF.x, OFF.y).catch(() => undefined);
}

/** Reloads every service (their connections start again, on the proxy now in force). */
export function chatReloadAll(): void {
  for (const handle of chatWV.values()) childViewReload(handle).catch(() => undefined);
}

/** Reloads the service shown; nothing when none is. */
export function chatReload(): void {
  const handle = chatCur ? chatWV.get(chatCur) : undefined;
  if (handle) childViewReload(handle).catch(() => undefined);
}

/** Without child views: the hint offers the service in the browser instead. */
export function chatFallback(id: ChatServiceId): void {
  const hint = byId('chatHint');
  if (!hint) return;
  hint.hidden = false;
  hint.replaceChildren();
  const text = document.createElement('div');
  text.append('แชทฝังในตัวโปรแกรมใช้ได้เฉพาะเวอร์ชันเดสก์ท็อป (.exe)', document.createElement('br'));
  const open = document.createElement('button');
  open.type = 'button';
  open.className = 'btn primary';
  open.textContent = 'เปิดในเบราว์เซอร์แทน';
  open.addEventListener('click', () => window.open(CHAT_URLS[id], '_blank', 'noopener'));
  text.append(open);
  hint.append(text);
}

/** The slip panel tells when it opens or closes; the shown service makes room for it. */
export function chatSetSlipOpen(open: boolean): void {
  byId('view-chat')?.classList.toggle('slip-open', !!open);
}

/** The service shown last, for the slip panel and tests. */
export function chatCurrent(): ChatServiceId | null {
  return chatCur;
}

/** Every service's view parked while something of ours must lie on top (a dialog). */
export async function chatWhileCovered<T>(work: () => Promise<T>): Promise<T> {
  chatLeave();
  try {
    return await work();
  } finally {
    if (inChatView() && chatCur) void chatShow(chatCur);
  }
}

/** A picture a chat's "ตรวจสลิปนี้" handed over goes straight to the slip panel. */
function checkSlipFromChat(image: string): void {
  const check = (globalThis as { slipCheckImage?: unknown }).slipCheckImage;
  if (typeof check === 'function') void (check as (image: string) => Promise<void>)(image);
  else console.warn('chat: the slip panel is not part of this build');
}

function toggleSlipPanel(): void {
  const toggle = (globalThis as { slipPanelToggle?: unknown }).slipPanelToggle;
  if (typeof toggle === 'function') (toggle as () => void)();
  else console.warn('chat: the slip panel is not part of this build');
}

/** Binds the tabs of the top bar. */
export function mountChatTabs(): void {
  for (const s of CHAT_SERVICES) {
    document.querySelector(`#view-chat .chat-tab[data-chat="${s.id}"]`)?.addEventListener('click', () => void chatOpen(s.id));
  }
  byId('chatReloadTab')?.addEventListener('click', chatReload);
  byId('chatSlipTab')?.addEventListener('click', toggleSlipPanel);
}
