import type { Plugin } from 'vite';
import type { FeatureCollection } from 'geojson';
export function buildCountriesGeoJSON(): FeatureCollection;
export function countriesGeoJsonPlugin(): Plugin;
