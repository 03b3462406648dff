// Category baselines: each news category's headline counts over 30 days, and how today's count deviates from
// the 7-day mean. The arithmetic is pure; storage is the dashboard database "orvane_db".
import { createDatabaseHandle, requestToPromise, transactionDone } from '../runtime/idb';

export interface BaselineRecord { key: string; counts: number[]; timestamps: number[]; avg7d: number; avg30d: number; lastUpdated: number }
export interface Deviation { zScore: number; percentChange: number; level: 'normal' | 'elevated' | 'spike' | 'quiet' }

const DAY = 86_400_000;
const mean = (xs: number[]) => xs.reduce((a, b) => a + b, 0) / xs.length;

/** The record after one more sample (a new record when there is none). */
export function addBaselineSample(record: BaselineRecord | null, key: string, count: number, now: number): BaselineRecord {
  if (!record) return { key, counts: [count], timestamps: [now], avg7d: count, avg30d: count, lastUpdated: now };
  const counts: number[] = [];
  const timestamps: number[] = [];
  const all = [...record.counts.map((c, k) => [c, record.timestamps[k] ?? 0] as const), [count, now] as const];
  for (const [c, ts] of all) if (now - ts <= 30 * DAY) { counts.push(c); timestamps.push(ts); }
  const week = counts.filter((_, k) => now - timestamps[k]! <= 7 * DAY);
  return { key, counts, timestamps, avg7d: week.length ? mean(week) : count, avg30d: mean(counts), lastUpdated: now };
}

export function computeDeviation(count: number, baseline: BaselineRecord): Deviation {
  if (baseline.counts.length < 3) return { zScore: 0, percentChange: 0, level: 'normal' };
  const variance = mean(baseline.counts.map((c) => (c - baseline.avg7d) ** 2));
  const sd = Math.sqrt(variance) || 1;
  const z = Math.round(((count - baseline.avg7d) / sd) * 100) / 100;
  const change = baseline.avg7d === 0 ? 0 : Math.round(((count - baseline.avg7d) / baseline.avg7d) * 100);
  const level = z > 2.5 ? 'spike' : z > 1.5 ? 'elevated' : z < -2 ? 'quiet' : 'normal';
  return { zScore: z, percentChange: change, level };
}

const db = createDatabaseHandle('orvane_db', 1, (database) => {
  if (!database.objectStoreNames.contains('baselines')) database.createObjectStore('baselines', { keyPath: 'key' });
  if (!database.objectStoreNames.contains('snapshots')) {
    database.createObjectStore('snapshots', { keyPath: 'timestamp' }).createIndex('by_time', 'timestamp');
  }
}, 'Failed to open the dashboard database');

async function withStore<T>(mode: IDBTransactionMode, run: (store: IDBObjectStore) => Promise<T>): Promise<T> {
  // A connection the browser is closing is reopened and the transaction tried once more.
  for (let attempt = 0; ; attempt++) {
    try {
      const tx = (await db.get()).transaction('baselines', mode);
      const result = await run(tx.objectStore('baselines'));
      await transactionDone(tx);
      return result;
    } catch (error) {
      db.drop();
      if (attempt >= 1) throw error;
    }
  }
}

/** Adds the count to the category's baseline and returns the deviation against the stored record. */
export async function updateBaseline(key: string, count: number, now = Date.now()): Promise<Deviation> {
  let previous: BaselineRecord | null = null;
  try {
    previous = (await withStore('readonly', (s) => requestToPromise(s.get(key)))) as BaselineRecord | null ?? null;
  } catch { previous = null; }
  const next = addBaselineSample(previous, key, count, now);
  await withStore('readwrite', (s) => requestToPromise(s.put(next)));
  return computeDeviation(count, next);
}
