// The fast geometry readings answer exactly as the plain ones: points on edges, in holes, across 180 degrees,
// outside every country; names with several words, punctuation and case.
import type { FeatureCollection } from 'geojson';
import { describe, expect, it } from 'vitest';
import { buildCountryIndex, codesInText, countryAt } from '../map/country-geometry';
import { fastCodesInText, fastCountryAt } from './fast-geo';

const feature = (code: string, name: string, coordinates: number[][][][]) => ({
  type: 'Feature' as const, properties: { name, 'ISO3166-1-Alpha-2': code }, geometry: { type: 'MultiPolygon' as const, coordinates },
});
const box = (w: number, s: number, e: number, n: number) => [[w, s], [e, s], [e, n], [w, n], [w, s]];

const fc = {
  type: 'FeatureCollection',
  features: [
    // a country with a hole, and the enclave filling it
    feature('AA', 'Alphaland', [[box(0, 0, 10, 10), box(4, 4, 6, 6)]]),
    feature('BB', 'Beta Republic', [[box(4, 4, 6, 6)]]),
    // islands either side of 180 degrees, and a diagonal edge
    feature('CC', "Côte d'Gamma", [[box(178, -20, 180, -15)], [box(-180, -20, -178, -15)]]),
    feature('DD', 'Guinea-Delta', [[[[20, 20], [30, 20], [20, 30], [20, 20]]]]),
    feature('EE', 'Guinea', [[box(40, 40, 41.37, 43.1)]]),
  ],
} as FeatureCollection;
const index = buildCountryIndex(fc);

describe('point in country', () => {
  it('matches the plain reading on a dense grid, edges and corners included', () => {
    const points: [number, number][] = [[5, 5], [4, 5], [6, 6], [0, 0], [10, 10], [25, 25], [24.9999, 25], [-17.5, 179.5], [-17.5, -179], [-15, 180], [-20, -180],
      [90, 0], [-90, 180], [41.37, 43.1], [40, 41.37], [Number.NaN, 1]];
    for (let lat = -25; lat <= 45; lat += 0.5) for (let lon = -181; lon <= 181; lon += 0.5) points.push([lat, lon]);
    const differing: string[] = [];
    let inside = 0;
    for (const [lat, lon] of points) {
      const plain = countryAt(index, lat, lon)?.code ?? null;
      if (plain) inside++;
      // the second answer comes from the memo
      if (fastCountryAt(index, lat, lon) !== plain || fastCountryAt(index, lat, lon) !== plain) differing.push(`${lat},${lon}`);
    }
    expect(differing).toEqual([]);
    expect(inside).toBeGreaterThan(500);
  });
});

describe('country names in titles', () => {
  it.each([
    'Talks in Alphaland and the BETA REPUBLIC',
    "Storm hits Côte d'Gamma",
    'Guinea-Delta border closed, Guinea calm',
    'Guinea Delta is not the hyphenated name',
    'Betarepublic is no name here',
    '',
  ])('%s', (title) => {
    expect(fastCodesInText(index, title)).toEqual(codesInText(index, title));
  });
});
