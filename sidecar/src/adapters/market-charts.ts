// Market answers built on the keyless chart source: commodities, the sector summary, spot bitcoin fund flows,
// Gulf quotes, a country's stock index and the Market Radar signals (plus the public hash-rate and
// fear-and-greed sources those need).
import { computeMacroSignals } from './macro-signals';
import { BTC_SPOT_FUNDS, COUNTRY_INDICES, GULF_SYMBOLS, SECTOR_FUNDS } from './market-lists';
import { BackoffProvider } from './backoff-provider';
import type { AdapterFactory } from './registry';
import { cacheTtl, asList, asRecord, clipText, round, toNumber } from './upstream-values';
import { fetchChart, fetchCharts, yahooProvider } from './yahoo-chart';

const P = '/api/market/v1/';

export function etfFlowRow(fund: { ticker: string; issuer: string }, closes: number[], volumes: number[]) {
  const price = closes.at(-1) ?? 0;
  const before = closes.at(-2) ?? price;
  const priceChange = before > 0 ? round(((price - before) / before) * 100, 2) : 0;
  const volume = volumes.at(-1) ?? 0;
  // Estimated creation/redemption: the day's dollar volume scaled by the price move, signed by its direction.
  const estFlow = Math.round(volume * price * Math.min(Math.abs(priceChange) / 10, 1));
  const direction = priceChange > 0.1 ? 'inflow' : priceChange < -0.1 ? 'outflow' : 'neutral';
  return { ticker: fund.ticker, issuer: fund.issuer, price, priceChange, volume, estFlow, direction };
}

export function etfFlowSummary(rows: ReturnType<typeof etfFlowRow>[]) {
  const signed = rows.reduce((a, r) => a + (r.direction === 'inflow' ? r.estFlow : r.direction === 'outflow' ? -r.estFlow : 0), 0);
  return {
    totalVolume: rows.reduce((a, r) => a + r.volume, 0),
    totalEstFlow: signed,
    netDirection: signed > 0 ? 'NET INFLOW' : signed < 0 ? 'NET OUTFLOW' : 'NEUTRAL',
    inflowCount: rows.filter((r) => r.direction === 'inflow').length,
    outflowCount: rows.filter((r) => r.direction === 'outflow').length,
  };
}

export const marketChartsAdapter: AdapterFactory = ({ config }) => {
  const chart = yahooProvider(config.fetchAllowOrigins);
  const hashSource = new BackoffProvider(
    { name: 'Hash rate', baseUrlEnv: 'ORVANE_HASHRATE_BASE_URL', defaultBaseUrl: 'https://mempool.space', timeoutMs: 10_000, ttlMs: cacheTtl(30 * 60_000) },
    process.env,
    config.fetchAllowOrigins,
  );
  const fearGreedSource = new BackoffProvider(
    { name: 'Fear & Greed', baseUrlEnv: 'ORVANE_FEAR_GREED_BASE_URL', defaultBaseUrl: 'https://api.alternative.me', timeoutMs: 10_000, ttlMs: cacheTtl(30 * 60_000) },
    process.env,
    config.fetchAllowOrigins,
  );
  let lastSectors: unknown;
  let lastEtf: unknown;
  let lastMacro: unknown;

  const hashRates = async (): Promise<number[] | undefined> => {
    try {
      const body = asRecord(await hashSource.getJson('/api/v1/mining/hashrate/1m'));
      const rates = asList(body.hashrates).map((h) => toNumber(asRecord(h).avgHashrate)).filter((v): v is number => v !== null && v > 0);
      return rates.length ? rates : undefined;
    } catch {
      return undefined;
    }
  };
  const fearGreed = async () => {
    try {
      const rows = asList(asRecord(await fearGreedSource.getJson('/fng/?limit=30')).data).map(asRecord);
      const value = toNumber(rows[0]?.value);
      if (value === null) return undefined;
      const history = rows.map((r) => toNumber(r.value)).filter((v): v is number => v !== null).reverse();
      return { value, classification: clipText(rows[0].value_classification, 40) || 'UNKNOWN', history };
    } catch {
      return undefined;
    }
  };

  return {
    name: 'market-charts',
    hydration: { sectors: () => lastSectors, etfFlows: () => lastEtf, macroSignals: () => lastMacro },
    handlers: {
      [`${P}list-commodity-quotes`]: async (values) => {
        const symbols = ((values.symbols as string[] | undefined) ?? []).filter((s) => /^[\w^.=-]{1,20}$/.test(s));
        const charts = await fetchCharts(chart, symbols);
        return {
          quotes: symbols.flatMap((s) => {
            const c = charts.get(s);
            return c ? [{ symbol: s, name: c.name, display: s, price: c.price, change: c.change, sparkline: c.closes.slice(-30) }] : [];
          }),
        };
      },
      [`${P}get-sector-summary`]: async () => {
        const charts = await fetchCharts(chart, SECTOR_FUNDS.map((f) => f.symbol));
        const sectors = SECTOR_FUNDS.flatMap((f) => {
          const c = charts.get(f.symbol);
          return c && c.change !== null ? [{ symbol: f.symbol, name: f.name, change: round(c.change, 2) }] : [];
        });
        if (sectors.length) lastSectors = { sectors };
        return { sectors };
      },
      [`${P}list-etf-flows`]: async () => {
        const charts = await fetchCharts(chart, BTC_SPOT_FUNDS.map((f) => f.ticker), '5d');
        const etfs = BTC_SPOT_FUNDS.flatMap((f) => {
          const c = charts.get(f.ticker);
          return c ? [etfFlowRow(f, c.closes, c.volumes)] : [];
        });
        const answer = { timestamp: new Date().toISOString(), etfs, summary: etfFlowSummary(etfs), rateLimited: false };
        if (etfs.length) lastEtf = answer;
        return answer;
      },
      [`${P}list-gulf-quotes`]: async () => {
        const charts = await fetchCharts(chart, GULF_SYMBOLS.map((g) => g.symbol));
        const quotes = GULF_SYMBOLS.flatMap((g) => {
          const c = charts.get(g.symbol);
          return c ? [{ ...g, price: c.price, change: c.change, sparkline: c.closes.slice(-30) }] : [];
        });
        return { quotes, rateLimited: false };
      },
      [`${P}get-country-stock-index`]: async (values) => {
        const code = String(values.countryCode ?? '').toUpperCase();
        const entry = COUNTRY_INDICES[code];
        const none = { available: false, code, symbol: '', indexName: '', price: '', weekChangePercent: '0', currency: '' };
        if (!entry) return none;
        const c = await fetchChart(chart, entry.symbol, '5d');
        if (!c || c.closes.length === 0) return { ...none, symbol: entry.symbol, indexName: entry.indexName, currency: entry.currency };
        const first = c.closes[0];
        const week = first > 0 ? ((c.price - first) / first) * 100 : 0;
        return { available: true, code, symbol: entry.symbol, indexName: entry.indexName, price: c.price.toFixed(2), weekChangePercent: week.toFixed(2), currency: entry.currency };
      },
      ['/api/economic/v1/get-macro-signals']: async () => {
        const [charts, rates, fg] = await Promise.all([fetchCharts(chart, ['JPY=X', 'BTC-USD', 'QQQ', 'XLP'], '6mo'), hashRates(), fearGreed()]);
        const series = (s: string) => charts.get(s) && { closes: charts.get(s)!.closes, volumes: charts.get(s)!.volumes };
        const answer = computeMacroSignals({ jpy: series('JPY=X'), btc: series('BTC-USD'), qqq: series('QQQ'), xlp: series('XLP'), hashRates: rates, fearGreed: fg });
        if (!answer.unavailable) lastMacro = answer;
        return answer;
      },
    },
  };
};
