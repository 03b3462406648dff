// The nine operational theatres and their posture computed from the military flights (and vessels) inside their
// bounds: counts by aircraft type, a level against the theatre's thresholds, and strike capability (tankers,
// AWACS and fighters together). Used locally and by the sidecar's theatre-posture answer.
import type { MilitaryFlight, MilitaryVessel } from './types';

export interface Theater {
  id: string;
  name: string;
  shortName: string;
  targetNation: string | null;
  bounds: { north: number; south: number; east: number; west: number };
  air: { elevated: number; critical: number };
  naval: { elevated: number; critical: number };
  strike: { tankers: number; awacs: number; fighters: number };
  center: { lat: number; lon: number };
}

type Row = [string, string, string, string | null, [number, number, number, number], [number, number], [number, number], [number, number, number], [number, number]];
const ROWS: Row[] = [
  ['iran-theater', 'Iran Theater', 'IRAN', 'Iran', [42, 20, 65, 30], [8, 20], [2, 5], [2, 1, 5], [31, 47.5]],
  ['taiwan-theater', 'Taiwan Strait', 'TAIWAN', 'Taiwan', [30, 18, 130, 115], [6, 15], [4, 10], [1, 1, 4], [24, 122.5]],
  ['baltic-theater', 'Baltic Theater', 'BALTIC', null, [65, 52, 32, 10], [5, 12], [3, 8], [1, 1, 3], [58.5, 21]],
  ['blacksea-theater', 'Black Sea', 'BLACK SEA', null, [48, 40, 42, 26], [4, 10], [3, 6], [1, 1, 3], [44, 34]],
  ['korea-theater', 'Korean Peninsula', 'KOREA', 'North Korea', [43, 33, 132, 124], [5, 12], [3, 8], [1, 1, 3], [38, 128]],
  ['south-china-sea', 'South China Sea', 'SCS', null, [25, 5, 121, 105], [6, 15], [4, 10], [1, 1, 4], [15, 113]],
  ['east-med-theater', 'Eastern Mediterranean', 'E.MED', null, [37, 33, 37, 25], [4, 10], [3, 6], [1, 1, 3], [35, 31]],
  ['israel-gaza-theater', 'Israel/Gaza', 'GAZA', 'Gaza', [33, 29, 36, 33], [3, 8], [2, 5], [1, 1, 3], [31, 34.5]],
  ['yemen-redsea-theater', 'Yemen/Red Sea', 'RED SEA', 'Yemen', [22, 11, 54, 32], [4, 10], [3, 8], [1, 1, 3], [16.5, 43]],
];

export const THEATERS: readonly Theater[] = ROWS.map(([id, name, shortName, targetNation, [north, south, east, west], [ae, ac], [ne, nc], [tankers, awacs, fighters], [lat, lon]]) => ({
  id, name, shortName, targetNation, bounds: { north, south, east, west }, air: { elevated: ae, critical: ac },
  naval: { elevated: ne, critical: nc }, strike: { tankers, awacs, fighters }, center: { lat, lon },
}));

export type PostureLevel = 'normal' | 'elevated' | 'critical';

export interface TheaterPosture {
  theaterId: string;
  theaterName: string;
  shortName: string;
  targetNation: string | null;
  fighters: number; tankers: number; awacs: number; reconnaissance: number; transport: number; bombers: number; drones: number;
  totalAircraft: number;
  destroyers: number; frigates: number; carriers: number; submarines: number; patrol: number; auxiliaryVessels: number;
  totalVessels: number;
  byOperator: Record<string, number>;
  postureLevel: PostureLevel;
  strikeCapable: boolean;
  trend: 'increasing' | 'decreasing' | 'stable';
  changePercent: number;
  summary: string;
  headline: string;
  centerLat: number;
  centerLon: number;
  bounds: Theater['bounds'];
}

export const NO_VESSELS = { destroyers: 0, frigates: 0, carriers: 0, submarines: 0, patrol: 0, auxiliaryVessels: 0 } as const;

export const inBounds = (b: Theater['bounds'], lat: number, lon: number) => lat <= b.north && lat >= b.south && lon <= b.east && lon >= b.west;

const HEADLINES: Record<PostureLevel, string> = { critical: 'Critical military buildup', elevated: 'Elevated military activity', normal: 'Normal activity' };

export function computeTheaterPostures(flights: readonly Pick<MilitaryFlight, 'lat' | 'lon' | 'aircraftType' | 'operator'>[],
  vessels: readonly Pick<MilitaryVessel, 'lat' | 'lon'>[] = []): TheaterPosture[] {
  return THEATERS.map((t) => {
    const inside = flights.filter((f) => inBounds(t.bounds, f.lat, f.lon));
    const count = (type: string) => inside.filter((f) => f.aircraftType === type).length;
    const c = { fighters: count('fighter'), tankers: count('tanker'), awacs: count('awacs'), reconnaissance: count('reconnaissance'),
      transport: count('transport'), bombers: count('bomber'), drones: count('drone') };
    const total = Object.values(c).reduce((a, b) => a + b, 0);
    const totalVessels = vessels.filter((v) => Number.isFinite(v.lat) && inBounds(t.bounds, v.lat, v.lon)).length;
    const byOperator: Record<string, number> = {};
    for (const f of inside) byOperator[f.operator] = (byOperator[f.operator] ?? 0) + 1;
    const airLevel = total >= t.air.critical ? 2 : total >= t.air.elevated ? 1 : 0;
    const navalLevel = totalVessels >= t.naval.critical ? 2 : totalVessels >= t.naval.elevated ? 1 : 0;
    const level: PostureLevel = (['normal', 'elevated', 'critical'] as const)[Math.max(airLevel, navalLevel)]!;
    const parts = [[c.fighters, 'fighters'], [c.tankers, 'tankers'], [c.awacs, 'AWACS'], [c.reconnaissance, 'recon']]
      .filter(([n]) => (n as number) > 0).map(([n, label]) => `${n} ${label}`);
    return {
      theaterId: t.id, theaterName: t.name, shortName: t.shortName, targetNation: t.targetNation, ...c, totalAircraft: total,
      ...NO_VESSELS, totalVessels,
      byOperator, postureLevel: level,
      strikeCapable: c.tankers >= t.strike.tankers && c.awacs >= t.strike.awacs && c.fighters >= t.strike.fighters,
      trend: 'stable', changePercent: 0,
      summary: parts.join(', ') || 'No military aircraft',
      headline: `${HEADLINES[level]} - ${t.name}`,
      centerLat: (t.bounds.north + t.bounds.south) / 2, centerLon: (t.bounds.east + t.bounds.west) / 2, bounds: t.bounds,
    };
  });
}
