// The SVG map in jsdom: pausing holds renders back and replays one on resume, the base is drawn once per size,
// the point layers (weather at its centroid, quakes, headlines) become markers, and opening a hotspot, conflict
// or irradiator from elsewhere centres on it.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { geoArea } from 'd3';
import { SvgMap, zonePolygon } from './svg-map';
import { MAP_LAYER_KEYS, type MapLayers } from './map-config';
import { STATIC_DATA } from './map-data';
import type { Variant } from '../app/variant';

const allOff = () => Object.fromEntries(MAP_LAYER_KEYS.map((k) => [k, false])) as MapLayers;
let map: SvgMap | null = null;

async function openMap(layers: Partial<MapLayers>, variant: Variant = 'full'): Promise<{ map: SvgMap; container: HTMLElement }> {
  const container = document.createElement('div');
  document.body.append(container);
  map = new SvgMap(container, { layers: { ...allOff(), ...layers }, zoom: 1 }, { variant, theme: 'dark' });
  await vi.waitFor(() => expect(container.querySelector('.svg-map-viewport')!.getAttribute('data-map-ready')).toBe('1'), { timeout: 10_000 });
  return { map, container };
}

const markers = (container: HTMLElement, cls: string) => container.querySelectorAll(`.svg-marker.${cls}`);

afterEach(() => {
  map?.destroy();
  map = null;
  document.body.textContent = '';
});

describe('SVG map', () => {
  it('holds renders back while paused and replays one on resume', async () => {
    const { map, container } = await openMap({ natural: true });
    map.setRenderPaused(true);
    map.setEarthquakes([{ lat: 35, lon: 139, magnitude: 6.2, place: 'Honshu', occurredAt: Date.now() }]);
    await new Promise((r) => setTimeout(r, 250));
    expect(markers(container, 'svg-quake')).toHaveLength(0);
    map.setRenderPaused(false);
    await vi.waitFor(() => expect(markers(container, 'svg-quake')).toHaveLength(1));
  });

  it('draws the base once per size, whatever the layers and data do', async () => {
    const { map, container } = await openMap({});
    const draws = map.baseDraws;
    map.setLayers({ cables: true, conflicts: true });
    map.highlightAssets([{ type: 'cable', id: STATIC_DATA.cables[0]!.id }]);
    map.setEarthquakes([]);
    expect(map.baseDraws).toBe(draws);
    expect(container.querySelectorAll('.svg-cable.highlighted').length).toBeGreaterThan(0);
    expect(container.querySelectorAll('.svg-conflict').length).toBe(STATIC_DATA.conflicts.length);
    map.setLayers({ cables: false });
    expect(container.querySelectorAll('.svg-cable')).toHaveLength(0);
  });

  it('fills conflict zones inside their outline whichever way the outline runs', () => {
    for (const zone of STATIC_DATA.conflicts) {
      expect(geoArea(zonePolygon(zone.coords)), zone.id).toBeLessThan(0.1);
      expect(geoArea(zonePolygon([...zone.coords].reverse())), zone.id).toBeLessThan(0.1);
    }
  });

  it('draws point layers as markers, weather at its centroid, with escaped labels', async () => {
    const { map, container } = await openMap({ weather: true, outages: true });
    map.setWeatherAlerts([
      { event: '<b>Storm</b>', severity: 'Extreme', centroid: [-90, 30], onset: new Date().toISOString() },
      { event: 'No place', severity: 'Severe' },
    ]);
    map.setOutages([{ lat: 10, lon: 10, country: 'X', pubDate: Date.now() - 30 * 86_400_000 }]); // older than 7 days
    map.setNewsLocations([{ lat: 48.8, lon: 2.3, title: 'Headline', timestamp: Date.now() }]);
    await vi.waitFor(() => expect(markers(container, 'svg-weather')).toHaveLength(1));
    const label = container.querySelector('.svg-weather .svg-marker-label')!;
    expect(label.textContent).toBe('<b>Storm</b>');
    expect(label.querySelector('b')).toBeNull();
    expect(markers(container, 'svg-outage')).toHaveLength(0);
    expect(markers(container, 'svg-news')).toHaveLength(1);
  });

  it('draws nothing for a layer that is on but has no toggle in the variant, until the application opens it', async () => {
    const { map, container } = await openMap({ weather: true, pipelines: true, outages: true }, 'tech');
    map.setWeatherAlerts([{ event: 'Storm', severity: 'Extreme', centroid: [-90, 30], onset: new Date().toISOString() }]);
    map.setOutages([{ lat: 10, lon: 10, country: 'X', pubDate: Date.now() }]);
    await vi.waitFor(() => expect(markers(container, 'svg-outage')).toHaveLength(1));
    expect(markers(container, 'svg-weather')).toHaveLength(0);
    expect(container.querySelectorAll('.svg-pipeline')).toHaveLength(0);
    expect(map.getState().layers.weather).toBe(true); // the stored choice itself is kept
    map.setLayers({ pipelines: false });
    map.enableLayer('pipelines'); // a related asset opened from a story
    expect(container.querySelectorAll('.svg-pipeline').length).toBeGreaterThan(0);
  });

  it('hands a clicked hotspot to the hotspot callback, and a click on the map to the country callback', async () => {
    const { map, container } = await openMap({ hotspots: true });
    const hotspots: unknown[] = [];
    const countries: unknown[] = [];
    map.onHotspotClicked((h) => hotspots.push(h));
    map.onCountryClicked((c) => countries.push(c));
    const click = (el: Element) => {
      el.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0, clientX: 5, clientY: 5 }));
      el.dispatchEvent(new MouseEvent('mouseup', { bubbles: true, button: 0, clientX: 5, clientY: 5 }));
    };
    await vi.waitFor(() => expect(markers(container, 'svg-hotspot').length).toBeGreaterThan(0));
    click(markers(container, 'svg-hotspot')[0]!);
    expect(hotspots).toHaveLength(1);
    expect(STATIC_DATA.hotspots).toContain(hotspots[0]);
    expect(countries).toHaveLength(0);
    click(container.querySelector('.svg-map-base')!);
    expect(countries).toHaveLength(1);
    expect(hotspots).toHaveLength(1);
  });

  it('opens hotspots, conflict zones and irradiators from elsewhere by centring on them', async () => {
    const { map } = await openMap({});
    const centred: number[][] = [];
    map.setCenter = (lat: number, lon: number) => { centred.push([lat, lon]); };
    const clicked: unknown[] = [];
    map.onHotspotClicked((h) => clicked.push(h));
    const hotspot = STATIC_DATA.hotspots[0]!;
    const zone = STATIC_DATA.conflicts[0]!;
    const irradiator = STATIC_DATA.irradiators[0]!;
    map.triggerHotspotClick(hotspot.id);
    map.triggerConflictClick(zone.id);
    map.triggerIrradiatorClick(irradiator.id);
    map.triggerHotspotClick('no-such-hotspot');
    expect(centred).toEqual([[hotspot.lat, hotspot.lon], [zone.center[1], zone.center[0]], [irradiator.lat, irradiator.lon]]);
    expect(clicked).toEqual([hotspot]);
  });
});
