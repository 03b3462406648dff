import { describe, expect, it } from 'vitest';
import { compactNumber, displacementBadge, formatFrp, postAge, signed, clampShare } from './hazard-format';
import { toAirportDelay, toConflictEvents, toHumanitarianSummary, dedupeUcdpAgainstUnrest, fireRegionStats, toMapFire, toOutage, toServiceStatuses, toCyberThreat, toUcdpEvent, toUnrestEvent, ucdpIntensity, upcomingOrOngoing, localDay, type TechEvent } from './hazard-records';
import { feedTime, mergeNaturalEvents, parseEonet, parseGdacs, parseWeatherAlerts } from './natural-events';

const NOW = Date.UTC(2026, 5, 15, 12);

describe('formats', () => {
  it.each([[2_500_000, '2.5M'], [750_000, '750K'], [999, '999'], [undefined, '0'], [NaN, '0']])('compact %s → %s', (v, out) => expect(compactNumber(v)).toBe(out));
  it.each([[1234.5, '1.2k'], [999.6, '1,000'], [NaN, '0']])('FRP %s → %s', (v, out) => expect(formatFrp(v, 'en-US')).toBe(out));
  it.each([[0, '0.0°C'], [2.345, '+2.3°C'], [-1.25, '-1.3°C']])('signed %s → %s', (v, out) => expect(signed(v, '°C')).toBe(out));
  it.each([[499_999, 'elevated'], [1_000_000, 'crisis'], [500_000, 'high'], [99_999, null]])('badge %s → %s', (v, out) => expect(displacementBadge(v)).toBe(out));
  it('post ages and clamped shares', () => {
    expect([postAge(NOW + 5000, NOW), postAge(NOW - 30_000, NOW), postAge(NOW - 7_200_000, NOW), postAge(0, NOW)]).toEqual(['now', '30s', '2h', '']);
    expect([clampShare(1.7), clampShare(-0.2), clampShare('x'), clampShare(0.25)]).toEqual([1, 0, 0, 0.25]);
  });
});

describe('hazard records', () => {
  it('fires: confidence percent, UTC date, regions by count with high-intensity fires', () => {
    const fires = [
      { location: { latitude: 1, longitude: 2 }, brightness: 370, frp: 10, confidence: 'FIRE_CONFIDENCE_HIGH', region: 'A', detectedAt: Date.UTC(2026, 0, 1, 23, 30) },
      { location: { latitude: 1, longitude: 2 }, brightness: 370, frp: 5, confidence: 'FIRE_CONFIDENCE_NOMINAL', region: '', detectedAt: 0 },
      { location: { latitude: 1, longitude: 2 }, brightness: 300, frp: 1, confidence: 'FIRE_CONFIDENCE_LOW', region: 'Unknown', detectedAt: 0 },
    ].map(toMapFire);
    expect(fires.map((f) => [f.confidence, f.region, f.acq_date])).toEqual([[95, 'A', '2026-01-01'], [50, 'Unknown', ''], [20, 'Unknown', '']]);
    expect(fireRegionStats(fires).map((s) => [s.region, s.fireCount, s.highIntensityCount])).toEqual([['Unknown', 2, 0], ['A', 1, 1]]);
  });

  it.each([
    ['placed at its country', { id: 'a', source: 'CYBER_THREAT_SOURCE_ABUSEIPDB', severity: 'CRITICALITY_LEVEL_CRITICAL', country: 'CN', location: { latitude: 35, longitude: 105 }, lastSeenAt: 5 },
      { source: 'abuseipdb', severity: 'critical', lat: 35, lon: 105, placed: true, firstSeen: null, lastSeen: new Date(5) }],
    ['without a location it has no position (not 0,0)', { id: 'b', source: 'CYBER_THREAT_SOURCE_URLHAUS', severity: 'CRITICALITY_LEVEL_HIGH', firstSeenAt: 0 },
      { source: 'urlhaus', severity: 'high', placed: false, firstSeen: null }],
    ['damaged fields fall back', { severity: 7, location: { latitude: '35', longitude: null }, tags: ['x', 3, '<b>'] },
      { source: 'unspecified', severity: 'low', type: 'unspecified', placed: false, tags: ['x', '<b>'] }],
  ])('cyber threat %s', (_name, wire, expected) => {
    const threat = toCyberThreat(wire);
    expect({ ...threat, placed: 'lat' in threat || 'lon' in threat }).toMatchObject(expected);
  });

  it('an outage without a detection time keeps an unknown time, not now', () => {
    expect(toOutage({ id: 'x', detectedAt: 0, severity: 'OUTAGE_SEVERITY_WEIRD' })).toMatchObject({ pubDate: null, severity: 'partial' });
  });

  it.each([
    ['a failed answer', { statuses: [], upstreamUnavailable: true }, false],
    ['an empty answer', { statuses: [] }, false],
    ['a list that came back', { statuses: [{ id: 'github', status: 'SERVICE_OPERATIONAL_STATUS_OPERATIONAL', updatedAt: 5 }, { id: 'acme', status: 'X' }] }, true],
  ])('service statuses: %s → success %s', (_name, answer, success) => {
    const out = toServiceStatuses(answer);
    expect(out.success).toBe(success);
    if (success) {
      expect(out.services.map((s) => [s.category, s.status])).toEqual([['dev', 'operational'], ['saas', 'unknown']]);
      expect(out.timestamp).toBe(5);
    }
  });

  it('unrest keeps fatalities, tags and actors only when present', () => {
    const e = toUnrestEvent({ id: 'a', eventType: 'UNREST_EVENT_TYPE_RIOT', severity: 'SEVERITY_LEVEL_HIGH', confidence: 'CONFIDENCE_LEVEL_HIGH', fatalities: 0, tags: [], actors: ['x'], occurredAt: 0 });
    expect(e).toMatchObject({ eventType: 'riot', severity: 'high', validated: true, actors: ['x'], time: null });
    expect('fatalities' in e || 'tags' in e).toBe(false);
  });

  const ucdp = (deaths: number, daysAgo: number, lat = 15, lon = 32) =>
    toUcdpEvent({ id: String(deaths), dateStart: NOW - daysAgo * 86_400_000, location: { latitude: lat, longitude: lon }, deathsBest: deaths, country: 'Sudan', violenceType: 'UCDP_VIOLENCE_TYPE_NON_STATE' });
  const unrest = (fatalities: number) => toUnrestEvent({ id: 'u', occurredAt: NOW, location: { latitude: 15.1, longitude: 32.1 }, fatalities });

  it.each([
    ['4 deaths vs 6 fatalities (ratio 0.67) is the same event', ucdp(4, 3), unrest(6), 0],
    ['4 deaths vs 20 fatalities is another event', ucdp(4, 3), unrest(20), 1],
    ['both without deaths', ucdp(0, 3), unrest(0), 0],
    ['ten days apart', ucdp(4, 10), unrest(6), 1],
    ['far away', ucdp(4, 3, 20, 40), unrest(6), 1],
  ])('UCDP de-duplication: %s', (_name, event, u, kept) => expect(dedupeUcdpAgainstUnrest([event], [u])).toHaveLength(kept));

  it('UCDP intensity: war above 1000 deaths, minor above 10 events', () => {
    const war = [ucdp(1500, 5)];
    const minor = Array.from({ length: 11 }, (_, i) => ({ ...ucdp(1, i), country: 'Mali' }));
    const out = ucdpIntensity([...war, ...minor, { ...ucdp(5, 900), country: 'Old' }], NOW);
    expect([out.get('Sudan')?.intensity, out.get('Mali')?.intensity, out.has('Old')]).toEqual(['war', 'minor', false]);
  });

  it('tech events under way today stay; local calendar days decide', () => {
    const today = localDay(NOW);
    const ev = (id: string, startDate: string, endDate: string): TechEvent => ({ id, title: id, type: 'conference', location: '', startDate, endDate, url: '' });
    const kept = upcomingOrOngoing([ev('running', '2026-06-14', today), ev('past', '2026-06-01', '2026-06-02'), ev('single', today, '')], NOW);
    expect(kept.map((e) => e.id)).toEqual(['running', 'single']);
  });
});

describe('natural events', () => {
  const eonet = { events: [
    { id: 'E1', title: 'Fire old', categories: [{ id: 'wildfires', title: 'Wildfires' }], geometry: [{ type: 'Point', coordinates: [10, 10], date: new Date(NOW - 49 * 3_600_000).toISOString() }] },
    { id: 'E2', title: 'Flood old', categories: [{ id: 'floods', title: 'Floods' }], geometry: [{ type: 'Point', coordinates: [11, 11], date: new Date(NOW - 49 * 3_600_000).toISOString() }] },
    { id: 'E3', title: 'Quake', categories: [{ id: 'earthquakes' }], geometry: [{ type: 'Point', coordinates: [1, 1] }] },
    { id: 'E4', title: 'Volcano', categories: [{ id: 'volcanoes', title: 'Volcanoes' }], closed: '2026-01-01', geometry: [{ type: 'Polygon', coordinates: [] }, { type: 'Point', coordinates: [37.01, 37.19], date: '2026-06-15T00:00:00' }] },
  ] };
  const gdacs = { features: [
    { geometry: { type: 'Point', coordinates: [37.0, 37.2] }, properties: { eventtype: 'VO', eventid: 1, alertlevel: 'Orange', name: 'Etna', severitydata: { severitytext: 'VEI 2' }, fromdate: '2026-06-15T10:00:00', url: { report: 'https://gdacs.example/r' } } },
    { geometry: { type: 'Point', coordinates: [37.0, 37.2] }, properties: { eventtype: 'VO', eventid: 1, alertlevel: 'Orange', name: 'dup' } },
    { geometry: { type: 'Point', coordinates: [5, 5] }, properties: { eventtype: 'FL', eventid: 2, alertlevel: 'Green' } },
  ] };

  it('EONET: earthquakes skipped, wildfires older than 48 h dropped, floods kept; offset-less times are UTC', () => {
    const events = parseEonet(eonet, NOW);
    expect(events.map((e) => e.id)).toEqual(['E2', 'E4']);
    expect(events[1]!.date?.toISOString()).toBe('2026-06-15T00:00:00.000Z');
    expect(events[1]!.closed).toBe(true);
    expect(feedTime('2026-06-15T10:00:00')?.toISOString()).toBe('2026-06-15T10:00:00.000Z');
  });

  it('GDACS first; an EONET event at the same rounded place and category goes', () => {
    const g = parseGdacs(gdacs);
    expect(g.map((e) => [e.id, e.title, e.description])).toEqual([['gdacs-VO-1', '🟠 Etna', 'Volcano - VEI 2']]);
    const merged = mergeNaturalEvents(g, parseEonet(eonet, NOW));
    expect(merged.map((e) => e.id)).toEqual(['gdacs-VO-1', 'E2']);
  });

  it('weather alerts: Unknown severity dropped, polygon centroid, description cut at 500', () => {
    const alerts = parseWeatherAlerts({ features: [
      { properties: { id: 'a', severity: 'Severe', description: 'x'.repeat(600), onset: '2026-06-15T10:00:00-05:00' }, geometry: { type: 'Polygon', coordinates: [[[0, 0], [2, 0], [2, 2], [0, 2]]] } },
      { properties: { id: 'b', severity: 'Unknown' }, geometry: null },
      { properties: { id: 'c', severity: 'Minor' }, geometry: null },
    ] });
    expect(alerts.map((a) => a.id)).toEqual(['a', 'c']);
    expect(alerts[0]!.centroid).toEqual([1, 1]);
    expect(alerts[0]!.description).toHaveLength(500);
    expect(alerts[0]!.onset?.toISOString()).toBe('2026-06-15T15:00:00.000Z');
    expect(alerts[1]!.centroid).toBeUndefined();
  });
});

describe('civil-defence alert texts', () => {
  it.each([
    ['התגוננו', 'Take shelter'],
    ['\u200Fירי  רקטות וטילים\u200E', 'Rocket and missile fire'],
    ['היכנסו למרחב המוגן ושהו בו 10 דקות', 'Enter the protected space ושהו בו 10 דקות'],
    ['ניתן לצאת מהמרחב המוגן אך יש להישאר בקרבתו', 'You may leave the protected space but stay nearby'],
    ['Rocket fire', 'Rocket fire'],
  ])('%s → %s', async (he, en) => {
    const { translateAlertText, translateAlert } = await import('./oref-translation');
    expect(translateAlertText(he)).toBe(en);
    expect(translateAlert({ title: he, data: ['שדרות'] }).data).toEqual(['שדרות']);
  });
});

describe('airport delays and humanitarian summaries', () => {
  it('counts of 0 are left out; enumerations mapped with their defaults', () => {
    const a = toAirportDelay({ id: 'faa-JFK', iata: 'JFK', location: { latitude: 40.6, longitude: -73.8 }, region: 'AIRPORT_REGION_AMERICAS', delayType: 'FLIGHT_DELAY_TYPE_GROUND_STOP',
      severity: 'FLIGHT_DELAY_SEVERITY_SEVERE', avgDelayMinutes: 0, cancelledFlights: 3, source: 'X', updatedAt: 0 });
    expect(a).toMatchObject({ region: 'americas', delayType: 'ground_stop', severity: 'severe', cancelledFlights: 3, source: 'computed', updatedAt: null });
    expect('avgDelayMinutes' in a || 'reason' in a).toBe(false);
  });
  it('a country without a summary gives none', () => {
    expect(toHumanitarianSummary('IR', { summary: null })).toBeNull();
    expect(toHumanitarianSummary('UA', { summary: { countryName: 'Ukraine', referencePeriod: '2026-10', conflictEventsTotal: 160, conflictFatalities: 52 } }))
      .toMatchObject({ iso2: 'UA', month: '2026-10', eventsTotal: 160, fatalitiesTotalPoliticalViolence: 52, eventsCivilianTargeting: 0 });
  });
  it('armed-conflict events keep the three political-violence types in the index\'s terms; protests and riots are unrest', () => {
    const at = { latitude: 48.5, longitude: 37.9 };
    const answer = { events: [
      { eventType: 'Battles', country: 'Ukraine', location: at, fatalities: 4 },
      { eventType: 'Explosions/Remote violence', country: 'Ukraine', location: at, fatalities: 'x' },
      { eventType: 'Violence against civilians', country: 'Sudan', location: null },
      { eventType: 'Protests', country: 'France', location: at },
      { eventType: 'constructor', country: 'X' },
      null,
    ] };
    expect(toConflictEvents(answer)).toEqual([
      { country: 'Ukraine', lat: 48.5, lon: 37.9, fatalities: 4, eventType: 'battle' },
      { country: 'Ukraine', lat: 48.5, lon: 37.9, fatalities: 0, eventType: 'explosion' },
      { country: 'Sudan', lat: 0, lon: 0, fatalities: 0, eventType: 'violence_against_civilians' },
    ]);
    expect(toConflictEvents({ events: 'nope' })).toEqual([]);
  });
});
