// Geographic convergence: a 1-degree grid of recent events that flags cells where three or more kinds of
// event meet within 24 hours. Pure over a grid object. Reading the current convergences never marks them
// alerted; only `detectGeoConvergence` does, in the set its caller owns.
import { CONFLICT_ZONES } from '../map/datasets/conflict-zones';
import { INTEL_HOTSPOTS } from '../map/datasets/intel-hotspots';
import { STRATEGIC_WATERWAYS } from '../map/datasets/strategic-waterways';
import { finiteOr0 } from './cii-inputs';
import { distanceKm } from './hotspot-activity';
import { WINDOW_MS } from './geo-signals';

export type GridEventType = 'protest' | 'military_flight' | 'military_vessel' | 'earthquake';

export const GRID_WORDING: Readonly<Record<GridEventType, string>> = {
  protest: 'protests', military_flight: 'military flights', military_vessel: 'naval vessels', earthquake: 'seismic activity',
};

export interface GridCell {
  id: string;
  lat: number;
  lon: number;
  /** Per kind, each event by its id (or position) with the latest time it was seen. */
  events: Map<GridEventType, Map<string, number>>;
  firstSeen: number;
}

export interface GeoGrid { cells: Map<string, GridCell> }
export const createGeoGrid = (): GeoGrid => ({ cells: new Map() });

export interface GeoConvergence { cellId: string; lat: number; lon: number; types: GridEventType[]; totalEvents: number; score: number }

const timeOf = (value: unknown, now: number): number => {
  const ms = value instanceof Date ? value.getTime() : typeof value === 'string' ? Date.parse(value) : finiteOr0(value);
  return Number.isFinite(ms) && ms > 0 ? ms : now;
};

// Refreshing a feed sends the same events again: keyed by id, they update their time instead of adding up.
function addEvent(grid: GeoGrid, type: GridEventType, key: unknown, lat: unknown, lon: unknown, time: unknown, now: number): void {
  const la = Number(lat);
  const lo = Number(lon);
  if (!Number.isFinite(la) || !Number.isFinite(lo)) return;
  const id = `${Math.floor(la)},${Math.floor(lo)}`;
  const at = timeOf(time, now);
  let cell = grid.cells.get(id);
  if (!cell) {
    cell = { id, lat: Math.floor(la) + 0.5, lon: Math.floor(lo) + 0.5, events: new Map(), firstSeen: at };
    grid.cells.set(id, cell);
  }
  const eventKey = key != null && String(key) !== '' ? String(key) : `@${la},${lo}`;
  const events = cell.events.get(type) ?? new Map<string, number>();
  events.set(eventKey, Math.max(events.get(eventKey) ?? 0, at));
  cell.events.set(type, events);
}

type Keyed = { id?: string | number };
export const ingestProtestsForGrid = (grid: GeoGrid, items: ReadonlyArray<Keyed & { lat?: number; lon?: number; time?: unknown }>, now: number) =>
  items.forEach((p) => p && addEvent(grid, 'protest', p.id, p.lat, p.lon, p.time, now));
export const ingestFlightsForGrid = (grid: GeoGrid, items: ReadonlyArray<Keyed & { lat?: number; lon?: number; lastSeen?: unknown }>, now: number) =>
  items.forEach((f) => f && addEvent(grid, 'military_flight', f.id, f.lat, f.lon, f.lastSeen, now));
export const ingestVesselsForGrid = (grid: GeoGrid, items: ReadonlyArray<Keyed & { lat?: number; lon?: number; lastAisUpdate?: unknown }>, now: number) =>
  items.forEach((v) => v && addEvent(grid, 'military_vessel', v.id, v.lat, v.lon, v.lastAisUpdate, now));
export const ingestEarthquakesForGrid = (
  grid: GeoGrid, items: ReadonlyArray<Keyed & { location?: { latitude?: number; longitude?: number }; occurredAt?: unknown }>, now: number,
) => items.forEach((q) => q && addEvent(grid, 'earthquake', q.id, q.location?.latitude, q.location?.longitude, q.occurredAt, now));

/** Drops event kinds not seen for 24 hours and cells left empty. */
export function pruneGrid(grid: GeoGrid, now: number): void {
  for (const [id, cell] of grid.cells) {
    for (const [type, events] of cell.events) {
      for (const [key, lastSeen] of events) if (now - lastSeen > WINDOW_MS) events.delete(key);
      if (events.size === 0) cell.events.delete(type);
    }
    if (cell.events.size === 0) grid.cells.delete(id);
  }
}

function convergenceOf(cell: GridCell): GeoConvergence {
  const types = [...cell.events.keys()];
  const totalEvents = [...cell.events.values()].reduce((n, events) => n + events.size, 0);
  return { cellId: cell.id, lat: cell.lat, lon: cell.lon, types, totalEvents, score: Math.min(100, 25 * types.length + Math.min(25, 2 * totalEvents)) };
}

const MIN_TYPES = 3;
const byScore = (a: GeoConvergence, b: GeoConvergence) => b.score - a.score;

/** Every converging cell now, highest score first; marks nothing. */
export function currentGeoConvergences(grid: GeoGrid, now: number): GeoConvergence[] {
  pruneGrid(grid, now);
  return [...grid.cells.values()].filter((c) => c.events.size >= MIN_TYPES).map(convergenceOf).sort(byScore);
}

/** Converging cells not yet in `alerted`, which they join, so each cell alerts once per set. */
export function detectGeoConvergence(grid: GeoGrid, alerted: Set<string>, now: number): GeoConvergence[] {
  const fresh = currentGeoConvergences(grid, now).filter((c) => !alerted.has(c.cellId));
  for (const c of fresh) alerted.add(c.cellId);
  return fresh;
}

/** The best score and kinds among cells with two or more kinds within `radiusKm`, or null. */
export function convergenceNear(grid: GeoGrid, lat: number, lon: number, radiusKm: number, now: number): { score: number; types: number } | null {
  pruneGrid(grid, now);
  let best: { score: number; types: number } | null = null;
  for (const cell of grid.cells.values()) {
    if (cell.events.size < 2 || distanceKm(lat, lon, cell.lat, cell.lon) > radiusKm) continue;
    const c = convergenceOf(cell);
    if (!best || c.score > best.score) best = { score: c.score, types: c.types.length };
  }
  return best;
}

const REGION_BOXES: ReadonlyArray<[name: string, south: number, north: number, west: number, east: number]> = [
  ['Middle East', 25, 40, 25, 75], ['East Asia', 30, 45, 100, 145], ['Southeast Asia', -10, 25, 90, 130],
  ['Europe', 35, 70, -10, 40], ['Russia', 44, 75, 20, 180], ['Africa', -35, 35, -20, 55],
  ['North America', 25, 50, -125, -65], ['South America', -60, 15, -80, -30],
];

/** A readable place for a cell: a conflict zone, then a waterway, then the nearest hotspot, then a coarse region. */
export function placeName(lat: number, lon: number): string {
  const zone = CONFLICT_ZONES.find((z) => distanceKm(lat, lon, z.center[1], z.center[0]) <= 300);
  if (zone) return zone.name.replace(' Conflict', '').replace(' Civil War', '');
  const waterway = STRATEGIC_WATERWAYS.find((w) => distanceKm(lat, lon, w.lat, w.lon) <= 200);
  if (waterway) return waterway.name;
  let nearest: { name: string; d: number } | null = null;
  for (const h of INTEL_HOTSPOTS) {
    const d = distanceKm(lat, lon, h.lat, h.lon);
    if (d <= 150 && (!nearest || d < nearest.d)) nearest = { name: h.name, d };
  }
  if (nearest) return nearest.name;
  const box = REGION_BOXES.find(([, s, n, w, e]) => lat >= s && lat <= n && lon >= w && lon <= e);
  return box ? box[0] : `${lat.toFixed(1)}°, ${lon.toFixed(1)}°`;
}

export interface GeoConvergenceSignal {
  type: 'geo_convergence';
  title: string;
  description: string;
  /** 0..1, like every confidence the analyses hand on. */
  confidence: number;
  timestamp: number;
  data: { newsVelocity: number; relatedTopics: GridEventType[] };
}

export function geoConvergenceToSignal(c: GeoConvergence, now: number): GeoConvergenceSignal {
  return {
    type: 'geo_convergence', title: `Geographic Convergence (${c.types.length} types)`,
    description: `${c.types.map((t) => GRID_WORDING[t]).join(', ')} in ${placeName(c.lat, c.lon)} - ${c.totalEvents} events/24h`,
    confidence: c.score / 100, timestamp: now, data: { newsVelocity: c.totalEvents, relatedTopics: c.types },
  };
}
