// Records shared by the news pipeline and every later analysis.
import type { ThreatClassification } from './threat-classifier';

export type { ThreatClassification } from './threat-classifier';

export type HappyCategory =
  | 'science-health' | 'nature-wildlife' | 'humanity-kindness' | 'innovation-tech' | 'climate-wins' | 'culture-community';

export interface NewsItem {
  source: string;
  title: string;
  link: string;
  pubDate: Date;
  isAlert: boolean;
  threat?: ThreatClassification;
  lat?: number;
  lon?: number;
  locationName?: string;
  lang?: string;
  tier?: number;
  monitorColor?: string;
  imageUrl?: string;
  happyCategory?: HappyCategory;
}

export interface StorySource { name: string; tier: number; url: string }

export interface StoryVelocity {
  sourcesPerHour: number;
  level: 'normal' | 'elevated' | 'spike';
  trend: 'rising' | 'falling' | 'stable';
  sentiment: 'negative' | 'positive' | 'neutral';
  sentimentScore: number;
}

export interface ClusteredEvent {
  id: string;
  primaryTitle: string;
  primarySource: string;
  primaryLink: string;
  sourceCount: number;
  topSources: StorySource[];
  allItems: NewsItem[];
  firstSeen: Date;
  lastUpdated: Date;
  isAlert: boolean;
  monitorColor?: string;
  threat: ThreatClassification;
  lat?: number;
  lon?: number;
  lang?: string;
  velocity?: StoryVelocity;
}

/**
 * Milliseconds of a date that may have travelled as a Date, number or text (digest answers, caches, worker
 * messages). Unreadable values give NaN; callers choose the fallback.
 */
export function toMillis(value: unknown): number {
  if (value instanceof Date) return value.getTime();
  if (typeof value === 'number') return Number.isFinite(value) ? value : NaN;
  if (typeof value === 'string' && value.trim()) {
    const asNumber = Number(value);
    return Number.isFinite(asNumber) && /^\d+$/.test(value.trim()) ? asNumber : Date.parse(value);
  }
  return NaN;
}

/** A real Date from any travelled form; unreadable values become `fallbackMs` (default: now). */
export function reviveDate(value: unknown, fallbackMs = Date.now()): Date {
  const ms = toMillis(value);
  return new Date(Number.isFinite(ms) ? ms : fallbackMs);
}

/** Revives the dates of headlines that crossed a message or storage boundary. */
export function reviveNewsItem(item: NewsItem): NewsItem {
  return item.pubDate instanceof Date && !Number.isNaN(item.pubDate.getTime()) ? item : { ...item, pubDate: reviveDate(item.pubDate) };
}

/** Revives a story's dates and its headlines' dates. */
export function reviveStory(story: ClusteredEvent): ClusteredEvent {
  return {
    ...story,
    firstSeen: reviveDate(story.firstSeen),
    lastUpdated: reviveDate(story.lastUpdated),
    allItems: (story.allItems ?? []).map(reviveNewsItem),
  };
}
