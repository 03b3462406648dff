// Aggregates the AIS stream with bounded memory: the latest position of at most `maxVessels` vessels (oldest
// report evicted first), their static data, traffic density on a coarse grid, disruptions at chokepoints
// (congestion against a rolling baseline, and ships gone silent) and the latest reports of military candidates.
import { classifyVessel } from '../../../ui/military/vessel-identification';
import { CHOKEPOINTS } from '../../../ui/military/vessel-tables';
import { degreeDistance } from '../../../ui/military/flight-identification';
import type { AisMessage } from './ais-message';

interface VesselState { lat: number; lon: number; at: number; speed: number | null; course: number | null; heading: number | null }
interface StaticInfo { name: string; shipType: number | null }

export interface CandidateReport {
  mmsi: string; name: string; lat: number; lon: number; shipType: number | null;
  heading: number | null; speed: number | null; course: number | null; timestamp: number;
}

export interface AisLimits { maxVessels: number; maxStatic: number; maxCandidates: number; cellDegrees: number; maxZones: number }
const DEFAULT_LIMITS: AisLimits = { maxVessels: 60_000, maxStatic: 60_000, maxCandidates: 2_000, cellDegrees: 2, maxZones: 40 };

const HOUR = 3_600_000;
const ACTIVE_MS = HOUR;
const SILENT_MAX_MS = 6 * HOUR;

/** Re-inserting moves a key to the end, so the first key is always the least recently updated. */
function touch<K, V>(map: Map<K, V>, key: K, value: V, max: number): void {
  map.delete(key);
  map.set(key, value);
  while (map.size > max) map.delete(map.keys().next().value as K);
}

export class AisAggregator {
  private readonly vessels = new Map<string, VesselState>();
  private readonly statics = new Map<string, StaticInfo>();
  private readonly candidates = new Map<string, CandidateReport>();
  private readonly chokeBaseline = new Map<string, number>();
  private readonly zonePrevious = new Map<string, number>();
  messages = 0;
  sequence = 0;
  lastError = '';
  private readonly limits: AisLimits;

  constructor(limits: Partial<AisLimits> = {}) {
    this.limits = { ...DEFAULT_LIMITS, ...limits };
  }

  ingest(msg: AisMessage | null): void {
    if (!msg) return;
    if (msg.kind === 'error') { this.lastError = msg.message; return; }
    this.messages++;
    this.sequence++;
    if (msg.kind === 'static') {
      touch(this.statics, msg.mmsi, { name: msg.name, shipType: msg.shipType }, this.limits.maxStatic);
      return;
    }
    const prior = this.vessels.get(msg.mmsi);
    if (prior && msg.at < prior.at) return; // late, older report
    touch(this.vessels, msg.mmsi, { lat: msg.lat, lon: msg.lon, at: msg.at, speed: msg.speed, course: msg.course, heading: msg.heading }, this.limits.maxVessels);
    const info = this.statics.get(msg.mmsi);
    const name = info?.name || msg.name;
    const shipType = info?.shipType ?? null;
    if (classifyVessel(name, shipType)) {
      touch(this.candidates, msg.mmsi, { mmsi: msg.mmsi, name, lat: msg.lat, lon: msg.lon, shipType, heading: msg.heading, speed: msg.speed,
        course: msg.course, timestamp: msg.at }, this.limits.maxCandidates);
    }
  }

  /** Forgets vessels silent for longer than six hours. */
  prune(now: number): void {
    for (const [mmsi, v] of this.vessels) {
      if (now - v.at <= SILENT_MAX_MS) break; // oldest first: the rest are newer
      this.vessels.delete(mmsi);
    }
    for (const [mmsi, c] of this.candidates) if (now - c.timestamp > 2 * HOUR) this.candidates.delete(mmsi);
  }

  get vesselCount(): number {
    return this.vessels.size;
  }

  memoryEntries(): number {
    return this.vessels.size + this.statics.size + this.candidates.size + this.zonePrevious.size + this.chokeBaseline.size;
  }

  density(now: number) {
    const step = this.limits.cellDegrees;
    const cells = new Map<string, { n: number; lat: number; lon: number }>();
    for (const v of this.vessels.values()) {
      if (now - v.at > ACTIVE_MS) continue;
      const la = Math.floor(v.lat / step);
      const lo = Math.floor(v.lon / step);
      const key = `${la}:${lo}`;
      const cell = cells.get(key) ?? { n: 0, lat: (la + 0.5) * step, lon: (lo + 0.5) * step };
      cell.n++;
      cells.set(key, cell);
    }
    const top = [...cells.entries()].sort((a, b) => b[1].n - a[1].n).slice(0, this.limits.maxZones);
    const max = top[0]?.[1].n ?? 1;
    const zones = top.map(([key, c]) => {
      const prev = this.zonePrevious.get(key);
      return {
        id: `density-${key}`, name: `Traffic cell ${c.lat.toFixed(0)}°, ${c.lon.toFixed(0)}°`, lat: c.lat, lon: c.lon,
        intensity: Math.round((c.n / max) * 100) / 100, deltaPct: prev ? Math.round(((c.n - prev) / prev) * 100) : 0,
        shipsPerDay: c.n * 24, note: `${c.n} vessels reporting in the last hour`,
      };
    });
    this.zonePrevious.clear();
    for (const [key, c] of top) this.zonePrevious.set(key, c.n);
    return zones;
  }

  disruptions(now: number) {
    const out = [];
    for (const cp of CHOKEPOINTS) {
      let active = 0;
      let silent = 0;
      for (const v of this.vessels.values()) {
        if (degreeDistance(v.lat, v.lon, cp.lat, cp.lon) > (cp.radius ?? 1)) continue;
        const age = now - v.at;
        if (age <= ACTIVE_MS) active++;
        else if (age <= SILENT_MAX_MS) silent++;
      }
      const baseline = this.chokeBaseline.get(cp.name);
      this.chokeBaseline.set(cp.name, baseline === undefined ? active : baseline * 0.9 + active * 0.1);
      const id = cp.name.toLowerCase().replace(/[^a-z0-9]+/g, '-');
      if (baseline !== undefined && baseline >= 10 && active >= baseline * 1.5) {
        const changePct = Math.round(((active - baseline) / baseline) * 100);
        out.push({ id: `congestion-${id}`, name: `${cp.name} congestion`, type: 'AIS_DISRUPTION_TYPE_CHOKEPOINT_CONGESTION', lat: cp.lat, lon: cp.lon,
          severity: changePct >= 100 ? 'AIS_DISRUPTION_SEVERITY_HIGH' : 'AIS_DISRUPTION_SEVERITY_ELEVATED', changePct, windowHours: 1, darkShips: silent,
          vesselCount: active, region: cp.name, description: `${active} vessels in ${cp.name}, ${changePct}% above its recent level` });
      }
      const total = active + silent;
      if (silent >= 5 && silent / total >= 0.25) {
        const pct = Math.round((silent / total) * 100);
        out.push({ id: `gap-${id}`, name: `${cp.name} AIS gaps`, type: 'AIS_DISRUPTION_TYPE_GAP_SPIKE', lat: cp.lat, lon: cp.lon,
          severity: pct >= 50 ? 'AIS_DISRUPTION_SEVERITY_HIGH' : pct >= 35 ? 'AIS_DISRUPTION_SEVERITY_ELEVATED' : 'AIS_DISRUPTION_SEVERITY_LOW',
          changePct: pct, windowHours: 6, darkShips: silent, vesselCount: total, region: cp.name,
          description: `${silent} of ${total} vessels in ${cp.name} silent for over an hour` });
      }
    }
    return out;
  }

  candidateReports(now: number): CandidateReport[] {
    return [...this.candidates.values()].filter((c) => now - c.timestamp <= 2 * HOUR);
  }
}
