// Date texts for sheets, in Thai or Lao, Buddhist (CE + 543) or Christian era.
import { pad2 } from '../../shell/format';
import type { SheetDoc, TextElement } from './doc';

export const TH_MONTHS = ['มกราคม', 'กุมภาพันธ์', 'มีนาคม', 'เมษายน', 'พฤษภาคม', 'มิถุนายน', 'กรกฎาคม', 'สิงหาคม', 'กันยายน', 'ตุลาคม', 'พฤศจิกายน', 'ธันวาคม'];
export const TH_MON_ABBR = ['ม.ค.', 'ก.พ.', 'มี.ค.', 'เม.ย.', 'พ.ค.', 'มิ.ย.', 'ก.ค.', 'ส.ค.', 'ก.ย.', 'ต.ค.', 'พ.ย.', 'ธ.ค.'];
export const LA_MON_FULL = ['ມັງກອນ', 'ກຸມພາ', 'ມີນາ', 'ເມສາ', 'ພຶດສະພາ', 'ມິຖຸນາ', 'ກໍລະກົດ', 'ສິງຫາ', 'ກັນຍາ', 'ຕຸລາ', 'ພະຈິກ', 'ທັນວາ'];
export const LA_MON_ABBR = ['ມ.ກ.', 'ກ.ພ.', 'ມີ.ນ.', 'ເມ.ສ.', 'ພ.ພ.', 'ມິ.ຖ.', 'ກໍ.', 'ສ.ຫ.', 'ກ.ຍ.', 'ຕ.ລ.', 'ພ.ຈ.', 'ທ.ວ.'];

/** The date formats with their labels in the style panel's list. */
export const DATE_FORMATS: ReadonlyArray<{ key: string; label: string }> = [
  { key: 'full_be', label: 'วัน เดือนเต็ม พ.ศ.' },
  { key: 'full_ce', label: 'วัน เดือนเต็ม ค.ศ.' },
  { key: 'daymon', label: 'วัน เดือน (ไม่มีปี)' },
  { key: 'short_be', label: 'วัน เดือนย่อ พ.ศ.' },
  { key: 'short_ce', label: 'วัน เดือนย่อ ค.ศ.' },
  { key: 'num_be', label: 'ตัวเลข พ.ศ. (02/06/2569)' },
  { key: 'num_ce', label: 'ตัวเลข ค.ศ. (02-06-2026)' },
  { key: 'num_short', label: 'ตัวเลขย่อ (02/6/26)' },
];

/** The date text for a format key ("la" = Lao, anything else Thai); unknown keys give "full_be". */
export function formatDate(key: string | undefined, lang: string | undefined, date: Date = new Date()): string {
  const lao = lang === 'la';
  const day = date.getDate();
  const m = date.getMonth();
  const ce = date.getFullYear();
  const be = ce + 543;
  const full = (lao ? LA_MON_FULL : TH_MONTHS)[m];
  const abbr = (lao ? LA_MON_ABBR : TH_MON_ABBR)[m];
  switch (key) {
    case 'full_ce': return `${day} ${full} ${ce}`;
    case 'daymon': return `${day} ${full}`;
    case 'short_be': return `${day} ${abbr} ${be}`;
    case 'short_ce': return `${day} ${abbr} ${ce}`;
    case 'num_be': return `${pad2(day)}/${pad2(m + 1)}/${be}`;
    case 'num_ce': return `${pad2(day)}-${pad2(m + 1)}-${ce}`;
    case 'num_short': return `${pad2(day)}/${m + 1}/${pad2(ce % 100)}`;
    default: return `${day} ${full} ${be}`;
  }
}

/**
 * An automatic date: `autoDate` true, or `role` "date" with no `autoDate` (older
 * documents), which is then marked automatic.
 */
export function isAutoDate(el: TextElement): boolean {
  if (el.autoDate === true) return true;
  if (el.role === 'date' && el.autoDate === undefined) {
    el.autoDate = true;
    return true;
  }
  return false;
}

/** Gives every automatic date of `doc` today's text in its format and the document's language. */
export function refreshDocDates(doc: SheetDoc, now: Date = new Date()): void {
  for (const el of doc.elements ?? []) {
    if (el.type !== 'text') continue;
    if (isAutoDate(el)) el.text = formatDate(el.dateFmt ?? 'full_be', doc.dateLang ?? 'th', now);
  }
}
