// Map layer keys, each variant's default layer maps, and the layers a shared URL may set.
import type { Variant } from './variant';

export const MAP_LAYER_KEYS = [
  'iranAttacks', 'gpsJamming', 'conflicts', 'bases', 'cables', 'pipelines', 'hotspots', 'ais', 'nuclear', 'irradiators',
  'sanctions', 'weather', 'economic', 'waterways', 'outages', 'cyberThreats', 'datacenters', 'protests', 'flights',
  'military', 'natural', 'spaceports', 'minerals', 'fires', 'ucdpEvents', 'displacement', 'climate', 'startupHubs',
  'cloudRegions', 'accelerators', 'techHQs', 'techEvents', 'stockExchanges', 'financialCenters', 'centralBanks',
  'commodityHubs', 'gulfInvestments', 'positiveEvents', 'kindness', 'happiness', 'speciesRecovery',
  'renewableInstallations', 'tradeRoutes', 'dayNight',
] as const;
export type MapLayerKey = (typeof MAP_LAYER_KEYS)[number];
export type MapLayers = Record<MapLayerKey, boolean>;

export const LAYERS_STORAGE_KEY = 'orvane-layers';

/** Layers a share URL can switch; the others keep their stored value when a URL sets layers. */
export const URL_SETTABLE_LAYERS: readonly MapLayerKey[] = [
  'conflicts', 'bases', 'cables', 'pipelines', 'hotspots', 'ais', 'nuclear', 'irradiators', 'sanctions', 'weather',
  'economic', 'waterways', 'outages', 'cyberThreats', 'datacenters', 'protests', 'flights', 'military', 'natural',
  'spaceports', 'minerals', 'fires', 'ucdpEvents', 'displacement', 'climate', 'startupHubs', 'cloudRegions',
  'accelerators', 'techHQs', 'techEvents', 'tradeRoutes', 'iranAttacks', 'gpsJamming',
];

/** Off at every start of the positive-news variant, whatever is stored. */
export const HAPPY_FORCED_OFF: readonly MapLayerKey[] = [
  'conflicts', 'bases', 'hotspots', 'nuclear', 'irradiators', 'sanctions', 'military', 'protests', 'pipelines',
  'waterways', 'ais', 'flights', 'spaceports', 'minerals', 'natural', 'fires', 'outages', 'cyberThreats', 'weather',
  'economic', 'cables', 'datacenters', 'ucdpEvents', 'displacement', 'climate', 'iranAttacks',
];

/** Off in the technology variant when a share URL sets layers. */
export const TECH_URL_FORCED_OFF: readonly MapLayerKey[] = [
  'conflicts', 'bases', 'hotspots', 'nuclear', 'irradiators', 'sanctions', 'military', 'protests', 'pipelines',
  'waterways', 'ais', 'flights', 'spaceports', 'minerals',
];

const WIDE_ON: Record<Variant, MapLayerKey[]> = {
  full: ['iranAttacks', 'conflicts', 'bases', 'hotspots', 'nuclear', 'sanctions', 'weather', 'economic', 'waterways', 'outages', 'military', 'natural'],
  tech: ['cables', 'weather', 'economic', 'outages', 'datacenters', 'natural', 'startupHubs', 'cloudRegions', 'techHQs', 'techEvents'],
  finance: ['cables', 'pipelines', 'sanctions', 'weather', 'economic', 'waterways', 'outages', 'natural', 'stockExchanges', 'financialCenters', 'centralBanks', 'tradeRoutes'],
  happy: ['positiveEvents', 'kindness', 'happiness', 'speciesRecovery', 'renewableInstallations'],
};

const NARROW_ON: Record<Variant, MapLayerKey[]> = {
  full: ['iranAttacks', 'conflicts', 'hotspots', 'sanctions', 'weather', 'outages', 'natural'],
  tech: ['outages', 'datacenters', 'natural', 'startupHubs', 'techEvents'],
  finance: ['economic', 'outages', 'natural', 'stockExchanges', 'centralBanks'],
  happy: WIDE_ON.happy,
};

function layerMap(on: readonly MapLayerKey[]): MapLayers {
  const layers = {} as MapLayers;
  for (const key of MAP_LAYER_KEYS) layers[key] = on.includes(key);
  return layers;
}

/** A fresh default layer map for the variant and screen width class. */
export function getDefaultLayers(variant: Variant, narrow: boolean): MapLayers {
  return layerMap((narrow ? NARROW_ON : WIDE_ON)[variant]);
}

export function isMapLayerKey(value: string): value is MapLayerKey {
  return (MAP_LAYER_KEYS as readonly string[]).includes(value);
}

/** Freshness-tracker source ids that follow a layer switch. */
export const LAYER_DATA_SOURCES: Partial<Record<MapLayerKey, string[]>> = {
  military: ['opensky', 'wingbits'],
  ais: ['ais'],
  natural: ['usgs'],
  weather: ['weather'],
  outages: ['outages'],
  cyberThreats: ['cyber_threats'],
  protests: ['acled', 'gdelt_doc'],
  ucdpEvents: ['ucdp_events'],
  displacement: ['unhcr'],
  climate: ['climate'],
};
