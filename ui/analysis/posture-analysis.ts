// Theatre postures from the server's answer, with the military vessels inside each theatre counted in and the
// levels escalated by vessels and by the instability of the theatre's target nation. Pure: every call builds
// new records, so one server answer can be augmented on every refresh without counting a vessel twice.
import { inBounds, NO_VESSELS, THEATERS, type PostureLevel, type Theater, type TheaterPosture } from '../military/theater-posture';
import type { MilitaryVessel } from '../military/types';

/** One theatre of the server's answer, as it arrives (untrusted). */
export interface ServerTheater { theater?: unknown; postureLevel?: unknown; activeFlights?: unknown; trackedVessels?: unknown; activeOperations?: unknown }

export const TARGET_NATION_CODES: Readonly<Record<string, string>> = { Iran: 'IR', Taiwan: 'TW', 'North Korea': 'KP', Gaza: 'PS', Yemen: 'YE' };

const LEVELS: readonly PostureLevel[] = ['normal', 'elevated', 'critical'];
const HEADLINE: Record<PostureLevel, string> = { critical: 'Critical military buildup', elevated: 'Elevated military activity', normal: 'Normal activity' };
const THEATER_BY_ID = new Map(THEATERS.map((t) => [t.id, t]));

const count = (v: unknown): number => (typeof v === 'number' && Number.isFinite(v) && v > 0 ? Math.floor(v) : 0);

function assets(p: Pick<TheaterPosture, 'totalAircraft' | 'totalVessels'>): string {
  const parts = [p.totalAircraft ? `${p.totalAircraft} aircraft` : '', p.totalVessels ? `${p.totalVessels} vessels` : ''].filter(Boolean);
  return parts.join(' + ') || 'No assets';
}

function summaryOf(p: Pick<TheaterPosture, 'totalAircraft' | 'totalVessels'>): string {
  return p.totalAircraft || p.totalVessels ? assets(p) : 'No military aircraft';
}

/** The server's theatres as postures on the local theatre table; an id outside the table keeps the id as its name. */
export function posturesFromServer(list: readonly ServerTheater[]): TheaterPosture[] {
  return list.filter((s) => s && typeof s.theater === 'string' && s.theater).map((s) => {
    const id = s.theater as string;
    const t: Theater | undefined = THEATER_BY_ID.get(id);
    const bounds = t ? t.bounds : { north: 0, south: 0, east: 0, west: 0 };
    const level: PostureLevel = s.postureLevel === 'critical' || s.postureLevel === 'elevated' ? s.postureLevel : 'normal';
    const totalAircraft = count(s.activeFlights);
    const totalVessels = count(s.trackedVessels);
    const name = t?.name ?? id;
    return {
      theaterId: id, theaterName: name, shortName: t?.shortName ?? id, targetNation: t?.targetNation ?? null,
      fighters: 0, tankers: 0, awacs: 0, reconnaissance: 0, transport: 0, bombers: 0, drones: 0, totalAircraft,
      ...NO_VESSELS, totalVessels, byOperator: {}, postureLevel: level,
      strikeCapable: Array.isArray(s.activeOperations) && s.activeOperations.includes('strike_capable'),
      trend: 'stable', changePercent: 0, summary: summaryOf({ totalAircraft, totalVessels }), headline: `${HEADLINE[level]} - ${name}`,
      centerLat: t?.center.lat ?? 0, centerLon: t?.center.lon ?? 0, bounds,
    };
  });
}

export interface VesselCounts {
  destroyers: number; frigates: number; carriers: number; submarines: number; patrol: number; auxiliaryVessels: number;
  total: number;
  byOperator: Record<string, number>;
}

const FIELD_OF: Partial<Record<MilitaryVessel['vesselType'], keyof typeof NO_VESSELS>> = {
  destroyer: 'destroyers', frigate: 'frigates', carrier: 'carriers', submarine: 'submarines', patrol: 'patrol',
};

/** Military vessels inside each known theatre's bounds, by type; only theatres that hold any are listed. */
export function countVesselsByTheater(vessels: readonly Pick<MilitaryVessel, 'lat' | 'lon' | 'vesselType' | 'operator'>[]): Record<string, VesselCounts> {
  const out: Record<string, VesselCounts> = {};
  for (const t of THEATERS) {
    const inside = vessels.filter((v) => Number.isFinite(v.lat) && Number.isFinite(v.lon) && inBounds(t.bounds, v.lat, v.lon));
    if (!inside.length) continue;
    const c: VesselCounts = { ...NO_VESSELS, total: inside.length, byOperator: {} };
    for (const v of inside) {
      c[FIELD_OF[v.vesselType] ?? 'auxiliaryVessels'] += 1;
      c.byOperator[v.operator] = (c.byOperator[v.operator] ?? 0) + 1;
    }
    out[t.id] = c;
  }
  return out;
}

/**
 * New postures with the vessel counts applied. The server already counts the vessels it tracks; the page's
 * vessels come from the same stream, so the total is the larger of the two, never their sum.
 */
export function withVesselCounts(postures: readonly TheaterPosture[], counts: Readonly<Record<string, VesselCounts>>): TheaterPosture[] {
  return postures.map((p) => {
    const c = counts[p.theaterId];
    if (!c) return { ...p, byOperator: { ...p.byOperator } };
    const byOperator = { ...p.byOperator };
    for (const [op, n] of Object.entries(c.byOperator)) byOperator[op] = (byOperator[op] ?? 0) + n;
    const totalVessels = Math.max(p.totalVessels, c.total);
    return {
      ...p, destroyers: c.destroyers, frigates: c.frigates, carriers: c.carriers, submarines: c.submarines, patrol: c.patrol,
      auxiliaryVessels: c.auxiliaryVessels, totalVessels, byOperator, summary: summaryOf({ totalAircraft: p.totalAircraft, totalVessels }),
    };
  });
}

const levelAt = (n: number, th: { elevated: number; critical: number }) => (n >= th.critical ? 2 : n >= th.elevated ? 1 : 0);

/** Instability level of a target nation's score: 2 from 85, 1 from 70. */
export const instabilityLevel = (score: number | null | undefined): number =>
  typeof score === 'number' && Number.isFinite(score) ? (score >= 85 ? 2 : score >= 70 ? 1 : 0) : 0;

/** Levels recomputed from aircraft, vessels and the target nation's instability score (new records). */
export function escalatePostures(postures: readonly TheaterPosture[], instabilityOf: (code: string) => number | null): TheaterPosture[] {
  return postures.map((p) => {
    const t = THEATER_BY_ID.get(p.theaterId);
    if (!t) return { ...p };
    const code = p.targetNation ? TARGET_NATION_CODES[p.targetNation] : undefined;
    const level = LEVELS[Math.max(levelAt(p.totalAircraft, t.air), levelAt(p.totalVessels, t.naval), code ? instabilityLevel(instabilityOf(code)) : 0)]!;
    const headline = level === 'normal' ? `${HEADLINE.normal} - ${p.theaterName}` : `${HEADLINE[level]} - ${p.theaterName} (${assets(p)})`;
    return { ...p, postureLevel: level, headline };
  });
}
