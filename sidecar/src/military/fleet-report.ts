// The weekly fleet report, read from a public news feed whose newest item carries the article (RSS
// content:encoded): region headings ("In the Philippine Sea") followed by ships named "USS Name (HULL-NN)".
// The text is untrusted: parsing is defensive, every text is plain and capped, and what cannot be read is
// listed in parsingWarnings rather than guessed.
import { XMLParser } from 'fast-xml-parser';
import { plainText, safeLink } from '../news/feed-text';
import { parseFeedDate } from '../news/feed-parser';
import type { FleetReport, FleetReportVessel, VesselType } from '../../../ui/military/types';

const HULL_TYPES: [RegExp, VesselType][] = [
  [/^CVN?-/, 'carrier'], [/^DDG?-/, 'destroyer'], [/^(FFG?|LCS)-/, 'frigate'], [/^SS[BGN]?N?-/, 'submarine'],
  [/^(LHD|LHA|LPD|LSD|LCC)-/, 'amphibious'], [/^T-AGOS-|^T-AGS-/, 'research'], [/^T-/, 'auxiliary'], [/^(PC|WMSL|WPC)-/, 'patrol'],
];
export const hullType = (hull: string): VesselType => HULL_TYPES.find(([re]) => re.test(hull))?.[1] ?? 'unknown';

const SHIP = /\b(USS|USNS)\s+([A-Z][A-Za-z.'’ -]{1,40}?)\s*\(\s*((?:T-)?[A-Z]{1,5})\s*[-–—]?\s*(\d{1,4})\s*\)/g;
const HEADING = /<(h[1-6]|strong|b)\b[^>]*>([\s\S]{1,120}?)<\/\1>/gi;
const STRIKE_GROUP = /\b(?!The\b)([A-Z][\w.'’-]+(?: (?!The\b)[A-Z][\w.'’-]+)? (?:Carrier Strike Group|Amphibious Ready Group|Expeditionary Strike Group))\b/;

function regionOf(heading: string): string | null {
  const t = plainText(heading, 120);
  return /^(in|on|off|near|at)\b|sea|ocean|gulf|strait|pacific|atlantic|mediterranean|port|pier/i.test(t) ? t : null;
}

export function parseFleetArticle(html: string, meta: { url: string; date: number; title: string }, now: number): FleetReport {
  const warnings: string[] = [];
  const source = html.slice(0, 2_000_000);
  // Sections: each region heading starts a section that runs to the next heading.
  const marks: { at: number; end: number; region: string }[] = [];
  // Every h-heading starts a section (an undisclosed one keeps its text and stays unplaced later); bold
  // text does only when it reads like a place.
  for (const m of source.matchAll(HEADING)) {
    const region = m[1]!.toLowerCase().startsWith('h') ? plainText(m[2]!, 120) : regionOf(m[2]!);
    if (region) marks.push({ at: m.index!, end: m.index! + m[0].length, region });
  }
  const vessels: FleetReportVessel[] = [];
  const seen = new Set<string>();
  marks.forEach((mark, i) => {
    const section = source.slice(mark.end, marks[i + 1]?.at ?? source.length);
    const sectionText = plainText(section, 20_000);
    const group = STRIKE_GROUP.exec(sectionText)?.[1]?.trim() ?? '';
    for (const s of section.matchAll(SHIP)) {
      const hull = `${s[3]}-${s[4]}`;
      if (seen.has(hull)) continue;
      seen.add(hull);
      const name = plainText(`${s[1]} ${s[2]}`, 80);
      vessels.push({ name, hullNumber: hull, vesselType: hullType(hull), region: mark.region, regionLat: 0, regionLon: 0,
        deploymentStatus: /in port|pier|homeport/i.test(mark.region) ? 'in-port' : 'deployed', homePort: '', strikeGroup: group,
        activityDescription: plainText(sectionText.slice(0, 300), 300), usniArticleUrl: meta.url, usniArticleDate: meta.date });
    }
  });
  if (!marks.length) warnings.push('No region headings found in the article');
  if (!vessels.length) warnings.push('No ships with hull numbers found in the article');
  // The sentence that counts the Battle Force ("There are 287 ships in the Battle Force, with 99 deployed.").
  const summary = /[^.]{0,200}Battle Force[^.]{0,200}\./i.exec(plainText(source, 50_000))?.[0]?.trim() ?? '';
  return {
    articleUrl: meta.url, articleDate: meta.date, articleTitle: meta.title, battleForceSummary: summary, vessels,
    strikeGroups: [...new Set(vessels.map((v) => v.strikeGroup).filter(Boolean))], regions: [...new Set(vessels.map((v) => v.region))],
    parsingWarnings: warnings, timestamp: now,
  };
}

const xml = new XMLParser({ processEntities: false, htmlEntities: false, ignoreAttributes: true, parseTagValue: false, isArray: (n) => n === 'item' });

/** The newest item of the feed as a fleet report, or an error text. */
export function parseFleetFeed(feedXml: string, now: number): { report: FleetReport | null; error?: string } {
  let doc: { rss?: { channel?: { item?: Record<string, unknown>[] } } };
  try { doc = xml.parse(feedXml.slice(0, 8 * 1024 * 1024)); } catch { return { report: null, error: 'The fleet report feed is not valid XML' }; }
  const items = doc.rss?.channel?.item ?? [];
  const item = items.find((i) => /fleet/i.test(String(i.title ?? ''))) ?? items[0];
  if (!item) return { report: null, error: 'The fleet report feed has no items' };
  const raw = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'object' && v && '#text' in v ? String((v as Record<string, unknown>)['#text']) : '');
  const html = raw(item['content:encoded']) || raw(item.description);
  const unwrapped = html.replace(/^<!\[CDATA\[|\]\]>$/g, '').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&#0?39;/g, "'").replace(/&amp;/g, '&');
  const report = parseFleetArticle(unwrapped, {
    url: safeLink(raw(item.link)), date: parseFeedDate(raw(item.pubDate), now) ?? now, title: plainText(raw(item.title), 300),
  }, now);
  return { report };
}
