// Circuit breakers: one per data source. Count failures, cool down, keep the last good answer with a
// time-to-live and an optional persistent copy ("breaker:<name>", at most 24 h old), and report whether the
// last answer was live, cached or unavailable. A breaker never raises, except for a cancelled request.
//
// Exports:
//   CircuitBreaker, createCircuitBreaker(options), getBreaker(name), getBreakerCooldown(name),
//   getAllBreakers(), BreakerDataState, CircuitBreakerOptions, PERSIST_MAX_AGE_MS
// Breakers that serve several different requests pass `{ cacheKey }` to execute/getCached/recordSuccess, so
// one request's answer is never served for another; without a key the breaker keeps one answer.

import { isAbortError } from '../runtime/api-routing';
import { hasHostBridge } from '../runtime/host-bridge';
import { deletePersistentCache, getPersistentCache, setPersistentCache, type PersistentCacheEntry } from '../runtime/persistent-cache';

export const PERSIST_MAX_AGE_MS = 86_400_000;

export type BreakerMode = 'live' | 'cached' | 'unavailable';

export interface BreakerDataState {
  mode: BreakerMode;
  timestamp: number | null;
  offline: boolean;
}

export interface BreakerPersistence {
  get(key: string): Promise<PersistentCacheEntry | null>;
  set(key: string, data: unknown): Promise<void>;
  delete(key: string): Promise<void>;
}

export interface CircuitBreakerOptions {
  name: string;
  maxFailures?: number;
  cooldownMs?: number;
  cacheTtlMs?: number;
  persistCache?: boolean;
  /** Clock (tests). */
  now?: () => number;
  persistence?: BreakerPersistence;
  /** True when the web view reports the network down (desktop only). */
  isOffline?: () => boolean;
}

interface CacheSlot<T> {
  data: T;
  timestamp: number;
}

const defaultPersistence: BreakerPersistence = {
  get: (key) => getPersistentCache(key),
  set: (key, data) => setPersistentCache(key, data),
  delete: (key) => deletePersistentCache(key),
};

function defaultOffline(): boolean {
  return hasHostBridge() && typeof navigator !== 'undefined' && navigator.onLine === false;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export class CircuitBreaker<T = unknown> {
  readonly name: string;
  readonly maxFailures: number;
  readonly cooldownMs: number;
  readonly cacheTtlMs: number;
  readonly persistEnabled: boolean;
  readonly state = { failures: 0, cooldownUntil: 0, lastError: '' };
  private readonly slots = new Map<string, CacheSlot<T>>();
  private readonly persistentLoads = new Map<string, Promise<void>>();
  private readonly loadedKeys = new Set<string>();
  private readonly refreshing = new Set<string>();
  private lastDataState: BreakerDataState = { mode: 'unavailable', timestamp: null, offline: false };
  private readonly now: () => number;
  private readonly persistence: BreakerPersistence;
  private readonly isOffline: () => boolean;

  constructor(options: CircuitBreakerOptions) {
    this.name = options.name;
    this.maxFailures = options.maxFailures ?? 2;
    this.cooldownMs = options.cooldownMs ?? 300_000;
    this.cacheTtlMs = options.cacheTtlMs ?? 600_000;
    this.persistEnabled = this.cacheTtlMs > 0 && options.persistCache === true;
    this.now = options.now ?? (() => Date.now());
    this.persistence = options.persistence ?? defaultPersistence;
    this.isOffline = options.isOffline ?? defaultOffline;
  }

  /** The stored answer without a key (the breaker's one answer), for callers that read the field. */
  get cache(): CacheSlot<T> | undefined {
    return this.slots.get('');
  }

  get persistentLoaded(): boolean {
    return this.loadedKeys.has('');
  }

  persistentKey(cacheKey = ''): string {
    return cacheKey ? `breaker:${this.name}::${cacheKey}` : `breaker:${this.name}`;
  }

  private setState(mode: BreakerMode, timestamp: number | null): void {
    this.lastDataState = { mode, timestamp, offline: this.isOffline() };
  }

  private isFresh(slot: CacheSlot<T> | undefined): boolean {
    return !!slot && this.cacheTtlMs > 0 && this.now() - slot.timestamp < this.cacheTtlMs;
  }

  getCached(cacheKey = ''): T | null {
    const slot = this.slots.get(cacheKey);
    return slot && this.isFresh(slot) ? slot.data : null;
  }

  getCachedOrDefault(defaultValue: T, cacheKey = ''): T {
    const slot = this.slots.get(cacheKey);
    return slot ? slot.data : defaultValue;
  }

  recordSuccess(data: T, cacheKey = ''): void {
    const timestamp = this.now();
    this.state.failures = 0;
    this.state.cooldownUntil = 0;
    this.slots.set(cacheKey, { data, timestamp });
    this.setState('live', timestamp);
    if (this.persistEnabled) {
      this.persistence.set(this.persistentKey(cacheKey), data).catch(() => { /* a failed write is ignored */ });
    }
  }

  recordFailure(message: string): void {
    this.state.failures += 1;
    this.state.lastError = message;
    if (this.state.failures >= this.maxFailures) {
      this.state.cooldownUntil = this.now() + this.cooldownMs;
      console.warn(`[${this.name}] On cooldown for ${Math.ceil(this.cooldownMs / 1000)}s after ${this.state.failures} failures`);
    }
  }

  /** Drops the stored answer(s) and pending loads; deletes the persistent copy when enabled. */
  clearCache(cacheKey?: string): void {
    const keys = cacheKey === undefined ? [...new Set([...this.slots.keys(), ...this.loadedKeys, ''])] : [cacheKey];
    for (const key of keys) {
      this.slots.delete(key);
      this.persistentLoads.delete(key);
      if (this.persistEnabled) this.persistence.delete(this.persistentKey(key)).catch(() => { /* ignored */ });
    }
  }

  isOnCooldown(): boolean {
    if (this.state.cooldownUntil === 0) return false;
    if (this.now() < this.state.cooldownUntil) return true;
    this.state.failures = 0;
    this.state.cooldownUntil = 0;
    return false;
  }

  getCooldownRemaining(): number {
    return Math.max(0, Math.ceil((this.state.cooldownUntil - this.now()) / 1000));
  }

  getStatus(): string {
    if (this.lastDataState.offline) {
      return this.lastDataState.mode === 'cached' ? 'offline mode (serving cached data)' : 'offline mode (live API unavailable)';
    }
    if (this.isOnCooldown()) return `temporarily unavailable (retry in ${this.getCooldownRemaining()}s)`;
    return 'ok';
  }

  getDataState(): BreakerDataState {
    return { ...this.lastDataState };
  }

  /** Seeds the in-memory answer from start-up hydration, so the source counts as live and keeps its data. */
  seed(data: T, cacheKey = ''): void {
    this.recordSuccess(data, cacheKey);
    this.loadedKeys.add(cacheKey);
  }

  private loadPersistent(cacheKey: string): Promise<void> {
    if (!this.persistEnabled || this.loadedKeys.has(cacheKey)) return Promise.resolve();
    let pending = this.persistentLoads.get(cacheKey);
    if (!pending) {
      pending = (async () => {
        try {
          const entry = await this.persistence.get(this.persistentKey(cacheKey));
          if (!entry || entry.data === undefined || entry.data === null) return;
          if (!Number.isFinite(entry.updatedAt) || this.now() - entry.updatedAt > PERSIST_MAX_AGE_MS) return;
          if (this.slots.has(cacheKey)) return;
          this.slots.set(cacheKey, { data: entry.data as T, timestamp: entry.updatedAt });
          const fresh = this.now() - entry.updatedAt < this.cacheTtlMs;
          this.setState(fresh ? 'cached' : 'unavailable', entry.updatedAt);
        } catch (error) {
          console.warn(`[${this.name}] Persistent cache hydration failed:`, error);
        } finally {
          this.loadedKeys.add(cacheKey);
          this.persistentLoads.delete(cacheKey);
        }
      })();
      this.persistentLoads.set(cacheKey, pending);
    }
    return pending;
  }

  async execute(fetcher: () => Promise<T>, defaultValue: T, options: { cacheKey?: string } = {}): Promise<T> {
    const cacheKey = options.cacheKey ?? '';
    await this.loadPersistent(cacheKey);
    const slot = this.slots.get(cacheKey);

    if (this.isOnCooldown()) {
      console.log(`[${this.name}] Currently unavailable, ${this.getCooldownRemaining()}s remaining`);
      if (slot && this.isFresh(slot)) {
        this.setState('cached', slot.timestamp);
        return slot.data;
      }
      this.setState('unavailable', slot?.timestamp ?? null);
      return slot ? slot.data : defaultValue;
    }
    if (slot && this.isFresh(slot)) {
      this.setState('cached', slot.timestamp);
      return slot.data;
    }
    if (slot && this.cacheTtlMs > 0) {
      this.setState('cached', slot.timestamp);
      this.refreshInBackground(fetcher, cacheKey);
      return slot.data;
    }
    try {
      const data = await fetcher();
      this.recordSuccess(data, cacheKey);
      return data;
    } catch (error) {
      // A cancelled request is the caller's decision, not a failure of the source.
      if (isAbortError(error)) throw error;
      console.warn(`[${this.name}] Failed:`, error);
      this.recordFailure(errorText(error));
      this.setState('unavailable', slot?.timestamp ?? null);
      return defaultValue;
    }
  }

  private refreshInBackground(fetcher: () => Promise<T>, cacheKey: string): void {
    if (this.refreshing.has(cacheKey)) return; // one refresh per answer at a time
    this.refreshing.add(cacheKey);
    fetcher()
      .then((data) => this.recordSuccess(data, cacheKey))
      .catch((error: unknown) => {
        if (isAbortError(error)) return;
        console.warn(`[${this.name}] Background refresh failed:`, error);
        this.recordFailure(errorText(error));
      })
      .finally(() => this.refreshing.delete(cacheKey));
  }
}

const registry = new Map<string, CircuitBreaker<unknown>>();

/** Creates a breaker and registers it by name; a second breaker of the same name replaces the first. */
export function createCircuitBreaker<T = unknown>(options: CircuitBreakerOptions): CircuitBreaker<T> {
  const breaker = new CircuitBreaker<T>(options);
  registry.set(options.name, breaker as CircuitBreaker<unknown>);
  return breaker;
}

export function getBreaker<T = unknown>(name: string): CircuitBreaker<T> | undefined {
  return registry.get(name) as CircuitBreaker<T> | undefined;
}

export function getAllBreakers(): ReadonlyMap<string, CircuitBreaker<unknown>> {
  return registry;
}

export function getBreakerCooldown(name: string): { onCooldown: boolean; remainingSeconds: number } {
  const breaker = registry.get(name);
  if (!breaker) return { onCooldown: false, remainingSeconds: 0 };
  const onCooldown = breaker.isOnCooldown();
  return { onCooldown, remainingSeconds: onCooldown ? breaker.getCooldownRemaining() : 0 };
}
