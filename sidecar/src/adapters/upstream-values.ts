// Defensive readers for upstream JSON and text shared by the provider adapters: upstream data is untrusted, so
// every value is checked for type and range before it enters an answer. Numbers come as numbers, as decimal
// strings ("77.2") or as placeholders ("." , "", null, "NaN"), and texts of any length.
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

/** A finite number, or a numeric string (several providers send counts as text); null otherwise. */
export function numberOf(value: unknown): number | null {
  if (typeof value === 'number') return Number.isFinite(value) ? value : null;
  if (typeof value === 'string' && value.trim() !== '' && value.trim() !== '-') {
    const n = Number(value.trim());
    return Number.isFinite(n) ? n : null;
  }
  return null;
}

/** Like numberOf, with missing values counted as 0 (counts where "-", null or "" mean none). */
export const countOf = (value: unknown): number => numberOf(value) ?? 0;

export const textOf = (value: unknown, max = 500): string => (typeof value === 'string' ? value.trim().slice(0, max) : '');

/** An absolute http(s) address, or "" (links are sanitised again by the interface before display). */
export function httpUrlOf(value: unknown): string {
  const s = textOf(value, 2048);
  if (!/^https?:\/\//i.test(s)) return '';
  try {
    return new URL(s).href;
  } catch {
    return '';
  }
}

export const arrayOf = asList;

export const recordOf = asRecord;

/** A position within range, or null. */
export function positionOf(lat: unknown, lon: unknown): { latitude: number; longitude: number } | null {
  const la = numberOf(lat);
  const lo = numberOf(lon);
  if (la === null || lo === null || Math.abs(la) > 90 || Math.abs(lo) > 180) return null;
  return { latitude: la, longitude: lo };
}

/**
 * Epoch ms of an ISO date-time; a text without an offset is read as UTC (the providers give UTC unless they
 * say otherwise). 0 when unreadable: 0 means "unknown" on the wire.
 */
export function utcTimeOf(value: unknown): number {
  const s = textOf(value, 64);
  if (!s) return 0;
  const hasZone = /(?:Z|[+-]\d{2}:?\d{2})$/i.test(s);
  const iso = /^\d{4}-\d{2}-\d{2}$/.test(s) ? `${s}T00:00:00Z` : hasZone ? s : `${s.replace(' ', 'T')}Z`;
  const ms = Date.parse(iso);
  return Number.isFinite(ms) ? ms : 0;
}

/** Minimal CSV rows for the plain files the providers publish (no quoted fields); header names lower-cased. */
export function csvRecords(text: string): Record<string, string>[] {
  const lines = text.replace(/^\uFEFF/, '').split(/\r?\n/).filter((l) => l.trim() !== '');
  if (lines.length === 0) return [];
  const header = lines[0]!.split(',').map((h) => h.trim().toLowerCase());
  return lines.slice(1).map((line) => {
    const cells = line.split(',');
    const row: Record<string, string> = {};
    header.forEach((h, i) => (row[h] = (cells[i] ?? '').trim()));
    return row;
  });
}

/** Great-circle distance in km (earth radius 6 371 km). */
export function distanceKm(lat1: number, lon1: number, lat2: number, lon2: number): number {
  const rad = Math.PI / 180;
  const dLat = (lat2 - lat1) * rad;
  const dLon = (lon2 - lon1) * rad;
  const a = Math.sin(dLat / 2) ** 2 + Math.cos(lat1 * rad) * Math.cos(lat2 * rad) * Math.sin(dLon / 2) ** 2;
  return 2 * 6371 * Math.asin(Math.min(1, Math.sqrt(a)));
}
