// Unified alerts: geographic convergences and instability changes in one newest-first store, where alerts
// about the same country or nearby places within two hours merge into one composite. Pure over a store
// object. A summary is kept as its list of parts and rendered when shown, so merging never grows it.
import { getCountryNameByCode } from '../map/country-geometry';
import { t } from '../i18n';
import type { CountryScore } from './cii-score';
import type { GeoConvergence } from './geo-grid';
import { distanceKm } from './hotspot-activity';

export type AlertPriority = 'critical' | 'high' | 'medium' | 'low';
export type AlertType = 'convergence' | 'cii_spike' | 'cascade' | 'composite';

export interface CiiChange {
  country: string; countryName: string; previousScore: number; currentScore: number; change: number; level: string; driver: string;
}

export interface CascadeComponent { sourceName: string; sourceType: string; countriesAffected: number; highestImpact: string }

export interface UnifiedAlert {
  id: string;
  type: AlertType;
  priority: AlertPriority;
  title: string;
  /** The summary's distinct parts; `alertSummary` renders them. */
  summaryParts: string[];
  components: { convergence?: GeoConvergence; ciiChange?: CiiChange; cascade?: CascadeComponent };
  location?: { lat: number; lon: number };
  countries: string[];
  timestamp: number;
}

export interface AlertStore {
  alerts: UnifiedAlert[];
  /** Score per country at the last update pass, for change alerts. */
  previousScores: Map<string, number>;
}

export const createAlertStore = (): AlertStore => ({ alerts: [], previousScores: new Map() });

const RANK: Readonly<Record<AlertPriority, number>> = { critical: 4, high: 3, medium: 2, low: 1 };
export const priorityRank = (p: string): number => RANK[p as AlertPriority] ?? 0;
const higher = (a: AlertPriority, b: AlertPriority): AlertPriority => (RANK[a] >= RANK[b] ? a : b);

const MAX_AFTER_INSERT = 50;
const MAX_AFTER_UPDATE = 100;
const RELATED_WINDOW_MS = 7_200_000;
const RELATED_DISTANCE_KM = 200;
const ALERT_LIFETIME_MS = 86_400_000;
const SHOWN_PARTS = 3;

/** The summary as shown: the first three parts joined by " • ", with a count of the rest. */
export function alertSummary(alert: Pick<UnifiedAlert, 'summaryParts'>): string {
  const parts = alert.summaryParts;
  const shown = parts.slice(0, SHOWN_PARTS).join(' • ');
  return parts.length > SHOWN_PARTS ? `${shown} (+${parts.length - SHOWN_PARTS} more)` : shown;
}

const nameOf = (code: string): string => getCountryNameByCode(code) ?? code;

function related(a: UnifiedAlert, b: UnifiedAlert): boolean {
  if (Math.abs(a.timestamp - b.timestamp) >= RELATED_WINDOW_MS) return false;
  if (a.countries.some((c) => b.countries.includes(c))) return true;
  return Boolean(a.location && b.location && distanceKm(a.location.lat, a.location.lon, b.location.lat, b.location.lon) < RELATED_DISTANCE_KM);
}

const signed = (n: number): string => (n > 0 ? `+${n}` : String(n));

function changeSummary(from: number, to: number, driver: string): string {
  const change = to - from;
  return t(change >= 0 ? 'alerts.indexRose' : 'alerts.indexFell', { from, to, change: signed(change), driver });
}

const changeTitle = (c: CiiChange): string =>
  t(c.change >= 0 ? 'alerts.instabilityRising' : 'alerts.instabilityFalling', { country: c.countryName });

function splitParts(parts: readonly string[]): string[] {
  const out: string[] = [];
  for (const part of parts.flatMap((p) => p.split(' • ')).map((p) => p.trim())) if (part && !out.includes(part)) out.push(part);
  return out;
}

/** A stored alert `a` and a new related alert `b` as one. */
export function compositeOf(a: UnifiedAlert, b: UnifiedAlert): UnifiedAlert {
  const components = { ...a.components, ...b.components };
  const countries = [...new Set([...a.countries, ...b.countries])];
  const firstCountry = a.countries[0] ?? b.countries[0];
  const cii = components.ciiChange;
  const title = cii ? changeTitle(cii)
    : components.convergence ? (firstCountry ? t('alerts.geoAlert', { location: nameOf(firstCountry) }) : t('alerts.multipleRegions'))
      : components.cascade ? t('alerts.cascadeAlert') : t('alerts.alert', { location: firstCountry ?? '' });
  const ca = a.components.ciiChange;
  const cb = b.components.ciiChange;
  let summaryParts: string[];
  if (ca && cb && ca.country === cb.country) {
    // The older alert's starting point to the newer alert's end point.
    const [first, second] = a.timestamp <= b.timestamp ? [ca, cb] : [cb, ca];
    summaryParts = [changeSummary(first.previousScore, second.currentScore, second.driver)];
    components.ciiChange = { ...second, previousScore: first.previousScore, change: second.currentScore - first.previousScore };
  } else {
    summaryParts = splitParts([...a.summaryParts, ...b.summaryParts]);
  }
  return {
    id: a.id, type: 'composite', priority: higher(a.priority, b.priority), title, summaryParts, components,
    location: a.location ?? b.location, countries, timestamp: Math.max(a.timestamp, b.timestamp),
  };
}

/** Adds one alert: replaces one of the same id, merges into a related one, or goes first. */
export function addAlert(store: AlertStore, alert: UnifiedAlert): void {
  const same = store.alerts.findIndex((a) => a.id === alert.id);
  if (same >= 0) {
    const old = store.alerts[same]!;
    store.alerts[same] = { ...alert, priority: higher(old.priority, alert.priority), timestamp: Math.max(old.timestamp, alert.timestamp) };
    return;
  }
  const near = store.alerts.findIndex((a) => related(a, alert));
  if (near >= 0) {
    store.alerts[near] = compositeOf(store.alerts[near]!, alert);
    return;
  }
  store.alerts.unshift(alert);
  if (store.alerts.length > MAX_AFTER_INSERT) store.alerts.length = MAX_AFTER_INSERT;
}

const COARSE_BOXES: ReadonlyArray<[south: number, north: number, west: number, east: number, codes: string[]]> = [
  [35, 70, -10, 40, ['DE', 'FR', 'GB', 'PL', 'UA']], [15, 45, 25, 65, ['IR', 'IL', 'SA', 'TR', 'SY', 'YE']],
  [15, 55, 100, 145, ['CN', 'TW', 'KP']], [5, 40, 65, 100, ['IN', 'PK', 'MM']], [-60, 70, -130, -30, ['US', 'VE']],
];

export function coarseCountries(lat: number, lon: number): string[] {
  const box = COARSE_BOXES.find(([s, n, w, e]) => lat > s && lat < n && lon > w && lon < e);
  return box ? [...box[4]] : [];
}

export function convergenceAlert(c: GeoConvergence, now: number): UnifiedAlert {
  const types = c.types.length;
  const priority: AlertPriority = types >= 4 || c.score >= 90 ? 'critical' : types >= 3 || c.score >= 70 ? 'high' : c.score >= 50 ? 'medium' : 'low';
  const countries = coarseCountries(c.lat, c.lon);
  return {
    id: `conv-${c.cellId}`, type: 'convergence', priority,
    title: t('alerts.geoAlert', { location: countries.length ? countries.join(', ') : 'Unknown' }),
    summaryParts: [t('alerts.eventsDetected', { count: c.totalEvents, lat: c.lat.toFixed(1), lon: c.lon.toFixed(1) })],
    components: { convergence: c }, location: { lat: c.lat, lon: c.lon }, countries, timestamp: now,
  };
}

export function driverOf(c: CountryScore['components']): string {
  if (c.unrest >= c.security && c.unrest >= c.information) return 'Civil Unrest';
  return c.security >= c.information ? 'Security Activity' : 'Information Velocity';
}

export function ciiChangeAlert(score: CountryScore, previous: number, now: number): UnifiedAlert | null {
  const change = score.score - previous;
  if (Math.abs(change) < 10) return null;
  const size = Math.abs(change);
  const priority: AlertPriority = score.level === 'critical' ? 'critical'
    : score.level === 'high' || size >= 30 ? 'high' : score.level === 'elevated' || size >= 15 ? 'medium' : 'low';
  const ciiChange: CiiChange = {
    country: score.code, countryName: score.name, previousScore: previous, currentScore: score.score, change, level: score.level,
    driver: driverOf(score.components),
  };
  return {
    id: `cii-${score.code}`, type: 'cii_spike', priority, title: changeTitle(ciiChange),
    summaryParts: [changeSummary(previous, score.score, ciiChange.driver)], components: { ciiChange }, countries: [score.code], timestamp: now,
  };
}

/** One update pass: expire, add the current convergences, add change alerts (outside learning), keep 100. */
export function updateAlerts(
  store: AlertStore, convergences: readonly GeoConvergence[], scores: readonly CountryScore[], inLearning: boolean, now: number,
): void {
  store.alerts = store.alerts.filter((a) => now - a.timestamp <= ALERT_LIFETIME_MS);
  for (const c of convergences) addAlert(store, convergenceAlert(c, now));
  for (const score of scores) {
    const previous = store.previousScores.get(score.code) ?? score.score;
    const alert = inLearning ? null : ciiChangeAlert(score, previous, now);
    if (alert) addAlert(store, alert);
    store.previousScores.set(score.code, score.score);
  }
  store.alerts.sort((a, b) => b.timestamp - a.timestamp);
  if (store.alerts.length > MAX_AFTER_UPDATE) store.alerts.length = MAX_AFTER_UPDATE;
}

export const recentAlerts = (store: AlertStore, hours: number, now: number): UnifiedAlert[] =>
  store.alerts.filter((a) => now - a.timestamp <= hours * 3_600_000);

export function alertCountsByPriority(alerts: readonly UnifiedAlert[]): Record<AlertPriority, number> {
  const counts: Record<AlertPriority, number> = { critical: 0, high: 0, medium: 0, low: 0 };
  for (const a of alerts) counts[a.priority] += 1;
  return counts;
}
