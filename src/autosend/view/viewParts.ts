// Pieces of the auto tab: the banner, the mode cards, the local panel and the
// relay panels. Every text from records or the service goes in as text.
import { localGroups, type LineMode } from '../autoStore';
import { btn, h, para } from './dom';
import { lineErrMsg, relay } from '../relay/relayState';

export interface PanelActions {
  setMode(mode: LineMode): void;
  launch(): void;
  testOpenChat(): void;
  addLocal(): void;
  testLocal(name: string): void;
  removeLocal(name: string): void;
  connect(): void;
  guide(): void;
  disconnect(): void;
  refresh(): void;
  link(): void;
  unlink(id: string): void;
  contact(): void;
}

export function banner(): HTMLElement {
  const box = h('div', 'auto-banner');
  const title = h('div', 'auto-banner-title', 'ส่งใบแนวทางเข้ากลุ่มไลน์อัตโนมัติ');
  title.append(' ', h('span', 'auto-tag', 'BETA'));
  box.append(title, para('auto-banner-line',
    'ตั้งเวลาไว้ พอถึงเวลาโปรแกรมจะสุ่มสร้างใบจากเท็มเพลตแล้วส่งเข้ากลุ่มให้เอง · ', { b: 'ต้องเปิดโปรแกรมค้างไว้' },
    'ตอนถึงเวลา (เลยเวลาเกิน 20 นาทีจะข้ามรอบนั้น)'));
  return box;
}

const MODE_CARDS: ReadonlyArray<{ mode: LineMode; title: string; line: string; badge?: string }> = [
  { mode: 'local', title: 'ส่งด้วยไลน์ในคอม', line: 'ฟรี ไม่ใช้ API · ต้องเปิด LINE PC + โปรแกรมค้าง', badge: 'ฟรีจริง' },
  { mode: 'byo', title: 'ใช้ API ของตนเอง', line: 'เชื่อม token เอง · จ่ายตาม LINE OA จริงของคุณ' },
  { mode: 'central', title: 'ใช้ TORVEX API', line: 'ง่าย ไม่ต้องตั้งค่า · ซื้อเครดิตจากผู้ขาย' },
];

export function modeCards(current: LineMode, a: PanelActions): HTMLElement {
  const row = h('div', 'auto-modes');
  for (const m of MODE_CARDS) {
    const card = btn('auto-mode' + (m.mode === current ? ' on' : ''), '', () => a.setMode(m.mode));
    card.dataset.mode = m.mode;
    card.append(h('div', 'auto-mode-title', m.title), h('div', 'auto-mode-line', m.line));
    if (m.badge) card.append(h('span', 'auto-badge', m.badge));
    row.append(card);
  }
  return row;
}

function header(title: string, count: string, ...links: HTMLElement[]): HTMLElement {
  const row = h('div', 'auto-head');
  row.append(h('h4', '', title), h('span', 'auto-count', count), ...links);
  return row;
}

function groupCard(name: string, sub: string, actions: HTMLElement[]): HTMLElement {
  const card = h('div', 'auto-group');
  card.append(h('div', 'auto-group-name', name), h('div', 'auto-muted', sub), h('span', 'auto-pill ready', 'พร้อมส่ง'));
  const acts = h('div', 'auto-acts');
  acts.append(...actions);
  card.append(acts);
  return card;
}

/** A card with a title, a line of explanation and its buttons. */
function introCard(cls: string, title: string, text: string, ...buttons: HTMLElement[]): HTMLElement {
  const card = h('div', cls);
  const acts = h('div', 'auto-acts');
  acts.append(...buttons);
  card.append(h('h4', '', title), para('auto-muted', text), acts);
  return card;
}

export function localPanel(a: PanelActions): HTMLElement {
  const box = h('div', 'auto-panel auto-local');
  const intro = introCard('auto-card', 'ส่งด้วยไลน์ในคอมของคุณ (ฟรี)',
    'โปรแกรมสร้างรูป ค้นหากลุ่มใน LINE วางรูปแล้วกดส่งให้เอง ไม่มีค่าใช้จ่าย · ต้องเปิด LINE PC แบบหน้าต่างกว้างและล็อกอินไว้ และเปิดโปรแกรมนี้ค้างไว้ตอนถึงเวลา',
    btn('btn primary auto-launch', 'เปิด LINE PC', a.launch), btn('btn ghost auto-test-open', 'ทดสอบส่งเข้าแชทที่เปิดอยู่', a.testOpenChat));
  const groups = localGroups();
  box.append(intro, header('กลุ่มปลายทาง (ไลน์ในคอม)', String(groups.length), btn('auto-link auto-add-local', '＋ เพิ่มกลุ่ม', a.addLocal)));
  const list = h('div', 'auto-groups');
  for (const g of groups) {
    list.append(groupCard(g, 'ค้นหาชื่อนี้ใน LINE', [
      btn('btn ghost auto-small', 'ทดสอบ', () => a.testLocal(g)),
      btn('btn ghost auto-small danger-text', 'ลบ', () => a.removeLocal(g)),
    ]));
  }
  const add = btn('auto-group auto-add', '', a.addLocal);
  add.append(h('div', 'auto-group-name', 'เพิ่มกลุ่ม'), h('div', 'auto-muted', 'พิมพ์ชื่อกลุ่มให้ตรงกับใน LINE'));
  list.append(add);
  box.append(list, para('auto-warn', 'BETA · LINE ต้องเปิดแบบหน้าต่างกว้าง (รายชื่อแชทและห้องแชทอยู่ข้างกัน) · ระหว่างส่ง หน้าต่าง LINE จะเด้งขึ้นมาด้านหน้าครู่หนึ่ง ห้ามขยับเมาส์'));
  return box;
}

function linkedCards(a: PanelActions, addCard: HTMLElement): HTMLElement {
  const list = h('div', 'auto-groups');
  if (!relay.lineLoaded) {
    list.append(h('div', 'auto-muted', 'กำลังโหลด...'));
    return list;
  }
  for (const g of relay.lineGroups) {
    list.append(groupCard(g.name, 'ผูกกับบัญชีนี้แล้ว', [btn('btn ghost auto-small danger-text', 'ยกเลิก', () => a.unlink(g.group_id))]));
  }
  list.append(addCard);
  return list;
}

/** The warning strip of the last failed load, except for the two codes shown elsewhere. */
function loadErrStrip(): HTMLElement | null {
  const code = relay.lineLoadErr;
  if (!code || code === 'bad_response' || code === 'connect_first') return null;
  return para('auto-warn auto-load-err', lineErrMsg(code));
}

function addLinkCard(title: string, sub: string, a: PanelActions): HTMLElement {
  const add = btn('auto-group auto-add auto-add-linked', '', a.link);
  add.append(h('div', 'auto-group-name', title), h('div', 'auto-muted', sub));
  return add;
}

export function connectPanel(a: PanelActions): HTMLElement {
  return introCard('auto-panel auto-card auto-connect', 'ยังไม่ได้เชื่อมไลน์ของคุณ',
    'เชื่อม LINE OA ของคุณเองเพื่อส่งฟรี — ไม่ต้องซื้อเครดิต ส่งไม่จำกัด (ทำครั้งเดียว)',
    btn('btn primary auto-connect-open', 'เชื่อมไลน์ของฉัน', a.connect), btn('btn ghost', 'ดูวิธีทำทีละขั้น', a.guide));
}

export function ownPanel(a: PanelActions): HTMLElement {
  const box = h('div', 'auto-panel auto-own');
  const bar = h('div', 'auto-card auto-own-bar');
  bar.append(h('div', 'auto-own-name', 'เชื่อมแล้ว: ' + (relay.lineOwn?.name || 'LINE OA ของคุณ')),
    h('div', 'auto-muted', 'ส่งฟรีด้วยไลน์ของคุณ · ไม่จำกัด'), btn('btn ghost auto-disconnect', 'ยกเลิกเชื่อม', a.disconnect));
  box.append(bar, header('กลุ่ม LINE ที่ผูกไว้', String(relay.lineGroups.length), btn('auto-link auto-refresh', 'รีเฟรช', a.refresh)));
  const strip = loadErrStrip();
  if (strip) box.append(strip);
  box.append(linkedCards(a, addLinkCard('เพิ่มกลุ่มไลน์', 'ไลน์ของคุณ · ไม่จำกัดจำนวน', a)));
  return box;
}

/** The slot bar's fill in percent. */
export function slotFill(used: number, total: number): number {
  return total > 0 ? Math.min(100, Math.round((used / total) * 100)) : 0;
}

export function centralPanel(a: PanelActions): HTMLElement {
  const box = h('div', 'auto-panel auto-central');
  const used = relay.lineGroups.length;
  const total = relay.lineSlots;
  const figures = h('div', 'auto-figures');
  const credits = h('div', 'auto-card auto-figure');
  credits.append(h('div', 'auto-muted', 'เครดิตส่งคงเหลือ'), h('div', 'auto-big auto-credits', relay.lineLoaded ? String(relay.lineCredits) : '…'),
    h('div', '', 'ครั้ง'), h('div', 'auto-muted', 'ส่ง 1 กลุ่ม = 1 เครดิต'));
  const slots = h('div', 'auto-card auto-figure');
  const bar = h('div', 'auto-bar');
  const fill = h('div', 'auto-bar-fill');
  fill.style.width = slotFill(used, total) + '%';
  bar.append(fill);
  slots.append(h('div', 'auto-muted', 'ช่องกลุ่มไลน์'), h('div', 'auto-big auto-slots', used + '/' + total + ' ช่อง'), bar);
  figures.append(credits, slots);
  box.append(figures, header('กลุ่ม LINE ที่ผูกไว้', used + '/' + total,
    btn('auto-link auto-refresh', 'รีเฟรช', a.refresh), btn('auto-link', 'ซื้อช่องเพิ่ม', a.contact)));
  const strip = loadErrStrip();
  if (strip) box.append(strip);
  let add: HTMLElement;
  if (used >= total) {
    add = h('div', 'auto-group auto-add auto-full');
    add.append(h('div', 'auto-group-name', 'ช่องเต็มแล้ว (' + used + '/' + total + ')'), h('div', 'auto-muted', 'ซื้อช่องเพิ่มเพื่อผูกกลุ่มมากขึ้น'),
      btn('btn ghost auto-small', 'ติดต่อซื้อช่องเพิ่ม', a.contact));
  } else {
    add = addLinkCard('เพิ่มกลุ่มไลน์', 'เหลือ ' + (total - used) + ' ช่อง (' + used + '/' + total + ')', a);
  }
  box.append(linkedCards(a, add));
  return box;
}
