// Dropping items older than the chosen time range. Items without a parsable time are kept: a missing
// timestamp is not evidence that something is old.
import { TIME_RANGE_MS, type TimeRange } from './map-config';

export function toMillis(value: unknown): number | null {
  if (value instanceof Date) return Number.isFinite(value.getTime()) ? value.getTime() : null;
  if (typeof value === 'number') return Number.isFinite(value) ? (value < 1e12 ? value * 1000 : value) : null;
  if (typeof value === 'string' && value.trim()) {
    const n = Date.parse(value);
    return Number.isFinite(n) ? n : null;
  }
  return null;
}

export function filterByTime<T>(items: readonly T[], range: TimeRange, getTime: (item: T) => unknown, now = Date.now()): T[] {
  const span = TIME_RANGE_MS[range];
  if (!Number.isFinite(span)) return [...items];
  const cutoff = now - span;
  return items.filter((item) => {
    const t = toMillis(getTime(item));
    return t === null || t >= cutoff;
  });
}

/** Flight or vessel clusters filtered member by member; empty clusters drop out, counts follow the survivors. */
export function filterClustersByTime<C extends object, M>(
  clusters: readonly C[], range: TimeRange, members: (c: C) => readonly M[], getTime: (m: M) => unknown, withMembers: (c: C, kept: M[]) => C, now = Date.now(),
): C[] {
  if (!Number.isFinite(TIME_RANGE_MS[range])) return [...clusters];
  const out: C[] = [];
  for (const c of clusters) {
    const kept = filterByTime(members(c), range, getTime, now);
    if (kept.length) out.push({ ...withMembers(c, kept), count: kept.length } as C);
  }
  return out;
}
