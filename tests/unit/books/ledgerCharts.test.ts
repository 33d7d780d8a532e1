import { describe, expect, it } from 'vitest';
import { DONUT, donutArcs, ldgAxisMax, ldgDonut, ldgTrend, sparkPoints } from '../../../src/books/ledgerCharts';
import type { DayPoint } from '../../../src/books/ledgerCalc';

const days = (n: number, value = (i: number) => i): DayPoint[] =>
  Array.from({ length: n }, (_, i) => ({ iso: '', label: `d${i}`, inc: value(i), exp: 0 }));

const labels = (svg: string) => [...svg.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);

describe('trend chart', () => {
  it('draws a single day as one point in the middle of the plot', () => {
    const svg = ldgTrend([{ iso: '', label: '5 มี.ค.', inc: 200, exp: 100 }]);
    // plot 40..566 wide, 14..194 high: middle x 303; income at max, expense at half
    expect(svg).toContain('class="ldg-line-inc" points="303,14"');
    expect(svg).toContain('class="ldg-line-exp" points="303,104"');
  });

  it('labels five grid lines from the largest daily value', () => {
    const svg = ldgTrend(days(3, (i) => i * 20_000));
    expect(labels(svg).slice(0, 5)).toEqual(['0', '10K', '20K', '30K', '40K']);
  });

  it.each([
    ['no amounts', 0, ['0', '1', '2', '3', '4']],
    ['one baht', 1, ['0', '1', '2', '3', '4']],
    ['5 baht', 5, ['0', '2', '4', '6', '8']],
    ['90 baht', 90, ['0', '25', '50', '75', '100']],
    ['1,500 baht', 1500, ['0', '500', '1.0K', '1.5K', '2.0K']],
    ['12,345 baht', 12_345, ['0', '5.0K', '10K', '15K', '20K']],
    ['3.2 million', 3_200_000, ['0', '1.0M', '2.0M', '3.0M', '4.0M']],
  ])('grid labels for %s are distinct whole steps', (_what, largest, expected) => {
    const svg = ldgTrend([{ iso: '', label: 'd', inc: largest, exp: 0 }]);
    expect(labels(svg).slice(0, 5)).toEqual(expected);
    expect(ldgAxisMax(largest)).toBeGreaterThanOrEqual(largest);
  });

  it('labels every step-th day and the last one', () => {
    expect(labels(ldgTrend(days(31))).slice(5)).toEqual(['d0', 'd5', 'd10', 'd15', 'd20', 'd25', 'd30']);
    expect(labels(ldgTrend(days(10))).slice(5)).toEqual(['d0', 'd2', 'd4', 'd6', 'd8', 'd9']);
  });

  it('escapes day labels and puts the expense area under the income area', () => {
    const svg = ldgTrend([{ iso: '', label: '<x>', inc: 0, exp: 0 }]);
    expect(svg).toContain('&lt;x&gt;');
    expect(svg.indexOf('ldg-area-exp')).toBeLessThan(svg.indexOf('ldg-area-inc'));
    expect(svg.indexOf('ldg-line-exp')).toBeLessThan(svg.indexOf('ldg-line-inc'));
  });
});

describe('donut', () => {
  it('lays positive shares end to end from 12 o\'clock around the whole ring', () => {
    const arcs = donutArcs([
      { value: 300, color: 'a' },
      { value: 0, color: 'b' },
      { value: 100, color: 'c' },
    ]);
    const circ = 2 * Math.PI * DONUT.r;
    expect(arcs.map((a) => a.color)).toEqual(['a', 'c']);
    expect(arcs[0].start).toBe(0);
    expect(arcs[0].len).toBeCloseTo(circ * 0.75);
    expect(arcs[1].start).toBeCloseTo(circ * 0.75);
    expect(arcs[1].len).toBeCloseTo(circ * 0.25);
  });

  it('shows the total in whole baht, with only the background ring when empty', () => {
    expect(ldgDonut([{ value: 1234.6, color: '#22c55e' }], 1234.6)).toContain('฿1,235');
    expect(ldgDonut([{ value: 0, color: '#22c55e' }], 0).match(/<circle/g)).toHaveLength(1);
  });
});

describe('sparkline', () => {
  it.each([
    [[5], [[70, 35]]],
    [[2, 2, 2], [[0, 35], [70, 35], [140, 35]]],
    [[0, 10], [[0, 35], [140, 3]]],
  ])('%j', (series, pts) => expect(sparkPoints(series)).toEqual(pts));
});
