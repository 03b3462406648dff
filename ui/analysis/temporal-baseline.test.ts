// Temporal anomalies: severity by z-score, the message, independent requests and the order of results.
import { describe, expect, it, vi } from 'vitest';
import { BASELINE_PATH, RECORD_PATH, checkTemporalAnomalies, multiplierText, severityOfZ, type BaselineAnswer } from './temporal-baseline';

const MONDAY_JUNE = Date.UTC(2026, 5, 1, 12);

describe('temporal baseline', () => {
  it.each([[3, 'critical'], [2.99, 'high'], [2, 'high'], [1.99, 'medium']] as const)('z %f → %s', (z, severity) => {
    expect(severityOfZ(z)).toBe(severity);
  });

  it.each([[2.5, '2.5x'], [9.94, '9.9x'], [10, '10x'], [12.6, '13x']])('ratio %f reads %s', (ratio, text) => {
    expect(multiplierText(ratio)).toBe(text);
  });

  it('reports anomalies highest z first; a failed request or record loses only itself', async () => {
    const answers: Record<string, BaselineAnswer | Error> = {
      news: { anomaly: { zScore: 2.1, multiplier: 2.5 }, baseline: { mean: 40.4 } },
      vessels: { anomaly: { zScore: 3.4, multiplier: 12.2 }, baseline: { mean: 2 } },
      ais_gaps: new Error('down'),
      satellite_fires: { anomaly: null, baseline: { mean: 5 } },
    };
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const get = vi.fn(async (path: string) => {
      const a = answers[new URL(path, 'http://x').searchParams.get('type')!]!;
      if (a instanceof Error) throw a;
      return a;
    });
    const post = vi.fn(async () => { throw new Error('no'); });
    const entries = Object.keys(answers).map((type, i) => ({ type, region: 'global', count: 100 + i }));
    const found = await checkTemporalAnomalies(entries, { get, post }, MONDAY_JUNE);
    expect(post).toHaveBeenCalledWith(RECORD_PATH, { updates: entries });
    expect(get.mock.calls[0]![0]).toBe(`${BASELINE_PATH}?type=news&region=global&count=100`);
    expect(found).toEqual([
      { type: 'vessels', region: 'global', currentCount: 101, expectedCount: 2, zScore: 3.4, severity: 'critical',
        message: 'Naval vessels 12x normal for Monday (June) — 101 vs baseline 2' },
      { type: 'news', region: 'global', currentCount: 100, expectedCount: 40, zScore: 2.1, severity: 'high',
        message: 'News velocity 2.5x normal for Monday (June) — 100 vs baseline 40' },
    ]);
    await Promise.resolve();
    expect(warn.mock.calls.map((c) => c[0])).toEqual(expect.arrayContaining(['[TemporalBaseline] Check failed:', '[TemporalBaseline] Update failed:']));
    warn.mockRestore();
  });
});
