// Defensive readers for upstream JSON shared by the market and economy adapters: providers send numbers as
// numbers, as decimal strings ("77.2") or as placeholders ("." , "", null, "NaN"), and texts of any length.
export function toNumber(v: unknown): number | null {
  if (typeof v === 'number') return Number.isFinite(v) ? v : null;
  if (typeof v === 'string' && v.trim() !== '' && /^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$/.test(v.trim())) {
    const n = Number(v);
    return Number.isFinite(n) ? n : null;
  }
  return null;
}

export const clipText = (v: unknown, max = 300): string => (typeof v === 'string' ? v.slice(0, max) : '');

export const asList = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);

export const asRecord = (v: unknown): Record<string, unknown> =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : {};

/** Only plain or secure web addresses survive; anything else (javascript:, data:, relative) becomes empty. */
export function webUrl(v: unknown): string {
  const raw = clipText(v, 2048).trim();
  try {
    const url = new URL(raw);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : '';
  } catch {
    return '';
  }
}

export const round = (value: number, decimals: number): number => {
  const f = 10 ** decimals;
  return Math.round(value * f) / f;
};

/** Percent change from `previous` to `current`, or null when the base is not above zero. */
export const percentChange = (current: number, previous: number): number | null =>
  previous > 0 ? ((current - previous) / previous) * 100 : null;

/** Provider cache lifetime: the adapter's default, or ORVANE_MARKET_CACHE_TTL_MS (tests set 0 to see every failure). */
export function cacheTtl(defaultMs: number): number {
  const override = Number(process.env.ORVANE_MARKET_CACHE_TTL_MS);
  return process.env.ORVANE_MARKET_CACHE_TTL_MS !== undefined && Number.isFinite(override) && override >= 0 ? override : defaultMs;
}
