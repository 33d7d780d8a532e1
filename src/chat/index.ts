// The chat view joins the page: its markup, tabs and chip, entering and leaving, and
// the operations other views and the slip panel call by name.
import './chat.css';
import type { Subsystem } from '../shell/subsystem';
import { byId } from '../shell/dom';
import { CHAT_MARKUP } from './markup';
import {
  chatCurrent, chatEnter, chatFallback, chatHostRect, chatLeave, chatOpen, chatReload, chatReloadAll, chatSetSlipOpen,
  chatShow, chatWhileCovered, mountChatTabs,
} from './chatView';
import { chatProxyEdit, startIpChip } from './ipChip';
import { CHAT_URLS } from './services';

export const chat: Subsystem = {
  name: 'chat',
  markup: { chat: CHAT_MARKUP },
  mount: () => {
    mountChatTabs();
    byId('ipChip')?.addEventListener('click', () => void chatProxyEdit(chatWhileCovered, chatReloadAll));
    startIpChip();
  },
  enter: { chat: chatEnter },
  leave: { chat: chatLeave },
  globals: {
    CHAT_URLS, chatEnter, chatLeave, chatOpen, chatShow, chatReload, chatHostRect, chatFallback, chatSetSlipOpen,
    chatCurrent,
  },
  // The slip panel re-places the shown service with `chatShow(chatCur)` after it opens or closes.
  getters: { chatCur: chatCurrent },
};
