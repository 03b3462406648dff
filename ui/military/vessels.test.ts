import { describe, expect, test } from 'vitest';
import { cleanRegion, mergeFleetReport, regionOffset, regionPosition, stringHash } from './fleet-report-merge';
import { aisCourse, aisHeading, aisLatitude, aisLongitude, aisSpeed, classifyVessel, clusterVessels, flagCountry, matchKnownVessel, VesselTracker } from './vessel-identification';
import type { FleetReport, FleetReportVessel, VesselReport } from './types';

const MIN = 60_000;
const report = (over: Partial<VesselReport> = {}): VesselReport =>
  ({ mmsi: '338123456', name: 'USS NIMITZ', lat: 20, lon: 130, shipType: 35, heading: 90, speed: 12, course: 88, timestamp: 1_000_000, ...over });

describe('vessel identification', () => {
  test.each([
    // AIS name, ship type, military?, vessel type, confidence
    ['USS NIMITZ', 0, true, 'carrier', 'high'],
    ['NIMITZ CVN 68', 0, true, 'carrier', 'high'],
    ['WARSHIP CVN-78', null, true, 'carrier', 'high'],
    ['HMS DEFENDER', 0, true, 'destroyer', 'high'],
    ['YUAN WANG 5', 0, true, 'research', 'high'],
    ['LIAONING', 0, true, 'carrier', 'high'],
    // hull numbers and bare names do not match inside other words or merchant names
    ['ORIENT 16', 70, false, '', ''],
    ['CVN780 TRADER', 70, false, '', ''],
    ['SHANDONG HAI TONG', 70, false, '', ''],
    ['FUJIAN STAR', 80, false, '', ''],
    ['NIMITZ EXPRESS', 70, false, '', ''],
    // ship types: only military operations and law enforcement
    ['GREY HULL', 35, true, 'unknown', 'medium'],
    ['COASTGUARD 7', 55, true, 'patrol', 'low'],
    ['SVITZER TUG', 52, false, '', ''],
    ['PILOT 3', 50, false, '', ''],
    ['SAR RESCUE', 51, false, '', ''],
  ])('%s (type %s)', (name, type, military, vesselType, confidence) => {
    const cls = classifyVessel(name, type);
    expect(cls !== null).toBe(military);
    if (cls) expect([cls.vesselType, cls.confidence]).toEqual([vesselType, confidence]);
  });

  test.each([
    ['636012345', 'Liberia'], ['538001234', 'Marshall Islands'], ['273456789', 'Russia'], ['416000001', 'Taiwan'], ['243000001', 'Hungary'],
    ['601000001', 'South Africa'], ['775000001', 'Venezuela'], ['379000001', 'US Virgin Islands'], ['478000001', 'Bosnia and Herzegovina'],
    // unallocated digits, a short MMSI and a coast station's leading zeros have no flag
    ['217000001', 'Unknown'], ['23200123', 'Unknown'], ['002320001', 'Unknown'],
  ])('MMSI %s flies the flag of %s', (mmsi, country) => {
    expect(flagCountry(mmsi)).toBe(country);
  });

  test('a UK-flagged merchant ship is not military by its identity digits', () => {
    expect(new VesselTracker().ingest(report({ mmsi: '232001234', name: 'NORTHERN SPIRIT', shipType: 70 }))).toBeNull();
    expect(matchKnownVessel('')).toBeNull();
  });

  test.each([
    [aisHeading, 511, null], [aisHeading, 359, 359], [aisCourse, 360, null], [aisCourse, 0, 0], [aisSpeed, 102.3, null], [aisSpeed, 102.2, 102.2],
    [aisLatitude, 91, null], [aisLatitude, -90, -90], [aisLongitude, 181, null], [aisLongitude, 180, 180], [aisHeading, Number.NaN, null],
  ])('%o reads %s as %s', (read, value, expected) => {
    expect(read(value)).toBe(expected);
  });

  test('unavailable heading falls back to course; unavailable position is skipped', () => {
    const tracker = new VesselTracker();
    expect(tracker.ingest(report({ heading: 511, course: 360, speed: 102.3 }))).toMatchObject({ heading: 0, course: 0, speed: 0 });
    expect(tracker.ingest(report({ heading: 511, course: 45, timestamp: 1_000_001 }))!.heading).toBe(45);
    expect(tracker.ingest(report({ lat: 91, timestamp: 1_000_002 }))).toBeNull();
    expect(tracker.ingest(report({ lon: 181, timestamp: 1_000_003 }))).toBeNull();
  });

  test.each([[61, true], [59, false], [60, false]])('seen again after %i minutes: dark %s', (gap, dark) => {
    const tracker = new VesselTracker();
    tracker.ingest(report());
    const v = tracker.ingest(report({ timestamp: 1_000_000 + gap * MIN }))!;
    expect([v.aisGapMinutes, v.isDark, v.note === 'Returned after AIS silence']).toEqual([gap, dark, dark]);
  });

  test('the last-seen time outlives the display store, so a vessel silent for three hours returns dark', () => {
    const tracker = new VesselTracker();
    tracker.ingest(report());
    tracker.prune(1_000_000 + 61 * MIN);
    expect(tracker.size).toBe(0);
    const back = tracker.ingest(report({ timestamp: 1_000_000 + 180 * MIN }))!;
    expect([back.isDark, back.aisGapMinutes]).toEqual([true, 180]);
    expect(back.track).toHaveLength(1);
  });

  test('near chokepoints and bases; clusters by region', () => {
    const tracker = new VesselTracker();
    const a = tracker.ingest(report({ mmsi: '111111111', lat: 26.5, lon: 56.6 }))!;
    expect(a).toMatchObject({ nearChokepoint: 'Strait of Hormuz', note: 'Near Strait of Hormuz', isInteresting: true });
    tracker.ingest(report({ mmsi: '222222222', name: 'HMS DUNCAN', lat: 27, lon: 50 }));
    expect(clusterVessels(tracker.list())).toEqual([expect.objectContaining({ id: 'vessel-cluster-centcom', name: 'CENTCOM Naval Activity', activityType: 'deployment', vesselCount: 2 })]);
  });
});

const reportVessel = (over: Partial<FleetReportVessel>): FleetReportVessel => ({
  name: 'USS Nimitz', hullNumber: 'CVN-68', vesselType: 'carrier', region: 'Philippine Sea', regionLat: 0, regionLon: 0, deploymentStatus: 'deployed',
  homePort: '', strikeGroup: '', activityDescription: '', usniArticleUrl: 'https://news.example/a', usniArticleDate: 5, ...over,
});
const fleet = (vessels: FleetReportVessel[]): FleetReport => ({
  articleUrl: 'https://news.example/a', articleDate: 5, articleTitle: 't', battleForceSummary: '', vessels, strikeGroups: [], regions: [], parsingWarnings: [], timestamp: 6,
});

describe('fleet report merge', () => {
  test.each([
    ['In the Philippine Sea', 18, 130], ['the Arabian Sea', 18, 63], ['Rota, Spain', 36.63, -6.35], ['North Atlantic Ocean', 45, -30],
    ['Somewhere in the Southern Ocean', -70, 20], ['pier side', null, null],
  ])('%s is placed at %s, %s', (region, lat, lon) => {
    const at = regionPosition(region);
    expect(at ? [at.lat, at.lon] : [null, null]).toEqual([lat, lon]);
  });

  test('hash and offset follow the 32-bit string hash', () => {
    expect(stringHash('hello')).toBe(99162322);
    const { dLat, dLon } = regionOffset('CVN-68');
    expect(Math.hypot(dLat, dLon)).toBeGreaterThanOrEqual(0.2);
    expect(Math.hypot(dLat, dLon)).toBeLessThanOrEqual(0.5);
    expect(cleanRegion('  In   the  Red   Sea ')).toBe('Red Sea');
    expect(stringHash('philippine sea')).toBe(-1527668959);
  });

  test('matches by hull then name, places the rest near their region, and never invents a position', () => {
    const tracker = new VesselTracker();
    const ais = tracker.ingest(report({ name: 'USS NIMITZ', lat: 18.2, lon: 130.1 }))!;
    const merged = mergeFleetReport([ais], fleet([
      reportVessel({ strikeGroup: 'Nimitz CSG' }),
      reportVessel({ name: 'USS Princeton', hullNumber: 'CG-59', vesselType: 'unknown', region: 'In the Philippine Sea', strikeGroup: 'Nimitz CSG' }),
      reportVessel({ name: 'USS Ghost', hullNumber: 'DDG-999', vesselType: 'destroyer', region: 'undisclosed' }),
    ]));
    expect(merged.vessels[0]).toMatchObject({ id: ais.id, usniStrikeGroup: 'Nimitz CSG', usniRegion: 'Philippine Sea' });
    const placed = merged.vessels[1]!;
    expect(placed).toMatchObject({ id: 'usni-CG-59', mmsi: '', confidence: 'low', usniSource: true, note: 'USNI position — Philippine Sea (approximate)' });
    expect(Math.hypot(placed.lat - 18, placed.lon - 130)).toBeLessThan(0.5);
    expect(merged.unplaced.map((v) => v.hullNumber)).toEqual(['DDG-999']);
    expect(merged.vessels).toHaveLength(2);
    expect(merged.clusters).toEqual([expect.objectContaining({ id: 'usni-cluster-nimitz-csg', name: 'Nimitz CSG CSG', activityType: 'deployment', vesselCount: 2 })]);
  });
});
