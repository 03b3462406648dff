// The hazard load tasks: baseline samples from the fire load (what is recorded, where anomalies go, that
// trouble stays quiet) and the UCDP retries of the intelligence task.
import { describe, expect, it, vi } from 'vitest';
import { recordBaselineSample } from '../app/baseline-samples';
import { hazardTasks } from './hazard-tasks';
import type { AppContext } from '../app/app-context';
import type { HazardService } from './hazard-service';

function transport(answer: unknown) {
  return { post: vi.fn(async () => undefined), get: vi.fn(async () => answer as never) };
}

describe('baseline samples', () => {
  it('records the global count and hands an anomaly on', async () => {
    const t = transport({ anomaly: { zScore: 3.2, multiplier: 2.5 }, baseline: { mean: 40 } });
    const deliver = vi.fn();
    const found = await recordBaselineSample('satellite_fires', 100, { transport: t, deliver });
    expect(t.post).toHaveBeenCalledWith('/api/infrastructure/v1/record-baseline-snapshot', { updates: [{ type: 'satellite_fires', region: 'global', count: 100 }] });
    expect(t.get.mock.calls[0]).toEqual(['/api/infrastructure/v1/get-temporal-baseline?type=satellite_fires&region=global&count=100']);
    expect(found).toMatchObject([{ type: 'satellite_fires', severity: 'critical', expectedCount: 40 }]);
    expect(found[0]!.message).toMatch(/^Satellite fire detections 2\.5x normal for \w+day \(\w+\) — 100 vs baseline 40$/);
    expect(deliver).toHaveBeenCalledWith(found);
  });

  it('a usual count delivers nothing; failing requests and unusable counts never raise', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const deliver = vi.fn();
    expect(await recordBaselineSample('satellite_fires', 5, { transport: transport({ anomaly: null, baseline: { mean: 5 } }), deliver })).toEqual([]);
    const failing = { post: vi.fn(async () => { throw new Error('HTTP 503'); }), get: vi.fn(async () => { throw new Error('HTTP 503'); }) };
    expect(await recordBaselineSample('satellite_fires', 5, { transport: failing, deliver })).toEqual([]);
    const unused = transport({});
    expect(await recordBaselineSample('satellite_fires', Number.NaN, { transport: unused, deliver })).toEqual([]);
    expect(unused.post).not.toHaveBeenCalled();
    expect(deliver).not.toHaveBeenCalled();
    warn.mockRestore();
  });
});

describe('fire load task', () => {
  it.each([
    ['a load that worked records its total', false, [['satellite_fires', 2]]],
    ['a failed load records nothing', true, []],
  ])('%s', async (_name, failed, recorded) => {
    const service = { fires: async () => ({ fires: [], regions: [], total: failed ? 0 : 2, failed }) } as unknown as HazardService;
    const sample = vi.fn(async () => undefined);
    const ctx = { panels: {}, map: null, isDestroyed: false } as unknown as AppContext;
    await hazardTasks(ctx, service, sample).firms!.run();
    expect(sample.mock.calls).toEqual(recorded);
  });
});

describe('intelligence task', () => {
  const empty = { success: false, events: [], intensity: new Map() };
  const found = { success: true, events: [{ id: 'u1', side_a: 'A', side_b: 'B', latitude: 1, longitude: 2, type_of_violence: 'state-based' }], intensity: new Map() };
  const serviceWith = (ucdp: ReturnType<typeof vi.fn>) => ({
    unrest: async () => ({ events: [] }), outages: async () => ({ outages: [], configured: true }), ucdp,
    displacement: async () => ({ ok: false }), climate: async () => ({ ok: true, anomalies: [{ zone: 'Sahel' }] }), gpsInterference: async () => [],
    conflictEvents: async () => ({ ok: false, events: [] }), humanitarian: async () => new Map(),
  }) as unknown as HazardService;

  it.each([
    ['UCDP is asked again 15 s apart until an answer succeeds; the other sources do not wait', [empty, empty, found], 3, true],
    ['after three failures the prior events stay', [empty, empty, empty, found], 3, false],
  ])('%s', async (_name, answers, calls, shown) => {
    vi.useFakeTimers();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    try {
      const ucdp = vi.fn(async () => answers.shift());
      const setEvents = vi.fn();
      const setAnomalies = vi.fn();
      const ctx = { panels: { 'ucdp-events': { setEvents }, climate: { setAnomalies } }, map: null, isDestroyed: false } as unknown as AppContext;
      const run = hazardTasks(ctx, serviceWith(ucdp), vi.fn(async () => undefined)).intelligence!.run();
      await vi.advanceTimersByTimeAsync(14_999);
      expect(ucdp).toHaveBeenCalledTimes(1);
      expect(setAnomalies).toHaveBeenCalledTimes(1);
      await vi.advanceTimersByTimeAsync(30_001);
      await run;
      expect(ucdp).toHaveBeenCalledTimes(calls);
      expect(setEvents).toHaveBeenCalledTimes(shown ? 1 : 0);
      if (!shown) expect(warn).toHaveBeenCalledWith('UCDP events unavailable (retaining prior event state)');
    } finally {
      warn.mockRestore();
      vi.useRealTimers();
    }
  });
});
