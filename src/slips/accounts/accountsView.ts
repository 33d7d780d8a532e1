// The settings page and the shop's accounts page of the slip panel.
import { blobToDataUrl } from '../../shell/files';
import { errorText, hasHost, invoke } from '../../shell/host';
import { toast } from '../../shell/toast';
import { slipCfgQuota, slipFillKeyField } from '../api/apiView';
import { $, el, show } from '../panel/el';
import {
  SLIP_ACCT_TYPES,
  SLIP_BANKS,
  acctIcon,
  acctTypeMeta,
  bankLogo,
  newAccountId,
  slipBanksGet,
  slipBanksPut,
  type AcctTypeKey,
} from './accountsModel';
import { slipQrNumber } from './qrNumber';
import { typeIconUrl } from './bankLogos';

let chosenType: AcctTypeKey = 'bank';
let editingId: string | null = null;
let backToMain: () => void = () => undefined;

/** What the settings page's back link returns to (the panel's current mode). */
export function setSlipBackToMain(fn: () => void): void {
  backToMain = fn;
}

const field = (id: string) => $<HTMLInputElement>(id);

function hidePages(): void {
  for (const id of ['slipTabs', 'slipMain', 'slipCfg', 'slipAcct']) show(id, false);
}

/** The bank selector, filled once with the bank list. */
function fillBankSelector(): void {
  const sel = $<HTMLSelectElement>('slipBankSel');
  if (sel && !sel.options.length) for (const name of SLIP_BANKS) sel.append(el('option', { value: name }, name));
}

export function slipCfgOpen(): void {
  fillBankSelector();
  void slipFillKeyField();
  hidePages();
  show('slipCfg', true);
  const n = slipBanksGet().length;
  const count = $('slipAcctCount');
  if (count) count.textContent = n ? ` · ${n} บัญชี` : ' · ยังไม่มี';
  void slipCfgQuota();
}

export function slipCfgClose(): void {
  show('slipCfg', false);
  backToMain();
}

export function slipAcctOpen(): void {
  fillBankSelector();
  hidePages();
  show('slipAcct', true);
  renderAcctTypes();
  slipAcctType('bank');
  slipBankCancel();
  renderSlipBanks();
}

export function slipAcctClose(): void {
  show('slipAcct', false);
  slipCfgOpen();
}

export function renderAcctTypes(): void {
  const box = $('slipTypes');
  if (!box) return;
  box.replaceChildren(
    ...SLIP_ACCT_TYPES.map((t) => {
      const tile = el(
        'button',
        { type: 'button', class: 'slip-type' + (t.key === chosenType ? ' on' : ''), 'data-type': t.key },
        el('img', { src: typeIconUrl(t.pic), alt: '' }),
        el('span', {}, t.name),
      );
      tile.addEventListener('click', () => slipAcctType(t.key));
      return tile;
    }),
  );
}

export function slipAcctType(type: string): void {
  const meta = acctTypeMeta(type);
  chosenType = meta.key;
  $('slipTypes')?.querySelectorAll<HTMLElement>('.slip-type').forEach((t) => t.classList.toggle('on', t.dataset.type === meta.key));
  show('slipBankRow', meta.key === 'bank');
  show('slipQrRow', meta.qr);
  const label = $('slipAccNumLabel');
  if (label) label.textContent = meta.numLabel;
  const num = field('slipAccNum');
  if (num) num.placeholder = meta.numPlaceholder;
  if (meta.key === 'bank') slipBankPrev();
}

export function slipBankPrev(): void {
  const img = $<HTMLImageElement>('slipBankPrev');
  const sel = $<HTMLSelectElement>('slipBankSel');
  if (img) img.src = bankLogo(sel?.value ?? '');
}

export type QrScan = { ok: true; text: string; width?: number; height?: number } | { ok: false; error: string };

/** The text of the first QR code in a picture (data URL), decoded by the host on its tries. */
export async function slipDecodeQR(image: string): Promise<QrScan> {
  if (!hasHost()) return { ok: false, error: 'no_host' };
  try {
    const answer = await invoke<{ texts?: unknown; width?: number; height?: number }>('qr_decode', { image, mode: 'account' });
    const texts = Array.isArray(answer?.texts) ? answer.texts.filter((t): t is string => typeof t === 'string' && !!t) : [];
    if (!texts.length) return { ok: false, error: 'สแกนไม่พบ QR ในภาพ' };
    return { ok: true, text: texts[0], width: answer?.width, height: answer?.height };
  } catch (e) {
    return { ok: false, error: errorText(e) };
  }
}

export async function slipQrUpload(input: HTMLInputElement): Promise<void> {
  const file = input.files?.[0];
  try {
    if (!file) return;
    let image: string;
    try {
      image = await blobToDataUrl(file);
    } catch {
      toast('อ่านรูปไม่ได้');
      return;
    }
    const scan = await slipDecodeQR(image);
    if (!scan.ok) {
      toast('อ่าน QR ไม่ได้ ลองรูปที่ชัดขึ้น');
      return;
    }
    const num = field('slipAccNum');
    if (num) num.value = slipQrNumber(scan.text);
    toast('เติมเลขจาก QR แล้ว');
  } finally {
    input.value = '';
  }
}

export function renderSlipBanks(): void {
  const box = $('slipAcctList');
  if (!box) return;
  const list = slipBanksGet();
  if (!list.length) {
    box.replaceChildren(el('div', { class: 'slip-note slip-empty' }, 'ยังไม่มีบัญชี — เพิ่มด้านล่าง'));
    return;
  }
  box.replaceChildren(
    ...list.map((a) => {
      const meta = acctTypeMeta(a.type);
      const edit = el('button', { type: 'button', class: 'slip-icon-btn', title: 'แก้ไข' }, '✎');
      const del = el('button', { type: 'button', class: 'slip-icon-btn', title: 'ลบ' }, '🗑');
      edit.addEventListener('click', () => slipBankEdit(a.id));
      del.addEventListener('click', () => slipBankDel(a.id));
      return el(
        'div',
        { class: 'slip-acct-row', 'data-id': String(a.id) },
        el('img', { class: 'slip-round', src: acctIcon(a), alt: '' }),
        el(
          'div',
          { class: 'slip-acct-text' },
          el('div', { class: 'slip-acct-kind' }, meta.key === 'bank' ? String(a.bank ?? '') : meta.name),
          el('div', { class: 'slip-acct-name' }, String(a.name ?? '')),
          a.acc ? el('div', { class: 'slip-acct-num' }, String(a.acc)) : null,
        ),
        edit,
        del,
      );
    }),
  );
}

export function slipBankSave(): void {
  const name = (field('slipAccName')?.value ?? '').trim();
  const nameEn = (field('slipAccNameEn')?.value ?? '').trim();
  const acc = (field('slipAccNum')?.value ?? '').trim();
  const bank = chosenType === 'bank' ? ($<HTMLSelectElement>('slipBankSel')?.value ?? '') : '';
  if (!name) {
    toast('ใส่ชื่อบัญชีก่อน');
    return;
  }
  const list = slipBanksGet();
  const edited = editingId !== null;
  if (edited) {
    const a = list.find((x) => x.id === editingId);
    if (a) Object.assign(a, { type: chosenType, bank, name, nameEn, acc });
  } else list.push({ id: newAccountId(), type: chosenType, bank, name, nameEn, acc });
  slipBanksPut(list);
  slipBankCancel();
  renderSlipBanks();
  toast(edited ? 'แก้ไขบัญชีแล้ว' : 'เพิ่มบัญชีแล้ว');
}

export function slipBankEdit(id: string): void {
  const a = slipBanksGet().find((x) => x.id === id);
  if (!a) return;
  editingId = a.id;
  const meta = acctTypeMeta(a.type);
  slipAcctType(meta.key);
  if (meta.key === 'bank') {
    const sel = $<HTMLSelectElement>('slipBankSel');
    if (sel) sel.value = String(a.bank ?? '');
    slipBankPrev();
  }
  for (const [id2, v] of [['slipAccName', a.name], ['slipAccNameEn', a.nameEn], ['slipAccNum', a.acc]] as const) {
    const f = field(id2);
    if (f) f.value = String(v ?? '');
  }
  const title = $('slipFormTitle');
  if (title) title.textContent = 'แก้ไขบัญชี';
  const save = $('slipBankSave');
  if (save) save.textContent = 'บันทึก';
  show('slipBankCancel', true);
}

export function slipBankCancel(): void {
  editingId = null;
  for (const id of ['slipAccName', 'slipAccNameEn', 'slipAccNum']) {
    const f = field(id);
    if (f) f.value = '';
  }
  const title = $('slipFormTitle');
  if (title) title.textContent = 'เพิ่มบัญชี';
  const save = $('slipBankSave');
  if (save) save.textContent = 'เพิ่มบัญชี';
  show('slipBankCancel', false);
}

export function slipBankDel(id: string): void {
  slipBanksPut(slipBanksGet().filter((a) => a.id !== id));
  if (editingId === id) slipBankCancel();
  renderSlipBanks();
}

/** Binds the settings and accounts pages' controls. */
export function wireAccountPages(): void {
  $('slipCfgBack')?.addEventListener('click', slipCfgClose);
  $('slipAcctEntry')?.addEventListener('click', slipAcctOpen);
  $('slipAcctBack')?.addEventListener('click', slipAcctClose);
  $('slipBankSel')?.addEventListener('change', slipBankPrev);
  $('slipBankSave')?.addEventListener('click', slipBankSave);
  $('slipBankCancel')?.addEventListener('click', slipBankCancel);
  const qrFile = field('slipQrFile');
  $('slipQrBtn')?.addEventListener('click', () => qrFile?.click());
  qrFile?.addEventListener('change', () => void slipQrUpload(qrFile));
}
