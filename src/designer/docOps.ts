// Operations on the working document: start-up, ratio, background, date language,
// reset and clear. Each change ends with `persist`.
import { blobToDataUrl } from '../shell/files';
import { KEYS } from '../shell/keys';
import { load, save } from '../shell/store';
import { toast } from '../shell/toast';
import {
  BG_JPEG_QUALITY, DEFAULT_BG_COLOR, asSheetDoc, bgImportSize, decodePictureFile, deepCopy, defaultBg,
  defaultLayoutElements, firstBuiltinDoc, formatDate, isRatio, nextUid, promoteFeaturedDigit, ratioHeight,
  refreshDocDates, repairRatio, type DateLang, type SheetDoc,
} from '../sheet';
import { editor, recordHistory, recordHistoryAfterTyping, renderDoc, setWorkingDoc, syncStage } from './state';
import { syncDocControls } from './docPanel';

export function thaiDate(date: Date = new Date()): string {
  return formatDate('full_be', editor.doc.dateLang ?? 'th', date);
}

/** A fresh document: a copy of the first built-in template's, or an empty sheet. */
export function newDoc(): SheetDoc {
  const builtin = firstBuiltinDoc();
  if (builtin) return deepCopy(builtin);
  return { ratio: '1:1', bg: defaultBg(), bgColor: DEFAULT_BG_COLOR, elements: [] };
}

export function loadDefaultLayout(): void {
  editor.doc.elements = defaultLayoutElements(editor.uid, thaiDate());
  editor.uid = nextUid(editor.doc);
}

/** Regenerates automatic dates of any document; for the working one also marks the language radios. */
export function refreshAutoDates(doc: SheetDoc = editor.doc): void {
  refreshDocDates(doc);
  if (doc === editor.doc) syncDocControls();
}

/** Stores the working document, then records an edit-history snapshot. */
export function persist(): void {
  save(KEYS.current, editor.doc);
  recordHistory();
}

/** Stores the working document at once; its history step follows when the typing pauses. */
export function persistTyping(): void {
  save(KEYS.current, editor.doc);
  recordHistoryAfterTyping();
}

export function setDocTitle(text: string): void {
  const input = document.getElementById('docTitle') as HTMLInputElement | null;
  if (input) input.value = text;
}

export function initEditor(): void {
  const stored = asSheetDoc(load<unknown>(KEYS.current, null));
  const doc = stored ?? newDoc();
  repairRatio(doc);
  setWorkingDoc(doc);
  if (doc.elements.length === 0) loadDefaultLayout();
  const bg = defaultBg();
  if (!doc.bg && doc.bgChoice !== true && bg) doc.bg = bg;
  promoteFeaturedDigit(doc);
  refreshAutoDates(doc);
  setDocTitle('แนวทางวันที่ ' + thaiDate());
  syncDocControls();
  syncStage();
  renderDoc();
  persist();
}

export function setRatio(ratio: string): void {
  if (!isRatio(ratio)) return;
  editor.doc.ratio = ratio;
  editor.canvasH = ratioHeight(ratio);
  syncDocControls();
  syncStage();
  renderDoc();
  persist();
}

export function setBgColor(color: string): void {
  editor.doc.bgColor = color;
  editor.doc.bg = null;
  editor.doc.bgChoice = true;
  syncDocControls();
  renderDoc();
  persist();
}

export function clearBg(): void {
  editor.doc.bg = null;
  editor.doc.bgChoice = true;
  renderDoc();
  persist();
}

export function setDateLang(lang: DateLang): void {
  editor.doc.dateLang = lang === 'la' ? 'la' : 'th';
  refreshAutoDates();
  renderDoc();
  persist();
}

/** The picture re-encoded at its stored size, or null when the platform cannot encode it. */
function bgJpeg(img: HTMLImageElement): string | null {
  const size = bgImportSize(img.naturalWidth, img.naturalHeight);
  const canvas = document.createElement('canvas');
  canvas.width = size.w;
  canvas.height = size.h;
  const ctx = canvas.getContext('2d');
  if (!ctx) return null;
  ctx.drawImage(img, 0, 0, size.w, size.h);
  return canvas.toDataURL('image/jpeg', BG_JPEG_QUALITY);
}

/**
 * Imports a picture file as the background. The bytes decide, not the media type
 * the system gave the file; a file that does not decode is kept as it is.
 */
export async function loadBg(file: Blob | null | undefined): Promise<void> {
  if (!file) return;
  const img = await decodePictureFile(file);
  let src = img ? bgJpeg(img) : null;
  if (!src) {
    try {
      src = await blobToDataUrl(file);
    } catch {
      toast('⚠️ อ่านไฟล์ไม่ได้');
      return;
    }
  }
  editor.doc.bg = src;
  editor.doc.bgChoice = true;
  renderDoc();
  persist();
}

export async function resetSheet(): Promise<void> {
  if (!window.confirm('รีเซ็ตใบแนวทาง? ข้อมูลทั้งหมดจะถูกล้าง เหลือแค่พื้นหลังดีฟอลต์')) return;
  editor.doc.elements = [];
  editor.selIds = [];
  editor.selId = null;
  editor.doc.bg = defaultBg();
  editor.doc.bgChoice = false;
  editor.doc.bgColor = DEFAULT_BG_COLOR;
  syncDocControls();
  renderDoc();
  persist();
  toast('รีเซ็ตใบแนวทางแล้ว');
}

export function clearAll(): void {
  if (!window.confirm('ลบองค์ประกอบทั้งหมด?')) return;
  editor.doc.elements = [];
  editor.selIds = [];
  editor.selId = null;
  renderDoc();
  persist();
}

/** Puts the first built-in template's document in place once per computer. */
export function seedWorkingDoc(): void {
  if (load<boolean>(KEYS.defaultV1, false) === true) return;
  const builtin = firstBuiltinDoc();
  if (!builtin) return;
  save(KEYS.current, deepCopy(builtin));
  save(KEYS.defaultV1, true);
}

