// The hotspot pop-up's live block: recent articles from the global document search for the hotspot's
// keywords, and the headlines already loaded that concern it. Pure apart from the search call.
import { createServiceClient, globalFetch } from '../../services/api-client';
import { matchesKeyword, tokenizeTitle } from '../../news/word-match';
import { ago, esc, link } from './popup-format';

export interface IntelArticle { title?: string; url?: string; source?: string; date?: string }
export type DocumentSearch = (query: string, maxRecords: number, timespan: string) => Promise<IntelArticle[]>;

/** The search through the API: an answer carrying an error counts as a failure. */
export const searchDocuments: DocumentSearch = async (query, maxRecords, timespan) => {
  const client = createServiceClient('intelligence', { fetchFn: globalFetch });
  const answer = await client.searchGdeltDocuments<{ articles?: IntelArticle[]; error?: string }>({ query, maxRecords, timespan });
  if (answer?.error) throw new Error(answer.error);
  return Array.isArray(answer?.articles) ? answer.articles : [];
};

/** The search's query for a hotspot: its first five keywords. */
export const hotspotQuery = (keywords: readonly string[] | undefined) => (keywords ?? []).slice(0, 5).join(' OR ');

/** The compact "20260101T120000Z" form of the search service, or any date text Date can read. */
export function articleTime(date: unknown): number {
  const m = /^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})Z$/.exec(String(date ?? ''));
  return m ? Date.UTC(+m[1]!, +m[2]! - 1, +m[3]!, +m[4]!, +m[5]!, +m[6]!) : Date.parse(String(date ?? ''));
}

const hostOf = (url: unknown) => { try { return new URL(String(url)).hostname; } catch { return ''; } };

/** Markup of the live block's body: the first five articles, or the empty or error text. */
export function liveIntelHtml(result: IntelArticle[] | 'error', now = Date.now()): string {
  if (result === 'error') return '<span class="live-intel-error">Error</span>';
  if (!result.length) return '<span class="popup-dim">No recent global coverage</span>';
  return `<ul class="popup-list">${result.slice(0, 5).map((a) => {
    const t = articleTime(a.date);
    const meta = `${esc(a.source || hostOf(a.url))}${Number.isFinite(t) ? ` · ${esc(ago(t, now))}` : ''}`;
    return `<li><span class="popup-source">${meta}</span> ${link(a.url, String(a.title ?? '')) || esc(a.title)}</li>`;
  }).join('')}</ul>`;
}

const COUNTRY_WORDS = ['gaza', 'ukraine', 'ukrainian', 'russia', 'russian', 'israel', 'israeli', 'iran', 'iranian', 'china', 'chinese', 'taiwan',
  'taiwanese', 'korea', 'korean', 'syria', 'syrian'];

interface HotspotLike { name: string; keywords: readonly string[]; agencies?: readonly string[] }
interface Headline { title?: string; source?: string; link?: string }

/**
 * Loaded headlines about a hotspot, most matched keywords first, five at most. A headline naming a country that
 * none of the hotspot's keywords covers is left out, unless it matched the hotspot's own name or names one of
 * its agencies.
 */
export function relatedHeadlines(hotspot: HotspotLike, news: readonly Headline[]): Headline[] {
  const keywords = hotspot.keywords.map((k) => k.toLowerCase());
  const agencies = (hotspot.agencies ?? []).map((a) => a.toLowerCase());
  const name = hotspot.name.toLowerCase();
  const scored: { item: Headline; score: number }[] = [];
  for (const item of news) {
    const title = String(item.title ?? '');
    const tokens = tokenizeTitle(title);
    const matched = keywords.filter((k) => matchesKeyword(tokens, k));
    if (!matched.length) continue;
    const lower = title.toLowerCase();
    const foreign = COUNTRY_WORDS.some((w) => tokens.set.has(w) && !keywords.some((k) => k.includes(w)));
    if (foreign && !matched.includes(name) && !agencies.some((a) => lower.includes(a))) continue;
    scored.push({ item, score: matched.length });
  }
  return scored.sort((a, b) => b.score - a.score).slice(0, 5).map((s) => s.item);
}
