import { describe, expect, it } from 'vitest';
import { clusterByJaccard, computeVelocity, groupByJaccard, titleWords } from './clustering';
import { getSourceTier, tierOfItem } from './source-tables';
import type { NewsItem } from './types';

const T0 = Date.UTC(2026, 0, 1, 12, 0, 0);
function item(title: string, source = 'Nobody', minutesAfter = 0, extra: Partial<NewsItem> = {}): NewsItem {
  return { source, title, link: `https://example.test/${encodeURIComponent(title)}`, pubDate: new Date(T0 + minutesAfter * 60_000), isAlert: false, ...extra };
}

describe('groupByJaccard', () => {
  it.each([
    ['identical titles', ['Iran launches missiles at Israel', 'Iran launches missiles at Israel'], [[0, 1]]],
    ['near-identical (3 of 5 words)', ['Iran launches missiles at Israel', 'Israel says Iran launched missiles'], [[0, 1]]],
    ['unrelated (1 of 5 words)', ['Iran launches missiles', 'Missiles hit Israel'], [[0], [1]]],
    ['threshold edge: exactly 0.5 joins', ['alpha bravo charlie', 'alpha bravo delta'], [[0, 1]]],
    ['just below the threshold stays apart', ['alpha bravo charlie delta', 'alpha bravo echo foxtrot golf'], [[0], [1]]],
    ['similarity is measured against the seed', ['aaa bbb ccc ddd', 'aaa bbb ccc eee', 'bbb ccc eee fff'], [[0, 1], [2]]],
    ['stop words and short words do not count', ['The war is on', 'The war was on'], [[0, 1]]],
    ['empty word sets never group', ['', 'at on in', '!!!'], [[0], [1], [2]]],
    ['order is seed then input order', ['xxx yyy zzz', 'qqq rrr', 'xxx yyy zzz www', 'xxx yyy zzz'], [[0, 2, 3], [1]]],
  ])('%s', (_name, titles, expected) => {
    expect(groupByJaccard(titles)).toEqual(expected);
  });

  it('keeps punctuation out of words', () => {
    expect([...titleWords("U.S. says: Iran's 'missiles' fired!")]).toEqual(['iran', 'missiles', 'fired']);
  });
});

describe('clusterByJaccard', () => {
  it('leads by tier, then recency, and lists the first three as top sources', () => {
    const items = [
      item('Earthquake strikes central Turkey region', 'BBC World', 30),
      item('Earthquake strikes central Turkey region', 'Reuters', 0),
      item('Earthquake strikes central Turkey region', 'Hacker News', 50),
      item('Earthquake strikes central Turkey region', 'CNN World', 40),
    ];
    const [story] = clusterByJaccard(items, tierOfItem);
    expect(story!.primarySource).toBe('Reuters');
    expect(story!.topSources.map((s) => s.name)).toEqual(['Reuters', 'CNN World', 'BBC World']);
    expect(story!.sourceCount).toBe(4);
    expect(story!.allItems.map((i) => i.source)).toEqual(['BBC World', 'Reuters', 'Hacker News', 'CNN World']);
    expect(story!.firstSeen.getTime()).toBe(T0);
    expect(story!.lastUpdated.getTime()).toBe(T0 + 50 * 60_000);
  });

  it('gives the id of the earliest headline, first in input order on equal times', () => {
    const items = [item('Storm batters coast again', 'A', 5), item('Storm batters coast again!', 'B', 0), item('Stormy batters coast again', 'C', 0)];
    const [story] = clusterByJaccard(items, () => 4);
    expect(story!.sourceCount).toBe(3);
    expect(story!.id).toBe(`${T0}-Stormbatterscoast`);
  });

  it('takes the most frequent exact location, lead language, alerts and monitor colour', () => {
    const items = [
      item('Protests spread across Tehran streets', 'A', 0, { lat: 1, lon: 2 }),
      item('Protests spread across Tehran streets', 'B', 1, { lat: 3, lon: 4, monitorColor: '#44ff88' }),
      item('Protests spread across Tehran streets', 'C', 2, { lat: 3, lon: 4, isAlert: true, lang: 'fr' }),
    ];
    const [story] = clusterByJaccard(items, () => 2);
    expect([story!.lat, story!.lon]).toEqual([3, 4]);
    expect(story!.isAlert).toBe(true);
    expect(story!.monitorColor).toBe('#44ff88');
    expect(story!.lang).toBe('fr'); // the lead is the newest of equal tiers
  });

  it('orders stories newest first and accepts dates that travelled as text or numbers', () => {
    const items = [
      { ...item('Old story about ports', 'A'), pubDate: new Date(T0).toISOString() as unknown as Date },
      { ...item('Fresh story about markets', 'B'), pubDate: (T0 + 3_600_000) as unknown as Date },
    ];
    const stories = clusterByJaccard(items, () => 4);
    expect(stories.map((s) => s.primaryTitle)).toEqual(['Fresh story about markets', 'Old story about ports']);
  });

  it('weights the aggregated threat by tier', () => {
    const threat = (confidence: number) => ({ level: 'high' as const, category: 'conflict', confidence, source: 'keyword' as const });
    const items = [item('Shelling hits city outskirts overnight', 'Reuters', 0, { threat: threat(0.9) }),
      item('Shelling hits city outskirts overnight', 'Hacker News', 1, { threat: threat(0.6) })];
    const [story] = clusterByJaccard(items, (i) => getSourceTier(i.source));
    expect(story!.threat.confidence).toBeCloseTo((0.9 * 5 + 0.6 * 2) / 7);
  });
});

describe('computeVelocity', () => {
  it.each([
    ['one headline', [0], 0, 'normal', 'stable'],
    ['4 headlines over 10 minutes count as 15 minutes', [0, 3, 6, 10], 16, 'spike', 'stable'],
    ['3 over one hour (the midpoint item counts as earlier)', [0, 30, 60], 3, 'elevated', 'falling'],
    ['2 over 2 hours', [0, 120], 1, 'normal', 'stable'],
    ['rising: most after the midpoint', [0, 50, 55, 58, 60], 5, 'elevated', 'rising'],
    ['falling: most before the midpoint', [0, 1, 2, 3, 60], 5, 'elevated', 'falling'],
  ] as const)('%s', (_name, minutes, rate, level, trend) => {
    const items = minutes.map((m) => item('Ceasefire talks collapse again', 'A', m));
    const [story] = clusterByJaccard(items, () => 4);
    const v = computeVelocity(story!);
    expect([v.sourcesPerHour, v.level, v.trend]).toEqual([rate, level, trend]);
  });

  it('scores sentiment from the lexicon (surge counts both ways)', () => {
    const [story] = clusterByJaccard([item('War crisis deepens'), item('War crisis deepens', 'B', 1)], () => 4);
    expect(computeVelocity(story!)).toMatchObject({ sentiment: 'negative', sentimentScore: -4 });
    const [calm] = clusterByJaccard([item('Markets surge')], () => 4);
    expect(computeVelocity(calm!)).toMatchObject({ sentiment: 'neutral', sentimentScore: 0 });
  });
});

describe('groupByJaccard against the plain algorithm', () => {
  // Plain form: every later headline sharing a word, Jaccard against the seed as a float.
  function plain(titles: string[]): number[][] {
    const sets = titles.map(titleWords);
    const placed = new Set<number>();
    const groups: number[][] = [];
    for (let i = 0; i < titles.length; i++) {
      if (placed.has(i)) continue;
      placed.add(i);
      const group = [i];
      for (let j = i + 1; j < titles.length; j++) {
        if (placed.has(j)) continue;
        let inter = 0;
        for (const w of sets[i]!) if (sets[j]!.has(w)) inter++;
        if (inter > 0 && inter / (sets[i]!.size + sets[j]!.size - inter) >= 0.5) { placed.add(j); group.push(j); }
      }
      groups.push(group);
    }
    return groups;
  }

  it('gives the same groups on dense random titles from a small vocabulary', () => {
    let s = 12345;
    const rand = () => ((s = (s * 1103515245 + 12345) & 0x7fffffff) / 0x7fffffff);
    const vocab = Array.from({ length: 14 }, (_, k) => `w${String.fromCharCode(97 + k)}x`);
    for (let round = 0; round < 20; round++) {
      const titles = Array.from({ length: 150 }, () =>
        Array.from({ length: 1 + Math.floor(rand() * 7) }, () => vocab[Math.floor(rand() * vocab.length)]).join(' '));
      expect(groupByJaccard(titles)).toEqual(plain(titles));
    }
  });
});
