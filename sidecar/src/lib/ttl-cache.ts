// In-memory answer cache with a time-to-live, a bound on entries (oldest stored dropped first) and sharing of
// in-flight loads, so a burst of identical requests costs one upstream call.
interface Entry<V> {
  value: V;
  storedAt: number;
  expiresAt: number;
}

export class TtlCache<V> {
  private readonly entries = new Map<string, Entry<V>>();
  private readonly inflight = new Map<string, Promise<V>>();

  constructor(private readonly maxEntries: number) {}

  get(key: string, now = Date.now()): V | undefined {
    const entry = this.entries.get(key);
    if (!entry) return undefined;
    if (entry.expiresAt <= now) {
      this.entries.delete(key);
      return undefined;
    }
    return entry.value;
  }

  /** The stored value of any age (still within the entry bound), with the time it was stored. */
  peek(key: string): { value: V; storedAt: number } | undefined {
    const entry = this.entries.get(key);
    return entry && { value: entry.value, storedAt: entry.storedAt };
  }

  set(key: string, value: V, ttlMs: number, now = Date.now()): void {
    this.entries.delete(key);
    this.entries.set(key, { value, storedAt: now, expiresAt: now + ttlMs });
    while (this.entries.size > this.maxEntries) {
      const oldest = this.entries.keys().next().value as string;
      this.entries.delete(oldest);
    }
  }

  /** Returns the fresh value, or runs `load` once for all concurrent callers; `ttlOf` decides how long to keep it. */
  async getOrLoad(key: string, load: () => Promise<V>, ttlOf: (value: V) => number): Promise<V> {
    const fresh = this.get(key);
    if (fresh !== undefined) return fresh;
    const pending = this.inflight.get(key);
    if (pending) return pending;
    const promise = load()
      .then((value) => {
        const ttl = ttlOf(value);
        if (ttl > 0) this.set(key, value, ttl);
        return value;
      })
      .finally(() => this.inflight.delete(key));
    this.inflight.set(key, promise);
    return promise;
  }

  clear(): void {
    this.entries.clear();
  }

  get size(): number {
    return this.entries.size;
  }
}
