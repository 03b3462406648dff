import { describe, expect, it, vi } from 'vitest';
import { DataFreshnessTracker } from './freshness';

describe('DataFreshnessTracker', () => {
  it('ages a source through its statuses', () => {
    let now = 0;
    const tracker = new DataFreshnessTracker(() => now);
    expect(tracker.getSource('rss')!.status).toBe('no_data');
    tracker.recordUpdate('rss', 12);
    expect(tracker.getSource('rss')).toMatchObject({ status: 'fresh', itemCount: 12 });
    for (const [minutes, status, since] of [[20, 'stale', '20m ago'], [180, 'very_stale', '3h ago'], [420, 'no_data', '7h ago']] as const) {
      now = minutes * 60_000;
      expect(tracker.getSource('rss')!.status).toBe(status);
      expect(tracker.getTimeSince('rss')).toBe(since);
    }
    tracker.recordError('rss', 'Digest unavailable');
    expect(tracker.getSource('rss')!.status).toBe('error');
    tracker.recordUpdate('rss');
    expect(tracker.getSource('rss')).toMatchObject({ status: 'fresh', lastError: null, itemCount: 13 });
    tracker.setEnabled('rss', false);
    expect(tracker.getSource('rss')!.status).toBe('disabled');
    expect(tracker.getTimeSince('gdelt')).toBe('never');
  });

  it('decides sufficiency from the risk sources', () => {
    const tracker = new DataFreshnessTracker(() => 0);
    expect(tracker.getSummary().overallStatus).toBe('insufficient');
    tracker.recordUpdate('gdelt');
    expect(tracker.getSummary()).toMatchObject({ overallStatus: 'limited', coveragePercent: 50 });
    tracker.recordUpdate('rss');
    expect(tracker.getSummary()).toMatchObject({ overallStatus: 'sufficient', coveragePercent: 100, activeSources: 2 });
    expect(tracker.hasSufficientData()).toBe(true);
  });

  it('ignores unknown ids and keeps notifying after a failing listener', () => {
    const tracker = new DataFreshnessTracker();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    const good = vi.fn();
    tracker.subscribe(() => { throw new Error('boom'); });
    const off = tracker.subscribe(good);
    tracker.recordUpdate('nope');
    expect(good).not.toHaveBeenCalled();
    tracker.recordUpdate('rss');
    expect(good).toHaveBeenCalledTimes(1);
    expect(console.error).toHaveBeenCalledWith('[DataFreshness] Listener error:', expect.any(Error));
    off();
    tracker.recordUpdate('rss');
    expect(good).toHaveBeenCalledTimes(1);
    expect(tracker.getAllSources()).toHaveLength(31);
  });
});
