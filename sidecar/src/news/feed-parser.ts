// Parses RSS 2.0, RSS 1.0 (RDF) and Atom documents into plain items. Pure: no I/O, so it runs unchanged in
// the server, the tests and the benchmarks. Hostile input is expected: a document declaring entities or cut
// off before its end is refused, entity processing is off anyway, values are never coerced, and every text is
// cleaned and capped.
import { XMLParser } from 'fast-xml-parser';
import { FEED_FAULT_MESSAGES, feedDocumentFault } from '../../../ui/news/feed-safety';
import { plainText, safeLink } from './feed-text';

export type FeedFormat = 'rss' | 'atom' | 'rdf';

export interface ParsedFeedItem {
  title: string;
  link: string;
  /** Epoch milliseconds, or null when the feed gives no readable date. */
  publishedAt: number | null;
}

export interface ParsedFeed {
  format: FeedFormat;
  title: string;
  items: ParsedFeedItem[];
}

export class FeedParseError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'FeedParseError';
  }
}

/** A document refused for what it is (entity declarations), not merely unreadable. */
export class UnsafeFeedError extends FeedParseError {
  constructor(message: string) {
    super(message);
    this.name = 'UnsafeFeedError';
  }
}

/** Throws when the document must not be parsed: UnsafeFeedError for entity declarations, else FeedParseError. */
function assertParsableFeed(xml: string): void {
  const fault = feedDocumentFault(xml);
  if (fault === 'entities') throw new UnsafeFeedError(FEED_FAULT_MESSAGES.entities);
  if (fault) throw new FeedParseError(FEED_FAULT_MESSAGES[fault]);
}

/** Throws UnsafeFeedError for a document whose DOCTYPE declares entities (a proxy passes anything else on). */
export function assertNoEntityDeclarations(xml: string): void {
  if (feedDocumentFault(xml) === 'entities') throw new UnsafeFeedError(FEED_FAULT_MESSAGES.entities);
}

export const MAX_TITLE_LENGTH = 400;
const ALWAYS_ARRAY = new Set(['item', 'entry', 'link']);

const parser = new XMLParser({
  ignoreAttributes: false,
  attributeNamePrefix: '@_',
  removeNSPrefix: true,
  processEntities: false,
  htmlEntities: false,
  parseTagValue: false,
  parseAttributeValue: false,
  ignoreDeclaration: true,
  ignorePiTags: true,
  trimValues: true,
  // Atom titles are kept as raw markup: a type="xhtml" title is a <div> of inline elements whose text, in
  // document order, is the title; html and text titles read the same way once markup is stripped.
  stopNodes: ['feed.title', 'feed.entry.title'],
  isArray: (name) => ALWAYS_ARRAY.has(name),
});

type XmlNode = Record<string, unknown>;

function textOf(value: unknown): string {
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean') return String(value);
  if (Array.isArray(value)) return textOf(value[0]);
  if (value && typeof value === 'object') return textOf((value as XmlNode)['#text']);
  return '';
}

const CDATA = /<!\[CDATA\[([\s\S]*?)\]\]>/g;

/** Plain text of a raw-markup title: CDATA sections unwrapped, then entities decoded and tags stripped. */
function markupTitle(value: unknown): string {
  const raw = textOf(value);
  return plainText(raw.includes('<![CDATA[') ? raw.replace(CDATA, '$1') : raw, MAX_TITLE_LENGTH);
}

function asNode(value: unknown): XmlNode | null {
  if (Array.isArray(value)) return asNode(value[0]);
  return value && typeof value === 'object' ? (value as XmlNode) : null;
}

function asList(value: unknown): unknown[] {
  if (Array.isArray(value)) return value;
  return value === undefined || value === null ? [] : [value];
}

/** Epoch ms of a feed date; null when unreadable. Dates more than a day ahead are treated as unreadable. */
export function parseFeedDate(raw: string, now = Date.now()): number | null {
  const text = raw.trim();
  if (!text) return null;
  const ms = Date.parse(text);
  if (!Number.isFinite(ms) || ms > now + 86_400_000) return null;
  return ms;
}

function rssItemLink(item: XmlNode, base?: string): string {
  for (const candidate of asList(item.link)) {
    const href = typeof candidate === 'object' && candidate ? textOf((candidate as XmlNode)['@_href']) : '';
    const link = safeLink(href || textOf(candidate), base);
    if (link) return link;
  }
  const guid = item.guid;
  const permalink = asNode(guid)?.['@_isPermaLink'];
  return permalink === 'false' ? '' : safeLink(textOf(guid), base);
}

function atomEntryLink(entry: XmlNode, base?: string): string {
  const links = asList(entry.link).map(asNode).filter((l): l is XmlNode => l !== null);
  const alternate = links.find((l) => !l['@_rel'] || l['@_rel'] === 'alternate') ?? links.find((l) => l['@_href']);
  return alternate ? safeLink(textOf(alternate['@_href']), base) : '';
}

function toItems(nodes: unknown[], format: FeedFormat, maxItems: number, base?: string): ParsedFeedItem[] {
  const items: ParsedFeedItem[] = [];
  for (const raw of nodes) {
    if (items.length >= maxItems) break;
    const node = asNode(raw);
    if (!node) continue;
    const title = format === 'atom' ? markupTitle(node.title) : plainText(textOf(node.title), MAX_TITLE_LENGTH);
    if (!title) continue;
    const link = format === 'atom' ? atomEntryLink(node, base) : rssItemLink(node, base);
    const dateText =
      format === 'atom' ? textOf(node.published) || textOf(node.updated) : textOf(node.pubDate) || textOf(node.date);
    items.push({ title, link, publishedAt: parseFeedDate(dateText) });
  }
  return items;
}

/**
 * Parses a feed document. `maxItems` bounds the items read (in document order); `baseUrl` resolves relative
 * links. Throws FeedParseError when the text is not a recognisable feed.
 */
export function parseFeed(xml: string, maxItems: number, baseUrl?: string): ParsedFeed {
  assertParsableFeed(xml);
  let doc: XmlNode;
  try {
    doc = parser.parse(xml) as XmlNode;
  } catch (err) {
    throw new FeedParseError(`Malformed XML: ${(err as Error).message.split('\n')[0]}`);
  }
  const rss = asNode(doc.rss);
  if (rss) {
    const channel = asNode(rss.channel) ?? {};
    return {
      format: 'rss',
      title: plainText(textOf(channel.title), MAX_TITLE_LENGTH),
      items: toItems(asList(channel.item), 'rss', maxItems, baseUrl),
    };
  }
  const feed = asNode(doc.feed);
  if (feed) {
    return {
      format: 'atom',
      title: markupTitle(feed.title),
      items: toItems(asList(feed.entry), 'atom', maxItems, baseUrl),
    };
  }
  const rdf = asNode(doc.RDF);
  if (rdf) {
    // RSS 1.0 keeps its items beside the channel; a few producers nest them inside it.
    const channel = asNode(rdf.channel) ?? {};
    const nodes = asList(rdf.item).length ? asList(rdf.item) : asList(channel.item);
    return {
      format: 'rdf',
      title: plainText(textOf(channel.title), MAX_TITLE_LENGTH),
      items: toItems(nodes, 'rdf', maxItems, baseUrl),
    };
  }
  throw new FeedParseError('Not an RSS, Atom or RDF feed');
}
