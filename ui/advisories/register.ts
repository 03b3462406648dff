// Plugs the security advisories into the shell: the panel, and the loader task that fetches the feeds and hands
// the list to the panel, the intelligence cache, the instability intake and the freshness tracker.
import type { AppContext } from '../app/app-context';
import { getAppModuleFactory, registerAppModule, registerLazyPanelFactory } from '../app/app-modules';
import { registerLoadTask } from '../app/data-loader';
import { dataFreshness } from '../app/freshness';
import { ingestAdvisoriesForCII } from '../analysis/cii';
import { getCountryIndex, matchCountryNamesInText, nameToCountryCode } from '../map/country-geometry';
import { getPersistentCache, setPersistentCache } from '../runtime/persistent-cache';
import { globalFetch } from '../services/api-client';
import { AdvisoryService, ADVISORY_CACHE_KEY, fromStored, toStored } from './advisory-service';
import type { SecurityAdvisoriesPanel } from './advisories-panel';
import './advisories.css';

export const advisoryService = new AdvisoryService({
  fetchText: async (url, init) => {
    const res = await globalFetch(url, init);
    return { ok: res.ok, status: res.status, text: res.ok ? await res.text() : '' };
  },
  lookup: () => ({
    byName: (name) => (getCountryIndex() ? nameToCountryCode(name) : undefined),
    inText: (text) => matchCountryNamesInText(text),
  }),
  persist: (list) => setPersistentCache(ADVISORY_CACHE_KEY, toStored(list)),
  restore: async () => fromStored((await getPersistentCache(ADVISORY_CACHE_KEY))?.data),
});

let current: AppContext | null = null;

export async function loadSecurityAdvisories(ctx: AppContext): Promise<void> {
  try {
    const result = await advisoryService.fetchSecurityAdvisories();
    if (ctx.isDestroyed) return;
    const panel = ctx.panels['security-advisories'] as unknown as SecurityAdvisoriesPanel | undefined;
    if (!result.ok) {
      dataFreshness.recordError('security_advisories', 'Every advisory feed failed (keeping the previous list)');
      if (result.advisories.length) panel?.setData(result.advisories);
      panel?.setLoadFailed('Could not reach any advisory feed; will try again.');
      return;
    }
    ctx.intelligenceCache.advisories = result.advisories;
    ingestAdvisoriesForCII(result.advisories);
    panel?.setData(result.advisories);
    panel?.markLive();
    if (result.advisories.length && !result.cached) dataFreshness.recordUpdate('security_advisories', result.advisories.length);
  } catch (error) {
    console.error('[App] Security advisories fetch failed:', error);
  }
}

// The panel's module loads when it comes into view; the loads meanwhile are handed to it then.
registerLazyPanelFactory('security-advisories', async ({ ctx, id, title }) => {
  current = ctx;
  const panel = new (await import('./advisories-panel')).SecurityAdvisoriesPanel({ id, title });
  panel.setRefreshHandler(() => loadSecurityAdvisories(ctx));
  return panel;
});

// The first load waits until the map has drawn and settled: the feed requests are slow, and while they hold
// the page's connections the map's own assets would wait behind them.
let mapSettled: Promise<void> | null = null;
const afterMapSettled = (): Promise<void> => (mapSettled ??= new Promise((resolve) => {
  if (typeof document === 'undefined') return resolve();
  const deadline = Date.now() + 15_000;
  const check = () => {
    // The WebGL map marks its drawn layers; the SVG fallback has nothing more to fetch once it is there.
    const drawn = document.querySelector<HTMLElement>('.deckgl-map-wrapper')?.dataset.layersDrawn || document.querySelector('#mapContainer svg');
    if (drawn || Date.now() > deadline) setTimeout(resolve, 5_000);
    else setTimeout(check, 250);
  };
  check();
}));

registerLoadTask('securityAdvisories', {
  run: async () => {
    await afterMapSettled();
    return current ? loadSecurityAdvisories(current) : undefined;
  },
});

// The task needs the context even when the panel is switched off (the instability index still reads the list).
const loaderFactory = getAppModuleFactory('dataLoader');
if (loaderFactory) {
  registerAppModule('dataLoader', (ctx, callbacks) => {
    current = ctx;
    return loaderFactory(ctx, callbacks);
  });
}
