import { describe, expect, it } from 'vitest';
import rawCatalogue from './feed-catalogue.json';
import {
  allFeedNames, getFeedCatalogue, getIntelSources, getSourceCategory, resolveFeedUrl, type NewsVariant,
} from './feeds';
import { applyFirstRunSourceSelection, DISABLED_FEEDS_KEY, loadDisabledSources, SOURCES_REDUCTION_KEY } from './source-selection';
import {
  DEFAULT_ENABLED_SOURCES, getSourcePropagandaRisk, getSourceTier, getSourceType, SOURCE_TIERS, SOURCE_TYPES, tierOfItem,
} from './source-tables';

const VARIANTS: NewsVariant[] = ['full', 'tech', 'finance', 'happy'];

function memoryStore(initial: Record<string, string> = {}) {
  const data = new Map(Object.entries(initial));
  return { getItem: (k: string) => data.get(k) ?? null, setItem: (k: string, v: string) => void data.set(k, v), data };
}

describe('feed catalogue', () => {
  it.each([
    ['full', 15, 170], ['tech', 21, 152], ['finance', 14, 55], ['happy', 5, 21],
  ] as const)('%s has %i categories and %i entries', (variant, categories, entries) => {
    const catalogue = getFeedCatalogue(variant);
    expect(Object.keys(catalogue)).toHaveLength(categories);
    expect(Object.values(catalogue).flat()).toHaveLength(entries);
  });

  it('has 37 intel sources in the full variant only', () => {
    expect(getIntelSources('full')).toHaveLength(37);
    expect(getIntelSources('tech')).toHaveLength(0);
  });

  it('keeps names unique per category and one name per outside address', () => {
    for (const variant of VARIANTS) {
      const owner = new Map<string, string>();
      for (const list of Object.values((rawCatalogue as Record<string, Record<string, { name: string; url: unknown }[]>>)[variant]!)) {
        expect(new Set(list.map((f) => f.name)).size).toBe(list.length);
        for (const feed of list) {
          const addresses = typeof feed.url === 'string' ? [feed.url] : Object.values(feed.url as Record<string, string>);
          for (const address of addresses) {
            expect(address, feed.name).toMatch(/^(https?:\/\/|\/api\/)/);
            expect(owner.get(address) ?? feed.name, `${address} shared`).toBe(feed.name);
            owner.set(address, feed.name);
          }
        }
      }
    }
  });

  it('turns outside addresses into proxy paths and keeps API paths', () => {
    const bbc = getFeedCatalogue('full').politics!.find((f) => f.name === 'BBC World')!;
    expect(bbc.url).toBe(`/api/rss-proxy?url=${encodeURIComponent('https://feeds.bbci.co.uk/news/world/rss.xml')}`);
    const fwd = getFeedCatalogue('tech').vcblogs!.find((f) => f.name === 'FwdStart Newsletter')!;
    expect(fwd.url).toBe('/api/fwdstart');
  });

  it('resolves language maps: own language, else en, else the first', () => {
    const france24 = getFeedCatalogue('full').europe!.find((f) => f.name === 'France 24')!;
    expect(resolveFeedUrl(france24, 'fr')).toContain(encodeURIComponent('/fr/rss'));
    expect(resolveFeedUrl(france24, 'de')).toContain(encodeURIComponent('/en/rss'));
    expect(resolveFeedUrl({ name: 'x', url: { de: '/api/a' } }, 'fr')).toBe('/api/a');
    expect(resolveFeedUrl({ name: 'x', url: {} }, 'fr')).toBeNull();
  });

  it('finds the category of a name: last one standing, intel, else politics', () => {
    expect(getSourceCategory('MIT Tech Review', 'full')).toBe('ai');
    expect(getSourceCategory('Bellingcat', 'full')).toBe('intel');
    expect(getSourceCategory('CSIS', 'full')).toBe('thinktanks');
    expect(getSourceCategory('Nobody Gazette', 'full')).toBe('politics');
  });
});

describe('source tables', () => {
  it('has the tier counts per level', () => {
    const counts = [1, 2, 3, 4].map((t) => Object.values(SOURCE_TIERS).filter((v) => v === t).length);
    expect(counts).toEqual([22, 102, 104, 10]);
    expect(Object.keys(SOURCE_TYPES)).toHaveLength(146);
  });

  it('uses the defaults for unknown names and exact names only', () => {
    expect(getSourceTier('Nobody Gazette')).toBe(4);
    expect(getSourceType('Nobody Gazette')).toBe('other');
    expect(getSourcePropagandaRisk('Nobody Gazette')).toEqual({ risk: 'low' });
    // no substring or prefix lookups: "Reuters Energy" is not "Reuters"
    expect(getSourceTier('Reuters Energy')).toBe(4);
    expect(getSourceTier('constructor')).toBe(4);
    expect(tierOfItem({ source: 'Reuters', tier: 3 })).toBe(3);
    expect(tierOfItem({ source: 'Reuters' })).toBe(1);
    expect(getSourcePropagandaRisk('RT')).toMatchObject({ risk: 'high', stateAffiliated: 'Russia' });
  });

  it('has every default-enabled name in the full catalogue (101 distinct)', () => {
    const names = allFeedNames('full');
    expect(DEFAULT_ENABLED_SOURCES.size).toBe(101);
    expect([...DEFAULT_ENABLED_SOURCES].filter((n) => !names.has(n))).toEqual([]);
  });

  it('lists the catalogue names that have no tier or no type', () => {
    // Informational table: these fall back to tier 4 / "other". Kept visible so gaps are a choice, not an accident.
    const untiered: string[] = [];
    const untyped: string[] = [];
    for (const v of VARIANTS) {
      for (const n of allFeedNames(v)) {
        if (!(n in SOURCE_TIERS)) untiered.push(n);
        if (!(n in SOURCE_TYPES)) untyped.push(n);
      }
    }
    expect(untiered.length).toBeGreaterThan(0);
    expect(untiered).toContain('Haaretz');
    expect(untyped).toContain('Haaretz');
    console.info(`untiered catalogue names (${new Set(untiered).size}):`, [...new Set(untiered)].sort().join(', '));
  });
});

describe('first-run source selection', () => {
  it('disables everything outside the defaults once and logs the counts', () => {
    const store = memoryStore();
    const lines: string[] = [];
    applyFirstRunSourceSelection(store, 'en-US', (l) => lines.push(l));
    expect(lines).toEqual(['[App] Sources reduction: 97 disabled, 101 enabled']);
    const disabled = loadDisabledSources(store);
    expect(disabled.size).toBe(97);
    expect(disabled.has('Bild')).toBe(true);
    expect(disabled.has('BBC World')).toBe(false);
    expect(store.getItem(SOURCES_REDUCTION_KEY)).toBe('done');
    applyFirstRunSourceSelection(store, 'en-US', (l) => lines.push(l));
    expect(lines).toHaveLength(1);
  });

  it('never overwrites an existing selection', () => {
    const store = memoryStore({ [DISABLED_FEEDS_KEY]: JSON.stringify(['CNN World']) });
    applyFirstRunSourceSelection(store, 'en', () => {});
    expect([...loadDisabledSources(store)]).toEqual(['CNN World']);
  });

  it('enables the browser language feeds once; a later manual disable sticks', () => {
    const store = memoryStore();
    const lines: string[] = [];
    applyFirstRunSourceSelection(store, 'de-DE', (l) => lines.push(l));
    expect(lines[1]).toMatch(/^\[App\] Locale boost \(de\): enabled \d+ sources$/);
    const disabled = loadDisabledSources(store);
    expect(disabled.has('Bild')).toBe(false);
    expect(disabled.has('El País')).toBe(true);
    store.setItem(DISABLED_FEEDS_KEY, JSON.stringify([...disabled, 'Bild']));
    applyFirstRunSourceSelection(store, 'de-DE', (l) => lines.push(l));
    expect(loadDisabledSources(store).has('Bild')).toBe(true);
  });

  it('reads a corrupt stored set as empty', () => {
    expect(loadDisabledSources(memoryStore({ [DISABLED_FEEDS_KEY]: '{oops' })).size).toBe(0);
    expect([...loadDisabledSources(memoryStore({ [DISABLED_FEEDS_KEY]: '["a", 3, null]' }))]).toEqual(['a']);
  });
});
