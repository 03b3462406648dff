// Computations of the economy panels: macro indicators from FRED observations, oil metrics from energy
// prices, and the tech-readiness ranking from World Bank rows. Pure.

export interface MacroSeries {
  id: string;
  name: string;
  unit: string;
  decimals: number;
}

export const MACRO_SERIES: readonly MacroSeries[] = [
  { id: 'WALCL', name: 'Fed Total Assets', unit: '$B', decimals: 0 },
  { id: 'FEDFUNDS', name: 'Fed Funds Rate', unit: '%', decimals: 2 },
  { id: 'T10Y2Y', name: '10Y-2Y Spread', unit: '%', decimals: 2 },
  { id: 'UNRATE', name: 'Unemployment', unit: '%', decimals: 1 },
  { id: 'CPIAUCSL', name: 'CPI Index', unit: '', decimals: 1 },
  { id: 'DGS10', name: '10Y Treasury', unit: '%', decimals: 2 },
  { id: 'VIXCLS', name: 'VIX', unit: '', decimals: 2 },
];

export interface Indicator {
  id: string;
  name: string;
  value: number;
  previousValue: number | null;
  change: number | null;
  changePercent: number | null;
  date: string;
  unit: string;
}

const round = (v: number, d: number) => Math.round(v * 10 ** d) / 10 ** d;

/** A number, or a decimal string; FRED's "." and empty texts are not numbers. */
const readNumber = (v: unknown): number | null => {
  const n = typeof v === 'number' ? v : typeof v === 'string' && /^\s*[-+]?\d/.test(v) ? Number(v) : NaN;
  return Number.isFinite(n) ? n : null;
};

/**
 * The latest observation with its change against the one before. FRED's "." placeholders are dropped and the
 * observations sorted by date first; the percent change is given only when the previous value is above 0.
 */
export function indicatorFromSeries(series: MacroSeries, observations: readonly { date?: unknown; value?: unknown }[]): Indicator | null {
  const obs = observations
    .map((o) => ({ date: String(o.date ?? ''), value: readNumber(o.value) }))
    .filter((o): o is { date: string; value: number } => Boolean(o.date) && o.value !== null)
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  if (!obs.length) return null;
  const scale = series.id === 'WALCL' ? 1 / 1000 : 1;
  const latest = obs[obs.length - 1];
  const value = round(latest.value * scale, series.decimals);
  if (obs.length === 1) return { id: series.id, name: series.name, value, previousValue: null, change: null, changePercent: null, date: latest.date, unit: series.unit };
  const prev = obs[obs.length - 2];
  const change = latest.value - prev.value;
  return {
    id: series.id,
    name: series.name,
    value,
    previousValue: round(prev.value * scale, series.decimals),
    change: round(change * scale, series.decimals),
    changePercent: prev.value > 0 ? round((change / prev.value) * 100, 2) : null,
    date: latest.date,
    unit: series.unit,
  };
}

export interface OilMetric {
  id: string;
  name: string;
  description: string;
  current: number;
  previous: number;
  changePct: number;
  unit: string;
  trend: 'up' | 'down' | 'stable';
  lastUpdated: string;
}

export function oilMetric(price: { commodity?: string; name?: string; price?: number; change?: number; unit?: string; priceAt?: number }): OilMetric | null {
  if (typeof price.price !== 'number' || !Number.isFinite(price.price)) return null;
  const change = typeof price.change === 'number' && Number.isFinite(price.change) ? price.change : 0;
  const name = String(price.name ?? price.commodity ?? '');
  return {
    id: String(price.commodity ?? ''),
    name,
    description: `${name} price/volume`,
    current: price.price,
    previous: change === 0 ? price.price : price.price / (1 + change / 100),
    changePct: round(change, 1),
    unit: String(price.unit ?? ''),
    trend: change > 0.5 ? 'up' : change < -0.5 ? 'down' : 'stable',
    lastUpdated: price.priceAt ? new Date(price.priceAt).toISOString() : '',
  };
}

export interface WorldBankRow {
  countryCode: string;
  countryName: string;
  year: number;
  value: number;
}

export interface ReadinessEntry {
  country: string;
  countryName: string;
  score: number;
  rank: number;
  components: { internet: number | null; mobile: number | null; broadband: number | null; rdSpend: number | null };
}

const latestByCountry = (rows: readonly WorldBankRow[]) => {
  const out = new Map<string, WorldBankRow>();
  for (const r of rows) {
    if (!Number.isFinite(r.value)) continue;
    const cur = out.get(r.countryCode);
    if (!cur || r.year > cur.year) out.set(r.countryCode, r);
  }
  return out;
};

const WEIGHTS = { rdSpend: 35, internet: 30, broadband: 20, mobile: 15 } as const;
const CEILINGS = { internet: 100, mobile: 150, broadband: 50, rdSpend: 5 } as const;

/** Countries ranked by the weighted mean of their normalised latest values (components present only). */
export function rankTechReadiness(rows: { internet: WorldBankRow[]; mobile: WorldBankRow[]; broadband: WorldBankRow[]; rdSpend: WorldBankRow[] }): ReadinessEntry[] {
  const latest = { internet: latestByCountry(rows.internet), mobile: latestByCountry(rows.mobile), broadband: latestByCountry(rows.broadband), rdSpend: latestByCountry(rows.rdSpend) };
  const codes = new Set(Object.values(latest).flatMap((m) => [...m.keys()]));
  const entries = [...codes].map((code) => {
    const components = { internet: null, mobile: null, broadband: null, rdSpend: null } as ReadinessEntry['components'];
    let weighted = 0;
    let weights = 0;
    let name = '';
    for (const key of Object.keys(WEIGHTS) as (keyof typeof WEIGHTS)[]) {
      const row = latest[key].get(code);
      if (!row) continue;
      name ||= row.countryName;
      const normalised = Math.min(100, (row.value / CEILINGS[key]) * 100);
      components[key] = normalised;
      weighted += normalised * WEIGHTS[key];
      weights += WEIGHTS[key];
    }
    return { country: code, countryName: name, score: weights ? round(weighted / weights, 1) : 0, rank: 0, components };
  });
  entries.sort((a, b) => b.score - a.score);
  entries.forEach((e, i) => (e.rank = i + 1));
  return entries;
}
