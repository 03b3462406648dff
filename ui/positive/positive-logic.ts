// The positive variant's shared rules, free of DOM: category labels and colours, the live counters, which
// headlines go to which panel, and the word wrap of the share card (measured by whatever draws it).
import type { HappyCategory, NewsItem } from '../news/types';
import { t } from '../i18n';

// Labels are getters so each read gives the text of the language in use, not the one at module load.
export const HAPPY_CATEGORIES: readonly { key: HappyCategory; label: string }[] = [
  { key: 'science-health', get label() { return t('components.positive.categories.scienceHealth'); } },
  { key: 'nature-wildlife', get label() { return t('components.positive.categories.natureWildlife'); } },
  { key: 'humanity-kindness', get label() { return t('components.positive.categories.humanityKindness'); } },
  { key: 'innovation-tech', get label() { return t('components.positive.categories.innovationTech'); } },
  { key: 'climate-wins', get label() { return t('components.positive.categories.climateWins'); } },
  { key: 'culture-community', get label() { return t('components.positive.categories.cultureCommunity'); } },
];
export const DEFAULT_HAPPY_CATEGORY: HappyCategory = 'humanity-kindness';
export const categoryLabel = (key: string | undefined) =>
  HAPPY_CATEGORIES.find((c) => c.key === key)?.label ?? HAPPY_CATEGORIES.find((c) => c.key === DEFAULT_HAPPY_CATEGORY)!.label;

export const CARD_THEMES: Record<HappyCategory, { top: string; bottom: string; accent: string }> = {
  'science-health': { top: '#E8F4FD', bottom: '#C5DFF8', accent: '#7BA5C4' },
  'nature-wildlife': { top: '#E8F5E4', bottom: '#C5E8BE', accent: '#6B8F5E' },
  'humanity-kindness': { top: '#FDE8EE', bottom: '#F5C5D5', accent: '#C48B9F' },
  'innovation-tech': { top: '#FDF5E8', bottom: '#F5E2C0', accent: '#C4A35A' },
  'climate-wins': { top: '#E4F5E8', bottom: '#BEE8C5', accent: '#2d9a4e' },
  'culture-community': { top: '#F0E8FD', bottom: '#D8C5F5', accent: '#8b5cf6' },
};

export interface Counter { id: string; label: string; annualTotal: number; source: string; icon: string; decimals: number }

export const COUNTERS: readonly Counter[] = [
  { id: 'births', get label() { return t('components.positive.counters.births'); }, annualTotal: 135_600_000, source: 'UN Population Division', icon: '👶', decimals: 0 },
  { id: 'trees', get label() { return t('components.positive.counters.trees'); }, annualTotal: 15_300_000_000, source: 'Global Forest Watch / FAO', icon: '🌳', decimals: 0 },
  { id: 'vaccines', get label() { return t('components.positive.counters.vaccines'); }, annualTotal: 4_600_000_000, source: 'WHO / UNICEF', icon: '💉', decimals: 0 },
  { id: 'graduates', get label() { return t('components.positive.counters.graduates'); }, annualTotal: 70_000_000, source: 'UNESCO Institute for Statistics', icon: '🎓', decimals: 0 },
  { id: 'books', get label() { return t('components.positive.counters.books'); }, annualTotal: 2_200_000, source: 'UNESCO / Bowker', icon: '📚', decimals: 0 },
  { id: 'renewable', get label() { return t('components.positive.counters.renewable'); }, annualTotal: 510_000, source: 'IRENA / IEA', icon: '⚡', decimals: 2 },
];

const SECONDS_PER_YEAR = 31_536_000;

/** The counter's share of its yearly total for the seconds since midnight UTC, in en-US grouping. */
export function counterText(counter: Counter, now: number): string {
  const d = new Date(now);
  const seconds = (now - Date.UTC(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate())) / 1000;
  const value = (counter.annualTotal / SECONDS_PER_YEAR) * seconds;
  return value.toLocaleString('en-US', { minimumFractionDigits: counter.decimals, maximumFractionDigits: counter.decimals });
}

export const SCIENCE_SOURCES = new Set([
  'GNN Science', 'ScienceDaily', 'Nature News', 'Live Science', 'New Scientist', 'Singularity Hub', 'Human Progress', 'Greater Good (Berkeley)',
]);

const newestFirst = (items: readonly NewsItem[]) => [...items].sort((a, b) => b.pubDate.getTime() - a.pubDate.getTime());

/** What each headline panel gets from the curated positive headlines. */
export function splitForPanels(items: readonly NewsItem[]): { breakthroughs: NewsItem[]; hero: NewsItem | null; digest: NewsItem[] } {
  const sorted = newestFirst(items);
  return {
    breakthroughs: items.filter((i) => SCIENCE_SOURCES.has(i.source) || i.happyCategory === 'science-health'),
    hero: sorted.find((i) => i.happyCategory === 'humanity-kindness') ?? null,
    digest: sorted.slice(0, 5),
  };
}

/** Stored headlines (dates as numbers or text) back into headlines; damaged entries are dropped. */
export function revivedItems(data: unknown): NewsItem[] {
  if (!Array.isArray(data)) return [];
  return data.flatMap((raw) => {
    if (!raw || typeof raw !== 'object') return [];
    const r = raw as Record<string, unknown>;
    const date = new Date(typeof r.pubDate === 'number' || typeof r.pubDate === 'string' ? r.pubDate : NaN);
    if (typeof r.title !== 'string' || typeof r.source !== 'string' || !Number.isFinite(date.getTime())) return [];
    return [{ ...(r as unknown as NewsItem), pubDate: date }];
  });
}

/**
 * Word wrap for the share card: at most `maxLines` lines no wider than `width`; when the text runs longer the
 * last line is shortened until it fits with "..." after it.
 */
export function wrapTitle(text: string, width: number, maxLines: number, measure: (s: string) => number): string[] {
  const words = text.split(/\s+/).filter(Boolean);
  const lines: string[] = [];
  let line = '';
  let used = 0;
  for (; used < words.length; used++) {
    const next = line ? `${line} ${words[used]}` : words[used]!;
    if (line && measure(next) > width) {
      lines.push(line);
      line = words[used]!;
      if (lines.length === maxLines) break;
    } else {
      line = next;
    }
  }
  if (lines.length < maxLines) {
    if (line) lines.push(line);
    return lines;
  }
  // Out of lines with words left: cut the last line down so the ellipsis fits.
  let last = lines[maxLines - 1]!;
  while (last && measure(`${last}...`) > width) last = [...last].slice(0, -1).join('').trimEnd();
  lines[maxLines - 1] = `${last}...`;
  return lines;
}
