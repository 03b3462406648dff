// Research: technology events (conferences, earnings dates, listings) read from iCalendar feeds named in
// ORVANE_TECH_EVENT_CALENDARS, a comma list of "<type>=<address>" (type conference, earnings, ipo or other;
// a bare address counts as conference). Locations are placed on the map when they name a known city.
// Dates are calendar dates as the feed writes them (no time-zone shift of all-day events).
import { MONITORED_AIRPORTS } from '../../../ui/map/datasets/airports';
import { Provider } from './provider';
import type { AdapterFactory } from './registry';
import { httpUrlOf } from './upstream-values';

const PATH = '/api/research/v1/list-tech-events';
const TYPES = new Set(['conference', 'earnings', 'ipo', 'other']);
const CITY_POINTS = new Map(MONITORED_AIRPORTS.map((a) => [a.city.toLowerCase(), { lat: a.lat, lng: a.lon, country: a.country }]));

export function calendarsFrom(setting: string | undefined): { type: string; url: string }[] {
  return (setting ?? '').split(',').map((s) => s.trim()).filter(Boolean).flatMap((entry) => {
    const m = /^([a-z]+)=(.+)$/.exec(entry);
    const type = m && TYPES.has(m[1]!) ? m[1]! : 'conference';
    const url = httpUrlOf(m && TYPES.has(m[1]!) ? m[2] : entry);
    return url ? [{ type, url }] : [];
  });
}

const unescape = (v: string) => v.replace(/\\n/gi, ' ').replace(/\\([,;\\])/g, '$1').trim();
/** "20250614" or "20250614T090000Z" → "2025-06-14" (the date as written). */
const dateOf = (v: string) => { const m = /^(\d{4})(\d{2})(\d{2})/.exec(v); return m ? `${m[1]}-${m[2]}-${m[3]}` : ''; };

export function parseIcs(text: string, type: string) {
  const lines = text.replace(/\r?\n[ \t]/g, '').split(/\r?\n/);
  const events = [];
  let cur: Record<string, string> | null = null;
  for (const line of lines) {
    if (line === 'BEGIN:VEVENT') cur = {};
    else if (line === 'END:VEVENT' && cur) {
      const startDate = dateOf(cur.DTSTART ?? '');
      const title = unescape(cur.SUMMARY ?? '').slice(0, 300);
      if (startDate && title) {
        const location = unescape(cur.LOCATION ?? '').slice(0, 200);
        const virtual = /\b(online|virtual|remote)\b/i.test(location);
        const city = location.split(',')[0]!.trim().toLowerCase();
        const point = CITY_POINTS.get(city);
        const category = (cur.CATEGORIES ?? '').toLowerCase();
        events.push({
          id: (cur.UID ?? `${startDate}-${title}`).slice(0, 200),
          title,
          type: TYPES.has(category) ? category : type,
          location: virtual ? 'Online' : location,
          ...(point || virtual ? { coords: virtual ? { lat: 0, lng: 0, country: '', virtual: true } : { ...point!, virtual: false } } : {}),
          startDate,
          // An all-day DTEND is exclusive; the event's last day is the day before.
          endDate: cur.DTEND ? dateOf(cur.DTEND_ALLDAY ? new Date(Date.parse(dateOf(cur.DTEND)) - 86_400_000).toISOString().replace(/-/g, '') : cur.DTEND) : startDate,
          url: httpUrlOf(cur.URL),
        });
      }
      cur = null;
    } else if (cur) {
      const colon = line.indexOf(':');
      if (colon < 0) continue;
      const [name, ...params] = line.slice(0, colon).split(';');
      const key = name!.toUpperCase();
      cur[key] = line.slice(colon + 1);
      if (key === 'DTEND' && params.some((p) => p.toUpperCase() === 'VALUE=DATE')) cur.DTEND_ALLDAY = '1';
    }
  }
  return events;
}

export const techEventsAdapter: AdapterFactory = ({ config }) => {
  const calendars = calendarsFrom(process.env.ORVANE_TECH_EVENT_CALENDARS);
  const feeds = new Provider(
    { name: 'Event calendars', baseUrlEnv: 'ORVANE_TECH_EVENT_BASE_URL', defaultBaseUrl: 'https://example.invalid', timeoutMs: 15_000, concurrency: 3, ttlMs: 60 * 60_000 },
    process.env,
    config.fetchAllowOrigins,
  );

  return {
    name: 'tech-events',
    handlers: {
      [PATH]: async (values) => {
        if (calendars.length === 0) return { success: true, error: '', events: [], conferenceCount: 0, configured: false };
        const lists = await Promise.all(calendars.map((c) => feeds.getText(c.url).then((t) => parseIcs(t, c.type)).catch(() => null)));
        if (lists.every((l) => l === null)) return { success: false, error: 'Event calendars unavailable', events: [], conferenceCount: 0 };
        const today = new Date().toISOString().slice(0, 10);
        const days = Number(values.days) || 180;
        const horizon = new Date(Date.now() + days * 86_400_000).toISOString().slice(0, 10);
        const type = String(values.type ?? '');
        const seen = new Set<string>();
        const events = lists.flatMap((l) => l ?? [])
          // Events under way today stay (their end is today or later).
          .filter((e) => e.endDate >= today && e.startDate <= horizon && (!type || e.type === type))
          .filter((e) => (values.mappable ? Boolean(e.coords && !e.coords.virtual) : true))
          .filter((e) => !seen.has(e.id) && Boolean(seen.add(e.id)))
          .sort((a, b) => a.startDate.localeCompare(b.startDate))
          .slice(0, Number(values.limit) || 100);
        return { success: true, error: '', events, conferenceCount: events.filter((e) => e.type === 'conference').length };
      },
    },
  };
};
