// The map's controls in jsdom: the attribution line and the legend following the theme.
import { describe, expect, it } from 'vitest';
import { basemapAttribution, MapControls } from './map-controls';
import { MAP_LAYER_KEYS, type MapLayers } from './map-config';

describe('map controls', () => {
  it('credits the bundled boundaries, or the tile service with links that open outside the app', () => {
    const text = (nodes: (Node | string)[]) => nodes.map((n) => (typeof n === 'string' ? n : n.textContent)).join('');
    expect(text(basemapAttribution(false))).toBe('Boundaries: Natural Earth');
    const remote = basemapAttribution(true);
    expect(text(remote)).toBe('© CARTO © OpenStreetMap contributors');
    const links = remote.filter((n): n is HTMLAnchorElement => n instanceof HTMLAnchorElement);
    expect(links.map((a) => [a.getAttribute('href'), a.target, a.rel])).toEqual([
      ['https://carto.com/attributions', '_blank', 'noopener noreferrer'],
      ['https://www.openstreetmap.org/copyright', '_blank', 'noopener noreferrer'],
    ]);
  });

  it('recolours the legend for the light theme, names the collapse button by what it does, closes the guide on Escape', () => {
    const host = document.createElement('div');
    const layers = Object.fromEntries(MAP_LAYER_KEYS.map((k) => [k, false])) as MapLayers;
    const noop = () => {};
    const controls = new MapControls(host, 'full', layers, '7d', 'global', { onToggle: noop, onTimeRange: noop, onView: noop, onZoom: noop }, 'dark');
    const monitoring = () => [...host.querySelectorAll<HTMLElement>('.legend-item')].find((i) => i.textContent === 'Monitoring')!.querySelector<HTMLElement>('.legend-shape')!.style.color;
    expect(monitoring()).toBe('rgb(255, 255, 0)');
    controls.drawLegend('light');
    expect(monitoring()).toBe('rgb(180, 120, 0)');
    const collapse = host.querySelector<HTMLButtonElement>('.toggle-collapse')!;
    expect(collapse.title).toBe('Collapse');
    collapse.click();
    expect(collapse.title).toBe('Expand');
    host.querySelector<HTMLButtonElement>('.layer-help-btn')!.click();
    expect(host.querySelector('.layer-guide')).not.toBeNull();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(host.querySelector('.layer-guide')).toBeNull();
    controls.destroy();
  });

  it('toggle states: ready with data is active, on without data is not ready, and a layer switched on again over its data is active', () => {
    const host = document.createElement('div');
    const layers = Object.fromEntries(MAP_LAYER_KEYS.map((k) => [k, false])) as MapLayers;
    const noop = () => {};
    const controls = new MapControls(host, 'full', layers, '7d', 'global', { onToggle: noop, onTimeRange: noop, onView: noop, onZoom: noop }, 'dark');
    const row = (key: string) => host.querySelector<HTMLElement>(`.layer-toggle[data-layer="${key}"]`)!;
    controls.setChecked('weather', true);
    controls.setReady('weather', true, false);
    expect([row('weather').classList.contains('not-ready'), row('weather').title]).toEqual([true, 'No data for this layer yet']);
    controls.setLoading('weather', true);
    expect(row('weather').classList.contains('not-ready')).toBe(false);
    controls.setReady('weather', true, true);
    expect(row('weather').className).toBe('layer-toggle active');
    controls.setChecked('weather', false);
    expect(row('weather').className).toBe('layer-toggle');
    controls.setChecked('weather', true);
    expect(row('weather').className).toBe('layer-toggle active');
    controls.destroy();
  });
});
