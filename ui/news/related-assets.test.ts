// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { findRelatedAssets, greatCircleKm, type RelatedAssetData } from './related-assets';

// One degree of latitude is about 111.2 km.
const at = (id: string, lat: number, lon = 0) => ({ id, name: id, lat, lon });
const data: RelatedAssetData = {
  places: [
    { id: 'alpha', name: 'Alpha', lat: 0, lon: 0, keywords: ['alpha'] },
    { id: 'beta', name: 'Beta', lat: 40, lon: 40, keywords: ['beta', 'bravo'] },
  ],
  assets: {
    pipeline: [at('p5', 5), at('p1', 1), at('p3', 3), at('p2', 2), at('p6', 6)],
    cable: [at('c1', 1.5)],
    datacenter: [],
    base: [at('b1', 0, 2.5), at('b0', -2.5)],
    nuclear: [at('n1', 40, 41)],
  },
};

describe('related assets of a story', () => {
  it.each([
    ['a pipeline named near a hotspot: the 3 nearest', ['Gas pipeline blast in Alpha'], 'alpha', ['p1', 'p2', 'p3']],
    ['no asset type named', ['Alpha talks resume'], null, null],
    ['a type but no place mentioned', ['Pipeline prices climb'], null, null],
    ['nothing within 600 km', ['Pipeline plans in Beta'], 'beta', []],
    ['the place mentioned most wins', ['Alpha pipeline', 'Beta and Bravo strike'], 'beta', []],
    ['types mixed and sorted by distance, ties kept in table order', ['Alpha garrison near subsea cable'], 'alpha', ['c1', 'b1', 'b0']],
    ['plural and possessive forms', ["Alpha's pipelines and naval bases"], 'alpha', ['p1', 'p2', 'b1', 'b0', 'p3']],
    ['"database" is not a base', ['Alpha database outage'], null, null],
  ])('%s', (_case, titles, origin, ids) => {
    const found = findRelatedAssets(titles, data);
    expect(found?.origin.id ?? null).toBe(origin);
    expect(found ? found.assets.map((a) => a.id) : null).toEqual(ids);
  });

  it('measures great-circle distances and finds real assets around a real hotspot', () => {
    expect(greatCircleKm(0, 0, 1, 0)).toBeCloseTo(111.19, 1);
    expect(greatCircleKm(0, 179.5, 0, -179.5)).toBeCloseTo(111.19, 1); // across the antimeridian
    const found = findRelatedAssets(['Iran says uranium enrichment resumed near Tehran'])!;
    expect(found.origin.name).toBe('Tehran');
    expect(found.assets.length).toBeGreaterThan(0);
    expect(found.assets.length).toBeLessThanOrEqual(3);
    expect(found.assets.every((a) => a.type === 'nuclear' && a.distanceKm <= 600)).toBe(true);
    const distances = found.assets.map((a) => a.distanceKm);
    expect(distances).toEqual([...distances].sort((a, b) => a - b));
  });
});
