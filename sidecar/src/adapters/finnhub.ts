// Stock quotes: Finnhub (FINNHUB_API_KEY) for US equities and ETFs, the keyless chart source for indices,
// futures and FX (which Finnhub's free tier does not serve) and for every sparkline.
import { UpstreamError } from './provider';
import { BackoffProvider } from './backoff-provider';
import type { AdapterFactory } from './registry';
import { fetchCharts, yahooProvider, type ChartQuote } from './yahoo-chart';
import { cacheTtl, asRecord, toNumber } from './upstream-values';

const PATH = '/api/market/v1/list-market-quotes';
export const FINNHUB_SKIP_REASON = 'FINNHUB_API_KEY not configured';

export interface MarketQuote {
  symbol: string;
  name: string;
  display: string;
  price: number | null;
  change: number | null;
  sparkline: number[];
}

/** Indices (^GSPC), futures (GC=F), FX (SAR=X) and crypto pairs (BTC-USD) only exist on the chart source. */
export const isChartOnlySymbol = (symbol: string): boolean => /^\^|=|-USD$/.test(symbol);

/** Finnhub spells share classes with a dot, the watch lists with a dash. */
export const finnhubSymbol = (symbol: string): string => symbol.replace(/-(?=[A-Z]$)/, '.');

/** A `/quote` body as price and percent change; null for the all-zero "no data" answer or an error body. */
export function parseFinnhubQuote(body: unknown): { price: number; change: number | null } | null {
  const q = asRecord(body);
  const price = toNumber(q.c);
  const time = toNumber(q.t);
  if (price === null || price <= 0 || !time) return null;
  return { price, change: toNumber(q.dp) };
}

const fromChart = (symbol: string, chart: ChartQuote | undefined): MarketQuote | null =>
  chart ? { symbol, name: chart.name, display: symbol, price: chart.price, change: chart.change, sparkline: chart.closes.slice(-30) } : null;

export const finnhubAdapter: AdapterFactory = ({ config, secrets }) => {
  const finnhub = new BackoffProvider(
    { name: 'Finnhub', baseUrlEnv: 'ORVANE_FINNHUB_BASE_URL', defaultBaseUrl: 'https://finnhub.io/api/v1', timeoutMs: 10_000, concurrency: 4, ttlMs: cacheTtl(60_000) },
    process.env,
    config.fetchAllowOrigins,
  );
  const chart = yahooProvider(config.fetchAllowOrigins);

  return {
    name: 'finnhub',
    onSecretChange: (name) => {
      if (name === 'FINNHUB_API_KEY') finnhub.clearCache();
    },
    handlers: {
      [PATH]: async (values) => {
        const symbols = [...new Set((values.symbols as string[] | undefined) ?? [])].filter((s) => /^[\w^.=-]{1,20}$/.test(s));
        const key = secrets.get('FINNHUB_API_KEY');
        const charts = await fetchCharts(chart, key ? symbols : symbols.filter(isChartOnlySymbol));
        let rateLimited = false;
        const quotes: MarketQuote[] = [];
        await Promise.all(
          symbols.map(async (symbol, i) => {
            let quote: MarketQuote | null = null;
            if (key && !isChartOnlySymbol(symbol)) {
              try {
                const body = await finnhub.getJson(`/quote?symbol=${encodeURIComponent(finnhubSymbol(symbol))}`, { headers: { 'X-Finnhub-Token': key } });
                const q = parseFinnhubQuote(body);
                if (q) quote = { symbol, name: '', display: symbol, ...q, sparkline: charts.get(symbol)?.closes.slice(-30) ?? [] };
              } catch (err) {
                if (err instanceof UpstreamError && err.status === 429) rateLimited = true;
              }
            }
            // Equities need the key (the panel then shows the configuration message); a Finnhub miss such as an
            // all-zero answer or a rate limit falls back to the chart source.
            if (!quote && (key || isChartOnlySymbol(symbol))) quote = fromChart(symbol, charts.get(symbol));
            if (quote) quotes[i] = quote;
          }),
        );
        return {
          quotes: quotes.filter(Boolean),
          finnhubSkipped: !key,
          skipReason: key ? '' : FINNHUB_SKIP_REASON,
          rateLimited,
        };
      },
    },
  };
};
