// Builds the feed digest of one variant: every catalogue feed fetched concurrently (bounded), parsed, and the
// items grouped by category. The answer is due within a budget: feeds still loading when it runs out are left
// out of this answer (marked "timeout") but keep loading into the cache for the next one.
import type { ServerConfig } from '../config';
import { ConcurrencyLimiter } from '../../../ui/services/concurrency-limiter';
import { TtlCache } from '../lib/ttl-cache';
import { FetchError, safeFetch } from '../net/safe-fetch';
import type { Logger } from '../local/logger';
import { type CatalogueFeed, type FeedCatalogue, type FeedTarget, feedTarget, feedUrlFor } from './catalogue';
import { FeedParseError, type ParsedFeedItem, assertNoEntityDeclarations, parseFeed } from './feed-parser';
import { decodeFeedBody } from './feed-charset';
import { classifyByKeywords } from '../../../ui/news/threat-classifier';

export const MAX_ITEMS_PER_FEED = 10;
export const MAX_ITEMS_PER_CATEGORY = 400;
const FEED_OK_TTL_MS = 10 * 60_000;
const FEED_ERROR_TTL_MS = 2 * 60_000;
const DIGEST_TTL_MS = 2 * 60_000;

export interface DigestThreat {
  level: string;
  category: string;
  confidence: number;
  source: 'keyword';
}

export interface DigestItem {
  source: string;
  title: string;
  link: string;
  publishedAt: number;
  isAlert: boolean;
  threat: DigestThreat;
}

/** The keyword classification the interface also uses, in the wire form of the digest. */
function keywordThreat(title: string, variant: string): DigestThreat {
  const t = classifyByKeywords(title, variant);
  const level = t.level === 'info' ? 'THREAT_LEVEL_UNSPECIFIED' : `THREAT_LEVEL_${t.level.toUpperCase()}`;
  return { level, category: String(t.category), confidence: t.confidence, source: 'keyword' };
}

export interface FeedDigest {
  categories: Record<string, { items: DigestItem[] }>;
  /** Per feed name: "ok", "timeout", or "error: <reason>". */
  feedStatuses: Record<string, string>;
  generatedAt: number;
  /** True when some feeds missed the answer's time budget. */
  partial: boolean;
}

interface FeedOutcome {
  ok: boolean;
  items: ParsedFeedItem[];
  error?: string;
  fetchedAt: number;
}

export interface DigestDeps {
  config: ServerConfig;
  catalogue: () => FeedCatalogue;
  /** Answers one of this server's own feed paths (such as "/api/fwdstart") as feed text. */
  apiFeed: (path: string) => Promise<string>;
  log: Logger;
}

const FEED_ACCEPT = 'application/rss+xml, application/atom+xml, application/rdf+xml, application/xml, text/xml;q=0.9, */*;q=0.5';

/**
 * Fetches a feed document under the server's size and time limits and decodes it by its declared charset.
 * Refuses web pages served instead of feeds (FeedParseError) and documents declaring entities (UnsafeFeedError).
 */
export async function fetchFeedDocument(config: ServerConfig, url: string): Promise<{ text: string; url: string; contentType: string }> {
  const res = await safeFetch(url, {
    timeoutMs: config.feedTimeoutMs,
    maxBytes: config.feedMaxBytes,
    allowOrigins: config.fetchAllowOrigins,
    headers: { accept: FEED_ACCEPT },
  });
  if (res.status < 200 || res.status >= 300) throw new FetchError(`Feed answered HTTP ${res.status}`, 'network');
  const contentType = String(res.headers['content-type'] ?? '').toLowerCase();
  const { text } = decodeFeedBody(res.body, contentType);
  if (contentType.includes('text/html') && !/^\s*(<\?xml|<rss|<feed|<rdf:RDF)/i.test(text)) {
    throw new FeedParseError('The address returned a web page, not a feed');
  }
  assertNoEntityDeclarations(text);
  return { text, url: res.url, contentType };
}

export class FeedDigestService {
  private readonly feeds = new TtlCache<FeedOutcome>(4000);
  private readonly digests = new TtlCache<FeedDigest>(32);
  private readonly limiter: ConcurrencyLimiter;

  constructor(private readonly deps: DigestDeps) {
    this.limiter = new ConcurrencyLimiter(deps.config.feedConcurrency);
  }

  variants(): string[] {
    return Object.keys(this.deps.catalogue());
  }

  /** The digest of a variant for an interface language, shared by concurrent callers and cached briefly. */
  digest(variant: string, lang: string): Promise<FeedDigest> {
    return this.digests.getOrLoad(
      `${variant}::${lang}`,
      () => this.build(variant, lang),
      // A partial digest is not kept: the next request reassembles it from the feed cache, late feeds included.
      (d) => (d.partial ? 0 : DIGEST_TTL_MS),
    );
  }

  /** The last digest built for a variant and language, of any age (for hydration). */
  cachedDigest(variant: string, lang: string): FeedDigest | undefined {
    return this.digests.peek(`${variant}::${lang}`)?.value;
  }

  private loadFeed(target: FeedTarget): Promise<FeedOutcome> {
    const key = target.kind === 'url' ? target.url : `api:${target.path}`;
    return this.feeds.getOrLoad(
      key,
      () =>
        this.limiter.run(async () => {
          const fetchedAt = Date.now();
          try {
            const doc =
              target.kind === 'url'
                ? await fetchFeedDocument(this.deps.config, target.url)
                : { text: await this.deps.apiFeed(target.path), url: undefined };
            const parsed = parseFeed(doc.text, MAX_ITEMS_PER_FEED, doc.url);
            return { ok: true, items: parsed.items, fetchedAt };
          } catch (err) {
            const reason = err instanceof FetchError || err instanceof FeedParseError ? err.message : 'unexpected failure';
            if (!(err instanceof FetchError || err instanceof FeedParseError)) {
              this.deps.log.error(`feed ${key.slice(0, 200)} failed: ${(err as Error).stack ?? err}`);
            }
            this.deps.log.debug(`feed ${key.slice(0, 200)}: ${reason}`);
            return { ok: false, items: [], error: reason, fetchedAt };
          }
        }),
      (outcome) => (outcome.ok ? FEED_OK_TTL_MS : FEED_ERROR_TTL_MS),
    );
  }

  private async build(variant: string, lang: string): Promise<FeedDigest> {
    const categories = Object.entries(this.deps.catalogue()[variant] ?? {}).map(([category, feeds]) => ({
      category,
      feeds: feeds.filter((feed) => !feed.lang || feed.lang === lang),
    }));
    const jobs: { category: string; feed: CatalogueFeed; outcome: FeedOutcome | null }[] = [];
    const waits: Promise<void>[] = [];
    // Feeds start round-robin across categories (first feed of each, then the second, ...), so that when the
    // budget runs out every category already has some feeds in, rather than the first categories all of theirs.
    const longest = Math.max(0, ...categories.map((c) => c.feeds.length));
    for (let rank = 0; rank < longest; rank++) {
      for (const { category, feeds } of categories) {
        const feed = feeds[rank];
        if (!feed) continue;
        const address = feedUrlFor(feed, lang);
        const target = address ? feedTarget(address) : null;
        const job: (typeof jobs)[number] = {
          category,
          feed,
          outcome: target ? null : { ok: false, items: [], error: 'no usable address', fetchedAt: Date.now() },
        };
        jobs.push(job);
        if (target) waits.push(this.loadFeed(target).then((outcome) => void (job.outcome = outcome)));
      }
    }
    let timer: NodeJS.Timeout | undefined;
    const budget = new Promise<void>((resolve) => (timer = setTimeout(resolve, this.deps.config.digestBudgetMs)));
    await Promise.race([Promise.all(waits), budget]);
    clearTimeout(timer);
    return assembleDigest(jobs, variant);
  }
}

function assembleDigest(jobs: { category: string; feed: CatalogueFeed; outcome: FeedOutcome | null }[], variant: string): FeedDigest {
  const digest: FeedDigest = { categories: {}, feedStatuses: {}, generatedAt: Date.now(), partial: false };
  for (const { category, feed, outcome } of jobs) {
    if (!outcome) {
      digest.partial = true;
      digest.feedStatuses[feed.name] = 'timeout';
      continue;
    }
    digest.feedStatuses[feed.name] = outcome.ok ? 'ok' : `error: ${outcome.error}`;
    // A category appears only when at least one of its feeds answered, so that the interface keeps its
    // previous headlines for a category whose feeds all failed instead of showing an empty panel.
    if (!outcome.ok) continue;
    const bucket = (digest.categories[category] ??= { items: [] });
    for (const item of outcome.items) {
      const threat = keywordThreat(item.title, variant);
      bucket.items.push({
        source: feed.name,
        title: item.title,
        link: item.link,
        publishedAt: item.publishedAt ?? outcome.fetchedAt,
        isAlert: threat.level === 'THREAT_LEVEL_CRITICAL' || threat.level === 'THREAT_LEVEL_HIGH',
        threat,
      });
    }
  }
  for (const bucket of Object.values(digest.categories)) {
    bucket.items.sort((a, b) => b.publishedAt - a.publishedAt);
    if (bucket.items.length > MAX_ITEMS_PER_CATEGORY) bucket.items.length = MAX_ITEMS_PER_CATEGORY;
  }
  return digest;
}
