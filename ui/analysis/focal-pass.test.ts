// The window's focal pass: urgencies reach the instability index and the ready event carries the summary.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { __resetCIIForTests, calculateCountryScore } from './cii';
import { FOCAL_POINTS_READY, focalPointDetector, runFocalPass, signalAggregator } from './focal-pass';
import type { FocalSummary } from './focal-points';
import { NOW, story, times } from './test-fixtures';

afterEach(() => { __resetCIIForTests(); signalAggregator.clear(); });

describe('runFocalPass', () => {
  it('announces focal points, feeds the stories and sets urgencies; with none it stays quiet and clears them', () => {
    const heard = vi.fn();
    window.addEventListener(FOCAL_POINTS_READY, heard);
    signalAggregator.ingestProtests(times(12, { country: 'IR' }));
    signalAggregator.ingestOutages([{ country: 'IR', severity: 'total' }]);
    const stories = [story({ id: 'a', primaryTitle: 'Iranian protests spread' })];
    const before = calculateCountryScore('IR', NOW);
    const summary = runFocalPass(stories, [{ theaterName: 'Gulf', targetNation: 'Iran', postureLevel: 'critical', totalAircraft: 9 }]);
    expect(summary.focalPoints[0]).toMatchObject({ entityId: 'IR', urgency: 'critical' });
    expect(heard).toHaveBeenCalledTimes(1);
    expect((heard.mock.calls[0]![0] as CustomEvent<FocalSummary>).detail).toBe(summary);
    expect(focalPointDetector.getCountryUrgency('IR')).toBe('critical');
    const after = calculateCountryScore('IR', NOW)!;
    expect(after).toBeGreaterThan(before ?? 0);

    signalAggregator.clear();
    expect(runFocalPass([]).focalPoints).toEqual([]);
    expect(heard).toHaveBeenCalledTimes(1);
    expect(calculateCountryScore('IR', NOW)).toBeLessThan(after);
    window.removeEventListener(FOCAL_POINTS_READY, heard);
  });
});
