// The three chat services, their tabs and their addresses. The addresses are settings
// of the program's build; the host tells them (tests point them at local pages).
import { ICONS } from '../sheet/catalog/icons';
import { invoke } from '../shell/host';

export type ChatServiceId = 'line' | 'whatsapp' | 'messenger';

export interface ChatService {
  id: ChatServiceId;
  label: string;
  /** SVG markup of the tab's 18 × 18 icon */
  icon: string;
}

export const CHAT_SERVICES: readonly ChatService[] = [
  { id: 'line', label: 'LINE OA', icon: ICONS.line },
  { id: 'whatsapp', label: 'WhatsApp', icon: ICONS.whatsapp },
  { id: 'messenger', label: 'Messenger', icon: ICONS.facebook },
];

/** The built-in addresses, used when the pages run without the host. */
export const CHAT_URLS: Record<ChatServiceId, string> = {
  line: 'https://chat.line.biz/',
  whatsapp: 'https://web.whatsapp.com/',
  messenger: 'https://www.facebook.com/',
};

export function isChatServiceId(id: unknown): id is ChatServiceId {
  return CHAT_SERVICES.some((s) => s.id === id);
}

let asked: Promise<void> | null = null;

/** Takes the host's addresses once per run; the built-in ones stay when it cannot tell. */
export function loadChatUrls(): Promise<void> {
  asked ??= invoke<Partial<Record<ChatServiceId, unknown>>>('chat_services').then(
    (urls) => {
      for (const s of CHAT_SERVICES) {
        const url = urls?.[s.id];
        if (typeof url === 'string' && /^https?:\/\//i.test(url)) CHAT_URLS[s.id] = url;
      }
    },
    (e) => console.error('chat: no service addresses from the host', e),
  );
  return asked;
}
