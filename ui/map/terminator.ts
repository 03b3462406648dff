// The night side of the Earth as a polygon, from a low-precision solar position (good to a fraction of a
// degree, plenty for a shaded overlay).
const RAD = Math.PI / 180;

export interface SolarPosition { declination: number; subSolarLon: number }

export function solarPosition(date: Date): SolarPosition {
  const d = date.getTime() / 86_400_000 + 2_440_587.5 - 2_451_545;
  const g = (((357.529 + 0.98560028 * d) % 360) + 360) % 360;
  const lambda = ((((280.459 + 0.98564736 * d) % 360) + 360) % 360) + 1.915 * Math.sin(g * RAD) + 0.02 * Math.sin(2 * g * RAD);
  const epsilon = 23.439 - 0.00000036 * d;
  const declination = Math.asin(Math.sin(epsilon * RAD) * Math.sin(lambda * RAD)) / RAD;
  const ra = Math.atan2(Math.cos(epsilon * RAD) * Math.sin(lambda * RAD), Math.cos(lambda * RAD)) / RAD;
  const theta = ((((18.697374558 + 24.06570982441908 * d) % 24) + 24) % 24) * 15;
  let s = ra - theta;
  s = ((((s + 180) % 360) + 360) % 360) - 180;
  return { declination, subSolarLon: s };
}

/** Closed ring of [lon, lat] points enclosing the night side. */
export function nightPolygon(date: Date, solar: SolarPosition = solarPosition(date)): [number, number][] {
  const { declination, subSolarLon: s } = solar;
  const tanDec = Math.tan(declination * RAD);
  if (Math.abs(tanDec) < 1e-6) {
    // equinox: night is the half between the meridians s+90 and s-90, drawn as a band
    const east = ((s + 90 + 540) % 360) - 180;
    const west = ((s - 90 + 540) % 360) - 180;
    const a = Math.min(east, west);
    const b = Math.max(east, west);
    const nightInside = ((s + 180 + 540) % 360) - 180 > a && ((s + 180 + 540) % 360) - 180 < b;
    const [lo, hi] = nightInside ? [a, b] : [b, a + 360];
    return band(lo, hi);
  }
  const ring: [number, number][] = [];
  for (let lon = -180; lon <= 180; lon++) {
    const lat = Math.atan(-Math.cos((lon - s) * RAD) / tanDec) / RAD;
    ring.push([lon, lat]);
  }
  const p = declination > 0 ? -90 : 90;
  ring.push([180, p], [-180, p], ring[0]!);
  return ring;
}

function band(lo: number, hi: number): [number, number][] {
  const ring: [number, number][] = [];
  for (let lat = -90; lat <= 90; lat++) ring.push([lo, lat]);
  for (let lat = 90; lat >= -90; lat--) ring.push([hi, lat]);
  ring.push([lo, -90]);
  return ring;
}

/**
 * The night side as rings inside -180..180. An equinox band that runs past 180 is cut there into two bands:
 * the map draws no world copies, so the part beyond 180 would otherwise leave its night unshaded.
 */
export function nightRings(date: Date, solar: SolarPosition = solarPosition(date)): [number, number][][] {
  const ring = nightPolygon(date, solar);
  const east = Math.max(...ring.map(([lon]) => lon));
  if (east <= 180) return [ring];
  const west = Math.min(...ring.map(([lon]) => lon));
  return [band(west, 180), band(-180, east - 360)];
}
