import { describe, expect, it } from 'vitest';
import { FONTS, safeFilePart, sumExportLayout, sumExportName, sumExportTable } from '../../../src/books/sumExportLayout';
import { freshRow, sumDefault, type SumStore } from '../../../src/books/sumModel';

// 10 pixels per character stands in for a canvas; every column is measured with the row font.
const measure = (text: string, font: string) => {
  expect(font).toBe(FONTS.row);
  return [...text].length * 10;
};

function twoMembersThreeSites(firstName = 'Ann'): SumStore {
  const store = sumDefault(new Date(2026, 11, 7).getTime());
  store.settings.websites = ['W1', 'W2', 'W3'];
  store.cur.rows.Agent = [
    { ...freshRow(firstName), advance: -500, web: { W1: 300, W2: 100 } },
    { ...freshRow('Bob'), web: { W3: 50 }, cleared: true },
  ];
  return store;
}

describe('exported table', () => {
  it('two members and three websites: 9 columns, 472 pixels high, width the sum of the columns', () => {
    const table = sumExportTable(twoMembersThreeSites(), 'Agent');
    const layout = sumExportLayout(table, measure);
    expect(table.headings).toEqual(['ชื่อลูกสาย', 'เบิกล่วงหน้า', 'W1', 'W2', 'W3', 'ยอดรวมเว็บ', 'สรุปยอดส่ง/คืน', 'สถานะ', 'เคลียร์']);
    expect(layout.colWidths).toHaveLength(9);
    expect(layout.height).toBe(472);
    expect(layout.width).toBe(layout.colWidths.reduce((a, b) => a + b, 0));
    // widest text + twice the 28-pixel margin: "สรุปยอดส่ง/คืน" has 14 characters
    expect(layout.colWidths[6]).toBe(140 + 56);
  });

  it('a long member name widens only the name column', () => {
    const short = sumExportLayout(sumExportTable(twoMembersThreeSites(), 'Agent'), measure);
    const long = sumExportLayout(sumExportTable(twoMembersThreeSites('A very long member name indeed'), 'Agent'), measure);
    expect(long.colWidths[0]).toBeGreaterThan(short.colWidths[0]);
    expect(long.colWidths.slice(1)).toEqual(short.colWidths.slice(1));
  });

  it('cells carry the money texts and colours of the table', () => {
    const table = sumExportTable(twoMembersThreeSites(), 'Agent');
    expect(table.rows[0].map((c) => c.text)).toEqual(['Ann', '-500', '300', '100', '0', '400', '-100', 'ส่งเจ้ามือ', '']);
    expect(table.rows[0].map((c) => c.color)).toEqual([
      '#e9eaee', '#ff5a54', '#3ddc84', '#3ddc84', '#c9ccd4', '#3ddc84', '#ff5a54', '#ff5a54', '#3ddc84',
    ]);
    expect(table.rows[1][1]).toEqual({ text: '0', color: '#ff5a54' });
    expect(table.rows[1][8].text).toBe('✓');
    expect(table.total.map((c) => c.text)).toEqual(['รวม', '-500', '300', '100', '50', '450', '-50', '', '']);
  });

  it('an unnamed member shows a hyphen', () => {
    const store = twoMembersThreeSites('');
    expect(sumExportTable(store, 'Agent').rows[0][0].text).toBe('-');
  });
});

describe('file name', () => {
  it('uses the tier and the short date of the cycle start', () => {
    expect(sumExportName('Agent', new Date(2026, 11, 7).getTime())).toBe('สรุปยอด_Agent_7ธ.ค.png');
  });

  it('replaces characters that file systems refuse', () => {
    expect(safeFilePart('A/B\\C:D*E?F"G<H>I|J')).toBe('A_B_C_D_E_F_G_H_I_J');
    expect(sumExportName('../x', new Date(2026, 0, 15).getTime())).toBe('สรุปยอด_.._x_15ม.ค.png');
  });
});
