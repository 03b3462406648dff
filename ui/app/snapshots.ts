// Dashboard snapshots for playback: saved at the end of start-up and every 15 minutes, old ones cleaned away.
import { cleanOldSnapshots, saveSnapshot, type DashboardSnapshot } from '../runtime/dashboard-db';
import type { AppContext } from './app-context';

export const SNAPSHOT_INTERVAL_MS = 900_000;

export function buildSnapshot(ctx: Pick<AppContext, 'latestClusters' | 'latestMarkets' | 'latestPredictions' | 'map'>, now = Date.now()): DashboardSnapshot {
  const marketPrices: Record<string, number> = {};
  for (const quote of ctx.latestMarkets) {
    if (typeof quote.price === 'number' && Number.isFinite(quote.price)) marketPrices[quote.symbol] = quote.price;
  }
  const getLevels = ctx.map?.getHotspotLevels as (() => Record<string, string>) | undefined;
  return {
    timestamp: now,
    events: ctx.latestClusters,
    marketPrices,
    predictions: ctx.latestPredictions.map((p) => ({ title: p.title, yesPrice: Number(p.yesPrice ?? 0) })),
    hotspotLevels: getLevels?.call(ctx.map) ?? {},
  };
}

/** Starts saving; returns the function that stops it. */
export function startSnapshotSaving(ctx: AppContext): () => void {
  const save = () => {
    if (ctx.isDestroyed || ctx.isPlaybackMode) return;
    saveSnapshot(buildSnapshot(ctx)).catch((error) => console.warn('[Snapshot] save failed:', error));
  };
  save();
  const timer = setInterval(save, SNAPSHOT_INTERVAL_MS);
  cleanOldSnapshots().catch((error) => console.warn('[Storage] Snapshot cleanup failed:', error));
  return () => clearInterval(timer);
}
