// Infrastructure: internet outages from Cloudflare Radar's outage annotations (CLOUDFLARE_API_TOKEN). Radar
// gives no severity or position: severity comes from the outage type and the point is the country's reference
// point. Without a token the answer says `configured: false` and no request is made.
import { findCountry } from './country-points';
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, httpUrlOf, recordOf, textOf, utcTimeOf } from './upstream-values';

const PATH = '/api/infrastructure/v1/list-internet-outages';
const FEED = '/client/v4/radar/annotations/outages?limit=100&dateRange=7d&format=JSON';

export interface OutageRecord {
  id: string;
  title: string;
  link: string;
  description: string;
  detectedAt: number;
  endedAt: number;
  country: string;
  region: string;
  location: { latitude: number; longitude: number };
  severity: string;
  categories: string[];
  cause: string;
  outageType: string;
}

const SEVERITY_BY_TYPE: Record<string, string> = { NATIONWIDE: 'OUTAGE_SEVERITY_TOTAL', REGIONAL: 'OUTAGE_SEVERITY_MAJOR' };
const words = (v: string) => v.toLowerCase().replace(/_/g, ' ');

export function toOutage(annotation: unknown): OutageRecord | null {
  const a = recordOf(annotation);
  const code = textOf(arrayOf(a.locations)[0], 8);
  const country = findCountry(code);
  const id = textOf(a.id, 64);
  if (!country || !id) return null;
  const outage = recordOf(a.outage);
  const cause = textOf(outage.outageCause, 64);
  const outageType = textOf(outage.outageType, 64);
  const detail = arrayOf(a.locationsDetails).map(recordOf).find((d) => d.code === code);
  const countryName = textOf(detail?.name, 100) || country.name;
  return {
    id: `cf-${id}`,
    title: `Internet ${outageType === 'NATIONWIDE' ? 'shutdown' : 'disruption'} in ${countryName}`,
    link: httpUrlOf(a.linkedUrl),
    description: textOf(a.description, 500) || [cause && words(cause), textOf(a.scope, 200)].filter(Boolean).join(' · '),
    detectedAt: utcTimeOf(a.startDate),
    endedAt: utcTimeOf(a.endDate),
    country: countryName,
    region: textOf(a.scope, 100),
    location: { latitude: country.lat, longitude: country.lon },
    severity: SEVERITY_BY_TYPE[outageType] ?? 'OUTAGE_SEVERITY_PARTIAL',
    categories: [textOf(a.eventType, 32), textOf(a.dataSource, 32)].filter(Boolean),
    cause: cause ? words(cause) : '',
    outageType: outageType ? words(outageType) : '',
  };
}

export const cloudflareRadarAdapter: AdapterFactory = ({ config, secrets }) => {
  const radar = new Provider(
    { name: 'Cloudflare Radar', baseUrlEnv: 'ORVANE_CLOUDFLARE_BASE_URL', defaultBaseUrl: 'https://api.cloudflare.com', timeoutMs: 15_000, concurrency: 2, ttlMs: 5 * 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );
  let last: { outages: OutageRecord[] } | undefined;
  const empty = (flags: Record<string, unknown>) => ({ outages: [], pagination: { nextCursor: '', totalCount: 0 }, ...flags });

  return {
    name: 'cloudflare-radar',
    hydration: { outages: () => last },
    onSecretChange: (name) => {
      if (name === 'CLOUDFLARE_API_TOKEN') radar.clearCache();
    },
    handlers: {
      [PATH]: async (values) => {
        const token = secrets.get('CLOUDFLARE_API_TOKEN');
        if (!token) return empty({ configured: false });
        let outages: OutageRecord[];
        try {
          const body = recordOf(await radar.getJson(FEED, { headers: { authorization: `Bearer ${token}` } }));
          if (body.success === false) return empty({ upstreamUnavailable: true });
          outages = arrayOf(recordOf(body.result).annotations).map(toOutage).filter((o): o is OutageRecord => o !== null);
        } catch {
          return empty({ upstreamUnavailable: true });
        }
        outages.sort((a, b) => b.detectedAt - a.detectedAt);
        last = { outages };
        const country = findCountry(String(values.country ?? ''));
        const start = Number(values.start) || 0;
        const end = Number(values.end) || Infinity;
        const picked = outages
          .filter((o) => (!country || o.country === country.name) && o.detectedAt >= start && o.detectedAt <= end)
          .slice(0, Number(values.pageSize) || 100);
        return { outages: picked, configured: true, pagination: { nextCursor: '', totalCount: picked.length } };
      },
    },
  };
};
