import { afterEach, describe, expect, it, vi } from 'vitest';
import { setStreamQuality } from '../app/ai-flow-settings';
import { LiveWebcamsPanel } from './live-webcams-panel';
import { WEBCAM_FEEDS, activeAfterFilter, feedsOf, gridFeeds } from './webcams';

describe('webcam regions', () => {
  it('hold 22 distinct feeds with well-formed videos; the grid shows four per region and one hot spot each for "all"', () => {
    expect(WEBCAM_FEEDS).toHaveLength(22);
    expect(new Set(WEBCAM_FEEDS.map((f) => f.id)).size).toBe(22);
    for (const f of WEBCAM_FEEDS) expect(f.videoId, f.id).toMatch(/^[A-Za-z0-9_-]{11}$/);
    expect(gridFeeds('all').map((f) => f.id)).toEqual(['jerusalem', 'tehran', 'kyiv', 'washington']);
    expect(gridFeeds('europe').map((f) => f.id)).toEqual(['kyiv', 'odessa', 'paris', 'st-petersburg']);
    expect(feedsOf('asia').map((f) => f.city)).toEqual(['Taipei', 'Shanghai', 'Tokyo', 'Seoul', 'Sydney']);
  });

  it.each([
    ['europe', 'london', 'london'],
    ['europe', 'tehran', 'kyiv'],
    ['all', 'sydney', 'sydney'],
    ['iran', 'paris', 'iran-tehran'],
  ] as const)('after choosing %s with %s active, %s is active', (filter, active, expected) => {
    expect(activeAfterFilter(filter, active).id).toBe(expected);
  });
});

describe('live webcams panel', () => {
  afterEach(() => { document.body.innerHTML = ''; localStorage.clear(); vi.useRealTimers(); });
  const frames = (panel: LiveWebcamsPanel) => [...panel.getElement().querySelectorAll('iframe')];

  it('filters by region, switches between grid and single view, and pauses after five idle minutes', async () => {
    vi.useFakeTimers();
    const panel = new LiveWebcamsPanel('live-webcams', 'Live Webcams');
    document.body.append(panel.getElement());
    const el = panel.getElement();
    expect(frames(panel).map((f) => f.title)).toEqual(['Tehran live webcam', 'Tel Aviv live webcam', 'Jerusalem live webcam', 'Middle East live webcam']);
    expect(el.querySelector('.webcam-cell .webcam-label')!.textContent).toBe('TEHRAN');
    (el.querySelector('[data-region="americas"]') as HTMLButtonElement).click();
    expect(frames(panel).map((f) => f.title)).toEqual(['Washington DC live webcam', 'New York live webcam', 'Los Angeles live webcam', 'Miami live webcam']);

    (el.querySelector('[data-view="single"]') as HTMLButtonElement).click();
    expect(frames(panel).map((f) => f.title)).toEqual(['Washington DC live webcam']);
    (el.querySelector('.webcam-feed-btn[data-feed="miami"]') as HTMLButtonElement).click();
    expect(frames(panel)[0]!.getAttribute('src')).toContain(WEBCAM_FEEDS.find((f) => f.id === 'miami')!.videoId);
    expect(el.querySelector('.webcam-feed-btn.active')!.getAttribute('data-feed')).toBe('miami');

    const old = frames(panel)[0]!;
    setStreamQuality('hd720');
    expect(old.getAttribute('src')).toBe('about:blank');
    expect(frames(panel)).toHaveLength(1);

    await vi.advanceTimersByTimeAsync(300_000);
    expect(frames(panel)).toHaveLength(0);
    expect(el.querySelector('.webcam-paused')!.textContent).toBe('Webcams paused — move mouse to resume');
    window.dispatchEvent(new Event('mousemove'));
    expect(frames(panel)).toHaveLength(1);
    panel.destroy();
    expect(frames(panel)).toHaveLength(0);
  });
});

describe('webcam labels', () => {
  afterEach(() => localStorage.clear());

  it('the region filter and paused text follow a language chosen after the module loaded; city names stay as they are', async () => {
    vi.resetModules();
    const webcams = await import('./webcams');
    localStorage.setItem('i18nextLng', 'fr');
    const i18n = await import('../i18n');
    await i18n.initI18n();
    const { t } = i18n;
    expect(webcams.WEBCAM_FILTERS.map((f) => f.label)).toEqual(['ATTAQUES IRAN', 'TOUT', 'MOYEN-ORIENT', 'EUROPE', 'AMÉRIQUES', 'ASIE']);
    expect(t('components.liveWebcams.frameTitle', { city: 'Kyiv' })).toBe('Webcam en direct : Kyiv');
  });
});
