import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AppContext } from './app-context';
import { DataLoader, filterItemsByTimeRange, registerLoadTask, type NewsRoad } from './data-loader';
import { DataFreshnessTracker } from './freshness';

const NOW = Date.UTC(2026, 0, 10);
const ago = (ms: number) => ({ pubDate: new Date(NOW - ms) });

function context(overrides: Partial<AppContext> = {}): AppContext {
  return {
    inFlight: new Set(), isDestroyed: false, isPlaybackMode: false, newsPanels: {}, panels: {}, newsByCategory: {}, allNews: [],
    latestClusters: [], currentTimeRange: '7d', mapLayers: {}, map: null, monitors: [], ...overrides,
  } as unknown as AppContext;
}

afterEach(() => vi.restoreAllMocks());

describe('time-range filter', () => {
  it.each([
    ['1h', [ago(10 * 60_000), ago(2 * 3_600_000)], 1],
    ['24h', [ago(23 * 3_600_000), ago(25 * 3_600_000)], 1],
    ['all', [ago(1e12), { pubDate: 'garbage' }], 2],
    ['1h', [{ pubDate: 'garbage' }, { pubDate: undefined }], 2],
  ] as const)('%s keeps %#', (range, items, kept) => {
    expect(filterItemsByTimeRange(items as unknown as { pubDate?: unknown }[], range, NOW)).toHaveLength(kept);
  });
});

describe('DataLoader', () => {
  const road = (over: Partial<NewsRoad> = {}): NewsRoad => ({
    loadNews: async () => [], cluster: async () => [], ...over,
  });

  it('renders a category through the filter and says so when the filter empties it', () => {
    const renderNews = vi.fn();
    const renderFilteredEmpty = vi.fn();
    const ctx = context({ newsPanels: { politics: { renderNews, renderFilteredEmpty } } as never, currentTimeRange: '1h' });
    const loader = new DataLoader(ctx, 'full', road(), new DataFreshnessTracker());
    loader.renderNewsForCategory('politics', [{ pubDate: new Date(Date.now() - 7_200_000) }], { state: 'live' });
    expect(renderFilteredEmpty).toHaveBeenCalledWith('No items in the last hour');
    loader.renderNewsForCategory('politics', [{ pubDate: new Date() }], { state: 'live' });
    expect(renderNews).toHaveBeenCalledWith([expect.anything()], { state: 'live' });
    loader.destroy();
  });

  it('publishes headlines and stories, and keeps old stories when clustering fails', async () => {
    const ctx = context();
    let fail = false;
    const loader = new DataLoader(ctx, 'full', road({
      loadNews: async () => [{ title: 'x' }],
      cluster: async () => { if (fail) throw new Error('Clustering request timed out'); return [{ primaryTitle: 'story' }]; },
    }), new DataFreshnessTracker());
    await loader.loadNews();
    expect(ctx.allNews).toEqual([{ title: 'x' }]);
    expect(ctx.initialLoadComplete).toBe(true);
    expect(ctx.latestClusters).toEqual([{ primaryTitle: 'story' }]);
    fail = true;
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    await loader.loadNews();
    expect(ctx.latestClusters).toEqual([{ primaryTitle: 'story' }]);
    expect(console.warn).toHaveBeenCalledWith('[App] Clustering failed, clusters unchanged:', expect.any(Error));
    loader.destroy();
  });

  it('runs the variant first-load tasks once each under the guard and skips a task in flight', async () => {
    const giving = vi.fn(async () => {});
    const markets = vi.fn(async () => {});
    registerLoadTask('giving', { run: giving });
    registerLoadTask('markets', { run: markets });
    const news = vi.fn(async () => []);
    const ctx = context();
    ctx.inFlight.add('giving');
    const happy = new DataLoader(ctx, 'happy', road({ loadNews: news }), new DataFreshnessTracker());
    await happy.loadAllData();
    expect(news).toHaveBeenCalledTimes(1);
    expect(giving).not.toHaveBeenCalled();
    expect(markets).not.toHaveBeenCalled(); // not a happy-variant task
    expect(ctx.inFlight.has('news')).toBe(false);
    happy.destroy();
  });

  it('starts a task whose panels are all off screen or hidden only once the page is idle, and one on screen at once', async () => {
    const panelAt = (top: number, hidden = false) => {
      const element = document.createElement('div');
      if (hidden) element.classList.add('hidden');
      element.getBoundingClientRect = () => ({ top, bottom: top + 200, width: 300, height: 200 }) as DOMRect;
      return { getElement: () => element };
    };
    const started: string[] = [];
    const idle = vi.fn((cb: () => void) => { setTimeout(() => { started.push('idle'); cb(); }, 0); return 1; });
    vi.stubGlobal('requestIdleCallback', idle);
    registerLoadTask('fred', { run: () => { started.push('fred'); }, panels: ['economic'] });
    registerLoadTask('tradePolicy', { run: () => { started.push('tradePolicy'); }, panels: ['trade-policy', 'supply-chain'] });
    registerLoadTask('supplyChain', { run: () => { started.push('supplyChain'); }, panels: ['supply-chain'] });
    const ctx = context({ panels: { economic: panelAt(window.innerHeight + 400), 'trade-policy': panelAt(100, true), 'supply-chain': panelAt(100) } as never });
    const loader = new DataLoader(ctx, 'full', road(), new DataFreshnessTracker());
    await loader.loadAllData();
    // trade policy shares an on-screen panel; the economic panel is below the fold
    expect(started.indexOf('tradePolicy')).toBeLessThan(started.indexOf('idle'));
    expect(started.indexOf('supplyChain')).toBeLessThan(started.indexOf('idle'));
    expect(started.indexOf('fred')).toBeGreaterThan(started.indexOf('idle'));
    vi.unstubAllGlobals();
    loader.destroy();
  });

  it('follows a prediction load that brought markets with one correlation pass over the latest data', async () => {
    const ctx = context({ latestPredictions: [], latestMarkets: [{ symbol: 'CL=F' }] } as never);
    let answer: unknown[] = [];
    registerLoadTask('predictions', { run: async () => { ctx.latestPredictions = answer as never; } });
    const correlate = vi.fn(async () => [{ id: 'sig-1' }]);
    const heard = vi.fn();
    window.addEventListener('ov:correlation-signals', heard);
    const loader = new DataLoader(ctx, 'full', road({ correlate }), new DataFreshnessTracker());
    await loader.loadAllData();
    expect(correlate).not.toHaveBeenCalled(); // an empty answer is no successful load
    answer = [{ title: 'Will it rain?', yesPrice: 40 }];
    await loader.loadAllData();
    await vi.waitFor(() => expect(heard).toHaveBeenCalledTimes(1));
    expect(correlate).toHaveBeenCalledWith([], answer, [{ symbol: 'CL=F' }]);
    window.removeEventListener('ov:correlation-signals', heard);
    loader.destroy();
  });

  it('starts a subscription once and stops it on destroy', () => {
    const stop = vi.fn();
    const start = vi.fn(() => stop);
    const loader = new DataLoader(context(), 'full', road(), new DataFreshnessTracker());
    loader.startOnce('sirens', start);
    loader.startOnce('sirens', start);
    expect(start).toHaveBeenCalledTimes(1);
    loader.destroy();
    expect(stop).toHaveBeenCalledTimes(1);
  });
});
