// The exported summary table: its cells, its measured size and its file name.
// Kept free of canvas so the layout can be checked with any text-measuring function.
import { sumFmtD, sumMoney, type SumStore } from './sumModel';
import { own } from '../shell/dict';
import { GREEN, RED, colorBySign, sumNet, sumStatus, sumTotals, sumWebTot } from './sumCalc';

export const SCALE = 2;
export const EXPORT = {
  margin: 14 * SCALE,
  rowH: 38 * SCALE,
  headH: 44 * SCALE,
  titleH: 64 * SCALE,
};

const FAMILY = 'Kanit, "Segoe UI", sans-serif';
export const FONTS = {
  row: `500 ${15 * SCALE}px ${FAMILY}`,
  head: `600 ${14 * SCALE}px ${FAMILY}`,
  title: `700 ${20 * SCALE}px ${FAMILY}`,
  sub: `400 ${13 * SCALE}px ${FAMILY}`,
  total: `700 ${15 * SCALE}px ${FAMILY}`,
};

export interface Cell {
  text: string;
  color: string;
}

export interface ExportTable {
  tier: string;
  headings: string[];
  rows: Cell[][];
  total: Cell[];
}

/** The current tier's table of the current cycle, as texts and colours. */
export function sumExportTable(store: SumStore, tier: string): ExportTable {
  const webs = store.settings.websites;
  const rows = own(store.cur.rows, tier) ?? [];
  const headings = ['ชื่อลูกสาย', 'เบิกล่วงหน้า', ...webs, 'ยอดรวมเว็บ', 'สรุปยอดส่ง/คืน', 'สถานะ', 'เคลียร์'];
  const money = (v: number): Cell => ({ text: sumMoney(v), color: colorBySign(v) });
  const body = rows.map((r): Cell[] => {
    const webTot = sumWebTot(r, webs);
    const net = sumNet(r, webs);
    const st = sumStatus(net, store.settings);
    return [
      { text: r.name || '-', color: '#e9eaee' },
      { text: sumMoney(r.advance), color: RED },
      ...webs.map((w) => money(Number(own(r.web, w)) || 0)),
      money(webTot),
      money(net),
      { text: st.text, color: st.color },
      { text: r.cleared ? '✓' : '', color: GREEN },
    ];
  });
  const t = sumTotals(rows, webs);
  const total: Cell[] = [
    { text: 'รวม', color: '#fff' },
    { text: sumMoney(t.advance), color: RED },
    ...webs.map((w) => money(t.web[w])),
    money(t.webTot),
    money(t.net),
    { text: '', color: '#fff' },
    { text: '', color: '#fff' },
  ];
  return { tier, headings, rows: body, total };
}

export type MeasureText = (text: string, font: string) => number;

export interface ExportLayout {
  colWidths: number[];
  width: number;
  height: number;
}

/** Column widths from the widest text of each column (row font), and the picture size. */
export function sumExportLayout(table: ExportTable, measure: MeasureText): ExportLayout {
  const { margin, rowH, headH, titleH } = EXPORT;
  const colWidths = table.headings.map((h, c) => {
    const texts = [h, ...table.rows.map((r) => r[c].text), table.total[c].text];
    const widest = Math.max(...texts.map((t) => measure(t, FONTS.row)));
    return Math.ceil(widest) + 2 * margin;
  });
  return {
    colWidths,
    width: colWidths.reduce((s, w) => s + w, 0),
    height: titleH + headH + rowH * (table.rows.length + 1) + margin,
  };
}

/** Characters that file systems refuse in a file name are replaced. */
export function safeFilePart(text: string): string {
  // eslint-disable-next-line no-control-regex
  return text.replace(/[/\\:*?"<>|\u0000-\u001f]/g, '_');
}

/** "สรุปยอด_Agent_7ธ.ค.png": the month's closing dot is not doubled before the extension. */
export function sumExportName(tier: string, cycleStart: number): string {
  const date = sumFmtD(cycleStart).replace(/\s/g, '').replace(/\.+$/, '');
  return 'สรุปยอด_' + safeFilePart(tier) + '_' + date + '.png';
}
