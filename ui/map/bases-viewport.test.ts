// The bases viewport loader: grid keys, shared requests, newest viewport wins, last answer kept on failure.
import { describe, expect, it, vi } from 'vitest';
import { BasesViewportLoader, viewportKey } from './bases-viewport';

const q = (west: number, zoom = 4) => ({ south: 10, west, north: 20, east: west + 10, zoom });
const answer = (id: string) => ({ bases: [{ id, name: id, latitude: 1, longitude: 2, countryIso2: 'US', branch: 'Navy' }], clusters: [], totalInView: 1, truncated: false });

describe('bases in view', () => {
  it('rounds the viewport to a grid that narrows with zoom', () => {
    expect(viewportKey(q(1.2, 4))).toBe(viewportKey(q(3.9, 4)));
    expect(viewportKey(q(1.2, 6))).not.toBe(viewportKey(q(3.9, 6)));
  });

  it('shares a running request, reuses the cached answer and maps the record fields', async () => {
    const fetcher = vi.fn(async () => answer('a'));
    const loader = new BasesViewportLoader(fetcher);
    const [x, y] = await Promise.all([loader.load(q(1)), loader.load(q(1))]);
    expect(x).toBe(y);
    expect(await loader.load(q(2))).toBe(x);
    expect(fetcher).toHaveBeenCalledTimes(1);
    expect(x!.bases[0]).toMatchObject({ id: 'a', lat: 1, lon: 2, country: 'US', arm: 'Navy', type: 'other' });
  });

  it('never lets an answer for an older viewport replace a newer one', async () => {
    let release!: () => void;
    const fetcher = vi.fn()
      .mockImplementationOnce(() => new Promise((ok) => { release = () => ok(answer('old')); }))
      .mockImplementationOnce(async () => answer('new'));
    const loader = new BasesViewportLoader(fetcher);
    const older = loader.load(q(0));
    const newer = loader.load(q(60));
    release();
    expect(await older).toBeNull();
    expect((await newer)!.bases[0]!.id).toBe('new');
  });

  it('keeps the last good answer when a request fails', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const fetcher = vi.fn().mockResolvedValueOnce(answer('good')).mockRejectedValueOnce(new Error('down'));
    const loader = new BasesViewportLoader(fetcher);
    await loader.load(q(0));
    expect((await loader.load(q(60)))!.bases[0]!.id).toBe('good');
    expect(warn.mock.calls[0]![0]).toBe('[bases-svc] error');
    warn.mockRestore();
  });
});
