// The dashboard database "orvane_db" in the browser: count baselines and dashboard snapshots for playback.
//
// Exports:
//   DashboardSnapshot, BaselineRecord, SNAPSHOT_RETENTION_MS, SNAPSHOT_WINDOW_MS
//   saveSnapshot(s), getSnapshots(from?, to?), getSnapshotAt(t), getSnapshotTimestamps(), cleanOldSnapshots()
//   getBaseline(key), saveBaseline(record)
// Each operation runs in one transaction on one store and is tried once more on a fresh connection when the
// old one was closing.

import { createDatabaseHandle, isInvalidStateError, requestToPromise, transactionDone } from './idb';

export interface DashboardSnapshot {
  timestamp: number;
  events: unknown[];
  marketPrices: Record<string, number>;
  predictions: Array<{ title: string; yesPrice: number }>;
  hotspotLevels: Record<string, string>;
}

export interface BaselineRecord {
  key: string;
  counts: number[];
  timestamps: number[];
  avg7d: number;
  avg30d: number;
  lastUpdated: number;
}

export const SNAPSHOT_RETENTION_MS = 604_800_000;
export const SNAPSHOT_WINDOW_MS = 900_000;

const db = createDatabaseHandle('orvane_db', 1, (database) => {
  if (!database.objectStoreNames.contains('baselines')) database.createObjectStore('baselines', { keyPath: 'key' });
  if (!database.objectStoreNames.contains('snapshots')) {
    database.createObjectStore('snapshots', { keyPath: 'timestamp' }).createIndex('by_time', 'timestamp');
  }
}, 'Failed to open IndexedDB');

type StoreName = 'baselines' | 'snapshots';

async function withStore<T>(
  store: StoreName, mode: IDBTransactionMode, work: (s: IDBObjectStore) => Promise<T>, onClosing: () => T,
): Promise<T> {
  for (let attempt = 1; attempt <= 2; attempt++) {
    try {
      const database = await db.get();
      const tx = database.transaction(store, mode);
      const result = await work(tx.objectStore(store));
      if (mode === 'readwrite') await transactionDone(tx);
      return result;
    } catch (error) {
      if (!isInvalidStateError(error)) throw error;
      db.drop();
      if (attempt === 2) {
        console.warn('[Storage] IndexedDB connection closing after retry');
        return onClosing();
      }
    }
  }
  return onClosing();
}

const writeClosing = (): never => {
  throw new DOMException('IndexedDB write failed — connection closing', 'InvalidStateError');
};

export async function saveSnapshot(snapshot: DashboardSnapshot): Promise<void> {
  await withStore('snapshots', 'readwrite', async (s) => { s.put(snapshot); }, writeClosing);
}

export async function getSnapshots(from = Date.now() - SNAPSHOT_RETENTION_MS, to = Date.now()): Promise<DashboardSnapshot[]> {
  if (!(from <= to)) return [];
  return withStore('snapshots', 'readonly',
    (s) => requestToPromise(s.index('by_time').getAll(IDBKeyRange.bound(from, to))) as Promise<DashboardSnapshot[]>, () => []);
}

/** The snapshot nearest to `time` within ±15 minutes (the earlier of two equally near), or null. */
export async function getSnapshotAt(time: number): Promise<DashboardSnapshot | null> {
  const near = await getSnapshots(time - SNAPSHOT_WINDOW_MS, time + SNAPSHOT_WINDOW_MS);
  let best: DashboardSnapshot | null = null;
  for (const snapshot of near) {
    if (!best || Math.abs(snapshot.timestamp - time) < Math.abs(best.timestamp - time)) best = snapshot;
  }
  return best;
}

export async function getSnapshotTimestamps(): Promise<number[]> {
  return withStore('snapshots', 'readonly', (s) => requestToPromise(s.getAllKeys()) as Promise<number[]>, () => []);
}

/** Deletes every snapshot whose time stamp is at most now − 7 days. */
export async function cleanOldSnapshots(): Promise<void> {
  const cutoff = Date.now() - SNAPSHOT_RETENTION_MS;
  await withStore('snapshots', 'readwrite', (s) => new Promise<void>((resolve, reject) => {
    const cursorRequest = s.index('by_time').openCursor(IDBKeyRange.upperBound(cutoff));
    cursorRequest.onsuccess = () => {
      const cursor = cursorRequest.result;
      if (!cursor) { resolve(); return; }
      cursor.delete();
      cursor.continue();
    };
    cursorRequest.onerror = () => reject(cursorRequest.error);
  }), writeClosing);
}

export async function getBaseline(key: string): Promise<BaselineRecord | null> {
  const found = await withStore('baselines', 'readonly',
    (s) => requestToPromise(s.get(key)) as Promise<BaselineRecord | undefined>, () => undefined);
  return found ?? null;
}

export async function saveBaseline(record: BaselineRecord): Promise<void> {
  await withStore('baselines', 'readwrite', async (s) => { s.put(record); }, writeClosing);
}
