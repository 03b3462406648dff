// Positive geo events: the headlines of the positive-news feeds that name a country, placed at that country's
// reference point and grouped per country and category, for the map of the positive variant.
import { happyCategoryOf } from '../../../ui/news/happy-category';
import { COUNTRY_POINTS, type CountryPoint } from './country-points';
import type { AdapterFactory } from './registry';
import { escapeRegExp } from '../../../ui/news/word-match';

const PATH = '/api/positive-events/v1/list-positive-geo-events';
const MAX_EVENTS = 500;

export interface PositiveGeoEvent {
  latitude: number;
  longitude: number;
  name: string;
  category: string;
  count: number;
  timestamp: number;
}


// Whole-name matches only, longest names first, so "Niger" is not found inside "Nigeria" and "Guinea" not inside
// "Guinea-Bissau" or "Papua New Guinea".
const NAMED = [...COUNTRY_POINTS]
  .filter((p) => p.name.length >= 4)
  .sort((a, b) => b.name.length - a.name.length)
  .map((p) => ({ point: p, pattern: new RegExp(`(^|[^\\p{L}-])${escapeRegExp(p.name.toLowerCase())}(?![\\p{L}-])`, 'u') }));

/** Countries named in a title, each once, longest names taking their words first. */
export function countriesInTitle(title: string): CountryPoint[] {
  let text = String(title ?? '').toLowerCase();
  const found: CountryPoint[] = [];
  for (const { point, pattern } of NAMED) {
    const m = pattern.exec(text);
    if (!m) continue;
    found.push(point);
    // Blank the match so a shorter name inside it is not counted again.
    text = text.slice(0, m.index) + ' '.repeat(m[0].length) + text.slice(m.index + m[0].length);
  }
  return found;
}

export function positiveGeoEvents(items: readonly { source: string; title: string; publishedAt: number }[]): PositiveGeoEvent[] {
  const groups = new Map<string, PositiveGeoEvent>();
  for (const item of items) {
    const category = happyCategoryOf(item.source, item.title);
    for (const point of countriesInTitle(item.title)) {
      const key = `${point.iso2}|${category}`;
      const event = groups.get(key);
      const time = Number.isFinite(item.publishedAt) ? item.publishedAt : 0;
      if (event) {
        event.count += 1;
        event.timestamp = Math.max(event.timestamp, time);
      } else {
        groups.set(key, { latitude: point.lat, longitude: point.lon, name: point.name, category, count: 1, timestamp: time });
      }
    }
  }
  return [...groups.values()].sort((a, b) => b.count - a.count || b.timestamp - a.timestamp).slice(0, MAX_EVENTS);
}

export const positiveEventsAdapter: AdapterFactory = ({ news }) => ({
  name: 'positive-events',
  handlers: {
    [PATH]: async () => {
      const digest = await news.digest('happy', 'en');
      const items = Object.values(digest.categories).flatMap((c) => c.items);
      const statuses = Object.values(digest.feedStatuses);
      const allFailed = statuses.length > 0 && statuses.every((s) => s.startsWith('error'));
      return allFailed ? { events: [], upstreamUnavailable: true } : { events: positiveGeoEvents(items) };
    },
  },
});
