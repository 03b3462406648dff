// Military flights for the dashboard: both query boxes through "/api/opensky", identification, tracks, optional
// registry enrichment, and clusters. A list reused within 15 minutes, or built with a box's stale answer, is
// reported as cached rather than live. Aircraft that only an airline-shared callsign or a civil-shared address
// block points at are dropped unless the registry confirms them.
import { createCircuitBreaker, type BreakerMode } from '../services/circuit-breaker';
import { applyEnrichment, type AircraftDetails } from './aircraft-enrichment';
import { clusterFlights, flightFromState, QUERY_BOXES, TrackStore } from './flight-identification';
import type { MilitaryFlight, MilitaryFlightCluster } from './types';

export interface BoxAnswer { ok: boolean; status: number; body?: unknown }

export interface FlightServiceDeps {
  fetchBox(query: string): Promise<BoxAnswer>;
  /** Registry details by lower-case address, or null when enrichment is off or unconfigured. */
  enrich?(addresses: string[]): Promise<Map<string, AircraftDetails> | null>;
  now?(): number;
}

export interface FlightsResult { flights: MilitaryFlight[]; clusters: MilitaryFlightCluster[]; state: BreakerMode }

const MIN = 60_000;
/** How long a fetched list is reused; tracks are kept for twice this so they span more than one refresh. */
export const FLIGHT_REUSE_MS = 15 * MIN;
// A failed box may fall back on its last answer for 10 minutes past the next due refresh: with a 15-minute
// reuse a bare 10-minute limit would never leave anything to fall back on.
const BOX_STALE_MS = FLIGHT_REUSE_MS + 10 * MIN;
const TRACK_PRUNE_EVERY_MS = 5 * MIN;

export class MilitaryFlightService {
  private last: { at: number; flights: MilitaryFlight[]; stale: boolean } | null = null;
  private readonly boxes = new Map<string, { at: number; states: unknown[] }>();
  private readonly tracks = new TrackStore(20);
  private lastPrune = 0;
  private readonly breaker;

  constructor(private readonly deps: FlightServiceDeps) {
    this.breaker = createCircuitBreaker<{ flights: MilitaryFlight[]; stale: boolean }>({
      name: 'Military Flight Tracking', maxFailures: 3, cooldownMs: 5 * MIN, cacheTtlMs: 10 * MIN, now: () => this.now(),
    });
  }

  private now(): number {
    return this.deps.now?.() ?? Date.now();
  }

  async load(): Promise<FlightsResult> {
    const now = this.now();
    if (this.last && now - this.last.at < FLIGHT_REUSE_MS) {
      return { flights: this.last.flights, clusters: clusterFlights(this.last.flights), state: 'cached' };
    }
    const answer = await this.breaker.execute(() => this.fetchFresh(), { flights: [], stale: false });
    const mode = this.breaker.getDataState().mode;
    return { flights: answer.flights, clusters: clusterFlights(answer.flights), state: mode === 'live' && answer.stale ? 'cached' : mode };
  }

  private async fetchFresh(): Promise<{ flights: MilitaryFlight[]; stale: boolean }> {
    const now = this.now();
    let failed = 0;
    let stale = false;
    const results = await Promise.all(QUERY_BOXES.map(async (box) => {
      const query = `lamin=${box.lamin}&lamax=${box.lamax}&lomin=${box.lomin}&lomax=${box.lomax}`;
      const answer = await this.deps.fetchBox(query).catch(() => ({ ok: false, status: 0 }) as BoxAnswer);
      const body = answer.body as { states?: unknown; upstreamUnavailable?: unknown } | undefined;
      const states = body?.states;
      if (answer.ok && body?.upstreamUnavailable !== true && (Array.isArray(states) || states === null)) {
        const list = Array.isArray(states) ? states : [];
        this.boxes.set(box.name, { at: now, states: list });
        return list;
      }
      failed++;
      if (answer.status === 429) console.warn(`[Military Flights] Rate limited for ${box.name}`);
      const previous = this.boxes.get(box.name);
      if (previous && now - previous.at < BOX_STALE_MS) {
        console.warn(`[Military Flights] ${box.name} failed, using stale data (${Math.round((now - previous.at) / 1000)}s old)`);
        stale = true;
        return previous.states;
      }
      console.warn(`[Military Flights] ${box.name} failed, no usable stale data`);
      return null;
    }));
    if (failed === QUERY_BOXES.length && results.every((r) => r === null)) throw new Error('All regions failed — upstream may be down');
    const byId = new Map<string, MilitaryFlight>();
    for (const states of results) {
      for (const s of states ?? []) {
        if (!Array.isArray(s) || typeof s[0] !== 'string') continue;
        const hex = s[0].trim().toLowerCase();
        if (byId.has(`opensky-${hex}`)) continue;
        const probe = flightFromState(s, now);
        if (!probe) continue;
        const track = this.tracks.add(hex, probe.lat, probe.lon, now);
        byId.set(probe.id, track.length >= 2 ? { ...probe, track } : probe);
      }
    }
    let flights = [...byId.values()];
    const details = flights.length && this.deps.enrich ? await this.deps.enrich(flights.map((f) => f.hexCode.toLowerCase())).catch(() => null) : null;
    if (details) flights = flights.map((f) => { const d = details.get(f.hexCode.toLowerCase()); return d ? applyEnrichment(f, d) : f; });
    flights = flights.filter((f) => !f.needsConfirmation);
    if (now - this.lastPrune >= TRACK_PRUNE_EVERY_MS) {
      this.tracks.prune(now, 2 * FLIGHT_REUSE_MS);
      this.lastPrune = now;
    }
    this.last = { at: now, flights, stale };
    return { flights, stale };
  }
}
