// The infrastructure section of the country brief: around the centre of the country's box, the nearest
// pipelines, cables, data centres, bases and nuclear sites (3 per type) and ports (5) within 600 km. Pure: the
// datasets come in (the map's by default).
import { GULF_BOXES } from '../map/country-geometry';
import { PORTS } from '../map/datasets/ports';
import { RELATED_ASSET_RANGE_KM, type RelatedAssetData, type RelatedAssetType, greatCircleKm, mapAssetData } from '../news/related-assets';

type Box = readonly [north: number, south: number, east: number, west: number];

/** Boxes of the countries whose brief has an infrastructure section: the Gulf ones and the large players. */
export const COUNTRY_BOXES: Readonly<Record<string, Box>> = {
  ...Object.fromEntries(GULF_BOXES.map(([code, n, s, e, w]) => [code, [n, s, e, w] as const])),
  CN: [53.6, 18.2, 134.8, 73.5], TW: [25.3, 21.9, 122, 120], JP: [45.5, 24.2, 153.9, 122.9], KR: [38.6, 33.1, 131.9, 124.6],
  KP: [43, 37.7, 130.7, 124.2], IN: [35.5, 6.7, 97.4, 68.2], PK: [37, 24, 77, 61], AF: [38.5, 29.4, 74.9, 60.5],
  UA: [52.4, 44.4, 40.2, 22.1], RU: [82, 41.2, 180, 19.6], BY: [56.2, 51.3, 32.8, 23.2], PL: [54.8, 49, 24.1, 14.1],
  EG: [31.7, 22, 36.9, 25], LY: [33, 19.5, 25, 9.4], SD: [22, 8.7, 38.6, 21.8], US: [49, 24.5, -66.9, -125],
  GB: [58.7, 49.9, 1.8, -8.2], DE: [55.1, 47.3, 15, 5.9], FR: [51.1, 41.3, 9.6, -5.1], TR: [42.1, 36, 44.8, 26],
  BR: [5.3, -33.8, -34.8, -73.9],
};

export type InfrastructureType = RelatedAssetType | 'port';
export interface NearbyAsset { type: InfrastructureType; name: string; distanceKm: number }

export const INFRASTRUCTURE_ORDER: readonly InfrastructureType[] = ['pipeline', 'cable', 'datacenter', 'base', 'nuclear', 'port'];
export const INFRASTRUCTURE_MARKS: Readonly<Record<InfrastructureType, string>> = {
  pipeline: '🔌', cable: '🌐', datacenter: '🖥️', base: '🏛️', nuclear: '☢️', port: '⚓',
};
const LIMIT: Readonly<Record<InfrastructureType, number>> = { pipeline: 3, cable: 3, datacenter: 3, base: 3, nuclear: 3, port: 5 };

export function boxCentre(code: string): { lat: number; lon: number } | null {
  const box = COUNTRY_BOXES[code];
  return box ? { lat: (box[0] + box[1]) / 2, lon: (box[2] + box[3]) / 2 } : null;
}

/** Nearby assets grouped in the fixed type order, nearest first in each group; [] for a country without a box. */
export function nearbyInfrastructure(
  code: string,
  data: RelatedAssetData = mapAssetData(),
  ports: readonly { name: string; lat: number; lon: number }[] = PORTS,
): NearbyAsset[] {
  const centre = boxCentre(code);
  if (!centre) return [];
  const pools: Record<InfrastructureType, readonly { name: string; lat: number; lon: number }[]> = { ...data.assets, port: ports };
  return INFRASTRUCTURE_ORDER.flatMap((type) => pools[type]
    .map((a) => ({ type, name: a.name, distanceKm: greatCircleKm(centre.lat, centre.lon, a.lat, a.lon) }))
    .filter((a) => Number.isFinite(a.distanceKm) && a.distanceKm <= RELATED_ASSET_RANGE_KM)
    .sort((a, b) => a.distanceKm - b.distanceKm)
    .slice(0, LIMIT[type]));
}
