import { describe, expect, test, vi } from 'vitest';
import { EnrichmentService } from './enrichment-service';
import { MilitaryFlightService, type BoxAnswer } from './flight-service';
import { surgeBannerEntries } from './military-road';
import { SurgeDetector, surgeToSignal } from './surge-detection';
import { MilitaryVesselService, validateSnapshot, toMapSignals } from './vessel-service';

const flush = () => new Promise((r) => setTimeout(r, 0));
const row = (hex: string, callsign: string, country: string, lat = 25.1, lon = 51.3) =>
  [hex, callsign, country, 0, 0, lon, lat, 9000, false, 200, 90, 0, null, 9000, null, false, 0];

describe('military flight service', () => {
  test('a reused list and a list built on a stale box read as cached; a quiet sky is live, not a failure', async () => {
    let now = 1_000_000;
    let western: BoxAnswer = { ok: true, status: 200, body: { time: 1, states: [row('ae1234', 'RCH1', 'United States')] } };
    const fetchBox = vi.fn(async (q: string) => (q.startsWith('lamin=13') ? western : { ok: true, status: 200, body: { time: 1, states: null } }));
    const service = new MilitaryFlightService({ fetchBox, now: () => now });
    expect((await service.load()).state).toBe('live');
    now += 60_000;
    const reused = await service.load();
    expect([reused.state, reused.flights.length, fetchBox.mock.calls.length]).toEqual(['cached', 1, 2]);
    now += 16 * 60_000;
    western = { ok: false, status: 429 };
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    // the breaker serves its older answer at once and refreshes behind it; the refresh uses the stale box
    expect((await service.load()).state).toBe('cached');
    await flush();
    expect(warn.mock.calls.map((c) => String(c[0]))).toContain('[Military Flights] Rate limited for WESTERN');
    now += 60_000;
    const stale = await service.load();
    expect([stale.state, stale.flights.map((f) => f.hexCode)]).toEqual(['cached', ['AE1234']]);
    warn.mockRestore();
    const quiet = new MilitaryFlightService({ fetchBox: async () => ({ ok: true, status: 200, body: { time: 1, states: [row('896111', 'UAE201', 'United Arab Emirates')] } }) });
    expect(await quiet.load()).toEqual({ flights: [], clusters: [], state: 'live' });
  });

  test('tracks build across refreshes; airline-shared identifications stay out unless the registry confirms them', async () => {
    let now = 0;
    let lat = 25;
    const states = () => [row('ae1234', 'RCH1', 'United States', lat), row('780a3b', 'CCA981', 'China', 30, 120), row('780a3c', 'CCA982', 'China', 30, 121)];
    const service = new MilitaryFlightService({
      fetchBox: async () => ({ ok: true, status: 200, body: { time: 1, states: states() } }),
      enrich: async () => new Map([['780a3c', { icao24: '780a3c', operator: 'PLA Air Force' }]]),
      now: () => now,
    });
    await service.load();
    now += 16 * 60_000;
    lat = 26;
    await service.load();
    await flush();
    now += 60_000;
    const { flights } = await service.load();
    expect(flights.map((f) => [f.hexCode, f.confidence, f.track?.length])).toEqual([['AE1234', 'high', 2], ['780A3C', 'high', undefined]]);
  });

  test('enrichment asks once whether it is configured, caches results and misses for the hour', async () => {
    const batch = vi.fn(async (list: string[]) => ({ configured: true, requested: list.length, results: { ae1234: { registration: '05-5140', owner: '' } } }));
    const status = vi.fn(async () => true);
    const service = new EnrichmentService({ enabled: () => true, status, batch, now: () => 0 });
    const first = await service.details(['AE1234', '400abc']);
    expect(first!.get('ae1234')).toMatchObject({ registration: '05-5140', owner: null });
    await service.details(['ae1234', '400abc']);
    expect([status.mock.calls.length, batch.mock.calls.length]).toEqual([1, 1]);
    const off = new EnrichmentService({ enabled: () => true, status: async () => false, batch });
    expect(await off.details(['ae1234'])).toBeNull();
  });
});

describe('vessel service and banner', () => {
  test('a snapshot without its lists is rejected; relay enumerations are mapped and unplaced records dropped', () => {
    expect(() => validateSnapshot({ disruptions: [] })).toThrow('Invalid snapshot payload');
    const mapped = toMapSignals(validateSnapshot({
      disruptions: [{ id: 'a', lat: 26, lon: 56, type: 'AIS_DISRUPTION_TYPE_GAP_SPIKE', severity: 'AIS_DISRUPTION_SEVERITY_HIGH' }, { id: 'b' }], density: [],
    }));
    expect(mapped.disruptions).toEqual([{ id: 'a', lat: 26, lon: 56, type: 'gap_spike', severity: 'high' }]);
  });

  test('one relay poll at a time: overlapping calls share it, the next call asks again', async () => {
    let release!: (v: unknown) => void;
    const fetchSnapshot = vi.fn(() => new Promise((r) => { release = r; }));
    const service = new MilitaryVesselService({ fetchSnapshot, fleetReport: async () => null });
    const [a, b] = [service.poll(), service.poll()];
    release({ disruptions: [], density: [], sequence: 1 });
    expect(await a).toBe(await b);
    expect(fetchSnapshot).toHaveBeenCalledTimes(1);
    expect(service.snapshotAge()).toBeLessThan(1000);
    const next = service.poll();
    release({ disruptions: [], density: [] });
    await next;
    expect(fetchSnapshot).toHaveBeenCalledTimes(2);
  });

  test('a critical surge reaches the banner; a medium one does not', () => {
    const flights = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `f${i}`, callsign: `RCH${i}`, hexCode: 'AE0000', aircraftType: 'transport' as const,
      operator: 'usaf' as const, operatorCountry: 'USA', lat: 25.1, lon: 51.3, altitude: 0, heading: 0, speed: 0, onGround: false, lastSeen: 0,
      confidence: 'high' as const, isInteresting: false }));
    expect(surgeBannerEntries(new SurgeDetector(0).detect(flights(6), 0).map(surgeToSignal))).toEqual([]);
    expect(surgeBannerEntries(new SurgeDetector(0).detect(flights(12), 0).map(surgeToSignal))).toEqual([
      expect.objectContaining({ postureLevel: 'critical', headline: '🛫 Military Airlift Surge - Middle East / Persian Gulf', totalAircraft: 12 })]);
  });
});

describe('upstream text on the map', () => {
  test('vessel names and callsigns from the feeds are escaped in tooltips', async () => {
    const { tooltipHtml } = await import('../map/tooltip');
    const vessel = tooltipHtml('military-vessels-layer', { name: '<img src=x onerror=alert(1)>', operatorCountry: 'Panama' })!;
    const flight = tooltipHtml('military-flights-layer', { callsign: 'RCH1"><script>', aircraftType: 'transport' })!;
    expect(vessel).toContain('&lt;img src=x onerror=alert(1)&gt;');
    expect(flight).not.toContain('<script>');
  });
});
