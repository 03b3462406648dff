// FRED series observations (FRED_API_KEY) for the macro indicators, and the freight-price series behind the
// supply-chain shipping rates.
import { LastGood } from './last-good';
import { BackoffProvider } from './backoff-provider';
import type { AdapterFactory } from './registry';
import { cacheTtl, asList, asRecord, clipText, round, toNumber } from './upstream-values';

export interface Observation {
  date: string;
  value: number;
}

/** Observations oldest first, FRED's "." placeholders and unreadable rows dropped. */
export function parseObservations(body: unknown): Observation[] {
  const rows = asList(asRecord(body).observations).flatMap((o) => {
    const r = asRecord(o);
    const date = clipText(r.date, 10);
    const value = toNumber(r.value);
    return /^\d{4}-\d{2}-\d{2}$/.test(date) && value !== null ? [{ date, value }] : [];
  });
  return rows.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}

export const SHIPPING_SERIES = [
  { id: 'PCU483111483111', name: 'Deep Sea Freight (PPI)', unit: 'index' },
  { id: 'TSIFRGHT', name: 'Freight Transportation Index', unit: 'index' },
];

/** One shipping index: latest value, change against the one before, and a spike flag against the 52-point mean. */
export function shippingIndex(meta: { id: string; name: string; unit: string }, obs: Observation[]) {
  if (!obs.length) return null;
  const current = obs[obs.length - 1].value;
  const previous = obs.length >= 2 ? obs[obs.length - 2].value : null;
  const window = obs.slice(-52).map((o) => o.value);
  const average = window.reduce((a, b) => a + b, 0) / window.length;
  return {
    indexId: meta.id,
    name: meta.name,
    currentValue: current,
    previousValue: previous,
    changePct: previous !== null && previous > 0 ? round(((current - previous) / previous) * 100, 2) : 0,
    unit: meta.unit,
    history: obs.slice(-52).map((o) => ({ date: o.date, value: o.value })),
    spikeAlert: window.length >= 8 && current > average * 1.15,
  };
}

export const fredAdapter: AdapterFactory = ({ config, secrets }) => {
  const fred = new BackoffProvider(
    { name: 'FRED', baseUrlEnv: 'ORVANE_FRED_BASE_URL', defaultBaseUrl: 'https://api.stlouisfed.org/fred', timeoutMs: 10_000, concurrency: 2, ttlMs: cacheTtl(15 * 60_000) },
    process.env,
    config.fetchAllowOrigins,
  );
  const shipping = new LastGood<{ indices: unknown[]; fetchedAt: string; upstreamUnavailable: boolean }>();
  let lastShipping: unknown;

  const observations = async (seriesId: string, limit: number, key: string) =>
    parseObservations(
      await fred.getJson(`/series/observations?series_id=${encodeURIComponent(seriesId)}&api_key=${encodeURIComponent(key)}&file_type=json&sort_order=desc&limit=${limit}`),
    );

  return {
    name: 'fred',
    onSecretChange: (name) => {
      if (name === 'FRED_API_KEY') fred.clearCache();
    },
    hydration: { shippingRates: () => lastShipping },
    handlers: {
      '/api/economic/v1/get-fred-series': async (values) => {
        const seriesId = String(values.seriesId ?? '').toUpperCase();
        const limit = Math.min(Math.max(Number(values.limit) || 120, 1), 1000);
        const empty = { series: { seriesId, observations: [] as Observation[] } };
        const key = secrets.get('FRED_API_KEY');
        if (!key) return { ...empty, configured: false };
        if (!/^[A-Z0-9_]{1,40}$/.test(seriesId)) return empty;
        try {
          return { series: { seriesId, observations: await observations(seriesId, limit, key) } };
        } catch {
          return { ...empty, upstreamUnavailable: true };
        }
      },
      '/api/supply-chain/v1/get-shipping-rates': async () => {
        const key = secrets.get('FRED_API_KEY');
        if (!key) return { indices: [], fetchedAt: new Date().toISOString(), upstreamUnavailable: false, configured: false };
        return shipping.serve(
          'all',
          async () => {
            const all = await Promise.all(SHIPPING_SERIES.map(async (s) => shippingIndex(s, await observations(s.id, 120, key))));
            const answer = { indices: all.filter((i) => i !== null), fetchedAt: new Date().toISOString(), upstreamUnavailable: false };
            if (answer.indices.length) lastShipping = answer;
            return answer;
          },
          () => ({ indices: [], fetchedAt: new Date().toISOString(), upstreamUnavailable: true }),
        );
      },
    },
  };
};
