// Natural events merged from two public disaster feeds (EONET and GDACS) and the US weather alerts, parsed
// from the feeds' own JSON (the sidecar relays them unchanged). Pure: the service does the fetching.

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' ? (v as Rec) : {});
const list = (v: unknown): Rec[] => (Array.isArray(v) ? v.map(rec) : []);
const str = (v: unknown): string => (typeof v === 'string' ? v : '');
const finite = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);

export interface NaturalEvent {
  id: string; title: string; description: string; category: string; categoryTitle: string; lat: number; lon: number;
  date: Date | null; magnitude?: number; magnitudeUnit?: string; sourceUrl: string; sourceName: string; closed: boolean;
}

const CATEGORY_ICONS: Record<string, string> = {
  severeStorms: '🌀', wildfires: '🔥', volcanoes: '🌋', earthquakes: '🔴', floods: '🌊', landslides: '⛰️', drought: '☀️',
  dustHaze: '🌫️', snow: '❄️', tempExtremes: '🌡️', seaLakeIce: '🧊', waterColor: '🦠', manmade: '⚠️',
};
export const categoryIcon = (category: string): string => CATEGORY_ICONS[category] ?? '⚠️';

/** A feed time: ISO text; one without an offset is UTC. Null when unreadable. */
export function feedTime(v: unknown): Date | null {
  const s = str(v).trim();
  if (!s) return null;
  const ms = Date.parse(/(?:Z|[+-]\d{2}:?\d{2})$/i.test(s) ? s : `${s}Z`);
  return Number.isFinite(ms) ? new Date(ms) : null;
}

const WILDFIRE_MAX_AGE_MS = 48 * 3_600_000;

export function parseEonet(body: unknown, now = Date.now()): NaturalEvent[] {
  const out: NaturalEvent[] = [];
  for (const e of list(rec(body).events)) {
    const cat = list(e.categories)[0];
    const category = str(cat?.id);
    if (!category || category === 'earthquakes') continue;
    const geo = list(e.geometry).at(-1);
    const coords = Array.isArray(geo?.coordinates) ? (geo!.coordinates as unknown[]) : [];
    const lon = finite(coords[0]);
    const lat = finite(coords[1]);
    if (geo?.type !== 'Point' || lon === null || lat === null) continue;
    const date = feedTime(geo.date);
    if (category === 'wildfires' && (!date || now - date.getTime() > WILDFIRE_MAX_AGE_MS)) continue;
    const source = list(e.sources)[0];
    const magnitude = finite(geo.magnitudeValue);
    out.push({
      id: str(e.id), title: str(e.title), description: str(e.description), category, categoryTitle: str(cat?.title), lat, lon, date,
      ...(magnitude !== null ? { magnitude, magnitudeUnit: str(geo.magnitudeUnit) } : {}),
      sourceUrl: str(source?.url), sourceName: str(source?.id), closed: Boolean(e.closed),
    });
  }
  return out;
}

const GDACS_TYPE: Record<string, [string, string]> = {
  EQ: ['earthquakes', 'Earthquake'], FL: ['floods', 'Flood'], TC: ['severeStorms', 'Tropical Cyclone'], VO: ['volcanoes', 'Volcano'],
  WF: ['wildfires', 'Wildfire'], DR: ['drought', 'Drought'],
};

export function parseGdacs(body: unknown): NaturalEvent[] {
  const seen = new Set<string>();
  const out: NaturalEvent[] = [];
  for (const f of list(rec(body).features)) {
    const geometry = rec(f.geometry);
    const p = rec(f.properties);
    const coords = Array.isArray(geometry.coordinates) ? (geometry.coordinates as unknown[]) : [];
    const lon = finite(coords[0]);
    const lat = finite(coords[1]);
    if (geometry.type !== 'Point' || lon === null || lat === null) continue;
    const type = str(p.eventtype);
    const key = `${type}-${String(p.eventid ?? '')}`;
    const level = str(p.alertlevel);
    if (seen.has(key) || level === 'Green') continue;
    seen.add(key);
    const [category, typeName] = GDACS_TYPE[type] ?? ['manmade', type];
    const description = str(p.description) || typeName;
    const severity = str(rec(p.severitydata).severitytext);
    out.push({
      id: `gdacs-${key}`, title: `${level === 'Red' ? '🔴 ' : level === 'Orange' ? '🟠 ' : ''}${str(p.name)}`,
      description: severity ? `${description} - ${severity}` : description, category, categoryTitle: description, lat, lon,
      date: feedTime(p.fromdate), sourceUrl: str(rec(p.url).report), sourceName: 'GDACS', closed: false,
    });
    if (out.length === 100) break;
  }
  return out;
}

/** GDACS first, then EONET; an event at the same rounded position and category as an earlier one is dropped. */
export function mergeNaturalEvents(gdacs: readonly NaturalEvent[], eonet: readonly NaturalEvent[]): NaturalEvent[] {
  const seen = new Set<string>();
  return [...gdacs, ...eonet].filter((e) => {
    const key = `${e.lat.toFixed(1)}:${e.lon.toFixed(1)}:${e.category}`;
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

export interface WeatherAlert {
  id: string; event: string; severity: string; headline: string; description: string; areaDesc: string;
  onset: Date | null; expires: Date | null; coordinates: [number, number][]; centroid?: [number, number];
}

export function parseWeatherAlerts(body: unknown): WeatherAlert[] {
  const out: WeatherAlert[] = [];
  for (const f of list(rec(body).features)) {
    const p = rec(f.properties);
    if (p.severity === 'Unknown') continue;
    const g = rec(f.geometry);
    const rings = g.type === 'Polygon' ? g.coordinates : g.type === 'MultiPolygon' && Array.isArray(g.coordinates) ? (g.coordinates as unknown[])[0] : null;
    const ring = Array.isArray(rings) && Array.isArray(rings[0]) ? (rings[0] as unknown[]) : [];
    const coordinates = ring.filter((c): c is [number, number] => Array.isArray(c) && finite(c[0]) !== null && finite(c[1]) !== null).map((c) => [c[0], c[1]] as [number, number]);
    const centroid = coordinates.length
      ? [coordinates.reduce((s, c) => s + c[0], 0) / coordinates.length, coordinates.reduce((s, c) => s + c[1], 0) / coordinates.length] as [number, number]
      : undefined;
    out.push({
      id: str(p.id) || str(f.id), event: str(p.event), severity: str(p.severity), headline: str(p.headline), description: str(p.description).slice(0, 500),
      areaDesc: str(p.areaDesc), onset: feedTime(p.onset), expires: feedTime(p.expires), coordinates, ...(centroid ? { centroid } : {}),
    });
    if (out.length === 50) break;
  }
  return out;
}
