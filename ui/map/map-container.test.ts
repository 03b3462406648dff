// The map engine loads as a chunk of its own and starts after the first paint: whatever callers hand over
// before it runs (camera, layers, data, toggle states) must reach the map that takes over.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { MapContainer } from './map-container';
import { MAP_LAYER_KEYS, type MapLayers } from './map-config';

const allOff = () => Object.fromEntries(MAP_LAYER_KEYS.map((k) => [k, false])) as MapLayers;
let map: MapContainer | null = null;

afterEach(() => {
  map?.destroy();
  map = null;
  document.body.textContent = '';
});

describe('map start', () => {
  it('hands camera, layers, data and toggle states given before the start to the map that takes over', async () => {
    const container = document.createElement('div');
    document.body.append(container);
    map = new MapContainer(container, { layers: allOff(), zoom: 1 }, { variant: 'full', mode: 'svg' });
    const states: unknown[] = [];
    map.onStateChanged((s) => states.push(s));

    expect(container.children).toHaveLength(0);  // nothing drawn in the first frame
    map.setLayers({ natural: true });
    map.setEarthquakes([{ lat: 35, lon: 139, magnitude: 6.2, place: 'Honshu', occurredAt: Date.now() }]);
    map.setCenter(48.85, 2.35, 3);
    map.hideLayerToggle('cables');
    map.setView('eu');
    expect(map.getState()).toMatchObject({ view: 'eu', layers: { natural: true } });
    expect(states).toHaveLength(1);

    await vi.waitFor(() => expect(container.querySelector('.svg-map-viewport')?.getAttribute('data-map-ready')).toBe('1'), { timeout: 10_000 });
    expect(map.getState()).toMatchObject({ view: 'eu', layers: { natural: true, cables: false } });
    await vi.waitFor(() => expect(container.querySelectorAll('.svg-marker.svg-quake')).toHaveLength(1));
    expect(container.querySelector('[data-layer="cables"]')!.classList.contains('hidden')).toBe(true);
  });

  it('starts nothing once destroyed before the start', async () => {
    const container = document.createElement('div');
    document.body.append(container);
    map = new MapContainer(container, { layers: allOff() }, { variant: 'full', mode: 'svg' });
    map.destroy();
    map = null;
    await new Promise((r) => setTimeout(r, 700));
    expect(container.children).toHaveLength(0);
  });
});
