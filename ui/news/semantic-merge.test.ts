import { afterEach, describe, expect, it, vi } from 'vitest';
import { clusterHybrid, setSemanticGrouper } from './semantic-merge';
import { classifyByKeywords } from './threat-classifier';
import type { NewsItem } from './types';

const T0 = Date.UTC(2026, 0, 1);
const item = (title: string, source: string, minutes: number): NewsItem => {
  const threat = classifyByKeywords(title);
  return { source, title, link: `https://x.test/${source}/${minutes}`, pubDate: new Date(T0 + minutes * 60_000), isAlert: threat.level === 'high' || threat.level === 'critical', threat };
};
const headlines = [
  item('Tanker seized near Hormuz by naval forces', 'Reuters', 0),
  item('Naval commandos board oil vessel in the Gulf', 'Nobody Gazette', 10),
  item('Airstrikes pound Gulf shipping lane', 'Hacker News', 20),
  item('Chip maker reports record quarter', 'CNBC', 30),
  item('Football club wins cup final', 'BBC World', 40),
  item('Parliament passes budget bill', 'AP News', 50),
];

afterEach(() => { setSemanticGrouper(null); vi.restoreAllMocks(); });

describe('clusterHybrid', () => {
  it('merges semantically close stories, led by tier, with the threat of all headlines', async () => {
    setSemanticGrouper({
      isAvailable: () => true,
      groupBySimilarity: async (titles) => {
        const pos = (start: string) => titles.findIndex((t) => t.startsWith(start));
        return [[pos('Tanker'), pos('Naval'), pos('Airstrikes')]];
      },
    });
    const stories = await clusterHybrid(headlines);
    expect(stories).toHaveLength(4);
    const merged = stories.find((s) => s.sourceCount === 3)!;
    expect(merged.primarySource).toBe('Reuters');
    expect(merged.topSources.map((s) => s.name)).toEqual(['Reuters', 'Hacker News', 'Nobody Gazette']) // equal tiers: newer story first;
    expect(merged.threat.level).toBe('high'); // from the airstrikes headline, not the leader's
    expect(merged.isAlert).toBe(true);
    expect(merged.lastUpdated.getTime()).toBe(T0 + 20 * 60_000);
  });

  it('skips the merge with fewer than 5 stories and falls back on failure', async () => {
    const groupBySimilarity = vi.fn(async () => { throw new Error('model not loaded'); });
    setSemanticGrouper({ isAvailable: () => true, groupBySimilarity });
    expect(await clusterHybrid(headlines.slice(0, 4))).toHaveLength(4);
    expect(groupBySimilarity).not.toHaveBeenCalled();
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(await clusterHybrid(headlines)).toHaveLength(6);
    expect(console.warn).toHaveBeenCalledWith('[Clustering] Semantic clustering failed, using Jaccard only:', expect.any(Error));
  });
});
