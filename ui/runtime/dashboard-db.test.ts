import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import {
  cleanOldSnapshots, getBaseline, getSnapshotAt, getSnapshots, getSnapshotTimestamps, saveBaseline, saveSnapshot,
  SNAPSHOT_RETENTION_MS, type DashboardSnapshot,
} from './dashboard-db';

const snap = (timestamp: number, tag = ''): DashboardSnapshot =>
  ({ timestamp, events: [tag], marketPrices: { SPY: 1 }, predictions: [], hotspotLevels: {} });

describe('dashboard database', () => {
  it('finds the nearest snapshot within 15 minutes, replaces same-time snapshots and prunes after 7 days', async () => {
    const now = Date.now();
    const base = now - 3_600_000;
    await saveSnapshot(snap(base, 'a'));
    await saveSnapshot(snap(base + 600_000, 'b'));
    await saveSnapshot(snap(base + 600_000, 'b2'));
    await saveSnapshot(snap(now - SNAPSHOT_RETENTION_MS - 1, 'old'));
    expect((await getSnapshotAt(base + 200_000))?.events).toEqual(['a']);
    expect((await getSnapshotAt(base + 300_000))?.events).toEqual(['a']); // equally near: the earlier
    expect((await getSnapshotAt(base + 400_000))?.events).toEqual(['b2']);
    expect(await getSnapshotAt(base + 600_000 + 20 * 60_000)).toBeNull();
    expect((await getSnapshots()).map((s) => s.events[0])).toEqual(['a', 'b2']);
    await cleanOldSnapshots();
    expect(await getSnapshotTimestamps()).toEqual([base, base + 600_000]);
  });

  it('stores count baselines by key', async () => {
    const record = { key: 'news:politics', counts: [3, 4], timestamps: [1, 2], avg7d: 3.5, avg30d: 3.5, lastUpdated: 2 };
    await saveBaseline(record);
    expect(await getBaseline('news:politics')).toEqual(record);
    expect(await getBaseline('news:none')).toBeNull();
  });
});
