// The data loader: runs the first load of every task of the variant, repeats them on the refresh schedule, loads
// a layer's data when it is switched on, and owns the news road from headlines to panels, stories and the map.
// Load tasks of other subsystems plug in through `registerLoadTask`; a task without an implementation is
// skipped quietly.
import { t } from '../i18n';
import type { AppContext, TimeRange } from './app-context';
import type { DataLoaderModule } from './app-modules';
import { debounce } from './dom';
import { dataFreshness, type DataFreshnessTracker } from './freshness';
import { LAYER_DATA_SOURCES, type MapLayerKey } from './map-layer-defaults';
import { RefreshScheduler, type RefreshRegistration } from './refresh-scheduler';
import { setupTvModeControls, TvModeController } from './tv-mode';
import type { Variant } from './variant';
import { whenIdle } from './paint-timing';

export const REFRESH_INTERVALS = { feeds: 900_000, markets: 480_000, predictions: 600_000, ais: 600_000 } as const;

export interface LoadTask {
  run(): Promise<unknown> | unknown;
  /** Extra condition for the refresh schedule (panel exists, layer on). */
  condition?(): boolean;
  /**
   * The panels this task fills and nothing else needs at once: while none of them is on screen, the first load
   * starts the task when the page is next idle, after what the user is looking at.
   */
  panels?: readonly string[];
}

/** The longest an off-screen panel's first load waits for an idle moment. */
const OFF_SCREEN_START_MS = 3000;

const tasks = new Map<string, LoadTask>();

/** Lets a subsystem supply the implementation of a named load task (markets, predictions, natural, ...). */
export function registerLoadTask(name: string, task: LoadTask): void {
  tasks.set(name, task);
}

type When = (variant: Variant, layers: Record<string, boolean>) => boolean;
const always: When = () => true;
const notHappy: When = (v) => v !== 'happy';
const layerOn = (layer: string): When => (v, l) => v !== 'happy' && Boolean(l[layer]);

/** The first load's tasks, in order. */
const FIRST_LOAD: [string, When][] = [
  ['news', always],
  ...['markets', 'predictions', 'pizzint', 'fred', 'oil', 'spending', 'bis'].map((n) => [n, notHappy] as [string, When]),
  ['tradePolicy', (v) => v === 'full' || v === 'finance'], ['supplyChain', (v) => v === 'full' || v === 'finance'],
  ...['progress', 'species', 'renewable', 'happinessMap', 'renewableMap'].map((n) => [n, (v: Variant) => v === 'happy'] as [string, When]),
  ['giving', always],
  ['intelligence', (v) => v === 'full'], ['firms', (v) => v === 'full'],
  // outside the full variant no intelligence pass loads these, yet their layers may be on from the start
  ['outages', (v, l) => v !== 'full' && layerOn('outages')(v, l)], ['protests', (v, l) => v !== 'full' && layerOn('protests')(v, l)],
  ['natural', (_v, l) => Boolean(l.natural)],
  ['weather', layerOn('weather')], ['ais', layerOn('ais')], ['cables', layerOn('cables')], ['cableHealth', layerOn('cables')], ['flights', layerOn('flights')],
  ['iranAttacks', notHappy],
  ['techEvents', (v, l) => v !== 'happy' && (Boolean(l.techEvents) || v === 'tech')],
  ['techReadiness', (v) => v === 'tech'],
  ['securityAdvisories', (v) => v === 'full'],
];

/** The refresh schedule: name, interval, layer condition, variants. */
const SCHEDULE: [string, number, string | null, When][] = [
  ['news', REFRESH_INTERVALS.feeds, null, always],
  ['markets', REFRESH_INTERVALS.markets, null, notHappy], ['predictions', REFRESH_INTERVALS.predictions, null, notHappy],
  ['pizzint', 600_000, null, notHappy], ['natural', 3_600_000, 'natural', notHappy], ['weather', 600_000, 'weather', notHappy],
  ['fred', 1_800_000, null, notHappy], ['oil', 1_800_000, null, notHappy], ['spending', 3_600_000, null, notHappy],
  ['bis', 3_600_000, null, notHappy], ['firms', 1_800_000, null, notHappy], ['ais', REFRESH_INTERVALS.ais, 'ais', notHappy],
  ['cables', 1_800_000, 'cables', notHappy], ['cyberThreats', 900_000, 'cyberThreats', notHappy], ['cableHealth', 7_200_000, 'cables', notHappy], ['flights', 7_200_000, 'flights', notHappy],
  ['service-status', 60_000, null, always], ['stablecoins', 180_000, null, always], ['etf-flows', 180_000, null, always],
  ['macro-signals', 180_000, null, always], ['strategic-posture', 900_000, null, always], ['strategic-risk', 300_000, null, always],
  ['tradePolicy', 600_000, null, (v) => v === 'full' || v === 'finance'], ['supplyChain', 600_000, null, (v) => v === 'full' || v === 'finance'],
  ['telegram-intel', 60_000, null, always], ['intelligence', 900_000, null, (v) => v === 'full'],
  ['outages', 900_000, 'outages', (v) => v !== 'full' && v !== 'happy'], ['protests', 900_000, 'protests', (v) => v !== 'full' && v !== 'happy'],
  ['securityAdvisories', 900_000, null, (v) => v === 'full'],
];

/** Layer key to the tasks that load its data. */
const LAYER_TASKS: Record<string, string[]> = {
  natural: ['natural'], fires: ['firms'], weather: ['weather'], outages: ['outages'], ais: ['ais'], cables: ['cables', 'cableHealth'],
  protests: ['protests'], flights: ['flights'], military: ['military'], techEvents: ['techEvents'], positiveEvents: ['positiveEvents'],
  kindness: ['kindness'], iranAttacks: ['iranAttacks'], ucdpEvents: ['intelligence'], displacement: ['intelligence'],
  climate: ['intelligence'], gpsJamming: ['intelligence'], cyberThreats: ['cyberThreats'],
};

export const TIME_RANGE_MS: Record<TimeRange, number> = {
  '1h': 3_600_000, '6h': 21_600_000, '24h': 86_400_000, '48h': 172_800_000, '7d': 604_800_000, all: Infinity,
};
const TIME_RANGE_LABEL: Record<TimeRange, string> = {
  '1h': 'the last hour', '6h': 'the last 6 hours', '24h': 'the last 24 hours', '48h': 'the last 48 hours', '7d': 'the last 7 days', all: 'all time',
};

export function getTimeRangeLabel(range: TimeRange): string {
  return TIME_RANGE_LABEL[range] ?? TIME_RANGE_LABEL['7d'];
}

/** Items published within the window; an item whose date cannot be read stays. */
export function filterItemsByTimeRange<T extends { pubDate?: unknown }>(items: readonly T[], range: TimeRange, now = Date.now()): T[] {
  const window = TIME_RANGE_MS[range] ?? TIME_RANGE_MS['7d'];
  if (window === Infinity) return [...items];
  return items.filter((item) => {
    const d = item.pubDate;
    const ms = d instanceof Date ? d.getTime() : typeof d === 'number' ? d : typeof d === 'string' ? Date.parse(d) : NaN;
    return !Number.isFinite(ms) || now - ms <= window;
  });
}

/** What the news road needs from the news subsystem; supplied by its registration. */
export interface NewsRoad {
  /** Loads headlines (rendering each category through `renderCategory`) and returns all of them. */
  loadNews(renderCategory: (category: string, items: unknown[], info: { state?: string; ageMs?: number; message?: string }) => void): Promise<unknown[]>;
  /** Shows the headlines stored by the last run (through `renderCategory`, marked stale with their age). */
  showStored?(renderCategory: (category: string, items: unknown[], info: { state?: string; ageMs?: number; message?: string }) => void): Promise<number>;
  /** Groups the headlines into stories. */
  cluster(items: unknown[]): Promise<unknown[]>;
  /** Whether a load left nothing usable (for the scheduler's back-off). */
  lastLoadFailed?(): boolean;
  /** Positive-news variant: the curated headlines of the last load, with their categories. */
  happyItems?(): unknown[];
  /** Correlation signals of stories, predictions and markets (the analysis worker). */
  correlate?(clusters: unknown[], predictions: unknown[], markets: unknown[]): Promise<unknown[]>;
  /** Keeps data for the next start (the happy variant's items). */
  persist?(key: string, data: unknown): Promise<void>;
  destroy?(): void;
}

interface PanelLike {
  renderNews?(items: unknown[], info?: object): void;
  renderFilteredEmpty?(message: string): void;
  showError?(text?: string): void;
  renderResults?(items: unknown[]): void;
}

export class DataLoader implements DataLoaderModule {
  updateSearchIndex?: () => void;
  readonly scheduler: RefreshScheduler;
  private readonly categoryInfo = new Map<string, { state?: string; ageMs?: number; message?: string }>();
  private readonly stops: (() => void)[] = [];
  private readonly applyTimeRange = debounce(() => this.applyTimeRangeFilterToNewsPanels(), 120);

  constructor(
    private readonly ctx: AppContext,
    private readonly variant: Variant,
    private readonly news: NewsRoad,
    private readonly freshness: DataFreshnessTracker = dataFreshness,
    scheduler?: RefreshScheduler,
  ) {
    this.scheduler = scheduler ?? new RefreshScheduler(ctx);
  }

  /** Runs `name` unless it is already running or the app is gone; never raises. */
  private async guarded(name: string, run: () => Promise<unknown> | unknown): Promise<unknown> {
    const ctx = this.ctx;
    if (ctx.isDestroyed || ctx.inFlight.has(name)) return undefined;
    ctx.inFlight.add(name);
    try {
      return await run();
    } catch (error) {
      if (!ctx.isDestroyed) console.error(`[App] ${name} failed:`, error);
      return undefined;
    } finally {
      ctx.inFlight.delete(name);
    }
  }

  private taskFor(name: string): (() => Promise<unknown> | unknown) | null {
    if (name === 'news') return () => this.loadNews();
    const task = tasks.get(name);
    if (!task) return null;
    // Each prediction load that brought markets is followed by a correlation pass over the latest data.
    if (name === 'predictions') {
      return async () => {
        const result = await task.run();
        if (!this.ctx.isDestroyed && this.ctx.latestPredictions.length > 0) void this.runCorrelationAnalysis();
        return result;
      };
    }
    return () => task.run();
  }

  /** The stored headlines first; each other panel shows its stored answer as its task reads its breaker. */
  async showStoredData(): Promise<void> {
    if (!this.news.showStored || this.ctx.isDestroyed) return;
    try {
      await this.news.showStored((category, items, info) => this.renderNewsForCategory(category, items, info));
    } catch (error) {
      console.warn('[App] Stored headlines could not be shown:', error);
    }
  }

  async loadAllData(): Promise<void> {
    if (this.variant === 'happy') this.setupTvMode();
    this.followMapTimeRange();
    const layers = this.ctx.mapLayers as unknown as Record<string, boolean>;
    const names = FIRST_LOAD.filter(([, when]) => when(this.variant, layers)).map(([n]) => n);
    const runs = names.map(async (name) => {
      const run = this.taskFor(name);
      if (!run) return;
      const panels = tasks.get(name)?.panels;
      if (panels && !panels.some((id) => this.isOnScreen(id))) {
        await whenIdle(OFF_SCREEN_START_MS);
        if (this.ctx.isDestroyed) return;
      }
      return this.guarded(name, run);
    });
    const settled = await Promise.allSettled(runs);
    settled.forEach((r, k) => { if (r.status === 'rejected') console.error(`[App] ${names[k]} load failed:`, r.reason); });
    this.updateSearchIndex?.();
  }

  /** Whether the panel is shown and at least partly inside the window. */
  private isOnScreen(id: string): boolean {
    const element = this.ctx.panels[id]?.getElement();
    if (!element || element.classList.contains('hidden')) return false;
    const box = element.getBoundingClientRect();
    return box.width > 0 && box.bottom > 0 && box.top < window.innerHeight;
  }

  setupRefreshIntervals(): void {
    const layers = () => this.ctx.mapLayers as unknown as Record<string, boolean>;
    const list: RefreshRegistration[] = [];
    for (const [name, interval, layer, when] of SCHEDULE) {
      if (!when(this.variant, layers())) continue;
      const run = this.taskFor(name);
      if (!run) continue;
      const extra = tasks.get(name)?.condition;
      list.push({
        name, interval, task: run,
        condition: layer || extra ? () => (!layer || Boolean(layers()[layer])) && (!extra || extra()) : undefined,
      });
    }
    this.scheduler.registerAll(list);
  }

  async loadDataForLayer(layer: string): Promise<void> {
    const map = this.ctx.map as { setLayerLoading?(key: string, on: boolean): void; setLayerReady?(key: string, ready: boolean): void } | null;
    if (layer === 'cyberThreats' && !tasks.has('cyberThreats')) {
      // Without a threat source the layer goes off again and is marked not ready.
      (this.ctx.mapLayers as unknown as Record<string, boolean>).cyberThreats = false;
      map?.setLayerReady?.(layer, false);
      return;
    }
    const names = LAYER_TASKS[layer];
    if (!names) return;
    map?.setLayerLoading?.(layer, true);
    try {
      await this.guarded(layer, async () => {
        await Promise.allSettled(names.map((n) => { const run = this.taskFor(n); return run ? run() : undefined; }));
      });
    } finally {
      map?.setLayerLoading?.(layer, false);
    }
  }

  syncDataFreshnessWithLayers(): void {
    const layers = this.ctx.mapLayers as unknown as Record<string, boolean>;
    for (const [layer, ids] of Object.entries(LAYER_DATA_SOURCES) as [MapLayerKey, string[]][]) {
      for (const id of ids) this.freshness.setEnabled(id, Boolean(layers[layer]));
    }
  }

  hasSufficientData(): boolean {
    return this.freshness.hasSufficientData();
  }

  /** Starts a subscription or poll once for the life of the loader; stopped in destroy. */
  startOnce(key: string, start: () => () => void): void {
    if ((this.startedKeys ??= new Set()).has(key)) return;
    this.startedKeys.add(key);
    this.stops.push(start());
  }
  private startedKeys?: Set<string>;

  // --- news -----------------------------------------------------------------------------------------------

  async loadNews(): Promise<boolean> {
    const ctx = this.ctx;
    const all = await this.news.loadNews((category, items, info) => this.renderNewsForCategory(category, items, info));
    if (ctx.isDestroyed) return true;
    ctx.allNews = all as AppContext['allNews'];
    ctx.initialLoadComplete = true;
    if (this.variant === 'happy' && this.news.happyItems) {
      const happy = this.news.happyItems();
      ctx.happyAllItems = happy as AppContext['happyAllItems'];
      // Stored with dates as numbers so the next start can show them before the first load.
      const stored = (happy as { pubDate?: Date }[]).map((i) => ({ ...i, pubDate: i.pubDate instanceof Date ? i.pubDate.getTime() : i.pubDate }));
      this.news.persist?.('happy-all-items', stored).catch(() => {});
      if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('ov:happy-items', { detail: { count: happy.length } }));
    }
    this.updateMonitorResults();
    // The temporal baseline of the analyses takes its "news" sample from this event.
    if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('ov:news-loaded', { detail: { count: all.length } }));
    const map = ctx.map as (AppContext['map'] & { updateHotspotActivity?(items: unknown[]): void; setNewsLocations?(l: unknown[]): void }) | null;
    map?.updateHotspotActivity?.(all);
    try {
      const clusters = await this.news.cluster(all);
      if (!ctx.isDestroyed) {
        ctx.latestClusters = clusters as AppContext['latestClusters'];
        if (clusters.length > 0) (ctx.panels.insights as unknown as { updateInsights?(c: unknown[]): void } | undefined)?.updateInsights?.(clusters);
        const located = (clusters as { lat?: number; lon?: number; primaryTitle: string; threat?: { level?: string }; lastUpdated: Date }[])
          .filter((c) => typeof c.lat === 'number' && typeof c.lon === 'number')
          .map((c) => ({ lat: c.lat, lon: c.lon, title: c.primaryTitle, threatLevel: c.threat?.level ?? 'info', timestamp: c.lastUpdated }));
        map?.setNewsLocations?.(located);
        if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('ov:clusters-updated', { detail: { count: clusters.length } }));
      }
    } catch (error) {
      console.warn('[App] Clustering failed, clusters unchanged:', error);
    }
    return !(this.news.lastLoadFailed?.() ?? false);
  }

  /** Stores a category's headlines and shows them through the time-range filter. */
  renderNewsForCategory(category: string, items: unknown[], info: { state?: string; ageMs?: number; message?: string } = {}): void {
    const ctx = this.ctx;
    ctx.newsByCategory[category] = items as AppContext['newsByCategory'][string];
    this.categoryInfo.set(category, info);
    const panel = (ctx.newsPanels[category] ?? ctx.newsPanels[`${category}-news`]) as unknown as PanelLike | undefined;
    if (!panel) return;
    if (info.state === 'disabled') {
      panel.showError?.(t(category === 'intel' ? 'common.allIntelSourcesDisabled' : 'common.allSourcesDisabled'));
      return;
    }
    const filtered = filterItemsByTimeRange(items as { pubDate?: unknown }[], ctx.currentTimeRange);
    if (items.length > 0 && filtered.length === 0) {
      panel.renderFilteredEmpty?.(`No items in ${getTimeRangeLabel(ctx.currentTimeRange)}`);
      return;
    }
    panel.renderNews?.(filtered, info);
  }

  applyTimeRangeFilterToNewsPanels(): void {
    for (const [category, items] of Object.entries(this.ctx.newsByCategory)) {
      this.renderNewsForCategory(category, items, this.categoryInfo.get(category));
    }
  }

  /** The map's time range changed: re-render every category, debounced. */
  setTimeRange(range: TimeRange): void {
    this.ctx.currentTimeRange = range;
    this.applyTimeRange();
  }

  /** Stories (clustering first when there are none yet), predictions and markets into correlation signals. */
  async runCorrelationAnalysis(): Promise<unknown[]> {
    const ctx = this.ctx;
    if (ctx.latestClusters.length === 0 && ctx.allNews.length > 0) {
      try { ctx.latestClusters = await this.news.cluster(ctx.allNews) as AppContext['latestClusters']; } catch { /* keep none */ }
    }
    this.freshness.recordUpdate('gdelt', ctx.latestClusters.length);
    if (!this.news.correlate) return [];
    try {
      const signals = await this.news.correlate(ctx.latestClusters, ctx.latestPredictions, ctx.latestMarkets);
      if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('ov:correlation-signals', { detail: { signals } }));
      return signals;
    } catch (error) {
      console.warn('[App] Correlation analysis failed:', error);
      return [];
    }
  }

  private timeRangeHooked = false;

  /** The map's time-range control re-filters every news panel. */
  private followMapTimeRange(): void {
    const map = this.ctx.map as { onTimeRangeChanged?(cb: (range: TimeRange) => void): void } | null;
    if (this.timeRangeHooked || !map?.onTimeRangeChanged) return;
    this.timeRangeHooked = true;
    map.onTimeRangeChanged((range) => { if (!this.ctx.isDestroyed && range in TIME_RANGE_MS) this.setTimeRange(range); });
  }

  private setupTvMode(): void {
    const ctx = this.ctx;
    if (ctx.tvMode || typeof document === 'undefined') return;
    const settings = ctx.panelSettings as unknown as Record<string, { enabled?: boolean }>;
    const keys = ['map', ...Object.keys(ctx.panels).filter((id) => settings?.[id]?.enabled !== false)];
    const controller = new TvModeController(ctx.container, keys, document.getElementById('tvModeBtn'));
    ctx.tvMode = controller as unknown as AppContext['tvMode'];
    this.stops.push(setupTvModeControls(controller));
  }

  /** The advisory load, also run by the advisories panel's refresh button. */
  async loadSecurityAdvisories(): Promise<void> {
    const run = this.taskFor('securityAdvisories');
    if (run) await this.guarded('securityAdvisories', run);
  }

  updateMonitorResults(): void {
    (this.ctx.panels.monitors as unknown as PanelLike | undefined)?.renderResults?.(this.ctx.allNews);
  }

  destroy(): void {
    this.applyTimeRange.cancel();
    this.scheduler.destroy();
    for (const stop of this.stops.splice(0)) {
      try { stop(); } catch { /* already stopped */ }
    }
    this.news.destroy?.();
  }
}
