// Foreign military presence: a group of one operator's aircraft inside a sensitive region that is none of its
// country's home regions. A flight inside any home region of its operator counts as at home, even where a
// foreign region overlaps it. Reported once per two-hour slot; low-confidence identifications never count.
import { greatCircleKm as distanceKm } from '../news/related-assets';
import { modelOf, topModels, type MilitarySignal } from './military-signals';
import type { AircraftOperator, MilitaryFlight } from './types';

export interface PresenceRegion { id: string; name: string; lat: number; lon: number; radiusKm: number }

const REGION_ROWS: [string, string, number, number, number][] = [
  ['persian-gulf', 'Persian Gulf', 26.5, 52, 600], ['strait-hormuz', 'Strait of Hormuz', 26.5, 56.5, 300],
  ['iran-border', 'Iran Border Region', 33, 47, 400], ['baltics', 'Baltic Region', 56, 24, 400],
  ['poland-border', 'Poland-Belarus Border', 52.5, 23.5, 300], ['black-sea', 'Black Sea', 43.5, 34, 500],
  ['kaliningrad', 'Kaliningrad Region', 54.7, 20.5, 250], ['taiwan-strait', 'Taiwan Strait', 24.5, 119.5, 400],
  ['south-china-sea', 'South China Sea', 14, 114, 800], ['korean-dmz', 'Korean DMZ', 38, 127, 300],
  ['japan-sea', 'Sea of Japan', 40, 135, 500], ['alaska-adiz', 'Alaska ADIZ', 62, -165, 600],
  ['arctic-russia', 'Arctic (Russian Side)', 72, 70, 800], ['east-med', 'Eastern Mediterranean', 34.5, 33, 500],
  ['libya-coast', 'Libya Coast', 32.5, 15, 400], ['horn-africa', 'Horn of Africa', 10, 45, 600],
  ['sahel', 'Sahel Region', 15, 5, 800], ['venezuela', 'Venezuela', 8, -66, 500],
];
export const PRESENCE_REGIONS: readonly PresenceRegion[] = REGION_ROWS.map(([id, name, lat, lon, radiusKm]) => ({ id, name, lat, lon, radiusKm }));

interface OperatorHome { country: string; home: readonly string[]; threshold: number }
const US: OperatorHome = { country: 'USA', home: ['alaska-adiz'], threshold: 2 };
const CN: OperatorHome = { country: 'China', home: ['taiwan-strait', 'south-china-sea'], threshold: 2 };
export const OPERATOR_HOMES: Partial<Record<AircraftOperator, OperatorHome>> = {
  usaf: US, usn: US, usmc: US, usa: US,
  vks: { country: 'Russia', home: ['kaliningrad', 'arctic-russia', 'black-sea'], threshold: 2 },
  plaaf: CN, plan: CN,
  iaf: { country: 'Israel', home: ['east-med', 'iran-border'], threshold: 2 },
  raf: { country: 'UK', home: ['baltics', 'black-sea'], threshold: 3 },
  faf: { country: 'France', home: ['sahel', 'east-med', 'libya-coast'], threshold: 3 },
  gaf: { country: 'Germany', home: ['baltics'], threshold: 3 },
};

export const COUNTRY_CODES: Readonly<Record<string, string>> = {
  USA: 'US', Russia: 'RU', China: 'CN', Israel: 'IL', Iran: 'IR', UK: 'GB', France: 'FR', Germany: 'DE', Taiwan: 'TW', Ukraine: 'UA', 'Saudi Arabia': 'SA',
};
const REGION_COUNTRIES: Readonly<Record<string, readonly string[]>> = {
  'persian-gulf': ['IR', 'SA'], 'strait-hormuz': ['IR'], 'iran-border': ['IR', 'IL'], baltics: ['RU', 'UA'], 'poland-border': ['RU', 'UA'],
  'black-sea': ['RU', 'UA'], 'taiwan-strait': ['TW', 'CN'], 'south-china-sea': ['CN', 'TW'], 'east-med': ['IL', 'IR'], 'alaska-adiz': ['RU'],
};
const CRITICAL_PAIRS = new Set(['vks:baltics', 'vks:poland-border', 'vks:alaska-adiz', 'plaaf:taiwan-strait', 'plan:taiwan-strait',
  'usaf:iran-border', 'usn:persian-gulf', 'iaf:iran-border']);

export interface ForeignPresence {
  id: string;
  operator: AircraftOperator;
  operatorCountry: string;
  region: PresenceRegion;
  aircraftCount: number;
  flights: MilitaryFlight[];
  firstDetected: number;
}

const SLOT_MS = 7_200_000;

/** The foreign region a flight is in, or null when it is in none or inside a home region of its operator. */
export function foreignRegionOf(f: Pick<MilitaryFlight, 'lat' | 'lon' | 'operator'>): PresenceRegion | null {
  const home = OPERATOR_HOMES[f.operator];
  if (!home) return null;
  const inside = PRESENCE_REGIONS.filter((r) => distanceKm(f.lat, f.lon, r.lat, r.lon) <= r.radiusKm);
  if (!inside.length || inside.some((r) => home.home.includes(r.id))) return null;
  return inside[0]!;
}

export class ForeignPresenceDetector {
  /** Keys "<operator>-<region>-<slot>" already reported; pruned to the current and previous slot. */
  private readonly reported = new Set<string>();

  detect(flights: readonly MilitaryFlight[], now = Date.now()): ForeignPresence[] {
    const slot = Math.floor(now / SLOT_MS);
    for (const key of this.reported) if (Number(key.slice(key.lastIndexOf('-') + 1)) < slot - 1) this.reported.delete(key);
    const groups = new Map<string, { region: PresenceRegion; operator: AircraftOperator; flights: MilitaryFlight[] }>();
    for (const f of flights) {
      if (f.confidence === 'low' || f.needsConfirmation || !Number.isFinite(f.lat) || !Number.isFinite(f.lon)) continue;
      const region = foreignRegionOf(f);
      if (!region) continue;
      const key = `${f.operator}-${region.id}`;
      const group = groups.get(key) ?? { region, operator: f.operator, flights: [] };
      group.flights.push(f);
      groups.set(key, group);
    }
    const out: ForeignPresence[] = [];
    for (const [key, g] of groups) {
      const home = OPERATOR_HOMES[g.operator]!;
      if (g.flights.length < home.threshold || this.reported.has(`${key}-${slot}`)) continue;
      this.reported.add(`${key}-${slot}`);
      out.push({ id: key, operator: g.operator, operatorCountry: home.country, region: g.region, aircraftCount: g.flights.length, flights: g.flights, firstDetected: now });
    }
    return out;
  }

  get reportedCount(): number {
    return this.reported.size;
  }
}

/** News context of the focal-point detector, when one is plugged in. */
export interface NewsContextSource {
  newsCorrelation?(countries: string[]): string | null;
  focalPoint?(code: string): { displayName: string; newsMentions: number; urgency: string } | null;
}

export function presenceToSignal(p: ForeignPresence, news: NewsContextSource = {}): MilitarySignal {
  const models = new Map<string, number>();
  for (const f of p.flights) models.set(modelOf(f), (models.get(modelOf(f)) ?? 0) + 1);
  const callsigns = p.flights.map((f) => f.callsign);
  const related: string[] = [];
  const own = COUNTRY_CODES[p.operatorCountry];
  if (own) related.push(own);
  for (const c of REGION_COUNTRIES[p.region.id] ?? []) if (!related.includes(c)) related.push(c);
  const lines = related.map((c) => news.focalPoint?.(c)).filter((fp): fp is NonNullable<typeof fp> => Boolean(fp && fp.newsMentions > 0))
    .map((fp) => `${fp.displayName}: ${fp.newsMentions} news mentions (${fp.urgency})`);
  const data = {
    operator: p.operator, operatorCountry: p.operatorCountry, regionId: p.region.id, regionName: p.region.name, lat: p.region.lat, lon: p.region.lon,
    aircraftCount: p.aircraftCount, aircraftTypes: Object.fromEntries(models), callsigns, relevantCountries: related,
    newsCorrelation: news.newsCorrelation?.(related) ?? null, focalPointContext: lines.length ? lines : null,
  };
  return {
    id: `foreign-${p.id}-${p.firstDetected}`,
    type: 'military_surge',
    source: 'Military Flight Tracking',
    title: `🚨 ${p.operatorCountry} Military in ${p.region.name}`,
    description: `${p.aircraftCount} ${p.operatorCountry} aircraft detected in ${p.region.name}. ${topModels(models)}. Callsigns: ${callsigns.slice(0, 4).join(', ')}${callsigns.length > 4 ? '...' : ''}`,
    severity: CRITICAL_PAIRS.has(`${p.operator}:${p.region.id}`) ? 'critical' : p.aircraftCount >= 5 ? 'high' : 'medium',
    confidence: Math.min(0.95, 0.7 + 0.05 * p.aircraftCount),
    category: 'military',
    timestamp: p.firstDetected,
    location: { latitude: p.region.lat, longitude: p.region.lon, name: p.region.name },
    data,
    metadata: { ...data },
  };
}
