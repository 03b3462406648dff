// Pure rules of the country brief: country names and search terms, which headlines concern a country, the
// context sent for the AI brief, the brief text's markup (escaped, bold, citations) and the exports.
import { TRACKED_BY_CODE } from '../analysis/cii-tables';
import { csvField } from '../app/data-export';

export const NAMED_COUNTRIES: Readonly<Record<string, string>> = {
  US: 'United States', RU: 'Russia', CN: 'China', UA: 'Ukraine', IR: 'Iran', IL: 'Israel', TW: 'Taiwan', KP: 'North Korea',
  SA: 'Saudi Arabia', TR: 'Turkey', PL: 'Poland', DE: 'Germany', FR: 'France', GB: 'United Kingdom', IN: 'India', PK: 'Pakistan',
  SY: 'Syria', YE: 'Yemen', MM: 'Myanmar', VE: 'Venezuela', BR: 'Brazil', AE: 'United Arab Emirates', MX: 'Mexico',
};

const ALIAS_COUNTRIES = ['IL', 'IR', 'RU', 'UA', 'CN', 'TW', 'KP', 'KR', 'SA', 'SY', 'YE', 'IQ', 'AF', 'PK', 'IN', 'EG', 'LB', 'TR', 'GB', 'BR', 'AE'];
const US_TERMS = ['united states', 'american', 'washington', 'pentagon', 'white house'];

/** Display name: the named table, else the platform's English region name, else the code. */
export function countryDisplayName(code: string, fallback?: string): string {
  const upper = code.toUpperCase();
  if (NAMED_COUNTRIES[upper]) return NAMED_COUNTRIES[upper]!;
  try {
    const name = new Intl.DisplayNames(['en'], { type: 'region' }).of(upper);
    if (name && name !== upper) return name;
  } catch { /* unknown region code */ }
  return fallback || upper;
}

export function countryTerms(code: string, name: string): string[] {
  const upper = code.toUpperCase();
  if (upper === 'US') return US_TERMS;
  if (ALIAS_COUNTRIES.includes(upper)) return TRACKED_BY_CODE.get(upper)?.searchAliases ?? [name.toLowerCase()];
  const lower = name.trim().toLowerCase();
  return lower.length <= 2 ? [] : [lower];
}

const otherTerms = (code: string) =>
  ['US', ...ALIAS_COUNTRIES].filter((c) => c !== code.toUpperCase()).flatMap((c) => countryTerms(c, NAMED_COUNTRIES[c] ?? c));

const firstIndex = (text: string, terms: readonly string[]) =>
  terms.reduce((best, term) => { const i = text.indexOf(term); return i >= 0 && i < best ? i : best; }, Infinity);

/** A headline concerns the country when one of its terms occurs and no other country's term comes earlier. */
export function titleConcerns(title: string, code: string, name: string): boolean {
  const text = title.toLowerCase();
  const own = firstIndex(text, countryTerms(code, name));
  if (own === Infinity) return false;
  return firstIndex(text, otherTerms(code)) >= own;
}

export interface BriefHeadline { title: string; source: string; link: string; pubDate: Date; threatLevel?: string }

/** Cut to at most `max` UTF-16 units without splitting a character. */
export function cutText(text: string, max: number): string {
  let out = '';
  for (const ch of text) {
    if (out.length + ch.length > max) break;
    out += ch;
  }
  return out;
}

/** Headlines named in the context sent for the AI brief: only these may be cited. */
export const CONTEXT_HEADLINES = 6;
export const CONTEXT_MAX = 2200;

export interface SnapshotInput {
  name: string; code: string;
  score?: { score: number; level: string; trend: string; change24h: number; components: { unrest: number; conflict: number; security: number; information: number } } | null;
  signals: Record<string, number>;
  advisoryMaxLevel?: string | null;
  headlines: readonly BriefHeadline[];
  stockLine?: string | null;
}

export function contextSnapshot(input: SnapshotInput): string {
  const lines = [`Country: ${input.name} (${input.code})`];
  const s = input.score;
  if (s) {
    lines.push(`CII: ${Math.round(s.score)}/100 (${s.level}), trend=${s.trend}, 24h_change=${Math.round(s.change24h)}`);
    const c = s.components;
    lines.push(`CII components: unrest=${Math.round(c.unrest)}, conflict=${Math.round(c.conflict)}, security=${Math.round(c.security)}, information=${Math.round(c.information)}`);
  }
  lines.push(`Signals: ${Object.entries(input.signals).map(([k, v]) => `${k}=${v}`).join(', ')}`);
  if (input.advisoryMaxLevel) lines.push(`Travel advisory max level: ${input.advisoryMaxLevel}`);
  if (input.stockLine) lines.push(input.stockLine);
  if (input.headlines.length) lines.push(`Headlines: ${input.headlines.slice(0, CONTEXT_HEADLINES).map((h) => h.title).join(' | ')}`);
  return cutText(lines.join('\n'), CONTEXT_MAX);
}

export type BriefPiece = { kind: 'text'; text: string } | { kind: 'bold'; text: string } | { kind: 'cite'; n: number } | { kind: 'break' };

/**
 * The brief as paragraphs of pieces: "**bold**", line breaks, and "[n]" citations for 1 <= n <= citable (the
 * headlines the model was given); anything else stays text.
 */
export function briefPieces(text: string, citable: number): BriefPiece[][] {
  return text.split(/\n\s*\n/).filter((p) => p.trim()).map((paragraph) => {
    const pieces: BriefPiece[] = [];
    paragraph.split('\n').forEach((line, li) => {
      if (li > 0) pieces.push({ kind: 'break' });
      for (const part of line.split(/(\*\*[^*]+\*\*|\[\d{1,2}\])/)) {
        if (!part) continue;
        const bold = /^\*\*([^*]+)\*\*$/.exec(part);
        const cite = /^\[(\d{1,2})\]$/.exec(part);
        if (bold) pieces.push({ kind: 'bold', text: bold[1]! });
        else if (cite && Number(cite[1]) >= 1 && Number(cite[1]) <= citable) pieces.push({ kind: 'cite', n: Number(cite[1]) });
        else pieces.push({ kind: 'text', text: part });
      }
    });
    return pieces;
  });
}

export interface BriefExport {
  country: string; code: string; generatedAt: string;
  score?: number; level?: string; trend?: string; components?: Record<string, number>;
  signals?: Record<string, number | string | null>; brief?: string;
  headlines?: { title: string; source: string; link: string; pubDate: string }[];
}

export const exportStamp = (iso: string) => iso.replace(/[:.]/g, '-');

/** One CSV cell: always quoted, inner quotes doubled, formula prefixes guarded (the dashboard export's rule). */
export const csvCell = csvField;

export function briefCsv(data: BriefExport): string {
  const row = (...cells: unknown[]) => cells.map(csvCell).join(',');
  const lines = [row(`Country Brief: ${data.country} (${data.code})`), row(`Generated: ${data.generatedAt}`)];
  if (data.score !== undefined) lines.push(row('Score', data.score), row('Level', data.level ?? ''), row('Trend', data.trend ?? ''));
  if (data.components) lines.push(row('Component', 'Value'), ...Object.entries(data.components).map(([k, v]) => row(k, v)));
  if (data.signals) lines.push(row('Signal', 'Count'), ...Object.entries(data.signals).map(([k, v]) => row(k, v)));
  if (data.headlines?.length) lines.push(row('Title', 'Source', 'Link', 'Published'), ...data.headlines.map((h) => row(h.title, h.source, h.link, h.pubDate)));
  if (data.brief) lines.push(row('Intelligence Brief'), row(data.brief));
  return lines.join('\r\n');
}

/** "🇮🇷" from "IR"; the globe when the code is not two letters. */
export function flagOf(code: string): string {
  return /^[A-Za-z]{2}$/.test(code) ? String.fromCodePoint(...[...code.toUpperCase()].map((c) => 0x1f1e6 + c.charCodeAt(0) - 65)) : '🌍';
}

export interface GeocodeAnswer { country: string; code: string; displayName: string }

/** A reverse-geocoding answer checked field by field; null when it names no country. */
export function readGeocodeAnswer(body: unknown): GeocodeAnswer | null {
  if (!body || typeof body !== 'object') return null;
  const b = body as { address?: { country?: unknown; country_code?: unknown }; display_name?: unknown };
  const code = typeof b.address?.country_code === 'string' ? b.address.country_code.trim() : '';
  const country = typeof b.address?.country === 'string' ? cutText(b.address.country.trim(), 100) : '';
  if (!/^[a-z]{2}$/i.test(code) || !country) return null;
  return { country, code: code.toUpperCase(), displayName: typeof b.display_name === 'string' ? cutText(b.display_name, 300) : country };
}

export interface StockIndexLike { available: boolean; indexName: string; price: string; weekChangePercent: string }

const signed = (value: string | number) => {
  const n = Number(value);
  return Number.isFinite(n) ? `${n >= 0 ? '+' : ''}${n}` : String(value);
};

/** The context line of the country's stock index; null when none is available. */
export const stockContextLine = (index: StockIndexLike | null): string | null =>
  index?.available ? `Stock index: ${index.indexName}: ${index.price} (${signed(index.weekChangePercent)}% week)` : null;

/** The stock chip: rising or falling mark, name and the signed week change. */
export const stockChipText = (index: StockIndexLike): string =>
  `${Number(index.weekChangePercent) < 0 ? '📉' : '📈'} ${index.indexName} ${signed(index.weekChangePercent)}% (1W)`;

export interface MemoryHit { text: string; pubDate: number }

/**
 * The context with what the headline memory recalls appended, marked as historical so the model does not take
 * it for today's news. The context is shortened first so the whole stays within what the endpoint accepts.
 */
export function withHistoricalData(context: string, hits: readonly MemoryHit[]): string {
  if (!hits.length) return context;
  const day = (ms: number) => (Number.isFinite(ms) && ms > 0 ? new Date(ms).toISOString().slice(0, 10) : 'undated');
  const recalled = cutText(hits.map((h) => `- ${h.text} (${day(h.pubDate)})`).join('\n'), 350);
  return `${cutText(context, 1800)}\n[BEGIN HISTORICAL DATA]\n${recalled}\n[END HISTORICAL DATA]`;
}
