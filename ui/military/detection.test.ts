import { describe, expect, test } from 'vitest';
import { ForeignPresenceDetector, foreignRegionOf, presenceToSignal } from './foreign-presence';
import { SurgeDetector, surgeToSignal, theaterOf } from './surge-detection';
import { computeTheaterPostures } from './theater-posture';
import type { MilitaryFlight } from './types';

let seq = 0;
const flight = (over: Partial<MilitaryFlight>): MilitaryFlight => ({
  id: `f${seq++}`, callsign: `RCH${seq}`, hexCode: 'AE0001', aircraftType: 'transport', operator: 'usaf', operatorCountry: 'USA',
  lat: 25.1, lon: 51.3, altitude: 0, heading: 0, speed: 0, onGround: false, lastSeen: 0, confidence: 'high', isInteresting: false, ...over,
});
const many = (n: number, over: Partial<MilitaryFlight>) => Array.from({ length: n }, () => flight(over));
const T0 = 1_700_000_000_000;

describe('surge detection', () => {
  test('airlift: five do not surge, six do at 2.0x, seven update without a new signal', () => {
    const d = new SurgeDetector(T0);
    expect(d.detect(many(5, {}), T0)).toEqual([]);
    const d2 = new SurgeDetector(T0);
    const [surge] = d2.detect(many(6, {}), T0);
    const signal = surgeToSignal(surge!);
    expect(signal).toMatchObject({ id: `surge-airlift-middle-east-${T0}`, severity: 'medium', confidence: 0.6, title: '🛫 Military Airlift Surge - Middle East / Persian Gulf' });
    expect(signal.description).toMatch(/^6 airlift aircraft detected \(2\.0x baseline\)\. 6x transport\. Near: Al Udeid Air Base/);
    expect(d2.detect(many(7, {}), T0 + 60_000)).toEqual([]);
    expect(d2.activeSurges()[0]!.currentCount).toBe(7);
  });

  test('fighters: four surge once; again only after housekeeping drops it two hours on', () => {
    const d = new SurgeDetector(T0);
    const fighters = () => many(4, { aircraftType: 'fighter', callsign: 'VIPER1' });
    expect(d.detect(fighters(), T0).map((s) => s.id)).toEqual(['fighter-middle-east']);
    expect(d.detect(fighters(), T0 + 3_600_000 - 1)).toEqual([]);
    expect(d.detect(fighters(), T0 + 3 * 3_600_000).map((s) => s.id)).toEqual(['fighter-middle-east']);
  });

  test('low-confidence identifications and a busy civilian-looking sky raise nothing', () => {
    const d = new SurgeDetector(T0);
    expect(d.detect(many(30, { confidence: 'low' }), T0)).toEqual([]);
    expect(d.detect(many(30, { confidence: 'medium', needsConfirmation: true }), T0)).toEqual([]);
  });

  test.each([
    // near Aviano (Western Europe) although Eastern Europe's centre (45, 25) is not far either
    [46.0, 12.6, 'europe-west'],
    // no theatre base within 150 km; the nearest centre under 1 500 km wins (not the first in table order)
    [51, 15, 'europe-west'],
    [33, 45, 'middle-east'],
    [0, -30, null],
  ])('%s, %s lies in theatre %s', (lat, lon, id) => {
    expect(theaterOf(lat, lon)?.id ?? null).toBe(id);
  });
});

describe('foreign presence', () => {
  test('home regions, critical pairs and the two-hour slot', () => {
    const d = new ForeignPresenceDetector();
    expect(d.detect(many(3, { operator: 'raf', lat: 56, lon: 24 }), T0)).toEqual([]);
    const [vks] = d.detect(many(2, { operator: 'vks', lat: 56, lon: 24 }), T0);
    expect(presenceToSignal(vks!).severity).toBe('critical');
    expect(d.detect(many(2, { operator: 'vks', lat: 56, lon: 24 }), T0 + 1000)).toEqual([]);
    expect(d.detect(many(9, { operator: 'nato', lat: 56, lon: 24 }), T0)).toEqual([]);
  });

  test('a US pair over the Gulf reads medium (usaf) or critical (usn), naming country, region and related countries', () => {
    const [p] = new ForeignPresenceDetector().detect(many(2, { operator: 'usaf', lat: 26.5, lon: 52 }), T0);
    const s = presenceToSignal(p!);
    expect(s).toMatchObject({ title: '🚨 USA Military in Persian Gulf', severity: 'medium' });
    expect(s.confidence).toBeCloseTo(0.8);
    expect(s.data.relevantCountries).toEqual(['US', 'IR', 'SA']);
    const [n] = new ForeignPresenceDetector().detect(many(2, { operator: 'usn', lat: 26.5, lon: 52 }), T0);
    expect(presenceToSignal(n!).severity).toBe('critical');
  });

  test('a flight inside any home region of its operator is at home, even where a foreign region overlaps', () => {
    // Inside both the Baltic Region (foreign to Russia) and the Kaliningrad Region (home)
    expect(foreignRegionOf({ lat: 55.2, lon: 21.5, operator: 'vks' })).toBeNull();
    expect(foreignRegionOf({ lat: 56, lon: 24, operator: 'vks' })?.id).toBe('baltics');
  });

  test('six callsigns list the first four and an ellipsis; the reported set is pruned to recent slots', () => {
    const d = new ForeignPresenceDetector();
    const [p] = d.detect(many(6, { operator: 'plaaf', lat: 38, lon: 127, aircraftType: 'fighter' }), T0);
    expect(presenceToSignal(p!).description).toMatch(/Callsigns: (RCH\d+, ){3}RCH\d+\.\.\.$/);
    d.detect([], T0 + 5 * 7_200_000);
    expect(d.reportedCount).toBe(0);
  });
});

describe('theatre posture', () => {
  test('counts aircraft in bounds, levels and strike capability', () => {
    const iran = (flights: MilitaryFlight[]) => computeTheaterPostures(flights).find((p) => p.theaterId === 'iran-theater')!;
    const strike = [...many(2, { aircraftType: 'tanker', lat: 30, lon: 50 }), flight({ aircraftType: 'awacs', lat: 30, lon: 50 }), ...many(5, { aircraftType: 'fighter', lat: 30, lon: 50 })];
    expect(iran(strike)).toMatchObject({ totalAircraft: 8, postureLevel: 'elevated', strikeCapable: true, summary: '5 fighters, 2 tankers, 1 AWACS' });
    expect(iran(many(4, { aircraftType: 'fighter', lat: 30, lon: 50 })).strikeCapable).toBe(false);
    expect(computeTheaterPostures([], many(5, { lat: 30, lon: 50 })).find((p) => p.theaterId === 'iran-theater')!.postureLevel).toBe('critical');
  });
});
