// The default basemap: a MapLibre style drawn entirely from the bundled country shapes (land, borders,
// graticule), so the map needs no network. No symbol layers, hence no glyphs or sprites to fetch; labels
// that matter are drawn by the overlay.
import type { StyleSpecification } from 'maplibre-gl';
import type { FeatureCollection } from 'geojson';
import type { Variant } from '../app/variant';
import type { Theme } from './deck-layers';

export const BOUNDARY_SOURCE = 'country-boundaries';

interface Palette { water: string; land: string; border: string; graticule: string }

const PALETTES: Record<'default' | 'happy', Record<Theme, Palette>> = {
  default: {
    dark: { water: '#0b1219', land: '#1b232b', border: '#3b4753', graticule: '#16202a' },
    light: { water: '#d4e4ee', land: '#f4f3ef', border: '#b9c0c7', graticule: '#c8d8e2' },
  },
  happy: {
    dark: { water: '#121C2A', land: '#16202E', border: '#2c3a4d', graticule: '#1a2636' },
    light: { water: '#D4E6EC', land: '#FAFAF5', border: '#c9cfc4', graticule: '#c4dbe2' },
  },
};

export const EMPTY_FC: FeatureCollection = { type: 'FeatureCollection', features: [] };

function graticule(step = 20): FeatureCollection {
  const features: FeatureCollection['features'] = [];
  for (let lon = -180; lon <= 180; lon += step) {
    const coords: [number, number][] = [];
    for (let lat = -85; lat <= 85; lat += 5) coords.push([lon, lat]);
    features.push({ type: 'Feature', properties: {}, geometry: { type: 'LineString', coordinates: coords } });
  }
  for (let lat = -80; lat <= 80; lat += step) {
    const coords: [number, number][] = [];
    for (let lon = -180; lon <= 180; lon += 5) coords.push([lon, lat]);
    features.push({ type: 'Feature', properties: {}, geometry: { type: 'LineString', coordinates: coords } });
  }
  return { type: 'FeatureCollection', features };
}

export function localBasemapStyle(theme: Theme, variant: Variant, countries: FeatureCollection | null): StyleSpecification {
  const p = PALETTES[variant === 'happy' ? 'happy' : 'default'][theme];
  return {
    version: 8,
    name: `orvane-local-${theme}`,
    sources: {
      [BOUNDARY_SOURCE]: { type: 'geojson', data: countries ?? EMPTY_FC },
      graticule: { type: 'geojson', data: graticule() },
    },
    layers: [
      { id: 'background', type: 'background', paint: { 'background-color': p.water } },
      { id: 'graticule', type: 'line', source: 'graticule', paint: { 'line-color': p.graticule, 'line-width': 0.6 } },
      { id: 'land', type: 'fill', source: BOUNDARY_SOURCE, paint: { 'fill-color': p.land, 'fill-antialias': false } },
      { id: 'borders', type: 'line', source: BOUNDARY_SOURCE, paint: { 'line-color': p.border, 'line-width': 0.6 } },
    ],
  };
}
