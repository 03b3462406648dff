// Activity near strategic places: an event at a position lends weight to the countries of every intel
// hotspot, conflict zone and waterway close to it. Pure.
import { CONFLICT_ZONES } from '../map/datasets/conflict-zones';
import { INTEL_HOTSPOTS } from '../map/datasets/intel-hotspots';
import { STRATEGIC_WATERWAYS } from '../map/datasets/strategic-waterways';
import { CONFLICT_ZONE_COUNTRIES, HOTSPOT_COUNTRIES, WATERWAY_COUNTRIES } from './cii-tables';

const EARTH_RADIUS_KM = 6371;
const toRad = (deg: number) => (deg * Math.PI) / 180;
const KM_PER_DEGREE = (EARTH_RADIUS_KM * Math.PI) / 180;

export function distanceKm(lat1: number, lon1: number, lat2: number, lon2: number): number {
  const dLat = toRad(lat2 - lat1);
  const dLon = toRad(lon2 - lon1);
  const a = Math.sin(dLat / 2) ** 2 + Math.cos(toRad(lat1)) * Math.cos(toRad(lat2)) * Math.sin(dLon / 2) ** 2;
  return 2 * EARTH_RADIUS_KM * Math.asin(Math.min(1, Math.sqrt(a)));
}

interface Place { lat: number; lon: number; radiusKm: number; factor: number; countries: readonly string[] }

// Conflict zones give their centre as [lon, lat].
const PLACES: readonly Place[] = [
  ...INTEL_HOTSPOTS.filter((h) => HOTSPOT_COUNTRIES[h.id])
    .map((h) => ({ lat: h.lat, lon: h.lon, radiusKm: 150, factor: 1, countries: HOTSPOT_COUNTRIES[h.id]! })),
  ...CONFLICT_ZONES.filter((z) => CONFLICT_ZONE_COUNTRIES[z.id])
    .map((z) => ({ lat: z.center[1], lon: z.center[0], radiusKm: 300, factor: 2, countries: CONFLICT_ZONE_COUNTRIES[z.id]! })),
  ...STRATEGIC_WATERWAYS.filter((w) => WATERWAY_COUNTRIES[w.id])
    .map((w) => ({ lat: w.lat, lon: w.lon, radiusKm: 200, factor: 1.5, countries: WATERWAY_COUNTRIES[w.id]! })),
];

/** Adds the activity of one event of weight `weight` at a position into `into` (country code to activity). */
export function addHotspotActivity(into: Map<string, number>, lat: number, lon: number, weight: number): void {
  if (!Number.isFinite(lat) || !Number.isFinite(lon) || !Number.isFinite(weight) || weight <= 0) return;
  for (const p of PLACES) {
    // The latitude gap alone is a lower bound of the distance: most places are ruled out without trigonometry.
    if (Math.abs(lat - p.lat) * KM_PER_DEGREE > p.radiusKm) continue;
    if (distanceKm(lat, lon, p.lat, p.lon) > p.radiusKm) continue;
    for (const code of p.countries) into.set(code, (into.get(code) ?? 0) + weight * p.factor);
  }
}

export const hotspotBoost = (activity: number): number => Math.min(10, activity * 1.5);
