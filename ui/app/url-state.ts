// The main window's URL state ("view", "zoom", "lat", "lon", "timeRange", "layers", "country", "c") and the
// share URL built the other way round. Hostile values are dropped, never passed on.
import type { RegionView, TimeRange } from './app-context';
import { URL_SETTABLE_LAYERS, isMapLayerKey, type MapLayers } from './map-layer-defaults';
import { isTimeRange, isViewKey, wrapLongitude } from '../map/map-config';

export interface UrlState {
  view?: RegionView;
  zoom?: number;
  lat?: number;
  lon?: number;
  timeRange?: TimeRange;
  layers?: MapLayers;
  country?: string;
}

function finite(raw: string | null): number | undefined {
  if (raw === null || raw.trim() === '') return undefined;
  const n = Number(raw);
  return Number.isFinite(n) ? n : undefined;
}

const clamp = (n: number, min: number, max: number) => Math.min(max, Math.max(min, n));

/** A two-letter country code, upper-cased; anything else is not a country. */
export function parseCountryCode(raw: string | null | undefined): string | undefined {
  if (typeof raw !== 'string') return undefined;
  const code = raw.trim();
  return /^[A-Za-z]{2}$/.test(code) ? code.toUpperCase() : undefined;
}

export function parseUrlState(search: string, currentLayers: MapLayers): UrlState {
  const params = new URLSearchParams(search);
  const state: UrlState = {};
  const view = params.get('view');
  if (isViewKey(view)) state.view = view;
  const zoom = finite(params.get('zoom'));
  if (zoom !== undefined) state.zoom = clamp(zoom, 1, 10);
  // a centre is a pair: one coordinate alone says nothing; a longitude past 180 is the same meridian wrapped
  const lat = finite(params.get('lat'));
  const lon = finite(params.get('lon'));
  if (lat !== undefined && lon !== undefined) {
    state.lat = clamp(lat, -90, 90);
    state.lon = wrapLongitude(lon);
  }
  const timeRange = params.get('timeRange');
  if (isTimeRange(timeRange)) state.timeRange = timeRange;
  const country = parseCountryCode(params.get('country'));
  if (country) state.country = country;
  if (params.has('layers')) {
    const raw = params.get('layers') ?? '';
    const listed = new Set(raw === 'none' ? [] : raw.split(',').map((s) => s.trim()).filter(isMapLayerKey));
    const layers = { ...currentLayers };
    for (const key of URL_SETTABLE_LAYERS) layers[key] = listed.has(key);
    state.layers = layers;
  }
  return state;
}

export interface ShareState {
  center?: { lat: number; lon: number } | null;
  zoom: number;
  view?: RegionView;
  timeRange?: TimeRange;
  layers: MapLayers;
  country?: string | null;
}

/** Origin and path of the document followed by the current view as query parameters. */
export function buildShareUrl(base: string, state: ShareState): string {
  const params = new URLSearchParams();
  if (state.center) {
    params.set('lat', state.center.lat.toFixed(4));
    params.set('lon', state.center.lon.toFixed(4));
  }
  params.set('zoom', state.zoom.toFixed(2));
  if (state.view) params.set('view', state.view);
  if (state.timeRange) params.set('timeRange', state.timeRange);
  const on = URL_SETTABLE_LAYERS.filter((key) => state.layers[key]);
  params.set('layers', on.length > 0 ? on.join(',') : 'none');
  if (state.country) params.set('country', state.country);
  return `${base}?${params.toString()}`;
}
