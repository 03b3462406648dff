// Fast, exact readings of the country geometry for batches: point-in-country through a 5-degree grid of
// country boxes (only the countries whose box touches a point's cell are tested, in the geometry's own
// order), each ring's edges bucketed by latitude band, with a memo per index; and country names in a title
// tested only when all their words are in it.
// Each gives the same answer as the plain reading of the geometry module; bench/analysis.bench.mjs checks it.
import { codesInText, type CountryIndex } from '../map/country-geometry';

const CELL_DEG = 5;
const ROWS = 180 / CELL_DEG;
const COLS = 360 / CELL_DEG;
const MEMO_LIMIT = 50_000;
const BAND_DEG = 0.25;
// Wider than the edge test's own tolerance, so an edge touching a band boundary is in both bands.
const BAND_SLACK = 1e-9;

type Entry = CountryIndex['entries'][number];
type Ring = [number, number][];

/** A ring's edges bucketed by latitude band: a point is only tested against the edges that reach its latitude. */
interface BandedRing { south: number; north: number; east: number; bands: Int32Array[]; ring: Ring }
/** Rings are banded the first time a point falls in the country's box, so loading costs nothing up front. */
interface FastEntry { entry: Entry; polygons: BandedRing[][] | null }
interface Locator { cells: (FastEntry[] | undefined)[]; memo: Map<string, string | null> }

function bandRing(ring: Ring): BandedRing {
  let south = Infinity, north = -Infinity, east = -Infinity;
  for (const [x, y] of ring) { if (y < south) south = y; if (y > north) north = y; if (x > east) east = x; }
  const count = Math.max(1, Math.floor((north - south) / BAND_DEG) + 1);
  const lists: number[][] = Array.from({ length: count }, () => []);
  const band = (y: number) => Math.min(count - 1, Math.max(0, Math.floor((y - south) / BAND_DEG)));
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const ya = ring[i]![1], yb = ring[j]![1];
    for (let k = band(Math.min(ya, yb) - BAND_SLACK); k <= band(Math.max(ya, yb) + BAND_SLACK); k++) lists[k]!.push(i);
  }
  return { south, north, east, bands: lists.map((l) => Int32Array.from(l)), ring };
}

function onSegment(x: number, y: number, [x1, y1]: [number, number], [x2, y2]: [number, number]): boolean {
  const cross = (x - x1) * (y2 - y1) - (y - y1) * (x2 - x1);
  if (Math.abs(cross) > 1e-9) return false;
  return x >= Math.min(x1, x2) - 1e-12 && x <= Math.max(x1, x2) + 1e-12 && y >= Math.min(y1, y2) - 1e-12 && y <= Math.max(y1, y2) + 1e-12;
}

/** 0 outside, 1 inside, 2 on an edge: the even-odd rule over the edges of the point's band only. */
function ringTest(r: BandedRing, lon: number, lat: number): 0 | 1 | 2 {
  // Above, below or east of the ring no edge can be crossed by the eastward ray or touched.
  if (lat < r.south - BAND_SLACK || lat > r.north + BAND_SLACK || lon > r.east + BAND_SLACK) return 0;
  const k = Math.floor((lat - r.south) / BAND_DEG);
  const edges = r.bands[k < 0 ? 0 : k >= r.bands.length ? r.bands.length - 1 : k]!;
  const ring = r.ring;
  let inside = false;
  for (let n = 0; n < edges.length; n++) {
    const i = edges[n]!;
    const a = ring[i]!, b = ring[i === 0 ? ring.length - 1 : i - 1]!;
    if (onSegment(lon, lat, a, b)) return 2;
    if (a[1] > lat !== b[1] > lat && lon < ((b[0] - a[0]) * (lat - a[1])) / (b[1] - a[1]) + a[0]) inside = !inside;
  }
  return inside ? 1 : 0;
}

// A point on a hole's edge is on the country's boundary, so it stays inside.
function inPolygon(rings: BandedRing[], lon: number, lat: number): boolean {
  if (ringTest(rings[0]!, lon, lat) === 0) return false;
  for (let h = 1; h < rings.length; h++) if (ringTest(rings[h]!, lon, lat) === 1) return false;
  return true;
}

function inBox(b: Entry['bbox'], lat: number, lon: number): boolean {
  if (lat < b.south || lat > b.north) return false;
  return b.west <= b.east ? lon >= b.west && lon <= b.east : lon >= b.west || lon <= b.east;
}

const row = (lat: number) => Math.min(ROWS - 1, Math.max(0, Math.floor((lat + 90) / CELL_DEG)));
const col = (lon: number) => Math.min(COLS - 1, Math.max(0, Math.floor((lon + 180) / CELL_DEG)));

function buildLocator(index: CountryIndex): Locator {
  const cells: (FastEntry[] | undefined)[] = new Array(ROWS * COLS);
  for (const entry of index.entries) {
    if (!entry.polygons.length) continue;
    const fast: FastEntry = { entry, polygons: null };
    const { south, north, west, east } = entry.bbox;
    // Columns the box covers; a box across 180 degrees (west > east) covers both ends of the map.
    const cols: number[] = [];
    if (west <= east) for (let c = col(west); c <= col(east); c++) cols.push(c);
    else {
      for (let c = col(west); c < COLS; c++) cols.push(c);
      for (let c = 0; c <= col(east); c++) cols.push(c);
    }
    for (let r = row(south); r <= row(north); r++) for (const c of cols) (cells[r * COLS + c] ??= []).push(fast);
  }
  return { cells, memo: new Map() };
}

const locators = new WeakMap<CountryIndex, Locator>();

/** The code of the country containing the point (first in the geometry's order), or null. */
export function fastCountryAt(index: CountryIndex, lat: number, lon: number): string | null {
  if (!Number.isFinite(lat) || !Number.isFinite(lon)) return null;
  let locator = locators.get(index);
  if (!locator) { locator = buildLocator(index); locators.set(index, locator); }
  const key = `${lat},${lon}`;
  const known = locator.memo.get(key);
  if (known !== undefined) return known;
  let code: string | null = null;
  for (const f of locator.cells[row(lat) * COLS + col(lon)] ?? []) {
    if (!inBox(f.entry.bbox, lat, lon)) continue;
    f.polygons ??= f.entry.polygons.map((p) => (p as Ring[]).filter((ring) => ring.length > 0).map(bandRing));
    if (f.polygons.some((rings) => rings.length > 0 && inPolygon(rings, lon, lat))) { code = f.entry.code; break; }
  }
  if (locator.memo.size >= MEMO_LIMIT) locator.memo.clear();
  locator.memo.set(key, code);
  return code;
}

// --- country names in text ---

const WORD = /[\p{L}\p{N}]+/gu;
const wordsOf = (text: string): string[] => text.toLowerCase().match(WORD) ?? [];

interface NameMatcher { byFirstWord: Map<string, { at: number; words: string[] }[]> }
const matchers = new WeakMap<CountryIndex, NameMatcher>();

function buildMatcher(index: CountryIndex): NameMatcher | null {
  // The same names in the same order as the geometry's patterns (four letters or more, longest first).
  const names = [...index.nameToCode.entries()].filter(([name]) => name.length >= 4).sort((a, b) => b[0].length - a[0].length);
  if (names.length !== index.patterns.length || names.some(([, code], i) => index.patterns[i]!.code !== code)) return null;
  const byFirstWord = new Map<string, { at: number; words: string[] }[]>();
  names.forEach(([name], at) => {
    const words = wordsOf(name);
    if (!words.length) return;
    const list = byFirstWord.get(words[0]!);
    if (list) list.push({ at, words }); else byFirstWord.set(words[0]!, [{ at, words }]);
  });
  return { byFirstWord };
}

/**
 * Codes of the country names in a text, as `codesInText` gives them: a name can only match when each of its
 * words is a word of the text, so only those names' patterns run, in their usual order.
 */
export function fastCodesInText(index: CountryIndex, text: string): string[] {
  let matcher = matchers.get(index);
  if (matcher === undefined) {
    const built = buildMatcher(index);
    if (!built) return codesInText(index, text);
    matcher = built;
    matchers.set(index, matcher);
  }
  const words = new Set(wordsOf(text));
  const picked: number[] = [];
  for (const w of words) {
    for (const name of matcher.byFirstWord.get(w) ?? []) if (name.words.every((x) => words.has(x))) picked.push(name.at);
  }
  if (!picked.length) return [];
  picked.sort((a, b) => a - b);
  return codesInText({ patterns: picked.map((i) => index.patterns[i]!) } as CountryIndex, text);
}
