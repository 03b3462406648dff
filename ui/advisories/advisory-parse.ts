// One advisory feed document into advisory records: entries, levels by the feed's rule, and the country
// concerned. The country lookups are passed in, so this reads the same with or without the map's geometry.
import { sanitizeUrl } from '../app/dom';
import { feedDocumentFault } from '../news/feed-safety';
import type { AdvisoryFeed, AdvisoryLevel, IssuerCode } from './advisory-feeds';

export interface SecurityAdvisory {
  title: string;
  link: string;
  pubDate: Date;
  source: string;
  sourceCountry: IssuerCode;
  level: AdvisoryLevel;
  country?: string;
}

export interface CountryLookup {
  /** Code of an exact country name (lower-case), or undefined. */
  byName(name: string): string | undefined;
  /** Codes of the country names found in a text, in the order the lookup prefers. */
  inText(text: string): string[];
}

export const MAX_ENTRIES_PER_FEED = 15;

const US_LEVELS: Record<string, AdvisoryLevel> = { '4': 'do-not-travel', '3': 'reconsider', '2': 'caution', '1': 'normal' };

export function levelOf(feed: AdvisoryFeed, title: string): AdvisoryLevel {
  const rule = feed.levelRule;
  if (!rule) return 'info';
  if (rule === 'us-levels') return US_LEVELS[/level\s*(\d)/i.exec(title)?.[1] ?? ''] ?? 'info';
  if (rule === 'keywords') {
    const lower = title.toLowerCase();
    if (lower.includes('do not travel')) return 'do-not-travel';
    if (lower.includes('reconsider')) return 'reconsider';
    if (lower.includes('exercise a high degree of caution') || lower.includes('high degree')) return 'caution';
    return 'info';
  }
  return rule;
}

// A hyphen splits only with white space around it, so "Guinea-Bissau" or "Timor-Leste" stay whole; en and em
// dashes never occur inside a country name.
const TITLE_DASH = /\s+-\s+|\s*[\u2013\u2014]\s*/;

export function countryOf(feed: AdvisoryFeed, title: string, lookup: CountryLookup): string | undefined {
  if (feed.targetCountry) return feed.targetCountry;
  if (feed.sourceCountry === 'EU' || feed.sourceCountry === 'INT') return undefined;
  const pieces = title.split(TITLE_DASH);
  if (pieces.length >= 2 && pieces[0]!.trim()) {
    const code = lookup.byName(pieces[0]!.trim().toLowerCase());
    if (code) return code;
  }
  return lookup.inText(title.toLowerCase())[0];
}

function text(el: Element | undefined | null): string {
  return (el?.textContent ?? '').trim();
}

function firstChild(el: Element, name: string): Element | undefined {
  return el.getElementsByTagName(name)[0];
}

// Feeds are untrusted: anything but an absolute http(s) address becomes no link at all. The address is kept
// unescaped because it is set as a property, never written into markup.
function safeLink(raw: string): string {
  const link = raw.trim();
  return /^https?:\/\//i.test(link) && sanitizeUrl(link) ? link : '';
}

/** The entries of one feed document; null for an unreadable or unsafe document (a failed feed). */
export function parseAdvisoryFeed(xml: string, feed: AdvisoryFeed, lookup: CountryLookup, now = Date.now()): SecurityAdvisory[] | null {
  if (feedDocumentFault(xml)) return null;
  const doc = new DOMParser().parseFromString(xml, 'application/xml');
  if (doc.getElementsByTagName('parsererror').length) return null;
  let entries = Array.from(doc.getElementsByTagName('item'));
  const atom = entries.length === 0;
  if (atom) entries = Array.from(doc.getElementsByTagName('entry'));
  return entries.slice(0, MAX_ENTRIES_PER_FEED).map((entry) => {
    const title = text(firstChild(entry, 'title'));
    const rawLink = atom
      ? Array.from(entry.getElementsByTagName('link')).find((l) => l.getAttribute('href'))?.getAttribute('href') ?? ''
      : text(firstChild(entry, 'link'));
    const dateText = atom ? text(firstChild(entry, 'updated')) || text(firstChild(entry, 'published')) : text(firstChild(entry, 'pubDate'));
    const ms = dateText ? Date.parse(dateText) : NaN;
    const advisory: SecurityAdvisory = {
      title,
      link: safeLink(rawLink),
      pubDate: new Date(Number.isFinite(ms) ? ms : now),
      source: feed.name,
      sourceCountry: feed.sourceCountry,
      level: levelOf(feed, title),
    };
    const country = countryOf(feed, title, lookup);
    if (country) advisory.country = country;
    return advisory;
  });
}

/** Feed lists in request order into one list: first of each title (case and spaces ignored), newest first. */
export function mergeAdvisories(lists: readonly SecurityAdvisory[][]): SecurityAdvisory[] {
  const seen = new Set<string>();
  const out: SecurityAdvisory[] = [];
  for (const a of lists.flat()) {
    const key = a.title.toLowerCase().trim();
    if (seen.has(key)) continue;
    seen.add(key);
    out.push(a);
  }
  return out.sort((a, b) => b.pubDate.getTime() - a.pubDate.getTime());
}
