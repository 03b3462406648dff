// Crypto and stablecoins from CoinGecko's /coins/markets (keyless; an optional demo key from
// ORVANE_COINGECKO_DEMO_KEY). Peg status is computed from each stablecoin's distance to one dollar.
import { LastGood } from './last-good';
import { UpstreamError } from './provider';
import { BackoffProvider } from './backoff-provider';
import type { AdapterFactory } from './registry';
import { cacheTtl, asList, asRecord, clipText, round, toNumber } from './upstream-values';

export const DEFAULT_CRYPTO_IDS = ['bitcoin', 'ethereum', 'solana', 'ripple', 'binancecoin', 'cardano', 'dogecoin', 'tron'];
export const DEFAULT_STABLECOIN_IDS = ['tether', 'usd-coin', 'dai', 'ethena-usde', 'first-digital-usd', 'paypal-usd', 'true-usd', 'frax'];

const idsOf = (v: unknown, fallback: string[]): string[] => {
  const ids = ((v as string[] | undefined) ?? []).filter((id) => /^[a-z0-9-]{1,64}$/.test(id));
  return ids.length ? [...new Set(ids)] : fallback;
};

export function toCryptoQuote(row: unknown) {
  const r = asRecord(row);
  const price = toNumber(r.current_price);
  if (price === null || price <= 0) return null;
  const sparkline = asList(asRecord(r.sparkline_in_7d).price).map(toNumber).filter((v): v is number => v !== null);
  return {
    id: clipText(r.id, 64),
    name: clipText(r.name, 80),
    symbol: clipText(r.symbol, 16).toUpperCase(),
    price,
    change: toNumber(r.price_change_percentage_24h),
    sparkline,
  };
}

/** "ON PEG" within half a percent of a dollar, "SLIGHT DEPEG" within one percent, else "DEPEGGED". */
export function pegStatus(price: number): { pegStatus: string; deviation: number } {
  const deviation = round(Math.abs(price - 1) * 100, 2);
  return { pegStatus: deviation <= 0.5 ? 'ON PEG' : deviation <= 1 ? 'SLIGHT DEPEG' : 'DEPEGGED', deviation };
}

export function toStablecoin(row: unknown) {
  const r = asRecord(row);
  const price = toNumber(r.current_price);
  if (price === null || price <= 0) return null;
  return {
    id: clipText(r.id, 64),
    symbol: clipText(r.symbol, 16).toUpperCase(),
    name: clipText(r.name, 80),
    price,
    ...pegStatus(price),
    marketCap: toNumber(r.market_cap) ?? 0,
    volume24h: toNumber(r.total_volume) ?? 0,
    change24h: toNumber(r.price_change_percentage_24h) ?? 0,
  };
}

export function stablecoinSummary(coins: NonNullable<ReturnType<typeof toStablecoin>>[]) {
  const worst = coins.some((c) => c.pegStatus === 'DEPEGGED') ? 'WARNING' : coins.some((c) => c.pegStatus === 'SLIGHT DEPEG') ? 'CAUTION' : 'HEALTHY';
  return {
    totalMarketCap: coins.reduce((a, c) => a + c.marketCap, 0),
    totalVolume24h: coins.reduce((a, c) => a + c.volume24h, 0),
    coinCount: coins.length,
    depeggedCount: coins.filter((c) => c.pegStatus !== 'ON PEG').length,
    healthStatus: coins.length ? worst : 'UNAVAILABLE',
  };
}

export const coingeckoAdapter: AdapterFactory = ({ config }) => {
  const gecko = new BackoffProvider(
    { name: 'CoinGecko', baseUrlEnv: 'ORVANE_COINGECKO_BASE_URL', defaultBaseUrl: 'https://api.coingecko.com/api/v3', timeoutMs: 10_000, concurrency: 2, ttlMs: cacheTtl(60_000) },
    process.env,
    config.fetchAllowOrigins,
  );
  const demoKey = process.env.ORVANE_COINGECKO_DEMO_KEY;
  const headers: Record<string, string> = demoKey ? { 'x-cg-demo-api-key': demoKey } : {};
  const crypto = new LastGood<{ quotes: unknown[]; rateLimited?: boolean }>();
  const stable = new LastGood<{ stablecoins: unknown[]; summary: unknown; rateLimited?: boolean }>();

  const markets = async (ids: string[], sparkline: boolean): Promise<unknown[]> => {
    const body = await gecko.getJson(`/coins/markets?vs_currency=usd&ids=${ids.join(',')}&sparkline=${sparkline}&price_change_percentage=24h`, { headers });
    if (!Array.isArray(body)) throw new UpstreamError('CoinGecko returned no coin list');
    return body;
  };
  /** The last good answer on failure, plus `rateLimited` when the failure was a 429. */
  const serve = async <T extends object>(store: LastGood<T>, key: string, load: () => Promise<T>, empty: () => T) => {
    let limited = false;
    const answer = await store.serve(key, () => load().catch((err) => {
      limited = err instanceof UpstreamError && err.status === 429;
      throw err;
    }), empty);
    return limited ? { ...answer, rateLimited: true } : answer;
  };

  return {
    name: 'coingecko',
    handlers: {
      '/api/market/v1/list-crypto-quotes': async (values) => {
        const ids = idsOf(values.ids, DEFAULT_CRYPTO_IDS);
        return serve(crypto, ids.join(','), async () => {
          const rows = (await markets(ids, true)).map(toCryptoQuote).filter((q) => q !== null);
          // Keep the requested order; CoinGecko sorts by market cap.
          rows.sort((a, b) => ids.indexOf(a.id) - ids.indexOf(b.id));
          return { quotes: rows };
        }, () => ({ quotes: [] }));
      },
      '/api/market/v1/list-stablecoin-markets': async (values) => {
        const ids = idsOf(values.coins, DEFAULT_STABLECOIN_IDS);
        return serve(stable, ids.join(','), async () => {
          const coins = (await markets(ids, false)).map(toStablecoin).filter((c) => c !== null);
          coins.sort((a, b) => b.marketCap - a.marketCap);
          return { timestamp: new Date().toISOString(), stablecoins: coins, summary: stablecoinSummary(coins) };
        }, () => ({ stablecoins: [], summary: stablecoinSummary([]) }));
      },
    },
  };
};
