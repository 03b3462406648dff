// Tables of the pure market logic: formatting, whole-word topic matching, reading prediction markets and
// choosing the top list.
import { describe, expect, test } from 'vitest';
import { formatChange, formatCompact, formatDate, formatPrice, formatVolume, heatClass, sparklinePoints } from './format';
import { appendMarkets, countryPredictions, finalPredictions, isExcludedTopic, predictionsFromEvents, yesPercent, type PredictionMarket } from './predictions';
import { containsAnyTerm } from './topic-match';

const links = { siteBase: 'https://predictions.example' };
const NOW = Date.UTC(2026, 0, 15);
const future = new Date(NOW + 30 * 86_400_000).toISOString();
const past = new Date(NOW - 86_400_000).toISOString();

describe('panel formatting', () => {
  test.each([
    [1234.56, true, '$1,235'], [999.5, true, '$999.50'], [5277.51, false, '5,278'], [null, true, '—'], [NaN, true, '—'], [0, true, '$0.00'],
  ])('price %s (money %s) → %s', (value, money, text) => expect(formatPrice(value as number, money)).toBe(text));

  test.each([
    [1.234, '+1.23%', 'up'], [0, '+0.00%', 'up'], [-0.5, '-0.50%', 'down'], [null, '—', 'neutral'], [undefined, '—', 'neutral'],
  ])('change %s → %s %s', (value, text, cls) => expect(formatChange(value as number)).toEqual({ text, cls }));

  test.each([[2.5, 'up-3'], [-1, 'down-2'], [0.3, 'up-1'], [-2, 'down-3'], [0, 'up-1']])('heat %s → %s', (c, cls) => expect(heatClass(c)).toBe(cls));

  test.each([[2_450_000, '$2.5M'], [45_300, '$45K'], [800, '$800'], [0, ''], [null, '']])('volume %s → %s', (v, text) => expect(formatVolume(v as number)).toBe(text));

  test('compact amounts by size and sign', () => {
    expect(formatCompact(2.3e12, { trillions: true })).toBe('$2.3T');
    expect(formatCompact(-4.56e9)).toBe('-$4.6B');
    expect(formatCompact(12_345_678, { mDecimals: 0 })).toBe('$12M');
    expect(formatCompact(12_345)).toBe('$12K');
    expect(formatCompact(null)).toBe('—');
  });

  test('sparklines: none under two values, flat series flat, values scaled to the box', () => {
    expect(sparklinePoints([5], 50, 16)).toBe('');
    expect(sparklinePoints([3, 3, 3], 50, 16)).toBe('0.0,8.0 25.0,8.0 50.0,8.0');
    expect(sparklinePoints([1, 2], 10, 10)).toBe('0.0,10.0 10.0,0.0');
  });

  test('dates in the zone they mean: a plain date stays its day; unknown dates give nothing', () => {
    expect(formatDate('2026-01-05')).toBe('Jan 5, 2026');
    expect(formatDate('2026-03-01T02:00:00Z')).toBe('Mar 1, 2026');
    expect(formatDate('not a date')).toBe('');
    expect(formatDate(0)).toBe('');
  });
});

describe('whole-word topic matching', () => {
  test.each([
    ['Will the conflict end?', ['nfl'], false], ['NFL MVP odds', ['nfl'], true], ['Ukraine ceasefire', ['uk'], false],
    ['UK election', ['uk'], true], ['First woman president', ['oman'], false], ['Oman talks', ['oman'], true],
    ['World Cup 2026 winner', ['world cup'], true], ['World   cup', ['world cup'], true], ['worldwide cups', ['world cup'], false],
    ["Putin's visit", ['putin'], true], ['S&P at 6000?', ['s&p'], true],
  ])('%s with %j → %s', (text, terms, hit) => expect(containsAnyTerm(text, terms)).toBe(hit));

  test('excluded topics', () => {
    expect(isExcludedTopic('Super Bowl champion')).toBe(true);
    expect(isExcludedTopic('Armed conflict in Sudan')).toBe(false);
    expect(isExcludedTopic('Songwriter strike?')).toBe(false);
  });
});

const market = (question: string, yes: number | string, volume: number, extra: Record<string, unknown> = {}) => ({
  question, outcomePrices: typeof yes === 'string' ? yes : JSON.stringify([String(yes), String(1 - yes)]), volumeNum: volume, slug: question.toLowerCase().replace(/\W+/g, '-'), endDate: future, ...extra,
});

describe('prediction markets', () => {
  test.each([['["0.07", "0.93"]', 7], ['[0.5, 0.5]', 50], ['garbage', 50], [undefined, 50], ['[]', 50], ['["1.7"]', 50]])('yes price of %j → %s', (prices, yes) =>
    expect(yesPercent(prices)).toBeCloseTo(yes));

  test('events: closed, repeated, excluded, small and all-closed events skipped; largest open market wins', () => {
    const events = [
      { id: 'a', title: 'Fed decision', slug: 'fed', volume: 5e6, markets: [market('Cut 25?', 0.3, 100), market('Hold?', 0.6, 900), market('Hike?', 0.1, 5000, { closed: true })] },
      { id: 'b', title: 'Old', slug: 'old', volume: 9e6, markets: [market('Closed', 0.4, 1e6, { closed: true }), market('Expired', 0.4, 1e6, { endDate: past })] },
      { id: 'c', title: 'NBA Finals', volume: 8e6, markets: [] },
      { id: 'd', title: 'Tiny', volume: 999 },
      { id: 'e', title: 'No markets', slug: '', volume: 2000 },
    ];
    const found = predictionsFromEvents({ eventsByTag: [events, 'not a list', [events[0]]], now: NOW, links });
    expect(found).toEqual([
      { title: 'Hold?', yesPrice: 60, volume: 5e6, url: 'https://predictions.example/event/fed', endDate: future },
      { title: 'No markets', yesPrice: 50, volume: 2000, url: undefined, endDate: undefined },
    ]);
  });

  test('final filter: 52% at 40 000 dropped, 52% at 60 000 kept, 80% at 100 kept; largest first, 15 at most', () => {
    const p = (title: string, yesPrice: number, volume: number, endDate?: string): PredictionMarket => ({ title, yesPrice, volume, endDate });
    expect(finalPredictions([p('a', 52, 40_000), p('b', 52, 60_000), p('c', 80, 100), p('d', 90, 1e6, past)], NOW).map((x) => x.title)).toEqual(['b', 'c']);
    const many = Array.from({ length: 14 }, (_, i) => p(`e${i}`, 90, 10_000 + i));
    const filled = appendMarkets(many, Array.from({ length: 10 }, (_, i) => market(`m${i}`, 0.9, 1000)), links, 20);
    expect(filled).toHaveLength(20);
    expect(finalPredictions(filled, NOW)).toHaveLength(15);
  });

  test('bare markets: no question, excluded or present titles skipped; market pages; empty slug no link', () => {
    const out = appendMarkets([{ title: 'Same', yesPrice: 50, volume: 1 }], [market('', 0.5, 1), market('Same', 0.5, 1), market('Oscar winner?', 0.5, 1), market('Recession?', 0.2, 5, { slug: '' }), market('Rates?', 0.2, 5)], links);
    expect(out.slice(1).map((m) => [m.title, m.url])).toEqual([['Recession?', undefined], ['Rates?', 'https://predictions.example/market/rates-']]);
  });

  test('country markets: whole-word terms in titles or questions, five largest', () => {
    const events = [
      { id: '1', title: 'Ukraine ceasefire?', volume: 3000, markets: [market('Ceasefire by May?', 0.2, 3000)] },
      { id: '2', title: 'UK election', volume: 9000, markets: [market('Labour wins?', 0.6, 9000)] },
      { id: '3', title: 'European questions', volume: 5000, markets: [market('Will Zelensky meet Putin?', 0.3, 100), market('Other', 0.3, 9000)] },
    ];
    const got = countryPredictions('Ukraine', [events], NOW, links);
    expect(got.map((m) => [m.title, m.volume])).toEqual([['Will Zelensky meet Putin?', 5000], ['Ceasefire by May?', 3000]]);
  });
});
