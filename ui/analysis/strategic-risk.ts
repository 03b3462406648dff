// The strategic risk overview: one composite score from 0 to 100 over country instability, geographic
// convergence, infrastructure incidents, theatre postures and recent breaking alerts, with a trend against the
// previous score and the top risks. Pure: the page and the local API compute it from the same inputs.
import { placeName } from './geo-grid';

export interface RiskCountryScore { code: string; name: string; score: number; level: string }
export interface RiskConvergence { cellId: string; lat: number; lon: number; score: number }
export interface RiskPosture { totalAircraft: number; totalVessels: number; strikeCapable: boolean }

export type RiskTrend = 'escalating' | 'stable' | 'de-escalating';
export type RiskLevel = 'critical' | 'elevated' | 'moderate' | 'low';

export interface RiskInputs {
  ciiScores: readonly RiskCountryScore[];
  convergences: readonly RiskConvergence[];
  cascadeAlerts: number;
  postures: readonly RiskPosture[];
  /** Posture data served from a stale cache counts half. */
  postureStale: boolean;
  breakingBoost: number;
  previousComposite: number | null;
  now: number;
}

export interface StrategicRiskOverview {
  convergenceAlerts: number;
  /** The highest instability score. */
  avgCIIDeviation: number;
  infrastructureIncidents: number;
  compositeScore: number;
  trend: RiskTrend;
  topRisks: string[];
  topConvergenceZones: RiskConvergence[];
  unstableCountries: RiskCountryScore[];
  timestamp: number;
}

const WEIGHTS = [0.4, 0.25, 0.2, 0.1, 0.05];
const finite = (n: unknown): number => (typeof n === 'number' && Number.isFinite(n) ? n : 0);

export function ciiTerm(scores: readonly { score: number }[]): number {
  const top = scores.map((s) => finite(s.score)).sort((a, b) => b - a).slice(0, WEIGHTS.length);
  const weighted = top.reduce((sum, score, i) => sum + score * WEIGHTS[i]!, 0);
  const unstable = scores.filter((s) => finite(s.score) >= 50).length;
  return Math.min(100, weighted + Math.min(20, 5 * unstable));
}

export function militaryTerm(postures: readonly RiskPosture[], stale: boolean): number {
  let sum = 0;
  for (const p of postures) {
    const assets = finite(p.totalAircraft) + finite(p.totalVessels);
    if (assets <= 0) continue;
    sum += Math.min(10, Math.floor(assets / 5)) + (p.strikeCapable ? 5 : 0);
  }
  return Math.round(Math.min(25, sum) * (stale ? 0.5 : 1));
}

export function riskTrend(previous: number | null, current: number): RiskTrend {
  if (previous === null) return 'stable';
  const change = current - previous;
  return change >= 3 ? 'escalating' : change <= -3 ? 'de-escalating' : 'stable';
}

export function riskLevel(score: number): RiskLevel {
  return score >= 70 ? 'critical' : score >= 50 ? 'elevated' : score >= 30 ? 'moderate' : 'low';
}

export function calculateStrategicRiskOverview(input: RiskInputs): StrategicRiskOverview {
  const convergence = Math.min(100, 25 * input.convergences.length);
  const infrastructure = Math.min(100, 25 * Math.max(0, finite(input.cascadeAlerts)));
  const breaking = Math.min(15, Math.max(0, finite(input.breakingBoost)));
  const composite = Math.min(100, Math.round(0.3 * convergence + 0.5 * ciiTerm(input.ciiScores) + 0.2 * infrastructure
    + militaryTerm(input.postures, input.postureStale) + breaking));
  const sorted = [...input.ciiScores].sort((a, b) => finite(b.score) - finite(a.score));
  const topRisks: string[] = [];
  const first = input.convergences[0];
  if (first) topRisks.push(`Convergence: ${placeName(first.lat, first.lon)} (score: ${first.score})`);
  for (const c of sorted.filter((s) => s.level === 'critical' || s.level === 'high').slice(0, 2)) {
    topRisks.push(`${c.name} instability: ${c.score} (${c.level})`);
  }
  return {
    convergenceAlerts: input.convergences.length,
    avgCIIDeviation: sorted.length ? finite(sorted[0]!.score) : 0,
    infrastructureIncidents: Math.max(0, finite(input.cascadeAlerts)),
    compositeScore: composite,
    trend: riskTrend(input.previousComposite, composite),
    topRisks: topRisks.slice(0, 3),
    topConvergenceZones: input.convergences.slice(0, 3).map(({ cellId, lat, lon, score }) => ({ cellId, lat, lon, score })),
    unstableCountries: sorted.filter((s) => finite(s.score) >= 50).slice(0, 5),
    timestamp: input.now,
  };
}

export const BREAKING_MEMORY_MS = 30 * 60_000;

/** Critical and high breaking alerts of the last 30 minutes, each once, and the boost they give. */
export class BreakingAlertMemory {
  private readonly alerts = new Map<string, { level: 'critical' | 'high'; at: number }>();

  /** Remembers an alert; returns whether it is new (and so worth a refresh). */
  add(id: string, level: unknown, at: number): boolean {
    if ((level !== 'critical' && level !== 'high') || !id || this.alerts.has(id)) return false;
    this.alerts.set(id, { level, at });
    return true;
  }

  private forget(now: number): void {
    for (const [id, a] of this.alerts) if (now - a.at > BREAKING_MEMORY_MS) this.alerts.delete(id);
  }

  boost(now: number): number {
    this.forget(now);
    let sum = 0;
    for (const a of this.alerts.values()) sum += a.level === 'critical' ? 15 : 8;
    return Math.min(15, sum);
  }

  /** Milliseconds until the oldest remembered alert expires (plus half a second, at least one), or null. */
  nextExpiryIn(now: number): number | null {
    this.forget(now);
    if (!this.alerts.size) return null;
    const oldest = Math.min(...[...this.alerts.values()].map((a) => a.at));
    return Math.max(1000, oldest + BREAKING_MEMORY_MS + 500 - now);
  }
}
