// The slip database: every slip booked as income, kept for good under its normalised
// reference so that the same slip reads as a duplicate later, across restarts.
import { normRef } from './slipReader';

export interface SlipRecord {
  key: string;
  reference: string;
  amount: number;
  datetime: string;
  ts: number;
}

export const SLIP_DB_NAME = 'tavelon_slips';
const STORE = 'slips';

function factory(): IDBFactory | null {
  return (globalThis as { indexedDB?: IDBFactory }).indexedDB ?? null;
}

/** Opened afresh for every lookup and save; the store is made on first open. */
function openDb(idb: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const req = idb.open(SLIP_DB_NAME, 1);
    req.onupgradeneeded = () => {
      if (!req.result.objectStoreNames.contains(STORE)) req.result.createObjectStore(STORE, { keyPath: 'key' });
    };
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
    req.onblocked = () => reject(new Error('blocked'));
  });
}

function finish<T>(req: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

/** Whether any of the references was booked before; a failing database counts as no. */
export async function checkDuplicate(...references: (string | undefined)[]): Promise<boolean> {
  const keys = [...new Set(references.map((r) => normRef(r ?? '')).filter(Boolean))];
  const idb = factory();
  if (!keys.length || !idb) return false;
  try {
    const db = await openDb(idb);
    try {
      const store = db.transaction(STORE, 'readonly').objectStore(STORE);
      for (const key of keys) if ((await finish(store.count(key))) > 0) return true;
      return false;
    } finally {
      db.close();
    }
  } catch {
    return false;
  }
}

export interface BookedSlip {
  reference?: string;
  amount?: number;
  datetime?: string;
  qr_reference?: string;
  ocr_reference?: string;
}

/**
 * Remembers a booked slip under each reference it was read with (the QR's and the
 * recognised one), so a later reading that finds only one of them is still a
 * duplicate. Failures are ignored: callers do not wait for it.
 */
export async function saveSlip(slip: BookedSlip, now = Date.now()): Promise<void> {
  const refs = [slip.reference, slip.qr_reference, slip.ocr_reference].filter((r): r is string => !!r);
  const records = new Map<string, SlipRecord>();
  for (const reference of refs) {
    const key = normRef(reference);
    if (key && !records.has(key))
      records.set(key, { key, reference, amount: Number(slip.amount) || 0, datetime: slip.datetime ?? '', ts: now });
  }
  const idb = factory();
  if (!records.size || !idb) return;
  try {
    const db = await openDb(idb);
    try {
      const tx = db.transaction(STORE, 'readwrite');
      for (const record of records.values()) tx.objectStore(STORE).put(record);
      await new Promise<void>((resolve, reject) => {
        tx.oncomplete = () => resolve();
        tx.onerror = () => reject(tx.error);
        tx.onabort = () => reject(tx.error);
      });
    } finally {
      db.close();
    }
  } catch {
    // Booking goes on without the guard record.
  }
}
