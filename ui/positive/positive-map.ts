// The positive variant's two news layers. The local API places the positive headlines that name a country at
// that country's reference point, grouped per country and category; acts of kindness are those of the
// "humanity-kindness" category. Records from the answer are checked one by one: a bad row is dropped alone.
import type { GeoRecord } from '../map/map-data';

const finite = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);

export interface PositiveMapData { positiveEvents: GeoRecord[]; kindness: GeoRecord[] }

export function positiveMapData(answer: unknown): PositiveMapData {
  const events = answer && typeof answer === 'object' ? (answer as { events?: unknown }).events : null;
  const seen = new Set<string>();
  const positiveEvents: GeoRecord[] = [];
  for (const raw of Array.isArray(events) ? events : []) {
    if (!raw || typeof raw !== 'object') continue;
    const e = raw as Record<string, unknown>;
    const lat = finite(e.latitude);
    const lon = finite(e.longitude);
    const name = typeof e.name === 'string' ? e.name.trim() : '';
    const category = typeof e.category === 'string' ? e.category : 'humanity-kindness';
    if (lat === null || lon === null || Math.abs(lat) > 90 || Math.abs(lon) > 180 || !name) continue;
    // one record per place and category, the first kept
    const key = `${name}|${category}`;
    if (seen.has(key)) continue;
    seen.add(key);
    positiveEvents.push({ name, lat, lon, category, count: Math.max(1, Math.round(finite(e.count) ?? 1)), timestamp: finite(e.timestamp) ?? 0 });
  }
  const kindness = positiveEvents.filter((e) => e.category === 'humanity-kindness').map((e) => ({ name: e.name, lat: e.lat, lon: e.lon, count: e.count, type: 'real' }));
  return { positiveEvents, kindness };
}
