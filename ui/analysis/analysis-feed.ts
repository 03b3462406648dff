// Where the data loader's tasks hand their results to the analyses: each feed fans one source's records out
// to the signal aggregator, the convergence grid and the instability index, in the field shapes each reads.
// The services keep their own record types; the mapping lives here so they never learn the analyses' inputs.
import { getCountryIndex } from '../map/country-geometry';
import type { ClusteredEvent } from '../news/types';
import * as cii from './cii';
import { countriesInTitle, countryAtPoint, countryFromCodeOrName } from './country-resolve';
import { extractEntitiesFromCluster } from './entity-match';
import { signalAggregator } from './focal-pass';
import { inSlices } from './sliced';
import {
  createGeoGrid, ingestEarthquakesForGrid, ingestFlightsForGrid, ingestProtestsForGrid, ingestVesselsForGrid, type GeoGrid,
} from './geo-grid';

/** The window's convergence grid (read by the correlation pass). */
export const geoGrid: GeoGrid = createGeoGrid();

type Rec = Record<string, unknown>;
const str = (v: unknown): string => (typeof v === 'string' ? v : '');
const num = (v: unknown): number | undefined => (typeof v === 'number' && Number.isFinite(v) ? v : undefined);
const ms = (v: unknown): number | undefined => (v instanceof Date ? v.getTime() : num(v) ?? (typeof v === 'string' ? Date.parse(v) || undefined : undefined));

// Large lists are read in slices first (each point's country, each title's countries and entities, kept in
// the lookups' memos), so the synchronous intake that follows only finds answers it already has. A newer
// call of the same feed supersedes one still warming up.
const latest = new Map<string, number>();
async function warmed(feed: string, warm: () => Promise<void>): Promise<boolean> {
  const ticket = (latest.get(feed) ?? 0) + 1;
  latest.set(feed, ticket);
  await warm();
  return latest.get(feed) === ticket;
}

const warmPoints = (items: readonly { lat?: number; lon?: number; operatorCountry?: string; country?: string }[]) => inSlices(items, (p) => {
  const index = getCountryIndex();
  if (typeof p.lat === 'number' && typeof p.lon === 'number') countryAtPoint(index, p.lat, p.lon);
  const named = p.operatorCountry ?? p.country;
  if (named) countryFromCodeOrName(index, named);
});

/** Stories into the focal-point pass and the index, after their titles were read in slices. */
export async function warmStories(stories: readonly ClusteredEvent[]): Promise<void> {
  await inSlices(stories, (s) => {
    countriesInTitle(getCountryIndex(), s.primaryTitle ?? '');
    extractEntitiesFromCluster(s);
  });
}

export interface ProtestRecord { id?: string; title?: string; country?: string; lat?: number; lon?: number; severity?: string; fatalities?: number; time?: unknown }
export interface OutageRecord { country?: string; severity?: string; title?: string; pubDate?: unknown; lat?: number; lon?: number }
export interface PositionRecord { id?: string; lat?: number; lon?: number; operatorCountry?: string; lastSeen?: unknown; lastAisUpdate?: unknown }

export async function feedProtests(events: readonly ProtestRecord[], now = Date.now()): Promise<void> {
  if (!(await warmed('protests', () => warmPoints(events)))) return;
  signalAggregator.ingestProtests(events);
  ingestProtestsForGrid(geoGrid, events, now);
  cii.ingestProtestsForCII(events.map((e) => ({ country: e.country, lat: e.lat, lon: e.lon, severity: e.severity, fatalities: e.fatalities })));
}

export function feedOutages(outages: readonly OutageRecord[]): void {
  signalAggregator.ingestOutages(outages);
  cii.ingestOutagesForCII(outages.map((o) => ({ country: o.country, severity: o.severity })));
}

export async function feedMilitary(flights: readonly PositionRecord[], vessels: readonly PositionRecord[], now = Date.now()): Promise<void> {
  const operator = (x: PositionRecord) => ({ operatorCountry: x.operatorCountry, lat: x.lat, lon: x.lon });
  let commit = () => {};
  // The index's batch is built in slices too (it reads every point's country and nearby hotspots).
  const current = await warmed('military', async () => {
    await warmPoints([...flights, ...vessels]);
    commit = await cii.prepareMilitaryForCII(flights.map(operator), vessels.map(operator));
  });
  if (!current) return;
  signalAggregator.ingestFlights(flights);
  signalAggregator.ingestVessels(vessels);
  ingestFlightsForGrid(geoGrid, flights, now);
  ingestVesselsForGrid(geoGrid, vessels, now);
  commit();
}

/** Earthquakes as the seismology answer gives them ({location: {latitude, longitude}, occurredAt}). */
export function feedEarthquakes(quakes: readonly Rec[], now = Date.now()): void {
  ingestEarthquakesForGrid(geoGrid, quakes as never, now);
}

export async function feedFires(fires: readonly { lat?: number; lon?: number; region?: string; brightness?: number; frp?: number; acq_date?: string }[]): Promise<void> {
  if (!(await warmed('fires', () => warmPoints(fires)))) return;
  signalAggregator.ingestSatelliteFires(fires.map((f) => ({ lat: f.lat, lon: f.lon, region: f.region, brightness: f.brightness, frp: f.frp, acqDate: f.acq_date })));
  cii.ingestFiresForCII(fires);
}

export function feedShippingDisruptions(disruptions: readonly Rec[]): void {
  const list = disruptions.map((d) => ({
    lat: num(d.lat), lon: num(d.lon), name: str(d.name), description: str(d.description), severity: str(d.severity), region: str(d.region) || str(d.name),
  }));
  signalAggregator.ingestAisDisruptions(list);
  cii.ingestShippingForCII(list);
}

/** Strikes (the conflict feed's events): {id, latitude, longitude, severity, timestamp, title, locationName}. */
export function feedStrikes(events: readonly Rec[]): void {
  const list = events.map((e) => ({
    id: str(e.id), latitude: num(e.latitude), longitude: num(e.longitude), severity: str(e.severity),
    timestamp: ms(e.timestamp), title: str(e.title), locationName: str(e.locationName),
  }));
  signalAggregator.ingestConflictEvents(list);
  cii.ingestStrikesForCII(list);
}

export const feedGpsJamming = (cells: readonly { h3?: string; lat?: number; lon?: number; level?: string }[]) => cii.ingestGpsJammingForCII(cells);
export const feedDisplacement = (countries: readonly { code?: string; name?: string; refugees?: number; asylumSeekers?: number }[]) =>
  cii.ingestDisplacementForCII(countries);
export const feedClimate = (anomalies: readonly { zone?: string; severity?: string }[]) => cii.ingestClimateForCII(anomalies);
export const feedAviation = (delays: readonly { country?: string; delayType?: string; severity?: string }[]) => cii.ingestAviationForCII(delays);

/** Armed-conflict intensity per country name or code, as the conflict classification gives it. */
export function feedConflictIntensity(byCountry: ReadonlyMap<string, { intensity?: string }>): void {
  cii.ingestConflictIntensityForCII(Object.fromEntries([...byCountry].map(([k, v]) => [k, { intensity: v.intensity }])));
}

export function feedAnomalies(anomalies: readonly { type?: string; region?: string; severity?: string; message?: string }[]): void {
  signalAggregator.ingestTemporalAnomalies(anomalies);
  cii.ingestAnomaliesForCII(anomalies);
}
