// The money summary's settings: tiers, websites and members (names are keys, so a name
// in use is refused), the cycle, the status texts and the picture folder.
import { byId } from '../shell/dom';
import { load } from '../shell/store';
import { own } from '../shell/dict';
import { toast } from '../shell/toast';
import { uiPrompt } from '../shell/modal';
import { escapeHtml as esc } from './helpers';
import { WD_FULL, sumRange, type SumStore } from './sumModel';
import {
  DUP_MEMBER,
  addMembers,
  addTier,
  addWeb,
  delMember,
  delTier,
  delWeb,
  namesFromLines,
  renameMember,
  renameTier,
  renameWeb,
  sumSaveCycleTo,
  sumSaveTextTo,
  type Refusal,
} from './sumCalc';
import { SUM_DIR_KEY, sumChooseDir } from './sumExport';
import { rerender, sumGet, sumPut, view } from './sumState';
import { BIN_ICON } from './icons';

const $ = byId;

/** Asks for a name: the trimmed answer, or null when cancelled, empty or unchanged. */
async function askName(title: string, label: string, okText: string, old = ''): Promise<string | null> {
  const answer = await uiPrompt({ title, label, value: old, okText });
  const name = answer?.trim() ?? '';
  return name && name !== old ? name : null;
}

/** Applies a settings change to a fresh copy of the store; a refusal is told, nothing stored. */
function change(fn: (store: SumStore) => Refusal): boolean {
  const store = sumGet();
  const refusal = fn(store);
  if (refusal) {
    toast(refusal);
    return false;
  }
  sumPut(store);
  return true;
}

export function sumGoSet(): void {
  view.mode = 'settings';
  rerender();
}

export async function sumAddTier(): Promise<void> {
  const name = await askName('เพิ่มลำดับชั้น', 'ชื่อชั้น (เช่น Agent, Member)', 'เพิ่ม');
  if (!name || !change((s) => addTier(s, name))) return;
  view.tier = name;
  view.mode = 'table';
  rerender();
}

export async function sumRenameTier(old: string): Promise<void> {
  const name = await askName('แก้ชื่อลำดับชั้น', '', 'บันทึก', old);
  if (!name || !change((s) => renameTier(s, old, name))) return;
  if (view.tier === old) view.tier = name;
  rerender();
}

export function sumDelTier(name: string): void {
  if (!change((s) => delTier(s, name))) return;
  if (view.tier === name) view.tier = null;
  rerender();
}

export async function sumAddWeb(): Promise<void> {
  const name = await askName('เพิ่มเว็บ', 'ชื่อเว็บ', 'เพิ่ม');
  if (name && change((s) => addWeb(s, name))) rerender();
}

export async function sumRenameWeb(old: string): Promise<void> {
  const name = await askName('แก้ชื่อเว็บ', '', 'บันทึก', old);
  if (name && change((s) => renameWeb(s, old, name))) rerender();
}

export function sumDelWeb(name: string): void {
  if (change((s) => delWeb(s, name))) rerender();
}

/** Adds one or more members, one name per line of the answer. */
export async function sumAddMember(tier: string): Promise<void> {
  const answer = await uiPrompt({
    title: 'เพิ่มลูกสาย — ' + tier,
    label: 'ชื่อลูกสาย',
    placeholder: 'หนึ่งชื่อต่อบรรทัด — ใส่หลายชื่อได้ในครั้งเดียว',
    okText: 'เพิ่ม',
    multiline: true,
  });
  const names = namesFromLines(answer ?? '');
  if (!names.length) return;
  const store = sumGet();
  const { added, skipped } = addMembers(store, tier, names);
  if (added.length) sumPut(store);
  if (skipped.length && !added.length) toast(DUP_MEMBER);
  else if (skipped.length) toast(`เพิ่มลูกสายแล้ว ${added.length} ชื่อ — ข้ามชื่อที่มีอยู่แล้ว: ${skipped.join(', ')}`);
  else if (added.length > 1) toast(`เพิ่มลูกสายแล้ว ${added.length} ชื่อ`);
  if (added.length) rerender();
}

export async function sumRenameMember(tier: string, old: string): Promise<void> {
  const name = await askName('แก้ชื่อลูกสาย', '', 'บันทึก', old);
  if (name && change((s) => renameMember(s, tier, old, name))) rerender();
}

export function sumDelMember(tier: string, name: string): void {
  if (change((s) => delMember(s, tier, name))) rerender();
}

export function sumSaveCycle(): void {
  const store = sumGet();
  sumSaveCycleTo(store, $<HTMLInputElement>('sumCycleDays')?.value ?? '', Number($<HTMLSelectElement>('sumStartDay')?.value));
  sumPut(store);
  rerender();
  toast('บันทึกรอบแล้ว');
}

export function sumSaveText(): void {
  const store = sumGet();
  sumSaveTextTo(store, $<HTMLInputElement>('sumStatusPos')?.value ?? '', $<HTMLInputElement>('sumStatusNeg')?.value ?? '');
  sumPut(store);
  view.mode = 'table';
  rerender();
  toast('บันทึกข้อความแล้ว');
}

export async function sumChangeDir(): Promise<void> {
  const dir = await sumChooseDir();
  if (!dir) return;
  toast('ตั้งโฟลเดอร์บันทึกภาพแล้ว');
  rerender();
}

const chip = (label: string, act: string, attrs: string) =>
  `<span class="sum-chip">${esc(label)}` +
  `<button type="button" class="sum-chip-btn" title="แก้ชื่อ" data-act="ren${act}" ${attrs}>✎</button>` +
  `<button type="button" class="sum-chip-btn sum-chip-del" title="ลบ" data-act="del${act}" ${attrs}>${BIN_ICON}</button></span>`;

export function settingsView(store: SumStore): string {
  const s = store.settings;
  const dir = load<string>(SUM_DIR_KEY, '');
  const tierChips = s.tiers.map((t) => chip(t, 'Tier', `data-name="${esc(t)}"`)).join('');
  const webChips = s.websites.length
    ? s.websites.map((w) => chip(w, 'Web', `data-name="${esc(w)}"`)).join('')
    : '<span class="books-note">ยังไม่มีเว็บ</span>';
  const memberBlocks = s.tiers
    .map((t) => {
      const list = own(s.members, t) ?? [];
      const chips = list.length
        ? list.map((m) => chip(m, 'Member', `data-tier="${esc(t)}" data-name="${esc(m)}"`)).join('')
        : '<span class="books-note">ยังไม่มีลูกสาย</span>';
      // The add button sits beside the tier's name, so it stays put as names are added.
      return (
        `<div class="sum-member-tier"><div class="sum-member-tier-head"><span class="sum-member-tier-name">${esc(t)}</span>` +
        `<button type="button" class="btn ghost sum-small" data-act="addMember" data-tier="${esc(t)}">+ เพิ่มลูกสาย</button></div>` +
        `<div class="sum-chips">${chips}</div></div>`
      );
    })
    .join('');
  const wdOptions = WD_FULL.map((w, i) => `<option value="${i}" ${i === s.startDay ? 'selected' : ''}>${w}</option>`).join('');
  return (
    `<div class="sum-settings">` +
    `<div class="books-card"><h4>ลำดับชั้น (แท็บ)</h4><div class="sum-chips">${tierChips}` +
    `<button type="button" class="btn ghost sum-small" data-act="addTier">+ เพิ่มชั้น</button></div></div>` +
    `<div class="books-card"><h4>เว็บ (คอลัมน์)</h4><div class="sum-chips">${webChips}` +
    `<button type="button" class="btn ghost sum-small" data-act="addWeb">+ เพิ่มเว็บ</button></div></div>` +
    `<div class="books-card"><h4>ลูกสาย <span class="books-note">(เพิ่มครั้งเดียว ดึงเข้าตารางทุกรอบอัตโนมัติ)</span></h4>${memberBlocks}</div>` +
    `<div class="books-card"><h4>รอบเคลียร์ยอด</h4><div class="sum-cycle-row">ทุก ` +
    `<input type="number" id="sumCycleDays" class="books-input sum-days" min="1" max="60" value="${s.cycleDays}"> วัน · เริ่มวัน ` +
    `<select id="sumStartDay" class="books-input">${wdOptions}</select>` +
    `<button type="button" class="btn primary sum-small" data-act="saveCycle">บันทึกรอบ</button></div>` +
    `<div class="books-note">รอบปัจจุบัน: ${esc(sumRange(store.cur.start, s.cycleDays))}</div></div>` +
    `<div class="books-card"><h4>ข้อความสถานะ (แก้ได้)</h4>` +
    `<label class="books-field">ยอดไม่ติดลบ:<input id="sumStatusPos" class="books-input" value="${esc(s.statusPos)}"></label>` +
    `<label class="books-field">ยอดติดลบ:<input id="sumStatusNeg" class="books-input" value="${esc(s.statusNeg)}"></label>` +
    `<button type="button" class="btn primary sum-small" data-act="saveText">บันทึกข้อความ</button></div>` +
    `<div class="books-card"><h4>โฟลเดอร์บันทึกภาพ</h4>` +
    `<div class="sum-dir" id="sumDirText">${esc(typeof dir === 'string' && dir ? dir : 'ยังไม่ได้เลือก (จะถามตอนบันทึกภาพครั้งแรก)')}</div>` +
    `<button type="button" class="btn ghost sum-small" data-act="changeDir">เปลี่ยนโฟลเดอร์</button></div>` +
    `</div>`
  );
}
