// Aircraft registry details for the flight list: asks the service once whether it is configured, serves
// addresses from an hour-long cache (at most 2 000 entries, oldest dropped first) and asks for the rest in one
// batch. Addresses the service was asked about but had nothing for are remembered as empty for the hour.
import type { AircraftDetails } from './aircraft-enrichment';

export interface BatchAnswer { configured?: boolean; results?: Record<string, unknown>; requested?: number; error?: string }

export interface EnrichmentDeps {
  enabled(): boolean;
  status(): Promise<boolean>;
  batch(icao24s: string[]): Promise<BatchAnswer>;
  onFreshness?(withRegistration: number): void;
  onError?(message: string): void;
  now?(): number;
}

const HOUR = 3_600_000;
const MAX_ENTRIES = 2_000;
const PRUNE_EVERY_MS = 300_000;

const textOrNone = (v: unknown) => (typeof v === 'string' && v.trim() ? v.trim() : null);

export class EnrichmentService {
  private configured: Promise<boolean> | null = null;
  private switchedOff = false;
  private readonly cache = new Map<string, { at: number; details: AircraftDetails | null }>();
  private lastPrune = 0;

  constructor(private readonly deps: EnrichmentDeps) {}

  private now(): number {
    return this.deps.now?.() ?? Date.now();
  }

  isOn(): boolean {
    return !this.switchedOff && this.deps.enabled();
  }

  async details(addresses: string[]): Promise<Map<string, AircraftDetails> | null> {
    if (!this.isOn()) return null;
    this.configured ??= this.deps.status().catch(() => false);
    if (!(await this.configured)) { this.switchedOff = true; return null; }
    const now = this.now();
    this.prune(now);
    const wanted = [...new Set(addresses.map((a) => a.toLowerCase()))].sort();
    const out = new Map<string, AircraftDetails>();
    const missing: string[] = [];
    for (const hex of wanted) {
      const hit = this.cache.get(hex);
      if (hit && now - hit.at < HOUR) { if (hit.details) out.set(hex, hit.details); } else missing.push(hex);
    }
    if (!missing.length) return out;
    try {
      const answer = await this.deps.batch(missing);
      if (answer.configured === false) { this.switchedOff = true; return out; }
      const results = answer.results ?? {};
      for (const [hex, raw] of Object.entries(results)) {
        if (!raw || typeof raw !== 'object') continue;
        const r = raw as Record<string, unknown>;
        const details = Object.fromEntries(Object.entries(r).map(([k, v]) => [k, k === 'icao24' ? hex : textOrNone(v)])) as unknown as AircraftDetails;
        this.cache.set(hex.toLowerCase(), { at: now, details });
        out.set(hex.toLowerCase(), details);
      }
      const requested = Math.min(answer.requested ?? missing.length, missing.length);
      for (const hex of missing.slice(0, requested)) if (!this.cache.has(hex)) this.cache.set(hex, { at: now, details: null });
      this.deps.onFreshness?.([...out.values()].filter((d) => d.registration).length);
    } catch (error) {
      console.warn('[Wingbits] Batch fetch failed:', error);
      this.deps.onError?.(error instanceof Error ? error.message : String(error));
    }
    return out;
  }

  private prune(now: number): void {
    if (now - this.lastPrune < PRUNE_EVERY_MS && this.cache.size <= MAX_ENTRIES) return;
    this.lastPrune = now;
    for (const [hex, entry] of this.cache) if (now - entry.at >= HOUR) this.cache.delete(hex);
    for (const hex of this.cache.keys()) { if (this.cache.size <= MAX_ENTRIES) break; this.cache.delete(hex); }
  }
}
