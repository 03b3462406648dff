// Live intelligence topics: six standing searches of the global news-document index, plus the positive topics
// of the happy variant and the hotspot context of the map pop-ups. Answers are cached for 5 minutes per
// search; a failure or an error answer is never cached (the previous articles are returned instead), and
// every result carries its topic so a late answer cannot land under another topic's tab.

export interface IntelTopic { id: string; name: string; query: string; icon: string; description: string }

export interface GdeltArticle { title: string; url: string; source: string; date: string; image?: string; language?: string; tone?: number }

export interface TopicResult { topic: IntelTopic; articles: GdeltArticle[]; fetchedAt: Date }

export const INTEL_TOPICS: readonly IntelTopic[] = [
  { id: 'military', name: 'Military Activity', query: '(military exercise OR troop deployment OR airstrike OR "naval exercise") sourcelang:eng', icon: '⚔️', description: 'Military exercises, deployments, and operations' },
  { id: 'cyber', name: 'Cyber Threats', query: '(cyberattack OR ransomware OR hacking OR "data breach" OR APT) sourcelang:eng', icon: '🔓', description: 'Cyber attacks, ransomware, and digital threats' },
  { id: 'nuclear', name: 'Nuclear', query: '(nuclear OR uranium enrichment OR IAEA OR "nuclear weapon" OR plutonium) sourcelang:eng', icon: '☢️', description: 'Nuclear programs, IAEA inspections, proliferation' },
  { id: 'sanctions', name: 'Sanctions', query: '(sanctions OR embargo OR "trade war" OR tariff OR "economic pressure") sourcelang:eng', icon: '🚫', description: 'Economic sanctions and trade restrictions' },
  { id: 'intelligence', name: 'Intelligence', query: '(espionage OR spy OR intelligence agency OR covert OR surveillance) sourcelang:eng', icon: '🕵️', description: 'Espionage, intelligence operations, surveillance' },
  { id: 'maritime', name: 'Maritime Security', query: '(naval blockade OR piracy OR "strait of hormuz" OR "south china sea" OR warship) sourcelang:eng', icon: '🚢', description: 'Naval operations, maritime chokepoints, sea lanes' },
];

export const POSITIVE_TOPICS: readonly IntelTopic[] = [
  { id: 'science-breakthroughs', name: 'Science Breakthroughs', query: '(breakthrough OR discovery OR "new treatment" OR "clinical trial success") sourcelang:eng', icon: '', description: '' },
  { id: 'climate-progress', name: 'Climate Progress', query: '(renewable energy record OR "solar installation" OR "wind farm" OR "emissions decline" OR "green hydrogen") sourcelang:eng', icon: '', description: '' },
  { id: 'conservation-wins', name: 'Conservation Wins', query: '(species recovery OR "population rebound" OR "conservation success" OR "habitat restored" OR "marine sanctuary") sourcelang:eng', icon: '', description: '' },
  { id: 'humanitarian-progress', name: 'Humanitarian Progress', query: '(poverty decline OR "literacy rate" OR "vaccination campaign" OR "peace agreement" OR "humanitarian aid") sourcelang:eng', icon: '', description: '' },
  { id: 'innovation', name: 'Innovation', query: '("clean technology" OR "AI healthcare" OR "3D printing" OR "electric vehicle" OR "fusion energy") sourcelang:eng', icon: '', description: '' },
];

export const SEARCH_CACHE_MS = 300_000;

export interface SearchRequest { query: string; maxRecords: number; timespan: string; toneFilter: string; sort: string }
export interface SearchAnswer { articles?: unknown[]; error?: string }

/** Sends one search; resolves `null` when the request failed (the breaker's fallback), never caches that. */
export type SearchTransport = (request: SearchRequest) => Promise<SearchAnswer | null>;

function toArticle(raw: unknown): GdeltArticle | null {
  if (!raw || typeof raw !== 'object') return null;
  const a = raw as Record<string, unknown>;
  const text = (v: unknown) => (typeof v === 'string' ? v.trim() : '');
  const title = text(a.title);
  const url = text(a.url);
  if (!title || !/^https?:\/\//i.test(url)) return null;
  const article: GdeltArticle = { title, url, source: text(a.source), date: text(a.date) };
  if (text(a.image)) article.image = text(a.image);
  if (text(a.language)) article.language = text(a.language);
  if (typeof a.tone === 'number' && Number.isFinite(a.tone)) article.tone = a.tone;
  return article;
}

export class GdeltIntelService {
  private readonly cache = new Map<string, { articles: GdeltArticle[]; at: number }>();

  constructor(private readonly transport: SearchTransport, private readonly now: () => number = Date.now, private readonly warn = console.warn) {}

  searchDocuments(query: string, maxRecords = 10, timespan = '24h'): Promise<GdeltArticle[]> {
    return this.search(`${query}:${maxRecords}:${timespan}`, { query, maxRecords, timespan, toneFilter: '', sort: '' }, '[GDELT-Intel] RPC error:');
  }

  searchPositiveDocuments(query: string, toneFilter = 'tone>5', sort = 'ToneDesc', maxRecords = 15, timespan = '72h'): Promise<GdeltArticle[]> {
    return this.search(`positive:${query}:${toneFilter}:${sort}:${maxRecords}:${timespan}`, { query, maxRecords, timespan, toneFilter, sort }, '[GDELT-Intel] Positive RPC error:');
  }

  async fetchTopicIntelligence(topic: IntelTopic): Promise<TopicResult> {
    return { topic, articles: await this.searchDocuments(topic.query, 10, '24h'), fetchedAt: new Date(this.now()) };
  }

  fetchHotspotContext(keywords: readonly string[]): Promise<GdeltArticle[]> {
    return this.searchDocuments(keywords.slice(0, 5).join(' OR '), 8, '48h');
  }

  async fetchPositiveTopics(): Promise<TopicResult[]> {
    const settled = await Promise.allSettled(POSITIVE_TOPICS.map(async (topic) => ({ topic, articles: await this.searchPositiveDocuments(topic.query), fetchedAt: new Date(this.now()) })));
    return settled.flatMap((s) => (s.status === 'fulfilled' ? [s.value] : []));
  }

  private async search(key: string, request: SearchRequest, errorTag: string): Promise<GdeltArticle[]> {
    const hit = this.cache.get(key);
    if (hit && this.now() - hit.at < SEARCH_CACHE_MS) return hit.articles;
    const answer = await this.transport(request);
    if (!answer) return hit?.articles ?? [];
    if (answer.error) {
      this.warn(`${errorTag} ${answer.error}`);
      return hit?.articles ?? [];
    }
    const articles = (Array.isArray(answer.articles) ? answer.articles : []).map(toArticle).filter((a): a is GdeltArticle => a !== null);
    this.cache.set(key, { articles, at: this.now() });
    return articles;
  }
}

/** "just now" for a future date, else minutes, hours or days ago; '' when the date cannot be read. */
export function articleAge(date: string, now: number): string {
  const m = /^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})Z$/.exec(date);
  if (!m) return '';
  const at = Date.UTC(+m[1]!, +m[2]! - 1, +m[3]!, +m[4]!, +m[5]!, +m[6]!);
  if (!Number.isFinite(at)) return '';
  const minutes = Math.floor((now - at) / 60_000);
  if (minutes < 1) return 'just now';
  if (minutes < 60) return `${minutes}m ago`;
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return `${hours}h ago`;
  return `${Math.floor(hours / 24)}d ago`;
}

export const toneClass = (tone: number | undefined): string => (tone === undefined ? '' : tone < -2 ? 'tone-negative' : tone > 2 ? 'tone-positive' : '');
