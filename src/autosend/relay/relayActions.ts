// The relay's actions: loading the linked groups, connecting and disconnecting an
// own channel, linking and unlinking groups, the once-per-run notice and the
// seller contact. The channel's token and secret go to the cloud service only:
// they are read from the dialog, sent, and not kept anywhere.
import { invoke } from '../../shell/host';
import { closeModal, openModalCard, uiConfirm } from '../../shell/modal';
import { CURRENT_USER } from '../../shell/session';
import { toast } from '../../shell/toast';
import { autoJobs } from '../autoStore';
import { btn, h, para, q } from '../view/dom';
import { redrawAuto } from '../redraw';
import { errCode, lineCall, lineErrMsg, lineGroupName, relay, takeGroupsAnswer } from './relayState';
import { LINE_DEVELOPERS_URL, LINE_OA_MANAGER_URL, SELLER_CONTACT_URL, webhookUrl } from './settings';

export async function refreshLineGroups(quiet = false): Promise<void> {
  if (!CURRENT_USER()) return;
  const answer = await lineCall('/line/groups');
  takeGroupsAnswer(answer);
  redrawAuto();
  if (!answer.ok && !quiet) toast(lineErrMsg(relay.lineLoadErr));
}

export function openExternal(url: string): void {
  if (!/^https?:\/\//i.test(url)) return;
  invoke('open_folder', { path: url }).catch(() => window.open(url, '_blank', 'noopener'));
}

export function contactShop(): void {
  openExternal(SELLER_CONTACT_URL);
  toast('เปิดไลน์ร้าน — ทักเพื่อซื้อช่องกลุ่ม/เครดิตเพิ่มได้เลย');
}

async function copyText(text: string, done: string): Promise<void> {
  try {
    if (!navigator.clipboard) throw new Error('no clipboard');
    await navigator.clipboard.writeText(text);
    toast(done);
  } catch {
    toast('คัดลอกไม่ได้ในเครื่องนี้');
  }
}

export function copyWebhook(): Promise<void> {
  return copyText(webhookUrl(), 'คัดลอก Webhook URL แล้ว');
}

function dialog(title: string, tag?: string): HTMLElement {
  const card = openModalCard(closeModal, { cardClass: 'auto-dialog' });
  const head = h('h3', 'modal-title', title);
  if (tag) head.append(' ', h('span', 'auto-tag', tag));
  card.append(head);
  return card;
}

function webhookBox(): HTMLElement {
  const box = h('div', 'auto-webhook');
  box.append(h('div', 'auto-muted', 'ตั้ง Webhook URL ในคอนโซล LINE เป็น:'), h('code', 'auto-code', webhookUrl()));
  box.append(btn('btn ghost', 'คัดลอก URL', () => void copyWebhook()));
  return box;
}

export function openConnectModal(): void {
  const card = dialog('เชื่อมไลน์ของฉัน', 'ฟรี');
  const token = h('textarea', 'modal-input auto-token');
  token.placeholder = 'วาง token ยาวๆ ที่นี่';
  token.rows = 3;
  token.autocomplete = 'off';
  const secret = h('input', 'modal-input auto-secret');
  secret.placeholder = 'วาง secret ที่นี่';
  secret.autocomplete = 'off';
  const msg = h('div', 'auto-msg');
  card.append(
    h('label', 'modal-label', 'Channel Access Token'), token,
    h('label', 'modal-label', 'Channel Secret'), secret,
    btn('auto-link', 'ดูวิธีทำทีละขั้น', openConnectGuide),
    webhookBox(), msg,
  );
  const row = h('div', 'modal-buttons');
  row.append(btn('btn ghost', 'ยกเลิก', closeModal), btn('btn primary auto-connect-ok', 'เชื่อมต่อ', () => void doConnect(token, secret, msg)));
  card.append(row);
  token.focus();
}

async function doConnect(tokenBox: HTMLTextAreaElement, secretBox: HTMLInputElement, msg: HTMLElement): Promise<void> {
  const token = tokenBox.value.trim();
  const secret = secretBox.value.trim();
  if (!token || !secret) {
    msg.className = 'auto-msg bad';
    msg.textContent = 'กรอก Token และ Secret ให้ครบ';
    return;
  }
  msg.className = 'auto-msg good';
  msg.textContent = 'กำลังตรวจสอบ token...';
  const answer = await lineCall('/line/connect', { token, secret });
  if (!answer.ok) {
    msg.className = 'auto-msg bad';
    msg.textContent = lineErrMsg(errCode(answer));
    return;
  }
  closeModal();
  toast('เชื่อมไลน์สำเร็จ: ' + (typeof answer.name === 'string' ? answer.name : ''));
  await refreshLineGroups(true);
}

export async function disconnectLine(): Promise<void> {
  const yes = await uiConfirm({ msg: 'ยกเลิกการเชื่อมไลน์ของคุณ?\nกลุ่มที่ผูกไว้จะส่งไม่ได้จนกว่าจะเชื่อมใหม่', okText: 'ยกเลิกเชื่อม', danger: true });
  if (!yes) return;
  await lineCall('/line/disconnect');
  toast('ยกเลิกการเชื่อมแล้ว');
  await refreshLineGroups(true);
}

export function openConnectGuide(): void {
  const card = dialog('วิธีเชื่อมไลน์ของคุณ (ทำครั้งเดียว)');
  const list = h('ol', 'auto-steps');
  const step = (...parts: Array<string | HTMLElement>) => {
    const li = h('li');
    li.append(...parts);
    list.append(li);
  };
  const link = (text: string, url: string) => btn('auto-link', text, () => openExternal(url));
  step('เข้า ', link('LINE Official Account Manager', LINE_OA_MANAGER_URL), ' แล้วสร้างบัญชี LINE Official Account ใหม่ (ฟรี) ตั้งชื่อตามร้าน');
  step('ในการตั้งค่า → การตอบกลับ: ปิดข้อความตอบกลับอัตโนมัติ และเปิด "อนุญาตให้บัญชีเข้าร่วมกลุ่ม" (ถ้าไม่เปิด จะเชิญบอทเข้ากลุ่มไม่ได้)');
  step('เปิดใช้ Messaging API แล้วไปที่ ', link('LINE Developers Console', LINE_DEVELOPERS_URL), ' แท็บ Messaging API กดออก Channel access token (long-lived) แล้วคัดลอก');
  step('แท็บ Basic settings: คัดลอก Channel secret');
  const hookStep = h('div');
  hookStep.append('แท็บ Messaging API: ตั้ง Webhook URL เป็นที่อยู่นี้ กด Verify แล้วเปิด Use webhook', webhookBox());
  step(hookStep);
  step('กลับมาที่โปรแกรม กด "เชื่อมไลน์ของฉัน" วาง token และ secret แล้วกดเชื่อมต่อ');
  step('กด "เพิ่มกลุ่มไลน์" เพื่อรับโค้ด เชิญบอทของคุณเข้ากลุ่ม แล้วพิมพ์ "ผูก โค้ด" ในกลุ่มนั้น');
  card.append(list, para('auto-muted', '💡 ผูกกลุ่มครบแล้วปิด Use webhook ได้ (การส่งรูปไม่ต้องใช้) และเปิดใหม่เมื่อจะผูกกลุ่มเพิ่ม'));
  const row = h('div', 'modal-buttons');
  row.append(btn('btn ghost', 'ปิด', closeModal), btn('btn primary', 'พร้อมแล้ว เชื่อมเลย', openConnectModal));
  card.append(row);
}

let linkedBefore = 0;

export async function openLinkGroupModal(): Promise<void> {
  const answer = await lineCall('/line/linkcode');
  if (!answer.ok) {
    const code = errCode(answer);
    if (code === 'group_full') return groupFullDialog(answer.slots);
    if (code === 'connect_first') {
      toast('เชื่อมไลน์ของคุณก่อน');
      openConnectModal();
      return;
    }
    toast(lineErrMsg(code));
    return;
  }
  linkedBefore = relay.lineGroups.length;
  const own = answer.mode === 'byo';
  const card = dialog('ผูกกลุ่ม LINE ใหม่', own ? 'ไลน์ของคุณ' : undefined);
  if (own) card.append(para('auto-note', 'อย่าลืมเปิด ', { b: 'Use webhook = ON' }, ' ในคอนโซล LINE ก่อนพิมพ์โค้ด (ผูกเสร็จปิดได้)'));
  const bot = answer.bot && typeof answer.bot === 'object' ? (answer.bot as Record<string, unknown>) : {};
  const basicId = typeof bot.basicId === 'string' ? bot.basicId : '';
  const botName = typeof bot.name === 'string' ? bot.name : '';
  const steps = h('ol', 'auto-steps');
  const s1 = h('li');
  if (basicId) {
    s1.append('เปิด LINE ในมือถือ → เพิ่มเพื่อน → ค้นหา ID ', h('b', '', basicId));
    if (botName) s1.append(' (' + botName + ')');
  } else {
    s1.append(own ? 'ค้นหา ID บอทของคุณใน LINE (ดูได้ในหน้า OA) แล้วเพิ่มเพื่อน' : 'สอบถาม ID บอทจากผู้ขาย แล้วเพิ่มเพื่อนใน LINE มือถือ');
  }
  const s2 = h('li', '', own ? 'เชิญบอทของคุณเข้ากลุ่มที่จะให้ส่งใบแนวทาง' : 'เชิญบอทเข้ากลุ่มที่จะให้ส่งใบแนวทาง');
  const s3 = h('li', '', 'พิมพ์ข้อความนี้ลงในกลุ่ม (แตะโค้ดเพื่อคัดลอก)');
  const message = 'ผูก ' + (typeof answer.code === 'string' ? answer.code : String(answer.code ?? ''));
  const codeBox = btn('auto-linkcode', message, () => void copyText(message, 'คัดลอกแล้ว — ไปวางในกลุ่มได้เลย'));
  s3.append(codeBox);
  steps.append(s1, s2, s3);
  const ttl = typeof answer.ttl_min === 'number' ? answer.ttl_min : 15;
  card.append(steps, para('auto-muted', 'โค้ดใช้ได้ ' + ttl + ' นาที · บอทจะตอบยืนยันในกลุ่มเมื่อผูกสำเร็จ'));
  const row = h('div', 'modal-buttons');
  row.append(btn('btn ghost', 'ปิด', closeModal), btn('btn primary auto-check-link', 'ผูกแล้ว — เช็คสถานะ', () => void checkLinkDone()));
  card.append(row);
}

function groupFullDialog(slots: unknown): void {
  const card = dialog('ช่องกลุ่มเต็มแล้ว');
  const n = typeof slots === 'number' ? slots : relay.lineSlots;
  card.append(para('modal-msg', 'บัญชีนี้ผูกได้ ' + n + ' กลุ่ม และใช้ครบแล้ว — ซื้อช่องเพิ่มได้จากผู้ขาย'));
  const row = h('div', 'modal-buttons');
  row.append(btn('btn ghost', 'ปิด', closeModal), btn('btn primary', 'ติดต่อซื้อช่องเพิ่ม', () => {
    closeModal();
    contactShop();
  }));
  card.append(row);
}

export async function checkLinkDone(): Promise<void> {
  await refreshLineGroups(true);
  if (relay.lineGroups.length > linkedBefore) {
    closeModal();
    toast('ผูกกลุ่ม ' + q(relay.lineGroups[0].name) + ' สำเร็จ');
    redrawAuto();
  } else {
    toast('ยังไม่พบกลุ่มใหม่ — เช็คว่าพิมพ์โค้ดในกลุ่มแล้วบอทตอบยืนยันหรือยัง');
  }
}

export async function unlinkLineGroup(groupId: string): Promise<void> {
  const using = autoJobs().filter((j) => Array.isArray(j.groups) && j.groups.includes(groupId)).length;
  let msg = 'ยกเลิกการผูกกลุ่ม ' + q(lineGroupName(groupId)) + ' ?';
  if (using) msg += '\nมี ' + using + ' รายการตั้งเวลาที่ใช้กลุ่มนี้อยู่ จะส่งไม่ได้';
  if (!(await uiConfirm({ msg, okText: 'ยกเลิกการผูก', danger: true }))) return;
  const answer = await lineCall('/line/unlink', { group_id: groupId });
  if (!answer.ok) {
    toast(lineErrMsg(errCode(answer)));
    return;
  }
  toast('ยกเลิกผูกกลุ่มแล้ว');
  await refreshLineGroups(true);
}

let noticeShown = false;

/** The notice about LINE's costs, the first time the auto tab is entered in a run. */
export function showLineBetaNotice(): void {
  if (noticeShown) return;
  noticeShown = true;
  const card = dialog('ส่งออโต้เข้ากลุ่มไลน์', 'BETA');
  card.classList.add('auto-notice');
  card.append(
    para('modal-msg', 'การส่งแบบนี้ใช้ LINE API ทางการ — "LINE Notify" (ที่เคยส่งฟรี) ปิดบริการไปแล้วเมื่อมีนาคม 2025 การส่งเข้ากลุ่มจึงมีค่าใช้จ่ายตาม LINE API จริง ติดต่อแอดมินเพื่อเปิดใช้งาน'),
  );
  const plans = h('div', 'auto-plans');
  const plan = (name: string, price: string, quota: string, extra: string, hot = false) => {
    const box = h('div', hot ? 'auto-plan hot' : 'auto-plan');
    box.append(h('div', 'auto-plan-name', name), h('div', 'auto-plan-price', price), h('div', '', quota), h('div', 'auto-muted', extra));
    plans.append(box);
  };
  plan('ฟรี', '฿0', '300 ข้อความ/เดือน', 'ส่งเพิ่มไม่ได้');
  plan('เบสิค', '฿1,280', '15,000 ข้อความ/เดือน', 'เกินคิด ฿0.1/ข้อความ', true);
  plan('โปร', '฿1,780', '35,000 ข้อความ/เดือน', 'เกินคิด ฿0.06/ข้อความ');
  card.append(plans, para('auto-muted', 'LINE นับข้อความตามจำนวนสมาชิกในกลุ่ม (ส่ง 1 ครั้งเข้ากลุ่ม 50 คน = 50 ข้อความ)'));
  const row = h('div', 'modal-buttons');
  row.append(btn('btn ghost', 'ติดต่อแอดมิน', contactShop), btn('btn primary', 'เข้าใจแล้ว', closeModal));
  card.append(row);
}
