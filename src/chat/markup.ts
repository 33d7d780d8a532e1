// Markup of the chat view: the top bar (service tabs, reload, slip check, IP chip),
// the chat host the child views lie over, and the place of the slip panel.
import { CHAT_SERVICES } from './services';

const SVG_NS = 'http://www.w3.org/2000/svg';

// Our own drawing of a transfer slip with a check mark, for the slip-check tab.
const SLIP_ICON =
  'data:image/svg+xml,' +
  encodeURIComponent(
    `<svg xmlns="${SVG_NS}" viewBox="0 0 24 24" width="24" height="24">` +
      '<path d="M5 2h11l3 3v17l-2-1.2-2 1.2-2-1.2-2 1.2-2-1.2-2 1.2-2-1.2z" fill="#f4f5f7"/>' +
      '<path d="M8 7h8M8 10h6" stroke="#9aa0aa" stroke-width="1.4" stroke-linecap="round"/>' +
      '<circle cx="15.5" cy="16" r="4.5" fill="#3ddc84"/>' +
      '<path d="M13.4 16l1.5 1.5 2.8-2.9" fill="none" stroke="#fff" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>' +
      '</svg>',
  );

const tabs = CHAT_SERVICES.map(
  (s) =>
    `<button class="chat-tab" type="button" data-chat="${s.id}"><span class="chat-tab-icon" aria-hidden="true">${s.icon}</span><span>${s.label}</span></button>`,
).join('');

export const CHAT_MARKUP = `
<div class="chat-topbar">
  <div class="chat-tabs">
    ${tabs}
    <button class="chat-tab chat-tab-tool" type="button" id="chatReloadTab" title="โหลดใหม่">⟳</button>
    <button class="chat-tab chat-tab-tool" type="button" id="chatSlipTab" title="Verify Slip"><img src="${SLIP_ICON}" alt="Verify Slip" width="18" height="18"></button>
  </div>
  <button class="ip-chip" type="button" id="ipChip">—</button>
</div>
<div class="chat-body">
  <div class="chat-host" id="chatHost">
    <div class="chat-hint" id="chatHint"><div class="chat-spinner" aria-hidden="true"></div><div>กำลังเปิดแชท…</div></div>
  </div>
  <div class="chat-slip-panel" id="slipPanel"></div>
</div>`;
