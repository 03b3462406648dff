// Baseline samples from the hazard loads: what is recorded, where anomalies go, and that trouble stays quiet.
import { describe, expect, it, vi } from 'vitest';
import { recordBaselineSample } from './baseline-samples';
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
