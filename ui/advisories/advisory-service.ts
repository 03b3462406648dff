// Fetches every advisory feed at once, each under its own time limit, and keeps the merged list for 15 minutes.
// A load in which every feed fails keeps the previous list (in memory, else the persisted copy) and says so.
import { ADVISORY_FEEDS, type AdvisoryFeed } from './advisory-feeds';
import { type CountryLookup, type SecurityAdvisory, mergeAdvisories, parseAdvisoryFeed } from './advisory-parse';

export const ADVISORY_CACHE_MS = 900_000;
export const ADVISORY_FEED_TIMEOUT_MS = 15_000;
/**
 * Feeds asked at once. All 27 together would hold every connection the page has to its API for as long as the
 * slowest publisher takes, and the page's own scripts and data would wait behind them.
 */
export const ADVISORY_CONCURRENCY = 3;
export const ADVISORY_CACHE_KEY = 'security-advisories';
const ACCEPT = 'application/rss+xml, application/xml, text/xml, */*';

export interface AdvisoryResult {
  ok: boolean;
  advisories: SecurityAdvisory[];
  /** Feeds that contributed nothing this time. */
  failedFeeds: number;
  /** True when the list came from memory without any request. */
  cached: boolean;
}

export interface AdvisoryDeps {
  fetchText(url: string, init: { signal: AbortSignal; headers: Record<string, string> }): Promise<{ ok: boolean; status: number; text: string }>;
  lookup(): CountryLookup;
  persist(advisories: SecurityAdvisory[]): Promise<void>;
  restore(): Promise<SecurityAdvisory[] | null>;
  now?(): number;
  feeds?: readonly AdvisoryFeed[];
  feedTimeoutMs?: number;
  concurrency?: number;
}

/** Through the local API's feed proxy: the publishers do not allow the app's origin to read them directly. */
export const proxiedFeedUrl = (url: string) => `/api/rss-proxy?url=${encodeURIComponent(url)}`;

const abortError = () => new DOMException('The advisory load was aborted', 'AbortError');

export class AdvisoryService {
  private list: SecurityAdvisory[] | null = null;
  private fetchedAt = 0;

  constructor(private readonly deps: AdvisoryDeps) {}

  private now(): number {
    return this.deps.now?.() ?? Date.now();
  }

  async fetchSecurityAdvisories(signal?: AbortSignal): Promise<AdvisoryResult> {
    if (this.list && this.now() - this.fetchedAt < ADVISORY_CACHE_MS) {
      return { ok: true, advisories: this.list, failedFeeds: 0, cached: true };
    }
    if (signal?.aborted) throw abortError();
    const feeds = this.deps.feeds ?? ADVISORY_FEEDS;
    const lookup = this.deps.lookup();
    const outcomes: (SecurityAdvisory[] | null)[] = new Array(feeds.length).fill(null);
    let next = 0;
    const worker = async () => {
      while (next < feeds.length && !signal?.aborted) {
        const k = next++;
        outcomes[k] = await this.fetchFeed(feeds[k]!, lookup, signal);
      }
    };
    await Promise.all(Array.from({ length: Math.min(this.deps.concurrency ?? ADVISORY_CONCURRENCY, feeds.length) }, worker));
    if (signal?.aborted) throw abortError();
    const failedFeeds = outcomes.filter((o) => o === null).length;
    if (failedFeeds === feeds.length) {
      // Nothing came back: keep what was shown (or stored) and try again on the next call.
      const previous = this.list ?? (await this.deps.restore().catch(() => null)) ?? [];
      return { ok: false, advisories: previous, failedFeeds, cached: false };
    }
    const advisories = mergeAdvisories(outcomes.map((o) => o ?? []));
    this.list = advisories;
    this.fetchedAt = this.now();
    this.deps.persist(advisories).catch((error) => console.warn('[SecurityAdvisories] cache write failed:', error));
    return { ok: true, advisories, failedFeeds, cached: false };
  }

  /** One feed's entries, or null when it failed; an abort of the whole load is passed on. */
  private async fetchFeed(feed: AdvisoryFeed, lookup: CountryLookup, outer?: AbortSignal): Promise<SecurityAdvisory[] | null> {
    const controller = new AbortController();
    const onAbort = () => controller.abort();
    outer?.addEventListener('abort', onAbort, { once: true });
    const timer = setTimeout(() => controller.abort(), this.deps.feedTimeoutMs ?? ADVISORY_FEED_TIMEOUT_MS);
    try {
      const res = await this.deps.fetchText(proxiedFeedUrl(feed.url), { signal: controller.signal, headers: { Accept: ACCEPT } });
      if (!res.ok) {
        console.warn(`[SecurityAdvisories] ${feed.name} HTTP ${res.status}`);
        return null;
      }
      const entries = parseAdvisoryFeed(res.text, feed, lookup, this.now());
      if (!entries) console.warn(`[SecurityAdvisories] ${feed.name} failed: unreadable feed document`);
      return entries;
    } catch (error) {
      if (outer?.aborted) throw abortError();
      console.warn(`[SecurityAdvisories] ${feed.name} failed:`, controller.signal.aborted ? 'timed out' : error);
      return null;
    } finally {
      clearTimeout(timer);
      outer?.removeEventListener('abort', onAbort);
    }
  }
}

/** Persisted form: dates as ISO text. */
export function toStored(list: readonly SecurityAdvisory[]): unknown[] {
  return list.map((a) => ({ ...a, pubDate: a.pubDate.toISOString() }));
}

export function fromStored(data: unknown): SecurityAdvisory[] | null {
  if (!Array.isArray(data)) return null;
  return data
    .filter((a): a is Record<string, unknown> => !!a && typeof a === 'object' && typeof (a as { title?: unknown }).title === 'string')
    .map((a) => ({ ...(a as unknown as SecurityAdvisory), pubDate: new Date(String(a.pubDate)) }))
    .filter((a) => Number.isFinite(a.pubDate.getTime()));
}
