// Picks military aircraft out of state vectors and identifies them: callsign rules first (with the origin
// country's own air arms tried first), then the ICAO address blocks of air arms. Pure: no I/O, no clock.
import {
  ADDRESS_RANGES, AIRLINE_COLLISIONS, CALLSIGN_RULES, CANDIDATE_COUNTRIES, CANDIDATE_PREFIXES, OPERATOR_COUNTRY,
  type AddressRange, type CallsignRule,
} from './aircraft-tables';
import type { AircraftOperator, AircraftType, Confidence, MilitaryFlight, MilitaryFlightCluster } from './types';

/** A callsign starts with `prefix` when the prefix is followed by a digit or nothing ("RCH123", not "RCHX"). */
export function hasCallsignPrefix(callsign: string, prefix: string): boolean {
  if (!callsign.startsWith(prefix)) return false;
  const next = callsign.charAt(prefix.length);
  return next === '' || (next >= '0' && next <= '9');
}

const US_FIRST: ReadonlySet<AircraftOperator> = new Set(['usn', 'usaf', 'usa', 'usmc']);
const UK_FIRST: ReadonlySet<AircraftOperator> = new Set(['rn', 'raf']);

function homeOperators(originCountry: string): ReadonlySet<AircraftOperator> | null {
  const c = originCountry.trim().toLowerCase();
  if (c === 'united states' || c === 'usa') return US_FIRST;
  if (c === 'united kingdom' || c === 'uk') return UK_FIRST;
  return null;
}

export function matchCallsignRule(callsign: string, originCountry = ''): CallsignRule | null {
  const cs = callsign.trim().toUpperCase();
  if (!cs) return null;
  const home = homeOperators(originCountry);
  if (home) {
    const first = CALLSIGN_RULES.find((r) => home.has(r.operator) && hasCallsignPrefix(cs, r.prefix));
    if (first) return first;
  }
  return CALLSIGN_RULES.find((r) => hasCallsignPrefix(cs, r.prefix)) ?? null;
}

/** The address block of an ICAO 24-bit address (hex text), compared as integers. */
export function matchAddressRange(hex: string): AddressRange | null {
  if (!/^[0-9a-f]{1,6}$/i.test(hex.trim())) return null;
  const value = parseInt(hex.trim(), 16);
  return ADDRESS_RANGES.find((r) => value >= r.from && value <= r.to) ?? null;
}

export interface Identification {
  operator: AircraftOperator;
  operatorCountry: string;
  aircraftType: AircraftType;
  confidence: Confidence;
  needsConfirmation: boolean;
}

/** Identifies a kept aircraft; a callsign an airline shares counts only with a matching address block. */
export function identifyAircraft(hex: string, callsign: string, originCountry: string): Identification {
  const rule = matchCallsignRule(callsign, originCountry);
  const anyRange = matchAddressRange(hex);
  const range = anyRange?.sharedWithCivil ? null : anyRange;
  if (rule) {
    const shared = AIRLINE_COLLISIONS.has(rule.prefix);
    return {
      operator: rule.operator,
      operatorCountry: OPERATOR_COUNTRY[rule.operator] !== 'Unknown' ? OPERATOR_COUNTRY[rule.operator] : range?.country ?? 'Unknown',
      aircraftType: rule.type,
      confidence: shared && !range ? 'low' : 'high',
      needsConfirmation: shared && !range,
    };
  }
  if (range) return { operator: range.operator, operatorCountry: range.country, aircraftType: 'unknown', confidence: 'medium', needsConfirmation: false };
  if (anyRange) return { operator: anyRange.operator, operatorCountry: anyRange.country, aircraftType: 'unknown', confidence: 'low', needsConfirmation: true };
  return { operator: 'other', operatorCountry: 'Unknown', aircraftType: 'unknown', confidence: 'low', needsConfirmation: false };
}

/** Whether a state vector is worth identifying at all. */
export function isMilitaryCandidate(hex: string, callsign: string, originCountry: string): boolean {
  const cs = callsign.trim().toUpperCase();
  if (matchCallsignRule(cs, originCountry) || matchAddressRange(hex)) return true;
  return CANDIDATE_COUNTRIES.has(originCountry.trim()) && CANDIDATE_PREFIXES.some((p) => hasCallsignPrefix(cs, p));
}

export interface ActivityRegion {
  name: string;
  lat: number;
  lon: number;
  radius: number;
  priority: 'high' | 'medium' | 'low';
}

export const ACTIVITY_REGIONS: readonly ActivityRegion[] = [
  { name: 'INDO-PACIFIC', lat: 28, lon: 125, radius: 18, priority: 'high' },
  { name: 'CENTCOM', lat: 28, lon: 42, radius: 15, priority: 'high' },
  { name: 'EUCOM', lat: 52, lon: 28, radius: 15, priority: 'medium' },
  { name: 'ARCTIC', lat: 75, lon: 0, radius: 10, priority: 'low' },
];

export const QUERY_BOXES = [
  { name: 'PACIFIC', lamin: 10, lamax: 46, lomin: 107, lomax: 143 },
  { name: 'WESTERN', lamin: 13, lamax: 85, lomin: -10, lomax: 57 },
] as const;

export const degreeDistance = (lat1: number, lon1: number, lat2: number, lon2: number): number => Math.hypot(lat1 - lat2, lon1 - lon2);

export function activityRegionAt(lat: number, lon: number): ActivityRegion | null {
  return ACTIVITY_REGIONS.find((r) => degreeDistance(lat, lon, r.lat, r.lon) <= r.radius) ?? null;
}

const num = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const str = (v: unknown): string => (typeof v === 'string' ? v : '');

/** A state vector as the feed sends it: a positional array (0 address, 1 callsign, 2 origin country, ...). */
export type StateVector = readonly unknown[];

/**
 * The military flight of one state vector, or null when it is no candidate or has no position. `track` is the
 * address's recent positions including this one.
 */
export function flightFromState(state: StateVector, readAt: number, track?: [number, number][]): MilitaryFlight | null {
  if (!Array.isArray(state)) return null;
  const hex = str(state[0]).trim().toLowerCase();
  const callsign = str(state[1]).trim().toUpperCase();
  const origin = str(state[2]);
  const lon = num(state[5]);
  const lat = num(state[6]);
  if (!/^[0-9a-f]{6}$/.test(hex) || lat === null || lon === null || Math.abs(lat) > 90 || Math.abs(lon) > 180) return null;
  if (!isMilitaryCandidate(hex, callsign, origin)) return null;
  const id = identifyAircraft(hex, callsign, origin);
  const region = activityRegionAt(lat, lon);
  const vertical = num(state[11]);
  const squawk = str(state[14]).trim();
  const flight: MilitaryFlight = {
    id: `opensky-${hex}`,
    callsign: callsign || `UNKN-${hex.slice(0, 4).toUpperCase()}`,
    hexCode: hex.toUpperCase(),
    aircraftType: id.aircraftType,
    operator: id.operator,
    operatorCountry: id.operatorCountry,
    lat, lon,
    altitude: Math.round((num(state[7]) ?? 0) * 3.28084),
    heading: num(state[10]) ?? 0,
    speed: Math.round((num(state[9]) ?? 0) * 1.94384),
    onGround: state[8] === true,
    lastSeen: readAt,
    confidence: id.confidence,
    isInteresting: region?.priority === 'high' || ['bomber', 'reconnaissance', 'awacs'].includes(id.aircraftType),
  };
  if (vertical) flight.verticalRate = Math.round(vertical * 196.85);
  if (squawk) flight.squawk = squawk;
  if (track && track.length >= 2) flight.track = track;
  if (region) flight.note = `Near ${region.name}`;
  if (id.needsConfirmation) flight.needsConfirmation = true;
  return flight;
}

/** Recent positions per address; addresses not seen for `retentionMs` are dropped by `prune`. */
export class TrackStore {
  private readonly tracks = new Map<string, { points: [number, number][]; seenAt: number }>();
  constructor(private readonly maxPoints = 20) {}

  add(key: string, lat: number, lon: number, at: number): [number, number][] {
    const entry = this.tracks.get(key) ?? { points: [], seenAt: at };
    const last = entry.points[entry.points.length - 1];
    if (!last || last[0] !== lat || last[1] !== lon) entry.points.push([lat, lon]);
    if (entry.points.length > this.maxPoints) entry.points.splice(0, entry.points.length - this.maxPoints);
    entry.seenAt = at;
    this.tracks.set(key, entry);
    return [...entry.points];
  }

  prune(now: number, retentionMs: number): void {
    for (const [key, entry] of this.tracks) if (now - entry.seenAt > retentionMs) this.tracks.delete(key);
  }

  get size(): number {
    return this.tracks.size;
  }
}

/**
 * Items grouped by activity region: each in the first region (table order) whose radius holds it, groups of two
 * or more, with their mean position.
 */
export function groupByActivityRegion<T extends { id: string; lat: number; lon: number }>(items: readonly T[]) {
  const taken = new Set<string>();
  const groups: { region: ActivityRegion; members: T[]; lat: number; lon: number }[] = [];
  for (const region of ACTIVITY_REGIONS) {
    const members = items.filter((i) => !taken.has(i.id) && Number.isFinite(i.lat) && degreeDistance(i.lat, i.lon, region.lat, region.lon) <= region.radius);
    if (members.length < 2) continue;
    members.forEach((i) => taken.add(i.id));
    groups.push({ region, members, lat: members.reduce((s, i) => s + i.lat, 0) / members.length, lon: members.reduce((s, i) => s + i.lon, 0) / members.length });
  }
  return groups;
}

/** Flights grouped by activity region, with the dominant operator and the kind of activity. */
export function clusterFlights(flights: readonly MilitaryFlight[]): MilitaryFlightCluster[] {
  return groupByActivityRegion(flights).map(({ region, members, lat, lon }) => {
    const counts = new Map<AircraftOperator, number>();
    let dominant: AircraftOperator = members[0]!.operator;
    for (const f of members) {
      const n = (counts.get(f.operator) ?? 0) + 1;
      counts.set(f.operator, n);
      if (n > (counts.get(dominant) ?? 0)) dominant = f.operator;
    }
    const has = (...types: AircraftType[]) => members.some((f) => types.includes(f.aircraftType));
    const fighters = has('fighter');
    const watchers = has('reconnaissance', 'awacs');
    return {
      id: `cluster-${region.name.toLowerCase().replace(/ /g, '-')}`,
      name: region.name,
      lat, lon,
      flightCount: members.length,
      flights: members,
      dominantOperator: dominant,
      activityType: fighters && watchers ? 'exercise' : fighters || watchers ? 'patrol' : has('transport', 'tanker') ? 'transport' : 'unknown',
    };
  });
}
