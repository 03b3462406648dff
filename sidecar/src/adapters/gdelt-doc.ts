// GDELT DOC 2.0 article search for the Live Intelligence topics, hotspot pop-ups and positive topics.
// GDELT reports bad queries as plain text inside HTTP 200 and "no results" as {}; it asks for one request every
// 5 seconds, so calls are serialised and spaced, and only good answers are cached (an error is never served
// again from the cache).
import { TtlCache } from '../lib/ttl-cache';
import { FetchError } from '../net/safe-fetch';
import { GdeltBusy, gdeltPacer } from './gdelt-pacer';
import type { AdapterFactory } from './registry';
import { arrayOf, httpUrlOf, recordOf, textOf } from './upstream-values';

const PATH = '/api/intelligence/v1/search-gdelt-documents';
const SORTS = new Set(['DateDesc', 'DateAsc', 'ToneDesc', 'ToneAsc', 'HybridRel']);

export interface GdeltArticle {
  title: string;
  url: string;
  source: string;
  date: string;
  image?: string;
  language?: string;
}

/** ArtList JSON as articles; items without a title or an http(s) address are left out. */
export function toGdeltArticles(body: unknown): GdeltArticle[] {
  const out: GdeltArticle[] = [];
  for (const a of arrayOf(recordOf(body).articles).map(recordOf)) {
    const title = textOf(a.title, 500);
    const url = httpUrlOf(a.url);
    if (!title || !url) continue;
    const seen = textOf(a.seendate, 20);
    const article: GdeltArticle = {
      title,
      url,
      source: textOf(a.domain, 200) || new URL(url).hostname.replace(/^www\./, ''),
      date: /^\d{8}T\d{6}Z$/.test(seen) ? seen : '',
    };
    const image = httpUrlOf(a.socialimage);
    if (image) article.image = image;
    const language = textOf(a.language, 40);
    if (language) article.language = language;
    out.push(article);
  }
  return out;
}

/** The search expression: the query plus a checked tone filter ("tone>5", "toneabs<3"). */
export function gdeltQuery(query: string, toneFilter: string): string {
  const tone = toneFilter.trim();
  return /^(tone|toneabs)[<>]-?\d{1,3}(\.\d+)?$/.test(tone) ? `${query} ${tone}` : query;
}

export const gdeltDocAdapter: AdapterFactory = ({ config }) => {
  const pacer = gdeltPacer(config.fetchAllowOrigins);
  const base = pacer.base;
  const answers = new TtlCache<GdeltArticle[]>(300);
  const fetchPaced = (url: string) => pacer.fetch(url);

  return {
    name: 'gdelt-doc',
    handlers: {
      [PATH]: async (values) => {
        const query = String(values.query ?? '').trim();
        const max = Math.min(250, Math.max(1, Math.round(Number(values.maxRecords) || 10)));
        const timespan = /^\d{1,4}(min|h|d|w|m)$/.test(String(values.timespan ?? '')) ? String(values.timespan) : '24h';
        const sort = SORTS.has(String(values.sort ?? '')) ? String(values.sort) : 'DateDesc';
        const q = gdeltQuery(query, String(values.toneFilter ?? ''));
        const url = `${base}/api/v2/doc/doc?query=${encodeURIComponent(q)}&mode=ArtList&format=json` +
          `&maxrecords=${max}&timespan=${timespan}&sort=${sort}`;
        const hit = answers.get(url);
        if (hit) return { articles: hit, query };
        let answer: { status: number; text: string };
        try {
          answer = await fetchPaced(url);
        } catch (err) {
          if (err instanceof GdeltBusy) return { articles: [], query, error: 'GDELT searches are queued; try again shortly' };
          return { articles: [], query, error: err instanceof FetchError && err.kind === 'timeout' ? 'GDELT did not answer in time' : 'GDELT is unreachable' };
        }
        if (answer.status === 429) return { articles: [], query, error: 'GDELT is rate limiting requests' };
        if (answer.status < 200 || answer.status >= 300) return { articles: [], query, error: `GDELT answered HTTP ${answer.status}` };
        let body: unknown;
        try {
          body = JSON.parse(answer.text);
        } catch {
          // A rejected query comes back as a line of plain text.
          return { articles: [], query, error: textOf(answer.text.replace(/<[^>]*>/g, ' ').replace(/\s+/g, ' '), 300) || 'GDELT answered an empty body' };
        }
        const articles = toGdeltArticles(body);
        answers.set(url, articles, 10 * 60_000);
        return { articles, query };
      },
    },
  };
};
