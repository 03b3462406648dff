// The map's fixed vocabulary: view presets, zoom thresholds, time ranges, the asynchronous layers and the
// basemap sources. Plain data, read by both maps, the toggles and the tests.
import type { MapLayerKey, MapLayers } from '../app/map-layer-defaults';
import type { RegionView, TimeRange } from '../app/app-context';

export type { MapLayerKey, MapLayers, RegionView, TimeRange };
export { MAP_LAYER_KEYS } from '../app/map-layer-defaults';

export interface MapState {
  zoom: number;
  pan: { x: number; y: number };
  view: RegionView;
  layers: MapLayers;
  timeRange: TimeRange;
}

export const TIME_RANGE_MS: Record<TimeRange, number> = {
  '1h': 3_600_000, '6h': 21_600_000, '24h': 86_400_000, '48h': 172_800_000, '7d': 604_800_000, all: Infinity,
};
export const TIME_RANGES = Object.keys(TIME_RANGE_MS) as TimeRange[];

export interface ViewPreset { lon: number; lat: number; zoom: number; svg: { zoom: number; x: number; y: number } }

export const VIEW_PRESETS: Record<RegionView, ViewPreset> = {
  global: { lon: 0, lat: 20, zoom: 1.5, svg: { zoom: 1, x: 0, y: 0 } },
  america: { lon: -95, lat: 38, zoom: 3, svg: { zoom: 1.8, x: 180, y: 30 } },
  mena: { lon: 45, lat: 28, zoom: 3.5, svg: { zoom: 3.5, x: -100, y: 50 } },
  eu: { lon: 15, lat: 50, zoom: 3.5, svg: { zoom: 2.4, x: -30, y: 100 } },
  asia: { lon: 105, lat: 35, zoom: 3, svg: { zoom: 2, x: -320, y: 40 } },
  latam: { lon: -60, lat: -15, zoom: 3, svg: { zoom: 2, x: 120, y: -100 } },
  africa: { lon: 20, lat: 5, zoom: 3, svg: { zoom: 2.2, x: -40, y: -30 } },
  oceania: { lon: 135, lat: -25, zoom: 3.5, svg: { zoom: 2.2, x: -420, y: -100 } },
};
export const VIEW_KEYS = Object.keys(VIEW_PRESETS) as RegionView[];

/** Minimum zoom of the WebGL map per layer; layers without an entry always draw when on. */
export const DECKGL_ZOOM_THRESHOLDS: Partial<Record<MapLayerKey, number>> = {
  bases: 3, nuclear: 3, irradiators: 4, spaceports: 3, economic: 3,
};
/** Below this zoom data centres draw as clusters. */
export const DATACENTER_SINGLE_ZOOM = 5;

/** SVG map: minimum zoom and zoom from which labels show. */
export const LAYER_ZOOM_THRESHOLDS: Partial<Record<MapLayerKey, { minZoom: number; showLabels?: number }>> = {
  bases: { minZoom: 3, showLabels: 5 },
  nuclear: { minZoom: 2 },
  conflicts: { minZoom: 1, showLabels: 3 },
  economic: { minZoom: 2 },
  natural: { minZoom: 1, showLabels: 2 },
};

export const ASYNC_DATA_LAYERS: ReadonlySet<MapLayerKey> = new Set(['natural', 'weather', 'outages', 'ais', 'protests', 'flights', 'military', 'techEvents']);

export const MAX_CLUSTER_LEAVES = 200;

/**
 * Basemap sources. The default is the local style built from the bundled country shapes, so the map works
 * with no network; a vector-tile style address is used only when configured, and any failure falls back.
 */
export interface BasemapConfig { darkStyleUrl?: string; lightStyleUrl?: string }

const own = (o: object, k: string) => Object.prototype.hasOwnProperty.call(o, k);
export const isViewKey = (v: unknown): v is RegionView => typeof v === 'string' && own(VIEW_PRESETS, v);
export const isTimeRange = (v: unknown): v is TimeRange => typeof v === 'string' && own(TIME_RANGE_MS, v);

/** Longitude wrapped into -180..180 (a camera may report 190 after panning east). */
export function wrapLongitude(lon: number): number {
  if (!Number.isFinite(lon)) return 0;
  const wrapped = ((((lon + 180) % 360) + 360) % 360) - 180;
  return wrapped === -180 && lon > 0 ? 180 : wrapped;
}

/** Latitude the camera can show (Mercator stops short of the poles). */
export const clampCameraLatitude = (lat: number) => Math.max(-85, Math.min(85, Number.isFinite(lat) ? lat : 0));

/** WebGL map when WebGL 2 exists and the screen is wide or the device has (or does not report) 3 GB+. */
export function shouldUseWebGL(opts: { hasWebGL2: boolean; width: number; deviceMemory?: number }): boolean {
  if (!opts.hasWebGL2) return false;
  return opts.width > 768 || opts.deviceMemory === undefined || opts.deviceMemory >= 3;
}
