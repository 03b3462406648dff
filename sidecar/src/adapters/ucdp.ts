// Conflict: UCDP Georeferenced Event Dataset. UCDP pins data per version: the yearly release and the monthly
// candidate releases are named in ORVANE_UCDP_VERSIONS (newest first). Since 2026 the API wants an access
// token that is issued by e-mail, not a user key: it is read from configuration (ORVANE_UCDP_ACCESS_TOKEN).
// Without it the API is still asked without the header; a 401/403 then answers `configured: false`
// with a message naming the setting. The public download files are zipped CSV and are not read here.
import { Provider, UpstreamError } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, countOf, httpUrlOf, positionOf, recordOf, textOf, utcTimeOf } from './upstream-values';

const PATH = '/api/conflict/v1/list-ucdp-events';
const PAGE_SIZE = 1000;
const MAX_PAGES = 5;
export const UCDP_TOKEN_MESSAGE = 'UCDP needs an access token: set ORVANE_UCDP_ACCESS_TOKEN';
const VIOLENCE: Record<string, string> = { '1': 'UCDP_VIOLENCE_TYPE_STATE_BASED', '2': 'UCDP_VIOLENCE_TYPE_NON_STATE', '3': 'UCDP_VIOLENCE_TYPE_ONE_SIDED' };

export interface UcdpEvent {
  id: string;
  dateStart: number;
  dateEnd: number;
  location: { latitude: number; longitude: number };
  country: string;
  sideA: string;
  sideB: string;
  deathsBest: number;
  deathsLow: number;
  deathsHigh: number;
  violenceType: string;
  sourceOriginal: string;
}

export function toUcdpEvent(raw: unknown): UcdpEvent | null {
  const r = recordOf(raw);
  const location = positionOf(r.latitude, r.longitude);
  const dateStart = utcTimeOf(r.date_start);
  const id = String(r.id ?? '');
  if (!location || !dateStart || !/^\d+$/.test(id)) return null;
  return {
    id, location, dateStart,
    dateEnd: utcTimeOf(r.date_end) || dateStart,
    country: textOf(r.country, 100),
    sideA: textOf(r.side_a, 200),
    sideB: textOf(r.side_b, 200),
    deathsBest: countOf(r.best),
    deathsLow: countOf(r.low),
    deathsHigh: countOf(r.high),
    violenceType: VIOLENCE[String(r.type_of_violence)] ?? 'UCDP_VIOLENCE_TYPE_UNSPECIFIED',
    sourceOriginal: textOf(r.source_original, 300),
  };
}

export const ucdpAdapter: AdapterFactory = ({ config }) => {
  const ucdp = new Provider(
    { name: 'UCDP', baseUrlEnv: 'ORVANE_UCDP_BASE_URL', defaultBaseUrl: 'https://ucdpapi.pcr.uu.se', timeoutMs: 25_000, concurrency: 2, ttlMs: 60 * 60_000, maxBytes: 32 * 1024 * 1024 },
    process.env,
    config.fetchAllowOrigins,
  );
  const versions = (process.env.ORVANE_UCDP_VERSIONS || '26.0.10,26.1').split(',').map((v) => v.trim()).filter((v) => /^[\d.]+$/.test(v));
  const token = (process.env.ORVANE_UCDP_ACCESS_TOKEN ?? '').trim();
  const headers: Record<string, string> = token ? { 'x-ucdp-access-token': token } : {};

  async function version(v: string): Promise<UcdpEvent[]> {
    const out: UcdpEvent[] = [];
    let url: string = `/api/gedevents/${v}?pagesize=${PAGE_SIZE}&page=0`;
    for (let page = 0; page < MAX_PAGES && url; page++) {
      const body = recordOf(await ucdp.getJson(url, { headers }));
      if (!Array.isArray(body.Result)) throw new UpstreamError('UCDP answered without a Result list');
      out.push(...arrayOf(body.Result).map(toUcdpEvent).filter((e): e is UcdpEvent => e !== null));
      // Follow the next page only on the same server (the answer names it as an absolute address).
      const next = httpUrlOf(body.NextPageUrl);
      url = next ? new URL(next).pathname + new URL(next).search : '';
    }
    return out;
  }

  return {
    name: 'ucdp',
    handlers: {
      [PATH]: async (values) => {
        const empty = { events: [], pagination: { nextCursor: '', totalCount: 0 } };
        const byId = new Map<string, UcdpEvent>();
        let failures = 0;
        for (const v of versions) {
          try {
            for (const e of await version(v)) if (!byId.has(e.id)) byId.set(e.id, e);
          } catch (err) {
            const status = err instanceof UpstreamError ? err.status : 0;
            if (status === 401 || status === 403) return { ...empty, configured: false, error: UCDP_TOKEN_MESSAGE };
            failures++;
          }
        }
        if (failures === versions.length) return { ...empty, upstreamUnavailable: true };
        const country = String(values.country ?? '').toLowerCase();
        const start = Number(values.start) || 0;
        const end = Number(values.end) || Infinity;
        const events = [...byId.values()]
          .filter((e) => (!country || e.country.toLowerCase() === country) && e.dateStart >= start && e.dateStart <= end)
          .sort((a, b) => b.dateStart - a.dateStart)
          .slice(0, Number(values.pageSize) || 5000);
        return { events, configured: true, pagination: { nextCursor: '', totalCount: events.length } };
      },
    },
  };
};
