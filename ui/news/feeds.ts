// The feed catalogue of each variant, read from the one data file the sidecar's digest also bundles. Outside
// addresses become API paths here: "/api/rss-proxy?url=<encoded>", or an "/api/..." path kept as is.
import catalogueData from './feed-catalogue.json';

export type NewsVariant = 'full' | 'tech' | 'finance' | 'happy';

export interface FeedSource {
  name: string;
  /** One API path, or a map from two-letter language code to such a path. */
  url: string | Record<string, string>;
  lang?: string;
}

export type FeedCatalogue = Record<string, FeedSource[]>;

interface RawFeed { name: string; url: string | Record<string, string>; lang?: string }

/** Category key of the full variant's intel source list. */
export const INTEL_CATEGORY = 'intel';

export function toApiPath(address: string): string {
  return address.startsWith('/api/') ? address : `/api/rss-proxy?url=${encodeURIComponent(address)}`;
}

function toFeedSource(raw: RawFeed): FeedSource {
  const url = typeof raw.url === 'string'
    ? toApiPath(raw.url)
    : Object.fromEntries(Object.entries(raw.url).map(([lang, address]) => [lang, toApiPath(address)]));
  return raw.lang ? { name: raw.name, url, lang: raw.lang } : { name: raw.name, url };
}

const raw = catalogueData as unknown as Record<NewsVariant, Record<string, RawFeed[]>>;
const built = new Map<NewsVariant, { feeds: FeedCatalogue; intel: FeedSource[] }>();

function buildVariant(variant: NewsVariant) {
  let entry = built.get(variant);
  if (!entry) {
    const feeds: FeedCatalogue = {};
    let intel: FeedSource[] = [];
    for (const [category, list] of Object.entries(raw[variant] ?? {})) {
      const sources = list.map(toFeedSource);
      if (category === INTEL_CATEGORY) intel = sources;
      else feeds[category] = sources;
    }
    entry = { feeds, intel };
    built.set(variant, entry);
  }
  return entry;
}

/** The variant's catalogue, category key to feeds in order (without the intel list). */
export function getFeedCatalogue(variant: NewsVariant): FeedCatalogue {
  return buildVariant(variant).feeds;
}

/** The intel source list (full variant only; empty elsewhere). */
export function getIntelSources(variant: NewsVariant): FeedSource[] {
  return buildVariant(variant).intel;
}

/** The address of a feed for the interface language: its own, else "en", else the first; null when none. */
export function resolveFeedUrl(feed: FeedSource, lang: string): string | null {
  if (typeof feed.url === 'string') return feed.url || null;
  return feed.url[lang] ?? feed.url.en ?? Object.values(feed.url)[0] ?? null;
}

/** Category of a name in the variant: the last category it stands in, "intel" for intel names, else "politics". */
export function getSourceCategory(name: string, variant: NewsVariant): string {
  let found: string | undefined;
  for (const [category, feeds] of Object.entries(getFeedCatalogue(variant))) {
    if (feeds.some((f) => f.name === name)) found = category;
  }
  if (found) return found;
  if (getIntelSources(variant).some((f) => f.name === name)) return INTEL_CATEGORY;
  return 'politics';
}

/** Every distinct feed name of the variant's catalogue and intel list. */
export function allFeedNames(variant: NewsVariant): Set<string> {
  const names = new Set<string>();
  for (const feeds of Object.values(getFeedCatalogue(variant))) for (const f of feeds) names.add(f.name);
  for (const f of getIntelSources(variant)) names.add(f.name);
  return names;
}

/** Languages a feed is offered in: its `lang` and the keys of its address map. */
export function feedLanguages(feed: FeedSource): string[] {
  const langs = typeof feed.url === 'string' ? [] : Object.keys(feed.url);
  if (feed.lang && !langs.includes(feed.lang)) langs.push(feed.lang);
  return langs;
}
