import { describe, expect, it } from 'vitest';
import { keywordPerspective, PerspectiveAnalyzer } from './perspective-scoring';
import type { ClusteredEvent } from './types';

const story = (title: string, sourceCount = 1, level: 'normal' | 'elevated' | 'spike' = 'normal'): ClusteredEvent => ({
  id: title, primaryTitle: title, primarySource: 'S', primaryLink: '', sourceCount, topSources: [], allItems: [],
  firstSeen: new Date(0), lastUpdated: new Date(0), isAlert: false,
  threat: { level: 'info', category: 'general', confidence: 0.3, source: 'keyword' },
  velocity: { sourcesPerHour: 0, level, trend: 'stable', sentiment: 'neutral', sentimentScore: 0 },
});

describe('multi-perspective scoring', () => {
  it('scores keywords with the combo bonus and the business demotion', () => {
    const violent = keywordPerspective('Dozens killed in Gaza clashes');
    expect(violent.score).toBeCloseTo(Math.min(1, (0.4 + 0.2 + 0.2 + 0.05) * 1.3));
    expect(violent.reasoning).toBe('violence(killed, clashes) + flashpoint(gaza) + combo-bonus');
    const business = keywordPerspective('Defense startup funding round');
    expect(business.reasoning).toBe('demoted(startup, funding)');
    expect(keywordPerspective('Weather is nice').reasoning).toBe('no keywords matched');
  });

  it('flags stories the models rate high and keywords miss', async () => {
    const analyzer = new PerspectiveAnalyzer(() => ({
      sentiment: async (t) => t.map((_, k) => ({ label: k === 0 ? 'negative' : 'positive', score: 0.99 })),
      entities: async (t) => t.map((_, k) => (k === 0 ? [{ type: 'LOC', text: 'Tehran' }, { type: 'PER', text: 'A' }, { type: 'ORG', text: 'B' }, { type: 'ORG', text: 'C' }] : [])),
      embeddings: async (t) => t.map(() => [1, 0]), // the second title repeats the first: not novel
    }));
    const report = await analyzer.analyzeHeadlines([story('Quiet evening in the capital', 6, 'spike'), story('Markets open flat')]);
    expect(report.missedByKeywords.map((a) => a.story.primaryTitle)).toEqual(['Quiet evening in the capital']);
    expect(report.analyses[0]!.perspectives.map((p) => p.name)).toEqual(['keywords', 'sentiment', 'entities', 'novelty', 'velocity', 'sources']);
    expect(Object.keys(report.perspectiveCorrelations)).toHaveLength(15);
  });

  it('works with keywords, velocity and sources alone when no models are there', async () => {
    const report = await new PerspectiveAnalyzer().analyzeHeadlines([story('Missile strike on Kyiv', 3)]);
    expect(report.analyses[0]!.perspectives.map((p) => p.name)).toEqual(['keywords', 'velocity', 'sources']);
    expect(report.analyses[0]!.finalScore).toBeGreaterThan(0);
  });
});
