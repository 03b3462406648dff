// The index's formulas, one table per component, boost, floor, level and trend.
import { describe, expect, it } from 'vitest';
import { conflictComponent, informationComponent, newsConflictFloor, securityComponent, unrestComponent } from './cii-components';
import { componentsOf, levelOf, scoreFrom, trendOf, type ScoreInputs } from './cii-score';
import type { CountryRecord, StoredStrike } from './cii-inputs';
import { HOUR, NOW, record, story, times } from './test-fixtures';

const strike = (ageMs: number, severity = 'medium'): StoredStrike =>
  ({ id: String(ageMs) + severity, severity, timestamp: NOW - ageMs, lat: 0, lon: 0, title: '' });

describe('unrest', () => {
  it.each<[string, Partial<CountryRecord>, number, number]>([
    ['three protests, linear', { protests: times(3, {}) }, 1, 24],
    ['protest term capped at 50', { protests: times(10, {}) }, 1, 50],
    ['small multiplier reads protests on a log scale', { protests: times(3, {}) }, 0.5, 40],
    ['fatalities capped at 30', { protests: [{ fatalities: 10 }] }, 1, 38],
    ['high severity capped at 20', { protests: times(3, { severity: 'high' }) }, 1, 44],
    ['outages 30/15/5', { outages: [{ severity: 'major' }, { severity: 'partial' }] }, 1, 20],
    ['outages capped at 50', { outages: times(2, { severity: 'total' }) }, 1, 50],
    ['sum capped at 100', { protests: times(10, { severity: 'high', fatalities: 10 }), outages: times(2, { severity: 'total' }) }, 1, 100],
    ['negative fatalities count as none', { protests: [{ fatalities: -50 }] }, 1, 8],
  ])('%s', (_, over, m, expected) => {
    expect(unrestComponent(record(over), m)).toBeCloseTo(expected, 6);
  });
});

describe('conflict', () => {
  it.each<[string, Partial<CountryRecord>, number, boolean, number]>([
    ['weighted events, fatalities and civilian term',
      { conflicts: [{ eventType: 'battle', fatalities: 16 }, { eventType: 'battle' }, { eventType: 'explosion' }, { eventType: 'violence_against_civilians' }] }, 1, false, 38],
    ['event term capped at 50', { conflicts: times(20, { eventType: 'battle' }) }, 1, false, 50],
    ['humanitarian summary without events', { hapiSummary: { eventsPoliticalViolence: 5 } }, 1, false, 15],
    ['humanitarian capped at 60', { hapiSummary: { eventsPoliticalViolence: 30 } }, 1, false, 60],
    ['strikes of the last week, severe ones any case', { strikes: [strike(HOUR, 'HIGH'), strike(2 * HOUR), strike(3 * HOUR), strike(8 * 24 * HOUR, 'critical')] }, 1, false, 14],
    ['sirens count for Israel', { orefAlertCount: 2 }, 0.7, true, 35],
    ['sirens ignored elsewhere', { orefAlertCount: 2 }, 1, false, 0],
  ])('%s', (_, over, m, isIsrael, expected) => {
    expect(conflictComponent(record(over), m, NOW, isIsrael)).toBeCloseTo(expected, 6);
  });

  const alert = (id: string, name: string, tier: number, ageHours = 1) => story({
    id, primaryTitle: 'Iran strikes', isAlert: true, firstSeen: new Date(NOW - ageHours * HOUR),
    threat: { level: 'high', category: 'military', confidence: 0.9, source: 'keyword' }, topSources: [{ name, tier, url: '' }],
  });
  it.each<[string, ReturnType<typeof alert>[], number]>([
    ['two alerts from two outlets, one of tier 1', [alert('a', 'Reuters', 1), alert('b', 'BBC World', 2)], 70],
    ['one outlet only', [alert('a', 'Reuters', 1), alert('b', 'Reuters', 1)], 0],
    ['no outlet of tier 1 or 2', [alert('a', 'Blog A', 4), alert('b', 'Blog B', 3)], 0],
    ['older than six hours', [alert('a', 'Reuters', 1), alert('b', 'BBC World', 2, 7)], 0],
  ])('news floor: %s', (_, stories, expected) => {
    expect(newsConflictFloor(record({ newsEvents: stories }), 2, NOW)).toBe(expected);
  });

  it('the news floor gives way to conflict events', () => {
    const stories = [alert('a', 'Reuters', 1), alert('b', 'BBC World', 2)];
    expect(conflictComponent(record({ newsEvents: stories, conflicts: [{ eventType: 'battle' }] }), 2, NOW, false)).toBe(6);
  });
});

describe('security', () => {
  it.each<[string, Partial<CountryRecord>, number]>([
    ['flights and vessels', { militaryFlights: times(2, {}), militaryVessels: [{}] }, 11],
    ['each term capped, sum capped at 100', {
      militaryFlights: times(20, {}), militaryVessels: times(7, {}),
      aviationDisruptions: [{ delayType: 'closure' }, { severity: 'severe' }, { severity: 'major' }], gpsJammingHighCount: 3, gpsJammingMediumCount: 2,
    }, 100],
    ['airport disruptions', { aviationDisruptions: [{ delayType: 'closure', severity: 'moderate' }, { severity: 'moderate' }] }, 25],
    ['GPS jamming capped at 35', { gpsJammingHighCount: 8 }, 35],
  ])('%s', (_, over, expected) => {
    expect(securityComponent(record(over))).toBe(expected);
  });
});

describe('information', () => {
  const stories = (n: number, sourcesPerHour: number, isAlert = false) => Array.from({ length: n }, (_, i) => story({
    id: `s${i}`, primaryTitle: 't', isAlert,
    velocity: { sourcesPerHour, level: 'normal', trend: 'stable', sentiment: 'neutral', sentimentScore: 0 },
  }));
  it.each<[string, CountryRecord, number, number]>([
    ['large-volume country: log volume and velocity threshold 5', record({ newsEvents: stories(3, 6) }), 0.3, 12],
    ['others: linear volume and threshold 2', record({ newsEvents: stories(3, 6) }), 1, 55],
    ['alert term', record({ newsEvents: stories(2, 0, true) }), 2, 60],
    ['missing velocity counts 0', record({ newsEvents: [story({ id: 'x', primaryTitle: 't' })] }), 1, 5],
    ['no stories', record(), 1, 0],
  ])('%s', (_, rec, m, expected) => {
    expect(informationComponent(rec, m)).toBeCloseTo(expected, 6);
  });
});

describe('score', () => {
  const score = (code: string, over: Partial<CountryRecord> = {}, extra: Partial<ScoreInputs> = {}) => {
    const input: ScoreInputs = { code, record: record(over), hotspotActivity: 0, now: NOW, ...extra };
    return scoreFrom(input, componentsOf(input, true));
  };

  it.each<[string, string, Partial<CountryRecord>, Partial<ScoreInputs>, number]>([
    ['Ukraine without data', 'UA', {}, {}, 20],
    ['Germany without data', 'DE', {}, {}, 2],
    ['untracked country without data', 'FI', {}, {}, 6],
    ['hotspot boost', 'DE', {}, { hotspotActivity: 4 }, 8],
    ['hotspot boost capped at 10', 'DE', {}, { hotspotActivity: 100 }, 12],
    ['focal point critical', 'DE', {}, { focalUrgency: 'critical' }, 10],
    ['focal point elevated', 'DE', {}, { focalUrgency: 'elevated' }, 6],
    ['displacement of a million', 'DE', { displacementOutflow: 1_000_000 }, {}, 10],
    ['displacement of 100 000', 'DE', { displacementOutflow: 100_000 }, {}, 6],
    ['climate stress', 'DE', { climateStress: 15 }, {}, 17],
    ['advisory caution from two issuers', 'DE', { advisoryMaxLevel: 'caution', advisorySources: new Set(['US', 'AU']) }, {}, 10],
    ['shipping disruptions', 'DE', { aisDisruptionHighCount: 2, aisDisruptionElevatedCount: 1, aisDisruptionLowCount: 1 }, {}, 9],
    ['satellite fires', 'DE', { satelliteFireHighCount: 2, satelliteFireCount: 4 }, {}, 6],
    ['temporal anomalies', 'DE', { temporalAnomalyCriticalCount: 1, temporalAnomalyCount: 4 }, {}, 7],
    ['Israel sirens: conflict term and both boosts', 'IL', { orefAlertCount: 1, orefHistoryCount24h: 10 }, {}, 48],
    ['war floor', 'DE', { ucdpStatus: { intensity: 'war' } }, {}, 70],
    ['minor conflict floor', 'DE', { ucdpStatus: { intensity: 'minor' } }, {}, 50],
    ['do-not-travel floor', 'DE', { advisoryMaxLevel: 'do-not-travel' }, {}, 60],
    ['reconsider floor', 'DE', { advisoryMaxLevel: 'reconsider' }, {}, 50],
    ['capped at 100', 'IL', { orefAlertCount: 9, orefHistoryCount24h: 50, advisoryMaxLevel: 'do-not-travel', advisorySources: new Set(['US', 'AU', 'UK']), climateStress: 15, displacementOutflow: 5e6 }, { hotspotActivity: 50, focalUrgency: 'critical' }, 100],
  ])('%s', (_, code, over, extra, expected) => {
    expect(score(code, over, extra)).toBe(expected);
  });

  it('Iran with two alert stories and no conflict data: floor 70, information boost', () => {
    const alerts = ['Reuters', 'BBC World'].map((name, i) => story({
      id: `i${i}`, primaryTitle: 'Iran', isAlert: true, topSources: [{ name, tier: i + 1, url: '' }],
      threat: { level: 'high', category: 'military', confidence: 0.9, source: 'keyword' },
    }));
    const input: ScoreInputs = { code: 'IR', record: record({ newsEvents: alerts }), hotspotActivity: 0, now: NOW };
    expect(componentsOf(input, true)).toEqual({ unrest: 0, conflict: 70, security: 0, information: 60 });
    expect(scoreFrom(input, componentsOf(input, true))).toBe(41);
  });
});

describe('level and trend', () => {
  it.each([[100, 'critical'], [81, 'critical'], [80, 'high'], [66, 'high'], [65, 'elevated'], [51, 'elevated'], [50, 'normal'], [31, 'normal'], [30, 'low'], [0, 'low']])(
    'score %i is %s', (s, level) => expect(levelOf(s)).toBe(level));

  it.each<[number, number | undefined, string, number]>([
    [44, undefined, 'stable', 0], [44, 40, 'stable', 4], [45, 40, 'rising', 5], [36, 40, 'stable', -4], [35, 40, 'falling', -5],
  ])('%i after %s is %s with change %i', (s, prev, trend, change) => {
    expect(trendOf(s, prev)).toEqual({ trend, change24h: change });
  });
});
