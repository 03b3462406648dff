// Related assets of a story: the infrastructure types its titles name, looked up around the hotspot or
// conflict zone the titles mention most. Pure: the datasets are passed in (the map's by default).
import { AI_DATACENTERS } from '../map/datasets/ai-datacenters';
import { CONFLICT_ZONES } from '../map/datasets/conflict-zones';
import { INTEL_HOTSPOTS } from '../map/datasets/intel-hotspots';
import { MILITARY_BASES } from '../map/datasets/military-bases';
import { NUCLEAR_SITES } from '../map/datasets/nuclear-sites';
import { PIPELINES } from '../map/datasets/pipelines';
import { UNDERSEA_CABLES } from '../map/datasets/undersea-cables';
import { matchesKeyword, tokenizeTitle, type TitleTokens } from './word-match';

export type RelatedAssetType = 'pipeline' | 'cable' | 'datacenter' | 'base' | 'nuclear';
export interface RelatedAsset { type: RelatedAssetType; id: string; name: string; lat: number; lon: number; distanceKm: number }
export interface RelatedAssets { origin: { id: string; name: string; lat: number; lon: number }; assets: RelatedAsset[] }

interface Place { id: string; name: string; lat: number; lon: number; keywords: readonly string[] }
interface Point { id: string; name: string; lat: number; lon: number }
export interface RelatedAssetData { places: readonly Place[]; assets: Record<RelatedAssetType, readonly Point[]> }

export const RELATED_ASSET_RANGE_KM = 600;
const PER_TYPE = 3;
const EARTH_RADIUS_KM = 6371;

export const ASSET_TYPE_KEYWORDS: Record<RelatedAssetType, readonly string[]> = {
  pipeline: ['pipeline', 'oil pipeline', 'gas pipeline', 'fuel pipeline', 'pipeline leak', 'pipeline spill'],
  cable: ['cable', 'undersea cable', 'subsea cable', 'fiber cable', 'fiber optic', 'internet cable'],
  datacenter: ['datacenter', 'data center', 'server farm', 'colocation', 'hyperscale'],
  base: ['military base', 'airbase', 'naval base', 'base', 'garrison'],
  nuclear: ['nuclear', 'reactor', 'uranium', 'enrichment', 'nuclear plant'],
};

/** The map layer each asset type lives on. */
export const ASSET_LAYER: Record<RelatedAssetType, 'pipelines' | 'cables' | 'datacenters' | 'bases' | 'nuclear'> = {
  pipeline: 'pipelines', cable: 'cables', datacenter: 'datacenters', base: 'bases', nuclear: 'nuclear',
};

export function greatCircleKm(lat1: number, lon1: number, lat2: number, lon2: number): number {
  const rad = Math.PI / 180;
  const dLat = (lat2 - lat1) * rad;
  const dLon = (lon2 - lon1) * rad;
  const a = Math.sin(dLat / 2) ** 2 + Math.cos(lat1 * rad) * Math.cos(lat2 * rad) * Math.sin(dLon / 2) ** 2;
  return 2 * EARTH_RADIUS_KM * Math.asin(Math.min(1, Math.sqrt(a)));
}

/** A path's middle vertex stands for the whole line (paths are [lon, lat] pairs). */
function middleOf(id: string, name: string, points: readonly (readonly [number, number])[]): Point | null {
  const mid = points[Math.floor(points.length / 2)];
  return mid ? { id, name, lon: mid[0], lat: mid[1] } : null;
}

let defaultData: RelatedAssetData | null = null;
/** The map's own datasets, built once on first use. */
export function mapAssetData(): RelatedAssetData {
  defaultData ??= {
    places: [
      ...INTEL_HOTSPOTS.map((p) => ({ id: p.id, name: p.name, lat: p.lat, lon: p.lon, keywords: p.keywords })),
      ...CONFLICT_ZONES.map((z) => ({ id: z.id, name: z.name, lon: z.center[0], lat: z.center[1], keywords: z.keywords })),
    ],
    assets: {
      pipeline: PIPELINES.map((p) => middleOf(p.id, p.name, p.points)).filter((p): p is Point => !!p),
      cable: UNDERSEA_CABLES.map((c) => middleOf(c.id, c.name, c.points)).filter((p): p is Point => !!p),
      datacenter: AI_DATACENTERS,
      base: MILITARY_BASES,
      nuclear: NUCLEAR_SITES,
    },
  };
  return defaultData;
}

/** The asset types the titles name, in the fixed type order. */
export function namedAssetTypes(tokens: readonly TitleTokens[]): RelatedAssetType[] {
  return (Object.keys(ASSET_TYPE_KEYWORDS) as RelatedAssetType[])
    .filter((type) => tokens.some((t) => ASSET_TYPE_KEYWORDS[type].some((k) => matchesKeyword(t, k))));
}

/**
 * Null when no type is named or no place is mentioned. Otherwise the origin (most keyword mentions summed over
 * the titles; the first such place on a tie) and, per named type, the 3 nearest assets within 600 km, all
 * sorted by distance. The list may be empty when nothing is in range.
 */
export function findRelatedAssets(titles: readonly string[], data: RelatedAssetData = mapAssetData()): RelatedAssets | null {
  const tokens = titles.map(tokenizeTitle);
  const types = namedAssetTypes(tokens);
  if (types.length === 0) return null;
  let origin: Place | null = null;
  let best = 0;
  for (const place of data.places) {
    let score = 0;
    for (const t of tokens) for (const k of place.keywords) if (matchesKeyword(t, k)) score++;
    if (score > best) { best = score; origin = place; }
  }
  if (!origin) return null;
  const assets: RelatedAsset[] = [];
  for (const type of types) {
    const near = data.assets[type]
      .map((a) => ({ type, id: a.id, name: a.name, lat: a.lat, lon: a.lon, distanceKm: greatCircleKm(origin.lat, origin.lon, a.lat, a.lon) }))
      .filter((a) => Number.isFinite(a.distanceKm) && a.distanceKm <= RELATED_ASSET_RANGE_KM)
      .sort((a, b) => a.distanceKm - b.distanceKm)
      .slice(0, PER_TYPE);
    assets.push(...near);
  }
  assets.sort((a, b) => a.distanceKm - b.distanceKm);
  return { origin: { id: origin.id, name: origin.name, lat: origin.lat, lon: origin.lon }, assets };
}
