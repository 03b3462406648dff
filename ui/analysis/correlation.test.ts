// Correlation signals: each rule's thresholds and texts, de-duplication, the per-type choice and a long run.
import { describe, expect, it } from 'vitest';
import { SOURCE_TYPES } from '../news/source-tables';
import type { NewsItem } from '../news/types';
import { bestPerType, CorrelationEngine, DEDUP_TTL_MS, MAX_HISTORY_POINTS } from './correlation-engine';
import {
  convergenceCandidates, flowDropCandidates, flowPriceCandidates, isFlowDropStory, marketCandidates, topicScores, triangulationCandidates,
  velocityCandidates, type Candidate,
} from './correlation-rules';
import { getEntitiesForClusters } from './entity-match';
import { signalContext } from './signal-context';
import { HOUR, NOW, story } from './test-fixtures';

const MIN = 60_000;
const item = (source: string, title: string, ageMs = 0): NewsItem => ({ source, title, link: '', pubDate: new Date(NOW - ageMs), isAlert: false });
const types = { ...SOURCE_TYPES } as Record<string, string>;

function engineAt(start = NOW) {
  const clock = { t: start, now: () => clock.t, randomId: () => 'abc123' };
  return { clock, engine: new CorrelationEngine(clock) };
}

describe('topic activity', () => {
  it('adds sources per hour and source count for whole-word topics only', () => {
    const scores = topicScores([
      story({ id: 'a', primaryTitle: "Iran's oil exports fall", sourceCount: 3, velocity: { sourcesPerHour: 2 } as never }),
      story({ id: 'b', primaryTitle: 'Turmoil as Iranian AI startups boil over', sourceCount: 4 }),
      story({ id: 'c', primaryTitle: 'AI chips and the war in Ukraine', sourceCount: 1 }),
    ]);
    expect(Object.fromEntries(scores)).toEqual({ iran: 5, oil: 5, war: 1, ukraine: 1 }); // no "ai": a noise word
  });
});

describe('prediction leads news', () => {
  const run = (prices: Array<[string, number]>, news: number, title = 'Will Iran strike before July?') => {
    const { clock, engine } = engineAt();
    const quiet = news ? [story({ id: 's', primaryTitle: 'Oil markets steady', sourceCount: news })] : [];
    const first = engine.analyze(quiet, prices.map(([id, p]) => ({ id, title, yesPrice: p })), [], types);
    clock.t += MIN;
    return { first, engine, quiet, title, clock };
  };

  it.each([
    { from: 40, to: 46, news: 2, want: { confidence: 0.8, shift: 6, text: 'moved +6.0% with low news coverage' } },
    { from: 46, to: 40, news: 0, want: { confidence: 0.8, shift: -6, text: 'moved -6.0% with low news coverage' } },
    { from: 40, to: 46, news: 3, want: null },
    { from: 40, to: 44.9, news: 0, want: null },
  ])('$from → $to with news $news', ({ from, to, news, want }) => {
    const { first, engine, quiet, title } = run([['m1', from]], news);
    expect(first).toEqual([]); // the very first run only takes a snapshot
    const signals = engine.analyze(quiet, [{ id: 'm1', title, yesPrice: to }], [], types);
    if (!want) return expect(signals).toEqual([]);
    expect(signals).toHaveLength(1);
    expect(signals[0]).toMatchObject({ type: 'prediction_leads_news', title: 'Prediction Market Shift', id: `sig-${NOW + MIN}-abc123` });
    expect(signals[0]!.confidence).toBeCloseTo(want.confidence);
    expect(signals[0]!.data.predictionShift).toBeCloseTo(want.shift);
    expect(signals[0]!.description).toBe(`"${title.slice(0, 60)}..." ${want.text}`);
    expect(signals[0]!.data.relatedTopics).toEqual(['iran', 'israel', 'oil', 'sanctions']);
  });

  it('tracks markets sharing a long title prefix apart, by id', () => {
    const title = 'Will the United States and its allies announce a ceasefire in region A?';
    const { engine } = engineAt();
    engine.analyze([], [{ id: 'a', title, yesPrice: 40 }, { id: 'b', title: title.replace(' A?', ' B?'), yesPrice: 70 }], [], types);
    // Keyed by the first 50 characters, b's price would have been read as a's previous one.
    expect(engine.analyze([], [{ id: 'a', title, yesPrice: 41 }, { id: 'b', title: title.replace(' A?', ' B?'), yesPrice: 71 }], [], types)).toEqual([]);
  });
});

describe('velocity spike', () => {
  const point = (velocity: number) => ({ timestamp: NOW - HOUR, velocity });
  it.each([
    { score: 7, history: undefined, confidence: Math.min(0.9, 0.45 + 7 / 18), basis: 'cold-start baseline' },
    { score: 6, history: undefined, confidence: null },
    { score: 9, history: [point(3)], confidence: null },
    { score: 9.5, history: [point(3)], confidence: Math.min(0.9, 0.45 + 9.5 / 3 / 8), basis: '3.0 baseline (3.2x)' },
    { score: 7, history: [point(0), point(0)], confidence: Math.min(0.9, 0.45 + 7 / 18), basis: 'cold-start baseline' },
    { score: 9.5, history: [{ timestamp: NOW - 8 * 24 * HOUR, velocity: 3 }], confidence: Math.min(0.9, 0.45 + 9.5 / 18), basis: 'cold-start baseline' },
  ])('score $score over $history.length points', ({ score, history, confidence, basis }) => {
    const out = velocityCandidates(new Map([['iran', score]]), new Map(history ? [['iran', history]] : []), NOW);
    if (confidence === null) return expect(out).toEqual([]);
    expect(out[0]!.confidence).toBeCloseTo(confidence);
    expect(out[0]!.description).toBe(`"iran" coverage surging: ${score.toFixed(1)} activity score vs ${basis}`);
    expect(Number.isFinite(out[0]!.data.multiplier ?? 0)).toBe(true); // never "Infinityx"
  });
});

describe('market moves', () => {
  const stories = [story({ id: 'n1', primaryTitle: 'Nvidia unveils new Blackwell GPU line' })];
  const entities = [...getEntitiesForClusters(stories).values()];
  it.each([
    { quote: { symbol: 'NVDA', name: 'Nvidia', change: 3 }, type: 'explained_market_move', confidence: 0.75,
      description: 'Nvidia +3.00% correlates with: "Nvidia unveils new Blackwell GPU line..."' },
    { quote: { symbol: 'GC=F', name: 'Gold', change: -2.5 }, type: 'silent_divergence', confidence: 0.65,
      description: 'Gold moved -2.50% - no news found for: GC=F, Gold, safe haven, precious metals' },
    { quote: { symbol: '^(X+', name: 'Odd [index]', change: 4 }, type: 'silent_divergence', confidence: 0.8,
      description: 'Odd [index] moved +4.00% - no news found for: ^(X+' },
    { quote: { symbol: 'AAPL', name: 'Apple', change: 1.9 }, type: null },
  ])('$quote.symbol $quote.change%', ({ quote, type, confidence, description }) => {
    const out = marketCandidates([quote], entities, new Map());
    if (!type) return expect(out).toEqual([]);
    expect(out).toHaveLength(1);
    expect(out[0]).toMatchObject({ type, description });
    expect(out[0]!.confidence).toBeCloseTo(confidence!);
  });

  it('holds a silent divergence back when its topics are in the news, by whole words', () => {
    const quote = { symbol: 'CL=F', name: 'Crude Oil', change: 3 };
    expect(marketCandidates([quote], [], new Map([['oil', 2]]))).toEqual([]);
    expect(marketCandidates([{ symbol: 'SW', name: 'Software Inc', change: 3 }], [], new Map([['war', 9]]))).toHaveLength(1);
  });
});

describe('pipeline flow words match whole words', () => {
  it.each([
    ['Druzhba pipeline flow halted after leak', true],
    ['Force majeure declared at LNG terminal', true],
    ['Pipelines report reduced throughput', true],
    ['Online headline: decline in airline demand after outage', false],
    ['Turmoil over the Keystone XL drop', false],
  ])('%s', (title, expected) => {
    expect(isFlowDropStory(story({ id: 'p', primaryTitle: title }))).toBe(expected);
  });

  it('a flow drop reads the story and its source count', () => {
    const s = story({ id: 'p', primaryTitle: 'Nord Stream pipeline', sourceCount: 7, allItems: [item('AFP', 'Gas flow halted at Nord Stream')] });
    expect(flowDropCandidates([s].filter(isFlowDropStory))[0]).toMatchObject({
      key: 'flow_drop:p:7', title: 'Pipeline Flow Drop', description: '"Nord Stream pipeline..." indicates reduced flow or disruption',
      data: { newsVelocity: 7, relatedTopics: ['pipeline', 'flow'] },
    });
    expect(flowDropCandidates([s].filter(isFlowDropStory))[0]!.confidence).toBe(0.9); // capped: 0.4 + 7 / 10 is above it
  });

  it('flow/price divergence needs an energy move and no pipeline news', () => {
    const crude = { symbol: 'CL=F', name: 'Crude Oil', display: 'WTI', change: 2 };
    expect(flowPriceCandidates([crude], new Map(), false)[0]).toMatchObject({
      description: 'Crude Oil up 2.00% without pipeline flow news', confidence: 0.65, data: { relatedTopics: ['pipeline', 'WTI'] },
    });
    expect(flowPriceCandidates([crude], new Map(), true)).toEqual([]);
    expect(flowPriceCandidates([{ ...crude, change: 1.4 }, { ...crude, symbol: 'GC=F' }], new Map(), false)).toEqual([]);
  });
});

describe('source convergence and triangulation', () => {
  const triangle = (ages: number[]) => story({ id: 't', primaryTitle: 'Strike reported near the border', sourceCount: 3, allItems: [
    item('Reuters', 'a', ages[0]), item('Pentagon', 'b', ages[1]), item('Defense One', 'c', ages[2]) ] });
  it('three recent types give both; an old headline leaves only the triangulation', () => {
    const fresh = triangle([0, 5 * MIN, 10 * MIN]);
    expect(convergenceCandidates([fresh], types, NOW)[0]).toMatchObject({
      confidence: 0.9, description: '"Strike reported near the border..." reported by wire, gov, intel (3 sources in 30m)',
    });
    expect(triangulationCandidates([fresh], types)[0]).toMatchObject({ confidence: 0.9, description: 'Wire + Gov + Intel aligned: "Strike reported near the border..."' });
    const stale = triangle([0, 5 * MIN, 45 * MIN]);
    expect(convergenceCandidates([stale], types, NOW)).toEqual([]);
    expect(triangulationCandidates([stale], types)).toHaveLength(1);
  });
  it('unlisted sources count as "other" and do not make up the three', () => {
    const s = story({ id: 'o', primaryTitle: 'x', allItems: [item('Reuters', 'a'), item('Pentagon', 'b'), item('Some Blog', 'c')] });
    expect(convergenceCandidates([s], types, NOW)).toEqual([]);
  });
});

describe('one signal per type', () => {
  const c = (type: string, confidence: number, key: string) => ({ type, confidence, key, title: key, description: '', data: {} }) as Candidate;
  it('filters by confidence before choosing the most confident of each type', () => {
    const out = bestPerType([c('silent_divergence', 0.5, 'a'), c('silent_divergence', 0.7, 'b'), c('velocity_spike', 0.8, 'c'),
      c('velocity_spike', 0.9, 'd'), c('velocity_spike', 0.9, 'e'), c('triangulation', 0.59, 'f')]);
    expect(out.map((x) => x.key)).toEqual(['b', 'd']);
  });
});

describe('CorrelationEngine', () => {
  const quote = { symbol: 'GC=F', name: 'Gold', change: 2.5 };
  it('raises a quote once within 30 minutes and again after', () => {
    const { clock, engine } = engineAt();
    engine.analyze([], [], [quote], types);
    const counts = [0, 10, 20, 31].map((m) => { clock.t = NOW + m * MIN; return engine.analyze([], [], [quote], types).length; });
    expect(counts).toEqual([1, 0, 0, 1]);
    expect(DEDUP_TTL_MS).toBe(30 * MIN);
  });

  it('keeps a finding held back by a stronger one of its type for the next run', () => {
    const { clock, engine } = engineAt();
    const quotes = [{ symbol: 'SI=F', name: 'Silver', change: 2.2 }, quote];
    engine.analyze([], [], [], types);
    clock.t += MIN;
    expect(engine.analyze([], [], quotes, types).map((s) => s.description)).toEqual(['Gold moved +2.50% - no news found for: GC=F, Gold, safe haven, precious metals']);
    clock.t += MIN;
    expect(engine.analyze([], [], quotes, types).map((s) => s.data.marketChange)).toEqual([2.2]);
    clock.t += MIN;
    expect(engine.analyze([], [], quotes, types)).toEqual([]);
  });

  it('reads unusable inputs as absent and forgets everything on reset', () => {
    const { clock, engine } = engineAt();
    const junk = [null, 3, { title: 'No price', yesPrice: NaN }, { symbol: 'X', change: Infinity }, { id: 7 }];
    expect(() => engine.analyze(junk, junk, junk, types)).not.toThrow();
    engine.analyze([], [{ id: 'm', title: 'Fed cut?', yesPrice: 40 }], [], types);
    engine.reset();
    clock.t += MIN;
    expect(engine.analyze([], [{ id: 'm', title: 'Fed cut?', yesPrice: 60 }], [], types)).toEqual([]);
    expect(engine.stateSizes()).toMatchObject({ dedupKeys: 0, predictions: 1 });
  });

  it('holds bounded state over a week of five-minute runs of the same data', () => {
    const { clock, engine } = engineAt();
    const stories = [story({ id: 'a', primaryTitle: 'Iran oil pipeline flow halted', sourceCount: 9 })];
    const predictions = [{ id: 'm', title: 'Iran deal?', yesPrice: 50 }];
    const quotes = [quote, { symbol: 'CL=F', name: 'Crude Oil', change: 2 }];
    let largest = 0;
    for (let run = 0; run < 2100; run++) {
      clock.t = NOW + run * 5 * MIN;
      predictions[0]!.yesPrice = run % 2 ? 44 : 50;
      const signals = engine.analyze(stories, predictions, quotes, types);
      expect(new Set(signals.map((s) => s.type)).size).toBe(signals.length);
      largest = Math.max(largest, engine.stateSizes().dedupKeys);
    }
    const sizes = engine.stateSizes();
    expect(sizes.longestHistory).toBe(MAX_HISTORY_POINTS);
    expect(sizes.topics).toBe(2);
    expect(largest).toBeLessThanOrEqual(8);
  });
});

describe('signal context', () => {
  it.each([
    ['triangulation', 'Highest confidence signal in the system—multiple authoritative sources agree.'],
    ['military_surge', 'Higher confidence with sustained activity over multiple hours and diverse aircraft types.'],
    ['unheard_of', 'Standard confidence.'],
    ['constructor', 'Standard confidence.'],
  ])('%s', (type, note) => expect(signalContext(type).confidenceNote).toBe(note));
});
