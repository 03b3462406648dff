import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { CHUNK_RELOAD_KEY, installChunkReloadGuard, windowKindFromQuery } from './bootstrap';
import { CriticalBanner } from './critical-banner';
import { createExternalLinkHandler } from './external-links';
import { mapHeightBounds, setupMapSection } from './map-section';
import { buildSnapshot } from './snapshots';

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
  document.body.innerHTML = '';
});
afterEach(() => vi.restoreAllMocks());

describe('chunk reload guard', () => {
  it('reloads once per session, however often a chunk fails', () => {
    const reload = vi.fn();
    installChunkReloadGuard(sessionStorage, reload);
    for (let i = 0; i < 3; i++) window.dispatchEvent(new Event('vite:preloadError', { cancelable: true }));
    expect(reload).toHaveBeenCalledTimes(1);
    expect(sessionStorage.getItem(CHUNK_RELOAD_KEY)).toBe('1');
  });
});

it.each([
  ['?settings=1', 'settings'], ['?live-channels=1', 'live-channels'], ['?settings=0', 'main'], ['', 'main'],
])('window kind of %s is %s', (query, kind) => expect(windowKindFromQuery(query)).toBe(kind));

describe('external links in the desktop host', () => {
  function click(href: string) {
    const link = document.createElement('a');
    link.setAttribute('href', href);
    document.body.append(link);
    const event = new MouseEvent('click', { bubbles: true, cancelable: true });
    Object.defineProperty(event, 'target', { value: link });
    return event;
  }

  it.each([
    ['https://example.org/story', 'https://example.org/story', true],
    ['http://example.org/', 'http://example.org/', true],
    ['mailto:someone@example.org', null, true],
    ['file:///etc/passwd', null, true],
    ['data:text/html,<b>x</b>', null, true],
    ['#section', null, false],
    ['javascript:void(0)', null, false],
    ['/index.html', null, false],
  ])('%s → opener %s, default prevented %s', async (href, opened, prevented) => {
    const openUrl = vi.fn(async () => null);
    const open = vi.spyOn(window, 'open').mockImplementation(() => null);
    const event = click(href);
    createExternalLinkHandler(openUrl)(event);
    await Promise.resolve();
    expect(openUrl.mock.calls.map((c) => (c as unknown[])[0])).toEqual(opened ? [opened] : []);
    expect(event.defaultPrevented).toBe(prevented);
    expect(open).not.toHaveBeenCalled();
  });

  it('an http address the host cannot open goes to a new window; other schemes never do', async () => {
    const open = vi.spyOn(window, 'open').mockImplementation(() => null);
    const failing = vi.fn(async () => { throw new Error('Failed to open'); });
    createExternalLinkHandler(failing)(click('https://example.org/x'));
    await new Promise((r) => setTimeout(r, 0));
    expect(open).toHaveBeenCalledWith('https://example.org/x', '_blank', 'noopener,noreferrer');
    open.mockClear();
    createExternalLinkHandler(failing)(click('ftp://example.org/x'));
    await new Promise((r) => setTimeout(r, 0));
    expect(open).not.toHaveBeenCalled();
  });
});

describe('map section', () => {
  it.each([[1440, 900, 400, 840], [2560, 1400, 320, 1340], [1440, 300, 400, 400]])('bounds in %ix%i', (w, h, min, max) => {
    expect(mapHeightBounds(w, h)).toEqual({ min, max });
  });

  it('clamps a stored height at start and stores the clamped value; drops a non-number', () => {
    vi.spyOn(window, 'innerHeight', 'get').mockReturnValue(900);
    vi.spyOn(window, 'innerWidth', 'get').mockReturnValue(1440);
    const section = document.createElement('section');
    localStorage.setItem('map-height', '2000px');
    setupMapSection(section, () => {})();
    expect(section.style.height).toBe('840px');
    expect(localStorage.getItem('map-height')).toBe('840px');
    localStorage.setItem('map-height', 'tall');
    setupMapSection(document.createElement('section'), () => {})();
    expect(localStorage.getItem('map-height')).toBeNull();
  });

  it('pin and fullscreen toggle their classes; Escape leaves fullscreen', () => {
    const section = document.createElement('section');
    section.innerHTML = '<button id="mapPinBtn"></button><button id="mapFullscreenBtn"></button>';
    document.body.append(section);
    const stop = setupMapSection(section, () => {});
    section.querySelector<HTMLElement>('#mapPinBtn')!.click();
    expect(section.classList.contains('pinned')).toBe(true);
    expect(localStorage.getItem('map-pinned')).toBe('true');
    section.querySelector<HTMLElement>('#mapFullscreenBtn')!.click();
    expect(document.body.classList.contains('live-news-fullscreen-active')).toBe(true);
    expect(section.querySelector('#mapFullscreenBtn')!.getAttribute('title')).toBe('Exit fullscreen');
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect(section.classList.contains('live-news-fullscreen')).toBe(false);
    stop();
  });
});

describe('critical posture banner', () => {
  const critical = { postureLevel: 'critical', headline: '<b>Theatre</b>', totalAircraft: 40, summary: 'x', strikeCapable: true, centerLat: 30, centerLon: 50 };
  it('shows the first critical posture as text and centres the map from its button', () => {
    const header = document.createElement('header');
    document.body.append(header);
    const centre = vi.fn();
    new CriticalBanner(header, centre).render([{ postureLevel: 'elevated', strikeCapable: false }, critical], false);
    const banner = document.querySelector('.critical-posture-banner')!;
    expect(banner.classList.contains('severity-critical')).toBe(true);
    expect(banner.querySelector('b')).toBeNull();
    expect(banner.textContent).toContain('40 aircraft • x');
    expect(banner.textContent).toContain('STRIKE CAPABLE');
    banner.querySelector<HTMLElement>('.banner-view')!.click();
    expect(centre).toHaveBeenCalledWith(30, 50, 4);
  });

  it('stays hidden for 30 minutes after dismissal and is never shown on narrow screens', () => {
    const header = document.createElement('header');
    document.body.append(header);
    const banner = new CriticalBanner(header, () => {});
    sessionStorage.setItem('banner-dismissed', String(Date.now() - 10 * 60_000));
    banner.render([critical], false);
    expect(document.querySelector('.critical-posture-banner')).toBeNull();
    sessionStorage.setItem('banner-dismissed', String(Date.now() - 31 * 60_000));
    banner.render([critical], true);
    expect(document.querySelector('.critical-posture-banner')).toBeNull();
    banner.render([critical], false);
    expect(document.body.classList.contains('has-critical-banner')).toBe(true);
  });
});

it('snapshots keep priced quotes, predictions and hotspot levels', () => {
  const snapshot = buildSnapshot({
    latestClusters: [], latestMarkets: [{ symbol: 'A', price: 1 }, { symbol: 'B', price: null }, { symbol: 'C', price: Number.NaN }],
    latestPredictions: [{ title: 'P', yesPrice: 40 }],
    map: { getHotspotLevels: () => ({ h1: 'high' }) },
  }, 5);
  expect(snapshot).toEqual({ timestamp: 5, events: [], marketPrices: { A: 1 }, predictions: [{ title: 'P', yesPrice: 40 }], hotspotLevels: { h1: 'high' } });
});
