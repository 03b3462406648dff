// Prediction markets from upstream events and markets: reading prices and volumes, choosing the top list and
// a country's markets. Prices travel as 0 to 1 and are held as 0 to 100 here. Pure.
import { containsAnyTerm } from './topic-match';
import { COUNTRY_TAGS, COUNTRY_TERMS, DEFAULT_COUNTRY_TAGS, EXCLUDED_TOPICS } from './watchlists';

export type PredictionMarket = {
  title: string;
  /** Probability of "yes", 0 to 100. */
  yesPrice: number;
  volume: number;
  url?: string;
  endDate?: string;
};

export interface PredictionLinks {
  /** Base of the site's pages, e.g. "https://polymarket.com". */
  siteBase: string;
}

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' ? (v as Rec) : {});
const str = (v: unknown): string => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');
const num = (v: unknown): number | null => {
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() ? Number(v) : NaN;
  return Number.isFinite(n) ? n : null;
};

/** 100 × the first number of the JSON-text `outcomePrices` list; 50 when missing or unreadable. */
export function yesPercent(outcomePrices: unknown): number {
  let list = outcomePrices;
  if (typeof list === 'string') {
    try {
      list = JSON.parse(list);
    } catch {
      return 50;
    }
  }
  const first = Array.isArray(list) ? num(list[0]) : null;
  return first !== null && first >= 0 && first <= 1 ? first * 100 : 50;
}

export const volumeOf = (m: unknown): number => num(rec(m).volumeNum) ?? num(rec(m).volume) ?? 0;

/** The end date when it parses, else undefined (never a 1970 date). */
export function endDateOf(v: unknown): string | undefined {
  const text = str(rec(v).endDate);
  return text && Number.isFinite(Date.parse(text)) ? text : undefined;
}

export const isExpired = (v: unknown, now: number): boolean => {
  const end = endDateOf(v);
  return end !== undefined && Date.parse(end) < now;
};

export const isExcludedTopic = (title: string): boolean => containsAnyTerm(title, EXCLUDED_TOPICS);

/** A page address for a slug; an empty slug gives no link. */
export function pageUrl(links: PredictionLinks, kind: 'event' | 'market', slug: unknown): string | undefined {
  const s = str(slug).trim();
  return s ? `${links.siteBase}/${kind}/${encodeURIComponent(s)}` : undefined;
}

const openMarkets = (event: Rec, now: number): Rec[] =>
  (Array.isArray(event.markets) ? event.markets : []).map(rec).filter((m) => m.closed !== true && !isExpired(m, now));

const largest = (markets: Rec[]): Rec | undefined =>
  markets.reduce<Rec | undefined>((best, m) => (!best || volumeOf(m) > volumeOf(best) ? m : best), undefined);

/** An event as a prediction from its largest open market; null when all its markets are closed or expired. */
export function eventPrediction(event: Rec, markets: Rec[] | null, links: PredictionLinks): PredictionMarket | null {
  const base = { volume: volumeOf(event), url: pageUrl(links, 'event', event.slug) };
  if (markets === null) return { title: str(event.title), yesPrice: 50, ...base, endDate: endDateOf(event) };
  const top = largest(markets);
  if (!top) return null;
  return { title: str(top.question) || str(event.title), yesPrice: yesPercent(top.outcomePrices), ...base, endDate: endDateOf(top) ?? endDateOf(event) };
}

const hasMarkets = (e: Rec) => Array.isArray(e.markets) && e.markets.length > 0;

export interface TopPredictionInput {
  /** Per tag, the upstream answer (a non-list counts as none for that tag only). */
  eventsByTag: unknown[];
  now: number;
  links: PredictionLinks;
}

/**
 * Open events of every tag answer in tag order, each once (by id); an answer that is not a list counts as
 * none for its tag only.
 */
function uniqueOpenEvents(eventsByTag: unknown[]): Rec[] {
  const seen = new Set<string>();
  const out: Rec[] = [];
  for (const answer of eventsByTag) {
    if (!Array.isArray(answer)) continue;
    for (const raw of answer) {
      const event = rec(raw);
      const id = str(event.id);
      if (event.closed === true || (id && seen.has(id))) continue;
      if (id) seen.add(id);
      out.push(event);
    }
  }
  return out;
}

/** Candidates from the tag events: of interest, with volume ≥ 1 000, from their largest open market. */
export function predictionsFromEvents({ eventsByTag, now, links }: TopPredictionInput): PredictionMarket[] {
  return uniqueOpenEvents(eventsByTag).flatMap((event) => {
    if (isExcludedTopic(str(event.title)) || volumeOf(event) < 1000) return [];
    const p = eventPrediction(event, hasMarkets(event) ? openMarkets(event, now) : null, links);
    return p ? [p] : [];
  });
}

/** Bare markets appended (those with a question, of interest, not yet present) until there are `upTo`. */
export function appendMarkets(found: PredictionMarket[], markets: unknown, links: PredictionLinks, upTo = 20): PredictionMarket[] {
  const out = [...found];
  const titles = new Set(out.map((p) => p.title));
  for (const raw of Array.isArray(markets) ? markets : []) {
    if (out.length >= upTo) break;
    const m = rec(raw);
    const title = str(m.question);
    if (!title || isExcludedTopic(title) || titles.has(title) || m.closed === true) continue;
    titles.add(title);
    out.push({ title, yesPrice: yesPercent(m.outcomePrices), volume: volumeOf(m), url: pageUrl(links, 'market', m.slug), endDate: endDateOf(m) });
  }
  return out;
}

/** The final cut: unexpired, decisive (|yes − 50| > 5) or heavily traded (> 50 000), largest volume first, 15. */
export function finalPredictions(candidates: PredictionMarket[], now: number, limit = 15): PredictionMarket[] {
  return candidates
    .filter((p) => !(p.endDate && Date.parse(p.endDate) < now))
    .filter((p) => Math.abs(p.yesPrice - 50) > 5 || p.volume > 50_000)
    .sort((a, b) => b.volume - a.volume)
    .slice(0, limit);
}

export function countryTags(country: string): string[] {
  return [...new Set(COUNTRY_TAGS[country] ?? DEFAULT_COUNTRY_TAGS)].slice(0, 3);
}

export function countryTerms(country: string): string[] {
  const name = country.toLowerCase();
  return [name, ...(COUNTRY_TERMS[name] ?? [])];
}

/** A country's five largest relevant markets from its tag events. */
export function countryPredictions(country: string, eventsByTag: unknown[], now: number, links: PredictionLinks): PredictionMarket[] {
  const terms = countryTerms(country);
  const out = uniqueOpenEvents(eventsByTag).flatMap((event) => {
    const title = str(event.title);
    const titleHit = containsAnyTerm(title, terms);
    const markets = Array.isArray(event.markets) ? event.markets.map(rec) : [];
    if (!titleHit && !markets.some((m) => containsAnyTerm(str(m.question), terms))) return [];
    if (isExcludedTopic(title)) return [];
    const open = openMarkets(event, now).filter((m) => titleHit || containsAnyTerm(str(m.question), terms));
    const p = eventPrediction(event, markets.length ? open : null, links);
    return p ? [p] : [];
  });
  return out.sort((a, b) => b.volume - a.volume).slice(0, 5);
}
