// Saves the current tier's table as a PNG picture: drawn on a canvas at twice the
// base size, written through the host into the chosen folder (or downloaded).
import { load, save } from '../shell/store';
import { downloadBlob } from '../shell/download';
import { KEYS } from '../shell/keys';
import { toast } from '../shell/toast';
import { hasHost, invoke, pickFolder } from '../shell/host';
import { sumRange, type SumStore } from './sumModel';
import { EXPORT, FONTS, sumExportLayout, sumExportName, sumExportTable, type ExportLayout, type ExportTable } from './sumExportLayout';

export const SUM_DIR_KEY = KEYS.sumDir;
const DIR_TITLE = 'เลือกโฟลเดอร์บันทึกภาพสรุปยอด';

/** Draws the table; the layout comes from the same fonts the canvas uses. */
export function drawExportTable(table: ExportTable, range: string): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  const ctx = canvas.getContext('2d')!;
  const layout: ExportLayout = sumExportLayout(table, (text, font) => {
    ctx.font = font;
    return ctx.measureText(text).width;
  });
  const { margin, rowH, headH, titleH } = EXPORT;
  canvas.width = layout.width;
  canvas.height = layout.height;
  const lefts: number[] = [];
  layout.colWidths.reduce((x, w) => (lefts.push(x), x + w), 0);

  ctx.fillStyle = '#23262d';
  ctx.fillRect(0, 0, layout.width, layout.height);
  ctx.textBaseline = 'middle';
  ctx.textAlign = 'left';
  ctx.font = FONTS.title;
  ctx.fillStyle = '#ff9245';
  ctx.fillText('สรุปยอด — ' + table.tier, margin, titleH * 0.4);
  ctx.font = FONTS.sub;
  ctx.fillStyle = '#878b96';
  ctx.fillText('รอบ ' + range, margin, titleH * 0.78);

  ctx.fillStyle = '#1c1e24';
  ctx.fillRect(0, titleH, layout.width, headH);
  ctx.font = FONTS.head;
  ctx.fillStyle = '#c9ccd4';
  ctx.textAlign = 'center';
  table.headings.forEach((h, c) => ctx.fillText(h, lefts[c] + layout.colWidths[c] / 2, titleH + headH / 2));

  const drawRow = (cells: ExportTable['total'], y: number, bg: string, font: string) => {
    ctx.fillStyle = bg;
    ctx.fillRect(0, y, layout.width, rowH);
    ctx.font = font;
    cells.forEach((cell, c) => {
      ctx.fillStyle = cell.color;
      if (c === 0) {
        ctx.textAlign = 'left';
        ctx.fillText(cell.text, lefts[c] + margin, y + rowH / 2);
      } else {
        ctx.textAlign = 'center';
        ctx.fillText(cell.text, lefts[c] + layout.colWidths[c] / 2, y + rowH / 2);
      }
    });
  };
  const bodyTop = titleH + headH;
  table.rows.forEach((cells, i) => drawRow(cells, bodyTop + i * rowH, i % 2 === 0 ? '#20232a' : '#23262d', FONTS.row));
  drawRow(table.total, bodyTop + table.rows.length * rowH, '#1c1e24', FONTS.total);

  ctx.fillStyle = 'rgba(255,255,255,.07)';
  let x = 0;
  for (const w of layout.colWidths) {
    x += w;
    ctx.fillRect(x - 1, titleH, 1, layout.height - margin - titleH);
  }
  return canvas;
}

async function pngBytes(canvas: HTMLCanvasElement): Promise<Uint8Array> {
  const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, 'image/png'));
  if (!blob) throw new Error('encode');
  return new Uint8Array(await blob.arrayBuffer());
}

/** Asks for the picture folder; the chosen path (stored), or '' when cancelled or unavailable. */
export async function sumChooseDir(): Promise<string> {
  if (!hasHost()) return '';
  try {
    const dir = await pickFolder(DIR_TITLE);
    if (!dir) return '';
    save(SUM_DIR_KEY, dir);
    return dir;
  } catch {
    return '';
  }
}

async function ensureFonts(): Promise<void> {
  // The canvas measures with whatever face is loaded, so load them before measuring.
  try {
    await Promise.all(Object.values(FONTS).map((f) => document.fonts.load(f, 'สรุปยอด 0')));
  } catch {
    /* a missing face falls back to the next family */
  }
}

function download(bytes: Uint8Array, name: string): void {
  downloadBlob(new Blob([bytes as BlobPart], { type: 'image/png' }), name, 10_000);
}

/** Exports `tier`'s table of the current cycle of `store`. */
export async function exportTier(store: SumStore, tier: string): Promise<void> {
  const table = sumExportTable(store, tier);
  if (!table.rows.length) {
    toast('ยังไม่มีข้อมูลในตาราง');
    return;
  }
  await ensureFonts();
  const canvas = drawExportTable(table, sumRange(store.cur.start, store.settings.cycleDays));
  const name = sumExportName(tier, store.cur.start);
  let bytes: Uint8Array;
  try {
    bytes = await pngBytes(canvas);
  } catch {
    toast('⚠️ สร้างภาพไม่สำเร็จ');
    return;
  }
  if (!hasHost()) {
    download(bytes, name);
    toast('บันทึกภาพแล้ว');
    return;
  }
  let dir = load<string>(SUM_DIR_KEY, '');
  if (typeof dir !== 'string' || !dir) dir = await sumChooseDir();
  if (!dir) return;
  try {
    await invoke('save_png', { dir, name, bytes: Array.from(bytes) });
  } catch {
    toast('บันทึกไม่สำเร็จ — ลองเลือกโฟลเดอร์ใหม่');
    save(SUM_DIR_KEY, '');
    return;
  }
  try {
    await invoke('open_folder', { path: dir });
  } catch {
    // The picture is saved; only showing the folder failed, so the folder stays chosen.
  }
  toast('บันทึกภาพแล้ว: ' + name);
}
