// Market panels in the DOM: escaped upstream text, neutral dashes for missing numbers, the cached mark with
// its age, the retry loop that stops with the panel, and tabs that appear only with data.
import { afterEach, describe, expect, test, vi } from 'vitest';
import { EtfFlowsPanel } from './fund-panels';
import { fearGreedColor } from './macro-signals-panel';
import { PredictionsPanel } from './predictions-panel';
import { MarketsPanel } from './quote-panels';
import { TradePolicyPanel } from './trade-panel';

const flush = () => vi.advanceTimersByTimeAsync(200);
afterEach(() => vi.useRealTimers());

describe('market panels', () => {
  test('quotes: markup in names stays text, missing numbers show a neutral dash, index levels carry no $', async () => {
    vi.useFakeTimers();
    const panel = new MarketsPanel({ id: 'markets', title: 'Markets' });
    panel.renderMarkets([
      { symbol: '^GSPC', name: 'S&P 500', display: 'SPX', price: 5277.51, change: -0.4, sparkline: [3, 3, 3] },
      { symbol: 'X', name: '<img src=x onerror=alert(1)>', display: 'X', price: null, change: null },
    ]);
    await flush();
    const el = panel.getElement();
    expect(el.querySelector('img')).toBeNull();
    expect(el.textContent).toContain('<img src=x onerror=alert(1)>');
    const prices = [...el.querySelectorAll('.market-price')].map((p) => p.textContent);
    expect(prices).toEqual(['5,278', '—']);
    expect(el.querySelectorAll('.market-change')[1].className).toBe('market-change neutral');
    expect(el.querySelector('polyline')?.getAttribute('points')).toBe('0.0,8.0 25.0,8.0 50.0,8.0');
    panel.markFreshness(Date.now() - 5 * 60_000);
    expect(el.querySelector('.panel-data-badge')?.textContent).toMatch(/5 min ago/);
    expect(el.querySelector('.panel-data-badge')?.className).toContain('cached');
  });

  test('predictions: unsafe links are not links; unknown close dates are left out', async () => {
    vi.useFakeTimers();
    const panel = new PredictionsPanel({ id: 'polymarket', title: 'Predictions' });
    panel.renderPredictions([
      { title: 'Safe', yesPrice: 7, volume: 2_450_000, url: 'https://predictions.example/event/a', endDate: '2026-06-18T12:00:00Z' },
      { title: 'Bad link', yesPrice: 50.4, volume: 0, url: 'javascript:alert(1)' },
    ]);
    await flush();
    const el = panel.getElement();
    expect([...el.querySelectorAll('a')].map((a) => a.getAttribute('href'))).toEqual(['https://predictions.example/event/a']);
    expect(el.textContent).toContain('Vol $2.5M');
    expect(el.textContent).toContain('Closes Jun 18, 2026');
    expect(el.textContent).toContain('Yes 50%No 50%');
    expect(el.textContent).not.toContain('1970');
  });

  test('the ETF retry loop stops when the panel is destroyed', async () => {
    vi.useFakeTimers();
    const panel = new EtfFlowsPanel({ id: 'etf-flows', title: 'ETF' });
    const load = vi.fn(async () => ({ etfs: [] }));
    const done = panel.refresh(load, 1000);
    await vi.advanceTimersByTimeAsync(10);
    panel.destroy();
    await vi.advanceTimersByTimeAsync(5000);
    await done;
    expect(load).toHaveBeenCalledTimes(1);
  });

  test('trade tabs appear only with data; the key message replaces the panel', () => {
    const panel = new TradePolicyPanel({ id: 'trade-policy', title: 'Trade Policy' });
    const empty = { fetchedAt: '', upstreamUnavailable: false };
    panel.setData({ restrictions: { restrictions: [], ...empty }, tariffs: { datapoints: [], ...empty }, flows: { flows: [{ year: 2023, exportValueUsd: 1, importValueUsd: 2, yoyExportChange: 1, yoyImportChange: -1 }], ...empty }, barriers: { barriers: [], ...empty } });
    expect([...panel.getElement().querySelectorAll('[data-tab]')].map((b) => b.getAttribute('data-tab'))).toEqual(['restrictions', 'flows']);
    panel.setData({ restrictions: { restrictions: [], configured: false }, tariffs: { datapoints: [] }, flows: { flows: [], configured: false }, barriers: { barriers: [] } });
    expect(panel.getElement().textContent).toContain('WTO API key required — add it in Settings');
  });

  test.each([[120, '#22c55e'], [10, '#ef4444'], [30, '#f97316'], [60, '#fb923c']])('fear and greed %s draws %s', (v, color) => expect(fearGreedColor(v)).toBe(color));
});
