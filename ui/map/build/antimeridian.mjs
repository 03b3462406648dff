// Cutting geometry at the antimeridian. Rings and paths whose consecutive points jump more than 180 degrees of
// longitude are really continuous across +-180 (Natural Earth's Chukotka and Fiji, quantised so +180 reads
// -180; trans-Pacific cables); drawn as they are they streak across the whole map. Plain JS so the build
// script and the interface share it.

/** Makes longitudes continuous: each step is taken the short way round. */
function unwrap(points) {
  const out = [[points[0][0], points[0][1]]];
  for (let i = 1; i < points.length; i++) {
    let dx = points[i][0] - points[i - 1][0];
    if (dx > 180) dx -= 360;
    else if (dx < -180) dx += 360;
    out.push([out[i - 1][0] + dx, points[i][1]]);
  }
  return out;
}

/** Sutherland-Hodgman clip of a closed ring to minX <= x <= maxX. */
function clipRing(ring, minX, maxX) {
  const clipEdge = (pts, inside, cross) => {
    const out = [];
    for (let i = 0; i < pts.length; i++) {
      const cur = pts[i];
      const prev = pts[(i + pts.length - 1) % pts.length];
      const curIn = inside(cur);
      const prevIn = inside(prev);
      if (curIn) {
        if (!prevIn) out.push(cross(prev, cur));
        out.push(cur);
      } else if (prevIn) out.push(cross(prev, cur));
    }
    return out;
  };
  const at = (x) => (a, b) => [x, a[1] + ((b[1] - a[1]) * (x - a[0])) / (b[0] - a[0])];
  let pts = ring.slice(0, -1);
  pts = clipEdge(pts, (p) => p[0] >= minX, at(minX));
  if (pts.length) pts = clipEdge(pts, (p) => p[0] <= maxX, at(maxX));
  if (pts.length < 3) return null;
  pts.push([pts[0][0], pts[0][1]]);
  return pts;
}

function ringArea(ring) {
  let a = 0;
  for (let i = 1; i < ring.length; i++) a += ring[i - 1][0] * ring[i][1] - ring[i][0] * ring[i - 1][1];
  return a / 2;
}

function pointInRing([x, y], ring) {
  let inside = false;
  for (let i = 0, j = ring.length - 1; i < ring.length; j = i++) {
    const [xi, yi] = ring[i];
    const [xj, yj] = ring[j];
    if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

const needsCut = (ring) => ring.some((p, i) => i > 0 && Math.abs(p[0] - ring[i - 1][0]) > 180);

/** One ring into pieces that each lie within -180..180. A ring circling a pole is closed along that pole. */
export function cutRing(ring) {
  if (!needsCut(ring)) return [ring];
  let u = unwrap(ring);
  const drift = u[u.length - 1][0] - u[0][0];
  if (Math.abs(drift) > 1) {
    const meanLat = u.reduce((s, p) => s + p[1], 0) / u.length;
    const pole = meanLat < 0 ? -90 : 90;
    u = [...u, [u[u.length - 1][0], pole], [u[0][0], pole], [u[0][0], u[0][1]]];
  }
  const xs = u.map((p) => p[0]);
  const lo = Math.floor((Math.min(...xs) + 180) / 360);
  const hi = Math.floor((Math.max(...xs) + 180) / 360);
  const pieces = [];
  for (let k = lo; k <= hi; k++) {
    const clipped = clipRing(u, -180 + 360 * k, 180 + 360 * k);
    if (!clipped || Math.abs(ringArea(clipped)) < 1e-9) continue;
    pieces.push(clipped.map(([x, y]) => [x - 360 * k, y]));
  }
  return pieces;
}

/** A polygon (outer ring and holes) into one or more polygons that do not cross the antimeridian. */
export function cutPolygon(rings) {
  if (!rings.some(needsCut)) return [rings];
  const outers = cutRing(rings[0]).map((r) => [r]);
  for (const hole of rings.slice(1)) {
    for (const piece of cutRing(hole)) {
      const owner = outers.find((p) => pointInRing(piece[0], p[0]));
      if (owner) owner.push(piece);
    }
  }
  return outers;
}

/** Polygon or MultiPolygon geometry cut at the antimeridian (always a MultiPolygon when anything was cut). */
export function cutGeometry(geometry) {
  if (!geometry) return geometry;
  const polygons = geometry.type === 'Polygon' ? [geometry.coordinates] : geometry.type === 'MultiPolygon' ? geometry.coordinates : null;
  if (!polygons || !polygons.some((p) => p.some(needsCut))) return geometry;
  return { type: 'MultiPolygon', coordinates: polygons.flatMap(cutPolygon) };
}

/**
 * A path (cable, route) split wherever a segment jumps more than 180 degrees: the segment is carried to the
 * +-180 meridian on one side and continues from the other, giving several parts.
 */
export function splitPathAtAntimeridian(points) {
  const parts = [];
  let current = [points[0]];
  for (let i = 1; i < points.length; i++) {
    const a = points[i - 1];
    const b = points[i];
    const dx = b[0] - a[0];
    if (Math.abs(dx) <= 180) {
      current.push(b);
      continue;
    }
    const edge = dx < 0 ? 180 : -180; // leaving through the east edge when the next point lies far west
    const bx = b[0] + (dx < 0 ? 360 : -360);
    const t = (edge - a[0]) / (bx - a[0]);
    const lat = a[1] + t * (b[1] - a[1]);
    current.push([edge, lat]);
    parts.push(current);
    current = [[-edge, lat], b];
  }
  parts.push(current);
  return parts.filter((p) => p.length >= 2);
}
