// The feed catalogue shared with the interface: variant → category → feeds. The copy bundled at build time is
// used unless ORVANE_FEED_CATALOGUE names another file (tests, or a user's own list). Entries that do not
// have the expected shape are skipped rather than failing the whole digest.
import { readFileSync } from 'node:fs';
import bundledCatalogue from '../../../ui/news/feed-catalogue.json';

export type FeedUrl = string | Record<string, string>;

export interface CatalogueFeed {
  name: string;
  url: FeedUrl;
  lang?: string;
}

export type FeedCatalogue = Record<string, Record<string, CatalogueFeed[]>>;

export type FeedTarget = { kind: 'url'; url: string } | { kind: 'api'; path: string };

function isFeed(value: unknown): value is CatalogueFeed {
  if (!value || typeof value !== 'object') return false;
  const feed = value as Record<string, unknown>;
  const url = feed.url;
  const urlOk =
    (typeof url === 'string' && url.length > 0) ||
    (!!url && typeof url === 'object' && Object.values(url).every((u) => typeof u === 'string'));
  return typeof feed.name === 'string' && feed.name.length > 0 && urlOk && (feed.lang === undefined || typeof feed.lang === 'string');
}

export function normaliseCatalogue(raw: unknown): FeedCatalogue {
  const catalogue: FeedCatalogue = {};
  if (!raw || typeof raw !== 'object') return catalogue;
  for (const [variant, categories] of Object.entries(raw as Record<string, unknown>)) {
    if (!categories || typeof categories !== 'object') continue;
    const out: Record<string, CatalogueFeed[]> = {};
    for (const [category, feeds] of Object.entries(categories as Record<string, unknown>)) {
      if (Array.isArray(feeds)) out[category] = feeds.filter(isFeed);
    }
    catalogue[variant] = out;
  }
  return catalogue;
}

export function loadCatalogue(file: string | null): FeedCatalogue {
  if (!file) return normaliseCatalogue(bundledCatalogue);
  return normaliseCatalogue(JSON.parse(readFileSync(file, 'utf8')));
}

/** The address for the interface language: its own entry, else English, else the first one. */
export function feedUrlFor(feed: CatalogueFeed, lang: string): string | null {
  if (typeof feed.url === 'string') return feed.url;
  return feed.url[lang] ?? feed.url.en ?? Object.values(feed.url)[0] ?? null;
}

/** What to fetch for a catalogue address: an outside feed, or one of this server's own API paths. */
export function feedTarget(address: string): FeedTarget | null {
  if (address.startsWith('/api/rss-proxy')) {
    const inner = new URLSearchParams(address.split('?')[1] ?? '').get('url');
    return inner ? { kind: 'url', url: inner } : null;
  }
  if (address.startsWith('/api/')) return { kind: 'api', path: address.split('?')[0]! };
  if (/^https?:\/\//i.test(address)) return { kind: 'url', url: address };
  return null;
}
