// Optional refinement of Jaccard stories: stories whose lead titles are semantically close (embeddings from the
// ML worker, cosine ≥ 0.75) merge into one. Without the ML worker the Jaccard stories stand as they are.
import { clusterByJaccard, computeVelocity } from './clustering';
import { tierOfItem } from './source-tables';
import { aggregateThreat } from './threat-classifier';
import type { ClusteredEvent, NewsItem } from './types';

export const SEMANTIC_THRESHOLD = 0.75;
export const MIN_STORIES_FOR_MERGE = 5;

/** What the ML worker offers this step: groups of positions of the given titles, at the given threshold. */
export interface SemanticGrouper {
  isAvailable(): boolean;
  groupBySimilarity(titles: string[], threshold: number): Promise<number[][]>;
}

let grouper: SemanticGrouper | null = null;

/** Whether the ML worker can group titles now. */
export function hasSemanticGrouper(): boolean {
  return Boolean(grouper?.isAvailable());
}

/** Installed by the ML worker module when it is present. */
export function setSemanticGrouper(next: SemanticGrouper | null): void {
  grouper = next;
}

export function mergeStories(stories: ClusteredEvent[]): ClusteredEvent {
  const ordered = [...stories].sort((a, b) =>
    tierOfItem({ source: a.primarySource }) - tierOfItem({ source: b.primarySource })
    || b.lastUpdated.getTime() - a.lastUpdated.getTime());
  const leader = ordered[0]!;
  const others = ordered.slice(1);
  const allItems: NewsItem[] = [...leader.allItems, ...others.flatMap((s) => s.allItems)];
  const seenUrls = new Set(leader.topSources.map((s) => s.url));
  const extra = others.flatMap((s) => s.topSources).filter((s) => !seenUrls.has(s.url) && (seenUrls.add(s.url), true));
  const topSources = [...leader.topSources, ...extra].sort((a, b) => a.tier - b.tier).slice(0, 5);
  const times = allItems.map((i) => i.pubDate.getTime());
  const merged: ClusteredEvent = {
    id: leader.id,
    primaryTitle: leader.primaryTitle,
    primarySource: leader.primarySource,
    primaryLink: leader.primaryLink,
    sourceCount: allItems.length,
    topSources,
    allItems,
    firstSeen: new Date(Math.min(...times)),
    lastUpdated: new Date(Math.max(...times)),
    isAlert: allItems.some((i) => i.isAlert),
    // The merged story's threat and counts come from all of its headlines, not just the leader's.
    threat: aggregateThreat(allItems, tierOfItem),
  };
  if (leader.monitorColor) merged.monitorColor = leader.monitorColor;
  if (leader.velocity) merged.velocity = computeVelocity(merged);
  return merged;
}

/** Jaccard stories, then the semantic merge when the ML worker is ready and there are at least 5 stories. */
export async function clusterHybrid(items: readonly NewsItem[]): Promise<ClusteredEvent[]> {
  const stories = clusterByJaccard(items, tierOfItem);
  const ml = grouper;
  if (!ml || !ml.isAvailable() || stories.length < MIN_STORIES_FOR_MERGE) return stories;
  try {
    const groups = await ml.groupBySimilarity(stories.map((s) => s.primaryTitle), SEMANTIC_THRESHOLD);
    // Positions, not ids: two stories may share an id (same minute and title prefix).
    const used = new Set<number>();
    const result: ClusteredEvent[] = [];
    for (const group of groups) {
      const members = group.filter((k) => Number.isInteger(k) && k >= 0 && k < stories.length && !used.has(k));
      members.forEach((k) => used.add(k));
      if (members.length === 1) result.push(stories[members[0]!]!);
      else if (members.length > 1) result.push(mergeStories(members.map((k) => stories[k]!)));
    }
    stories.forEach((s, k) => { if (!used.has(k)) result.push(s); });
    return result.sort((a, b) => b.lastUpdated.getTime() - a.lastUpdated.getTime());
  } catch (error) {
    console.warn('[Clustering] Semantic clustering failed, using Jaccard only:', error);
    return stories;
  }
}
