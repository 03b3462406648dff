// @vitest-environment node
// Pure parts of the map engine: mode choice, camera value checks, time filter, terminator, clustering
// aggregates and caches, antimeridian splitting, tooltips, the layer list and its caches.
import { describe, expect, it, vi } from 'vitest';
import { shouldUseWebGL, wrapLongitude, clampCameraLatitude, isTimeRange, isViewKey, MAP_LAYER_KEYS, type MapLayers } from './map-config';
import { filterByTime, filterClustersByTime } from './time-filter';
import { nightPolygon, nightRings, solarPosition } from './terminator';
import { ClusterCache, ClusterIndex, DATACENTER_CLUSTERS, PROTEST_CLUSTERS, clusterLeaves, isMostlyExisting } from './clustering';
import { splitPathAtAntimeridian } from './build/antimeridian.mjs';
import { UNDERSEA_CABLES } from './datasets/undersea-cables';
import { formatInvestment, tooltipHtml } from './tooltip';
import { LAYER_INFO, VARIANT_TOGGLES } from './layer-registry';
import { buildLayers, LayerCache, thinCountryShapes, type BuildContext } from './deck-layers';
import { declutterLabels } from './svg-map';
import { emptyDynamicData, emptyPendingDatasets } from './map-data';
import english from '../i18n/en/map.json';

describe('choosing the map', () => {
  it.each([
    [{ hasWebGL2: true, width: 1440 }, true],
    [{ hasWebGL2: true, width: 600, deviceMemory: 2 }, false],
    [{ hasWebGL2: true, width: 600 }, true],
    [{ hasWebGL2: true, width: 600, deviceMemory: 4 }, true],
    [{ hasWebGL2: false, width: 1440 }, false],
  ])('%j -> webgl %s', (input, expected) => expect(shouldUseWebGL(input)).toBe(expected));
});

describe('camera values', () => {
  it.each([[190, -170], [-190, 170], [180, 180], [-180, -180], [540, 180], [0, 0], [NaN, 0]])('wraps longitude %s to %s', (lon, out) => {
    expect(wrapLongitude(lon)).toBeCloseTo(out);
  });
  it('clamps latitude and checks names by own keys only', () => {
    expect(clampCameraLatitude(95)).toBe(85);
    expect(clampCameraLatitude(Infinity)).toBe(0);
    expect(isTimeRange('toString')).toBe(false);
    expect(isViewKey('__proto__')).toBe(false);
    expect(isViewKey('mena')).toBe(true);
  });
});

describe('time filter', () => {
  const now = Date.parse('2026-01-01T12:00:00Z');
  const items = [{ t: now - 30 * 60_000 }, { t: now - 2 * 3_600_000 }, { t: 'garbage' }, { t: undefined }, { t: new Date(now - 10 * 86_400_000) }];
  it('keeps items without a parsable time and drops old ones; "all" keeps everything', () => {
    expect(filterByTime(items, '1h', (i) => i.t, now)).toHaveLength(3);
    expect(filterByTime(items, 'all', (i) => i.t, now)).toHaveLength(5);
    expect(filterByTime(items, '7d', (i) => i.t, now)).toHaveLength(4);
  });
  it('filters flight clusters member by member and drops empty ones', () => {
    const clusters = [
      { name: 'old', count: 2, flights: [{ lastSeen: now - 9e6 }, { lastSeen: now - 8e6 }] },
      { name: 'mixed', count: 3, flights: [{ lastSeen: now - 60_000 }, { lastSeen: now - 9e6 }, { lastSeen: now - 120_000 }] },
    ];
    const out = filterClustersByTime(clusters, '1h', (c) => c.flights, (f) => f.lastSeen, (c, kept) => ({ ...c, flights: kept }), now);
    expect(out.map((c) => [c.name, c.count, c.flights.length])).toEqual([['mixed', 2, 2]]);
  });
});

describe('day/night terminator', () => {
  it('puts the sun over the northern tropic at the June solstice and closes night through the south pole', () => {
    const june = new Date('2026-06-21T12:00:00Z');
    const sun = solarPosition(june);
    expect(sun.declination).toBeGreaterThan(23);
    expect(Math.abs(sun.subSolarLon)).toBeLessThan(5);
    const ring = nightPolygon(june);
    expect(ring.slice(-3, -1)).toEqual([[180, -90], [-180, -90]]);
    expect(ring[0]).toEqual(ring[ring.length - 1]);
  });
  it('draws a band between two meridians at an equinox', () => {
    const ring = nightPolygon(new Date(0), { declination: 0, subSolarLon: 0 });
    const lons = new Set(ring.map(([lon]) => lon));
    expect([...lons].sort((a, b) => a - b)).toEqual([90, 270]);
  });
  it('keeps every ring inside -180..180, cutting a band that runs past 180 in two', () => {
    const lonsOf = (rings: [number, number][][]) => rings.map((r) => [...new Set(r.map(([lon]) => lon))].sort((a, b) => a - b));
    expect(lonsOf(nightRings(new Date(0), { declination: 0, subSolarLon: 0 }))).toEqual([[90, 180], [-180, -90]]);
    expect(lonsOf(nightRings(new Date(0), { declination: 0, subSolarLon: 180 }))).toEqual([[-90, 90]]);
    expect(nightRings(new Date('2026-06-21T12:00:00Z'))).toHaveLength(1);
  });
});

describe('clustering', () => {
  const protests = [
    { lon: 10, lat: 10, props: { severity: 'high', eventType: 'riot', sourceType: 'acled', time: '2026-01-01T10:00:00Z', fatalities: 2, country: 'Aland' } },
    { lon: 10.01, lat: 10.01, props: { severity: 'low', eventType: 'protest', time: '2026-01-01T11:00:00Z', fatalities: 1, country: 'Bland' } },
    { lon: 10.02, lat: 10.0, props: { severity: 'medium', eventType: 'riot', sourceType: 'gdelt', time: '2026-01-01T12:00:00Z', country: 'Cland' } },
  ];
  it('keeps the highest severity and latest riot time instead of summing them', () => {
    const index = new ClusterIndex(PROTEST_CLUSTERS, protests);
    const [c] = index.query([-180, -85, 180, 85], 2);
    expect(c!.count).toBe(3);
    expect(c!.id).toMatch(/^pc-\d+$/);
    expect(c!.agg.maxSeverity).toBe(2);
    expect(c!.agg.riotCount).toBe(2);
    expect(c!.agg.totalFatalities).toBe(3);
    // the GDELT riot does not count for the latest riot time
    expect(c!.agg.latestRiotTime).toBe(Date.parse('2026-01-01T10:00:00Z'));
    expect(['Aland', 'Bland', 'Cland']).toContain(c!.agg.country);
    expect(index.leaves(c!.clusterId!)!.items).toHaveLength(3);
    expect(index.leaves(987654)).toBeNull();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(clusterLeaves(index, 'protest', 987654)).toBeNull();
    expect(clusterLeaves(null, 'datacenter', 1)).toBeNull();
    expect(warn.mock.calls.map((c) => c[0])).toEqual(['[DeckGLMap] stale protest cluster', '[DeckGLMap] stale datacenter cluster']);
    warn.mockRestore();
    const singles = index.query([-180, -85, 180, 85], 16);
    expect(singles.map((s) => s.id).sort()).toEqual(['pp-0', 'pp-1', 'pp-2']);
  });

  it('sums data-centre totals and judges mostly existing', () => {
    const index = new ClusterIndex(DATACENTER_CLUSTERS, [
      { lon: 0, lat: 0, props: { chipCount: 100, powerMW: 10, status: 'existing' } },
      { lon: 0.01, lat: 0, props: { chipCount: 50, status: 'planned' } },
    ]);
    const [c] = index.query([-180, -85, 180, 85], 1);
    expect([c!.agg.totalChips, c!.agg.totalPowerMW]).toEqual([150, 10]);
    expect(isMostlyExisting(c!.agg, c!.count)).toBe(true);
  });

  it('reuses results only while zoom, bounds, mask and data are unchanged', () => {
    const cache = new ClusterCache<number>();
    let computed = 0;
    const get = (zoom: number, mask = '1000') => cache.get(zoom, [0, 0, 10, 10], mask, () => ++computed);
    get(3.2); get(3.9);
    expect(computed).toBe(1);
    get(3.9, '0000');
    expect(computed).toBe(2);
    cache.invalidate();
    get(3.9, '0000');
    expect(computed).toBe(3);
  });
});

describe('antimeridian', () => {
  it('splits trans-Pacific cables so no segment crosses the map', () => {
    for (const cable of UNDERSEA_CABLES) {
      for (const part of splitPathAtAntimeridian(cable.points)) {
        for (let i = 1; i < part.length; i++) expect(Math.abs(part[i]![0] - part[i - 1]![0]), cable.id).toBeLessThanOrEqual(180);
      }
    }
    const parts = splitPathAtAntimeridian([[170, 0], [-170, 10]]);
    expect(parts).toEqual([[[170, 0], [180, 5]], [[-180, 5], [-170, 10]]]);
  });
});

describe('tooltips', () => {
  it('escapes text from data', () => {
    const html = tooltipHtml('hotspots-layer', { name: '<img src=x onerror=alert(1)>', subtext: 'a & b' })!;
    expect(html).not.toContain('<img');
    expect(html).toContain('&lt;img src=x onerror=alert(1)&gt;');
    expect(html).toContain('a &amp; b');
    expect(tooltipHtml('hotspots-layer-ghost', { name: 'X' })).toContain('X');
    expect(tooltipHtml('unknown-layer', { name: 'X' })).toBeNull();
  });
  it.each([[1500, '$1.5B'], [800, '$800M'], [undefined, 'Undisclosed']])('formats %s million as %s', (m, s) => {
    expect(formatInvestment(m)).toBe(s);
  });
});

describe('layer registry', () => {
  it('lists only real keys, each with a label in English', () => {
    const labels = (english as { components: { deckgl: { layers: Record<string, string> } } }).components.deckgl.layers;
    for (const keys of Object.values(VARIANT_TOGGLES)) {
      for (const key of keys) {
        expect(MAP_LAYER_KEYS).toContain(key);
        expect(labels[key]).toBe(LAYER_INFO[key].label);
      }
    }
  });
});

describe('layer list', () => {
  const allOff = () => Object.fromEntries(MAP_LAYER_KEYS.map((k) => [k, false])) as MapLayers;
  const ctx = (over: Partial<BuildContext>): BuildContext => ({
    variant: 'full', theme: 'dark', layers: allOff(), zoom: 2, timeRange: '7d', now: Date.now(), nightTime: Date.now(), pulseTime: 0,
    data: emptyDynamicData(), pending: emptyPendingDatasets(),
    highlighted: { pipeline: new Set(), cable: new Set(), datacenter: new Set(), base: new Set(), nuclear: new Set() },
    hotspotBreaking: new Set(), hotspotScores: new Map(), newsFirstSeen: new Map(),
    clusters: { protests: [], techHQs: [], techEvents: [], datacenters: [] }, cache: new LayerCache(), ...over,
  });
  const ids = (c: BuildContext) => buildLayers(c).map((l) => l.id);

  it('keeps placeholders for layers that are off and honours zoom thresholds', () => {
    const off = ids(ctx({}));
    expect(off).toEqual(expect.arrayContaining(['bases-layer-ghost', 'nuclear-layer-ghost', 'earthquakes-layer-ghost', 'outages-layer-ghost', 'cyber-threats-layer-ghost']));
    expect(off).not.toContain('bases-layer');
    const layers = { ...allOff(), bases: true, cables: true, dayNight: true };
    expect(ids(ctx({ layers, zoom: 2 }))).not.toContain('bases-layer');
    expect(ids(ctx({ layers, zoom: 3 }))).toEqual(expect.arrayContaining(['day-night-layer', 'cables-layer', 'bases-layer']));
    expect(ids(ctx({ variant: 'tech' }))).not.toContain('apt-groups-layer');
  });

  it('thins the choropleth outlines to original points, keeping small islands whole and every feature', () => {
    // a wiggly coast: 201 points within 0.01 degrees of a straight edge, closed into a square
    const coast = Array.from({ length: 201 }, (_, k) => [k * 0.05, (k % 2) * 0.01]);
    const square = [...coast, [10, 10], [0, 10], [0, 0]];
    const islet = [[1, 1], [1.01, 1], [1.01, 1.01], [1, 1]];
    const countries = { type: 'FeatureCollection', features: [
      { type: 'Feature', properties: { name: 'Big', 'ISO3166-1-Alpha-2': 'BG' }, geometry: { type: 'MultiPolygon', coordinates: [[square], [islet]] } },
      { type: 'Feature', properties: { name: 'Islet' }, geometry: { type: 'Polygon', coordinates: [islet] } },
    ] } as never;
    const thin = thinCountryShapes(countries);
    const [big, small] = thin.features;
    const [bigRing, bigIslet] = (big!.geometry as { coordinates: number[][][][] }).coordinates.map((p) => p[0]!);
    expect(bigRing!.length).toBeLessThan(10);
    expect(bigRing!.every(([x, y]) => square.some(([a, b]) => a === x && b === y))).toBe(true);
    expect(bigRing![0]).toEqual(bigRing!.at(-1));
    expect(bigIslet).toEqual(islet);
    expect((small!.geometry as { coordinates: number[][][] }).coordinates[0]).toEqual(islet);
    expect(thin.features.map((f) => f.properties)).toEqual([{ name: 'Big', 'ISO3166-1-Alpha-2': 'BG' }, { name: 'Islet' }]);
  });

  it('draws the happiness choropleth only with shapes and scores, and escapes its tooltip', () => {
    const layers = { ...allOff(), happiness: true };
    const countries = { type: 'FeatureCollection', features: [{ type: 'Feature', properties: { name: '<b>Fin</b>', 'ISO3166-1-Alpha-2': 'FI' }, geometry: { type: 'Polygon', coordinates: [[[20, 60], [30, 60], [30, 70], [20, 60]]] } }] } as const;
    const data = emptyDynamicData();
    expect(ids(ctx({ variant: 'happy', layers, data, countries: countries as never }))).not.toContain('happiness-choropleth-layer');
    data.happinessScores = { FI: 7.736 };
    expect(ids(ctx({ variant: 'happy', layers, data }))).not.toContain('happiness-choropleth-layer');
    expect(ids(ctx({ variant: 'happy', layers, data, countries: countries as never }))).toContain('happiness-choropleth-layer');
    expect(tooltipHtml('happiness-choropleth-layer', { properties: { name: '<b>Fin</b>', score: 7.736 } })).toContain('<strong>&lt;b&gt;Fin&lt;/b&gt;</strong><br>Happiness: 7.7/10');
  });

  it.each([
    ['flight', 'militaryFlightClusters', 'flights', 'lastSeen', 'flightCount'],
    ['vessel', 'militaryVesselClusters', 'vessels', 'lastAisUpdate', 'vesselCount'],
  ] as const)('drops military %s clusters whose members are all older than the range', (kind, dataKey, membersKey, timeKey, countKey) => {
    const now = Date.parse('2026-01-01T12:00:00Z');
    const data = emptyDynamicData();
    data[dataKey] = [
      { id: 'old', lat: 50, lon: 20, [membersKey]: [{ [timeKey]: now - 9e6 }] },
      { id: 'recent', lat: 51, lon: 21, [membersKey]: [{ [timeKey]: now - 60_000 }, { [timeKey]: now - 9e6 }] },
      { id: 'unlisted', lat: 52, lon: 22, count: 3 },
    ];
    const layers = { ...allOff(), military: true };
    const layer = buildLayers(ctx({ layers, data, now, timeRange: '1h' })).find((l) => l.id === `military-${kind}-clusters-layer`)!;
    const drawn = layer.props.data as { id: string; count: number }[];
    expect(drawn.map((c) => [c.id, c.count])).toEqual([['recent', 1], ['unlisted', 3]]);
    expect(drawn[0]).toMatchObject({ [countKey]: 1 });
  });

  it('keeps the night polygon until it is recomputed or the theme changes, outlined 1 px', () => {
    const cache = new LayerCache();
    const layers = { ...allOff(), dayNight: true };
    const night = (over: Partial<BuildContext>) => buildLayers(ctx({ layers, cache, nightTime: 1_000, ...over })).find((l) => l.id === 'day-night-layer')!;
    const first = night({});
    expect(night({ now: Date.now() + 5_000 })).toBe(first);
    expect(first.props).toMatchObject({ pickable: false, stroked: true, getFillColor: [0, 0, 20, 55], getLineColor: [200, 200, 255, 25], lineWidthMinPixels: 1 });
    expect(night({ theme: 'light' }).props).toMatchObject({ getFillColor: [0, 0, 40, 35], getLineColor: [100, 100, 100, 40] });
    expect(night({ nightTime: 301_000 })).not.toBe(first);
  });

  it('drops the cached layers of a build that no longer draws them, so a switched-off layer keeps no data', () => {
    const cache = new LayerCache();
    const build = (layers: ReturnType<typeof allOff>) => {
      cache.beginBuild();
      const drawn = buildLayers(ctx({ layers, cache, nightTime: 1_000 }));
      cache.endBuild();
      return drawn;
    };
    const night = build({ ...allOff(), dayNight: true, cables: true }).find((l) => l.id === 'day-night-layer');
    const withBoth = cache.size;
    build({ ...allOff(), cables: true });
    expect(cache.size).toBeLessThan(withBoth);
    // switched on again, the layer is built afresh rather than taken from the cache
    expect(build({ ...allOff(), dayNight: true, cables: true }).find((l) => l.id === 'day-night-layer')).not.toBe(night);
    expect(cache.size).toBe(withBoth);
  });

  it('rebuilds the cable layer when a health status changes, not only the set of cables', () => {
    const cache = new LayerCache();
    const layers = { ...allOff(), cables: true };
    const data = emptyDynamicData();
    data.cableHealth = { marea: { status: 'degraded' } };
    const first = buildLayers(ctx({ layers, data, cache })).find((l) => l.id === 'cables-layer');
    const same = buildLayers(ctx({ layers, data: { ...data, cableHealth: { marea: { status: 'degraded' } } }, cache })).find((l) => l.id === 'cables-layer');
    expect(same).toBe(first);
    const changed = buildLayers(ctx({ layers, data: { ...data, cableHealth: { marea: { status: 'fault' } } }, cache })).find((l) => l.id === 'cables-layer');
    expect(changed).not.toBe(first);
  });
});

describe('SVG label de-cluttering', () => {
  const box = (x: number, priority: number) => ({ x, y: 0, width: 40, height: 12, priority });
  it('hides or dims labels overlapping a higher one below zoom 2, and keeps all from zoom 2', () => {
    expect(declutterLabels([box(0, 5), box(10, 2), box(20, 4), box(500, 2)], 1)).toEqual(['show', 'hide', 'dim', 'show']);
    expect(declutterLabels([box(0, 5), box(10, 2)], 2.5)).toEqual(['show', 'show']);
  });
});
