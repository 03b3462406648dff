import { describe, expect, test, vi } from 'vitest';
import type { MilitaryVessel } from '../military/types';
import { countVesselsByTheater, escalatePostures, posturesFromServer, withVesselCounts } from './posture-analysis';
import { loadVesselCounts, POSTURE_STORAGE_KEY, saveVesselCounts, TheaterPostureCache, type KeyValueStore } from './posture-cache';
import { BreakingAlertMemory, calculateStrategicRiskOverview, ciiTerm, militaryTerm, riskTrend, type RiskInputs } from './strategic-risk';

const vessel = (vesselType: MilitaryVessel['vesselType'], lat = 26, lon = 55, operator: MilitaryVessel['operator'] = 'usn') =>
  ({ vesselType, lat, lon, operator });

const memoryStore = (): KeyValueStore & { data: Map<string, string> } => {
  const data = new Map<string, string>();
  return { data, getItem: (k) => data.get(k) ?? null, setItem: (k, v) => void data.set(k, v), removeItem: (k) => void data.delete(k) };
};

describe('theatre postures from the server', () => {
  const iranWith = (activeFlights: number, trackedVessels: number) =>
    posturesFromServer([{ theater: 'iran-theater', postureLevel: 'normal', activeFlights, trackedVessels, activeOperations: [] }]);

  test.each([
    // aircraft, vessels, Iran's instability score, level
    [9, 0, 72, 'elevated'],
    [3, 5, null, 'critical'],
    [3, 0, 86, 'critical'],
    [7, 1, 69, 'normal'],
    [20, 0, null, 'critical'],
  ])('Iran with %i aircraft, %i vessels and instability %s is %s', (aircraft, vessels, cii, level) => {
    const [p] = escalatePostures(iranWith(aircraft, vessels), (code) => (code === 'IR' ? cii : null));
    expect(p!.postureLevel).toBe(level);
  });

  test('headlines name the assets; unknown ids keep their id; malformed entries are dropped', () => {
    const list = posturesFromServer([
      { theater: 'iran-theater', activeFlights: 9, trackedVessels: 2, activeOperations: ['strike_capable'] },
      { theater: 'arctic-theater', postureLevel: 'critical', activeFlights: -4, trackedVessels: 'x' },
      { theater: 42 }, null as never,
    ]);
    expect(list.map((p) => [p.theaterName, p.postureLevel, p.totalAircraft, p.strikeCapable])).toEqual([
      ['Iran Theater', 'normal', 9, true], ['arctic-theater', 'critical', 0, false]]);
    const [iran, arctic] = escalatePostures(list, () => null);
    expect(iran!.headline).toBe('Elevated military activity - Iran Theater (9 aircraft + 2 vessels)');
    expect(arctic!.postureLevel).toBe('critical');
  });

  test('vessels are counted by type per theatre and applied to copies, so a second pass adds nothing', () => {
    const counts = countVesselsByTheater([vessel('carrier'), vessel('destroyer'), vessel('research'), vessel('unknown', 26, 55, 'rn'), vessel('frigate', 0, 0)]);
    expect(counts['iran-theater']).toEqual({ destroyers: 1, frigates: 0, carriers: 1, submarines: 0, patrol: 0, auxiliaryVessels: 2, total: 4, byOperator: { usn: 3, rn: 1 } });
    expect(Object.keys(counts)).toEqual(['iran-theater']);
    const server = iranWith(2, 1).map((p) => Object.freeze({ ...p, byOperator: Object.freeze({ usaf: 2 }) }));
    const once = withVesselCounts(server, counts);
    const twice = withVesselCounts(server, counts);
    expect(twice).toEqual(once);
    expect(once[0]).toMatchObject({ totalVessels: 4, carriers: 1, byOperator: { usaf: 2, usn: 3, rn: 1 } });
    expect(server[0]!.totalVessels).toBe(1);
  });
});

describe('posture cache', () => {
  const answer = { theaters: [{ theater: 'taiwan-theater', postureLevel: 'elevated', activeFlights: 7, trackedVessels: 0, activeOperations: [] }] };

  test('one shared request; fresh for 15 minutes; a failure keeps the last answer marked stale and refreshes behind it', async () => {
    let now = 1_000_000;
    const fetchTheaters = vi.fn(async () => answer);
    const log = vi.fn();
    const storage = memoryStore();
    const cache = new TheaterPostureCache({ fetchTheaters, storage, now: () => now, log });
    const [a, b] = await Promise.all([cache.get(), cache.get()]);
    expect(a).toBe(b);
    expect([fetchTheaters.mock.calls.length, a.totalFlights, a.stale]).toEqual([1, 7, false]);
    expect(Object.isFrozen(a.postures[0])).toBe(true);
    now += 14 * 60_000;
    await cache.get();
    expect(fetchTheaters).toHaveBeenCalledTimes(1);

    now += 2 * 60_000;
    fetchTheaters.mockRejectedValueOnce(new Error('502'));
    const failed = await cache.get();
    expect([failed.stale, failed.postures[0]!.totalAircraft, log.mock.calls[0]![0]]).toEqual([true, 7, '[CachedTheaterPosture] Fetch error:']);
    // the stale answer comes back at once while a new request refreshes it
    expect((await cache.get()).stale).toBe(true);
    await Promise.resolve();
    await new Promise((r) => setTimeout(r, 0));
    expect(cache.getCached()!.stale).toBe(false);
  });

  test('a first failure throws; an abort ends only that caller\'s wait', async () => {
    let release!: (v: typeof answer) => void;
    const cache = new TheaterPostureCache({ fetchTheaters: () => new Promise((r) => { release = r; }), log: () => {} });
    const controller = new AbortController();
    const aborted = cache.get(controller.signal);
    const other = cache.get();
    controller.abort();
    await expect(aborted).rejects.toMatchObject({ name: 'AbortError' });
    release(answer);
    expect((await other).postures).toHaveLength(1);
    const failing = new TheaterPostureCache({ fetchTheaters: async () => { throw new Error('down'); }, log: () => {} });
    await expect(failing.get()).rejects.toThrow('down');
  });

  test('stored postures read as stale under 30 minutes and are removed when older; vessel counts likewise expire', async () => {
    const storage = memoryStore();
    await new TheaterPostureCache({ fetchTheaters: async () => answer, storage, now: () => 0 }).get();
    expect(new TheaterPostureCache({ fetchTheaters: async () => answer, storage, now: () => 29 * 60_000 }).getCached()).toMatchObject({ stale: true, cached: true });
    expect(new TheaterPostureCache({ fetchTheaters: async () => answer, storage, now: () => 31 * 60_000 }).getCached()).toBeNull();
    expect(storage.data.has(POSTURE_STORAGE_KEY)).toBe(false);
    storage.setItem(POSTURE_STORAGE_KEY, '{not json');
    expect(new TheaterPostureCache({ fetchTheaters: async () => answer, storage }).getCached()).toBeNull();

    const counts = countVesselsByTheater([vessel('submarine')]);
    saveVesselCounts(storage, counts, 0);
    expect(loadVesselCounts(storage, 29 * 60_000)).toEqual(counts);
    expect(loadVesselCounts(storage, 31 * 60_000)).toBeNull();
  });
});

describe('strategic risk', () => {
  const scores = [80, 60, 55, 40, 30].map((score, i) => ({ code: `C${i}`, name: `Country ${i}`, score, level: score >= 70 ? 'high' : 'elevated' }));
  const base: RiskInputs = { ciiScores: [], convergences: [], cascadeAlerts: 0, postures: [], postureStale: false, breakingBoost: 0, previousComposite: null, now: 5 };

  test('the instability term weights the top five and adds five per country at 50 or more', () => {
    expect(ciiTerm(scores)).toBeCloseTo(78.5);
    expect(ciiTerm(Array.from({ length: 10 }, () => ({ score: 100 })))).toBe(100);
    expect(ciiTerm([])).toBe(0);
  });

  test.each([[52, 48, 'escalating'], [52, 50, 'stable'], [45, 48, 'de-escalating'], [52, null, 'stable']] as const)(
    '%i after %s is %s', (current, previous, trend) => expect(riskTrend(previous, current)).toBe(trend));

  test('the military term caps per theatre and overall, and halves for stale postures', () => {
    const big = { totalAircraft: 60, totalVessels: 0, strikeCapable: true };
    expect(militaryTerm([big], false)).toBe(15);
    expect(militaryTerm([big, big], false)).toBe(25);
    expect(militaryTerm([big], true)).toBe(8);
    expect(militaryTerm([{ totalAircraft: 4, totalVessels: 0, strikeCapable: false }], false)).toBe(0);
  });

  test('composite, top risks and the lists it carries', () => {
    const convergences = [{ cellId: '31,34', lat: 31.5, lon: 34.5, score: 90 }, { cellId: '1,1', lat: 1.5, lon: 1.5, score: 80 }];
    const o = calculateStrategicRiskOverview({ ...base, ciiScores: scores, convergences, cascadeAlerts: 1, breakingBoost: 15, previousComposite: 60 });
    // 0.3 × 50 + 0.5 × 78.5 + 0.2 × 25 + 0 + 15 = 74.25
    expect([o.compositeScore, o.trend, o.avgCIIDeviation, o.infrastructureIncidents]).toEqual([74, 'escalating', 80, 1]);
    expect(o.topRisks).toHaveLength(2);
    expect(o.topRisks[0]).toMatch(/^Convergence: .+ \(score: 90\)$/);
    expect(o.topRisks[1]).toBe('Country 0 instability: 80 (high)');
    expect(o.unstableCountries.map((c) => c.score)).toEqual([80, 60, 55]);
    expect(calculateStrategicRiskOverview({ ...base, breakingBoost: 40, cascadeAlerts: Number.NaN }).compositeScore).toBe(15);
  });

  test('breaking alerts: each once, capped at 15, forgotten after 30 minutes', () => {
    const memory = new BreakingAlertMemory();
    expect([memory.add('a', 'critical', 0), memory.add('a', 'critical', 0), memory.add('b', 'critical', 60_000), memory.add('c', 'medium', 0)])
      .toEqual([true, false, true, false]);
    expect(memory.boost(60_000)).toBe(15);
    expect(memory.nextExpiryIn(60_000)).toBe(30 * 60_000 + 500 - 60_000);
    expect(memory.boost(30 * 60_000 + 1)).toBe(15);
    expect(memory.boost(31 * 60_000 + 1)).toBe(0);
    expect(memory.nextExpiryIn(31 * 60_000 + 1)).toBeNull();
    memory.add('h', 'high', 0);
    expect(memory.boost(0)).toBe(8);
  });
});
