// The last good answer per request, so an upstream failure serves what was known before, marked as cached
// with its age (`cached`, `cachedAt`, `upstreamUnavailable`), never as live data.
export interface StaleMarks {
  upstreamUnavailable: true;
  cached: true;
  cachedAt: number;
}

export class LastGood<T extends object> {
  private readonly answers = new Map<string, { value: T; at: number }>();

  constructor(private readonly maxEntries = 100) {}

  /** Runs `load`; on success remembers the answer, on failure returns the remembered one marked stale, else `empty`. */
  async serve(key: string, load: () => Promise<T>, empty: () => T): Promise<T | (T & StaleMarks)> {
    try {
      const value = await load();
      this.answers.delete(key);
      this.answers.set(key, { value, at: Date.now() });
      if (this.answers.size > this.maxEntries) this.answers.delete(this.answers.keys().next().value as string);
      return value;
    } catch {
      const last = this.answers.get(key);
      if (last) return { ...last.value, upstreamUnavailable: true, cached: true, cachedAt: last.at };
      return { ...empty(), upstreamUnavailable: true };
    }
  }

  latest(key: string): T | undefined {
    return this.answers.get(key)?.value;
  }
}
