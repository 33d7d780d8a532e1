import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { yieldToPage } from '../../../src/sheet/render/yieldToPage';

describe('taking turns with the page', () => {
  beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'performance'] }));
  afterEach(() => vi.useRealTimers());

  const settled = async (p: Promise<void>) => {
    let done = false;
    void p.then(() => (done = true));
    await Promise.resolve();
    await Promise.resolve();
    return done;
  };

  it('waits for the next task once a slice has run long, and not within a short one', async () => {
    const first = yieldToPage(true);
    expect(await settled(first)).toBe(false); // the page's turn comes first
    await vi.advanceTimersByTimeAsync(0);
    await first;
    vi.advanceTimersByTime(5); // a short slice: no break
    expect(await settled(yieldToPage())).toBe(true);
    vi.advanceTimersByTime(20); // a long one: a break
    const late = yieldToPage();
    expect(await settled(late)).toBe(false);
    await vi.advanceTimersByTimeAsync(0);
    await late;
  });
});
