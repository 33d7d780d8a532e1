import { afterEach, describe, expect, it, vi } from 'vitest';

type Invoke = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

async function freshOutput(invoke: Invoke, answer: (url: string, init: RequestInit) => Response) {
  vi.resetModules();
  vi.stubGlobal('tavelon', { invoke });
  const calls: Array<{ url: string; init: RequestInit }> = [];
  vi.stubGlobal('fetch', async (url: string, init: RequestInit) => {
    calls.push({ url, init });
    return answer(url, init);
  });
  const output = await import('../../../src/batch/output');
  return { output, calls };
}

const json = (body: unknown, status = 200) => new Response(JSON.stringify(body), { status });

afterEach(() => vi.unstubAllGlobals());

describe('writing a sheet into the folder', () => {
  it('posts the bytes with the run token, asked of the host once, and names the file in the query', async () => {
    const invoke = vi.fn(async () => 'tok123');
    const { output, calls } = await freshOutput(invoke, () => json({ ok: true, value: '/x' }));
    const png = new Uint8Array([137, 80, 78, 71]);
    await output.writeToFolder('/home/u/ใบแนวทาง 5-1-2026', '02_ไทย_เย็น & co.png', png);
    await output.writeToFolder('/home/u/d', '03_b.png', png);
    expect(invoke).toHaveBeenCalledTimes(1);
    expect(invoke).toHaveBeenCalledWith('write_token', {});
    const url = new URL(calls[0].url, 'tavelon://app/');
    expect(url.pathname).toBe('/.host/write');
    expect(url.searchParams.get('dir')).toBe('/home/u/ใบแนวทาง 5-1-2026');
    expect(url.searchParams.get('name')).toBe('02_ไทย_เย็น & co.png');
    expect(calls[0].init.method).toBe('POST');
    expect((calls[0].init.headers as Record<string, string>)['X-Tavelon-Token']).toBe('tok123');
    // bytes, never a blob (the host cannot read a blob-backed body)
    expect(calls[0].init.body).toBeInstanceOf(Uint8Array);
    expect([...(calls[0].init.body as Uint8Array)]).toEqual([137, 80, 78, 71]);
  });

  it.each([
    ['the host refuses the file', () => json({ ok: false, error: 'bad_name: not a plain file name' }, 400), 'bad_name: not a plain file name'],
    ['the disk fails', () => json({ ok: false, error: 'Permission denied (os error 13)' }, 500), 'Permission denied (os error 13)'],
    ['the answer is no JSON', () => new Response('gone', { status: 404 }), 'write: the host answered 404'],
  ])('rejects with the host error text when %s', async (_, response, text) => {
    const { output } = await freshOutput(async () => 'tok', response);
    await expect(output.writeToFolder('/d', 'a.png', new Uint8Array([1]))).rejects.toBe(text);
  });

  it('asks for the token again after the host could not give it', async () => {
    const invoke = vi.fn<Invoke>().mockRejectedValueOnce('busy').mockResolvedValue('tok');
    const { output, calls } = await freshOutput(invoke, () => json({ ok: true, value: '/d/a.png' }));
    const png = new Uint8Array([1]);
    await expect(output.writeToFolder('/d', 'a.png', png)).rejects.toBe('busy');
    await output.writeToFolder('/d', 'a.png', png);
    expect(invoke).toHaveBeenCalledTimes(2);
    expect(calls).toHaveLength(1);
  });
});
