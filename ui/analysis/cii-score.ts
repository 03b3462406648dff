// A country's instability score from its record: components, boosts, floors, level and trend. Pure.
import { hotspotBoost } from './hotspot-activity';
import type { CountryRecord } from './cii-inputs';
import { conflictComponent, informationComponent, securityComponent, unrestComponent } from './cii-components';
import { TRACKED_BY_CODE, UNTRACKED_BASELINE_RISK, UNTRACKED_MULTIPLIER } from './cii-tables';

export type CiiLevel = 'critical' | 'high' | 'elevated' | 'normal' | 'low';
export type CiiTrend = 'rising' | 'falling' | 'stable';
export type FocalUrgency = 'critical' | 'elevated' | 'watch' | string;

export interface CiiComponents { unrest: number; conflict: number; security: number; information: number }

export interface CountryScore {
  code: string;
  name: string;
  score: number;
  level: CiiLevel;
  trend: CiiTrend;
  change24h: number;
  components: CiiComponents;
  lastUpdated: Date;
}

export interface ScoreInputs {
  code: string;
  record: CountryRecord;
  hotspotActivity: number;
  focalUrgency?: FocalUrgency;
  now: number;
}

const ADVISORY_BOOST: Readonly<Record<string, number>> = { 'do-not-travel': 15, reconsider: 10, caution: 5 };
const ADVISORY_FLOOR: Readonly<Record<string, number>> = { 'do-not-travel': 60, reconsider: 50 };
const INTENSITY_FLOOR: Readonly<Record<string, number>> = { war: 70, minor: 50 };
const TREND_STEP = 5;

export function levelOf(score: number): CiiLevel {
  if (score >= 81) return 'critical';
  if (score >= 66) return 'high';
  if (score >= 51) return 'elevated';
  if (score >= 31) return 'normal';
  return 'low';
}

/** Trend and change against the previous score; no previous score reads as stable with no change. */
export function trendOf(score: number, previous: number | undefined): { trend: CiiTrend; change24h: number } {
  if (previous === undefined || !Number.isFinite(previous)) return { trend: 'stable', change24h: 0 };
  const change = score - previous;
  return { trend: change >= TREND_STEP ? 'rising' : change <= -TREND_STEP ? 'falling' : 'stable', change24h: change };
}

export function componentsOf(input: ScoreInputs, round: boolean): CiiComponents {
  const m = TRACKED_BY_CODE.get(input.code)?.eventMultiplier ?? UNTRACKED_MULTIPLIER;
  const r = round ? Math.round : (x: number) => x;
  return {
    unrest: r(unrestComponent(input.record, m)),
    conflict: r(conflictComponent(input.record, m, input.now, input.code === 'IL')),
    security: r(securityComponent(input.record)),
    information: r(informationComponent(input.record, m)),
  };
}

/** Every additive boost on top of the weighted components. */
export function boostsOf(input: ScoreInputs, information: number): number {
  const rec = input.record;
  let boost = hotspotBoost(input.hotspotActivity);
  boost += information >= 70 ? 5 : information >= 50 ? 3 : 0;
  boost += input.focalUrgency === 'critical' ? 8 : input.focalUrgency === 'elevated' ? 4 : 0;
  boost += rec.displacementOutflow >= 1_000_000 ? 8 : rec.displacementOutflow >= 100_000 ? 4 : 0;
  boost += rec.climateStress;
  if (input.code === 'IL') {
    boost += rec.orefAlertCount > 0 ? 15 : 0;
    boost += rec.orefHistoryCount24h >= 10 ? 10 : rec.orefHistoryCount24h >= 3 ? 5 : 0;
  }
  boost += ADVISORY_BOOST[rec.advisoryMaxLevel ?? ''] ?? 0;
  boost += rec.advisorySources.size >= 3 ? 5 : rec.advisorySources.size === 2 ? 3 : 0;
  boost += Math.min(10, 2.5 * rec.aisDisruptionHighCount + 1.5 * rec.aisDisruptionElevatedCount + 0.5 * rec.aisDisruptionLowCount);
  boost += Math.min(8, 1.5 * rec.satelliteFireHighCount + 0.25 * Math.min(20, rec.satelliteFireCount));
  boost += Math.min(6, 2 * rec.temporalAnomalyCriticalCount + 0.75 * rec.temporalAnomalyCount);
  return boost;
}

/** Floors that no calm reading may go below: a country at war, or one nobody should travel to. */
export function floorOf(rec: CountryRecord): number {
  return Math.max(INTENSITY_FLOOR[rec.ucdpStatus?.intensity ?? ''] ?? 0, ADVISORY_FLOOR[rec.advisoryMaxLevel ?? ''] ?? 0);
}

/** The score (0..100, whole) from given components. */
export function scoreFrom(input: ScoreInputs, components: CiiComponents): number {
  const baseline = TRACKED_BY_CODE.get(input.code)?.baselineRisk ?? UNTRACKED_BASELINE_RISK;
  const weighted = 0.25 * components.unrest + 0.3 * components.conflict + 0.2 * components.security + 0.25 * components.information;
  const raw = 0.4 * baseline + 0.6 * weighted + boostsOf(input, components.information);
  const score = Math.round(Math.min(100, Math.max(floorOf(input.record), raw)));
  return Number.isFinite(score) ? score : 0;
}
