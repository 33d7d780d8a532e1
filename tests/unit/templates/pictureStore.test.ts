import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryIndexedDb } from '../../support/memoryIndexedDb';
import { INLINE_LIMIT, withRefs } from '../../../src/templates/pictureRefs';

type Store = typeof import('../../../src/templates/pictureStore');

const thumb = (c: string) => 'data:image/jpeg;base64,' + c.repeat(INLINE_LIMIT * 2);
const photo = (c: string) => 'data:image/jpeg;base64,' + c.repeat(200_000);

let idb: MemoryIndexedDb;

/** The picture store as a fresh start of the program finds it. */
async function start(): Promise<Store> {
  vi.resetModules();
  const store = await import('../../../src/templates/pictureStore');
  await store.startPictureStore();
  return store;
}

beforeEach(() => {
  idb = new MemoryIndexedDb();
  vi.stubGlobal('indexedDB', idb);
});
afterEach(() => vi.unstubAllGlobals());

describe('picture store', () => {
  it('keeps a picture used by several records once', async () => {
    const store = await start();
    const bg = photo('A');
    await store.storePictures([{ thumb: thumb('1'), doc: { bg } }, { thumb: thumb('2'), doc: { bg } }]);
    await store.storePictures({ doc: { bg } });
    expect(idb.puts).toBe(3);
    expect(store.refFor(bg)).toMatch(/^picture:sha256:[0-9a-f]{64}$/);
  });

  it('after a restart thumbnails come all at once when read and backgrounds when asked for', async () => {
    const first = await start();
    const rec = { thumb: thumb('T'), doc: { bg: photo('B') } };
    await first.storePictures(rec);
    const stored = withRefs(rec, first.refFor) as typeof rec;

    const again = await start();
    const hashOf = (ref: string) => ref.slice('picture:sha256:'.length);
    expect(again.smallPicturesRead()).toBe(false);
    // Known by name before it is read: storing it again writes nothing.
    await again.storePictures(rec.thumb);
    expect(idb.puts).toBe(2);
    await again.readSmallPictures();
    expect(again.smallPicturesRead()).toBe(true);
    expect(again.pictureFor(hashOf(stored.thumb))).toBe(rec.thumb);
    expect(again.pictureFor(hashOf(stored.doc.bg))).toBeUndefined();
    await again.loadPictures(stored);
    expect(again.pictureFor(hashOf(stored.doc.bg))).toBe(rec.doc.bg);
  });

  it('a refused write leaves the pictures inside the record', async () => {
    const store = await start();
    idb.failWrites = true;
    await store.storePictures({ bg: photo('C') });
    expect(store.refFor(photo('C'))).toBeNull();
    expect(withRefs({ bg: photo('C') }, store.refFor)).toEqual({ bg: photo('C') });
  });

  it('the sweep removes only pictures nothing refers to and none used in this run', async () => {
    const first = await start();
    await first.storePictures([photo('K'), photo('D'), thumb('D')]);
    const keep = first.refFor(photo('K'))!.slice(-64);

    const again = await start();
    await again.storePictures(thumb('D')); // used again in this run
    expect(await again.sweepPictures(new Set([keep]))).toBe(1);
    const third = await start();
    await third.loadPictures(['picture:sha256:' + keep]);
    expect(third.pictureFor(keep)).toBe(photo('K'));
    await third.readSmallPictures();
    expect(third.refFor(thumb('D'))).not.toBeNull();
    await third.storePictures(photo('D'));
    expect(idb.puts).toBe(4); // the swept picture is written anew
  });
});
