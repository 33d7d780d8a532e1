import { afterEach, describe, expect, it, vi } from 'vitest';
import { cloudPost, cloudVersion } from '../../../src/shell/cloud';
import { loadSession, setCurrentUser } from '../../../src/shell/session';

function answerWith(impl: () => Promise<Response>) {
  const fetchMock = vi.fn(impl);
  vi.stubGlobal('fetch', fetchMock);
  return fetchMock;
}

describe('cloud requests', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('posts JSON with username and machine_id to the base address', async () => {
    vi.stubGlobal('location', { search: '?cloud=http://stub.test/' });
    vi.stubGlobal('localStorage', { getItem: () => 'ab'.repeat(16), setItem: () => undefined });
    await loadSession();
    setCurrentUser('somchai');
    const fetchMock = answerWith(async () => new Response('{"ok":true,"credits":3}', { status: 402 }));
    const answer = await cloudPost('/slip/credits', { extra: 1 });
    expect(answer).toEqual({ ok: true, credits: 3 });
    const [url, init] = fetchMock.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe('http://stub.test/slip/credits');
    expect(init.method).toBe('POST');
    expect(JSON.parse(String(init.body))).toEqual({ extra: 1, username: 'somchai', machine_id: 'ab'.repeat(16) });
  });

  it.each([
    ['unreachable', async () => { throw new TypeError('network'); }],
    ['not JSON', async () => new Response('<html>502</html>')],
    ['a JSON array', async () => new Response('[1]')],
  ])('%s answers become bad_response', async (_what, impl) => {
    answerWith(impl as () => Promise<Response>);
    expect(await cloudPost('/line/groups')).toEqual({ ok: false, error: 'bad_response' });
    expect(await cloudVersion()).toBeNull();
  });
});
