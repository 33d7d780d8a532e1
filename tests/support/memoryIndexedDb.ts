// A small in-memory stand-in for the indexed database: object stores with
// out-of-line keys, get/getAll/getAllKeys/put/delete, transactions that complete
// after their requests. Data lives in `disk` and survives "restarts" of a module.
type Req = { result?: unknown; error?: unknown; onsuccess?: () => void; onerror?: () => void };

export class MemoryIndexedDb {
  disk = new Map<string, Map<string, Map<string, unknown>>>();
  puts = 0;
  failWrites = false;

  private later(fn: () => void): void {
    setTimeout(fn, 0);
  }

  open(name: string): Req & { onupgradeneeded?: () => void } {
    const req: Req & { onupgradeneeded?: () => void } = {};
    const fresh = !this.disk.has(name);
    if (fresh) this.disk.set(name, new Map());
    const stores = this.disk.get(name)!;
    const db = {
      objectStoreNames: { contains: (s: string) => stores.has(s) },
      createObjectStore: (s: string) => stores.set(s, new Map()),
      transaction: (names: string | string[], mode = 'readonly') => this.transaction(stores, mode),
    };
    req.result = db;
    this.later(() => {
      if (fresh) req.onupgradeneeded?.();
      req.onsuccess?.();
    });
    return req;
  }

  private transaction(stores: Map<string, Map<string, unknown>>, mode: string) {
    let pending = 0;
    const tx: { oncomplete?: () => void; onerror?: () => void; onabort?: () => void; error?: unknown; objectStore: unknown } = {
      objectStore: undefined,
    };
    const finish = () => {
      if (--pending === 0) this.later(() => (tx.error ? tx.onerror?.() : tx.oncomplete?.()));
    };
    const run = (fn: () => unknown): Req => {
      const req: Req = {};
      pending++;
      this.later(() => {
        try {
          req.result = fn();
          req.onsuccess?.();
        } catch (e) {
          req.error = tx.error = e;
          req.onerror?.();
        }
        finish();
      });
      return req;
    };
    const write = (fn: () => void) => () => {
      if (mode !== 'readwrite') throw new Error('read-only transaction');
      if (this.failWrites) throw new Error('QuotaExceededError');
      fn();
    };
    tx.objectStore = (name: string) => {
      const s = stores.get(name)!;
      return {
        get: (k: string) => run(() => s.get(k)),
        getAll: () => run(() => [...s.values()]),
        getAllKeys: () => run(() => [...s.keys()]),
        put: (v: unknown, k: string) => run(write(() => { this.puts++; s.set(k, v); })),
        delete: (k: string) => run(write(() => { s.delete(k); })),
      };
    };
    // A transaction without requests completes too.
    pending++;
    this.later(finish);
    return tx;
  }
}
