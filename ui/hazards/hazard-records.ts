// API answers of the hazard, conflict and infrastructure paths turned into the records the map layers and
// panels read. Pure: no DOM, no requests. Missing or damaged numbers become 0 (or stay absent where a record
// says "only when known"); unknown times stay unknown instead of becoming "now".
import { greatCircleKm } from '../news/related-assets';
import {
  mapAirportRegion, mapFlightDelaySeverity, mapFlightDelaySource, mapFlightDelayType,
  mapAnomalySeverity, mapAnomalyType, mapConfidenceLevel, mapOutageSeverity, mapServiceStatus, mapSeverityLevel,
  mapUcdpViolenceType, mapUnrestEventType, mapUnrestSourceType,
} from '../services/enum-mappings';

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' ? (v as Rec) : {});
const list = (v: unknown): Rec[] => (Array.isArray(v) ? v.map(rec) : []);
/** A finite number or 0 (missing, null, NaN and text all count as 0). */
export const num = (v: unknown): number => (typeof v === 'number' && Number.isFinite(v) ? v : 0);
const str = (v: unknown): string => (typeof v === 'string' ? v : '');
const lat = (r: Rec) => num(rec(r.location).latitude);
const lon = (r: Rec) => num(rec(r.location).longitude);
/** An instant from epoch ms, or null when the wire says 0 (unknown). */
const when = (ms: unknown): Date | null => (num(ms) > 0 ? new Date(num(ms)) : null);

// --- fires ----------------------------------------------------------------------------------------------

const CONFIDENCE_PCT: Record<string, number> = { FIRE_CONFIDENCE_HIGH: 95, FIRE_CONFIDENCE_NOMINAL: 50, FIRE_CONFIDENCE_LOW: 20 };

export interface MapFire { lat: number; lon: number; brightness: number; frp: number; confidence: number; region: string; acq_date: string; daynight: string }

export function toMapFire(d: unknown): MapFire {
  const r = rec(d);
  const detected = num(r.detectedAt);
  return {
    lat: lat(r), lon: lon(r), brightness: num(r.brightness), frp: num(r.frp),
    confidence: CONFIDENCE_PCT[str(r.confidence)] ?? 0, region: str(r.region) || 'Unknown',
    acq_date: detected ? new Date(detected).toISOString().slice(0, 10) : '', daynight: str(r.dayNight),
  };
}

export interface FireRegionStats { region: string; fires: MapFire[]; fireCount: number; totalFrp: number; highIntensityCount: number }

export function fireRegionStats(fires: readonly MapFire[]): FireRegionStats[] {
  const by = new Map<string, FireRegionStats>();
  for (const f of fires) {
    const s = by.get(f.region) ?? { region: f.region, fires: [], fireCount: 0, totalFrp: 0, highIntensityCount: 0 };
    s.fires.push(f);
    s.fireCount++;
    s.totalFrp += f.frp;
    if (f.brightness > 360 && f.confidence === 95) s.highIntensityCount++;
    by.set(f.region, s);
  }
  return [...by.values()].sort((a, b) => b.fireCount - a.fireCount);
}

// --- cyber threats ---------------------------------------------------------------------------------------

export interface CyberThreat {
  id: string; indicator: string; indicatorType: string; type: string; source: string; severity: string; country: string;
  lat?: number; lon?: number; firstSeen: Date | null; lastSeen: Date | null; tags: string[];
}

const suffix = (v: unknown, prefix: string) => str(v).startsWith(prefix) ? str(v).slice(prefix.length).toLowerCase() : '';

/** A threat indicator; the position only when the answer gives one, so unplaced indicators stay off the map. */
export function toCyberThreat(t: unknown): CyberThreat {
  const r = rec(t);
  const loc = rec(r.location);
  const placed = typeof loc.latitude === 'number' && typeof loc.longitude === 'number' && Number.isFinite(loc.latitude) && Number.isFinite(loc.longitude);
  return {
    id: str(r.id), indicator: str(r.indicator), indicatorType: str(r.indicatorType), type: suffix(r.type, 'CYBER_THREAT_TYPE_') || 'unspecified',
    source: suffix(r.source, 'CYBER_THREAT_SOURCE_') || 'unspecified', severity: suffix(r.severity, 'CRITICALITY_LEVEL_') || 'low',
    country: str(r.country), ...(placed ? { lat: loc.latitude as number, lon: loc.longitude as number } : {}),
    firstSeen: when(r.firstSeenAt), lastSeen: when(r.lastSeenAt), tags: Array.isArray(r.tags) ? r.tags.filter((x): x is string => typeof x === 'string').slice(0, 6) : [],
  };
}

// --- outages and statuses -------------------------------------------------------------------------------

export function toOutage(o: unknown) {
  const r = rec(o);
  return {
    id: str(r.id), title: str(r.title), link: str(r.link), description: str(r.description),
    pubDate: when(r.detectedAt), country: str(r.country), region: str(r.region) || undefined,
    lat: lat(r), lon: lon(r), severity: mapOutageSeverity(r.severity), categories: list(r.categories).length ? (r.categories as string[]) : [],
    cause: str(r.cause) || undefined, outageType: str(r.outageType) || undefined, endDate: when(r.endedAt) ?? undefined,
  };
}

const CATEGORY: Record<string, string> = Object.fromEntries([
  ...['aws', 'azure', 'gcp', 'cloudflare', 'vercel', 'netlify', 'digitalocean', 'render', 'railway'].map((id) => [id, 'cloud']),
  ...['github', 'gitlab', 'npm', 'docker', 'bitbucket', 'circleci', 'jira', 'confluence', 'linear'].map((id) => [id, 'dev']),
  ...['slack', 'discord', 'zoom', 'notion'].map((id) => [id, 'comm']),
  ...['openai', 'anthropic', 'replicate'].map((id) => [id, 'ai']),
]);

export interface ServiceStatus { id: string; name: string; category: string; status: string; description: string; updatedAt: number }

export function toServiceStatuses(answer: unknown) {
  const a = rec(answer);
  const services: ServiceStatus[] = list(a.statuses).map((s) => ({
    id: str(s.id), name: str(s.name), category: CATEGORY[str(s.id)] ?? 'saas', status: mapServiceStatus(s.status),
    description: str(s.description), updatedAt: num(s.updatedAt),
  }));
  const summary = { operational: 0, degraded: 0, outage: 0, unknown: 0 };
  for (const s of services) summary[s.status as keyof typeof summary] = (summary[s.status as keyof typeof summary] ?? 0) + 1;
  // A failed or empty answer is no success: the panel must not read it as "all operational".
  const success = services.length > 0 && a.upstreamUnavailable !== true;
  return { success, timestamp: success ? Math.max(0, ...services.map((s) => s.updatedAt)) : 0, summary, services };
}

// --- unrest and conflict --------------------------------------------------------------------------------

export function toUnrestEvent(e: unknown) {
  const r = rec(e);
  const confidence = mapConfidenceLevel(r.confidence);
  const fatalities = num(r.fatalities);
  const tags = Array.isArray(r.tags) ? (r.tags as unknown[]).filter((x): x is string => typeof x === 'string') : [];
  const actors = Array.isArray(r.actors) ? (r.actors as unknown[]).filter((x): x is string => typeof x === 'string') : [];
  return {
    id: str(r.id), title: str(r.title), summary: str(r.summary) || undefined, eventType: mapUnrestEventType(r.eventType),
    city: str(r.city), country: str(r.country), region: str(r.region) || undefined, lat: lat(r), lon: lon(r),
    time: when(r.occurredAt), severity: mapSeverityLevel(r.severity),
    ...(fatalities > 0 ? { fatalities } : {}),
    sources: Array.isArray(r.sources) ? (r.sources as unknown[]).filter((x): x is string => typeof x === 'string') : [],
    sourceType: mapUnrestSourceType(r.sourceType),
    ...(tags.length ? { tags } : {}), ...(actors.length ? { actors } : {}),
    confidence, validated: confidence === 'high',
  };
}
export type UnrestEvent = ReturnType<typeof toUnrestEvent>;

const day = (ms: number) => (ms > 0 ? new Date(ms).toISOString().slice(0, 10) : '');

export function toUcdpEvent(e: unknown) {
  const r = rec(e);
  return {
    id: str(r.id), date_start: day(num(r.dateStart)), date_end: day(num(r.dateEnd)), latitude: lat(r), longitude: lon(r),
    country: str(r.country), side_a: str(r.sideA), side_b: str(r.sideB), deaths_best: num(r.deathsBest), deaths_low: num(r.deathsLow),
    deaths_high: num(r.deathsHigh), type_of_violence: mapUcdpViolenceType(r.violenceType), source_original: str(r.sourceOriginal),
  };
}
export type UcdpEvent = ReturnType<typeof toUcdpEvent>;

/** War / minor / none per country over the last two years. */
export function ucdpIntensity(events: readonly UcdpEvent[], now = Date.now()) {
  const since = now - 2 * 365 * 86_400_000;
  const by = new Map<string, UcdpEvent[]>();
  for (const e of events) {
    const t = Date.parse(e.date_start);
    if (!e.country || !Number.isFinite(t) || t < since) continue;
    by.set(e.country, [...(by.get(e.country) ?? []), e]);
  }
  const out = new Map<string, { location: string; intensity: 'war' | 'minor' | 'none'; year: number; sideA: string; sideB: string }>();
  for (const [country, list] of by) {
    const deaths = list.reduce((s, e) => s + e.deaths_best, 0);
    const worst = list.reduce((w, e) => (e.deaths_best > w.deaths_best ? e : w), list[0]!);
    const latest = list.reduce((m, e) => Math.max(m, Date.parse(e.date_start)), 0);
    out.set(country, {
      location: country, intensity: deaths > 1000 || list.length > 100 ? 'war' : list.length > 10 ? 'minor' : 'none',
      year: latest ? new Date(latest).getUTCFullYear() : new Date(now).getUTCFullYear(), sideA: worst.side_a, sideB: worst.side_b,
    });
  }
  return out;
}

/** UCDP events that no unrest event already reports (within 7 days and 50 km, with matching deaths). */
export function dedupeUcdpAgainstUnrest(ucdp: readonly UcdpEvent[], unrest: readonly UnrestEvent[]): UcdpEvent[] {
  const WEEK = 7 * 86_400_000;
  return ucdp.filter((e) => {
    const t = Date.parse(e.date_start);
    return !unrest.some((u) => {
      if (!u.time || !Number.isFinite(t) || Math.abs(u.time.getTime() - t) > WEEK) return false;
      if (greatCircleKm(e.latitude, e.longitude, u.lat, u.lon) > 50) return false;
      const f = u.fatalities ?? 0;
      if (e.deaths_best === 0 && f === 0) return true;
      if (e.deaths_best === 0 || f === 0) return false;
      const ratio = e.deaths_best / f;
      return ratio >= 0.5 && ratio <= 2;
    });
  });
}

// --- displacement, climate, GPS interference, tech events -----------------------------------------------

export function toDisplacement(answer: unknown) {
  const s = rec(rec(answer).summary);
  const countries = list(s.countries).map((c) => ({
    code: str(c.code), name: str(c.name), refugees: num(c.refugees), asylumSeekers: num(c.asylumSeekers), idps: num(c.idps),
    stateless: num(c.stateless), totalDisplaced: num(c.totalDisplaced), hostRefugees: num(c.hostRefugees),
    hostAsylumSeekers: num(c.hostAsylumSeekers), hostTotal: num(c.hostTotal), lat: lat(c), lon: lon(c),
  }));
  const g = rec(s.globalTotals);
  const topFlows = list(s.topFlows).map((f) => ({
    originCode: str(f.originCode), originName: str(f.originName), asylumCode: str(f.asylumCode), asylumName: str(f.asylumName),
    refugees: num(f.refugees), originLat: num(rec(f.originLocation).latitude), originLon: num(rec(f.originLocation).longitude),
    asylumLat: num(rec(f.asylumLocation).latitude), asylumLon: num(rec(f.asylumLocation).longitude),
  }));
  return {
    ok: countries.length > 0,
    data: {
      year: num(s.year),
      globalTotals: { refugees: num(g.refugees), asylumSeekers: num(g.asylumSeekers), idps: num(g.idps), stateless: num(g.stateless), total: num(g.total) },
      countries, topFlows,
    },
  };
}
export type DisplacementSummary = ReturnType<typeof toDisplacement>['data'];

/** Displacement flows as the arc layer draws them ([lon, lat] ends). */
export const flowArcs = (d: DisplacementSummary) => d.topFlows.map((f) => ({ ...f, origin: [f.originLon, f.originLat], asylum: [f.asylumLon, f.asylumLat] }));

export function toClimateAnomalies(answer: unknown) {
  return list(rec(answer).anomalies)
    .map((a) => ({
      zone: str(a.zone), lat: lat(a), lon: lon(a), tempDelta: num(a.tempDelta), precipDelta: num(a.precipDelta),
      severity: mapAnomalySeverity(a.severity), type: mapAnomalyType(a.type), period: str(a.period),
    }))
    .filter((a) => a.severity !== 'normal');
}
export type ClimateAnomaly = ReturnType<typeof toClimateAnomalies>[number];

/** Cells with their centres; `cellToLatLng` is h3-js's, passed in so the heavy module loads only when needed. */
export function toGpsCells(answer: unknown, cellToLatLng: (h3: string) => number[]) {
  const cells = [];
  for (const h of list(rec(answer).hexes)) {
    try {
      const [la, lo] = cellToLatLng(str(h.h3));
      if (!Number.isFinite(la) || !Number.isFinite(lo)) continue;
      cells.push({ h3: str(h.h3), lat: Math.round(la * 1e5) / 1e5, lon: Math.round(lo * 1e5) / 1e5, level: str(h.level), pct: num(h.pct), good: num(h.good), bad: num(h.bad), total: num(h.total) });
    } catch {
      // a cell id that does not decode is skipped
    }
  }
  return cells;
}

/** Calendar date "YYYY-MM-DD" of an instant in local time (events compare local calendar days). */
export function localDay(ms: number): string {
  const d = new Date(ms);
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
}

/** Whole local calendar days from today to a date text (0 today, negative when past). */
export function daysUntil(date: string, now = Date.now()): number {
  const [y, m, d] = date.split('-').map(Number);
  if (!y || !m || !d) return NaN;
  const today = new Date(now);
  return Math.round((new Date(y, m - 1, d).getTime() - new Date(today.getFullYear(), today.getMonth(), today.getDate()).getTime()) / 86_400_000);
}

export interface TechEvent { id: string; title: string; type: string; location: string; coords?: { lat: number; lng: number; country: string; virtual: boolean }; startDate: string; endDate: string; url: string }

/** Events that have not ended by today's local date (an event under way today is kept). */
export const upcomingOrOngoing = (events: readonly TechEvent[], now = Date.now()) =>
  events.filter((e) => (e.endDate || e.startDate) >= localDay(now));

export function techEventMarkers(events: readonly TechEvent[], now = Date.now()) {
  return upcomingOrOngoing(events, now)
    .filter((e) => e.coords && !e.coords.virtual)
    .map((e) => ({ id: e.id, title: e.title, lat: e.coords!.lat, lon: e.coords!.lng, location: e.location, country: e.coords!.country, daysUntil: Math.max(0, daysUntil(e.startDate, now)), url: e.url, startDate: e.startDate, endDate: e.endDate }));
}

// --- airport delays and humanitarian summaries ----------------------------------------------------------

/** An airport delay alert; the counts are left out when 0 (unknown), as the pop-ups expect. */
export function toAirportDelay(a: unknown) {
  const r = rec(a);
  const optional = (name: string) => (num(r[name]) > 0 ? { [name]: num(r[name]) } : {});
  return {
    id: str(r.id), iata: str(r.iata), icao: str(r.icao), name: str(r.name), city: str(r.city), country: str(r.country),
    lat: lat(r), lon: lon(r), region: mapAirportRegion(r.region), delayType: mapFlightDelayType(r.delayType),
    severity: mapFlightDelaySeverity(r.severity),
    ...optional('avgDelayMinutes'), ...optional('delayedFlightsPct'), ...optional('cancelledFlights'), ...optional('totalFlights'),
    ...(str(r.reason) ? { reason: str(r.reason) } : {}),
    source: mapFlightDelaySource(r.source), updatedAt: when(r.updatedAt),
  };
}

/** ACLED's political-violence event types as the instability index counts them; other types are unrest, not conflict. */
const CONFLICT_EVENT_TYPES: Record<string, string> = {
  battles: 'battle', 'explosions/remote violence': 'explosion', 'violence against civilians': 'violence_against_civilians',
};

/** Armed-conflict events of the conflict feed: {country, lat, lon, fatalities, eventType}; other event types left out. */
export function toConflictEvents(answer: unknown) {
  return list(rec(answer).events).flatMap((r) => {
    const eventType = Object.hasOwn(CONFLICT_EVENT_TYPES, str(r.eventType).trim().toLowerCase()) ? CONFLICT_EVENT_TYPES[str(r.eventType).trim().toLowerCase()] : undefined;
    return eventType ? [{ country: str(r.country), lat: lat(r), lon: lon(r), fatalities: num(r.fatalities), eventType }] : [];
  });
}

export const HUMANITARIAN_COUNTRIES = ['US', 'RU', 'CN', 'UA', 'IR', 'IL', 'TW', 'KP', 'SA', 'TR', 'PL', 'DE', 'FR', 'GB', 'IN', 'PK', 'SY', 'YE', 'MM', 'VE'] as const;

export function toHumanitarianSummary(iso2: string, answer: unknown) {
  const s = rec(answer).summary;
  if (!s || typeof s !== 'object') return null;
  const r = rec(s);
  return {
    iso2, locationName: str(r.countryName), month: str(r.referencePeriod), eventsTotal: num(r.conflictEventsTotal),
    eventsPoliticalViolence: num(r.conflictPoliticalViolenceEvents), eventsCivilianTargeting: 0, eventsDemonstrations: num(r.conflictDemonstrations),
    fatalitiesTotalPoliticalViolence: num(r.conflictFatalities), fatalitiesTotalCivilianTargeting: 0,
  };
}
