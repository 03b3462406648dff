// The signal aggregator's intake: map signals per country over a 24-hour window. Each intake replaces what
// that input added last time, so refreshing a feed never piles signals up. Pure over a state object; the
// country geometry index is passed in (null while it is not loaded).
import type { CountryIndex } from '../map/country-geometry';
import { finiteOr0 } from './cii-inputs';
import { TRACKED_BY_CODE } from './cii-tables';
import {
  UNKNOWN_COUNTRY, countryAtPoint, countryAtPointOrGulf, countryCodeOrUnknown, countryFromCodeOrName,
} from './country-resolve';

export const SIGNAL_TYPES = [
  'internet_outage', 'military_flight', 'military_vessel', 'protest', 'ais_disruption', 'satellite_fire',
  'temporal_anomaly', 'active_strike',
] as const;
export type SignalType = (typeof SIGNAL_TYPES)[number];
export type SignalSeverity = 'high' | 'medium' | 'low';

export interface GeoSignal {
  type: SignalType;
  /** Alpha-2 code, "XX" when no country is found. */
  country: string;
  countryName: string;
  lat: number;
  lon: number;
  severity: SignalSeverity | string;
  title: string;
  timestamp: number;
  strikeCount?: number;
  highSeverityStrikeCount?: number;
}

export const WINDOW_MS = 86_400_000;
const MAX_STRIKES_PER_COUNTRY = 50;

export interface SignalState {
  signals: GeoSignal[];
  /** Signals the theater postures added last time, replaced by the next posture intake. */
  postureSignals: Set<GeoSignal>;
}

export const createSignalState = (): SignalState => ({ signals: [], postureSignals: new Set() });

export function countryNameOf(index: CountryIndex | null, code: string): string {
  return TRACKED_BY_CODE.get(code)?.name ?? index?.byCode.get(code)?.name ?? code;
}

const timeOf = (value: unknown, now: number): number => {
  const ms = value instanceof Date ? value.getTime() : typeof value === 'string' ? Date.parse(value) : finiteOr0(value);
  return Number.isFinite(ms) && ms > 0 ? ms : now;
};

function replaceType(state: SignalState, type: SignalType, added: GeoSignal[], now: number): void {
  state.signals = state.signals.filter((s) => s.type !== type).concat(added);
  prune(state, now);
}

function prune(state: SignalState, now: number): void {
  state.signals = state.signals.filter((s) => now - s.timestamp <= WINDOW_MS);
  for (const s of state.postureSignals) if (!state.signals.includes(s)) state.postureSignals.delete(s);
}

const pointCode = (index: CountryIndex | null, lat: unknown, lon: unknown) =>
  countryAtPoint(index, finiteOr0(lat), finiteOr0(lon)) ?? UNKNOWN_COUNTRY;

const bySeverityCount = (n: number, high: number, medium: number): SignalSeverity => (n >= high ? 'high' : n >= medium ? 'medium' : 'low');

function signal(index: CountryIndex | null, type: SignalType, country: string, fields: Omit<GeoSignal, 'type' | 'country' | 'countryName'> & { countryName?: string }): GeoSignal {
  return { type, country, countryName: fields.countryName ?? countryNameOf(index, country), ...fields } as GeoSignal;
}

function groupBy<T>(items: readonly T[], key: (item: T) => string): Map<string, T[]> {
  const groups = new Map<string, T[]>();
  for (const item of items) {
    const k = key(item);
    const list = groups.get(k);
    if (list) list.push(item); else groups.set(k, [item]);
  }
  return groups;
}

export interface OutageSignalInput { country?: string; severity?: string; title?: string; pubDate?: unknown; lat?: number; lon?: number }

export function ingestOutages(state: SignalState, index: CountryIndex | null, outages: readonly OutageSignalInput[], now: number): void {
  const added = outages.filter(Boolean).map((o) => signal(index, 'internet_outage', countryCodeOrUnknown(index, o.country ?? ''), {
    lat: finiteOr0(o.lat), lon: finiteOr0(o.lon),
    severity: o.severity === 'total' ? 'high' : o.severity === 'major' ? 'medium' : 'low',
    title: String(o.title ?? ''), timestamp: timeOf(o.pubDate, now),
  }));
  replaceType(state, 'internet_outage', added, now);
}

export interface PositionInput { lat?: number; lon?: number }

function ingestCounted(
  state: SignalState, index: CountryIndex | null, type: 'military_flight' | 'military_vessel', items: readonly PositionInput[],
  now: number, high: number, medium: number, title: (n: number) => string, atFirst: boolean,
): void {
  const added: GeoSignal[] = [];
  for (const [code, group] of groupBy(items.filter(Boolean), (i) => pointCode(index, i.lat, i.lon))) {
    const first = group[0]!;
    added.push(signal(index, type, code, {
      lat: atFirst ? finiteOr0(first.lat) : 0, lon: atFirst ? finiteOr0(first.lon) : 0,
      severity: bySeverityCount(group.length, high, medium), title: title(group.length), timestamp: now,
    }));
  }
  replaceType(state, type, added, now);
}

export const ingestFlights = (state: SignalState, index: CountryIndex | null, flights: readonly PositionInput[], now: number) =>
  ingestCounted(state, index, 'military_flight', flights, now, 10, 5, (n) => `${n} military aircraft detected`, false);

export const ingestVessels = (state: SignalState, index: CountryIndex | null, vessels: readonly PositionInput[], now: number) =>
  ingestCounted(state, index, 'military_vessel', vessels, now, 5, 2, (n) => `${n} naval vessels near region`, true);

export interface ProtestSignalInput extends PositionInput { country?: string }

export function ingestProtests(state: SignalState, index: CountryIndex | null, protests: readonly ProtestSignalInput[], now: number): void {
  const codeOf = (p: ProtestSignalInput) => countryFromCodeOrName(index, p.country ?? '') ?? pointCode(index, p.lat, p.lon);
  const added: GeoSignal[] = [];
  for (const [code, group] of groupBy(protests.filter(Boolean), codeOf)) {
    added.push(signal(index, 'protest', code, {
      lat: finiteOr0(group[0]!.lat), lon: finiteOr0(group[0]!.lon), severity: bySeverityCount(group.length, 10, 5),
      title: `${group.length} protest events`, timestamp: now,
    }));
  }
  replaceType(state, 'protest', added, now);
}

export interface AisDisruptionInput extends PositionInput { name?: string; description?: string; severity?: string; timestamp?: unknown }

export function ingestAisDisruptions(state: SignalState, index: CountryIndex | null, disruptions: readonly AisDisruptionInput[], now: number): void {
  const added = disruptions.filter(Boolean).map((d) => signal(index, 'ais_disruption', pointCode(index, d.lat, d.lon), {
    countryName: String(d.name ?? ''), lat: finiteOr0(d.lat), lon: finiteOr0(d.lon),
    severity: d.severity === 'elevated' ? 'medium' : String(d.severity ?? 'low'),
    title: String(d.description ?? ''), timestamp: timeOf(d.timestamp, now),
  }));
  replaceType(state, 'ais_disruption', added, now);
}

export interface FireSignalInput extends PositionInput { region?: string; brightness?: number; frp?: number; acqDate?: unknown }

export function ingestSatelliteFires(state: SignalState, index: CountryIndex | null, fires: readonly FireSignalInput[], now: number): void {
  const added = fires.filter(Boolean).map((f) => {
    const brightness = finiteOr0(f.brightness);
    // The fire's own position outranks the region label it was filed under.
    const code = countryAtPoint(index, finiteOr0(f.lat), finiteOr0(f.lon)) ?? countryCodeOrUnknown(index, f.region ?? '');
    return signal(index, 'satellite_fire', code, {
      lat: finiteOr0(f.lat), lon: finiteOr0(f.lon),
      severity: brightness > 360 ? 'high' : brightness > 320 ? 'medium' : 'low',
      title: `Thermal anomaly detected (${Math.round(brightness)}K, ${finiteOr0(f.frp).toFixed(1)}MW)`,
      timestamp: timeOf(f.acqDate, now),
    });
  });
  replaceType(state, 'satellite_fire', added, now);
}

export interface TemporalAnomalySignalInput { type?: string; region?: string; severity?: string; message?: string }

/** Replaces only the earlier anomaly signals of the incoming anomalies' types (callers report one type at a time). */
export function ingestTemporalAnomalies(state: SignalState, anomalies: readonly TemporalAnomalySignalInput[], now: number): void {
  const list = anomalies.filter(Boolean);
  const incomingTypes = new Set(list.map((a) => String(a.type ?? '')));
  const kept = state.signals.filter((s) => s.type !== 'temporal_anomaly' || !incomingTypes.has(anomalyTypeOf.get(s) ?? ''));
  const added = list.map((a) => {
    const s: GeoSignal = {
      type: 'temporal_anomaly', country: UNKNOWN_COUNTRY, countryName: String(a.region ?? ''), lat: 0, lon: 0,
      severity: a.severity === 'critical' || a.severity === 'high' ? 'high' : 'medium', title: String(a.message ?? ''), timestamp: now,
    };
    anomalyTypeOf.set(s, String(a.type ?? ''));
    return s;
  });
  state.signals = kept.concat(added);
  prune(state, now);
}

// Which anomaly type a signal stands for, without adding a field the signal's readers do not know.
const anomalyTypeOf = new WeakMap<GeoSignal, string>();

export interface StrikeSignalInput { id?: string; latitude?: number; longitude?: number; severity?: string; timestamp?: number }

export function ingestConflictEvents(state: SignalState, index: CountryIndex | null, strikes: readonly StrikeSignalInput[], now: number): void {
  const seen = new Set<string>();
  const byCountry = new Map<string, StrikeSignalInput[]>();
  for (const s of strikes) {
    if (!s) continue;
    const id = String(s.id ?? '');
    if (id && seen.has(id)) continue;
    if (id) seen.add(id);
    const code = countryAtPointOrGulf(index, finiteOr0(s.latitude), finiteOr0(s.longitude));
    if (!code) continue;
    const list = byCountry.get(code) ?? [];
    if (list.length < MAX_STRIKES_PER_COUNTRY) list.push(s);
    byCountry.set(code, list);
  }
  const added: GeoSignal[] = [];
  for (const [code, list] of byCountry) {
    const high = list.filter((s) => /^(high|critical)$/i.test(String(s.severity ?? ''))).length;
    const times = list.map((s) => finiteOr0(s.timestamp)).filter((t) => t > 0).map((t) => (t < 1e12 ? t * 1000 : t));
    added.push(signal(index, 'active_strike', code, {
      lat: finiteOr0(list[0]!.latitude), lon: finiteOr0(list[0]!.longitude), severity: bySeverityCount(high, 5, 2),
      title: `${list.length} strikes (${high} high severity)`, timestamp: times.length ? Math.max(...times) : now,
      strikeCount: list.length, highSeverityStrikeCount: high,
    }));
  }
  replaceType(state, 'active_strike', added, now);
}

export interface PostureSignalInput { theaterName?: string; targetNation?: string | null; postureLevel?: string; totalAircraft?: number; totalVessels?: number }

const POSTURE_TARGETS: Readonly<Record<string, string>> = { Iran: 'IR', Taiwan: 'TW', 'North Korea': 'KP', Gaza: 'PS', Yemen: 'YE' };

/** Fills in air and naval signals for tense theaters the flight and vessel feeds missed; replaces its own last additions. */
export function ingestTheaterPostures(state: SignalState, index: CountryIndex | null, postures: readonly PostureSignalInput[], now: number): void {
  state.signals = state.signals.filter((s) => !state.postureSignals.has(s));
  state.postureSignals.clear();
  const has = (type: SignalType, code: string) => state.signals.some((s) => s.type === type && s.country === code);
  const add = (s: GeoSignal) => { state.signals.push(s); state.postureSignals.add(s); };
  for (const p of postures) {
    const code = p && POSTURE_TARGETS[String(p.targetNation ?? '')];
    if (!code || !p.postureLevel || p.postureLevel === 'normal') continue;
    const theater = String(p.theaterName ?? '');
    const aircraft = finiteOr0(p.totalAircraft);
    const vessels = finiteOr0(p.totalVessels);
    if (aircraft > 0 && !has('military_flight', code)) {
      add(signal(index, 'military_flight', code, {
        lat: 0, lon: 0, severity: p.postureLevel === 'critical' ? 'high' : 'medium',
        title: `${aircraft} military aircraft in ${theater}`, timestamp: now,
      }));
    }
    if (vessels > 0 && !has('military_vessel', code)) {
      add(signal(index, 'military_vessel', code, {
        lat: 0, lon: 0, severity: vessels >= 5 ? 'high' : 'medium', title: `${vessels} naval vessels in ${theater}`, timestamp: now,
      }));
    }
  }
}
