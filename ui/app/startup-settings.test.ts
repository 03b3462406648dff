import { beforeEach, describe, expect, it, vi } from 'vitest';
import { computeGridOrder } from './grid-order';
import { getCatalogueIds, getDefaultPanels } from './panel-catalogue';
import { getDefaultLayers } from './map-layer-defaults';
import { mergePanelSettings, resetStoredSettings, resolveStartupSettings } from './startup-settings';
import { resolveVariant } from './variant';

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'log').mockImplementation(() => {});
});

const MARKERS = ['orvane-panel-order-v1.9', 'orvane-layout-reset-v2.5'];

describe('variant resolution', () => {
  it.each([
    ['tech', 'tech'], ['finance', 'finance'], ['happy', 'happy'], ['full', 'full'],
    ['TECH', 'full'], ['', 'full'], [null, 'full'], ['__proto__', 'full'],
  ])('%s → %s', (stored, variant) => expect(resolveVariant(stored)).toBe(variant));
});

describe('catalogues', () => {
  it.each([['full', 47], ['tech', 35], ['finance', 33], ['happy', 10]] as const)('%s has %i panels starting with the map', (variant, count) => {
    const ids = getCatalogueIds(variant);
    expect(ids).toHaveLength(count);
    expect(new Set(ids).size).toBe(count);
    expect(ids[0]).toBe('map');
  });

  it('gulf-economies starts enabled in finance, disabled in full', () => {
    expect(getDefaultPanels('finance')['gulf-economies']!.enabled).toBe(true);
    expect(getDefaultPanels('full')['gulf-economies']!.enabled).toBe(false);
  });

  it('narrow and wide layer defaults differ per variant', () => {
    expect(getDefaultLayers('full', false).military).toBe(true);
    expect(getDefaultLayers('full', true).military).toBe(false);
    expect(Object.keys(getDefaultLayers('tech', false))).toHaveLength(44);
  });
});

describe('mergePanelSettings', () => {
  const defaults = getDefaultPanels('full');
  it.each([
    ['null', null],
    ['a list', ['x']],
    ['a string', 'nope'],
  ])('ignores %s and gives the defaults', (_label, stored) => {
    expect(mergePanelSettings(defaults, stored)).toEqual(defaults);
  });

  it('stored values win field by field; missing catalogue panels are added; broken entries fall back', () => {
    const merged = mergePanelSettings(defaults, {
      markets: { enabled: false },
      cii: 'broken',
      'custom-x': { name: 'X', enabled: true, priority: 1 },
      politics: { name: 'Renamed', enabled: 'yes', priority: 9 },
    });
    expect(merged.markets).toEqual({ name: 'Markets', enabled: false, priority: 1 });
    expect(merged.cii).toEqual(defaults.cii);
    expect(merged['custom-x']).toEqual({ name: 'X', enabled: true, priority: 1 });
    expect(merged.politics).toEqual({ name: 'Renamed', enabled: true, priority: 1 });
    expect(Object.keys(merged)).toHaveLength(48);
  });
});

describe('resolveStartupSettings', () => {
  it('first start: stores the variant, takes defaults and sets every migration marker', () => {
    const result = resolveStartupSettings({ variant: 'full', isMobile: false, isDesktop: false });
    expect(result.variantChanged).toBe(true);
    expect(localStorage.getItem('orvane-variant')).toBe('full');
    expect(result.panelSettings).toEqual(getDefaultPanels('full'));
    for (const key of MARKERS) expect(localStorage.getItem(key)).toBe('done');
  });

  it('an order arranged in the first session survives the second start', () => {
    resolveStartupSettings({ variant: 'tech', isMobile: false, isDesktop: false });
    const arranged = ['github', 'ai', 'insights', 'live-news'];
    localStorage.setItem('panel-order', JSON.stringify(arranged));
    resolveStartupSettings({ variant: 'tech', isMobile: false, isDesktop: false });
    expect(JSON.parse(localStorage.getItem('panel-order')!)).toEqual(arranged);
  });

  it('an old layout without markers: order migrated, then layout reset clears order and spans', () => {
    localStorage.setItem('orvane-variant', 'full');
    localStorage.setItem('panel-order', JSON.stringify(['markets', 'cii', 'live-news']));
    localStorage.setItem('orvane-panel-spans', JSON.stringify({ markets: 2 }));
    resolveStartupSettings({ variant: 'full', isMobile: false, isDesktop: false });
    expect(localStorage.getItem('panel-order')).toBeNull();
    expect(localStorage.getItem('orvane-panel-spans')).toBeNull();
    for (const key of MARKERS) expect(localStorage.getItem(key)).toBe('done');
    // A later order survives.
    localStorage.setItem('panel-order', JSON.stringify(['cii', 'markets']));
    resolveStartupSettings({ variant: 'full', isMobile: false, isDesktop: false });
    expect(JSON.parse(localStorage.getItem('panel-order')!)).toEqual(['cii', 'markets']);
  });

  it('order migration alone (layout reset already done) moves the leading panels to the front', () => {
    localStorage.setItem('orvane-variant', 'full');
    localStorage.setItem('orvane-layout-reset-v2.5', 'done');
    localStorage.setItem('panel-order', JSON.stringify(['markets', 'cii', 'politics', 'live-news', 'insights']));
    resolveStartupSettings({ variant: 'full', isMobile: false, isDesktop: false });
    expect(JSON.parse(localStorage.getItem('panel-order')!)).toEqual(['live-news', 'insights', 'cii', 'markets', 'politics']);
  });

  it('stored layers merge over defaults; the happy variant forces its layers off', () => {
    localStorage.setItem('orvane-variant', 'happy');
    localStorage.setItem('orvane-layers', JSON.stringify({ conflicts: true, kindness: false, bogus: true }));
    const { layers } = resolveStartupSettings({ variant: 'happy', isMobile: false, isDesktop: false });
    expect(layers.conflicts).toBe(false);
    expect(layers.kindness).toBe(false);
    expect(layers.happiness).toBe(true);
    expect('bogus' in layers).toBe(false);
  });

  it('unreadable stored settings fall back to the defaults', () => {
    localStorage.setItem('orvane-variant', 'finance');
    localStorage.setItem('orvane-panels', '{not json');
    localStorage.setItem('orvane-layers', '[1,2');
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const result = resolveStartupSettings({ variant: 'finance', isMobile: true, isDesktop: false });
    expect(result.panelSettings).toEqual(getDefaultPanels('finance'));
    expect(result.layers).toEqual(getDefaultLayers('finance', true));
  });

  it('the desktop adds the runtime configuration panel, always enabled, and saves', () => {
    localStorage.setItem('orvane-variant', 'full');
    localStorage.setItem('orvane-panels', JSON.stringify({ 'runtime-config': { name: 'Desktop Configuration', enabled: false, priority: 2 } }));
    const { panelSettings } = resolveStartupSettings({ variant: 'full', isMobile: false, isDesktop: true });
    expect(panelSettings['runtime-config']!.enabled).toBe(true);
    expect(JSON.parse(localStorage.getItem('orvane-panels')!)['runtime-config'].enabled).toBe(true);
  });
});

describe('variant switch', () => {
  const start = (variant: 'full' | 'tech' | 'finance') => resolveStartupSettings({ variant, isMobile: false, isDesktop: false });

  it('a round trip through the variants ends with the defaults of the variant reached', () => {
    start('full');
    for (const variant of ['tech', 'finance', 'full'] as const) {
      // What the variant before it leaves behind: a layer map with the world layers off, a custom order.
      localStorage.setItem('orvane-layers', JSON.stringify({ ...getDefaultLayers('tech', false), conflicts: false, military: false }));
      localStorage.setItem('panel-order', JSON.stringify(['markets']));
      expect(resetStoredSettings(localStorage, variant)).toBe(true);
      const after = start(variant);
      expect(after.layers).toEqual(getDefaultLayers(variant, false));
      expect(after.panelSettings).toEqual(getDefaultPanels(variant));
      expect(localStorage.getItem('panel-order')).toBeNull();
    }
  });

  it('the variant\'s own panels are shown after switching to it', () => {
    start('full');
    localStorage.setItem('orvane-panels', JSON.stringify(getDefaultPanels('full')));
    resetStoredSettings(localStorage, 'finance');
    expect(start('finance').panelSettings['gulf-economies']!.enabled).toBe(true);
    expect(localStorage.getItem('orvane-variant')).toBe('finance');
  });
});

describe('computeGridOrder', () => {
  const full = getCatalogueIds('full');
  it('stored "markets, politics" on the desktop', () => {
    const order = computeGridOrder('full', full, ['markets', 'politics'], true);
    const rest = full.filter((id) => !['map', 'live-news', 'live-webcams', 'markets', 'politics', 'monitors'].includes(id));
    expect(order).toEqual(['live-news', 'runtime-config', 'live-webcams', 'markets', 'politics', ...rest, 'monitors']);
  });

  it('without a stored order: catalogue order without the map', () => {
    expect(computeGridOrder('full', full, null, false)).toEqual(full.slice(1));
    expect(computeGridOrder('happy', getCatalogueIds('happy'), null, false)[0]).toBe('positive-feed');
  });

  it('drops unknown and duplicate ids, inserts missing ones at the front without "politics"', () => {
    const order = computeGridOrder('tech', getCatalogueIds('tech'), ['github', 'nope', 'github', 7, 'ai'], false);
    expect(order.slice(0, 2)).toEqual(['live-news', 'live-webcams']);
    expect(order.filter((id) => id === 'github')).toHaveLength(1);
    expect(order).not.toContain('nope');
    expect(order.at(-1)).toBe('monitors');
    expect(order.indexOf('github')).toBeGreaterThan(order.indexOf('insights'));
    expect(order).toHaveLength(34);
  });

  it('runtime-config stays when already first or second, moves up when further back', () => {
    const ids = ['map', 'a', 'b', 'c'];
    expect(computeGridOrder('happy', ids, ['runtime-config', 'a', 'b', 'c'], true)[0]).toBe('a');
    expect(computeGridOrder('happy', ids, null, true)).toEqual(['a', 'runtime-config', 'b', 'c']);
  });
});
