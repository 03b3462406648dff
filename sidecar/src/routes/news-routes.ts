// Feed paths outside the service domains: the RSS proxy the interface's per-feed fallback uses, and the
// newsletter that stands in the catalogue as a feed.
import { TtlCache } from '../lib/ttl-cache';
import { FetchError, checkOutboundUrl } from '../net/safe-fetch';
import { HttpError, type Reply, validationError } from '../http/reply';
import { fetchFeedDocument } from '../news/digest';
import { FeedParseError, UnsafeFeedError } from '../news/feed-parser';
import { declareUtf8, utf8ContentType } from '../news/feed-charset';
import type { Route } from './types';
import type { ServerConfig } from '../config';

const PROXY_TTL_MS = 5 * 60_000;
// Bounded in entries and in entry size, so the cache holds at most about 64 MiB of feed text.
const PROXY_CACHE_ENTRIES = 64;
const PROXY_CACHE_MAX_ENTRY_BYTES = 1024 * 1024;
const proxyCache = new TtlCache<{ text: string; contentType: string }>(PROXY_CACHE_ENTRIES);

// The document is passed on decoded and re-encoded as UTF-8, so the type and declaration say UTF-8 whatever
// charset the publisher used.
function feedContentType(upstream: string): string {
  return /(rss|atom|rdf|xml)/.test(upstream) ? utf8ContentType(upstream) : 'application/xml; charset=utf-8';
}

async function proxiedFeed(config: ServerConfig, url: string): Promise<Reply> {
  try {
    const doc = await proxyCache.getOrLoad(
      url,
      async () => {
        const fetched = await fetchFeedDocument(config, url);
        return { text: declareUtf8(fetched.text), contentType: feedContentType(fetched.contentType) };
      },
      (doc) => (doc.text.length <= PROXY_CACHE_MAX_ENTRY_BYTES ? PROXY_TTL_MS : 0),
    );
    return { body: doc.text, contentType: doc.contentType, headers: { 'cache-control': 'no-store' } };
  } catch (err) {
    if (err instanceof FetchError) {
      if (err.kind === 'blocked' || err.kind === 'invalid-url') throw new HttpError(403, err.message, { url });
      const status = err.kind === 'timeout' ? 504 : 502;
      throw new HttpError(status, `Could not fetch the feed: ${err.message}`, { url, upstreamUnavailable: true });
    }
    // Refused for what the document is: asking again will not help, and it is not the upstream being down.
    if (err instanceof UnsafeFeedError) throw new HttpError(422, err.message, { url });
    if (err instanceof FeedParseError) throw new HttpError(502, err.message, { url, upstreamUnavailable: true });
    throw err;
  }
}

export const rssProxyRoute: Route = {
  path: '/api/rss-proxy',
  method: 'GET',
  async handle({ values, config }) {
    const url = values.url as string;
    try {
      checkOutboundUrl(url, config.fetchAllowOrigins);
    } catch (err) {
      if (err instanceof FetchError && err.kind === 'invalid-url') {
        throw validationError([{ field: 'url', description: err.message }]);
      }
      throw new HttpError(403, (err as Error).message, { url });
    }
    return proxiedFeed(config, url);
  },
};

// The newsletter stands in the catalogue as a feed; its configured upstream feed is served through the proxy.
export const fwdstartRoute: Route = {
  path: '/api/fwdstart',
  method: 'GET',
  async handle({ config }) {
    return proxiedFeed(config, config.fwdstartFeedUrl);
  },
};

export const newsRoutes: Route[] = [rssProxyRoute, fwdstartRoute];
