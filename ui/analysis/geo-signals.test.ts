// The signal aggregator over the real country geometry: severities by count, intake that replaces its own last
// batch, the 24-hour window, clusters that never form for "XX", regions and the context text.
import type { FeatureCollection } from 'geojson';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { buildCountriesGeoJSON } from '../map/build/countries.mjs';
import { buildCountryIndex, type CountryIndex } from '../map/country-geometry';
import * as g from './geo-signals';
import { convergenceScore, countryClusters, regionalConvergence, signalContext, signalSummary } from './signal-summary';
import { HOUR, NOW, times } from './test-fixtures';

let index: CountryIndex;
let state: g.SignalState;
beforeAll(() => { index = buildCountryIndex(buildCountriesGeoJSON() as FeatureCollection); });
beforeEach(() => { state = g.createSignalState(); });

const TEHRAN = { lat: 35.69, lon: 51.39 };
const KYIV = { lat: 50.45, lon: 30.52 };
const MOSCOW = { lat: 55.75, lon: 37.62 };
const OCEAN = { lat: -40, lon: -30 };
const of = (type: g.SignalType) => state.signals.filter((s) => s.type === type);

describe('severity by count', () => {
  it.each([
    ['protests', 12, 'high'], ['protests', 5, 'medium'], ['protests', 4, 'low'],
    ['flights', 10, 'high'], ['flights', 9, 'medium'], ['flights', 4, 'low'],
    ['vessels', 5, 'high'], ['vessels', 2, 'medium'], ['vessels', 1, 'low'],
  ] as const)('%i %s → %s', (kind, n, severity) => {
    if (kind === 'protests') g.ingestProtests(state, index, times(n, TEHRAN), NOW);
    if (kind === 'flights') g.ingestFlights(state, index, times(n, TEHRAN), NOW);
    if (kind === 'vessels') g.ingestVessels(state, index, times(n, TEHRAN), NOW);
    expect(state.signals).toHaveLength(1);
    expect(state.signals[0]).toMatchObject({ country: 'IR', severity });
  });

  it.each([
    [[{ severity: 'high' }, { severity: 'CRITICAL' }, { severity: 'high' }, { severity: 'High' }, { severity: 'critical' }], 'high', 5],
    [[{ severity: 'high' }, { severity: 'critical' }, { severity: 'low' }], 'medium', 2],
    [[{ severity: 'high' }, { severity: 'medium' }], 'low', 1],
  ])('strikes %#: %s with %i high', (list, severity, high) => {
    g.ingestConflictEvents(state, index, list.map((s, i) => ({ ...s, id: `s${i}`, latitude: TEHRAN.lat, longitude: TEHRAN.lon, timestamp: NOW / 1000 - i })), NOW);
    expect(state.signals[0]).toMatchObject({ severity, highSeverityStrikeCount: high, strikeCount: list.length, timestamp: NOW, title: `${list.length} strikes (${high} high severity)` });
  });

  it.each([[361, 'high'], [360, 'medium'], [321, 'medium'], [320, 'low']])('fire of %iK → %s', (brightness, severity) => {
    g.ingestSatelliteFires(state, index, [{ ...TEHRAN, brightness, frp: 12.34, acqDate: NOW }], NOW);
    expect(state.signals[0]).toMatchObject({ severity, title: `Thermal anomaly detected (${brightness}K, 12.3MW)` });
  });
});

describe('intake', () => {
  it('replaces what each input added last time, over many cycles', () => {
    for (let i = 0; i < 50; i++) {
      const now = NOW + i * 60_000;
      g.ingestProtests(state, index, times(3, TEHRAN), now);
      g.ingestFlights(state, index, [KYIV, MOSCOW], now);
      g.ingestConflictEvents(state, index, [{ id: 'a', ...{ latitude: KYIV.lat, longitude: KYIV.lon } }], now);
      g.ingestTheaterPostures(state, index, [{ theaterName: 'Gulf', targetNation: 'Iran', postureLevel: 'elevated', totalAircraft: 4, totalVessels: 6 }], now);
      g.ingestTemporalAnomalies(state, [{ type: 'news', region: 'global', severity: 'high', message: 'm' }], now);
    }
    expect(state.signals.map((s) => `${s.type}:${s.country}`).sort()).toEqual([
      'active_strike:UA', 'military_flight:IR', 'military_flight:RU', 'military_flight:UA', 'military_vessel:IR',
      'protest:IR', 'temporal_anomaly:XX',
    ]);
  });

  it('drops signals older than 24 hours at every intake', () => {
    g.ingestOutages(state, index, [{ country: 'IR', severity: 'total', pubDate: NOW - 25 * HOUR }, { country: 'IR', pubDate: NOW - HOUR }], NOW);
    expect(state.signals).toHaveLength(1);
    g.ingestProtests(state, index, [TEHRAN], NOW + 24 * HOUR);
    expect(of('internet_outage')).toEqual([]);
  });

  it.each([
    ['IR', 'IR'], ['ir', 'IR'], ['UK', 'GB'], ['Iran', 'IR'], ['Atlantis', 'XX'], ['ZZ', 'XX'], ['', 'XX'],
  ])('outage country %s → %s (never letters cut from a name)', (country, code) => {
    g.ingestOutages(state, index, [{ country, severity: 'major' }], NOW);
    expect(state.signals[0]).toMatchObject({ country: code, severity: 'medium' });
  });

  it('a fire takes its position before its region label; strikes outside every country are skipped', () => {
    g.ingestSatelliteFires(state, index, [{ ...TEHRAN, region: 'Ukraine' }, { ...OCEAN, region: 'Ukraine' }, { ...OCEAN, region: 'Nowhere' }], NOW);
    expect(of('satellite_fire').map((s) => s.country)).toEqual(['IR', 'UA', 'XX']);
    g.ingestConflictEvents(state, index, [{ id: 'x', latitude: OCEAN.lat, longitude: OCEAN.lon }], NOW);
    expect(of('active_strike')).toEqual([]);
  });

  it('counts each strike id once and at most 50 per country', () => {
    const strikes = Array.from({ length: 70 }, (_, i) => ({ id: `s${i % 60}`, latitude: KYIV.lat, longitude: KYIV.lon, severity: 'high' }));
    g.ingestConflictEvents(state, index, strikes, NOW);
    expect(state.signals[0]).toMatchObject({ strikeCount: 50, highSeverityStrikeCount: 50 });
  });

  it('postures fill only missing air and naval signals of tense target nations', () => {
    g.ingestFlights(state, index, [TEHRAN], NOW);
    g.ingestTheaterPostures(state, index, [
      { theaterName: 'Persian Gulf', targetNation: 'Iran', postureLevel: 'critical', totalAircraft: 30, totalVessels: 3 },
      { theaterName: 'Taiwan Strait', targetNation: 'Taiwan', postureLevel: 'critical', totalAircraft: 12, totalVessels: 0 },
      { theaterName: 'Korea', targetNation: 'North Korea', postureLevel: 'normal', totalAircraft: 9, totalVessels: 9 },
    ], NOW);
    expect(state.signals.map((s) => [s.type, s.country, s.severity, s.title])).toEqual([
      ['military_flight', 'IR', 'low', '1 military aircraft detected'],
      ['military_vessel', 'IR', 'medium', '3 naval vessels in Persian Gulf'],
      ['military_flight', 'TW', 'high', '12 military aircraft in Taiwan Strait'],
    ]);
    g.ingestTheaterPostures(state, index, [], NOW);
    expect(state.signals).toHaveLength(1);
  });

  it('anomalies replace only earlier anomalies of their own type', () => {
    g.ingestTemporalAnomalies(state, [{ type: 'news', severity: 'critical', message: 'a' }, { type: 'vessels', severity: 'medium', message: 'b' }], NOW);
    g.ingestTemporalAnomalies(state, [{ type: 'news', severity: 'medium', message: 'c' }], NOW);
    expect(state.signals.map((s) => [s.title, s.severity])).toEqual([['b', 'medium'], ['c', 'medium']]);
  });
});

describe('clusters, regions and context', () => {
  it.each([
    [3, 6, 1, 100], [1, 1, 0, 25], [2, 3, 0, 55], [1, 10, 0, 50], [1, 2, 2, 50], [5, 20, 8, 100],
  ])('%i types, %i signals, %i high → %i', (types, count, high, score) => {
    expect(convergenceScore(types, count, high)).toBe(score);
  });

  it('scores a country with flights, vessels and protests; "XX" never forms a cluster', () => {
    g.ingestFlights(state, index, times(10, TEHRAN), NOW);
    g.ingestVessels(state, index, [TEHRAN], NOW);
    g.ingestProtests(state, index, [TEHRAN], NOW);
    g.ingestFlights(state, index, [...times(10, TEHRAN), OCEAN], NOW);
    g.ingestTemporalAnomalies(state, [{ type: 'news', severity: 'high', message: 'm' }], NOW);
    const clusters = countryClusters(state.signals);
    expect(clusters.map((c) => [c.country, c.signalTypes.size, c.totalCount, c.highSeverityCount, c.convergenceScore])).toEqual([['IR', 3, 3, 1, 85]]);
  });

  it('a region converges only across two countries and two kinds', () => {
    g.ingestFlights(state, index, [TEHRAN], NOW);
    g.ingestProtests(state, index, [TEHRAN], NOW);
    g.ingestVessels(state, index, [TEHRAN], NOW);
    expect(regionalConvergence(countryClusters(state.signals))).toEqual([]);
    g.ingestOutages(state, index, [{ country: 'IQ' }], NOW);
    g.ingestFlights(state, index, [KYIV, MOSCOW], NOW);
    const zones = regionalConvergence(countryClusters(state.signals));
    expect(zones.map((z) => z.description)).toEqual([
      'Middle East: internet disruptions, naval presence, civil unrest detected across Iran, Iraq',
    ]);
  });

  it('builds the summary and its context text, empty when there is nothing', () => {
    expect(signalContext([], [])).toBe('');
    g.ingestProtests(state, index, [KYIV], NOW);
    g.ingestFlights(state, index, [MOSCOW], NOW);
    const summary = signalSummary(state.signals, NOW);
    expect(summary.byType).toMatchObject({ protest: 1, military_flight: 1, active_strike: 0 });
    expect(Object.keys(summary.byType)).toHaveLength(8);
    expect(summary.aiContext).toBe([
      '[GEOGRAPHIC SIGNALS]', 'Regional convergence detected:',
      '- Eastern Europe: military air activity, civil unrest detected across Ukraine, Russia',
      'Top countries by signal activity:',
      '- Ukraine: 1 signals (protest), convergence score: 25', '- Russia: 1 signals (military_flight), convergence score: 25',
    ].join('\n'));
  });
});
