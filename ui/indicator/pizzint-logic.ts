// Reading the activity-status answer: the level and its colours, per-location status words, tension pairs, and
// the reason the service gives when it has no readings. Pure.
export type Freshness = 'fresh' | 'stale';

export interface PizzIntLocation {
  place_id: string; name: string; address: string; current_popularity: number; percentage_of_usual: number | null;
  is_spike: boolean; spike_magnitude: number | null; data_source: string; recorded_at: string; data_freshness: Freshness;
  is_closed_now: boolean; lat?: number; lng?: number;
}

export interface PizzIntStatus {
  defconLevel: number; defconLabel: string; aggregateActivity: number; activeSpikes: number; locationsMonitored: number;
  locationsOpen: number; lastUpdate: Date; dataFreshness: Freshness; locations: PizzIntLocation[];
  /** Set when the service says it has no readings, with its reason. */
  unavailableReason?: string;
}

export interface GdeltTensionPair {
  id: string; countries: [string, string]; label: string; score: number; trend: 'rising' | 'stable' | 'falling'; changePercent: number; region: string;
}

export const DEFCON_LABELS: Record<number, string> = {
  1: 'COCKED PISTOL - MAXIMUM READINESS', 2: 'FAST PACE - ARMED FORCES READY', 3: 'ROUND HOUSE - INCREASE FORCE READINESS',
  4: 'DOUBLE TAKE - INCREASED INTELLIGENCE WATCH', 5: 'FADE OUT - LOWEST READINESS',
};
const LEVEL_COLOURS: Record<number, string> = { 1: '#ff0040', 2: '#ff4400', 3: '#ffaa00', 4: '#00aaff', 5: '#2d8a6e' };
export const levelColour = (level: number) => LEVEL_COLOURS[level] ?? '#888';
export const levelTextColour = (level: number) => (level >= 1 && level <= 3 ? '#000' : '#fff');

const num = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : Number(v) || 0);
const str = (v: unknown, max = 300) => (typeof v === 'string' ? v.slice(0, max) : '');
const optional = (v: unknown) => (num(v) ? num(v) : null);
const freshness = (v: unknown): Freshness => (v === 'DATA_FRESHNESS_FRESH' ? 'fresh' : 'stale');

export function defaultStatus(now = Date.now(), unavailableReason?: string): PizzIntStatus {
  return {
    defconLevel: 5, defconLabel: DEFCON_LABELS[5]!, aggregateActivity: 0, activeSpikes: 0, locationsMonitored: 0, locationsOpen: 0,
    lastUpdate: new Date(now), dataFreshness: 'stale', locations: [], ...(unavailableReason ? { unavailableReason } : {}),
  };
}

export function mapLocation(raw: unknown): PizzIntLocation {
  const r = (raw && typeof raw === 'object' ? raw : {}) as Record<string, unknown>;
  const loc: PizzIntLocation = {
    place_id: str(r.placeId, 200), name: str(r.name), address: str(r.address), current_popularity: num(r.currentPopularity),
    percentage_of_usual: optional(r.percentageOfUsual), is_spike: r.isSpike === true, spike_magnitude: optional(r.spikeMagnitude),
    data_source: str(r.dataSource, 100), recorded_at: str(r.recordedAt, 64), data_freshness: freshness(r.dataFreshness), is_closed_now: r.isClosedNow === true,
  };
  if (num(r.lat)) loc.lat = num(r.lat);
  if (num(r.lng)) loc.lng = num(r.lng);
  return loc;
}

/** The answer's status record; null when the answer carries none. */
export function mapStatus(raw: unknown, now = Date.now()): PizzIntStatus | null {
  if (!raw || typeof raw !== 'object') return null;
  const p = raw as Record<string, unknown>;
  const level = Number.isInteger(p.defconLevel) && (p.defconLevel as number) >= 1 && (p.defconLevel as number) <= 5 ? (p.defconLevel as number) : 5;
  const updated = typeof p.updatedAt === 'string' || typeof p.updatedAt === 'number' ? new Date(p.updatedAt) : new Date(now);
  return {
    defconLevel: level, defconLabel: DEFCON_LABELS[level]!, aggregateActivity: num(p.aggregateActivity), activeSpikes: num(p.activeSpikes),
    locationsMonitored: num(p.locationsMonitored), locationsOpen: num(p.locationsOpen),
    lastUpdate: Number.isFinite(updated.getTime()) ? updated : new Date(now), dataFreshness: freshness(p.dataFreshness),
    locations: Array.isArray(p.locations) ? p.locations.map(mapLocation) : [],
  };
}

const TRENDS: Record<string, GdeltTensionPair['trend']> = { TREND_DIRECTION_RISING: 'rising', TREND_DIRECTION_STABLE: 'stable', TREND_DIRECTION_FALLING: 'falling' };

export function mapTensionPair(raw: unknown): GdeltTensionPair {
  const r = (raw && typeof raw === 'object' ? raw : {}) as Record<string, unknown>;
  const countries = Array.isArray(r.countries) ? r.countries : [];
  return {
    id: str(r.id, 100), countries: [str(countries[0], 8), str(countries[1], 8)], label: str(r.label), score: num(r.score),
    trend: TRENDS[str(r.trend, 40)] ?? 'stable', changePercent: num(r.changePercent), region: str(r.region, 100),
  };
}

export type LocationState = 'closed' | 'spike' | 'high' | 'elevated' | 'nominal' | 'quiet';

export function locationState(loc: PizzIntLocation): LocationState {
  if (loc.is_closed_now) return 'closed';
  if (loc.is_spike) return 'spike';
  const p = loc.current_popularity;
  return p >= 70 ? 'high' : p >= 40 ? 'elevated' : p >= 15 ? 'nominal' : 'quiet';
}

export function tensionTrendText(pair: GdeltTensionPair): string {
  const arrow = pair.trend === 'rising' ? '↑' : pair.trend === 'falling' ? '↓' : '→';
  return `${arrow} ${pair.changePercent > 0 ? '+' : ''}${pair.changePercent}%`;
}
