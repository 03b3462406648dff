// Airlift and fighter surges: military flights grouped by theatre (around known bases), compared with the
// theatre's rolling baseline; a count at twice the baseline (and above a floor) is a surge. Identifications of
// low confidence never count, so a lone callsign guess cannot raise an alarm.
import { MILITARY_BASES_MAIN, type MilitaryBase } from '../map/datasets/military-bases';
import { greatCircleKm as distanceKm } from '../news/related-assets';
import { modelOf, topModels, type MilitarySignal } from './military-signals';
import type { MilitaryFlight } from './types';

export interface SurgeTheater {
  id: string;
  name: string;
  baseIds: readonly string[];
  lat: number;
  lon: number;
}

export const SURGE_THEATERS: readonly SurgeTheater[] = [
  { id: 'middle-east', name: 'Middle East / Persian Gulf', lat: 27, lon: 50, baseIds: ['al_udeid', 'ali_al_salem_air_base', 'camp_arifjan', 'camp_buehring',
    'kuwait_naval_base', 'naval_support_activity_bahrain', 'isa_air_base', 'masirah_aira_base', 'rafo_thumrait', 'al_dhafra_air_base',
    'port_of_jebel_ali', 'fujairah_naval_base', 'prince_sultan_air_base', 'ain_assad_air_base', 'camp_victory', 'naval_support_facility_diego_garcia'] },
  { id: 'europe-east', name: 'Eastern Europe', lat: 45, lon: 25, baseIds: ['camp_bondsteel', 'aitos_logistics_center', 'bezmer', 'graf_ignatievo'] },
  { id: 'europe-west', name: 'Western Europe', lat: 50, lon: 8, baseIds: ['ramstein', 'spangdahlem', 'usag_stuttgart', 'raf_lakenheath', 'raf_mildenhall', 'aviano'] },
  { id: 'pacific-west', name: 'Western Pacific', lat: 30, lon: 130, baseIds: ['kadena_air_base', 'camp_fuji', 'fleet_activities_okinawa', 'yokota', 'misawsa',
    'osan_air_base', 'kunsan_ab', 'us_army_garrison_humphreys', 'andersen_air_force_base'] },
  { id: 'africa-horn', name: 'Horn of Africa', lat: 10, lon: 40, baseIds: ['camp_lemonnier', 'contingency_location_garoua', 'niger_air_base_201'] },
];

const THEATER_OF_BASE = new Map(SURGE_THEATERS.flatMap((t) => t.baseIds.map((id) => [id, t] as [string, SurgeTheater])));

export type FlightRole = 'transport' | 'fighter' | 'recon' | 'other';
const AIRLIFT_CALLSIGNS = ['RCH', 'REACH', 'MOOSE', 'HERKY', 'EVAC', 'DUSTOFF'];

export function flightRole(f: Pick<MilitaryFlight, 'aircraftType' | 'callsign'>): FlightRole {
  const cs = (f.callsign ?? '').toUpperCase();
  if (f.aircraftType === 'transport' || f.aircraftType === 'tanker' || AIRLIFT_CALLSIGNS.some((p) => cs.startsWith(p))) return 'transport';
  if (f.aircraftType === 'fighter') return 'fighter';
  if (f.aircraftType === 'reconnaissance' || f.aircraftType === 'awacs') return 'recon';
  return 'other';
}

/** Bases of the main list within 150 km, nearest first. */
export function nearbyBases(lat: number, lon: number, bases: readonly MilitaryBase[] = MILITARY_BASES_MAIN): MilitaryBase[] {
  return bases.map((b) => ({ b, d: distanceKm(lat, lon, b.lat, b.lon) })).filter((x) => x.d <= 150).sort((a, b) => a.d - b.d).map((x) => x.b);
}

/**
 * The theatre of a position: that of the nearest theatre base within 150 km, else the theatre whose centre is
 * nearest, when under 1 500 km (not merely the first one under the limit).
 */
export function theaterOf(lat: number, lon: number, near = nearbyBases(lat, lon)): SurgeTheater | null {
  for (const b of near) {
    const t = THEATER_OF_BASE.get(b.id);
    if (t) return t;
  }
  let best: SurgeTheater | null = null;
  let bestKm = 1500;
  for (const t of SURGE_THEATERS) {
    const d = distanceKm(lat, lon, t.lat, t.lon);
    if (d < bestKm) { best = t; bestKm = d; }
  }
  return best;
}

interface HistoryEntry { theaterId: string; timestamp: number; transportCount: number; fighterCount: number; reconCount: number; totalMilitary: number; flightIds: string[] }

export interface MilitarySurge {
  id: string;
  theater: SurgeTheater;
  type: 'airlift' | 'fighter';
  currentCount: number;
  baselineCount: number;
  surgeMultiple: number;
  aircraftTypes: Map<string, number>;
  nearbyBases: string[];
  firstDetected: number;
  lastUpdated: number;
}

const HOUR = 3_600_000;

export class SurgeDetector {
  private readonly history = new Map<string, HistoryEntry[]>();
  private readonly registry = new Map<string, MilitarySurge>();
  private nextHousekeeping: number;

  constructor(startedAt = Date.now()) {
    this.nextHousekeeping = startedAt + HOUR;
  }

  detect(flights: readonly MilitaryFlight[], now = Date.now()): MilitarySurge[] {
    if (now >= this.nextHousekeeping) this.housekeep(now);
    const groups = new Map<SurgeTheater, { flight: MilitaryFlight; bases: MilitaryBase[] }[]>();
    for (const flight of flights) {
      if (flight.confidence === 'low' || flight.needsConfirmation || !Number.isFinite(flight.lat) || !Number.isFinite(flight.lon)) continue;
      const bases = nearbyBases(flight.lat, flight.lon);
      const theater = theaterOf(flight.lat, flight.lon, bases);
      if (!theater) continue;
      groups.set(theater, [...(groups.get(theater) ?? []), { flight, bases }]);
    }
    const reported: MilitarySurge[] = [];
    for (const [theater, members] of groups) {
      const count = { transport: 0, fighter: 0, recon: 0, other: 0 };
      const models = new Map<string, number>();
      const baseNames = new Set<string>();
      for (const { flight, bases } of members) {
        count[flightRole(flight)]++;
        models.set(modelOf(flight), (models.get(modelOf(flight)) ?? 0) + 1);
        bases.slice(0, 3).forEach((b) => baseNames.add(b.name));
      }
      const entries = this.history.get(theater.id) ?? [];
      entries.push({ theaterId: theater.id, timestamp: now, transportCount: count.transport, fighterCount: count.fighter, reconCount: count.recon,
        totalMilitary: members.length, flightIds: members.map((m) => m.flight.id) });
      if (entries.length > 200) entries.splice(0, entries.length - 200);
      this.history.set(theater.id, entries);
      const baseline = this.baseline(entries, now);
      const make = (type: 'airlift' | 'fighter', current: number, base: number): MilitarySurge => ({
        id: `${type}-${theater.id}`, theater, type, currentCount: current, baselineCount: Math.round(base), surgeMultiple: current / base,
        aircraftTypes: models, nearbyBases: [...baseNames], firstDetected: now, lastUpdated: now,
      });
      if (count.transport >= 2 * baseline.transport && count.transport >= 5) {
        const existing = this.registry.get(`airlift-${theater.id}`);
        if (existing) {
          Object.assign(existing, { currentCount: count.transport, surgeMultiple: count.transport / baseline.transport, aircraftTypes: models,
            nearbyBases: [...baseNames], lastUpdated: now });
        } else {
          const surge = make('airlift', count.transport, baseline.transport);
          this.registry.set(surge.id, surge);
          reported.push(surge);
        }
      }
      if (count.fighter >= 2 * baseline.fighter && count.fighter >= 4 && !this.registry.has(`fighter-${theater.id}`)) {
        const surge = make('fighter', count.fighter, baseline.fighter);
        this.registry.set(surge.id, surge);
        reported.push(surge);
      }
    }
    return reported;
  }

  private baseline(entries: readonly HistoryEntry[], now: number) {
    const recent = entries.filter((e) => now - e.timestamp <= 48 * HOUR);
    if (recent.length < 6) return { transport: 3, fighter: 2, recon: 1 };
    const mean = (k: 'transportCount' | 'fighterCount' | 'reconCount') => recent.reduce((s, e) => s + e[k], 0) / recent.length;
    return { transport: Math.max(2, mean('transportCount')), fighter: Math.max(1, mean('fighterCount')), recon: Math.max(1, mean('reconCount')) };
  }

  private housekeep(now: number): void {
    this.nextHousekeeping = now + HOUR;
    for (const [id, entries] of this.history) {
      const kept = entries.filter((e) => now - e.timestamp <= 72 * HOUR);
      if (kept.length) this.history.set(id, kept);
      else this.history.delete(id);
    }
    for (const [id, s] of this.registry) if (now - s.lastUpdated > 2 * HOUR) this.registry.delete(id);
  }

  activeSurges(): MilitarySurge[] {
    return [...this.registry.values()];
  }
}

const SURGE_TITLES: Record<string, string> = {
  airlift: '🛫 Military Airlift Surge', fighter: '✈️ Fighter Deployment Surge', reconnaissance: '🔭 Reconnaissance Surge',
};

export function surgeToSignal(surge: MilitarySurge): MilitarySignal {
  const m = surge.surgeMultiple;
  const data = {
    theaterId: surge.theater.id, surgeType: surge.type, currentCount: surge.currentCount, baselineCount: surge.baselineCount,
    surgeMultiple: m, aircraftTypes: Object.fromEntries(surge.aircraftTypes), nearbyBases: surge.nearbyBases,
  };
  return {
    id: `surge-${surge.id}-${surge.firstDetected}`,
    type: 'military_surge',
    source: 'Military Flight Tracking',
    title: `${SURGE_TITLES[surge.type] ?? surge.type} - ${surge.theater.name}`,
    description: `${surge.currentCount} ${surge.type} aircraft detected (${m.toFixed(1)}x baseline). ${topModels(surge.aircraftTypes)}. Near: ${surge.nearbyBases.slice(0, 3).join(', ')}`,
    severity: m >= 4 ? 'critical' : m >= 3 ? 'high' : 'medium',
    confidence: Math.min(0.95, 0.6 + (m - 2) * 0.1),
    category: 'military',
    timestamp: surge.firstDetected,
    location: { latitude: surge.theater.lat, longitude: surge.theater.lon, name: surge.theater.name },
    data,
    metadata: { ...data },
  };
}
