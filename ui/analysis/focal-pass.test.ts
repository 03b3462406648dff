// The window's focal pass: urgencies reach the instability index and the ready event carries the summary.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { __resetCIIForTests, calculateCountryScore } from './cii';
import { FOCAL_POINTS_READY, FocalPassResults, focalPassResults, focalPointDetector, runFocalPass, signalAggregator, type FocalPassResult } from './focal-pass';
import type { FocalSummary } from './focal-points';
import { NOW, story, times } from './test-fixtures';

afterEach(() => { __resetCIIForTests(); signalAggregator.clear(); focalPassResults.clear(); vi.useRealTimers(); });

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

describe('readers of the focal pass', () => {
  const pass = (stories: FocalPassResult['stories']) => ({ stories, postures: [] }) as unknown as FocalPassResult;

  it('the window pass is published with its stories, postures and the signals it read', async () => {
    const stories = [story({ id: 'a', primaryTitle: 'Iranian protests spread' })];
    const postures = [{ theaterName: 'Gulf', targetNation: 'Iran', postureLevel: 'critical', totalAircraft: 9 }];
    const summary = runFocalPass(stories, postures);
    const result = await focalPassResults.whenReady(stories, 0);
    expect(result).toMatchObject({ stories, summary, postures });
    expect(result!.signals.totalSignals).toBeGreaterThan(0);
  });

  it('a reader gets the pass over its own stories, never an older one; a superseded or late pass gives null', async () => {
    vi.useFakeTimers();
    const results = new FocalPassResults();
    const [older, newer, other] = [[story({ id: 'o', primaryTitle: 'o' })], [story({ id: 'n', primaryTitle: 'n' })], [story({ id: 'x', primaryTitle: 'x' })]];
    const waitingOlder = results.whenReady(older, 5_000);
    const waitingNewer = results.whenReady(newer, 5_000);
    const newerPass = pass(newer);
    results.publish(pass(other));
    results.publish(newerPass);
    expect(await waitingOlder).toBeNull();
    expect(await waitingNewer).toBe(newerPass);
    expect(await results.whenReady(newer, 5_000)).toBe(newerPass);
    // A pass over older stories that lands late does not answer a newer reader.
    const waitingOther = results.whenReady(other, 5_000);
    results.publish(pass(older));
    await vi.advanceTimersByTimeAsync(5_000);
    expect(await waitingOther).toBeNull();
  });
});
