import { describe, expect, it, vi } from 'vitest';
import { runBatch, type BatchSteps } from '../../../src/batch/runBatch';

const lottos = (...names: string[]) => names.map((n) => ({ name: n, display: n, title: n }));

function steps(failWrites: string[] = [], failDraws: string[] = []) {
  const written: string[] = [];
  const events: string[] = [];
  const s: BatchSteps<string> = {
    draw: async (title) => {
      events.push('draw ' + title);
      if (failDraws.includes(title)) throw new Error('bad');
      return title;
    },
    encode: async (raster) => new TextEncoder().encode(raster),
    write: async (file) => {
      events.push('write ' + file);
      if (failWrites.includes(file)) throw 'os error 13';
      written.push(file);
    },
    progress: (i, n, name) => events.push(`progress ${i}/${n} ${name}`),
  };
  return { s, written, events };
}

describe('a batch run', () => {
  it('writes 01_, 02_ (slash replaced), 03_ in order and counts them', async () => {
    const { s, written } = steps();
    const r = await runBatch(lottos('หวยลาว', 'ไทย/เย็น', 'ฮานอย HD'), s);
    expect(written).toEqual(['01_หวยลาว.png', '02_ไทย_เย็น.png', '03_ฮานอย HD.png']);
    expect(r).toEqual({ done: 3, n: 3 });
  });

  it('names the 100th sheet 100_', async () => {
    const { s, written } = steps();
    await runBatch(lottos(...Array.from({ length: 100 }, (_, i) => 'L' + i)), s);
    expect(written[99]).toBe('100_L99.png');
  });

  it('skips a file that cannot be written or drawn and goes on', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const finished: string[] = [];
    const { s, written } = steps(['02_b.png'], ['c']);
    const r = await runBatch(lottos('a', 'b', 'c', 'd'), { ...s, finished: (f, e) => finished.push(`${f} ${e === null}`) });
    expect(written).toEqual(['01_a.png', '04_d.png']);
    expect(r).toEqual({ done: 2, n: 4 });
    expect(finished).toEqual(['01_a.png true', '02_b.png false', '03_c.png false', '04_d.png true']);
    warn.mockRestore();
  });

  it('draws the next sheet before the previous one is written, never two writes ahead', async () => {
    const { s, events } = steps();
    await runBatch(lottos('a', 'b', 'c'), s);
    expect(events).toEqual([
      'progress 1/3 a', 'draw a', 'progress 2/3 b', 'draw b', 'write 01_a.png',
      'progress 3/3 c', 'draw c', 'write 02_b.png', 'write 03_c.png',
    ]);
  });
});
