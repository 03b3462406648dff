// The user's trending-keyword settings: blocked terms and spike thresholds, kept in local storage and read
// through a normaliser so a damaged or hand-edited value can never switch detection into nonsense.
export const TRENDING_CONFIG_KEY = 'orvane-trending-config-v1';

export interface TrendingConfig {
  blockedTerms: string[];
  minSpikeCount: number;
  spikeMultiplier: number;
  autoSummarize: boolean;
}

export const DEFAULT_TRENDING_CONFIG: Readonly<TrendingConfig> = Object.freeze({
  blockedTerms: [], minSpikeCount: 5, spikeMultiplier: 3, autoSummarize: true,
});

const finite = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);

export function normalizeTrendingConfig(raw: unknown): TrendingConfig {
  const r = raw && typeof raw === 'object' && !Array.isArray(raw) ? (raw as Record<string, unknown>) : {};
  const blocked = Array.isArray(r.blockedTerms) ? r.blockedTerms : [];
  const terms = [...new Set(blocked.filter((t): t is string => typeof t === 'string').map((t) => t.trim().toLowerCase()).filter(Boolean))];
  const min = finite(r.minSpikeCount);
  const mult = finite(r.spikeMultiplier);
  return {
    blockedTerms: terms,
    minSpikeCount: min === null ? DEFAULT_TRENDING_CONFIG.minSpikeCount : Math.max(1, Math.round(min)),
    spikeMultiplier: mult === null ? DEFAULT_TRENDING_CONFIG.spikeMultiplier : Math.max(1, mult),
    autoSummarize: typeof r.autoSummarize === 'boolean' ? r.autoSummarize : DEFAULT_TRENDING_CONFIG.autoSummarize,
  };
}

type KeyValue = Pick<Storage, 'getItem' | 'setItem'>;

/** Reads and caches the configuration; storage failures fall back to the defaults, failed saves are ignored. */
export class TrendingConfigStore {
  private cached: TrendingConfig | null = null;

  constructor(private readonly storage: KeyValue | null) {}

  get(): TrendingConfig {
    if (this.cached) return this.cached;
    let raw: unknown = null;
    try {
      const text = this.storage?.getItem(TRENDING_CONFIG_KEY);
      raw = text ? JSON.parse(text) : null;
    } catch {
      raw = null;
    }
    this.cached = normalizeTrendingConfig(raw);
    return this.cached;
  }

  update(partial: Partial<TrendingConfig>): TrendingConfig {
    this.cached = normalizeTrendingConfig({ ...this.get(), ...partial });
    try {
      this.storage?.setItem(TRENDING_CONFIG_KEY, JSON.stringify(this.cached));
    } catch {
      // a full or refused storage keeps the setting for this session only
    }
    return this.cached;
  }

  /** Another window changed the stored value. */
  invalidate(): void {
    this.cached = null;
  }

  suppress(term: string): TrendingConfig {
    return this.update({ blockedTerms: [...this.get().blockedTerms, term] });
  }
}
