import 'fake-indexeddb/auto';
import { describe, expect, it } from 'vitest';
import { getBaseline } from '../runtime/dashboard-db';
import { addBaselineSample, computeDeviation, updateBaseline, type BaselineRecord } from './baselines';

const DAY = 86_400_000;

describe('category baselines', () => {
  it('keeps 30 days, averages the last 7, and needs 3 samples for a deviation', () => {
    let r = addBaselineSample(null, 'news:politics', 10, 0);
    expect(r).toMatchObject({ counts: [10], avg7d: 10, avg30d: 10 });
    r = addBaselineSample(r, 'news:politics', 20, 10 * DAY);
    expect(r.avg7d).toBe(20); // the first sample is older than 7 days
    expect(computeDeviation(50, r)).toEqual({ zScore: 0, percentChange: 0, level: 'normal' });
    r = addBaselineSample(r, 'news:politics', 20, 35 * DAY);
    expect(r.counts).toEqual([20, 20]); // the day-0 sample is older than 30 days and dropped
  });

  it.each([
    [[10, 10, 10, 10], 10, 'normal', 0, 0],
    [[10, 12, 8, 10], 20, 'spike', 7.07, 100],
    [[10, 12, 8, 10], 13, 'elevated', 2.12, 30],
    [[10, 12, 8, 10], 6, 'quiet', -2.83, -40],
  ])('samples %j, count %i → %s', (counts, count, level, z, change) => {
    let r: BaselineRecord | null = null;
    counts.forEach((c, k) => { r = addBaselineSample(r, 'k', c, k * 1000); });
    expect(computeDeviation(count, r!)).toEqual({ zScore: z, percentChange: change, level });
  });

  it('stores samples in the dashboard database and reports the deviation from them', async () => {
    for (const [k, c] of [10, 12, 8, 10].entries()) await updateBaseline('news:test-store', c, 1000 + k);
    expect(await getBaseline('news:test-store')).toMatchObject({ counts: [10, 12, 8, 10], avg7d: 10 });
    expect(await updateBaseline('news:test-store', 30, 2000)).toMatchObject({ level: 'elevated', zScore: 1.98 });
    expect((await getBaseline('news:test-store'))!.counts).toEqual([10, 12, 8, 10, 30]);
  });
});
