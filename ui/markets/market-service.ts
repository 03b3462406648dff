// Quote services over the market routes: watch-list quotes with the last good list per watch list, crypto,
// stablecoins, ETF flows, Market Radar and Gulf quotes. Never raise: breakers and empty answers.
import type { guardedCall } from '../services/guarded-call';
import { limitedCall } from './request-limit';
import type { WatchEntry } from './watchlists';

export type MarketData = {
  symbol: string;
  name: string;
  display: string;
  price: number | null;
  change: number | null;
  sparkline?: number[];
};

export interface CryptoData {
  name: string;
  symbol: string;
  price: number;
  change: number | null;
  sparkline?: number[];
}

/** Marks an answer the sidecar served from its last good copy. */
export interface StaleMarks {
  cached?: boolean;
  cachedAt?: number;
  upstreamUnavailable?: boolean;
}

interface RawQuote {
  symbol?: string;
  name?: string;
  display?: string;
  price?: number | null;
  change?: number | null;
  sparkline?: number[];
}

export interface QuoteAnswer extends StaleMarks {
  quotes?: RawQuote[];
  finnhubSkipped?: boolean;
  skipReason?: string;
  rateLimited?: boolean;
}

export interface WatchlistResult {
  data: MarketData[];
  skipped?: boolean;
  reason?: string;
  rateLimited?: boolean;
  /** When the quotes are an earlier list (ours or the sidecar's), the time that list was fetched. */
  staleSince?: number;
}

const finite = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);

/** The watch-list entry's name and display win over the answer's; display falls back to the symbol. */
export function toMarketData(raw: RawQuote, entry: WatchEntry | undefined): MarketData {
  const symbol = entry?.symbol ?? String(raw.symbol ?? '');
  const sparkline = Array.isArray(raw.sparkline) ? raw.sparkline.filter((v) => Number.isFinite(v)) : [];
  return {
    symbol,
    name: entry?.name ?? String(raw.name ?? symbol),
    display: entry?.display || raw.display || symbol,
    price: finite(raw.price),
    change: finite(raw.change),
    ...(sparkline.length ? { sparkline } : {}),
  };
}

export type Call = typeof guardedCall;

export interface CountryStockIndex {
  available: boolean;
  code: string;
  symbol: string;
  indexName: string;
  price: string;
  weekChangePercent: string;
  currency: string;
}

const noIndex = (code: string): CountryStockIndex => ({ available: false, code, symbol: '', indexName: '', price: '', weekChangePercent: '0', currency: '' });

export class MarketService {
  private readonly lastQuotes = new Map<string, { data: MarketData[]; at: number }>();
  private lastCrypto: { data: CryptoData[]; at: number } | null = null;

  constructor(private readonly call: Call = limitedCall) {}

  async fetchWatchlistQuotes(list: readonly WatchEntry[], onBatch?: (data: MarketData[]) => void): Promise<WatchlistResult> {
    const symbols = list.map((e) => e.symbol);
    const key = [...symbols].sort().join(',');
    const answer = await this.call<QuoteAnswer>({ path: '/api/market/v1/list-market-quotes', request: { symbols }, defaultValue: { quotes: [] } });
    const bySymbol = new Map(list.map((e) => [e.symbol, e]));
    const data = (answer.quotes ?? []).filter((q) => q && typeof q.symbol === 'string').map((q) => toMarketData(q, bySymbol.get(q.symbol!)));
    const flags = {
      ...(answer.finnhubSkipped ? { skipped: true } : {}),
      ...(answer.skipReason ? { reason: answer.skipReason } : {}),
      ...(answer.rateLimited ? { rateLimited: true } : {}),
    };
    if (data.length) {
      onBatch?.(data);
      const at = answer.cached && answer.cachedAt ? answer.cachedAt : Date.now();
      this.lastQuotes.set(key, { data, at });
      return { data, ...flags, ...(answer.cached ? { staleSince: at } : {}) };
    }
    const last = this.lastQuotes.get(key);
    return last ? { data: last.data, ...flags, staleSince: last.at } : { data: [], ...flags };
  }

  async fetchCrypto(ids: readonly string[]): Promise<{ data: CryptoData[]; staleSince?: number }> {
    const answer = await this.call<{ quotes?: CryptoData[] } & StaleMarks>({ path: '/api/market/v1/list-crypto-quotes', request: { ids }, defaultValue: { quotes: [] } });
    const data = (answer.quotes ?? []).filter((q) => finite(q.price) !== null && q.price > 0).map((q) => ({
      name: String(q.name ?? ''), symbol: String(q.symbol ?? ''), price: q.price, change: finite(q.change),
      ...(Array.isArray(q.sparkline) && q.sparkline.length ? { sparkline: q.sparkline } : {}),
    }));
    if (data.length) {
      const at = answer.cached && answer.cachedAt ? answer.cachedAt : Date.now();
      this.lastCrypto = { data, at };
      return answer.cached ? { data, staleSince: at } : { data };
    }
    return this.lastCrypto ? { data: this.lastCrypto.data, staleSince: this.lastCrypto.at } : { data: [] };
  }

  /** A country's main stock index for the country brief; any failure gives "not available". */
  async fetchCountryStockIndex(code: string): Promise<CountryStockIndex> {
    try {
      const a = await this.call<Partial<CountryStockIndex>>({ path: '/api/market/v1/get-country-stock-index', request: { countryCode: code }, defaultValue: {} });
      if (!a?.available) return noIndex(code);
      return {
        available: true, code: String(a.code ?? code), symbol: String(a.symbol ?? ''), indexName: String(a.indexName ?? ''),
        price: String(a.price ?? ''), weekChangePercent: String(a.weekChangePercent ?? '0'), currency: String(a.currency ?? ''),
      };
    } catch {
      return noIndex(code);
    }
  }

  fetchStablecoins<T extends object>(empty: T): Promise<T> {
    return this.call<T>({ path: '/api/market/v1/list-stablecoin-markets', request: { coins: [] }, defaultValue: empty }).catch(() => empty);
  }

  fetchEtfFlows<T extends object>(empty: T): Promise<T> {
    return this.call<T>({ path: '/api/market/v1/list-etf-flows', defaultValue: empty }).catch(() => empty);
  }

  fetchMacroSignals<T extends object>(empty: T): Promise<T> {
    return this.call<T>({ path: '/api/economic/v1/get-macro-signals', defaultValue: empty }).catch(() => empty);
  }

  fetchGulfQuotes<T extends object>(empty: T): Promise<T> {
    return this.call<T>({ path: '/api/market/v1/list-gulf-quotes', defaultValue: empty }).catch(() => empty);
  }
}
