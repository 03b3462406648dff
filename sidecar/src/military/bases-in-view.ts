// Military bases inside a viewport (the compiled-in list), clustered on a coarse grid when zoomed out and many
// are in view. A west edge east of the east edge is a box across the antimeridian.
import { MILITARY_BASES, type MilitaryBase } from '../../../ui/map/datasets/military-bases';

export interface BasesQuery { neLat?: number; neLon?: number; swLat?: number; swLon?: number; zoom?: number; type?: string; kind?: string; country?: string }

const MAX_BASES = 500;
const CLUSTER_ABOVE = 200;

function inBox(b: MilitaryBase, q: BasesQuery): boolean {
  if (!q.neLat && !q.neLon && !q.swLat && !q.swLon) return true;
  const [s, n, w, e] = [q.swLat ?? -90, q.neLat ?? 90, q.swLon ?? -180, q.neLon ?? 180];
  if (b.lat < s || b.lat > n) return false;
  return w <= e ? b.lon >= w && b.lon <= e : b.lon >= w || b.lon <= e;
}

const toWire = (b: MilitaryBase) => ({
  id: b.id, name: b.name, latitude: b.lat, longitude: b.lon, type: b.type, countryIso2: '', country: b.country ?? '', branch: b.arm ?? '',
  status: b.status ?? 'active', kind: 'base', tier: 0,
});

export function basesInView(q: BasesQuery, bases: readonly MilitaryBase[] = MILITARY_BASES) {
  const lower = (v?: string) => (v ?? '').trim().toLowerCase();
  const matching = bases.filter((b) => inBox(b, q) && (!q.type || b.type === q.type) && (!q.country || lower(b.country) === lower(q.country))
    && (!q.kind || q.kind === 'base'));
  if ((q.zoom ?? 0) < 5 && matching.length > CLUSTER_ABOVE) {
    const step = 10;
    const cells = new Map<string, { lat: number; lon: number; count: number; types: Map<string, number> }>();
    for (const b of matching) {
      const key = `${Math.floor(b.lat / step)}:${Math.floor(b.lon / step)}`;
      const c = cells.get(key) ?? { lat: 0, lon: 0, count: 0, types: new Map() };
      c.lat += b.lat; c.lon += b.lon; c.count++;
      c.types.set(b.type, (c.types.get(b.type) ?? 0) + 1);
      cells.set(key, c);
    }
    const clusters = [...cells.values()].map((c) => ({
      latitude: c.lat / c.count, longitude: c.lon / c.count, count: c.count,
      dominantType: [...c.types].sort((a, b) => b[1] - a[1])[0]![0],
    }));
    return { bases: [], clusters, totalInView: matching.length, truncated: false };
  }
  return { bases: matching.slice(0, MAX_BASES).map(toWire), clusters: [], totalInView: matching.length, truncated: matching.length > MAX_BASES };
}
