// Prediction markets from the public data API of the prediction site: the "/api/polymarket" proxy (same path
// policy as the host's `fetch_polymarket` command) and list-prediction-markets.
import { HttpError } from '../http/reply';
import { UpstreamError } from './provider';
import { BackoffProvider } from './backoff-provider';
import type { AdapterFactory } from './registry';
import { cacheTtl, asList, asRecord, clipText, toNumber } from './upstream-values';

const CONTROL = /[\u0000-\u001f\u007f]/;

/**
 * The upstream path for a requested one, or null when it breaks the policy: its first segment is exactly
 * "events", "markets" or "tags"; no "..", backslash, "?", "#", control character, or encoded dot, slash or
 * backslash anywhere.
 */
export function predictionRequestPath(raw: string): string | null {
  const path = raw.replace(/^\/+/, '');
  const first = path.split('/')[0];
  if (first !== 'events' && first !== 'markets' && first !== 'tags') return null;
  if (path.includes('..') || /[\\?#]/.test(path) || CONTROL.test(path)) return null;
  if (/%(2e|2f|5c)/i.test(path)) return null;
  return path;
}

/** The upstream query from the proxy's own: `endpoint` removed, `tag` sent as `tag_slug`; null on a control character. */
export function predictionQuery(params: URLSearchParams): string | null {
  const out = new URLSearchParams();
  for (const [name, value] of params) {
    if (CONTROL.test(name) || CONTROL.test(value)) return null;
    if (name === 'endpoint') continue;
    out.append(name === 'tag' ? 'tag_slug' : name, value);
  }
  return out.toString();
}

/** First element of the JSON-text `outcomePrices` as 0 to 1, or null when absent or unreadable. */
export function yesProbability(outcomePrices: unknown): number | null {
  let list: unknown = outcomePrices;
  if (typeof outcomePrices === 'string') {
    try {
      list = JSON.parse(outcomePrices);
    } catch {
      return null;
    }
  }
  const first = toNumber(asList(list)[0]);
  return first !== null && first >= 0 && first <= 1 ? first : null;
}

export function toPredictionMarket(market: unknown) {
  const m = asRecord(market);
  const title = clipText(m.question, 500);
  if (!title || m.closed === true) return null;
  const end = Date.parse(clipText(m.endDate, 40));
  return {
    id: clipText(m.slug, 200) || clipText(m.id, 64),
    title,
    yesPrice: yesProbability(m.outcomePrices) ?? 0.5,
    volume: toNumber(m.volumeNum) ?? toNumber(m.volume) ?? 0,
    // 0 = no known close time (never 1970 on screen: readers skip 0).
    closesAt: Number.isFinite(end) ? end : 0,
  };
}

export const polymarketAdapter: AdapterFactory = ({ config }) => {
  const gamma = new BackoffProvider(
    { name: 'Polymarket', baseUrlEnv: 'ORVANE_POLYMARKET_BASE_URL', defaultBaseUrl: 'https://gamma-api.polymarket.com', timeoutMs: 10_000, concurrency: 4, ttlMs: cacheTtl(2 * 60_000) },
    process.env,
    config.fetchAllowOrigins,
  );
  const accept = { headers: { Accept: 'application/json' } };

  return {
    name: 'polymarket',
    handlers: {
      '/api/polymarket': async (_values, ctx) => {
        const path = predictionRequestPath(ctx.url.searchParams.get('endpoint') ?? 'markets');
        const query = predictionQuery(ctx.url.searchParams);
        if (path === null || query === null) throw new HttpError(400, 'Invalid Polymarket path');
        try {
          return await gamma.getJson(`/${path}${query ? `?${query}` : ''}`, accept);
        } catch (err) {
          const status = err instanceof UpstreamError && err.status ? err.status : 0;
          throw new HttpError(502, status ? `Polymarket HTTP ${status}` : `Polymarket fetch failed: ${(err as Error).message}`);
        }
      },
      '/api/prediction/v1/list-prediction-markets': async (values) => {
        const pageSize = Math.min(Math.max(Number(values.pageSize) || 50, 1), 100);
        const offset = Math.max(Number.parseInt(String(values.cursor ?? ''), 10) || 0, 0);
        const category = typeof values.category === 'string' && /^[a-z0-9-]{1,64}$/.test(values.category) ? values.category : '';
        const query = typeof values.query === 'string' ? values.query.toLowerCase().slice(0, 200) : '';
        const filters = `closed=false&active=true&archived=false&order=volume&ascending=false&limit=${pageSize}&offset=${offset}`;
        try {
          const raw = category
            ? asList(await gamma.getJson(`/events?tag_slug=${category}&${filters}`, accept)).flatMap((e) => asList(asRecord(e).markets))
            : asList(await gamma.getJson(`/markets?${filters}`, accept));
          const markets = raw
            .map(toPredictionMarket)
            .filter((m) => m !== null && (!query || m.title.toLowerCase().includes(query)))
            .slice(0, pageSize);
          const nextCursor = raw.length >= pageSize ? String(offset + pageSize) : '';
          return { markets, pagination: { nextCursor, totalCount: markets.length } };
        } catch {
          return { markets: [], pagination: { nextCursor: '', totalCount: 0 }, upstreamUnavailable: true };
        }
      },
    },
  };
};
