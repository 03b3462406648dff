// Drives the strategic posture: asks the posture cache, counts the page's military vessels into a copy of the
// server answer, escalates the levels and hands the result to the panel and the banner. The server answer is
// never touched, so each augmentation starts from it again. Vessels are counted again 30, 60, 90 and 120 s
// after start while the panel is visible (the vessel stream fills up after start); a stale answer is asked for
// again with a growing delay, from 3 s up to 5 minutes, instead of every 3 s for as long as the server is down.
import { countVesselsByTheater, escalatePostures, withVesselCounts, type VesselCounts } from '../analysis/posture-analysis';
import { loadVesselCounts, saveVesselCounts, type KeyValueStore, type PostureResult, type TheaterPostureCache } from '../analysis/posture-cache';
import type { TheaterPosture } from './theater-posture';
import type { MilitaryVessel } from './types';

export const REAUGMENT_AFTER_MS = [30_000, 60_000, 90_000, 120_000] as const;
export const STALE_RETRY_FIRST_MS = 3_000;
export const STALE_RETRY_MAX_MS = 5 * 60_000;

export interface PostureView {
  showLoadingStages?(stage?: number): void;
  showFetchError?(): void;
  updatePostures(postures: readonly TheaterPosture[], updatedAt?: number, stale?: boolean): void;
}

export interface PostureControllerDeps {
  cache: TheaterPostureCache;
  vessels(): Promise<readonly MilitaryVessel[]>;
  instabilityOf(code: string): number | null;
  storage?: KeyValueStore | null;
  view(): PostureView | null;
  isVisible(): boolean;
  onPostures?(postures: TheaterPosture[], result: PostureResult): void;
  now?(): number;
}

export class PostureController {
  private result: PostureResult | null = null;
  latest: TheaterPosture[] = [];
  private timers = new Set<ReturnType<typeof setTimeout>>();
  private retryTimer: ReturnType<typeof setTimeout> | undefined;
  private staleRetries = 0;
  private started = false;
  private destroyed = false;

  constructor(private readonly deps: PostureControllerDeps) {}

  private now(): number {
    return this.deps.now?.() ?? Date.now();
  }

  /** The delay before asking again after the n-th stale answer in a row (n from 1). */
  static retryDelay(n: number): number {
    return Math.min(STALE_RETRY_MAX_MS, STALE_RETRY_FIRST_MS * 2 ** Math.max(0, n - 1));
  }

  /** Fetches (through the cache), augments and shows; returns the shown postures, or null when there are none. */
  async refresh(): Promise<TheaterPosture[] | null> {
    if (this.destroyed) return null;
    if (!this.result) this.deps.view()?.showLoadingStages?.(0);
    let result: PostureResult;
    try {
      result = await this.deps.cache.get();
    } catch (error) {
      if (this.destroyed) return null;
      console.error('[StrategicPosturePanel] Fetch error:', error);
      if (!this.result) this.deps.view()?.showFetchError?.();
      this.scheduleStaleRetry();
      return null;
    }
    if (this.destroyed) return null;
    this.result = result;
    if (result.stale) this.scheduleStaleRetry();
    else this.staleRetries = 0;
    if (!this.started) {
      this.started = true;
      for (const after of REAUGMENT_AFTER_MS) {
        const timer = setTimeout(() => {
          this.timers.delete(timer);
          if (this.deps.isVisible()) void this.augment();
        }, after);
        this.timers.add(timer);
      }
    }
    return this.augment();
  }

  /** Counts vessels into a fresh copy of the last answer and shows it. */
  async augment(): Promise<TheaterPosture[] | null> {
    const result = this.result;
    if (!result || this.destroyed) return null;
    // The stages show only until the first list; later passes leave the list in place while they count.
    if (!this.latest.length) this.deps.view()?.showLoadingStages?.(1);
    let counts: Record<string, VesselCounts> | null = null;
    try {
      const vessels = await this.deps.vessels();
      counts = countVesselsByTheater(vessels);
      if (Object.keys(counts).length) saveVesselCounts(this.deps.storage, counts, this.now());
      else counts = null;
    } catch (error) {
      console.warn('[StrategicPosturePanel] Vessel counts failed, using stored counts:', error);
    }
    counts ??= loadVesselCounts(this.deps.storage, this.now()) ?? {};
    if (this.destroyed || result !== this.result) return this.latest;
    const postures = escalatePostures(withVesselCounts(result.postures, counts), (code) => this.deps.instabilityOf(code));
    this.latest = postures;
    this.deps.view()?.updatePostures(postures, result.timestamp, result.stale);
    this.deps.onPostures?.(postures, result);
    return postures;
  }

  private scheduleStaleRetry(): void {
    if (this.retryTimer !== undefined || this.destroyed) return;
    this.staleRetries += 1;
    this.retryTimer = setTimeout(() => {
      this.retryTimer = undefined;
      void this.refresh();
    }, PostureController.retryDelay(this.staleRetries));
  }

  destroy(): void {
    this.destroyed = true;
    for (const timer of this.timers) clearTimeout(timer);
    this.timers.clear();
    if (this.retryTimer !== undefined) clearTimeout(this.retryTimer);
  }
}
