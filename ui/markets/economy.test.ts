// Tables of the economy computations: indicators from FRED observations, oil metrics, tech readiness.
import { describe, expect, test } from 'vitest';
import { indicatorFromSeries, MACRO_SERIES, oilMetric, rankTechReadiness } from './economy';

const series = (id: string) => MACRO_SERIES.find((s) => s.id === id)!;

describe('macro indicators', () => {
  test('WALCL in millions shows billions: 7 123 $B, +123, 1.76 %', () => {
    const i = indicatorFromSeries(series('WALCL'), [{ date: '2026-01-14', value: 7_123_000 }, { date: '2026-01-07', value: 7_000_000 }]);
    expect(i).toMatchObject({ value: 7123, previousValue: 7000, change: 123, changePercent: 1.76, date: '2026-01-14', unit: '$B' });
  });

  test.each([
    ['"." dropped and order by date', [{ date: '2026-01-14', value: '.' }, { date: '2026-01-13', value: '4.18' }, { date: '2026-01-12', value: '4.10' }], { value: 4.18, change: 0.08 }],
    ['one observation: value only', [{ date: '2026-01-01', value: 4.4 }], { value: 4.4, previousValue: null, change: null, changePercent: null }],
    ['previous value 0: change in points, no percent', [{ date: '2026-01-01', value: 0 }, { date: '2026-01-02', value: 0.25 }], { value: 0.25, change: 0.25, changePercent: null }],
    ['negative previous value: no percent', [{ date: '2026-01-01', value: -0.5 }, { date: '2026-01-02', value: 0.1 }], { change: 0.6, changePercent: null }],
  ])('%s', (_name, obs, expected) => expect(indicatorFromSeries(series('DGS10'), obs)).toMatchObject(expected));

  test('no usable observations: no record', () => {
    expect(indicatorFromSeries(series('DGS10'), [{ date: '2026-01-01', value: '.' }, { date: '2026-01-02', value: '' }])).toBeNull();
  });
});

describe('oil metrics', () => {
  test.each([
    [0, 71.2, 'stable'], [0.6, 71.2 / 1.006, 'up'], [-0.6, 71.2 / 0.994, 'down'], [0.4, 71.2 / 1.004, 'stable'],
  ])('change %s → previous %s, trend %s', (change, previous, trend) => {
    const m = oilMetric({ commodity: 'wti', name: 'WTI Crude', price: 71.2, change, unit: '$/BBL', priceAt: Date.UTC(2026, 0, 9) })!;
    expect(m.previous).toBeCloseTo(previous);
    expect(m.trend).toBe(trend);
  });

  test('no price: no metric', () => expect(oilMetric({ commodity: 'wti' })).toBeNull());
});

describe('tech readiness', () => {
  const row = (countryCode: string, value: number, year = 2023) => ({ countryCode, countryName: countryCode, year, value });
  test('only an internet value of 90 % scores 90.0; weights over the components present; ranked', () => {
    const ranked = rankTechReadiness({
      internet: [row('AAA', 90), row('BBB', 100), row('BBB', 10, 2019)],
      mobile: [row('BBB', 300)],
      broadband: [row('BBB', 25)],
      rdSpend: [row('BBB', 2.5)],
    });
    expect(ranked.map((e) => [e.country, e.score, e.rank])).toEqual([['AAA', 90, 1], ['BBB', 72.5, 2]]);
    expect(ranked[1].components).toEqual({ internet: 100, mobile: 100, broadband: 50, rdSpend: 50 });
  });
});
