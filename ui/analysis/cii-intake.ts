// Intake of each input of the instability index. Every call carries the complete current batch of its
// source, so it replaces what the same input contributed last time (records and hotspot activity) instead
// of piling up over hours of refreshes. Pure over an explicit state; the geometry index is passed in.
import type { CountryIndex } from '../map/country-geometry';
import type { ClusteredEvent } from '../news/types';
import { ADVISORY_ISSUERS, ADVISORY_RANK, CLIMATE_ZONE_COUNTRIES, type AdvisoryLevel } from './cii-tables';
import {
  emptyCountryRecord, finiteOr0, type AdvisoryInput, type AnomalyInput, type AviationInput, type ClimateInput,
  type ConflictEventInput, type CountryRecord, type DisplacementInput, type FireInput, type GpsJammingInput,
  type HumanitarianInput, type IntensityInput, type MilitaryInput, type OutageInput, type ProtestInput,
  type ShippingInput, type StoredStrike, type StrikeInput,
} from './cii-inputs';
import {
  checkedCode, countriesInTitle, countryAtPoint, countryAtPointOrGulf, countryFromCodeOrName, countryFromText,
} from './country-resolve';
import { addHotspotActivity } from './hotspot-activity';

export type CiiInputName =
  | 'protests' | 'conflicts' | 'intensity' | 'humanitarian' | 'displacement' | 'climate' | 'military' | 'news'
  | 'strikes' | 'outages' | 'aviation' | 'sirens' | 'advisories' | 'gpsJamming' | 'shipping' | 'fires' | 'anomalies';

type Contribution = Map<string, Partial<CountryRecord>>;

export interface CiiState {
  contributions: Map<CiiInputName, Contribution>;
  activity: Map<CiiInputName, Map<string, number>>;
  /** Country of each GPS cell id (null: outside every country); cells do not move. */
  gpsCellCountry: Map<string, string | null>;
}

export const createCiiState = (): CiiState => ({ contributions: new Map(), activity: new Map(), gpsCellCountry: new Map() });

// Bounds the cell cache for a window left open for days; a cleared cache only costs lookups.
const MAX_CACHED_CELLS = 20_000;

/** What one call of one input adds; committed in one step so a batch replaces its predecessor whole. */
class Batch {
  readonly records: Contribution = new Map();
  readonly activity = new Map<string, number>();
  record(code: string): Partial<CountryRecord> {
    let rec = this.records.get(code);
    if (!rec) this.records.set(code, (rec = {}));
    return rec;
  }
  push<K extends keyof CountryRecord>(code: string, field: K, item: CountryRecord[K] extends (infer T)[] ? T : never): void {
    const rec = this.record(code) as Record<string, unknown[]>;
    (rec[field] ??= []).push(item);
  }
  add(code: string, field: keyof CountryRecord, amount: number): void {
    const rec = this.record(code) as Record<string, number>;
    rec[field] = (rec[field] ?? 0) + amount;
  }
  commit(state: CiiState, input: CiiInputName): void {
    state.contributions.set(input, this.records);
    state.activity.set(input, this.activity);
  }
}

const list = <T>(items: readonly T[] | null | undefined): readonly T[] => (Array.isArray(items) ? items : []);

export function ingestProtests(state: CiiState, index: CountryIndex | null, protests: readonly ProtestInput[]): void {
  const batch = new Batch();
  for (const p of list(protests)) {
    const code = countryFromCodeOrName(index, p?.country ?? '');
    if (!code) continue;
    batch.push(code, 'protests', { ...p, fatalities: finiteOr0(p.fatalities) });
    addHotspotActivity(batch.activity, Number(p.lat), Number(p.lon), p.severity === 'high' ? 2 : 1);
  }
  batch.commit(state, 'protests');
}

export function ingestConflictEvents(state: CiiState, index: CountryIndex | null, events: readonly ConflictEventInput[]): void {
  const batch = new Batch();
  for (const e of list(events)) {
    const code = countryFromCodeOrName(index, e?.country ?? '');
    if (!code) continue;
    const fatalities = finiteOr0(e.fatalities);
    batch.push(code, 'conflicts', { ...e, fatalities });
    addHotspotActivity(batch.activity, Number(e.lat), Number(e.lon), fatalities > 0 ? 3 : 2);
  }
  batch.commit(state, 'conflicts');
}

/** Armed-conflict intensity per country, keyed by code, alpha-3 code or name. */
export function ingestConflictIntensity(state: CiiState, index: CountryIndex | null, byCountry: Readonly<Record<string, IntensityInput>>): void {
  const batch = new Batch();
  for (const [key, value] of Object.entries(byCountry ?? {})) {
    const code = countryFromCodeOrName(index, key);
    if (code && typeof value?.intensity === 'string') batch.record(code).ucdpStatus = { intensity: value.intensity };
  }
  batch.commit(state, 'intensity');
}

export function ingestHumanitarian(state: CiiState, index: CountryIndex | null, byCountry: Readonly<Record<string, HumanitarianInput>>): void {
  const batch = new Batch();
  for (const [key, value] of Object.entries(byCountry ?? {})) {
    const code = countryFromCodeOrName(index, key);
    if (code && value) batch.record(code).hapiSummary = { eventsPoliticalViolence: finiteOr0(value.eventsPoliticalViolence) };
  }
  batch.commit(state, 'humanitarian');
}

export function ingestDisplacement(state: CiiState, index: CountryIndex | null, origins: readonly DisplacementInput[]): void {
  const batch = new Batch();
  for (const o of list(origins)) {
    const raw = String(o?.code ?? '').trim();
    const code = (raw.length === 3 ? index?.alpha3.get(raw.toUpperCase()) : undefined)
      ?? (raw.length === 2 ? checkedCode(index, raw) : null)
      ?? countryFromText(index, o?.name ?? '');
    if (code) batch.add(code, 'displacementOutflow', finiteOr0(o.refugees) + finiteOr0(o.asylumSeekers));
  }
  batch.commit(state, 'displacement');
}

export function ingestClimate(state: CiiState, anomalies: readonly ClimateInput[]): void {
  const batch = new Batch();
  for (const a of list(anomalies)) {
    if (!a || a.severity === 'normal') continue;
    const stress = a.severity === 'extreme' ? 15 : 8;
    for (const code of CLIMATE_ZONE_COUNTRIES[a.zone ?? ''] ?? []) {
      const rec = batch.record(code);
      rec.climateStress = Math.max(rec.climateStress ?? 0, stress);
    }
  }
  batch.commit(state, 'climate');
}

/** Flights and vessels arrive together; one seen inside another country counts twice there as well. */
type MilitaryField = 'militaryFlights' | 'militaryVessels';
const MILITARY_WEIGHT: Readonly<Record<MilitaryField, number>> = { militaryFlights: 1.5, militaryVessels: 2 };

function placeMilitary(batch: Batch, index: CountryIndex | null, m: MilitaryInput, field: MilitaryField): void {
  const operator = countryFromCodeOrName(index, m?.operatorCountry ?? '');
  if (!operator) return;
  batch.push(operator, field, m);
  const lat = Number(m.lat), lon = Number(m.lon);
  addHotspotActivity(batch.activity, lat, lon, MILITARY_WEIGHT[field]);
  const host = countryAtPoint(index, lat, lon);
  if (host && host !== operator) {
    batch.push(host, field, { placeholder: true });
    batch.push(host, field, { placeholder: true });
  }
}

const militaryItems = (flights: readonly MilitaryInput[], vessels: readonly MilitaryInput[]): [MilitaryInput, MilitaryField][] => [
  ...list(flights).map((m): [MilitaryInput, MilitaryField] => [m, 'militaryFlights']),
  ...list(vessels).map((m): [MilitaryInput, MilitaryField] => [m, 'militaryVessels']),
];

export function ingestMilitary(state: CiiState, index: CountryIndex | null, flights: readonly MilitaryInput[], vessels: readonly MilitaryInput[]): void {
  const batch = new Batch();
  for (const [m, field] of militaryItems(flights, vessels)) placeMilitary(batch, index, m, field);
  batch.commit(state, 'military');
}

/**
 * The same intake with the batch built in slices (`each` runs the work over the items, pausing between
 * slices); the returned step commits it, so the caller decides whether a newer batch made it obsolete.
 */
export async function prepareMilitary(
  index: CountryIndex | null, flights: readonly MilitaryInput[], vessels: readonly MilitaryInput[],
  each: <T>(items: readonly T[], work: (item: T) => void) => Promise<void>,
): Promise<(state: CiiState) => void> {
  const batch = new Batch();
  await each(militaryItems(flights, vessels), ([m, field]) => placeMilitary(batch, index, m, field));
  return (state) => batch.commit(state, 'military');
}

/** Stories are rebuilt per batch: each country holds the batch's stories that name it, once per id. */
export function ingestNews(state: CiiState, index: CountryIndex | null, stories: readonly ClusteredEvent[]): void {
  const batch = new Batch();
  const positions = new Map<string, Map<string, number>>();
  for (const story of list(stories)) {
    if (!story) continue;
    for (const code of countriesInTitle(index, story.primaryTitle ?? '')) {
      const rec = batch.record(code);
      const stored = (rec.newsEvents ??= []);
      let byId = positions.get(code);
      if (!byId) positions.set(code, (byId = new Map()));
      const at = byId.get(story.id);
      if (at === undefined) {
        byId.set(story.id, stored.length);
        stored.push(story);
      } else {
        stored[at] = story;
      }
    }
  }
  batch.commit(state, 'news');
}

export function ingestStrikes(state: CiiState, index: CountryIndex | null, strikes: readonly StrikeInput[]): void {
  const batch = new Batch();
  const seen = new Set<string>();
  for (const s of list(strikes)) {
    if (!s) continue;
    const lat = Number(s.latitude), lon = Number(s.longitude);
    const code = countryAtPointOrGulf(index, lat, lon);
    if (!code) continue;
    const raw = finiteOr0(s.timestamp);
    const timestamp = raw < 1e12 ? raw * 1000 : raw;
    const id = s.id ? String(s.id) : `${lat},${lon},${timestamp}`;
    if (seen.has(id)) continue;
    seen.add(id);
    const stored: StoredStrike = { id, severity: String(s.severity ?? ''), timestamp, lat, lon, title: s.title || s.locationName || '' };
    batch.push(code, 'strikes', stored);
  }
  batch.commit(state, 'strikes');
}

export function ingestOutages(state: CiiState, index: CountryIndex | null, outages: readonly OutageInput[]): void {
  const batch = new Batch();
  for (const o of list(outages)) {
    const code = countryFromCodeOrName(index, o?.country ?? '');
    if (code) batch.push(code, 'outages', o);
  }
  batch.commit(state, 'outages');
}

export function ingestAviation(state: CiiState, index: CountryIndex | null, disruptions: readonly AviationInput[]): void {
  const batch = new Batch();
  for (const d of list(disruptions)) {
    const code = countryFromCodeOrName(index, d?.country ?? '');
    if (code) batch.push(code, 'aviationDisruptions', d);
  }
  batch.commit(state, 'aviation');
}

/** The civil-defence siren feed covers Israel only. */
export function ingestSirens(state: CiiState, currentCount: number, count24h: number): void {
  const batch = new Batch();
  const rec = batch.record('IL');
  rec.orefAlertCount = Math.max(0, finiteOr0(currentCount));
  rec.orefHistoryCount24h = Math.max(0, finiteOr0(count24h));
  batch.commit(state, 'sirens');
}

// The United Kingdom issues as "UK" but is "GB" everywhere else.
const issuer = (raw: string | undefined) => {
  const upper = String(raw ?? '').trim().toUpperCase();
  return upper === 'GB' ? 'UK' : upper;
};

export function ingestAdvisories(state: CiiState, index: CountryIndex | null, advisories: readonly AdvisoryInput[]): void {
  const batch = new Batch();
  for (const a of list(advisories)) {
    const from = issuer(a?.sourceCountry);
    const level = a?.level as AdvisoryLevel;
    if (!ADVISORY_ISSUERS.has(from) || !(level in ADVISORY_RANK) || level === 'info') continue;
    const code = countryFromCodeOrName(index, a.country ?? '');
    if (!code) continue;
    const rec = batch.record(code);
    rec.advisoryCount = (rec.advisoryCount ?? 0) + 1;
    (rec.advisorySources ??= new Set()).add(from);
    if (!rec.advisoryMaxLevel || ADVISORY_RANK[level] > ADVISORY_RANK[rec.advisoryMaxLevel]) rec.advisoryMaxLevel = level;
  }
  batch.commit(state, 'advisories');
}

export function ingestGpsJamming(state: CiiState, index: CountryIndex | null, cells: readonly GpsJammingInput[]): void {
  const batch = new Batch();
  if (state.gpsCellCountry.size > MAX_CACHED_CELLS) state.gpsCellCountry.clear();
  for (const c of list(cells)) {
    if (!c) continue;
    const cell = c.h3 ? String(c.h3) : '';
    let code = cell ? state.gpsCellCountry.get(cell) : undefined;
    if (code === undefined) {
      code = countryAtPoint(index, Number(c.lat), Number(c.lon));
      // only a loaded geometry gives an answer worth keeping
      if (cell && index) state.gpsCellCountry.set(cell, code);
    }
    if (code) batch.add(code, c.level === 'high' ? 'gpsJammingHighCount' : 'gpsJammingMediumCount', 1);
  }
  batch.commit(state, 'gpsJamming');
}

// A position inside a country outranks a region label ("Iran-Iraq border" names Iran first); the label in turn
// outranks the Gulf boxes, which are only a guess for points no shape holds.
const regionOrPoint = (index: CountryIndex | null, region: string | undefined, lat: unknown, lon: unknown) =>
  countryAtPoint(index, Number(lat), Number(lon)) ?? countryFromCodeOrName(index, region ?? '')
  ?? countryAtPointOrGulf(index, Number(lat), Number(lon));

export function ingestShipping(state: CiiState, index: CountryIndex | null, disruptions: readonly ShippingInput[]): void {
  const batch = new Batch();
  for (const d of list(disruptions)) {
    const code = d && regionOrPoint(index, d.region, d.lat, d.lon);
    if (!code) continue;
    const field = d.severity === 'high' ? 'aisDisruptionHighCount' : d.severity === 'elevated' ? 'aisDisruptionElevatedCount' : 'aisDisruptionLowCount';
    batch.add(code, field, 1);
  }
  batch.commit(state, 'shipping');
}

export function ingestFires(state: CiiState, index: CountryIndex | null, fires: readonly FireInput[]): void {
  const batch = new Batch();
  for (const f of list(fires)) {
    const code = f && regionOrPoint(index, f.region, f.lat, f.lon);
    if (!code) continue;
    batch.add(code, 'satelliteFireCount', 1);
    if (finiteOr0(f.brightness) >= 360 || finiteOr0(f.frp) >= 50) batch.add(code, 'satelliteFireHighCount', 1);
  }
  batch.commit(state, 'fires');
}

export function ingestTemporalAnomalies(state: CiiState, index: CountryIndex | null, anomalies: readonly AnomalyInput[]): void {
  const batch = new Batch();
  for (const a of list(anomalies)) {
    const region = String(a?.region ?? '').trim();
    if (!region || region.toLowerCase() === 'global') continue;
    const code = countryFromCodeOrName(index, region);
    if (!code) continue;
    batch.add(code, 'temporalAnomalyCount', 1);
    if (a.severity === 'critical') batch.add(code, 'temporalAnomalyCriticalCount', 1);
  }
  batch.commit(state, 'anomalies');
}

// --- reading the state ---

/** Codes of every country some input currently speaks for. */
export function countriesWithData(state: CiiState): Set<string> {
  const codes = new Set<string>();
  for (const contribution of state.contributions.values()) for (const code of contribution.keys()) codes.add(code);
  return codes;
}

/**
 * The country's record assembled from each input's latest contribution, or null when none speaks for it.
 * Lists and sets are copies, so a reader (the country brief) cannot change what the next score sees.
 */
export function countryRecord(state: CiiState, code: string): CountryRecord | null {
  let record: CountryRecord | null = null;
  for (const contribution of state.contributions.values()) {
    const part = contribution.get(code);
    if (!part) continue;
    record ??= emptyCountryRecord();
    for (const [key, value] of Object.entries(part)) {
      (record as unknown as Record<string, unknown>)[key] =
        Array.isArray(value) ? [...value] : value instanceof Set ? new Set(value) : value;
    }
  }
  return record;
}

export function hotspotActivity(state: CiiState, code: string): number {
  let total = 0;
  for (const byCountry of state.activity.values()) total += byCountry.get(code) ?? 0;
  return total;
}
