// Conflict and unrest: ACLED events (ACLED_ACCESS_TOKEN, used as a bearer token), GDELT news geography for
// protests (keyless, always available), and the Iran event list derived from both.
//
// ACLED tokens now expire (OAuth, about a day). The stored token is sent as is; a 401 answers
// `tokenExpired: true` with the error "ACLED token expired: needs a new token" rather than an empty list,
// and a 403 says the account lacks API access. No credentials are kept here to fetch a new token.
import { fetchGeoMentions, type GeoMention } from './gdelt-geo';
import { Provider, UpstreamError } from './provider';
import type { AdapterFactory } from './registry';
import { arrayOf, countOf, positionOf, recordOf, textOf, utcTimeOf } from './upstream-values';

const ACLED_PATH = '/api/conflict/v1/list-acled-events';
const UNREST_PATH = '/api/unrest/v1/list-unrest-events';
const IRAN_PATH = '/api/conflict/v1/list-iran-events';
const WINDOW_DAYS = 30;
const CONFLICT_TYPES = ['Battles', 'Explosions/Remote violence', 'Violence against civilians'];
const UNREST_TYPES = ['Protests', 'Riots'];
export const TOKEN_EXPIRED = 'ACLED token expired: needs a new token';
const NO_ACCESS = 'ACLED account lacks API access';
// Iran's box, for the news points of the Iran list.
const IRAN_BOX = { south: 25, north: 40, west: 44, east: 63.5 };

export interface AcledRow {
  id: string;
  eventType: string;
  subEventType: string;
  country: string;
  admin1: string;
  location: { latitude: number; longitude: number };
  place: string;
  occurredAt: number;
  fatalities: number;
  actors: string[];
  source: string;
  notes: string;
}

export function toAcledRow(raw: unknown): AcledRow | null {
  const r = recordOf(raw);
  const id = textOf(r.event_id_cnty, 64);
  const location = positionOf(r.latitude, r.longitude);
  const occurredAt = utcTimeOf(r.event_date);
  if (!id || !location || !occurredAt) return null;
  return {
    id, location, occurredAt,
    eventType: textOf(r.event_type, 80),
    subEventType: textOf(r.sub_event_type, 80),
    country: textOf(r.country, 80),
    admin1: textOf(r.admin1, 120),
    place: textOf(r.location, 120),
    fatalities: Math.max(0, countOf(r.fatalities)),
    actors: [textOf(r.actor1, 200), textOf(r.actor2, 200)].filter(Boolean),
    source: textOf(r.source, 300),
    notes: textOf(r.notes, 500),
  };
}

const SEVERITY_ORDER = ['SEVERITY_LEVEL_LOW', 'SEVERITY_LEVEL_MEDIUM', 'SEVERITY_LEVEL_HIGH'];

export function unrestFromAcled(row: AcledRow) {
  const riot = /riot/i.test(row.eventType);
  return {
    id: `acled-${row.id}`,
    title: `${row.subEventType || row.eventType} in ${row.place || row.admin1 || row.country}`,
    summary: row.notes,
    eventType: riot ? 'UNREST_EVENT_TYPE_RIOT' : 'UNREST_EVENT_TYPE_PROTEST',
    city: row.place,
    country: row.country,
    region: row.admin1,
    location: row.location,
    occurredAt: row.occurredAt,
    severity: row.fatalities > 0 ? 'SEVERITY_LEVEL_HIGH' : riot ? 'SEVERITY_LEVEL_MEDIUM' : 'SEVERITY_LEVEL_LOW',
    fatalities: row.fatalities,
    sources: row.source ? [row.source] : [],
    sourceType: 'UNREST_SOURCE_TYPE_ACLED',
    tags: [],
    actors: row.actors,
    confidence: 'CONFIDENCE_LEVEL_HIGH',
  };
}

export function unrestFromGdelt(m: GeoMention, now: number) {
  return {
    id: `gdelt-${m.location.latitude.toFixed(2)}-${m.location.longitude.toFixed(2)}`,
    title: `Protest reports near ${m.name}`,
    summary: `${m.count} news mention${m.count === 1 ? '' : 's'} in the last 24 hours`,
    eventType: 'UNREST_EVENT_TYPE_PROTEST',
    city: m.name.split(',')[0]!.trim(),
    country: m.name.includes(',') ? m.name.split(',').pop()!.trim() : '',
    region: '',
    location: m.location,
    occurredAt: now,
    severity: m.count >= 50 ? 'SEVERITY_LEVEL_HIGH' : m.count >= 10 ? 'SEVERITY_LEVEL_MEDIUM' : 'SEVERITY_LEVEL_LOW',
    fatalities: 0,
    sources: m.links,
    sourceType: 'UNREST_SOURCE_TYPE_GDELT',
    tags: [],
    actors: [],
    confidence: m.count >= 10 ? 'CONFIDENCE_LEVEL_MEDIUM' : 'CONFIDENCE_LEVEL_LOW',
  };
}

const day = (ms: number) => new Date(ms).toISOString().slice(0, 10);

export const acledAdapter: AdapterFactory = ({ config, secrets }) => {
  const acled = new Provider(
    { name: 'ACLED', baseUrlEnv: 'ORVANE_ACLED_BASE_URL', defaultBaseUrl: 'https://acleddata.com', timeoutMs: 20_000, concurrency: 2, ttlMs: 15 * 60_000, maxBytes: 32 * 1024 * 1024 },
    process.env,
    config.fetchAllowOrigins,
  );
  const gdelt = new Provider(
    { name: 'GDELT', baseUrlEnv: 'ORVANE_GDELT_BASE_URL', defaultBaseUrl: 'https://api.gdeltproject.org', timeoutMs: 15_000, concurrency: 1, ttlMs: 10 * 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );

  /** ACLED rows of the types, or a reason there are none ("unconfigured", an error text). */
  async function acledRows(types: string[], now: number): Promise<{ rows: AcledRow[] } | { configured: false } | { error: string; tokenExpired?: true }> {
    const token = secrets.get('ACLED_ACCESS_TOKEN');
    if (!token) return { configured: false };
    const query = `event_date=${day(now - WINDOW_DAYS * 86_400_000)}|${day(now)}&event_date_where=BETWEEN&limit=5000&`
      + types.map((t) => `event_type=${encodeURIComponent(t)}`).join(':OR:');
    try {
      const body = recordOf(await acled.getJson(`/api/acled/read?_format=json&${query}`, { headers: { authorization: `Bearer ${token}` } }));
      if (body.success === false || !Array.isArray(body.data)) return { error: textOf(recordOf(arrayOf(body.messages)[0]).message, 200) || 'ACLED answered without data' };
      return { rows: arrayOf(body.data).map(toAcledRow).filter((r): r is AcledRow => r !== null) };
    } catch (err) {
      const status = err instanceof UpstreamError ? err.status : 0;
      if (status === 401) return { error: TOKEN_EXPIRED, tokenExpired: true };
      if (status === 403) return { error: NO_ACCESS };
      return { error: (err as Error).message };
    }
  }

  async function gdeltMentions(query: string): Promise<GeoMention[] | null> {
    try {
      return await fetchGeoMentions(gdelt, query);
    } catch {
      return null;
    }
  }

  const inWindow = (t: number, values: Record<string, unknown>) => t >= (Number(values.start) || 0) && t <= (Number(values.end) || Infinity);

  return {
    name: 'acled',
    onSecretChange: (name) => {
      if (name === 'ACLED_ACCESS_TOKEN') acled.clearCache();
    },
    handlers: {
      [ACLED_PATH]: async (values) => {
        const result = await acledRows(CONFLICT_TYPES, Date.now());
        const empty = { events: [], pagination: { nextCursor: '', totalCount: 0 } };
        if (!('rows' in result)) return 'configured' in result ? { ...empty, configured: false } : { ...empty, ...result, upstreamUnavailable: true };
        const country = String(values.country ?? '').toLowerCase();
        const events = result.rows
          .filter((r) => (!country || r.country.toLowerCase() === country) && inWindow(r.occurredAt, values))
          .sort((a, b) => b.occurredAt - a.occurredAt)
          .slice(0, Number(values.pageSize) || 5000)
          .map((r) => ({ id: r.id, eventType: r.eventType, country: r.country, admin1: r.admin1, location: r.location, occurredAt: r.occurredAt, fatalities: r.fatalities, actors: r.actors, source: r.source }));
        return { events, configured: true, pagination: { nextCursor: '', totalCount: events.length } };
      },
      [UNREST_PATH]: async (values) => {
        const now = Date.now();
        const [acledResult, mentions] = await Promise.all([acledRows(UNREST_TYPES, now), gdeltMentions('(protest OR riot OR demonstrators)')]);
        const events = [
          ...('rows' in acledResult ? acledResult.rows.map(unrestFromAcled) : []),
          ...(mentions ?? []).map((m) => unrestFromGdelt(m, now)),
        ];
        const minSeverity = SEVERITY_ORDER.indexOf(String(values.minSeverity ?? ''));
        const country = String(values.country ?? '').toLowerCase();
        const box = [values.swLat, values.swLon, values.neLat, values.neLon].map((v) => Number(v) || 0) as [number, number, number, number];
        const boxed = box.some((v) => v !== 0);
        const picked = events
          .filter((e) => SEVERITY_ORDER.indexOf(e.severity) >= minSeverity && inWindow(e.occurredAt, values))
          .filter((e) => !country || e.country.toLowerCase() === country)
          .filter((e) => !boxed || (e.location.latitude >= box[0] && e.location.latitude <= box[2] && e.location.longitude >= box[1] && e.location.longitude <= box[3]))
          .sort((a, b) => b.occurredAt - a.occurredAt)
          .slice(0, Number(values.pageSize) || 5000);
        const flags: Record<string, unknown> = {};
        if ('configured' in acledResult) flags.acledConfigured = false;
        if ('error' in acledResult) Object.assign(flags, { acledError: acledResult.error }, acledResult.tokenExpired ? { tokenExpired: true } : {});
        if (mentions === null) flags.gdeltUnavailable = true;
        if (mentions === null && !('rows' in acledResult)) flags.upstreamUnavailable = true;
        return { events: picked, clusters: [], ...flags, pagination: { nextCursor: '', totalCount: picked.length } };
      },
      [IRAN_PATH]: async () => {
        const now = Date.now();
        const [conflict, mentions] = await Promise.all([
          acledRows([...CONFLICT_TYPES, ...UNREST_TYPES], now),
          gdeltMentions('Iran (strike OR explosion OR attack OR drone OR missile)'),
        ]);
        const fromAcled = ('rows' in conflict ? conflict.rows : []).filter((r) => r.country === 'Iran').map((r) => ({
          id: `acled-${r.id}`,
          title: `${r.subEventType || r.eventType}: ${r.place || r.admin1}`,
          category: r.eventType,
          severity: r.fatalities >= 10 ? 'critical' : r.fatalities > 0 ? 'high' : /explosion|battle/i.test(r.eventType) ? 'medium' : 'low',
          latitude: r.location.latitude,
          longitude: r.location.longitude,
          locationName: [r.place, r.admin1].filter(Boolean).join(', '),
          timestamp: r.occurredAt,
          sourceUrl: '',
        }));
        const fromNews = (mentions ?? [])
          .filter((m) => m.location.latitude >= IRAN_BOX.south && m.location.latitude <= IRAN_BOX.north && m.location.longitude >= IRAN_BOX.west && m.location.longitude <= IRAN_BOX.east)
          .map((m) => ({
            id: `gdelt-iran-${m.location.latitude.toFixed(2)}-${m.location.longitude.toFixed(2)}`,
            title: `Reported incidents near ${m.name}`,
            category: 'news-reports',
            severity: m.count >= 50 ? 'high' : m.count >= 10 ? 'medium' : 'low',
            latitude: m.location.latitude,
            longitude: m.location.longitude,
            locationName: m.name,
            timestamp: now,
            sourceUrl: m.links[0] ?? '',
          }));
        const events = [...fromAcled, ...fromNews].sort((a, b) => b.timestamp - a.timestamp);
        const unavailable = mentions === null && !('rows' in conflict);
        return { events, scrapedAt: now, ...(unavailable ? { upstreamUnavailable: true } : {}) };
      },
    },
  };
};

