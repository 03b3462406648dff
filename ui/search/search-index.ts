// The palette's search over registered sources: per-type quotas in a fixed order, a 24-result cap, and a
// narrowing shortcut (when the query grows, only the previous matches can still match). Pure, DOM-free.

export interface SearchItem { id: string; title: string; subtitle?: string; data?: unknown }
export interface SearchResult { type: string; item: SearchItem; score: number }

export const RESULT_QUOTAS: ReadonlyArray<readonly [string, number]> = [
  ['news', 6], ['prediction', 3], ['market', 3], ['earthquake', 3], ['outage', 3], ['conflict', 3], ['hotspot', 3],
  ['country', 4], ['base', 3], ['pipeline', 3], ['cable', 3], ['datacenter', 3], ['nuclear', 3], ['irradiator', 3],
  ['techcompany', 3], ['ailab', 3], ['startup', 3], ['techevent', 3], ['techhq', 3], ['accelerator', 3],
  ['exchange', 3], ['financialcenter', 3], ['centralbank', 3], ['commodityhub', 3],
];
export const MAX_RESULTS = 24;

interface Entry { item: SearchItem; title: string; subtitle: string }

/** Score of one item for a lower-cased query: 2 when title or subtitle starts with it, 1 when either contains it, else 0. */
export function itemScore(title: string, subtitle: string, q: string): number {
  if (title.startsWith(q) || subtitle.startsWith(q)) return 2;
  return title.includes(q) || subtitle.includes(q) ? 1 : 0;
}

/** Per type in display order: best score first (stable), up to the type's quota, stopping at 24 in all. */
export function pickResults(matchesByType: ReadonlyMap<string, Array<{ item: SearchItem; score: number }>>): SearchResult[] {
  const out: SearchResult[] = [];
  for (const [type, quota] of RESULT_QUOTAS) {
    if (out.length >= MAX_RESULTS) break;
    const matches = matchesByType.get(type);
    if (!matches?.length) continue;
    const sorted = [...matches].sort((a, b) => b.score - a.score);
    for (const m of sorted.slice(0, quota)) out.push({ type, item: m.item, score: m.score });
  }
  return out.slice(0, MAX_RESULTS);
}

export class SearchIndex {
  private readonly sources = new Map<string, Entry[]>();
  private lastQuery = '';
  private lastMatches: Map<string, Entry[]> | null = null;

  /** Registering a type again replaces its items. */
  registerSource(type: string, items: readonly SearchItem[]): void {
    this.sources.set(type, items.map((item) => ({ item, title: item.title.toLowerCase(), subtitle: (item.subtitle ?? '').toLowerCase() })));
    this.lastMatches = null;
  }

  hasItems(): boolean { return [...this.sources.values()].some((list) => list.length > 0); }

  /** Results for a query already trimmed and lower-cased; an empty query gives none. */
  search(q: string): SearchResult[] {
    if (!q) { this.lastMatches = null; return []; }
    const narrowing = this.lastMatches !== null && this.lastQuery !== '' && q.startsWith(this.lastQuery);
    const pool = narrowing ? this.lastMatches! : this.sources;
    const matchedEntries = new Map<string, Entry[]>();
    const scored = new Map<string, Array<{ item: SearchItem; score: number }>>();
    for (const [type, entries] of pool) {
      const kept: Entry[] = [];
      const withScores: Array<{ item: SearchItem; score: number }> = [];
      for (const e of entries) {
        const score = itemScore(e.title, e.subtitle, q);
        if (score > 0) { kept.push(e); withScores.push({ item: e.item, score }); }
      }
      matchedEntries.set(type, kept);
      scored.set(type, withScores);
    }
    this.lastQuery = q;
    this.lastMatches = matchedEntries;
    return pickResults(scored);
  }
}

/** Splits text into plain and marked pieces at every case-insensitive occurrence of the literal query. */
export function highlightSegments(text: string, query: string): Array<{ text: string; mark: boolean }> {
  const q = query.toLowerCase();
  if (!q) return text ? [{ text, mark: false }] : [];
  const lower = text.toLowerCase();
  // Lower-casing can change a string's length (e.g. "İ"); then compare slice by slice to keep offsets true.
  const sameLength = lower.length === text.length;
  const out: Array<{ text: string; mark: boolean }> = [];
  let plainStart = 0;
  let i = 0;
  while (i <= text.length - query.length) {
    const hit = sameLength ? lower.startsWith(q, i) : text.slice(i, i + query.length).toLowerCase() === q;
    if (hit && query.length > 0) {
      if (i > plainStart) out.push({ text: text.slice(plainStart, i), mark: false });
      out.push({ text: text.slice(i, i + query.length), mark: true });
      i += query.length;
      plainStart = i;
    } else i++;
  }
  if (plainStart < text.length) out.push({ text: text.slice(plainStart), mark: false });
  return out;
}

export const RECENT_LIMIT = 8;

/** The recent list with `query` in front (only queries of 2 or more characters), without duplicates, at most 8. */
export function withRecent(list: readonly string[], query: string): string[] {
  const q = query.trim();
  if (q.length < 2) return [...list];
  return [q, ...list.filter((x) => x !== q)].slice(0, RECENT_LIMIT);
}
