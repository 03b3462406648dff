import { describe, expect, test } from 'vitest';
import { analyseDetails, applyEnrichment } from './aircraft-enrichment';
import { clusterFlights, flightFromState, identifyAircraft, isMilitaryCandidate, matchAddressRange, TrackStore } from './flight-identification';
import type { MilitaryFlight } from './types';

const state = (hex: string, callsign: string, country: string, lat = 50, lon = 10, extra: Partial<Record<number, unknown>> = {}) => {
  const s: unknown[] = [hex, callsign.padEnd(8, ' '), country, 0, 0, lon, lat, 10363.2, false, 231.5, 92.3, 0, null, 10668, '1234', false, 0];
  for (const [k, v] of Object.entries(extra)) s[Number(k)] = v;
  return s;
};

describe('aircraft identification', () => {
  test.each([
    // callsign, address, origin, kept, operator, type, confidence
    ['RCH123', 'ae1234', 'United States', true, 'usaf', 'transport', 'high'],
    ['ASCOT12', '43c123', 'United Kingdom', true, 'raf', 'transport', 'high'],
    ['NAVY21', '43c200', 'United Kingdom', true, 'rn', 'unknown', 'high'],
    ['DOOM41', 'ae5555', 'United States', true, 'usaf', 'bomber', 'high'],
    ['CG2104', 'a12345', 'United States', true, 'other', 'patrol', 'high'],
    ['RF93912', '154321', 'Russian Federation', true, 'vks', 'unknown', 'high'],
    // prefix must be followed by a digit or the end
    ['RCHX12', 'a00001', 'United States', false, '', '', ''],
    ['KINGAIR1', 'a00002', 'United States', false, '', '', ''],
    ['SAMSUNG', 'a00003', 'United States', false, '', '', ''],
    ['REDWOOD7', 'a00004', 'United States', false, '', '', ''],
    // airline codes shared with a military rule: only a military address block confirms them
    ['CCA981', '780a3b', 'China', true, 'plaaf', 'unknown', 'low'],
    ['SVA103', '710123', 'Saudi Arabia', true, 'other', 'unknown', 'low'],
    ['SVA1', '710260', 'Saudi Arabia', true, 'other', 'unknown', 'high'],
    // civilian traffic
    ['BAW117', '400a1b', 'United Kingdom', false, '', '', ''],
    ['DLH400', '3c6444', 'Germany', false, '', '', ''],
    // a block that is also the country's civil register only hints: Emirates flies in it
    ['UAE201', '896111', 'United Arab Emirates', true, 'other', 'unknown', 'low'],
    ['', '06a123', 'Qatar', true, 'other', 'unknown', 'low'],
    ['UAL901', 'a1b2c3', 'United States', false, '', '', ''],
    // address block only
    ['', 'ae0001', 'United States', true, 'usaf', 'unknown', 'medium'],
  ])('%s / %s from %s', (callsign, hex, country, kept, operator, type, confidence) => {
    const flight = flightFromState(state(hex, callsign, country), 1000);
    expect(flight !== null).toBe(kept);
    if (!flight) return;
    expect([flight.operator, flight.aircraftType, flight.confidence]).toEqual([operator, type, confidence]);
    expect(Boolean(flight.needsConfirmation)).toBe(confidence === 'low');
  });

  test.each([
    ['AE1234', 'usaf'], ['43C7FF', 'raf'], ['AE0000', 'usaf'], ['A00000', null], ['ADF7C7', null], ['ADF7C8', 'usaf'], ['AFFFFF', 'usaf'], ['B00000', null],
    ['4D03FF', 'nato'], ['4d0400', null], ['zzzzzz', null],
  ])('address %s lies in the block of %s', (hex, operator) => {
    expect(matchAddressRange(hex)?.operator ?? null).toBe(operator);
  });

  test('a US origin tries US rules first; the state vector maps units and marks the unknown', () => {
    expect(identifyAircraft('a00000', 'RED12', 'United States').operator).toBe('usn');
    const f = flightFromState(state('ae1234', 'RCH123', 'United States', 30, 45, { 7: null, 9: null, 10: null, 11: 2.5 }), 5)!;
    expect(f).toMatchObject({ id: 'opensky-ae1234', hexCode: 'AE1234', altitude: 0, speed: 0, heading: 0, verticalRate: 492, note: 'Near CENTCOM', isInteresting: true });
    expect(flightFromState(state('ae1234', '', 'United States', 30, 45), 5)!.callsign).toBe('UNKN-AE12');
    expect(flightFromState(state('ae1234', 'RCH1', 'United States', 30, 45, { 6: null }), 5)).toBeNull();
    expect(isMilitaryCandidate('a00000', 'ARMY12', 'United States')).toBe(true);
    expect(isMilitaryCandidate('a00000', 'ARMYX', 'United States')).toBe(false);
  });

  test('tracks keep the last 20 positions and outlive the prune window only while seen', () => {
    const tracks = new TrackStore();
    for (let i = 0; i < 25; i++) tracks.add('ae1234', i, i, i * 1000);
    expect(tracks.add('ae1234', 99, 99, 30_000)).toHaveLength(20);
    tracks.prune(30_000 + 1_800_000, 1_800_000);
    expect(tracks.size).toBe(1);
    tracks.prune(30_001 + 1_800_000, 1_800_000);
    expect(tracks.size).toBe(0);
  });

  test('clusters by activity region with the dominant operator and activity', () => {
    const f = (id: string, lat: number, lon: number, aircraftType: MilitaryFlight['aircraftType'], operator: MilitaryFlight['operator']) =>
      ({ id, lat, lon, aircraftType, operator } as MilitaryFlight);
    const clusters = clusterFlights([f('a', 28, 42, 'fighter', 'usaf'), f('b', 29, 43, 'awacs', 'nato'), f('c', 30, 44, 'fighter', 'nato'),
      f('d', 52, 28, 'transport', 'raf'), f('e', 75, 0, 'tanker', 'usaf')]);
    expect(clusters).toEqual([expect.objectContaining({ id: 'cluster-centcom', flightCount: 3, dominantOperator: 'nato', activityType: 'exercise' })]);
  });
});

describe('registry enrichment', () => {
  test.each([
    [{ owner: 'United States Air Force' }, 'confirmed', 'Air Force'],
    [{ operator: 'Royal Navy' }, 'confirmed', 'Navy'],
    [{ operator: 'Rafael Aviation Ltd' }, 'civilian', undefined],
    [{ operator: 'Armyworm Crop Spraying' }, 'civilian', undefined],
    [{ owner: 'Donato Leasing' }, 'civilian', undefined],
    [{ typecode: 'C550' }, 'civilian', undefined],
    [{ typecode: 'C-17' }, 'likely', undefined],
    [{ operatorIcao: 'RCH' }, 'likely', undefined],
    [{ owner: 'L3Harris Technologies' }, 'possible', undefined],
    [{ operator: "Armée de l'Air" }, 'civilian', undefined],
    [{ operator: 'Fuerza Aérea Argentina' }, 'confirmed', undefined],
  ])('%o reads as %s', (details, evidence, branch) => {
    expect(analyseDetails({ icao24: 'ae1234', ...details })).toEqual({ evidence, branch });
  });

  test('confirms and fills a flight; a shared airline callsign stays unconfirmed without military evidence', () => {
    const base = flightFromState(state('ae1234', 'RCH123', 'United States'), 1)!;
    const low = { ...base, confidence: 'low' as const, aircraftType: 'unknown' as const, note: undefined };
    const out = applyEnrichment(low, { icao24: 'ae1234', owner: 'United States Air Force', registration: '05-5140', typecode: 'C17', model: 'C-17A' });
    expect(out).toMatchObject({ confidence: 'high', aircraftType: 'transport', registration: '05-5140', aircraftModel: 'C-17A',
      isInteresting: true, note: 'Air Force - United States Air Force', enriched: { confirmedMilitary: true, militaryBranch: 'Air Force' } });
    const airliner = flightFromState(state('780a3b', 'CCA981', 'China'), 1)!;
    expect(applyEnrichment(airliner, { icao24: '780a3b', owner: 'Air China', typecode: 'B77W' }).needsConfirmation).toBe(true);
  });
});
