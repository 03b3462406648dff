// Hotspot escalation: a live score per hotspot from its news activity, the instability of its countries,
// converging events nearby and military presence, blended with the dataset's baseline, with a 24-hour history
// and its trend. State lives as long as the window; no DOM, no I/O.
import { distanceKm } from '../analysis/hotspot-activity';
import { HOTSPOT_COUNTRIES } from '../analysis/cii-tables';
import type { IntelHotspot } from './datasets/intel-hotspots';
import { DEFAULT_HOTSPOT_SCORE } from './popups/popup-format';

export type EscalationTrend = 'escalating' | 'stable' | 'de-escalating';
export interface EscalationComponents { newsActivity: number; ciiContribution: number; geoConvergence: number; militaryActivity: number }
export interface EscalationRecord {
  hotspotId: string;
  staticBaseline: number;
  dynamicScore: number;
  combinedScore: number;
  trend: EscalationTrend;
  components: EscalationComponents;
  /** Unrounded combined scores, oldest first. */
  history: { time: number; score: number }[];
  lastUpdated: number;
}

/** Where the other analyses are read from; each answers null when it knows nothing. */
export interface EscalationGetters {
  ciiScore?(countryCode: string): number | null | undefined;
  geoConvergence?(lat: number, lon: number, radiusKm: number): { score: number; types: number } | null | undefined;
}

export interface NewsActivity { matches: number; breaking: boolean; velocity: number }

const DAY_MS = 86_400_000;
const MAX_HISTORY = 48;
const round1 = (v: number) => Math.round(v * 10) / 10;

/** The four components, each 0 to 100. */
export function escalationComponents(news: NewsActivity, cii: number | null, geo: { score: number; types: number } | null, flights: number, vessels: number): EscalationComponents {
  return {
    newsActivity: Math.min(100, news.matches * 15 + (news.breaking ? 30 : 0) + news.velocity * 5),
    ciiContribution: cii ?? 30,
    geoConvergence: !geo || geo.score === 0 ? 0 : Math.min(100, geo.score + geo.types * 10),
    militaryActivity: Math.min(100, flights * 10 + vessels * 15),
  };
}

/** Least-squares slope of the scores against their index: above 0.1 escalating, below -0.1 de-escalating. */
export function escalationTrend(scores: readonly number[]): EscalationTrend {
  const n = scores.length;
  if (n < 3) return 'stable';
  const meanX = (n - 1) / 2;
  const meanY = scores.reduce((a, b) => a + b, 0) / n;
  let num = 0, den = 0;
  scores.forEach((y, x) => { num += (x - meanX) * (y - meanY); den += (x - meanX) ** 2; });
  const slope = den ? num / den : 0;
  return slope > 0.1 ? 'escalating' : slope < -0.1 ? 'de-escalating' : 'stable';
}

type Positioned = { lat?: unknown; lon?: unknown };
const countNear = (items: readonly Positioned[], lat: number, lon: number, km: number) =>
  items.filter((i) => Number.isFinite(Number(i.lat)) && Number.isFinite(Number(i.lon)) && distanceKm(lat, lon, Number(i.lat), Number(i.lon)) <= km).length;

export class HotspotEscalation {
  private readonly records = new Map<string, EscalationRecord>();
  private getters: EscalationGetters = {};
  private flights: readonly Positioned[] = [];
  private vessels: readonly Positioned[] = [];

  constructor(private readonly hotspots: readonly IntelHotspot[]) {}

  setGetters(getters: EscalationGetters): void { this.getters = { ...getters }; }

  setMilitary(flights: readonly Positioned[], vessels: readonly Positioned[]): void {
    this.flights = Array.isArray(flights) ? flights : [];
    this.vessels = Array.isArray(vessels) ? vessels : [];
  }

  /** Recomputes one hotspot's record from its news activity and the current inputs. */
  update(hotspotId: string, news: NewsActivity, now = Date.now()): EscalationRecord {
    const hotspot = this.hotspots.find((h) => h.id === hotspotId);
    if (!hotspot) throw new Error(`Hotspot not found: ${hotspotId}`);
    const ciiScores = (HOTSPOT_COUNTRIES[hotspot.id] ?? []).map((c) => this.getters.ciiScore?.(c)).filter((s): s is number => typeof s === 'number' && Number.isFinite(s));
    const cii = ciiScores.length ? Math.max(...ciiScores) : null;
    const geo = this.getters.geoConvergence?.(hotspot.lat, hotspot.lon, 150) ?? null;
    const components = escalationComponents(news, cii, geo,
      countNear(this.flights, hotspot.lat, hotspot.lon, 200), countNear(this.vessels, hotspot.lat, hotspot.lon, 200));
    const raw = components.newsActivity * 0.35 + components.ciiContribution * 0.25 + components.geoConvergence * 0.25 + components.militaryActivity * 0.15;
    const dynamic = 1 + (raw / 100) * 4;
    const baseline = hotspot.escalationScore ?? DEFAULT_HOTSPOT_SCORE;
    const combined = baseline * 0.3 + dynamic * 0.7;
    const previous = this.records.get(hotspotId)?.history ?? [];
    const history = previous.filter((e) => now - e.time <= DAY_MS).slice(-MAX_HISTORY);
    history.push({ time: now, score: combined });
    const record: EscalationRecord = {
      hotspotId, staticBaseline: baseline, dynamicScore: round1(dynamic), combinedScore: round1(combined),
      trend: escalationTrend(history.map((e) => e.score)), components, history, lastUpdated: now,
    };
    this.records.set(hotspotId, record);
    return record;
  }

  get(hotspotId: string): EscalationRecord | null { return this.records.get(hotspotId) ?? null; }

  /** Combined scores of every hotspot with a record, for the layer's sizes and colours. */
  scores(): Map<string, number> {
    return new Map([...this.records].map(([id, r]) => [id, r.combinedScore]));
  }

  /** Newest score less the first inside the last 24 hours; null with fewer than two entries. */
  change24h(hotspotId: string, now = Date.now()): { change: number; start: number; end: number } | null {
    const inside = (this.records.get(hotspotId)?.history ?? []).filter((e) => now - e.time <= DAY_MS);
    if (inside.length < 2) return null;
    const start = inside[0]!.score, end = inside[inside.length - 1]!.score;
    return { change: round1(end - start), start: round1(start), end: round1(end) };
  }
}
