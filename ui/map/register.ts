// Plugs the map into the shell: the map section's factory builds a MapContainer and keeps the App's layer
// record and stored choice in step with the toggles.
import { registerMapFactory } from '../app/app-modules';
import { saveToStorage } from '../app/runtime-seam';
import { LAYERS_STORAGE_KEY } from '../app/map-layer-defaults';
import { resolveVariant } from '../app/variant';
import { MapContainer } from './map-container';
import type { BasemapConfig } from './map-config';
import { calculateCountryScore } from '../analysis/cii';

/**
 * A vector-tile basemap service, compiled in when the build sets VITE_MAP_STYLE_DARK / VITE_MAP_STYLE_LIGHT
 * (style addresses); without them, or when the service fails, the map draws its bundled local style.
 */
function configuredBasemap(): BasemapConfig | undefined {
  const env = (import.meta as unknown as { env?: Record<string, string | undefined> }).env ?? {};
  const pick = (v: string | undefined) => (v && /^https:\/\//.test(v) ? v : undefined);
  const basemap = { darkStyleUrl: pick(env.VITE_MAP_STYLE_DARK), lightStyleUrl: pick(env.VITE_MAP_STYLE_LIGHT) };
  return basemap.darkStyleUrl || basemap.lightStyleUrl ? basemap : undefined;
}

registerMapFactory((container, options, ctx) => {
  const variant = resolveVariant(document.documentElement.dataset.variant ?? null);
  const params = new URLSearchParams(location.search);
  const forced = params.get('map');
  const map = new MapContainer(container, { zoom: options.zoom, view: options.view, layers: options.layers, timeRange: options.timeRange }, {
    variant, mode: forced === 'svg' || forced === 'webgl' ? forced : undefined, basemap: configuredBasemap(),
  });
  map.setOnLayerChange((key, on) => {
    ctx.mapLayers[key] = on;
    saveToStorage(LAYERS_STORAGE_KEY, ctx.mapLayers);
  });
  map.onTimeRangeChanged((range) => { ctx.currentTimeRange = range; });
  // hotspot escalation reads the instability of each hotspot's countries
  map.initEscalationGetters({ ciiScore: (code) => calculateCountryScore(code) });
  // until the country brief takes over this callback, a clicked country is at least highlighted
  map.onCountryClicked((click) => {
    if (click.code) map.highlightCountry(click.code);
    else map.clearCountryHighlight();
    // the analyses open the country's instability detail from this
    if (click.code) window.dispatchEvent(new CustomEvent('ov:country-clicked', { detail: click }));
  });
  // the shell marks the page "animations-paused" while it is hidden or the user is idle: the map stops drawing
  // (and its pulse and day/night timers) until then, replaying one pending render on resume
  // (and so does a map section the user has hidden)
  const section = container.closest<HTMLElement>('#mapSection');
  const followPause = () => map.setRenderPaused(document.body.classList.contains('animations-paused') || !!section?.classList.contains('hidden'));
  const pauseObserver = new MutationObserver(followPause);
  pauseObserver.observe(document.body, { attributes: true, attributeFilter: ['class'] });
  if (section) pauseObserver.observe(section, { attributes: true, attributeFilter: ['class'] });
  followPause();
  const destroyMap = map.destroy.bind(map);
  map.destroy = () => { pauseObserver.disconnect(); destroyMap(); };
  // benchmarks and diagnostics reach the map through this URL flag; the normal page exposes nothing
  if (params.has('mapbench')) (window as unknown as { __orvaneMap?: MapContainer }).__orvaneMap = map;
  return map as unknown as ReturnType<Parameters<typeof registerMapFactory>[0]>;
});
