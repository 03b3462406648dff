// Seismology: recent earthquakes from the USGS GeoJSON summary feed (magnitude 4.5 and up, last 30 days).
import { Provider } from './provider';
import type { AdapterFactory } from './registry';

const PATH = '/api/seismology/v1/list-earthquakes';
const FEED = '/earthquakes/feed/v1.0/summary/4.5_month.geojson';
const MAX_RESULTS = 1000;

export interface Earthquake {
  id: string;
  place: string;
  magnitude: number;
  depthKm: number;
  location: { latitude: number; longitude: number };
  occurredAt: number;
  sourceUrl: string;
}

const num = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const text = (v: unknown, max: number): string => (typeof v === 'string' ? v.slice(0, max) : '');

/** One GeoJSON feature as an `Earthquake`, or null when it lacks a position, magnitude or time. */
export function toEarthquake(feature: unknown): Earthquake | null {
  if (!feature || typeof feature !== 'object') return null;
  const f = feature as { id?: unknown; properties?: Record<string, unknown>; geometry?: { coordinates?: unknown } };
  const p = f.properties ?? {};
  const coords = Array.isArray(f.geometry?.coordinates) ? (f.geometry!.coordinates as unknown[]) : [];
  const [lon, lat, depth] = [num(coords[0]), num(coords[1]), num(coords[2])];
  const magnitude = num(p.mag);
  const occurredAt = num(p.time);
  if (lon === null || lat === null || magnitude === null || occurredAt === null) return null;
  if (Math.abs(lat) > 90 || Math.abs(lon) > 180) return null;
  const url = text(p.url, 2048);
  return {
    id: text(f.id, 64) || `${occurredAt}:${lat}:${lon}`,
    place: text(p.place, 300),
    magnitude,
    depthKm: depth ?? 0,
    location: { latitude: lat, longitude: lon },
    occurredAt,
    sourceUrl: /^https?:\/\//.test(url) ? url : '',
  };
}

export const seismologyAdapter: AdapterFactory = ({ config }) => {
  const usgs = new Provider(
    { name: 'USGS', baseUrlEnv: 'ORVANE_USGS_BASE_URL', defaultBaseUrl: 'https://earthquake.usgs.gov', timeoutMs: 10_000, concurrency: 2, ttlMs: 5 * 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );
  let lastAll: Earthquake[] | undefined;

  return {
    name: 'seismology',
    hydration: { earthquakes: () => (lastAll ? { earthquakes: lastAll } : undefined) },
    handlers: {
      [PATH]: async (values) => {
        let all: Earthquake[];
        try {
          const body = await usgs.getJson<{ features?: unknown }>(FEED);
          const features = Array.isArray(body.features) ? body.features : [];
          all = features.map(toEarthquake).filter((q): q is Earthquake => q !== null);
          all.sort((a, b) => b.occurredAt - a.occurredAt);
          lastAll = all;
        } catch {
          return { earthquakes: [], pagination: { nextCursor: '', totalCount: 0 }, upstreamUnavailable: true };
        }
        // 0 means "server default" for every field.
        const start = (values.start as number) || 0;
        const end = (values.end as number) || Infinity;
        const minMagnitude = (values.minMagnitude as number) || 0;
        const pageSize = Math.min((values.pageSize as number) || MAX_RESULTS, MAX_RESULTS);
        const earthquakes = all
          .filter((q) => q.occurredAt >= start && q.occurredAt <= end && q.magnitude >= minMagnitude)
          .slice(0, pageSize);
        return { earthquakes, pagination: { nextCursor: '', totalCount: earthquakes.length } };
      },
    },
  };
};
