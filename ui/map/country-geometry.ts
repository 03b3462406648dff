// Country lookups built once from "/data/countries.geojson": point in country, name and code tables, names
// found in text, bounding boxes, and a box table for Gulf points that no shape contains. One fetch is shared
// by every caller; a failed load leaves every lookup empty instead of throwing.
import type { Feature, FeatureCollection, Geometry } from 'geojson';
import isoEnglish from 'i18n-iso-countries/langs/en.json';
import { escapeRegExp } from '../news/word-match';

type Ring = [number, number][];
type Polygon = Ring[];

export interface CountryBBox { west: number; south: number; east: number; north: number }

interface CountryEntry { code: string; name: string; polygons: Polygon[]; bbox: CountryBBox }

export interface CountryIndex {
  entries: CountryEntry[];
  byCode: Map<string, CountryEntry>;
  alpha3: Map<string, string>;
  nameToCode: Map<string, string>;
  firstNameByCode: Map<string, string>;
  patterns: { code: string; regex: RegExp }[];
}

const ALIASES: [string, string][] = [
  ['dr congo', 'CD'], ['democratic republic of the congo', 'CD'], ['czech republic', 'CZ'], ['ivory coast', 'CI'],
  ["cote d'ivoire", 'CI'], ['uae', 'AE'], ['uk', 'GB'], ['usa', 'US'], ['south korea', 'KR'], ['north korea', 'KP'],
  ['republic of the congo', 'CG'], ['east timor', 'TL'], ['cape verde', 'CV'], ['swaziland', 'SZ'], ['burma', 'MM'],
];

function readCode(props: Record<string, unknown>): string | undefined {
  const raw = props['ISO3166-1-Alpha-2'] ?? props.ISO_A2 ?? props.iso_a2;
  if (typeof raw !== 'string') return undefined;
  const code = (raw.trim().toUpperCase() === 'CN-TW' ? 'TW' : raw.trim().toUpperCase());
  return /^[A-Z]{2}$/.test(code) ? code : undefined;
}

function readName(props: Record<string, unknown>): string | undefined {
  const raw = props.name ?? props.NAME ?? props.admin;
  return typeof raw === 'string' && raw.trim() ? raw.trim() : undefined;
}

const validPoint = (p: unknown): p is [number, number] =>
  Array.isArray(p) && Number.isFinite(p[0]) && Number.isFinite(p[1]);

function polygonsOf(geometry: Geometry | null | undefined): Polygon[] {
  if (!geometry) return [];
  const raw = geometry.type === 'Polygon' ? [geometry.coordinates] : geometry.type === 'MultiPolygon' ? geometry.coordinates : [];
  const out: Polygon[] = [];
  for (const poly of raw) {
    const rings = poly.map((r) => r.filter(validPoint) as Ring).filter((r) => r.length >= 3);
    if (rings.length) out.push(rings);
  }
  return out;
}

/**
 * Bounding box that takes the short way round: longitudes are covered by the smallest arc, so a country
 * crossing 180 degrees (Fiji, Russia) gets west > east instead of a box spanning the whole world.
 */
export function bboxOfPolygons(polygons: Polygon[]): CountryBBox {
  let south = 90, north = -90;
  const spans: [number, number][] = [];
  for (const poly of polygons) {
    let w = 180, e = -180;
    for (const [lon, lat] of poly[0]!) {
      if (lon < w) w = lon;
      if (lon > e) e = lon;
      if (lat < south) south = lat;
      if (lat > north) north = lat;
    }
    spans.push([w, e]);
  }
  spans.sort((a, b) => a[0] - b[0]);
  // merge overlapping spans, then open the box at the widest gap between them (the wrap gap included)
  const merged: [number, number][] = [];
  for (const s of spans) {
    const last = merged[merged.length - 1];
    if (last && s[0] <= last[1]) last[1] = Math.max(last[1], s[1]);
    else merged.push([s[0], s[1]]);
  }
  if (!merged.length) return { west: 0, south: 0, east: 0, north: 0 };
  let gap = merged[0]![0] + 360 - merged[merged.length - 1]![1];
  let west = merged[0]![0], east = merged[merged.length - 1]![1];
  for (let i = 1; i < merged.length; i++) {
    const g = merged[i]![0] - merged[i - 1]![1];
    if (g > gap) { gap = g; west = merged[i]![0]; east = merged[i - 1]![1]; }
  }
  return { west, south, east, north };
}

function inBBox(b: CountryBBox, lat: number, lon: number): boolean {
  if (lat < b.south || lat > b.north) return false;
  return b.west <= b.east ? lon >= b.west && lon <= b.east : lon >= b.west || lon <= b.east;
}

function onSegment(x: number, y: number, [x1, y1]: [number, number], [x2, y2]: [number, number]): boolean {
  const cross = (x - x1) * (y2 - y1) - (y - y1) * (x2 - x1);
  if (Math.abs(cross) > 1e-9) return false;
  return x >= Math.min(x1, x2) - 1e-12 && x <= Math.max(x1, x2) + 1e-12 && y >= Math.min(y1, y2) - 1e-12 && y <= Math.max(y1, y2) + 1e-12;
}

/** Even-odd rule; a point exactly on an edge counts as inside. */
export function pointInRing(lon: number, lat: number, ring: Ring): boolean {
  let inside = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const a = ring[i]!, b = ring[j]!;
    if (onSegment(lon, lat, a, b)) return true;
    if (a[1] > lat !== b[1] > lat && lon < ((b[0] - a[0]) * (lat - a[1])) / (b[1] - a[1]) + a[0]) inside = !inside;
  }
  return inside;
}

function pointInPolygon(lon: number, lat: number, poly: Polygon): boolean {
  if (!pointInRing(lon, lat, poly[0]!)) return false;
  // a point on a hole's edge is on the country's boundary, so it stays inside
  return !poly.slice(1).some((hole) => pointInRing(lon, lat, hole) && !hole.some((p, i) => onSegment(lon, lat, p, hole[(i + 1) % hole.length]!)));
}


/** Builds every lookup table from a FeatureCollection (pure, so tests and workers use it directly). */
export function buildCountryIndex(fc: FeatureCollection): CountryIndex {
  const index: CountryIndex = { entries: [], byCode: new Map(), alpha3: new Map(), nameToCode: new Map(), firstNameByCode: new Map(), patterns: [] };
  // the first name to claim a spelling keeps it
  const addName = (name: string, code: string) => {
    const lower = name.toLowerCase();
    if (!index.nameToCode.has(lower)) index.nameToCode.set(lower, code);
  };
  for (const f of fc.features as Feature[]) {
    const props = (f.properties ?? {}) as Record<string, unknown>;
    const code = readCode(props);
    const name = readName(props);
    if (!code || !name) continue;
    const polygons = polygonsOf(f.geometry);
    const entry: CountryEntry = { code, name, polygons, bbox: bboxOfPolygons(polygons) };
    index.entries.push(entry);
    if (!index.byCode.has(code)) index.byCode.set(code, entry);
    if (!index.firstNameByCode.has(code)) index.firstNameByCode.set(code, name);
    const a3 = props['ISO3166-1-Alpha-3'] ?? props.ISO_A3 ?? props.iso_a3;
    if (typeof a3 === 'string' && /^[A-Za-z]{3}$/.test(a3.trim()) && !index.alpha3.has(a3.trim().toUpperCase())) {
      index.alpha3.set(a3.trim().toUpperCase(), code);
    }
    addName(name, code);
  }
  for (const [alias, code] of ALIASES) addName(alias, code);
  // The boundary file carries short map labels ("S. Sudan", "Dem. Rep. Congo", "United States of America"), so
  // the usual English names ("South Sudan", "United States") are added too; the file's own names come first.
  for (const [code, names] of Object.entries(isoEnglish.countries as Record<string, string | string[]>)) {
    for (const name of typeof names === 'string' ? [names] : names) addName(name, code);
  }
  index.patterns = [...index.nameToCode.entries()]
    .filter(([name]) => name.length >= 4)
    .sort((a, b) => b[0].length - a[0].length)
    .map(([name, code]) => ({ code, regex: new RegExp(`(?<![\\p{L}\\p{N}])${escapeRegExp(name)}(?![\\p{L}\\p{N}])`, 'giu') }));
  return index;
}

// --- queries over an index (pure) ---

export function countryAt(index: CountryIndex, lat: number, lon: number, codes?: readonly string[]): { code: string; name: string } | null {
  if (!Number.isFinite(lat) || !Number.isFinite(lon)) return null;
  const allowed = codes ? new Set(codes.map((c) => c.toUpperCase())) : null;
  for (const e of index.entries) {
    if (allowed && !allowed.has(e.code)) continue;
    if (!inBBox(e.bbox, lat, lon)) continue;
    if (e.polygons.some((p) => pointInPolygon(lon, lat, p))) return { code: e.code, name: e.name };
  }
  return null;
}

/** True or false, or undefined when the country is not known. */
export function inCountry(index: CountryIndex, lat: number, lon: number, code: string): boolean | undefined {
  const matches = index.entries.filter((e) => e.code === code.toUpperCase());
  if (!matches.length) return undefined;
  return matches.some((e) => inBBox(e.bbox, lat, lon) && e.polygons.some((p) => pointInPolygon(lon, lat, p)));
}

/** Codes of the country names in a text: longest names first, each match removed before the next. */
export function codesInText(index: CountryIndex, text: string): string[] {
  let rest = text;
  const found: string[] = [];
  for (const { code, regex } of index.patterns) {
    regex.lastIndex = 0;
    if (!regex.test(rest)) continue;
    regex.lastIndex = 0;
    rest = rest.replace(regex, ' ');
    if (!found.includes(code)) found.push(code);
  }
  return found;
}

// --- Gulf fallback ---

// code, north, south, east, west, in the order they are tried
export const GULF_BOXES: readonly (readonly [string, number, number, number, number])[] = [
  ['BH', 26.3, 25.8, 50.8, 50.3], ['QA', 26.2, 24.5, 51.7, 50.7], ['LB', 34.7, 33.1, 36.6, 35.1], ['KW', 30.1, 28.5, 48.5, 46.5],
  ['IL', 33.3, 29.5, 35.9, 34.3], ['AE', 26.1, 22.6, 56.4, 51.6], ['JO', 33.4, 29.2, 39.3, 34.9], ['SY', 37.3, 32.3, 42.4, 35.7],
  ['OM', 26.4, 16.6, 59.8, 52], ['IQ', 37.4, 29.1, 48.6, 38.8], ['YE', 19, 12, 54.5, 42], ['IR', 40, 25, 63, 44], ['SA', 32, 16, 55, 35],
];

/** A Gulf country for a point by box, with the shapes deciding between overlapping boxes. */
export function gulfFallback(index: CountryIndex | null, lat: number, lon: number): string | null {
  const hits = GULF_BOXES.filter(([, n, s, e, w]) => lat <= n && lat >= s && lon <= e && lon >= w);
  if (!hits.length) return null;
  if (hits.length === 1) return hits[0]![0];
  let anyNo = false;
  for (const [code] of hits) {
    const verdict = index ? inCountry(index, lat, lon, code) : undefined;
    if (verdict === true) return code;
    if (verdict === false) anyNo = true;
  }
  if (!anyNo) return null;
  const area = ([, n, s, e, w]: (typeof GULF_BOXES)[number]) => (n - s) * (e - w);
  return [...hits].sort((a, b) => area(a) - area(b))[0]![0];
}

// --- the shared load ---

let index: CountryIndex | null = null;
let collection: FeatureCollection | null = null;
let loading: Promise<FeatureCollection | null> | null = null;

/** Loads the boundaries once; concurrent callers share the request. Never throws. */
export function preloadCountryGeometry(url = '/data/countries.geojson'): Promise<FeatureCollection | null> {
  loading ??= (async () => {
    try {
      const res = await fetch(url);
      if (!res.ok) throw new Error(`HTTP ${res.status}`);
      const fc = (await res.json()) as FeatureCollection;
      if (fc?.type !== 'FeatureCollection' || !Array.isArray(fc.features)) throw new Error('not a FeatureCollection');
      collection = fc;
      index = buildCountryIndex(fc);
    } catch (err) {
      console.error('[country-geometry] Failed to load countries.geojson:', err);
    }
    return collection;
  })();
  return loading;
}

/** Installs an already parsed collection (tests, workers). */
export function setCountryGeometry(fc: FeatureCollection | null): void {
  collection = fc;
  index = fc ? buildCountryIndex(fc) : null;
  loading = Promise.resolve(fc);
}

export const getCountriesGeoJson = (): FeatureCollection | null => collection;
/** The loaded lookup tables, or null before the geometry has loaded (for pure analyses that take an index). */
export const getCountryIndex = (): CountryIndex | null => index;
export const hasCountryGeometry = (code: string): boolean => !!index?.byCode.has(code.toUpperCase());
export const getCountryAtCoordinates = (lat: number, lon: number, codes?: readonly string[]) => (index ? countryAt(index, lat, lon, codes) : null);
export const isCoordinateInCountry = (lat: number, lon: number, code: string) => (index ? inCountry(index, lat, lon, code) : undefined);
export const getCountryNameByCode = (code: string): string | undefined =>
  index?.byCode.get(code.toUpperCase())?.name ?? index?.firstNameByCode.get(code.toUpperCase());
export const iso3ToIso2 = (code: string): string | undefined => index?.alpha3.get(code.trim().toUpperCase());
export const nameToCountryCode = (name: string): string | undefined => index?.nameToCode.get(name.trim().toLowerCase());
export const matchCountryNamesInText = (text: string): string[] => (index ? codesInText(index, text) : []);
/** The country's box, or none when the country has no usable shape (rather than a box at 0, 0). */
export function getCountryBbox(code: string): CountryBBox | undefined {
  const entry = index?.byCode.get(code.toUpperCase());
  return entry?.polygons.length ? entry.bbox : undefined;
}
export const resolveGulfCountry = (lat: number, lon: number): string | null => gulfFallback(index, lat, lon);

/** Forgets the shared load so a test can start over. */
export function __resetForTests(): void {
  index = null;
  collection = null;
  loading = null;
}
