// Plugs the news pipeline into the shell: the news and monitor panels, the data loader with its refresh
// scheduler, and the status panel.
import { registerAppModule, registerNewsPanelFactory, registerPanelFactory } from '../app/app-modules';
import type { AppContext } from '../app/app-context';
import { DataLoader, type NewsRoad } from '../app/data-loader';
import { dataFreshness } from '../app/freshness';
import { RefreshScheduler } from '../app/refresh-scheduler';
import { StatusPanel } from '../app/status-panel';
import { SITE_VARIANT } from '../app/variant';
import { getCurrentLanguage } from '../i18n';
import { getPersistentCache, setPersistentCache } from '../runtime/persistent-cache';
import { saveToStorage } from '../runtime/storage';
import { callRoute, globalFetch } from '../services/api-client';
import { findServiceRoute } from '../services/api-routes';
import { isFeatureAvailable } from '../services/runtime-config';
import { getAnalysisWorker } from '../workers/analysis-worker-manager';
import { updateBaseline } from './baselines';
import { mapAssetActions } from './related-assets-block';
import type { NewsVariant } from './feeds';
import { CONFLICT_ZONES } from '../map/datasets/conflict-zones';
import { INTEL_HOTSPOTS } from '../map/datasets/intel-hotspots';
import { MapFlasher, type FlashPlace } from './map-flash';
import { emitNewsHook } from './news-hooks';
import { MonitorPanel } from './monitor-panel';
import type { Monitor } from './monitors';
import { NewsPanel } from './news-panel';
import { NewsService, type StatusReporter } from './news-service';
import { clusterHybrid, hasSemanticGrouper } from './semantic-merge';
import { ServerClassifier, type ClassifyAnswer } from './server-classifier';
import type { NewsItem } from './types';

/** The per-feed fallback switch of the runtime feature registry (default off). */
export function isPerFeedFallbackOn(): boolean {
  return isFeatureAvailable('newsPerFeedFallback');
}

function route(path: string) {
  const found = findServiceRoute(path);
  if (!found) throw new Error(`No API route ${path}`);
  return found;
}

const quietStatus: StatusReporter = { updateFeed() {}, updateApi() {} };

// Conflict zones give their centre ([lon, lat]).
const flashPlaces = (): FlashPlace[] => [
  ...INTEL_HOTSPOTS.map((h) => ({ lat: h.lat, lon: h.lon, keywords: h.keywords })),
  ...CONFLICT_ZONES.map((z) => ({ lat: z.center[1], lon: z.center[0], keywords: z.keywords })),
];

function mapNewsFlashOn(): boolean {
  try { return localStorage.getItem('ov-map-news-flash') !== 'false'; } catch { return true; }
}

export function createNewsRoad(ctx: AppContext, variant: NewsVariant): NewsRoad & { service: NewsService } {
  const classifier = new ServerClassifier({
    transport: (title) => callRoute<ClassifyAnswer>(route('/api/intelligence/v1/classify-event'), { title, description: '', source: '', country: '' }),
  }, variant);
  let renderCategory: Parameters<NewsRoad['loadNews']>[0] = () => {};
  let lastCount = -1;
  const flasher = new MapFlasher(flashPlaces);
  const service = new NewsService({
    variant,
    language: () => getCurrentLanguage(),
    disabledSources: () => ctx.disabledSources,
    perFeedFallback: isPerFeedFallbackOn,
    requestDigest: (v, lang, signal) => callRoute(route('/api/news/v1/list-feed-digest'), { variant: v, lang }, {}, { signal }),
    requestText: async (path) => {
      const response = await globalFetch(path);
      return { ok: response.ok, status: response.status, text: await response.text() };
    },
    cacheGet: (key) => getPersistentCache(key),
    cacheSet: (key, data) => setPersistentCache(key, data),
    status: {
      updateFeed: (name, fields) => ((ctx.statusPanel as unknown as StatusReporter | null) ?? quietStatus).updateFeed(name, fields),
      updateApi: (name, fields) => ((ctx.statusPanel as unknown as StatusReporter | null) ?? quietStatus).updateApi(name, fields),
    },
    freshness: dataFreshness,
    render: (category, items, info) => renderCategory(category, items, info),
    classifier,
    hooks: {
      trending: (items) => emitNewsHook('trending', items),
      breaking: (items) => emitNewsHook('breaking', items),
      flash: (items) => {
        const map = ctx.map as { flashLocation?(lat: number, lon: number): void } | null;
        if (!map?.flashLocation || !ctx.initialLoadComplete || !mapNewsFlashOn()) return;
        flasher.flashHeadlines(items, (lat, lon) => map.flashLocation!(lat, lon));
      },
      baseline: (category, count) => {
        updateBaseline(`news:${category}`, count).then((deviation) => {
          const panel = (ctx.newsPanels[category] ?? ctx.newsPanels[`${category}-news`]) as unknown as NewsPanel | undefined;
          panel?.setDeviation?.(deviation);
        }, (error) => console.warn(`[Baseline] news:${category} write failed:`, error));
      },
    },
  });
  return {
    service,
    async loadNews(render) {
      renderCategory = render;
      const all = await service.loadNews();
      lastCount = all.length;
      return all;
    },
    async showStored(render) {
      renderCategory = render;
      return service.showStoredHeadlines();
    },
    happyItems: () => service.happyItems,
    correlate: (clusters, predictions, markets) => getAnalysisWorker().analyzeCorrelations(clusters as never, predictions, markets),
    persist: (key, data) => setPersistentCache(key, data),
    cluster: (items) => (hasSemanticGrouper() ? clusterHybrid(items as NewsItem[]) : getAnalysisWorker().clusterNews(items as NewsItem[])),
    // Nothing at all to show counts as a failure, so the schedule backs off while the news service is down.
    lastLoadFailed: () => lastCount === 0,
    destroy: () => getAnalysisWorker().terminate(),
  };
}

const schedulers = new WeakMap<AppContext, RefreshScheduler>();
const schedulerFor = (ctx: AppContext) => {
  let s = schedulers.get(ctx);
  if (!s) { s = new RefreshScheduler(ctx); schedulers.set(ctx, s); }
  return s;
};

export function registerNewsPipeline(variant: NewsVariant = SITE_VARIANT): void {
  registerAppModule('refreshScheduler', (ctx) => schedulerFor(ctx));
  registerAppModule('dataLoader', (ctx) => new DataLoader(ctx, variant, createNewsRoad(ctx, variant), dataFreshness, schedulerFor(ctx)));
  registerAppModule('statusPanel', (_ctx, mount) => {
    const panel = new StatusPanel(variant);
    mount.append(panel.getElement());
    return panel as unknown as { destroy(): void };
  });
  registerNewsPanelFactory(({ ctx, id, title }) => {
    const panel = new NewsPanel({ id, title }, getAnalysisWorker());
    panel.setVariant(variant);
    panel.setRelatedAssetActions(mapAssetActions(() => ctx.map));
    return panel;
  });
  registerPanelFactory('monitors', ({ ctx, id, title, callbacks }) => new MonitorPanel({ id, title }, ctx.monitors as Monitor[], (monitors) => {
    saveToStorage('orvane-monitors', monitors);
    callbacks.updateMonitorResults();
  }));
}

registerNewsPipeline();
