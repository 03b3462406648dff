// Country lookups against the real generated boundaries file, plus small synthetic collections for the rules.
import type { FeatureCollection } from 'geojson';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { buildCountriesGeoJSON } from './build/countries.mjs';
import {
  buildCountryIndex, codesInText, countryAt, gulfFallback, inCountry, preloadCountryGeometry, setCountryGeometry,
  getCountryAtCoordinates, getCountryBbox, nameToCountryCode, iso3ToIso2, type CountryIndex,
} from './country-geometry';

let world: FeatureCollection;
let index: CountryIndex;
beforeAll(() => {
  world = buildCountriesGeoJSON() as FeatureCollection;
  index = buildCountryIndex(world);
});

const square = (code: string, name: string, w: number, s: number, e: number, n: number, extra: Record<string, unknown> = {}) => ({
  type: 'Feature' as const,
  properties: { name, 'ISO3166-1-Alpha-2': code, ...extra },
  geometry: { type: 'Polygon' as const, coordinates: [[[w, s], [e, s], [e, n], [w, n], [w, s]]] },
});

describe('generated boundaries file', () => {
  it('holds every country with its names and codes, and no ring crosses the map', () => {
    expect(world.features.length).toBe(258);
    for (const f of world.features) {
      expect(Object.keys(f.properties!).sort()).toEqual(['ISO3166-1-Alpha-2', 'ISO3166-1-Alpha-3', 'name']);
      expect(['Polygon', 'MultiPolygon']).toContain(f.geometry.type);
      const polys = f.geometry.type === 'Polygon' ? [f.geometry.coordinates] : (f.geometry as any).coordinates;
      for (const ring of polys.flat()) {
        for (let i = 1; i < ring.length; i++) {
          const jump = Math.abs(ring[i][0] - ring[i - 1][0]) > 180;
          // the only long edge allowed runs along a pole
          expect(jump && Math.abs(ring[i][1]) !== 90, `${f.properties!.name}`).toBe(false);
        }
      }
    }
  });
});

describe('point in country', () => {
  it.each([
    ['Paris', 48.8566, 2.3522, 'FR'],
    ['Berlin', 52.52, 13.405, 'DE'],
    ['Viti Levu, Fiji west of 180', -17.8, 178.0, 'FJ'],
    ['Lakeba, Fiji east of 180', -18.2, -178.8, 'FJ'],
    ['Provideniya, Chukotka east of 180', 64.42, -173.23, 'RU'],
    ['Valletta, Malta', 35.8989, 14.5146, 'MT'],
    ['Bahrain', 26.05, 50.55, 'BH'],
    ['Nauru', -0.53, 166.93, 'NR'],
    ['Kiritimati, Kiribati', 1.87, -157.4, 'KI'],
    ['Singapore', 1.3521, 103.8198, 'SG'],
    ['Funafuti, Tuvalu', -8.53, 179.205, 'TV'],
    ['Gibraltar', 36.14, -5.353, 'GI'],
    ['Fakaofo, Tokelau (not New Zealand)', -9.345, -171.196, 'TK'],
    ['Christmas Island', -10.49, 105.63, 'CX'],
    ['West Island, Cocos (Keeling)', -12.14, 96.83, 'CC'],
    ['Bouvet Island', -54.42, 3.38, 'BV'],
    ['Chatham Islands stay New Zealand', -43.95, -176.55, 'NZ'],
    ['open Pacific', 0, -150, null],
  ])('%s', (_label, lat, lon, code) => {
    expect(countryAt(index, lat, lon)?.code ?? null).toBe(code);
  });

  it('restricts the search to the given codes and answers unknown countries with undefined', () => {
    expect(countryAt(index, 48.8566, 2.3522, ['DE'])).toBeNull();
    expect(inCountry(index, 48.8566, 2.3522, 'fr')).toBe(true);
    expect(inCountry(index, 48.8566, 2.3522, 'DE')).toBe(false);
    expect(inCountry(index, 48.8566, 2.3522, 'ZZ')).toBeUndefined();
  });

  it('counts a shared border as inside both, the first country winning', () => {
    const fc = { type: 'FeatureCollection', features: [square('AA', 'Aland', 0, 0, 10, 10), square('BB', 'Bland', 10, 0, 20, 10)] } as FeatureCollection;
    const idx = buildCountryIndex(fc);
    expect(countryAt(idx, 5, 10)?.code).toBe('AA');
    expect(inCountry(idx, 5, 10, 'BB')).toBe(true);
  });
});

describe('bounding boxes', () => {
  it('fits countries across the antimeridian instead of spanning the world', () => {
    const fj = index.byCode.get('FJ')!.bbox;
    expect(fj.west).toBeGreaterThan(170);
    expect(fj.east).toBeLessThan(-170);
    const ru = index.byCode.get('RU')!.bbox;
    expect(ru.west).toBeGreaterThan(15);
    expect(ru.east).toBeLessThan(-165);
    const fr = index.byCode.get('DE')!.bbox;
    expect(fr.west).toBeLessThan(fr.east);
    expect(fr.east - fr.west).toBeLessThan(10);
  });
});

describe('names and codes', () => {
  it('maps names, aliases and alpha-3 codes', () => {
    expect(index.nameToCode.get('germany')).toBe('DE');
    expect(index.nameToCode.get('usa')).toBe('US');
    expect(index.nameToCode.get('burma')).toBe('MM');
    expect(index.nameToCode.get('ivory coast')).toBe('CI');
    expect(index.alpha3.get('DEU')).toBe('DE');
    // the file's short labels plus the usual English names; a label of the file wins over an ISO variant
    expect(['south sudan', 's. sudan', 'united states', 'central african republic', 'bosnia and herzegovina', 'türkiye', 'congo']
      .map((n) => index.nameToCode.get(n))).toEqual(['SS', 'SS', 'US', 'CF', 'BA', 'TR', 'CG']);
  });

  it('finds country names in text, longest first and whole words only', () => {
    expect(codesInText(index, 'Talks between South Korea and North Korea').sort()).toEqual(['KP', 'KR']);
    expect(codesInText(index, 'Nigeria and Niger sign a deal').sort()).toEqual(['NE', 'NG']);
    expect(codesInText(index, 'Frances and Germanyx')).toEqual([]);
    expect(codesInText(index, 'tensions rise in IRAN')).toEqual(['IR']);
    expect(codesInText(index, 'Refugees from South Sudan reach the Central African Republic').sort()).toEqual(['CF', 'SS']);
  });

  it('skips codes that are not two letters and reads the fallback property names', () => {
    const fc = {
      type: 'FeatureCollection',
      features: [
        square('-99', 'Nowhere', 0, 0, 1, 1),
        square('CN-TW', 'Taiwan', 120, 22, 122, 25),
        { ...square('', '', 30, 30, 31, 31), properties: { ISO_A2: 'ZZ', NAME: 'Zedland' } },
      ],
    } as FeatureCollection;
    const idx = buildCountryIndex(fc);
    expect(idx.entries.map((e) => e.code)).toEqual(['TW', 'ZZ']);
    expect(idx.nameToCode.get('nowhere')).toBeUndefined();
    expect(idx.nameToCode.get('zedland')).toBe('ZZ');
  });
});

describe('Gulf fallback', () => {
  it('lets the shapes choose between overlapping boxes, and answers nothing without shapes', () => {
    // inside the Qatar, Iran and Saudi boxes; on Qatari land
    expect(gulfFallback(index, 25.3, 51.2)).toBe('QA');
    expect(gulfFallback(null, 25.3, 51.2)).toBeNull();
    // a single box answers even without shapes
    expect(gulfFallback(null, 38, 60)).toBe('IR');
    expect(gulfFallback(index, 0, 0)).toBeNull();
  });

  it('takes the smallest box when every shape says no', () => {
    // at sea in the Gulf between Bahrain and Qatar: BH, QA, IR and SA boxes, no shape holds it
    expect(gulfFallback(index, 26.0, 50.75)).toBe('BH');
  });
});

describe('shared load', () => {
  afterEach(() => { vi.restoreAllMocks(); });

  it('fetches once for concurrent callers, and a failure leaves lookups empty', async () => {
    setCountryGeometry(null);
    (await import('./country-geometry')).__resetForTests();
    const fetchMock = vi.fn(async () => new Response('not json', { status: 500 }));
    vi.stubGlobal('fetch', fetchMock);
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const [a, b] = await Promise.all([preloadCountryGeometry(), preloadCountryGeometry()]);
    expect(fetchMock).toHaveBeenCalledTimes(1);
    expect(a).toBeNull();
    expect(b).toBeNull();
    expect(errors.mock.calls[0]![0]).toBe('[country-geometry] Failed to load countries.geojson:');
    expect(getCountryAtCoordinates(48.85, 2.35)).toBeNull();
    vi.unstubAllGlobals();
  });

  it('answers lookups once loaded', async () => {
    (await import('./country-geometry')).__resetForTests();
    vi.stubGlobal('fetch', vi.fn(async () => new Response(JSON.stringify(world))));
    await preloadCountryGeometry();
    expect(getCountryAtCoordinates(48.85, 2.35)?.code).toBe('FR');
    expect(nameToCountryCode('  FRANCE ')).toBe('FR');
    expect(iso3ToIso2('fra')).toBe('FR');
    expect(getCountryBbox('fr')).toBeDefined();
    vi.unstubAllGlobals();
  });

  it('gives no box for a country without a usable shape', () => {
    setCountryGeometry({ type: 'FeatureCollection', features: [
      { type: 'Feature', properties: { name: 'Zedland', 'ISO3166-1-Alpha-2': 'ZZ' }, geometry: null as never },
      square('AA', 'Aland', 0, 0, 10, 10),
    ] } as FeatureCollection);
    expect(getCountryBbox('ZZ')).toBeUndefined();
    expect(getCountryBbox('AA')).toEqual({ west: 0, south: 0, east: 10, north: 10 });
  });
});
