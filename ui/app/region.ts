// The user's region at start-up: from the time zone, or from the position when geolocation is already granted.
import type { RegionView } from './app-context';

const ASIA_ZONES = new Set(['Asia/Tokyo', 'Asia/Seoul', 'Asia/Shanghai', 'Asia/Hong_Kong', 'Asia/Taipei', 'Asia/Singapore']);

export function regionFromTimeZone(zone: string | undefined): RegionView {
  if (!zone) return 'global';
  if (ASIA_ZONES.has(zone)) return 'asia';
  switch (zone.split('/')[0]) {
    case 'America': case 'US': case 'Canada': return 'america';
    case 'Europe': return 'eu';
    case 'Africa': return 'africa';
    case 'Asia': return 'mena';
    case 'Australia': case 'Pacific': return 'oceania';
    default: return 'global';
  }
}

export function regionFromPosition(lat: number, lon: number): RegionView {
  if (lat > 15 && lon > 60 && lon < 150) return 'asia';
  if (lat > 10 && lat < 45 && lon > 25 && lon < 65) return 'mena';
  if (lat > -40 && lat < 40 && lon > -25 && lon < 55) return 'africa';
  if (lat > 35 && lat < 72 && lon > -25 && lon < 45) return 'eu';
  if (lat > -60 && lat < 15 && lon > -90 && lon < -30) return 'latam';
  if (lat > 15 && lon > -170 && lon < -50) return 'america';
  if (lat < 0 && lon > 100) return 'oceania';
  return 'global';
}

export async function resolveUserRegion(): Promise<RegionView> {
  let zone: string | undefined;
  try { zone = Intl.DateTimeFormat().resolvedOptions().timeZone; } catch { /* unknown zone */ }
  const fromZone = regionFromTimeZone(zone);
  try {
    const status = await navigator.permissions?.query({ name: 'geolocation' as PermissionName });
    if (status?.state !== 'granted') return fromZone;
    const position = await new Promise<GeolocationPosition>((resolve, reject) =>
      navigator.geolocation.getCurrentPosition(resolve, reject, { timeout: 3000, maximumAge: 300_000 }));
    return regionFromPosition(position.coords.latitude, position.coords.longitude);
  } catch {
    return fromZone;
  }
}
