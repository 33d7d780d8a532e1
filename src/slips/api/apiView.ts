// API mode of the slip panel: verification, the quota line of the tab, the quota box
// and the key field of the settings page.
import { toast } from '../../shell/toast';
import { $, el } from '../panel/el';
import { slipShowErrorCard, slipShowOCR } from '../panel/resultView';
import { slipToday, showPreview } from '../panel/cardView';
import { slipSetLoading } from '../panel/status';
import { slipQuotaBar, slipExpiryText } from './quota';
import { slipKeyStore, slipMoveClearKey, slipQuota, slipSvcGet, slipVerify } from './slipService';

export async function slipProcessApi(image: string): Promise<void> {
  $('slipResult')?.replaceChildren();
  showPreview(null);
  slipSetLoading('กำลังยืนยันกับธนาคาร…');
  const verdict = await slipVerify(image, slipToday());
  if (verdict.kind === 'error') slipShowErrorCard(verdict.state, verdict.title, verdict.message, image);
  else slipShowOCR(verdict.result, image, verdict.raw);
  void slipRefreshCredits();
}

function setMarkup(id: string, html: string): void {
  const node = $(id);
  if (node) node.innerHTML = html;
}

/** The quota line of the API tab. */
export async function slipRefreshCredits(): Promise<void> {
  const q = await slipQuota();
  const line = $('slipModeApi')?.querySelector('.slip-credit-text');
  if (q.ok) {
    if (line) line.textContent = 'ระบบออโต้ — ยืนยันกับธนาคารจริง กันปลอม 100%';
    setMarkup('slipCredits', q.route === 'key' ? slipQuotaBar(q.remaining, q.max) : slipQuotaBar(q.credits, q.creditsMax ?? 0));
  } else {
    if (line) line.textContent = q.route === 'key' ? 'ระบบออโต้ — เปิดใช้งานด้วย API Key' : 'ระบบออโต้ — ยืนยันสลิปกับธนาคารจริง';
    setMarkup('slipCredits', '');
  }
}

function quotaBox(...children: (Node | string)[]): void {
  const box = $('slipCfgQuota');
  if (!box) return;
  box.replaceChildren(...children);
  box.hidden = children.length === 0;
}

const boxTitle = (text: string) => el('div', { class: 'slip-quota-title' }, text);
const redLine = (text: string) => el('div', { class: 'slip-quota-err' }, text);
const bar = (html: string) => {
  const holder = el('div');
  holder.innerHTML = html;
  return holder;
};

/** The quota box of the settings page. */
export async function slipCfgQuota(): Promise<void> {
  const key = await slipSvcGet();
  if (key.present) quotaBox(boxTitle('ข้อมูลแพ็กเกจ'), el('div', { class: 'slip-note' }, 'กำลังโหลด…'));
  const q = await slipQuota();
  if (q.route === 'cloud') {
    if (q.ok) quotaBox(boxTitle('โควตาระบบออโต้'), bar(slipQuotaBar(q.credits, 0)));
    else quotaBox();
    return;
  }
  if (!q.ok) {
    quotaBox(boxTitle('ข้อมูลแพ็กเกจ'), redLine(q.reason === 'failed' ? 'เชื่อมต่อไม่ได้' : 'API Key ไม่ถูกต้อง หรือหมดอายุ'));
    return;
  }
  const row = (label: string, value: string) => el('div', { class: 'slip-quota-row' }, el('span', {}, label), el('b', {}, value));
  const product = typeof q.product === 'string' && q.product ? q.product : 'ระบบออโต้';
  quotaBox(
    boxTitle('ข้อมูลแพ็กเกจ'),
    row('แพ็กเกจ', product),
    row('วันหมดอายุ', slipExpiryText(q.expiresAt)),
    row('ปริมาณตรวจสอบ', `${String(q.max ?? 0)} ครั้ง`),
    bar(slipQuotaBar(q.remaining, q.max)),
  );
}

/** The key field shows a masked stand-in for a stored key; left as it is, saving keeps the key. */
let keyStandIn = '';

export async function slipFillKeyField(): Promise<void> {
  await slipMoveClearKey();
  const field = $<HTMLInputElement>('slipKeyField');
  const key = await slipSvcGet();
  keyStandIn = key.present ? key.hint || '••••••••' : '';
  if (field) field.value = keyStandIn;
}

export async function slipSvcSave(): Promise<void> {
  const field = $<HTMLInputElement>('slipKeyField');
  const typed = (field?.value ?? '').trim();
  if (!(keyStandIn && typed === keyStandIn)) {
    try {
      await slipKeyStore(typed);
    } catch {
      toast('⚠️ บันทึก API Key ไม่สำเร็จ');
      return;
    }
  }
  toast('บันทึก API Key แล้ว');
  await slipFillKeyField();
  void slipRefreshCredits();
  void slipCfgQuota();
}
