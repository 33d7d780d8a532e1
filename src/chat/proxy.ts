// The chat views' proxy: the user's choice kept in the store, and what the host has
// put in force for the chat views' connections. The chip shows only the latter.
import { hasHost, invoke } from '../shell/host';
import { KEYS } from '../shell/keys';
import { load, save } from '../shell/store';

/** The proxy in force: an address, '' for direct connections, null while unknown. */
let applied: string | null = null;
let ready: Promise<void> | null = null;
const listeners: Array<(proxy: string | null) => void> = [];

export function chatProxyApplied(): string | null {
  return applied;
}

export function onChatProxyChange(fn: (proxy: string | null) => void): void {
  listeners.push(fn);
}

export function storedChatProxy(): string {
  return load<string>(KEYS.chatProxy, '', (v) => typeof v === 'string');
}

/** Puts `address` in force for the chat views; the host's normalised answer. Rejects with its error text. */
export async function applyChatProxy(address: string): Promise<string> {
  const answer = await invoke<{ proxy?: unknown }>('chat_proxy', { address });
  if (typeof answer?.proxy !== 'string') throw 'chat_proxy: no answer';
  applied = answer.proxy;
  for (const fn of listeners) fn(applied);
  return applied;
}

/** Applies and stores a new choice; false when it could not be stored (it is in force for this run). */
export async function setChatProxy(address: string): Promise<{ proxy: string; stored: boolean }> {
  const proxy = await applyChatProxy(address);
  return { proxy, stored: save(KEYS.chatProxy, proxy) };
}

/** The stored choice is in force (once per run, before the first chat view is made). */
export function chatProxyReady(): Promise<void> {
  if (!hasHost()) return Promise.resolve();
  ready ??= applyChatProxy(storedChatProxy()).then(
    () => undefined,
    // A stored address the host refuses: connect directly and say so.
    (e) => {
      console.error('chat: stored proxy refused', e);
      return applyChatProxy('').then(() => undefined, (e2) => console.error('chat: proxy unknown', e2));
    },
  );
  return ready;
}
