// The server's theatre postures, cached for 15 minutes in memory and kept in local storage so a restart shows
// the last answer (as stale) at once. One request at a time is shared by every caller; a failed request keeps
// the previous answer, marked stale, so callers can retry at their own pace. The cached postures are frozen:
// every reader builds its own augmented copy.
import type { TheaterPosture } from '../military/theater-posture';
import { posturesFromServer, type ServerTheater, type VesselCounts } from './posture-analysis';

export const POSTURE_STORAGE_KEY = 'ov:theater-posture';
export const VESSEL_POSTURE_KEY = 'ov:vesselPosture';
export const POSTURE_MEMORY_MS = 15 * 60_000;
export const STORED_POSTURE_MS = 30 * 60_000;

export interface PostureResult {
  postures: readonly TheaterPosture[];
  totalFlights: number;
  timestamp: number;
  cached: boolean;
  stale: boolean;
}

export interface KeyValueStore { getItem(key: string): string | null; setItem(key: string, value: string): void; removeItem(key: string): void }

export interface PostureCacheDeps {
  fetchTheaters(): Promise<{ theaters?: unknown }>;
  storage?: KeyValueStore | null;
  now?(): number;
  log?(message: string, error: unknown): void;
}

function freeze(p: TheaterPosture): TheaterPosture {
  Object.freeze(p.byOperator);
  Object.freeze(p.bounds);
  return Object.freeze(p);
}

function readJson<T>(storage: KeyValueStore | null | undefined, key: string): T | null {
  try {
    const raw = storage?.getItem(key);
    return raw ? (JSON.parse(raw) as T) : null;
  } catch {
    return null;
  }
}

function abortError(): Error {
  return typeof DOMException === 'function' ? new DOMException('The operation was aborted.', 'AbortError') : Object.assign(new Error('Aborted'), { name: 'AbortError' });
}

/** Waits for `work`, but lets one caller's abort signal end only that caller's wait. */
function waitUnlessAborted<T>(work: Promise<T>, signal?: AbortSignal): Promise<T> {
  if (!signal) return work;
  if (signal.aborted) return Promise.reject(abortError());
  return new Promise<T>((resolve, reject) => {
    const onAbort = () => reject(abortError());
    signal.addEventListener('abort', onAbort, { once: true });
    work.then(resolve, reject).finally(() => signal.removeEventListener('abort', onAbort));
  });
}

export class TheaterPostureCache {
  private last: PostureResult | null = null;
  private fetchedAt = 0;
  private inFlight: Promise<PostureResult> | null = null;

  constructor(private readonly deps: PostureCacheDeps) {
    const stored = readJson<{ data?: PostureResult; savedAt?: number }>(deps.storage, POSTURE_STORAGE_KEY);
    if (!stored) return;
    const age = this.now() - Number(stored.savedAt);
    if (stored.data && Array.isArray(stored.data.postures) && age >= 0 && age < STORED_POSTURE_MS) {
      this.last = { ...stored.data, postures: stored.data.postures.map(freeze), cached: true, stale: true };
    } else {
      deps.storage?.removeItem(POSTURE_STORAGE_KEY);
    }
  }

  private now(): number {
    return this.deps.now?.() ?? Date.now();
  }

  getCached(): PostureResult | null {
    return this.last;
  }

  /** The postures: the fresh cache, else the stale one at once (refreshing behind it), else a new request. */
  async get(signal?: AbortSignal): Promise<PostureResult> {
    const last = this.last;
    if (last && !last.stale && this.now() - this.fetchedAt < POSTURE_MEMORY_MS) return last;
    if (last?.stale) {
      void this.refresh().catch(() => {});
      return last;
    }
    return waitUnlessAborted(this.refresh(), signal);
  }

  private refresh(): Promise<PostureResult> {
    this.inFlight ??= this.request().finally(() => { this.inFlight = null; });
    return this.inFlight;
  }

  private async request(): Promise<PostureResult> {
    try {
      const answer = await this.deps.fetchTheaters();
      const list = Array.isArray(answer?.theaters) ? (answer.theaters as ServerTheater[]) : [];
      const postures = posturesFromServer(list).map(freeze);
      const result: PostureResult = { postures, totalFlights: postures.reduce((n, p) => n + p.totalAircraft, 0), timestamp: this.now(), cached: false, stale: false };
      this.last = result;
      this.fetchedAt = this.now();
      try {
        this.deps.storage?.setItem(POSTURE_STORAGE_KEY, JSON.stringify({ data: result, savedAt: result.timestamp }));
      } catch { /* storage full or unavailable: the memory copy still serves */ }
      return result;
    } catch (error) {
      (this.deps.log ?? console.error)('[CachedTheaterPosture] Fetch error:', error);
      if (!this.last) throw error;
      this.last = { ...this.last, cached: true, stale: true };
      return this.last;
    }
  }
}

/** Vessel counts of the theatres that held vessels, kept for 30 minutes to cover a relay outage. */
export function saveVesselCounts(storage: KeyValueStore | null | undefined, counts: Record<string, VesselCounts>, now: number): void {
  try {
    storage?.setItem(VESSEL_POSTURE_KEY, JSON.stringify({ counts, ts: now }));
  } catch { /* best effort */ }
}

export function loadVesselCounts(storage: KeyValueStore | null | undefined, now: number): Record<string, VesselCounts> | null {
  const stored = readJson<{ counts?: Record<string, VesselCounts>; ts?: number }>(storage, VESSEL_POSTURE_KEY);
  if (!stored?.counts || typeof stored.counts !== 'object') return null;
  const age = now - Number(stored.ts);
  return age >= 0 && age < STORED_POSTURE_MS ? stored.counts : null;
}
