// Vessels for the dashboard: polls the AIS relay snapshot (disruptions, traffic density and the reports of
// military candidates), feeds the candidates to the vessel tracker, and merges the fleet report. A snapshot
// without its lists is rejected and marks the relay disconnected.
import { mapAisDisruptionSeverity, mapAisDisruptionType } from '../services/enum-mappings';
import { clusterVessels, VesselTracker } from './vessel-identification';
import { mergeFleetReport } from './fleet-report-merge';
import type { FleetReport, FleetReportVessel, MilitaryVessel, MilitaryVesselCluster, VesselReport } from './types';

export interface AisSnapshot {
  sequence?: number;
  status?: { connected?: boolean; vessels?: number; messages?: number };
  disruptions: Record<string, unknown>[];
  density: Record<string, unknown>[];
  candidateReports?: Record<string, unknown>[];
}

export interface VesselServiceDeps {
  fetchSnapshot(): Promise<unknown>;
  fleetReport(): Promise<FleetReport | null>;
  now?(): number;
}

const MIN = 60_000;
const finite = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);

export function validateSnapshot(raw: unknown): AisSnapshot {
  const s = raw as AisSnapshot | null;
  if (!s || typeof s !== 'object' || !Array.isArray(s.disruptions) || !Array.isArray(s.density)) throw new Error('Invalid snapshot payload');
  return s;
}

/** Relay records as the map layers read them: positions as lat/lon, enumerations mapped. */
export function toMapSignals(s: AisSnapshot) {
  const located = (r: Record<string, unknown>) => finite(r.lat) !== null && finite(r.lon) !== null;
  return {
    disruptions: s.disruptions.filter(located).map((d) => ({ ...d, type: mapAisDisruptionType(d.type), severity: mapAisDisruptionSeverity(d.severity) })),
    density: s.density.filter(located),
  };
}

export class MilitaryVesselService {
  readonly tracker = new VesselTracker();
  private lastSequence: number | null = null;
  private lastSnapshot: { at: number; snapshot: AisSnapshot } | null = null;
  private listCache: { at: number; vessels: MilitaryVessel[]; clusters: MilitaryVesselCluster[]; unplaced: FleetReportVessel[] } | null = null;
  connected = false;

  constructor(private readonly deps: VesselServiceDeps) {}

  private now(): number {
    return this.deps.now?.() ?? Date.now();
  }

  private polling: Promise<AisSnapshot | null> | null = null;

  /** One relay poll at a time: a call while one runs shares it. */
  poll(): Promise<AisSnapshot | null> {
    this.polling ??= this.pollOnce().finally(() => { this.polling = null; });
    return this.polling;
  }

  /** Milliseconds since the last good snapshot (Infinity before the first). */
  snapshotAge(): number {
    return this.lastSnapshot ? this.now() - this.lastSnapshot.at : Infinity;
  }

  /** Stores the snapshot and passes new candidate reports to the tracker. */
  private async pollOnce(): Promise<AisSnapshot | null> {
    try {
      const snapshot = validateSnapshot(await this.deps.fetchSnapshot());
      this.lastSnapshot = { at: this.now(), snapshot };
      this.connected = snapshot.status?.connected !== false;
      const seq = finite(snapshot.sequence);
      if (seq === null || this.lastSequence === null || seq > this.lastSequence) {
        const before = this.tracker.size;
        for (const raw of snapshot.candidateReports ?? []) {
          const report = toReport(raw, this.now());
          if (report) this.tracker.ingest(report);
        }
        if ((before === 0 && this.tracker.size > 0) || (before < 10 && this.tracker.size >= 10)) this.listCache = null;
      }
      if (seq !== null) this.lastSequence = seq;
      return snapshot;
    } catch (error) {
      this.connected = false;
      console.warn('[AIS] Snapshot poll failed:', error instanceof Error ? error.message : error);
      return null;
    }
  }

  /** The latest snapshot, polling first when it is older than 6 minutes. */
  async signals(): Promise<AisSnapshot | null> {
    if (!this.lastSnapshot || this.now() - this.lastSnapshot.at > 6 * MIN) await this.poll();
    return this.lastSnapshot?.snapshot ?? null;
  }

  isConnected(): boolean {
    return this.connected && Boolean(this.lastSnapshot) && this.now() - this.lastSnapshot!.at <= 6 * MIN;
  }

  async vessels(): Promise<{ vessels: MilitaryVessel[]; clusters: MilitaryVesselCluster[]; unplaced: FleetReportVessel[] }> {
    const now = this.now();
    if (this.listCache && now - this.listCache.at < 30_000) return this.listCache;
    // The first call starts the relay poll, so vessels show without waiting for the poll timer.
    if (!this.lastSnapshot) await this.poll();
    this.tracker.prune(now);
    const ais = this.tracker.list();
    const aisClusters = clusterVessels(ais);
    let merged = { vessels: ais, clusters: [] as MilitaryVesselCluster[], unplaced: [] as FleetReportVessel[] };
    try {
      merged = mergeFleetReport(ais, await this.deps.fleetReport());
    } catch (error) {
      console.warn('[Military Vessels] USNI merge failed, using AIS only:', error);
    }
    this.listCache = { at: now, vessels: merged.vessels, clusters: [...aisClusters, ...merged.clusters], unplaced: merged.unplaced };
    return this.listCache;
  }
}

function toReport(raw: Record<string, unknown>, now: number): VesselReport | null {
  const mmsi = typeof raw.mmsi === 'string' ? raw.mmsi : typeof raw.mmsi === 'number' ? String(raw.mmsi) : '';
  const lat = finite(raw.lat);
  const lon = finite(raw.lon);
  if (!mmsi || lat === null || lon === null) return null;
  return {
    mmsi, name: typeof raw.name === 'string' ? raw.name : '', lat, lon, shipType: finite(raw.shipType), heading: finite(raw.heading),
    speed: finite(raw.speed), course: finite(raw.course), timestamp: finite(raw.timestamp) ?? now,
  };
}
