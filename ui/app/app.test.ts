import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { App } from './app';
import { registerAppModule, registerNewsPanelFactory, registerPanelFactory } from './app-modules';
import { Panel } from './panel';
import { getLocalizedPanelName, toCamelCase } from './panel-layout';

beforeEach(() => {
  localStorage.clear();
  document.body.innerHTML = '<div id="app"></div>';
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('App', () => {
  it('fails clearly without its container', () => {
    document.body.innerHTML = '';
    expect(() => new App('app')).toThrow('Container app not found');
  });

  it('creates modules in order and destroys them in reverse', () => {
    const events: string[] = [];
    const fake = (name: string) => { events.push(`create ${name}`); return { destroy: () => events.push(`destroy ${name}`) }; };
    registerAppModule('refreshScheduler', () => fake('refreshScheduler'));
    registerAppModule('countryIntel', () => fake('countryIntel'));
    registerAppModule('desktopUpdater', () => fake('desktopUpdater'));
    registerAppModule('dataLoader', () => ({ ...fake('dataLoader'), loadAllData: async () => {} }));
    registerAppModule('searchManager', () => fake('searchManager'));
    const app = new App('app', 'full');
    expect(events).toEqual(['create refreshScheduler', 'create countryIntel', 'create desktopUpdater', 'create dataLoader', 'create searchManager']);
    events.length = 0;
    app.destroy();
    expect(events).toEqual(['destroy refreshScheduler', 'destroy dataLoader', 'destroy searchManager', 'destroy countryIntel', 'destroy desktopUpdater']);
    expect(app.state.isDestroyed).toBe(true);
  });

  it('builds the grid from the catalogue with registered and news panels', () => {
    const created: string[] = [];
    registerNewsPanelFactory(({ id, title }) => { created.push(id); return new Panel({ id, title, showCount: true, className: 'news-panel' }); });
    registerPanelFactory('markets', ({ id, title }) => new Panel({ id, title, className: 'markets-panel' }));
    const app = new App('app', 'finance');
    app.panelLayout.init();
    const grid = [...document.querySelectorAll<HTMLElement>('#panelsGrid > .panel')].map((el) => el.dataset.panel);
    expect(grid).toHaveLength(32);
    expect(grid[0]).toBe('live-news');
    expect(document.querySelector('.panel[data-panel="markets"]')!.classList.contains('markets-panel')).toBe(true);
    // The feed group "markets" meets the quotes panel of the same id: its news panel is "markets-news".
    expect(created).toContain('markets-news');
    expect(document.querySelector('.panel[data-panel="markets-news"]')!.classList.contains('news-panel')).toBe(true);
    expect(app.state.newsPanels.politics).toBeDefined();
    // Created for data, but not in this variant's grid.
    expect(document.querySelector('#panelsGrid > .panel[data-panel="politics"]')).toBeNull();
    expect(document.querySelector('.panel[data-panel="ipo"] .panel-title')!.textContent).toBe('IPOs, Earnings & M&A');
    app.destroy();
  });

  it.each([
    ['full', ['crisis']],
    ['tech', ['outages', 'thinktanks', 'podcasts']],
  ] as const)('%s: feed groups outside the catalogue still get a place in the grid, after the catalogue panels', (variant, groups) => {
    registerNewsPanelFactory(({ id, title }) => new Panel({ id, title, showCount: true, className: 'news-panel' }));
    const app = new App('app', variant);
    app.panelLayout.init();
    const grid = [...document.querySelectorAll<HTMLElement>('#panelsGrid > .panel')].map((el) => el.dataset.panel!);
    expect(grid.slice(-groups.length).sort()).toEqual([...groups].sort());
    app.destroy();
  });

  it('on the desktop the full variant makes the deduction panel with the layout and gives it a place; a failing one is left out', () => {
    const win = window as unknown as { __ORVANE_INTERNALS__?: unknown };
    win.__ORVANE_INTERNALS__ = { invoke: async () => null };
    try {
      registerPanelFactory('deduction', ({ id, title }) => new Panel({ id, title }));
      const app = new App('app', 'full');
      app.panelLayout.init();
      expect(document.querySelector('#panelsGrid > .panel[data-panel="deduction"]')).not.toBeNull();
      app.destroy();
      registerPanelFactory('deduction', () => { throw new Error('chunk failed'); });
      vi.spyOn(console, 'warn').mockImplementation(() => {});
      const again = new App('app', 'full');
      again.panelLayout.init();
      expect(again.state.panels.deduction).toBeUndefined();
      expect(document.querySelector('#panelsGrid > .panel[data-panel="runtime-config"]')).not.toBeNull();
      again.destroy();
    } finally {
      delete win.__ORVANE_INTERNALS__;
    }
  });

  it('finance news groups go to their "-news" panels even before the data panels of the same id have a module', () => {
    registerNewsPanelFactory(({ id, title }) => new Panel({ id, title, showCount: true, className: 'news-panel' }));
    const app = new App('app', 'finance');
    app.panelLayout.init();
    for (const group of ['commodities', 'crypto', 'economic']) {
      expect(app.state.newsPanels[group]).toBeUndefined();
      expect(app.state.newsPanels[`${group}-news`]!.getElement().classList.contains('news-panel')).toBe(true);
      expect(app.state.panels[group]!.getElement().classList.contains('news-panel')).toBe(false);
    }
    // Groups without a data panel keep their own id.
    expect(app.state.newsPanels.forex).toBeDefined();
    app.destroy();
  });

  it('hides disabled panels and the map section', () => {
    localStorage.setItem('orvane-variant', 'tech');
    localStorage.setItem('orvane-panels', JSON.stringify({ map: { name: 'Map', enabled: false, priority: 1 }, github: { enabled: false } }));
    const app = new App('app', 'tech');
    app.panelLayout.init();
    expect(document.getElementById('mapSection')!.classList.contains('hidden')).toBe(true);
    expect(document.querySelector('.panel[data-panel="github"]')!.classList.contains('hidden')).toBe(true);
    expect(document.querySelector('.panel[data-panel="ai"]')!.classList.contains('hidden')).toBe(false);
    app.destroy();
  });

  it('forces layers off: technology URL layers, and cyber threats always', () => {
    localStorage.setItem('orvane-variant', 'tech');
    history.replaceState(null, '', '/?layers=conflicts,cables,cyberThreats');
    const app = new App('app', 'tech');
    expect(app.state.mapLayers.conflicts).toBe(false);
    expect(app.state.mapLayers.cables).toBe(true);
    expect(app.state.mapLayers.cyberThreats).toBe(false);
    app.destroy();
    history.replaceState(null, '', '/');
  });
});

describe('deep links', () => {
  it.each([
    ['?c=ua', 'UA'],
    ['?c=Ukraine', null],
    ['?c=%3Cimg%20src%3Dx%3E', null],
  ])('story link %s opens %s once data is there', (search, expected) => {
    vi.useFakeTimers();
    const opened: string[] = [];
    registerAppModule('countryIntel', () => ({ destroy() {}, openCountryStory: (code: string) => opened.push(code) }));
    history.replaceState(null, '', `/${search}`);
    const app = new App('app', 'full');
    app.state.initialLoadComplete = true;
    app.state.latestClusters = [{ primaryTitle: 't', primarySource: 's', primaryLink: 'l' }];
    app.handleDeepLinks();
    expect(location.search).toBe('');
    vi.advanceTimersByTime(2000);
    expect(opened).toEqual(expected ? [expected] : []);
    app.destroy();
    vi.useRealTimers();
  });

  it('shows "Data not available" when the data never becomes sufficient', () => {
    vi.useFakeTimers();
    history.replaceState(null, '', '/?country=fr');
    const app = new App('app', 'full');
    app.pendingDeepLinkCountry = 'FR';
    history.replaceState(null, '', '/');
    app.handleDeepLinks();
    vi.advanceTimersByTime(2000 + 60 * 500);
    expect(document.querySelector('.toast-notification')!.textContent).toBe('Data not available');
    app.destroy();
    vi.useRealTimers();
  });
});

it('after 120 s without input the body pauses animations; the next mouse move resumes them', () => {
  vi.useFakeTimers();
  const app = new App('app', 'full');
  app.panelLayout.init();
  app.eventHandlers.init();
  vi.advanceTimersByTime(119_000);
  expect(document.body.classList.contains('animations-paused')).toBe(false);
  vi.advanceTimersByTime(1_000);
  expect(document.body.classList.contains('animations-paused')).toBe(true);
  expect(app.state.isIdle).toBe(true);
  document.dispatchEvent(new MouseEvent('mousemove'));
  expect(document.body.classList.contains('animations-paused')).toBe(false);
  app.destroy();
  vi.useRealTimers();
});

describe('panel names', () => {
  it.each([
    ['strategic-posture', 'strategicPosture'],
    ['population-exposure', 'populationExposure'],
    ['regionalStartups', 'regionalStartups'],
  ])('%s → %s', (id, camel) => expect(toCamelCase(id)).toBe(camel));

  it('English shows the variant\'s own catalogue name; other ids use the translation or the default', () => {
    expect(getLocalizedPanelName('regulation', 'x', 'finance')).toBe('Financial Regulation');
    expect(getLocalizedPanelName('regulation', 'x', 'tech')).toBe('AI Regulation Dashboard');
    expect(getLocalizedPanelName('runtime-config', 'x', 'full')).toBe('Desktop Configuration');
    expect(getLocalizedPanelName('deduction', 'x', 'full')).toBe('Situation Deduction');
    expect(getLocalizedPanelName('no-such-panel', 'Fallback', 'full')).toBe('Fallback');
  });
});
