// Keyword monitors: the user's watch words matched as whole words against every headline. Keywords are
// escaped before they become patterns; an empty keyword matches nothing.
import type { NewsItem } from './types';
import { escapeRegExp } from './word-match';

export interface Monitor { id: string; keywords: string[]; color?: string }

export const MONITOR_COLORS = ['#44ff88', '#ff8844', '#4488ff', '#ff44ff', '#ffff44', '#ff4444', '#44ffff', '#88ff44', '#ff88ff', '#88ffff'];


export function createMonitor(input: string, existingCount: number, now = Date.now(), random = Math.random): Monitor | null {
  const keywords = input.split(',').map((k) => k.trim().toLowerCase()).filter(Boolean);
  if (keywords.length === 0) return null;
  const suffix = Array.from({ length: 7 }, () => Math.floor(random() * 36).toString(36)).join('');
  return { id: `id-${now}-${suffix}`, keywords, color: MONITOR_COLORS[existingCount % MONITOR_COLORS.length] };
}

function keywordPattern(keyword: string): RegExp | null {
  const k = keyword.trim();
  if (!k) return null;
  // Word edges that also work for keywords starting or ending with punctuation ("c++", "u.s.").
  return new RegExp(`(?<![\\p{L}\\p{N}_])${escapeRegExp(k)}(?![\\p{L}\\p{N}_])`, 'iu');
}

/** One copy of each matching headline per monitor, in the monitor's colour; repeats (same link, or same source and title) dropped. */
export function matchMonitors(items: readonly (NewsItem & { description?: string })[], monitors: readonly Monitor[]): NewsItem[] {
  const compiled = monitors.map((m) => ({ m, patterns: m.keywords.map(keywordPattern).filter((p): p is RegExp => p !== null) }));
  const seen = new Set<string>();
  const matches: NewsItem[] = [];
  for (const item of items) {
    const text = `${item.title ?? ''}${item.description ? ` ${item.description}` : ''}`.toLowerCase();
    for (const { m, patterns } of compiled) {
      if (!patterns.some((p) => p.test(text))) continue;
      const key = item.link ? `link:${item.link}` : `src:${item.source}|${item.title}`;
      if (seen.has(key)) continue;
      seen.add(key);
      matches.push(m.color ? { ...item, monitorColor: m.color } : { ...item });
    }
  }
  return matches;
}
