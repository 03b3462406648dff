import { describe, expect, it } from 'vitest';
import { aggregateThreat, classifyByKeywords, type ThreatClassification } from './threat-classifier';

describe('classifyByKeywords', () => {
  it.each([
    // [title, variant, level, category, confidence]
    ['Fitness tips for war veterans', 'full', 'info', 'general', 0.3],
    ['Warship sails into harbour', 'full', 'info', 'general', 0.3],
    ['Missiles fired toward the border', 'full', 'high', 'military', 0.8],
    ['Israel strikes Iran', 'full', 'critical', 'military', 0.9],
    ['Drone attack on Iranian base', 'full', 'high', 'conflict', 0.8],
    ['US strikes on Iranian targets', 'full', 'critical', 'military', 0.9],
    ['Missile hits Moscow suburb', 'full', 'critical', 'military', 0.85],
    ['Company announces layoffs', 'full', 'info', 'general', 0.3],
    ['Company announces layoffs', 'tech', 'medium', 'economic', 0.65],
    ['Zero-day exploited in browsers', 'tech', 'high', 'cyber', 0.75],
    ['Startup raises funding', 'tech', 'low', 'economic', 0.55],
    ['Military coup in the capital', 'full', 'critical', 'military', 0.9],
    ['Coupon codes for the holidays', 'full', 'info', 'general', 0.3],
    ['Protesters clash with police', 'full', 'medium', 'protest', 0.7],
    ['Protestant church elects bishop', 'full', 'info', 'general', 0.3],
    ['Concerted missile strikes on Kyiv', 'full', 'high', 'conflict', 0.8],
    ['Workers skilled in AI are in demand', 'full', 'info', 'general', 0.3],
    ['Ten killed in bus crash', 'full', 'high', 'conflict', 0.8],
    ['Trade war escalates between US and China', 'full', 'medium', 'economic', 0.7],
    ['Concert cancelled after war threat', 'full', 'info', 'general', 0.3],
    ['Country strikes deal on grain exports', 'full', 'info', 'general', 0.3],
    ['Floods hit the coast', 'full', 'info', 'general', 0.3],
    ['Flood warning issued', 'full', 'medium', 'disaster', 0.7],
    ['Election results delayed', 'full', 'low', 'diplomatic', 0.6],
    ['Война на Украине: новые удары', 'full', 'info', 'general', 0.3],
    ['以色列空袭加沙', 'full', 'info', 'general', 0.3],
    ['', 'full', 'info', 'general', 0.3],
  ])('%s (%s) → %s/%s', (title, variant, level, category, confidence) => {
    const r = classifyByKeywords(title, variant);
    expect(r).toEqual({ level, category, confidence, source: 'keyword' });
  });
});

describe('aggregateThreat', () => {
  const t = (level: ThreatClassification['level'], category: string, confidence: number): ThreatClassification =>
    ({ level, category, confidence, source: 'keyword' });

  it('takes the highest level, the most frequent category and the tier-weighted confidence', () => {
    const r = aggregateThreat([
      { threat: t('high', 'conflict', 0.9), tier: 1 },
      { threat: t('critical', 'military', 0.6), tier: 4 },
      { threat: t('low', 'conflict', 0.6) },
      {},
    ]);
    expect(r.level).toBe('critical');
    expect(r.category).toBe('conflict');
    expect(r.confidence).toBeCloseTo((0.9 * 5 + 0.6 * 2 + 0.6 * 1) / 8);
    expect(r.source).toBe('keyword');
  });

  it('breaks category ties by first met and defaults to info', () => {
    expect(aggregateThreat([{ threat: t('low', 'health', 0.6) }, { threat: t('low', 'economic', 0.6) }]).category).toBe('health');
    expect(aggregateThreat([{}])).toEqual(t('info', 'general', 0.3));
  });
});
