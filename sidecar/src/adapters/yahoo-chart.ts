// Keyless chart source (the public finance chart endpoint): daily closes for indices, futures, FX, ETFs and
// sparklines, one symbol per request. Unofficial and throttled, so answers are cached and every failure
// degrades to "no quote" for that symbol only.
import { Provider } from './provider';
import { BackoffProvider } from './backoff-provider';
import { cacheTtl, asList, asRecord, clipText, toNumber } from './upstream-values';

export interface ChartQuote {
  symbol: string;
  name: string;
  currency: string;
  price: number;
  /** Daily change in percent from the last two closes (or the previous close), null when unknown. */
  change: number | null;
  /** Closes oldest first, nulls dropped. */
  closes: number[];
  volumes: number[];
  /** Epoch seconds of each close. */
  times: number[];
}

/** Reads `chart.result[0]`; null for an error body, no result or no price. */
export function parseChart(body: unknown, requested: string): ChartQuote | null {
  const result = asList(asRecord(asRecord(body).chart).result)[0];
  if (!result) return null;
  const r = asRecord(result);
  const meta = asRecord(r.meta);
  const stamps = asList(r.timestamp);
  const quote = asRecord(asList(asRecord(r.indicators).quote)[0]);
  const closesRaw = asList(quote.close);
  const volumesRaw = asList(quote.volume);
  const closes: number[] = [];
  const volumes: number[] = [];
  const times: number[] = [];
  closesRaw.forEach((c, i) => {
    const close = toNumber(c);
    if (close === null) return;
    closes.push(close);
    volumes.push(toNumber(volumesRaw[i]) ?? 0);
    times.push(toNumber(stamps[i]) ?? 0);
  });
  const price = toNumber(meta.regularMarketPrice) ?? closes.at(-1) ?? null;
  if (price === null || price <= 0) return null;
  const previousClose = toNumber(meta.previousClose);
  const before = closes.length >= 2 ? closes[closes.length - 2] : previousClose;
  const change = before !== null && before !== undefined && before > 0 ? ((price - before) / before) * 100 : null;
  return {
    symbol: clipText(meta.symbol, 32) || requested,
    name: clipText(meta.shortName ?? meta.longName, 120),
    currency: clipText(meta.currency, 8),
    price,
    change,
    closes,
    volumes,
    times,
  };
}

export function yahooProvider(allowOrigins: ReadonlySet<string>): Provider {
  return new BackoffProvider(
    {
      name: 'Chart source', baseUrlEnv: 'ORVANE_YAHOO_BASE_URL', defaultBaseUrl: 'https://query1.finance.yahoo.com',
      timeoutMs: 10_000, concurrency: 2, ttlMs: cacheTtl(5 * 60_000),
    },
    process.env,
    allowOrigins,
  );
}

/** One symbol's chart, or null when the source has nothing for it (404, 429, bad body, no price). */
export async function fetchChart(provider: Provider, symbol: string, range = '1mo'): Promise<ChartQuote | null> {
  try {
    const body = await provider.getJson(`/v8/finance/chart/${encodeURIComponent(symbol)}?range=${range}&interval=1d`);
    return parseChart(body, symbol);
  } catch {
    return null;
  }
}

/** Many symbols at once (the provider limits concurrency); the map holds only symbols that answered. */
export async function fetchCharts(provider: Provider, symbols: readonly string[], range = '1mo'): Promise<Map<string, ChartQuote>> {
  const answers = await Promise.all(symbols.map(async (s) => [s, await fetchChart(provider, s, range)] as const));
  return new Map(answers.filter((a): a is readonly [string, ChartQuote] => a[1] !== null));
}
