// The window's index over hours: previous scores move on a time basis, and feeding the same data again and
// again changes nothing.
import type { FeatureCollection } from 'geojson';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { buildCountriesGeoJSON } from '../map/build/countries.mjs';
import { __resetForTests, setCountryGeometry } from '../map/country-geometry';
import * as cii from './cii';
import { advancePreviousScores, createPreviousScores, PREVIOUS_SCORE_INTERVAL_MS } from './previous-scores';
import { __resetLearningForTests, endLearningPeriod, getLearningStatus, startLearningPeriod } from './learning-period';
import { HOUR, NOW, story } from './test-fixtures';

beforeAll(() => setCountryGeometry(buildCountriesGeoJSON() as FeatureCollection));
afterAll(() => __resetForTests());
beforeEach(() => cii.__resetCIIForTests());

describe('previous scores', () => {
  it('stay for the interval however often scores are read, then move whole', () => {
    const prev = createPreviousScores();
    advancePreviousScores(prev, [{ code: 'IR', score: 40 }], NOW);
    advancePreviousScores(prev, [{ code: 'IR', score: 44 }, { code: 'SD', score: 70 }], NOW + 10 * 60_000);
    expect([...prev.scores]).toEqual([['IR', 40], ['SD', 70]]);
    advancePreviousScores(prev, [{ code: 'IR', score: 47 }], NOW + PREVIOUS_SCORE_INTERVAL_MS);
    expect([...prev.scores]).toEqual([['IR', 47]]);
    // a clock set back starts a fresh snapshot rather than freezing the old one
    advancePreviousScores(prev, [{ code: 'IR', score: 50 }], NOW);
    expect(prev.takenAt).toBe(NOW);
  });

  it('a rise spread over several reads within the interval shows as rising', () => {
    cii.ingestProtestsForCII([]);
    expect(cii.calculateCII(NOW).find((s) => s.code === 'IR')).toMatchObject({ score: 16, trend: 'stable', change24h: 0 });
    cii.ingestNewsForCII([story({ id: 'a', primaryTitle: 'Iran' })]);
    // 18 against the previous computation would read +3 (stable) next time; against the snapshot it is +5
    expect(cii.calculateCII(NOW + 60_000).find((s) => s.code === 'IR')!.score).toBe(18);
    cii.ingestNewsForCII(['a', 'b', 'c'].map((id) => story({ id, primaryTitle: `Iran ${id}` })));
    expect(cii.calculateCII(NOW + 120_000).find((s) => s.code === 'IR')).toMatchObject({ score: 21, trend: 'rising', change24h: 5 });
  });
});

describe('one country', () => {
  it('is scored from unrounded components, and is nothing without a record', () => {
    cii.ingestConflictIntensityForCII({ UKR: { intensity: 'minor' } });
    expect(cii.calculateCountryScore('ua', NOW)).toBe(50);
    expect(cii.calculateCountryScore('FR', NOW)).toBeNull();
    expect(cii.getCountryData('UA')!.ucdpStatus).toEqual({ intensity: 'minor' });
    cii.ingestProtestsForCII([{ country: 'UA' }]);
    cii.getCountryData('UA')!.protests.push({}, {}, {});
    expect(cii.getCountryData('UA')!.protests).toHaveLength(1);
  });
});

describe('long run', () => {
  const feedAll = (now: number) => {
    cii.ingestProtestsForCII([{ country: 'Iran', lat: 35.69, lon: 51.39, severity: 'high', fatalities: 2 }, { country: 'France', lat: 48.85, lon: 2.35 }]);
    cii.ingestConflictsForCII([{ country: 'Ukraine', lat: 50.45, lon: 30.52, eventType: 'battle', fatalities: 4 }]);
    cii.ingestConflictIntensityForCII({ SDN: { intensity: 'war' } });
    cii.ingestHumanitarianForCII({ YEM: { eventsPoliticalViolence: 4 } });
    cii.ingestDisplacementForCII([{ code: 'SYR', refugees: 2_000_000, asylumSeekers: 0 }]);
    cii.ingestClimateForCII([{ zone: 'South Asia', severity: 'extreme' }]);
    cii.ingestMilitaryForCII([{ operatorCountry: 'US', lat: 52.52, lon: 13.4 }], [{ operatorCountry: 'China', lat: 24, lon: 119.5 }]);
    cii.ingestNewsForCII([story({ id: 'n1', primaryTitle: 'Taiwan drills near Taipei', isAlert: true, firstSeen: new Date(now - HOUR) })]);
    cii.ingestStrikesForCII([{ id: 's1', latitude: 33.3, longitude: 44.4, timestamp: Math.floor((now - HOUR) / 1000), severity: 'high' }]);
    cii.ingestOutagesForCII([{ country: 'PK', severity: 'major' }]);
    cii.ingestAviationForCII([{ country: 'UK', severity: 'major' }]);
    cii.ingestSirensForCII(1, 4);
    cii.ingestAdvisoriesForCII([{ country: 'VE', sourceCountry: 'US', level: 'do-not-travel' }]);
    cii.ingestGpsJammingForCII([{ h3: 'x', lat: 54.7, lon: 20.5, level: 'high' }]);
    cii.ingestShippingForCII([{ region: 'Yemen', severity: 'high' }]);
    cii.ingestFiresForCII([{ lat: 31, lon: 47, frp: 80 }]);
    cii.ingestAnomaliesForCII([{ region: 'Iran', severity: 'critical' }]);
  };

  it('the same data for a day of refreshes gives the same scores, records and activity every cycle', () => {
    feedAll(NOW);
    const first = cii.calculateCII(NOW).map(({ lastUpdated: _, ...s }) => s);
    const sizes = () => ['IR', 'UA', 'DE', 'TW', 'IQ', 'IL'].map((c) => JSON.stringify(cii.getCountryData(c), (_, v) => (v instanceof Set ? [...v] : v)).length);
    const firstSizes = sizes();
    for (let cycle = 1; cycle <= 288; cycle++) {
      const now = NOW + cycle * 5 * 60_000;
      feedAll(now);
      const scores = cii.calculateCII(now).map(({ lastUpdated: _, ...s }) => s);
      expect(scores, `cycle ${cycle}`).toEqual(first);
      if (cycle % 50 === 0) expect(sizes()).toEqual(firstSizes);
    }
    expect(first.find((s) => s.code === 'SD')!.score).toBe(70);
    expect(first.every((s) => s.trend === 'stable' && s.change24h === 0)).toBe(true);
  });
});

describe('learning period', () => {
  beforeEach(() => __resetLearningForTests());
  it.each<[string, (() => void) | null, number, object]>([
    ['before the clock starts', null, 0, { inLearning: true, remainingMinutes: 15, progress: 0 }],
    ['a minute and a half in', () => startLearningPeriod(NOW), NOW + 90_000, { inLearning: true, remainingMinutes: 14, progress: 10 }],
    ['after 15 minutes', () => startLearningPeriod(NOW), NOW + 15 * 60_000, { inLearning: false, remainingMinutes: 0, progress: 100 }],
    ['ended at once by cached server scores', () => { startLearningPeriod(NOW); endLearningPeriod(); }, NOW, { inLearning: false, remainingMinutes: 0, progress: 100 }],
  ])('%s', (_, setup, at, expected) => {
    setup?.();
    startLearningPeriod(NOW + 60_000); // a second start changes nothing
    expect(getLearningStatus(at || NOW)).toEqual(expected);
  });
});
