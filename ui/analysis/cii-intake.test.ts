// Intake over the real country geometry: each input replaces its previous batch, bad numbers become 0, and
// codes are resolved, normalised and checked before they form a country.
import type { FeatureCollection } from 'geojson';
import { beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { buildCountriesGeoJSON } from '../map/build/countries.mjs';
import { buildCountryIndex, type CountryIndex } from '../map/country-geometry';
import * as intake from './cii-intake';
import { computeCountryScores } from './cii-scores';
import { countriesInTitle, countryCodeOrUnknown } from './country-resolve';
import { NOW, story } from './test-fixtures';

let index: CountryIndex;
let state: intake.CiiState;
beforeAll(() => { index = buildCountryIndex(buildCountriesGeoJSON() as FeatureCollection); });
beforeEach(() => { state = intake.createCiiState(); });

const rec = (code: string) => intake.countryRecord(state, code);
const TEHRAN = { lat: 35.69, lon: 51.39 };
const BERLIN = { lat: 52.52, lon: 13.405 };

describe('country resolution', () => {
  it.each([
    ['UK', 'GB'], ['uk', 'GB'], ['GB', 'GB'], ['GBR', 'GB'], ['USA', 'US'], ['uae', 'AE'], ['Ukraine', 'UA'],
    ['United Kingdom', 'GB'], ['Burkina Faso', 'BF'], ['Kremlin officials', 'RU'],
    ['Atlantis', 'XX'], ['ZZ', 'XX'], ['XX', 'XX'], ['', 'XX'], ['Narnia Republic', 'XX'],
  ])('%s is %s', (text, code) => {
    expect(countryCodeOrUnknown(index, text)).toBe(code);
  });

  it('a headline names tracked countries by keyword and others by geometry name, once each', () => {
    expect(countriesInTitle(index, 'Iran and Iraq talks as Norway mediates in Tehran')).toEqual(['IR', 'IQ', 'NO']);
  });
});

describe('list inputs replace what they added last time', () => {
  it('protests and their hotspot activity do not pile up over refreshes', () => {
    const protests = [{ country: 'Iran', ...TEHRAN, severity: 'high' }, { country: 'Iran', ...TEHRAN }];
    for (let i = 0; i < 3; i++) intake.ingestProtests(state, index, protests);
    expect(rec('IR')!.protests).toHaveLength(2);
    expect(intake.hotspotActivity(state, 'IR')).toBe(3);
    intake.ingestProtests(state, index, []);
    expect(rec('IR')).toBeNull();
    expect(intake.hotspotActivity(state, 'IR')).toBe(0);
  });

  it('military placeholders in a host country are replaced with the batch', () => {
    const flights = [{ operatorCountry: 'US', ...BERLIN }];
    intake.ingestMilitary(state, index, flights, []);
    intake.ingestMilitary(state, index, flights, [{ operatorCountry: 'Russia', lat: NaN, lon: 0 }]);
    expect(rec('US')!.militaryFlights).toHaveLength(1);
    expect(rec('DE')!.militaryFlights).toEqual([{ placeholder: true }, { placeholder: true }]);
    expect(rec('RU')!.militaryVessels).toHaveLength(1);
  });

  it('stories are rebuilt per batch and kept once per id, the newest version in place', () => {
    intake.ingestNews(state, index, [story({ id: 'a', primaryTitle: 'Iran talks' })]);
    intake.ingestNews(state, index, [
      story({ id: 'b', primaryTitle: 'Iran protests' }), story({ id: 'c', primaryTitle: 'Tehran blackout' }),
      story({ id: 'b', primaryTitle: 'Iran protests grow' }),
    ]);
    expect(rec('IR')!.newsEvents.map((s) => [s.id, s.primaryTitle])).toEqual([['b', 'Iran protests grow'], ['c', 'Tehran blackout']]);
  });
});

describe('inputs that resolve to no country are skipped', () => {
  it('unknown names and codes never form a country, "XX" included', () => {
    intake.ingestProtests(state, index, [{ country: 'Atlantis' }, { country: 'XX' }, { country: 'ZZ' }]);
    intake.ingestOutages(state, index, [{ country: 'XX', severity: 'total' }, { country: 'UK', severity: 'total' }]);
    intake.ingestConflictEvents(state, index, [{ country: 'US' }]);
    expect([...intake.countriesWithData(state)].sort()).toEqual(['GB', 'US']);
    expect(computeCountryScores(state, index, { now: NOW, previous: new Map() }).some((s) => s.code === 'XX')).toBe(false);
  });
});

describe('non-finite numbers become 0 at intake', () => {
  it('no NaN or Infinity reaches a score', () => {
    intake.ingestProtests(state, index, [{ country: 'Iran', fatalities: NaN, lat: Infinity, lon: 0 }]);
    intake.ingestConflictEvents(state, index, [{ country: 'Iran', fatalities: Infinity, eventType: 'battle' }]);
    intake.ingestDisplacement(state, index, [{ code: 'SYR', refugees: Infinity, asylumSeekers: 7 }]);
    intake.ingestHumanitarian(state, index, { YEM: { eventsPoliticalViolence: NaN } });
    intake.ingestSirens(state, NaN, Infinity);
    intake.ingestStrikes(state, index, [{ id: 's', latitude: TEHRAN.lat, longitude: TEHRAN.lon, timestamp: NaN }]);
    expect(rec('IR')!.protests[0]!.fatalities).toBe(0);
    expect(rec('SY')!.displacementOutflow).toBe(7);
    expect(rec('YE')!.hapiSummary).toEqual({ eventsPoliticalViolence: 0 });
    expect(rec('IL')!.orefAlertCount + rec('IL')!.orefHistoryCount24h).toBe(0);
    for (const s of computeCountryScores(state, index, { now: NOW, previous: new Map() })) {
      expect(Number.isFinite(s.score), s.code).toBe(true);
      for (const v of Object.values(s.components)) expect(Number.isFinite(v)).toBe(true);
    }
  });
});

describe('batched inputs', () => {
  it('strikes: once per id, seconds read as milliseconds, points outside every country and the Gulf skipped', () => {
    intake.ingestStrikes(state, index, [
      { id: 'a', latitude: TEHRAN.lat, longitude: TEHRAN.lon, timestamp: 1_700_000_000, severity: 'high', locationName: 'Tehran' },
      { id: 'a', latitude: TEHRAN.lat, longitude: TEHRAN.lon, timestamp: 1_700_000_000 },
      { id: 'b', latitude: 0, longitude: -150, timestamp: 1_700_000_000_000 },
    ]);
    expect(rec('IR')!.strikes).toEqual([{ id: 'a', severity: 'high', timestamp: 1_700_000_000_000, lat: TEHRAN.lat, lon: TEHRAN.lon, title: 'Tehran' }]);
    expect(intake.countriesWithData(state).size).toBe(1);
  });

  it('advisories: counted issuers only (GB counts as UK), info dropped, highest level kept', () => {
    intake.ingestAdvisories(state, index, [
      { country: 'IR', sourceCountry: 'US', level: 'reconsider' }, { country: 'IR', sourceCountry: 'GB', level: 'do-not-travel' },
      { country: 'IR', sourceCountry: 'FR', level: 'do-not-travel' }, { country: 'IR', sourceCountry: 'AU', level: 'info' },
    ]);
    const ir = rec('IR')!;
    expect([ir.advisoryMaxLevel, ir.advisoryCount, [...ir.advisorySources]]).toEqual(['do-not-travel', 2, ['US', 'UK']]);
  });

  it('climate, displacement, jamming, shipping, fires and anomalies count each batch afresh', () => {
    for (let i = 0; i < 2; i++) {
      intake.ingestClimate(state, [{ zone: 'Middle East', severity: 'moderate' }, { zone: 'Middle East', severity: 'extreme' }, { zone: 'Ukraine', severity: 'normal' }]);
      intake.ingestDisplacement(state, index, [{ code: 'SY', refugees: 900_000, asylumSeekers: 200_000 }]);
      intake.ingestGpsJamming(state, index, [{ h3: 'c1', ...TEHRAN, level: 'high' }, { h3: 'c2', ...TEHRAN }, { h3: 'sea', lat: 0, lon: -150 }]);
      intake.ingestShipping(state, index, [{ region: 'Yemen', severity: 'high' }, { lat: 26.05, lon: 50.55, severity: 'elevated' }]);
      intake.ingestFires(state, index, [{ region: 'IR', brightness: 360 }, { region: 'IR', frp: 10 }, { region: 'Iran-Iraq border', lat: 33.3, lon: 44.4 }]);
      intake.ingestTemporalAnomalies(state, index, [{ region: ' global ' }, { region: 'Iran', severity: 'critical' }, { region: '' }]);
    }
    const ir = rec('IR')!;
    expect(rec('SY')!.climateStress).toBe(15);
    expect(rec('SY')!.displacementOutflow).toBe(1_100_000);
    expect([ir.gpsJammingHighCount, ir.gpsJammingMediumCount]).toEqual([1, 1]);
    expect([rec('YE')!.aisDisruptionHighCount, rec('BH')!.aisDisruptionElevatedCount]).toEqual([1, 1]);
    expect([ir.satelliteFireCount, ir.satelliteFireHighCount]).toEqual([2, 1]);
    // the fire's position in Iraq outranks the keyword of its region label
    expect(rec('IQ')!.satelliteFireCount).toBe(1);
    expect([ir.temporalAnomalyCount, ir.temporalAnomalyCriticalCount]).toEqual([1, 1]);
    expect(state.gpsCellCountry.get('sea')).toBeNull();
  });
});

describe('scores listing', () => {
  it('tracked countries are always listed, untracked ones only with data, highest first', () => {
    intake.ingestConflictIntensity(state, index, { SDN: { intensity: 'war' } });
    const scores = computeCountryScores(state, index, { now: NOW, previous: new Map() });
    expect(scores).toHaveLength(31);
    expect(scores[0]).toMatchObject({ code: 'SD', name: 'Sudan', score: 70, level: 'high', trend: 'stable', change24h: 0 });
    expect(scores.find((s) => s.code === 'UA')!.score).toBe(20);
    expect(scores.some((s) => s.code === 'FI')).toBe(false);
  });
});
