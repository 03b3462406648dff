import { afterEach, describe, expect, test, vi } from 'vitest';
import { DataFreshnessTracker } from '../app/freshness';
import { BREAKING_NEWS_EVENT, QUIET_SOURCES, StrategicRiskController, type RiskControllerDeps } from './strategic-risk-controller';
import { ENABLE_PANEL_EVENT, StrategicRiskPanel } from './strategic-risk-panel';
import type { LearningStatus } from './learning-period';

const LEARNING: LearningStatus = { inLearning: true, remainingMinutes: 12, progress: 20 };
const DONE: LearningStatus = { inLearning: false, remainingMinutes: 0, progress: 100 };

function setup(over: Partial<RiskControllerDeps> = {}, now = () => 1_000_000) {
  const panel = new StrategicRiskPanel('strategic-risk', 'Strategic Risk Overview', { centerMap: vi.fn(), refresh: () => {}, panelOf: (id) => (id === 'rss' ? 'live-news' : undefined) });
  const freshness = new DataFreshnessTracker(now);
  let learning = LEARNING;
  const deps: RiskControllerDeps = {
    view: () => panel, sources: () => QUIET_SOURCES, ciiScores: () => [{ code: 'IR', name: 'Iran', score: 80, level: 'high' }],
    postures: () => null, freshness, learning: () => learning, endLearning: vi.fn(() => { learning = DONE; }),
    serverScores: async () => null, now, startedAt: now(), ...over,
  };
  return { panel, controller: new StrategicRiskController(deps), deps, freshness, el: panel.getElement() };
}

afterEach(() => vi.useRealTimers());

describe('strategic risk panel', () => {
  test('cached server scores end the learning period and mark the data cached; otherwise the learning banner shows', async () => {
    const learning = setup();
    await learning.controller.refresh();
    expect(learning.el.querySelector('.risk-learning')!.textContent).toContain('Learning Mode - 12m until reliable');
    expect(learning.el.querySelector('.panel-data-badge')!.textContent).not.toBe('');
    expect(learning.el.querySelector('.risk-score')!.textContent).toBe(String(Math.round(0.5 * (80 * 0.4 + 5))));

    const cached = setup({ serverScores: async () => ({ strategicRisks: [{ score: 40 }] }) });
    await cached.controller.refresh();
    expect(cached.deps.endLearning).toHaveBeenCalledTimes(1);
    expect(cached.el.querySelector('.risk-learning')).toBeNull();
    expect(cached.el.querySelector('.panel-data-badge')!.className).toContain('cached');
  });

  test('two critical breaking alerts add 15, not 30; the same alert twice counts once; a repeat refresh reports no change', async () => {
    const { controller, el } = setup({ learning: () => DONE });
    const target = new EventTarget();
    controller.start(target);
    await Promise.resolve();
    const base = Number(el.querySelector('.risk-score')!.textContent);
    for (const id of ['a', 'b', 'b']) target.dispatchEvent(new CustomEvent(BREAKING_NEWS_EVENT, { detail: { id, threatLevel: 'critical', timestamp: new Date(999_000).toISOString() } }));
    await new Promise((r) => setTimeout(r, 0));
    expect(Number(el.querySelector('.risk-score')!.textContent)).toBe(base + 15);
    // the second alert refreshed too: same score, so the trend settles and nothing changed since
    expect(el.querySelector('.risk-trend')!.textContent).toContain('➡️');
    expect(await controller.refresh()).toBe(false);
    controller.destroy();
  });

  test('with too little data after a minute: the missing sources with enable buttons that ask once per panel', async () => {
    let now = 1_000_000;
    const { controller, el } = setup({ learning: () => DONE, startedAt: now }, () => now);
    now += 61_000;
    await controller.refresh();
    const heard: string[] = [];
    window.addEventListener(ENABLE_PANEL_EVENT, (e) => heard.push((e as CustomEvent).detail.panelId));
    expect(el.querySelector('.risk-insufficient')).not.toBeNull();
    el.querySelector<HTMLButtonElement>('.risk-enable')!.click();
    el.querySelector<HTMLButtonElement>('.risk-enable-core')!.click();
    el.querySelector<HTMLButtonElement>('.risk-enable-core')!.click();
    expect(heard).toEqual(['live-news', 'protests', 'intel']);
    expect(el.querySelector('.panel-data-badge')!.className).toContain('unavailable');
  });

  test('alerts: hostile titles stay text, only located ones centre the map, older than a day are left out', async () => {
    const now = 1_000_000_000;
    const alerts = [
      { id: '1', type: 'convergence', priority: 'critical', title: '<img src=x onerror=alert(1)>', summary: 's', timestamp: now - 60_000, location: { lat: 31, lon: 34 } },
      { id: '2', type: 'cii_spike', priority: 'medium', title: 'Iran', summary: 's', timestamp: now - 2 * 86_400_000 },
    ];
    const { controller, el, panel } = setup({ learning: () => DONE, sources: () => ({ ...QUIET_SOURCES, alerts: () => alerts }) }, () => now);
    await controller.refresh();
    expect(el.querySelector('img')).toBeNull();
    expect(el.querySelectorAll('.risk-alert')).toHaveLength(1);
    el.querySelector<HTMLElement>('.risk-alert.clickable')!.click();
    expect((panel as unknown as { hooks: { centerMap: ReturnType<typeof vi.fn> } }).hooks.centerMap).toHaveBeenCalledWith(31, 34);
    expect(el.querySelectorAll('.risk-metric-value')[3]!.textContent).toBe('1');
  });
});
