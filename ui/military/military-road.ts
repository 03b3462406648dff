// The military steps of the data loader: flights and vessels to the intelligence cache, the map and the status
// and freshness records; surge and foreign-presence signals; theatre postures to the posture panel and the
// critical banner (a critical or high surge shows there too); the AIS relay's disruptions and density.
import type { AppContext } from '../app/app-context';
import { dataFreshness } from '../app/freshness';
import { feedShippingDisruptions } from '../analysis/analysis-feed';
import { ForeignPresenceDetector, presenceToSignal, type NewsContextSource } from './foreign-presence';
import type { MilitaryFlightService } from './flight-service';
import type { MilitarySignal } from './military-signals';
import { MILITARY_SIGNALS_EVENT } from './signal-delivery';
import { SurgeDetector, surgeToSignal } from './surge-detection';
import { computeTheaterPostures, type TheaterPosture } from './theater-posture';
import { toMapSignals, type MilitaryVesselService } from './vessel-service';
import type { MilitaryFlight, MilitaryVessel } from './types';

interface Status { updateFeed?(name: string, fields: Record<string, unknown>): void; updateApi?(name: string, fields: Record<string, unknown>): void }
interface MilitaryMap {
  setMilitaryFlights?(f: unknown[], c?: unknown[]): void;
  setMilitaryVessels?(v: unknown[], c?: unknown[]): void;
  setAisData?(d: unknown[], z: unknown[]): void;
  setLayerReady?(key: string, ready: boolean): void;
}

export interface MilitaryRoadDeps {
  flights: MilitaryFlightService;
  vessels: MilitaryVesselService;
  flightsOn(): boolean;
  vesselsOn(): boolean;
  /** The strategic posture (server answer with the page's vessels), or null when the server has none. */
  postures?(): Promise<TheaterPosture[] | null>;
  renderBanner(postures: unknown[]): void;
  /** While the analyses are still learning their baselines, surge and presence signals stay quiet. */
  inLearningPeriod?(): boolean;
  /** The analyses' military intake: instability index, signal aggregator and convergence grid (each batch replaces the last). */
  analysisIntake?(flights: readonly MilitaryFlight[], vessels: readonly MilitaryVessel[]): void;
  newsContext?(): NewsContextSource;
  /** A temporal-baseline sample of this load's count (type, count); its anomalies go to the analyses. */
  baselineSample?(type: string, count: number): void;
  now?(): number;
}

/** A surge as a banner entry, shown when it is critical or high. */
export function surgeBannerEntries(signals: readonly MilitarySignal[]) {
  return signals.filter((s) => s.id.startsWith('surge-') && (s.severity === 'critical' || s.severity === 'high')).map((s) => ({
    postureLevel: 'critical', strikeCapable: false, headline: s.title, totalAircraft: Number(s.data.currentCount) || 0,
    summary: s.description, centerLat: s.location.latitude, centerLon: s.location.longitude,
  }));
}

export class MilitaryRoad {
  private readonly surges = new SurgeDetector();
  private readonly presence = new ForeignPresenceDetector();
  lastSignals: MilitarySignal[] = [];

  constructor(private readonly ctx: AppContext, private readonly deps: MilitaryRoadDeps) {}

  private get status(): Status { return (this.ctx.statusPanel as unknown as Status | null) ?? {}; }
  private get map(): MilitaryMap | null { return this.ctx.map as unknown as MilitaryMap | null; }

  async loadMilitary(): Promise<boolean> {
    const flightsResult = this.deps.flightsOn() ? await this.deps.flights.load() : { flights: [] as MilitaryFlight[], clusters: [], state: 'unavailable' as const };
    const vesselsResult = this.deps.vesselsOn() ? await this.deps.vessels.vessels() : { vessels: [] as MilitaryVessel[], clusters: [], unplaced: [] };
    if (this.ctx.isDestroyed) return true;
    const { flights, clusters } = flightsResult;
    this.ctx.intelligenceCache.military = { flights, flightClusters: clusters, vessels: vesselsResult.vessels, vesselClusters: vesselsResult.clusters,
      unplacedVessels: vesselsResult.unplaced, flightState: flightsResult.state };
    if ((this.ctx.mapLayers as unknown as Record<string, boolean>).military) {
      this.map?.setMilitaryFlights?.(flights, clusters);
      // Report-listed ships without a resolvable region are in the cache's list, never on the map.
      this.map?.setMilitaryVessels?.(vesselsResult.vessels, vesselsResult.clusters);
    }
    const total = flights.length + vesselsResult.vessels.length;
    if (flights.length) dataFreshness.recordUpdate('opensky', flights.length);
    this.status.updateFeed?.('Military', total ? { status: 'ok', itemCount: total } : { status: 'warning', itemCount: 0, errorMessage: 'No military activity in view' });
    this.status.updateApi?.('OpenSky', { status: flightsResult.state === 'unavailable' ? 'error' : 'ok' });

    this.deps.analysisIntake?.(flights, vesselsResult.vessels);
    // a layer that is off was not counted, so its zero would drag the weekday baseline down
    if (this.deps.flightsOn() && flightsResult.state !== 'unavailable') this.deps.baselineSample?.('military_flights', flights.length);
    if (this.deps.vesselsOn()) this.deps.baselineSample?.('vessels', vesselsResult.vessels.length);
    // The detectors keep their history only from batches they are shown, so learning skips them whole.
    const learning = this.deps.inLearningPeriod?.() ?? false;
    const news = this.deps.newsContext?.() ?? {};
    const signals = learning ? [] : [...this.surges.detect(flights, this.now()).map(surgeToSignal),
      ...this.presence.detect(flights, this.now()).map((p) => presenceToSignal(p, news))];
    this.lastSignals = signals;
    if (signals.length && typeof window !== 'undefined') window.dispatchEvent(new CustomEvent(MILITARY_SIGNALS_EVENT, { detail: { signals } }));
    await this.updatePostures(flights, vesselsResult.vessels, signals);
    return total > 0 || flightsResult.state !== 'unavailable';
  }

  private async updatePostures(flights: MilitaryFlight[], vessels: MilitaryVessel[], signals: MilitarySignal[]): Promise<void> {
    const server = (await this.deps.postures?.().catch(() => null)) ?? null;
    // Server postures reach the banner through the posture controller; without them the banner still reads
    // the theatres from the flights seen here.
    if (this.ctx.isDestroyed || server?.length) return;
    this.deps.renderBanner([...surgeBannerEntries(signals), ...computeTheaterPostures(flights, vessels)]);
  }

  async loadAisSignals(): Promise<boolean> {
    if (!this.deps.vesselsOn()) return false;
    const snapshot = await this.deps.vessels.signals();
    if (this.ctx.isDestroyed) return true;
    const { disruptions, density } = snapshot ? toMapSignals(snapshot) : { disruptions: [], density: [] };
    if ((this.ctx.mapLayers as unknown as Record<string, boolean>).ais) this.map?.setAisData?.(disruptions, density);
    if (snapshot) {
      feedShippingDisruptions(disruptions as unknown as Record<string, unknown>[]);
      this.deps.baselineSample?.('ais_gaps', disruptions.filter((d) => d.type === 'gap_spike').length);
    }
    const count = disruptions.length + density.length;
    if (count || snapshot?.status?.vessels) dataFreshness.recordUpdate('ais', count || Number(snapshot?.status?.vessels) || 0);
    this.status.updateFeed?.('Shipping', count ? { status: 'ok', itemCount: count }
      : this.deps.vessels.isConnected() ? { status: 'warning', itemCount: 0 } : { status: 'error', itemCount: 0, errorMessage: 'AIS snapshot unavailable' });
    this.status.updateApi?.('AISStream', { status: this.deps.vessels.isConnected() ? 'ok' : 'warning' });
    return count > 0;
  }

  private now(): number {
    return this.deps.now?.() ?? Date.now();
  }
}
