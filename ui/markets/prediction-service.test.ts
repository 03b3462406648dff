// The prediction upstream chain: direct when reachable, then host, proxy (non-empty lists only), the service
// route as a synthetic event, and finally the proxy's answer as it is.
import { describe, expect, test, vi } from 'vitest';
import { PredictionUpstream, type PredictionSources } from './prediction-service';

const ok = (body: unknown) => ({ ok: true, status: 200, body });

function sources(over: Partial<PredictionSources>): PredictionSources {
  return {
    direct: vi.fn(async () => { throw new TypeError('network'); }),
    host: vi.fn(async () => null),
    proxy: vi.fn(async () => ({ ok: false, status: 502, body: { error: 'x' } })),
    service: vi.fn(async () => ({ markets: [] })),
    ...over,
  };
}

describe('prediction upstream chain', () => {
  test('an unreachable site is probed once for all callers, then skipped', async () => {
    const s = sources({ proxy: vi.fn(async () => ok([{ id: 1 }])) });
    const up = new PredictionUpstream(s);
    await Promise.all([up.request('events', { tag_slug: 'fed' }), up.request('events', { tag_slug: 'ai' })]);
    await up.request('markets', {});
    expect(s.direct).toHaveBeenCalledTimes(1);
  });

  test('host body used as JSON; proxy query drops date and legacy filters and renames tag_slug', async () => {
    const s = sources({ host: vi.fn(async (path: string) => (path === 'events' ? '[{"id":"h"}]' : 'not json')) });
    const up = new PredictionUpstream(s);
    expect((await up.request('events', { tag_slug: 'fed' })).body).toEqual([{ id: 'h' }]);
    await up.request('markets', { tag_slug: 'fed', end_date_min: 'x', active: 'true', archived: 'false', limit: '5' });
    expect(s.proxy).toHaveBeenCalledWith('endpoint=markets&tag=fed&limit=5');
  });

  test('service markets become one synthetic event with the summed volume and no slug; "markets" gets the list', async () => {
    const service = vi.fn(async () => ({ markets: [{ id: 'm1', title: 'A?', yesPrice: 0.07, volume: 600, closesAt: 0 }, { id: 'm2', title: 'B?', yesPrice: 0.5, volume: 700, closesAt: Date.UTC(2026, 5, 1) }] }));
    const up = new PredictionUpstream(sources({ service, proxy: vi.fn(async () => ok([])) }));
    const events = (await up.request('events', { tag_slug: 'fed', limit: '20' })).body as { title: string; slug: string; volume: number; markets: { outcomePrices: string; endDate?: string }[] }[];
    expect(events).toHaveLength(1);
    expect([events[0].title, events[0].slug, events[0].volume]).toEqual(['A?', '', 1300]);
    expect(JSON.parse(events[0].markets[0].outcomePrices)[0]).toBe('0.07');
    expect(events[0].markets[0].endDate).toBeUndefined();
    expect(service).toHaveBeenCalledWith({ category: 'fed', pageSize: 20 });
    const markets = (await up.request('markets', {})).body as unknown[];
    expect(markets).toHaveLength(2);
  });

  test('nothing anywhere: the repeated proxy answer is returned as it is', async () => {
    const up = new PredictionUpstream(sources({}));
    expect(await up.request('events', {})).toEqual({ ok: false, status: 502, body: { error: 'x' } });
  });
});
