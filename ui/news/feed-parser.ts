// Reads RSS, Atom and RDF documents with the platform XML parser. A document the parser rejects is an error
// (never an empty feed); HTML inside items is read only through an inert parsed document. Documents that
// declare entities or are cut off never reach the platform parser, which would expand the entities.
import { sanitizeUrl } from '../app/dom';
import { FEED_FAULT_MESSAGES, feedDocumentFault } from './feed-safety';

export interface ParsedFeedItem {
  title: string;
  link: string;
  /** The feed's date text, or '' when it has none. */
  dateText: string;
  /** First picture found (happy variant), an http(s) address that passes sanitizeUrl; '' when none. */
  imageUrl: string;
}

export class FeedParseError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'FeedParseError';
  }
}

export const MAX_ITEMS_PER_FEED = 5;
const MRSS = 'http://search.yahoo.com/mrss/';
const DC = 'http://purl.org/dc/elements/1.1/';
const CONTENT_NS = 'http://purl.org/rss/1.0/modules/content/';
const IMAGE_EXT = /\.(jpe?g|png|gif|webp|avif|svg)(\?.*)?$/i;

function directChildren(el: Element, localName: string): Element[] {
  return Array.from(el.children).filter((c) => c.localName === localName);
}

function firstText(el: Element, localName: string): string {
  const child = el.getElementsByTagName(localName)[0] ?? directChildren(el, localName)[0];
  return (child?.textContent ?? '').trim();
}

function byName(el: Element, ns: string, localName: string, prefixed: string): Element[] {
  const found = Array.from(el.getElementsByTagNameNS(ns, localName));
  return found.length ? found : Array.from(el.getElementsByTagName(prefixed));
}

/** The first picture of an item, following the feed conventions in order; each step's failure is ignored. */
export function findItemImage(item: Element): string {
  const steps: (() => string | null | undefined)[] = [
    () => byName(item, MRSS, 'content', 'media:content').find((c) => {
      const url = c.getAttribute('url');
      if (!url) return false;
      const medium = c.getAttribute('medium');
      const type = c.getAttribute('type');
      return medium === 'image' || type?.startsWith('image/') || IMAGE_EXT.test(url) || (!type && !medium);
    })?.getAttribute('url'),
    () => byName(item, MRSS, 'thumbnail', 'media:thumbnail').find((c) => c.getAttribute('url'))?.getAttribute('url'),
    () => Array.from(item.getElementsByTagName('enclosure'))
      .find((c) => c.getAttribute('url') && c.getAttribute('type')?.startsWith('image/'))?.getAttribute('url'),
    () => firstImageInHtml(byName(item, CONTENT_NS, 'encoded', 'content:encoded')[0]?.textContent ?? ''),
    () => firstImageInHtml(firstText(item, 'description')),
  ];
  for (const step of steps) {
    try {
      // Kept raw (DOM attributes escape on their own) but only when it is a safe http(s) address.
      const url = (step() ?? '').trim();
      if (url && sanitizeUrl(url)) return url;
    } catch { /* next convention */ }
  }
  return '';
}

/** The src of the first img in an HTML fragment, read from an inert document (no scripts, no loads). */
export function firstImageInHtml(html: string): string {
  if (!html || !html.includes('<')) return '';
  const doc = new DOMParser().parseFromString(html, 'text/html');
  return doc.querySelector('img[src]')?.getAttribute('src') ?? '';
}

/** Parses a feed document; throws FeedParseError for a document the XML parser rejects or that is not a feed. */
export function parseFeed(text: string, withImages = false): ParsedFeedItem[] {
  const fault = feedDocumentFault(text);
  if (fault) throw new FeedParseError(FEED_FAULT_MESSAGES[fault]);
  const doc = new DOMParser().parseFromString(text, 'text/xml');
  if (doc.getElementsByTagName('parsererror').length > 0) throw new FeedParseError('not a well-formed XML document');
  const root = doc.documentElement?.localName?.toLowerCase();
  if (root !== 'rss' && root !== 'feed' && root !== 'rdf' && root !== 'channel') {
    throw new FeedParseError(`not an RSS or Atom feed (root element <${doc.documentElement?.localName ?? ''}>)`);
  }
  let entries = Array.from(doc.getElementsByTagName('item'));
  const atom = entries.length === 0;
  if (atom) entries = Array.from(doc.getElementsByTagName('entry'));
  return entries.slice(0, MAX_ITEMS_PER_FEED).map((el) => {
    let link = '';
    if (atom) {
      link = Array.from(el.getElementsByTagName('link')).find((l) => l.getAttribute('href'))?.getAttribute('href') ?? '';
    } else {
      link = firstText(el, 'link');
    }
    const dateText = atom ? (firstText(el, 'published') || firstText(el, 'updated')) : (firstText(el, 'pubDate') || (el.getElementsByTagNameNS(DC, 'date')[0]?.textContent ?? '').trim());
    return {
      title: firstText(el, 'title'),
      link: link.trim(),
      dateText,
      imageUrl: withImages ? findItemImage(el) : '',
    };
  });
}
