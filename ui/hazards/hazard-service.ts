// The hazard, conflict and infrastructure data services: each call goes through the shared route table's
// breaker (guardedCall) or, for the sidecar-only paths, the local API base, and answers interface records
// (hazard-records.ts, natural-events.ts). Nothing here raises for data trouble: failures become empty answers
// with a `failed` flag and leave the previous results in place where the panels must keep them.
import { globalFetch } from '../services/api-client';
import { breakerForRoute, guardedCall } from '../services/guarded-call';
import { findServiceRoute } from '../services/api-routes';
import { toApiUrl } from '../runtime/api-routing';
import { cableActivity, type NavWarning } from './cable-activity';
import { UNDERSEA_CABLES } from '../map/datasets/undersea-cables';
import { mapCableHealthStatus } from '../services/enum-mappings';
import {
  dedupeUcdpAgainstUnrest, fireRegionStats, HUMANITARIAN_COUNTRIES, toConflictEvents, toAirportDelay, toHumanitarianSummary, toClimateAnomalies, toDisplacement, toGpsCells, toMapFire, toOutage, toServiceStatuses, toCyberThreat, type CyberThreat,
  toUcdpEvent, toUnrestEvent, ucdpIntensity, type MapFire, type TechEvent, type UcdpEvent, type UnrestEvent,
} from './hazard-records';
import { mergeNaturalEvents, parseEonet, parseGdacs, parseWeatherAlerts, type NaturalEvent, type WeatherAlert } from './natural-events';

type Rec = Record<string, unknown>;
const call = <T>(path: string, defaultValue: T, request: Rec = {}) => guardedCall<T>({ path, request, defaultValue });
const failedNow = (path: string) => {
  const route = findServiceRoute(path);
  const breaker = route ? breakerForRoute(route) : null;
  return breaker ? breaker.getDataState().mode === 'unavailable' : false;
};

/** GET a sidecar path on the local API base; the JSON answer, or an error with "HTTP <status>". */
export async function getLocal<T>(path: string, timeoutMs = 20_000): Promise<T> {
  const res = await globalFetch(toApiUrl(path), { headers: { Accept: 'application/json' }, signal: AbortSignal.timeout(timeoutMs) });
  if (!res.ok) throw new Error(`HTTP ${res.status}`);
  return (await res.json()) as T;
}

async function getRouted(path: string): Promise<Rec | null> {
  try {
    const res = await globalFetch(path, { headers: { Accept: 'application/json' } });
    if (!res.ok) return null;
    const body = (await res.json()) as Rec;
    return body.upstreamUnavailable ? null : body;
  } catch {
    return null;
  }
}

export class HazardService {
  private naturalEvents: NaturalEvent[] = [];
  private weather: WeatherAlert[] = [];
  private cyber: CyberThreat[] = [];
  private gps: { cells: ReturnType<typeof toGpsCells>; at: number } | null = null;
  private cableHealthMemo: { at: number; cables: Record<string, { status: string }> } | null = null;

  async earthquakes(): Promise<Rec[]> {
    const answer = await call<{ earthquakes?: Rec[] }>('/api/seismology/v1/list-earthquakes', { earthquakes: [] });
    return Array.isArray(answer.earthquakes) ? answer.earthquakes : [];
  }

  /** Both feeds in parallel; when both fail the previous list stays and each failure is named. */
  async natural(days = 30): Promise<{ events: NaturalEvent[]; failures: string[] }> {
    const [eonet, gdacs] = await Promise.all([getRouted(`/api/eonet-events?days=${days}`), getRouted('/api/gdacs-events')]);
    const failures = [...(eonet ? [] : ['EONET']), ...(gdacs ? [] : ['GDACS'])];
    if (eonet || gdacs) this.naturalEvents = mergeNaturalEvents(gdacs ? parseGdacs(gdacs) : [], eonet ? parseEonet(eonet) : []);
    return { events: this.naturalEvents, failures };
  }

  async weatherAlerts(): Promise<{ alerts: WeatherAlert[]; failed: boolean }> {
    const body = await getRouted('/api/nws-alerts');
    if (body) this.weather = parseWeatherAlerts(body);
    return { alerts: this.weather, failed: !body };
  }

  async fires(): Promise<{ fires: MapFire[]; regions: ReturnType<typeof fireRegionStats>; total: number; failed: boolean }> {
    const answer = await call<{ fireDetections?: unknown[]; upstreamUnavailable?: boolean }>('/api/wildfire/v1/list-fire-detections', { fireDetections: [] });
    const fires = (answer.fireDetections ?? []).map(toMapFire).filter((f) => f.lat || f.lon);
    return { fires, regions: fireRegionStats(fires), total: fires.length, failed: Boolean(answer.upstreamUnavailable) || failedNow('/api/wildfire/v1/list-fire-detections') };
  }

  async outages() {
    const answer = await call<{ outages?: unknown[]; configured?: boolean }>('/api/infrastructure/v1/list-internet-outages', { outages: [] });
    return { outages: (answer.outages ?? []).map(toOutage), configured: answer.configured !== false };
  }

  /** Threat indicators; on failure the previous list stays and `failed` is set. */
  async cyberThreats(): Promise<{ threats: CyberThreat[]; configured: boolean; failed: boolean }> {
    const path = '/api/cyber/v1/list-cyber-threats';
    const answer = await call<{ threats?: unknown[]; configured?: boolean; upstreamUnavailable?: boolean }>(path, { threats: [], upstreamUnavailable: true });
    const failed = Boolean(answer.upstreamUnavailable) || failedNow(path);
    if (!failed) this.cyber = (answer.threats ?? []).map(toCyberThreat);
    return { threats: this.cyber, configured: answer.configured !== false, failed };
  }

  async serviceStatuses() {
    return toServiceStatuses(await call('/api/infrastructure/v1/list-service-statuses', { statuses: [], upstreamUnavailable: true }));
  }

  async cableActivity() {
    try {
      const answer = await call<{ warnings?: NavWarning[] }>('/api/maritime/v1/list-navigational-warnings', { warnings: [] });
      return cableActivity(Array.isArray(answer.warnings) ? answer.warnings : [], UNDERSEA_CABLES);
    } catch (error) {
      console.warn('[CableActivity] Failed to fetch NGA warnings:', error);
      return { advisories: [], repairShips: [] };
    }
  }

  /** Cable id → health, memoised for a minute. */
  async cableHealth(now = Date.now()): Promise<Record<string, { status: string }>> {
    if (this.cableHealthMemo && now - this.cableHealthMemo.at < 60_000) return this.cableHealthMemo.cables;
    const answer = await call<{ cables?: Record<string, Rec> }>('/api/infrastructure/v1/get-cable-health', { cables: {} });
    const cables: Record<string, { status: string }> = {};
    for (const [id, h] of Object.entries(answer.cables ?? {})) cables[id] = { ...h, status: mapCableHealthStatus(h.status) };
    this.cableHealthMemo = { at: now, cables };
    return cables;
  }

  async unrest(): Promise<{ events: UnrestEvent[]; acledConfigured: boolean | null }> {
    const answer = await call<{ events?: unknown[] }>('/api/unrest/v1/list-unrest-events', { events: [] });
    const events = (answer.events ?? []).map(toUnrestEvent);
    const acled = events.some((e) => e.sourceType === 'acled');
    const gdelt = events.some((e) => e.sourceType === 'gdelt');
    return { events, acledConfigured: acled ? true : gdelt ? false : null };
  }

  /** UCDP events; an empty answer clears the breaker's stored answer only when it came live. */
  async ucdp(unrest: readonly UnrestEvent[] = []): Promise<{ success: boolean; events: UcdpEvent[]; intensity: ReturnType<typeof ucdpIntensity> }> {
    const path = '/api/conflict/v1/list-ucdp-events';
    const answer = await call<{ events?: unknown[] }>(path, { events: [] });
    const events = (answer.events ?? []).map(toUcdpEvent);
    const route = findServiceRoute(path);
    const breaker = route ? breakerForRoute(route) : null;
    if (events.length === 0 && breaker?.getDataState().mode === 'live') breaker.clearCache();
    return { success: events.length > 0, events: dedupeUcdpAgainstUnrest(events, unrest), intensity: ucdpIntensity(events) };
  }

  async displacement() {
    return toDisplacement(await call('/api/displacement/v1/get-displacement-summary', { summary: null }, { flowLimit: 50 }));
  }

  async climate() {
    const answer = await call<Rec>('/api/climate/v1/list-climate-anomalies', { anomalies: [] });
    const anomalies = toClimateAnomalies(answer);
    return { ok: anomalies.length > 0 || (Array.isArray(answer.anomalies) && !answer.upstreamUnavailable), anomalies };
  }

  async iranEvents(): Promise<Rec[]> {
    const answer = await call<{ events?: Rec[] }>('/api/conflict/v1/list-iran-events', { events: [] });
    return Array.isArray(answer.events) ? answer.events : [];
  }

  /** GPS-interference cells, memoised for an hour; a failure answers the previous result. */
  async gpsInterference(now = Date.now()) {
    if (this.gps && now - this.gps.at < 3_600_000) return this.gps.cells;
    try {
      const [answer, h3] = await Promise.all([getLocal('/api/gpsjam', 20_000), import('h3-js')]);
      const cells = toGpsCells(answer, h3.cellToLatLng);
      this.gps = { cells, at: now };
      return cells;
    } catch {
      return this.gps?.cells ?? [];
    }
  }

  async techEvents(): Promise<{ success: boolean; error: string; events: TechEvent[]; conferenceCount: number }> {
    const answer = await call<Rec>('/api/research/v1/list-tech-events', { success: false, error: 'Unavailable', events: [], conferenceCount: 0 }, { type: '', mappable: false, limit: 100, days: 180 });
    return { success: answer.success === true, error: String(answer.error ?? ''), events: (Array.isArray(answer.events) ? answer.events : []) as TechEvent[], conferenceCount: Number(answer.conferenceCount) || 0 };
  }

  async exposure(lat: number, lon: number, radius: number): Promise<Rec | null> {
    const answer = await call<{ exposure?: Rec | null }>('/api/displacement/v1/get-population-exposure', { exposure: null }, { mode: 'exposure', lat, lon, radius });
    return answer.exposure ?? null;
  }

  async airportDelays() {
    const answer = await call<{ alerts?: unknown[] }>('/api/aviation/v1/list-airport-delays', { alerts: [] });
    return (answer.alerts ?? []).map(toAirportDelay);
  }

  /** Armed-conflict events for the instability index; `ok` is false when the request failed. */
  async conflictEvents(): Promise<{ ok: boolean; events: ReturnType<typeof toConflictEvents> }> {
    const failed = { events: null };
    const answer = await call<{ events?: unknown[] | null }>('/api/conflict/v1/list-acled-events', failed);
    return { ok: answer !== failed && Array.isArray(answer.events), events: toConflictEvents(answer) };
  }

  /** One request per country in parallel, each with its own stored answer; countries without a summary are left out. */
  async humanitarian(): Promise<Map<string, NonNullable<ReturnType<typeof toHumanitarianSummary>>>> {
    const answers = await Promise.all(HUMANITARIAN_COUNTRIES.map(async (code) =>
      [code, toHumanitarianSummary(code, await call('/api/conflict/v1/get-humanitarian-summary', { summary: null }, { countryCode: code }))] as const));
    return new Map(answers.filter((a): a is [typeof a[0], NonNullable<typeof a[1]>] => a[1] !== null));
  }

  async giving(): Promise<Rec | null> {
    const answer = await call<{ summary?: Rec }>('/api/giving/v1/get-giving-summary', { summary: undefined });
    return answer.summary ?? null;
  }
}
