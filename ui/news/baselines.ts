// Category baselines: each news category's headline counts over 30 days, and how today's count deviates from
// the 7-day mean. The arithmetic is pure; storage is the runtime's dashboard database.
import { getBaseline, saveBaseline, type BaselineRecord } from '../runtime/dashboard-db';

export type { BaselineRecord };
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

/** Adds the count to the category's baseline and returns the deviation against the stored record. */
export async function updateBaseline(key: string, count: number, now = Date.now()): Promise<Deviation> {
  // An unreadable record starts the baseline afresh rather than stopping the count.
  const previous = await getBaseline(key).catch(() => null);
  const next = addBaselineSample(previous, key, count, now);
  await saveBaseline(next);
  return computeDeviation(count, next);
}
