// Focal-point scoring by component, urgency and cap; the analysis over stories and signals; the detector's
// readings; and a long run that feeds the same data many times and checks that nothing grows or drifts.
import { describe, expect, it } from 'vitest';
import { FocalPointDetector, SignalAggregator } from './focal-detector';
import { analyzeFocalPoints, scoreFocalPoint, urgencyOf } from './focal-points';
import type { GeoSignal, SignalType } from './geo-signals';
import { countryClusters, signalSummary } from './signal-summary';
import { HOUR, NOW, story, times } from './test-fixtures';

const sig = (type: SignalType, country = 'IR', over: Partial<GeoSignal> = {}): GeoSignal =>
  ({ type, country, countryName: country === 'IR' ? 'Iran' : country, lat: 0, lon: 0, severity: 'low', title: '', timestamp: NOW, ...over });
const clusterOf = (signals: GeoSignal[]) => countryClusters(signals)[0]!;
const news = (mentions: number, meanConfidence: number, headlines: string[] = []) =>
  ({ mentions, meanConfidence, storyIds: [], headlines: headlines.map((title) => ({ title, url: '' })) });

const SIX_THREE_TYPES = [
  sig('military_flight', 'IR', { severity: 'high' }), sig('military_flight'), sig('military_vessel'), sig('military_vessel'), sig('protest'), sig('protest'),
];

describe('scoreFocalPoint', () => {
  it.each([
    // label, news, cluster signals, expected parts
    ['5 mentions at 0.9 with 3 kinds and 6 signals', news(5, 0.9), SIX_THREE_TYPES,
      { news: 20 + 10 / 24 + 9, signal: 30 + 15 + 5, correlation: 10, conflict: 0, urgency: 'critical' }],
    ['a headline echoing a present kind adds 5', news(5, 0.9, ['Naval ships gather']), SIX_THREE_TYPES, { correlation: 15 }],
    ['a headline echoing an absent kind adds nothing', news(5, 0.9, ['Internet blackout']), SIX_THREE_TYPES, { correlation: 10 }],
    ['news alone, one mention', news(1, 0.85), [], { news: 4 + 1 / 12 + 8.5, signal: 0, correlation: 0, urgency: 'watch' }],
    ['mentions cap at 20 and velocity at 10', news(200, 1), [], { news: 40, urgency: 'watch' }],
    ['two kinds are elevated', null, [sig('protest'), sig('internet_outage')], { signal: 26, urgency: 'elevated', focalScore: 26 * 1.15 }],
    ['strikes: 1.5 per strike and 3 per high one, each capped at 30', null,
      [sig('active_strike', 'IR', { strikeCount: 50, highSeverityStrikeCount: 4 })], { signal: 0, conflict: 30 + 12, urgency: 'watch' }],
    ['strikes count as a kind for urgency but not for the signal score', null,
      [sig('active_strike', 'IR', { strikeCount: 2, highSeverityStrikeCount: 0 }), sig('protest', 'IR', { severity: 'high' })],
      { signal: 10 + 3 + 5, conflict: 3, urgency: 'elevated' }],
  ] as const)('%s', (_label, n, signals, expected) => {
    const parts = scoreFocalPoint(n, signals.length ? clusterOf([...signals]) : null);
    for (const [key, value] of Object.entries(expected)) {
      if (typeof value === 'number') expect(parts[key as 'news'], key).toBeCloseTo(value, 9);
      else expect(parts[key as 'urgency'], key).toBe(value);
    }
  });

  it.each([
    [71, 0, 'critical'], [70, 0, 'elevated'], [51, 0, 'elevated'], [50, 0, 'watch'], [0, 3, 'critical'], [0, 2, 'elevated'], [0, 1, 'watch'],
  ])('raw %f with %i kinds is %s', (raw, kinds, urgency) => {
    expect(urgencyOf(raw, kinds)).toBe(urgency);
  });

  it('scales by urgency and caps at 100', () => {
    const critical = scoreFocalPoint(news(10, 1), clusterOf(SIX_THREE_TYPES));
    expect(critical.raw * 1.3).toBeGreaterThan(100);
    expect(critical.focalScore).toBe(100);
  });
});

describe('analyzeFocalPoints', () => {
  const stories = [
    story({ id: 'a', primaryTitle: 'Iranian navy ships seized tanker', primaryLink: 'https://x/a' }),
    story({ id: 'b', primaryTitle: 'Tehran warns of reprisals' }),
    story({ id: 'c', primaryTitle: 'Lockheed wins contract' }),
    story({ id: 'd', primaryTitle: 'Weather turns' }),
  ];
  const signals = [...SIX_THREE_TYPES, sig('protest', 'YE', { countryName: 'Yemen', severity: 'high' }), sig('internet_outage', 'YE', { countryName: 'Yemen' }), sig('protest', 'XX')];

  it('joins entities with their country cluster and builds narrative, evidence and context', () => {
    const summary = analyzeFocalPoints(stories, signalSummary(signals, NOW), NOW);
    const iran = summary.focalPoints.find((p) => p.entityId === 'IR')!;
    expect(iran).toMatchObject({
      id: 'fp-IR', displayName: 'Iran', newsMentions: 2, newsVelocity: 2 / 24, urgency: 'critical', signalCount: 6, highSeverityCount: 1,
      signalTypes: ['military_flight', 'military_vessel', 'protest'],
      signalDescriptions: ['2 military flights', '2 naval vessels', '2 protests'],
      topHeadlines: [{ title: 'Iranian navy ships seized tanker', url: 'https://x/a' }, { title: 'Tehran warns of reprisals', url: '' }],
      narrative: '2 news mentions | 2 military flights, 2 naval vessels, 2 protests | "Iranian navy ships seized tanker..."',
      correlationEvidence: [
        'Iran appears in both news (2) and map signals (6)',
        'Multiple signal convergence: military flights + naval vessels + protests', '1 high-severity signals detected',
      ],
    });
    // A related country gives a company its cluster; a country with no news is kept above 20.
    expect(summary.focalPoints.find((p) => p.entityId === 'LMT')?.signalCount).toBe(0);
    expect(summary.focalPoints.find((p) => p.entityId === 'YE')).toMatchObject({ newsMentions: 0, urgency: 'elevated', displayName: 'Yemen' });
    expect(summary.focalPoints.some((p) => p.entityId === 'XX')).toBe(false);
    expect(summary.focalPoints.map((p) => p.focalScore)).toEqual([...summary.focalPoints.map((p) => p.focalScore)].sort((x, y) => y - x));
    expect(summary.topCountries.map((p) => p.entityId)).toEqual(['IR', 'YE']);
    expect(summary.topCompanies.map((p) => p.entityId)).toEqual(['LMT']);
    expect(summary.aiContext.split('\n').slice(0, 4)).toEqual([
      '[INTELLIGENCE SYNTHESIS]', '', 'CRITICAL FOCAL POINTS:',
      `- Iran [CRITICAL] ✈️⚓📢: ${iran.narrative}`,
    ]);
    expect(summary.aiContext).toContain('NEWS-SIGNAL CORRELATIONS:\n- Iran: news coverage + military flights, naval vessels, protests detected');
  });

  it('drops countries without news at a focal score of 20 or less; a company id equal to a country code does not lend its name', () => {
    const weak = [sig('protest', 'MA', { countryName: 'Morocco', severity: 'high' }), sig('internet_outage', 'MA', { countryName: 'Morocco' })];
    const weaker = [sig('ais_disruption', 'NO', { countryName: 'Norway' })]; // 13, watch
    const summary = analyzeFocalPoints([story({ id: 'm', primaryTitle: 'Mastercard profit rises' })], signalSummary([...weak, ...weaker], NOW), NOW);
    expect(summary.focalPoints.map((p) => [p.entityId, p.entityType, p.displayName])).toEqual(
      expect.arrayContaining([['MA', 'country', 'Morocco'], ['MA', 'company', 'Mastercard']]));
    expect(summary.focalPoints.some((p) => p.entityId === 'NO')).toBe(false);
  });
});

describe('detector and aggregator over time', () => {
  it('reads urgencies, country points, correlation context and marks', () => {
    const detector = new FocalPointDetector(() => NOW);
    detector.analyze([story({ id: 'a', primaryTitle: 'Iranian forces mass near border' })], signalSummary(SIX_THREE_TYPES, NOW));
    expect(detector.getCountryUrgency('ir')).toBe('critical');
    expect([...detector.getCountryUrgencyMap()]).toEqual([['IR', 'critical']]);
    expect(detector.getFocalPointForCountry('US')).toBeNull();
    expect(detector.getNewsCorrelationContext(['IR'])).toBe(
      '"Iranian forces mass near border..."'.replace(/^/, 'Iran: ') + '\n  → Iran appears in both news (1) and map signals (6)');
    expect(detector.getSignalIcons(['active_strike', 'protest'])).toBe('💥📢');
  });

  it('feeding the same data for 300 cycles leaves signals and scores unchanged', () => {
    let now = NOW;
    const aggregator = new SignalAggregator(() => null, () => now);
    const detector = new FocalPointDetector(() => now);
    const stories = [story({ id: 'a', primaryTitle: 'Iranian navy drills' }), story({ id: 'b', primaryTitle: 'Tehran protests grow' })];
    const results: string[] = [];
    for (let cycle = 0; cycle < 300; cycle++) {
      now = NOW + cycle * 5 * 60_000;
      aggregator.ingestProtests(times(12, { country: 'IR' }));
      aggregator.ingestOutages([{ country: 'IR', severity: 'total', pubDate: now - HOUR }]);
      aggregator.ingestTemporalAnomalies([{ type: 'news', region: 'global', severity: 'high', message: 'm' }]);
      aggregator.ingestTheaterPostures([{ theaterName: 'Gulf', targetNation: 'Iran', postureLevel: 'critical', totalAircraft: 8, totalVessels: 2 }]);
      const summary = detector.analyze(stories, aggregator.getSummary());
      results.push(JSON.stringify({ count: aggregator.getSignalCount(), points: summary.focalPoints.map((p) => [p.id, p.focalScore, p.narrative]), ctx: summary.aiContext }));
    }
    expect(new Set(results).size).toBe(1);
    expect(aggregator.getSignalCount()).toBe(5);
    aggregator.clear();
    expect(aggregator.getSignalCount()).toBe(0);
  });
});
