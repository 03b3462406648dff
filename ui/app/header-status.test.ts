import { afterEach, describe, expect, it, vi } from 'vitest';
import { DataFreshnessTracker } from './freshness';
import { connectHeaderStatus, deriveHeaderStatus } from './header-status';

const T0 = Date.UTC(2026, 0, 1, 12);
const MIN = 60_000;

/** A tracker at T0 after the given steps (each at its own offset in minutes). */
function trackerAfter(steps: [minute: number, id: string, outcome: 'ok' | 'error'][], at = 0) {
  let now = T0;
  const tracker = new DataFreshnessTracker(() => now);
  for (const [minute, id, outcome] of steps) {
    now = T0 + minute * MIN;
    if (outcome === 'ok') tracker.recordUpdate(id, 5); else tracker.recordError(id, 'HTTP 502');
  }
  now = T0 + at * MIN;
  return { tracker, now };
}

afterEach(() => vi.restoreAllMocks());

describe('header status', () => {
  it.each([
    ['nothing has answered yet', [], 0, true, { state: 'connecting' }],
    ['every source fails before any data', [[0, 'rss', 'error'], [0, 'usgs', 'error']], 1, true, { state: 'offline' }],
    ['fresh news', [[0, 'rss', 'ok']], 5, true, { state: 'live', ageMs: 5 * MIN }],
    ['news failing after good data', [[0, 'rss', 'ok'], [3, 'rss', 'error']], 4, true, { state: 'stale', ageMs: 4 * MIN }],
    ['no new data for 20 minutes', [[0, 'rss', 'ok']], 20, true, { state: 'stale', ageMs: 20 * MIN }],
    ['one source fresh while another fails', [[0, 'rss', 'error'], [1, 'usgs', 'ok']], 2, true, { state: 'live', ageMs: MIN }],
    ['no network', [[0, 'rss', 'ok']], 1, false, { state: 'offline', ageMs: MIN }],
  ] as const)('%s', (_label, steps, at, online, expected) => {
    const { tracker, now } = trackerAfter(steps as unknown as [number, string, 'ok' | 'error'][], at);
    expect(deriveHeaderStatus(tracker.getAllSources(), online, now)).toEqual(expected);
  });

  it('a failure of a source whose layer is off does not count', () => {
    const { tracker, now } = trackerAfter([[0, 'usgs', 'error']], 1);
    tracker.setEnabled('usgs', false);
    expect(deriveHeaderStatus(tracker.getAllSources(), true, now).state).toBe('connecting');
  });

  it('the header indicator follows the tracker and the network', () => {
    let now = T0;
    const tracker = new DataFreshnessTracker(() => now);
    const indicator = document.createElement('span');
    indicator.innerHTML = '<span class="status-dot"></span><span class="status-label"></span>';
    const stop = connectHeaderStatus(indicator, tracker, () => now);
    const label = () => indicator.querySelector('.status-label')!.textContent;
    expect([indicator.dataset.state, label()]).toEqual(['connecting', 'CONNECTING']);
    tracker.recordError('rss', 'Digest unavailable');
    expect([indicator.dataset.state, label()]).toEqual(['offline', 'OFFLINE']);
    tracker.recordUpdate('rss', 3);
    expect([indicator.dataset.state, label()]).toEqual(['live', 'LIVE']);
    now += 25 * MIN;
    tracker.recordError('rss', 'Digest unavailable');
    expect([indicator.dataset.state, label()]).toEqual(['stale', 'STALE 25m ago']);
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(false);
    window.dispatchEvent(new Event('offline'));
    expect(indicator.dataset.state).toBe('offline');
    stop();
  });
});
