// The user's disabled-source set and the one-off first-run selection. Storage is passed in so the logic runs
// in tests unchanged; the app hands it window.localStorage.
import { allFeedNames, feedLanguages, getFeedCatalogue, getIntelSources, type NewsVariant } from './feeds';
import { DEFAULT_ENABLED_SOURCES } from './source-tables';

export const DISABLED_FEEDS_KEY = 'orvane-disabled-feeds';
export const SOURCES_REDUCTION_KEY = 'orvane-sources-reduction-v3';
export const localeBoostKey = (lang: string) => `orvane-locale-boost-${lang}`;

type KeyValueStore = Pick<Storage, 'getItem' | 'setItem'>;

/** Reads the stored set; a missing or unreadable value is an empty set, and only names (strings) are kept. */
export function loadDisabledSources(store: KeyValueStore): Set<string> {
  try {
    const value: unknown = JSON.parse(store.getItem(DISABLED_FEEDS_KEY) ?? '[]');
    return new Set(Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : []);
  } catch {
    return new Set();
  }
}

export function saveDisabledSources(store: KeyValueStore, disabled: Iterable<string>): void {
  try {
    store.setItem(DISABLED_FEEDS_KEY, JSON.stringify([...new Set(disabled)]));
  } catch (err) {
    console.warn('[Storage] Could not save disabled sources:', err);
  }
}

/**
 * First-run selection of the full variant. The reduction disables everything outside the default set, but only
 * when no selection is stored yet: a user's existing choice is never overwritten. The locale boost enables the
 * feeds of a non-English browser language once.
 */
export function applyFirstRunSourceSelection(store: KeyValueStore, browserLanguage: string, log = console.log): void {
  const variant: NewsVariant = 'full';
  if (store.getItem(SOURCES_REDUCTION_KEY) === null) {
    const names = allFeedNames(variant);
    const toDisable = [...names].filter((n) => !DEFAULT_ENABLED_SOURCES.has(n));
    if (store.getItem(DISABLED_FEEDS_KEY) === null) saveDisabledSources(store, toDisable);
    store.setItem(SOURCES_REDUCTION_KEY, 'done');
    log(`[App] Sources reduction: ${toDisable.length} disabled, ${names.size - toDisable.length} enabled`);
  }
  const lang = (browserLanguage.split('-')[0] ?? '').toLowerCase();
  if (lang && lang !== 'en' && store.getItem(localeBoostKey(lang)) === null) {
    const disabled = loadDisabledSources(store);
    const feeds = [...Object.values(getFeedCatalogue(variant)).flat(), ...getIntelSources(variant)];
    let enabled = 0;
    for (const feed of feeds) {
      if (feedLanguages(feed).includes(lang) && disabled.delete(feed.name)) enabled++;
    }
    if (enabled > 0) {
      saveDisabledSources(store, disabled);
      log(`[App] Locale boost (${lang}): enabled ${enabled} sources`);
    }
    store.setItem(localeBoostKey(lang), 'done');
  }
}
