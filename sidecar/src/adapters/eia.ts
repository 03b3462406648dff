// EIA API v2 (EIA_API_KEY): weekly WTI and Brent spot prices, US crude production and commercial stocks, and
// annual US generating capacity by energy source. Values arrive as strings since v2.1.6.
import { LastGood } from './last-good';
import { BackoffProvider } from './backoff-provider';
import type { AdapterFactory } from './registry';
import { cacheTtl, asList, asRecord, clipText, round, toNumber } from './upstream-values';

export const OIL_SERIES = [
  { commodity: 'wti', name: 'WTI Crude', route: '/petroleum/pri/spt/data/', series: 'RWTC' },
  { commodity: 'brent', name: 'Brent Crude', route: '/petroleum/pri/spt/data/', series: 'RBRTE' },
  { commodity: 'production', name: 'US Crude Production', route: '/petroleum/sum/sndw/data/', series: 'WCRFPUS2' },
  { commodity: 'inventory', name: 'US Crude Inventory', route: '/petroleum/stoc/wstk/data/', series: 'WCESTUS1' },
] as const;

// Capacity facet and column names of the state profile route are an assumption until checked against its metadata.
const CAPACITY_ROUTE = process.env.ORVANE_EIA_CAPACITY_ROUTE || '/electricity/state-electricity-profiles/capability/data/';
const SOURCE_NAMES: Record<string, string> = { SUN: 'Solar', WND: 'Wind', NG: 'Natural Gas', COL: 'Coal', NUC: 'Nuclear', WAT: 'Hydro', MWH: 'Battery Storage' };

const q = (name: string, value: string | number) => `${encodeURIComponent(name)}=${encodeURIComponent(String(value))}`;

/** Rows of a v2 `/data` answer with a readable value, newest period first. */
export function eiaRows(body: unknown): { period: string; value: number; units: string; source: string }[] {
  return asList(asRecord(asRecord(body).response).data)
    .flatMap((row) => {
      const r = asRecord(row);
      const value = toNumber(r.value ?? r.capability);
      const period = clipText(r.period, 10);
      return value === null || !period ? [] : [{ period, value, units: clipText(r.units ?? r['capability-units'], 40), source: clipText(r.energysourceid ?? r.energySourceId, 16) }];
    })
    .sort((a, b) => (a.period < b.period ? 1 : a.period > b.period ? -1 : 0));
}

export function oilPrice(meta: (typeof OIL_SERIES)[number], rows: ReturnType<typeof eiaRows>) {
  if (!rows.length) return null;
  const [latest, before] = rows;
  return {
    commodity: meta.commodity,
    name: meta.name,
    price: latest.value,
    unit: latest.units,
    change: before && before.value > 0 ? round(((latest.value - before.value) / before.value) * 100, 2) : 0,
    priceAt: Date.parse(`${latest.period}T00:00:00Z`) || 0,
  };
}

export const eiaAdapter: AdapterFactory = ({ config, secrets }) => {
  const eia = new BackoffProvider(
    { name: 'EIA', baseUrlEnv: 'ORVANE_EIA_BASE_URL', defaultBaseUrl: 'https://api.eia.gov/v2', timeoutMs: 15_000, concurrency: 2, ttlMs: cacheTtl(60 * 60_000) },
    process.env,
    config.fetchAllowOrigins,
  );
  const prices = new LastGood<{ prices: unknown[] }>();
  const capacity = new LastGood<{ series: unknown[] }>();

  return {
    name: 'eia',
    onSecretChange: (name) => {
      if (name === 'EIA_API_KEY') eia.clearCache();
    },
    handlers: {
      '/api/economic/v1/get-energy-prices': async (values) => {
        const key = secrets.get('EIA_API_KEY');
        if (!key) return { prices: [], configured: false };
        const wanted = (values.commodities as string[] | undefined)?.filter(Boolean) ?? [];
        const chosen = OIL_SERIES.filter((s) => !wanted.length || wanted.includes(s.commodity));
        return prices.serve(
          chosen.map((s) => s.commodity).join(','),
          async () => {
            const all = await Promise.all(
              chosen.map(async (s) => {
                const path = `${s.route}?${[q('api_key', key), q('frequency', 'weekly'), q('data[0]', 'value'), q('facets[series][]', s.series), q('sort[0][column]', 'period'), q('sort[0][direction]', 'desc'), q('length', 2)].join('&')}`;
                return oilPrice(s, eiaRows(await eia.getJson(path)));
              }),
            );
            return { prices: all.filter((p) => p !== null) };
          },
          () => ({ prices: [] }),
        );
      },
      '/api/economic/v1/get-energy-capacity': async (values) => {
        const key = secrets.get('EIA_API_KEY');
        if (!key) return { series: [], configured: false };
        const sources = ((values.energySources as string[] | undefined) ?? []).filter((s) => /^[A-Z]{2,4}$/.test(s));
        const chosen = sources.length ? sources : ['SUN', 'WND', 'NG', 'COL', 'NUC'];
        const years = Math.min(Math.max(Number(values.years) || 10, 1), 30);
        const start = new Date().getUTCFullYear() - years;
        // Keyed by sources and years: one request's answer is never served for another.
        return capacity.serve(
          `${chosen.join(',')}:${years}`,
          async () => {
            const params = [q('api_key', key), q('frequency', 'annual'), q('data[0]', 'capability'), q('facets[stateId][]', 'US'), ...chosen.map((c) => q('facets[energySourceId][]', c)), q('start', start), q('length', 5000)];
            const rows = eiaRows(await eia.getJson(`${CAPACITY_ROUTE}?${params.join('&')}`));
            const series = chosen.map((code) => ({
              energySource: code,
              name: SOURCE_NAMES[code] ?? code,
              data: rows.filter((r) => r.source === code).map((r) => ({ year: Number(r.period.slice(0, 4)), capacityMw: r.value })).reverse(),
            }));
            return { series };
          },
          () => ({ series: [] }),
        );
      },
    },
  };
};
