// The application object of the main window: owns the state record, creates the modules in order, loads the
// first data, starts the timers and handles deep links; destroys everything in reverse order.
import { initI18n, t } from '../i18n';
import { getCountryNameByCode, preloadCountryGeometry } from '../map/country-geometry';
import { applyFirstRunSourceSelection, loadDisabledSources } from '../news/source-selection';
import type { AppContext } from './app-context';
import {
  getAppModuleFactory, type CountryIntelModule, type DataLoaderModule, type GenericModule, type RefreshSchedulerModule,
  type SearchManagerModule,
} from './app-modules';
import { EventHandlers } from './event-handlers';
import { TECH_URL_FORCED_OFF, HAPPY_FORCED_OFF } from './map-layer-defaults';
import { PanelLayout } from './panel-layout';
import { resolveUserRegion } from './region';
import { isDesktopRuntime, loadBootstrapHydration, loadFromStorage } from './runtime-seam';
import { resolveStartupSettings } from './startup-settings';
import { startSnapshotSaving } from './snapshots';
import { afterNextPaint } from './paint-timing';
import { parseCountryCode, parseUrlState } from './url-state';
import { SITE_VARIANT, type Variant } from './variant';

const DEEP_LINK_FIRST_CHECK_MS = 2000;
const DEEP_LINK_INTERVAL_MS = 500;
const DEEP_LINK_MAX_CHECKS = 60;

type Module = { destroy(): void };

export class App {
  readonly state: AppContext;
  readonly variant: Variant;
  pendingDeepLinkCountry: string | null = null;
  readonly refreshScheduler: RefreshSchedulerModule;
  readonly countryIntel: CountryIntelModule;
  readonly desktopUpdater: GenericModule;
  readonly dataLoader: DataLoaderModule;
  readonly searchManager: SearchManagerModule;
  readonly panelLayout: PanelLayout;
  readonly eventHandlers: EventHandlers;
  readonly modules: Module[];
  private deepLinkTimer: ReturnType<typeof setTimeout> | undefined;
  private stopSnapshots: (() => void) | null = null;

  constructor(containerId: string, variant: Variant = SITE_VARIANT) {
    const container = document.getElementById(containerId);
    if (!container) throw new Error(`Container ${containerId} not found`);
    this.variant = variant;
    const isMobile = window.innerWidth <= 768;
    const isDesktopApp = isDesktopRuntime();
    const monitors = loadFromStorage<unknown>('orvane-monitors', []);

    const { layers, panelSettings } = resolveStartupSettings({ variant, isMobile, isDesktop: isDesktopApp });
    let mapLayers = layers;
    const initialUrlState = parseUrlState(location.search, mapLayers);
    if (initialUrlState.layers) {
      const forced = variant === 'tech' ? TECH_URL_FORCED_OFF : variant === 'happy' ? HAPPY_FORCED_OFF : [];
      for (const key of forced) initialUrlState.layers[key] = false;
      mapLayers = initialUrlState.layers;
    }
    mapLayers.cyberThreats = false;
    if (variant === 'full') {
      try { applyFirstRunSourceSelection(localStorage, navigator.language ?? 'en'); } catch (error) { console.warn('[App] Source selection failed:', error); }
    }

    this.state = {
      map: null, isMobile, isDesktopApp, container, panels: {}, newsPanels: {}, panelSettings, mapLayers,
      allNews: [], newsByCategory: {}, latestMarkets: [], latestPredictions: [], latestClusters: [], intelligenceCache: {},
      cyberThreatsCache: null, disabledSources: loadDisabledSources(localStorage), currentTimeRange: '7d',
      inFlight: new Set(), seenGeoAlerts: new Set(), monitors: Array.isArray(monitors) ? monitors : [],
      signalModal: null, statusPanel: null, searchModal: null, findingsBadge: null, breakingBanner: null,
      playbackControl: null, exportPanel: null, unifiedSettings: null, mobileWarningModal: null, pizzintIndicator: null,
      countryBriefPage: null, countryTimeline: null, positivePanel: null, countersPanel: null, progressPanel: null,
      breakthroughsPanel: null, heroPanel: null, digestPanel: null, speciesPanel: null, renewablePanel: null,
      tvMode: null, happyAllItems: [], isDestroyed: false, isPlaybackMode: false, isIdle: false,
      initialLoadComplete: false, resolvedLocation: 'global', initialUrlState,
      PANEL_ORDER_KEY: 'panel-order', PANEL_SPANS_KEY: 'orvane-panel-spans',
    };
    const ctx = this.state;

    this.refreshScheduler = getAppModuleFactory('refreshScheduler')?.(ctx) ?? { destroy() {} };
    this.countryIntel = getAppModuleFactory('countryIntel')?.(ctx) ?? { destroy() {} };
    this.desktopUpdater = getAppModuleFactory('desktopUpdater')?.(ctx) ?? { destroy() {} };
    this.dataLoader = getAppModuleFactory('dataLoader')?.(ctx, {
      renderCriticalBanner: (postures) => this.panelLayout.renderCriticalBanner(postures),
    }) ?? { loadAllData: async () => {}, destroy() {} };
    this.searchManager = getAppModuleFactory('searchManager')?.(ctx, {
      openCountryBriefByCode: (code, name) => this.countryIntel.openCountryBriefByCode?.(code, name),
    }) ?? { destroy() {} };
    this.panelLayout = new PanelLayout(ctx, {
      openCountryStory: (code, name) => this.countryIntel.openCountryStory?.(code, name),
      loadAllData: () => this.dataLoader.loadAllData(),
      updateMonitorResults: () => this.dataLoader.updateMonitorResults?.(),
      loadSecurityAdvisories: async () => { await this.dataLoader.loadSecurityAdvisories?.(); },
    }, variant);
    this.eventHandlers = new EventHandlers(ctx, {
      updateSearchIndex: () => this.searchManager.updateSearchIndex?.(),
      openSearch: () => this.searchManager.open?.(),
      loadAllData: () => this.dataLoader.loadAllData(),
      loadDataForLayer: (layer) => { void this.dataLoader.loadDataForLayer?.(layer); },
      waitForAisData: () => this.dataLoader.waitForAisData?.(),
      syncDataFreshnessWithLayers: () => this.dataLoader.syncDataFreshnessWithLayers?.(),
      flushStaleRefreshes: () => this.refreshScheduler.flushStaleRefreshes?.(),
      setHiddenSince: (time) => this.refreshScheduler.setHiddenSince?.(time),
      applyPanelSettings: () => this.panelLayout.applyPanelSettings(),
    }, variant);
    this.dataLoader.updateSearchIndex = () => this.searchManager.updateSearchIndex?.();
    this.modules = [this.desktopUpdater, this.panelLayout, this.countryIntel, this.searchManager, this.dataLoader, this.refreshScheduler, this.eventHandlers];
  }

  async init(): Promise<void> {
    const ctx = this.state;
    // The hydration request and the region lookup run while the page is laid out: neither changes what the
    // layout draws (the region only sets a narrow screen's first view), and both are awaited before the first
    // load, so the dashboard's frame and its stored data paint without waiting up to 800 ms for the network.
    const hydration = loadBootstrapHydration();
    const region = resolveUserRegion();
    await initI18n();
    performance.mark('ov:translations-ready');
    if (ctx.isMobile) ctx.resolvedLocation = await region;
    this.panelLayout.init();
    performance.mark('ov:layout-done');
    const stored = this.dataLoader.showStoredData?.();

    const handlers = this.eventHandlers;
    handlers.startHeaderClock();
    handlers.setupMobileWarning();
    handlers.setupStatusPanel();
    handlers.setupExportPanel();
    handlers.setupUnifiedSettings();
    this.searchManager.init?.();
    handlers.setupMapLayerHandlers();
    this.countryIntel.init?.();
    handlers.init();

    // Panels no module serves say so now rather than loading forever; the shell is usable from here on.
    this.panelLayout.markUnconnectedPanels();
    document.documentElement.dataset.shellReady = 'true';
    performance.mark('ov:shell-ready');
    // The laid-out shell and its stored headlines are drawn before any request is answered or dataset parsed.
    await afterNextPaint();
    performance.mark('ov:shell-painted');

    await hydration;
    ctx.resolvedLocation = await region;
    await stored;
    const urlState = parseUrlState(location.search, ctx.mapLayers);
    this.pendingDeepLinkCountry = urlState.country ?? null;
    handlers.setupUrlStateSync();
    this.dataLoader.syncDataFreshnessWithLayers?.();

    await preloadCountryGeometry(); // never throws; deep links fall back to the code without it
    try {
      await this.dataLoader.loadAllData();
    } catch (error) {
      console.error('[App] First data load failed:', error);
    }
    if (ctx.isDestroyed) return;
    this.setupRefreshIntervals();
    this.stopSnapshots = startSnapshotSaving(ctx);
    this.handleDeepLinks();
    await this.desktopUpdater.init?.();
  }

  setupRefreshIntervals(): void {
    this.dataLoader.setupRefreshIntervals?.();
  }

  private hasSufficientData(): boolean {
    const loader = this.dataLoader as DataLoaderModule & { hasSufficientData?: () => boolean };
    return loader.hasSufficientData ? loader.hasSufficientData() : this.state.initialLoadComplete;
  }

  handleDeepLinks(): void {
    const params = new URLSearchParams(location.search);
    const isStory = location.pathname === '/story' || params.has('c');
    if (isStory) {
      const code = parseCountryCode(params.get('c'));
      try { history.replaceState(history.state, '', '/'); } catch { /* ignore */ }
      if (!code) return;
      this.retryUntil(() => this.hasSufficientData() && this.state.latestClusters.length > 0, () => {
        this.countryIntel.openCountryStory?.(code, getCountryNameByCode(code) ?? code);
      });
      return;
    }
    const country = this.pendingDeepLinkCountry;
    if (country) this.retryUntil(() => this.hasSufficientData(), () => this.countryIntel.openCountryBriefByCode?.(country));
  }

  private retryUntil(ready: () => boolean, act: () => void): void {
    let checks = 0;
    const check = () => {
      if (this.state.isDestroyed) return;
      checks++;
      if (ready()) return act();
      if (checks >= DEEP_LINK_MAX_CHECKS) return this.eventHandlers.showToast(t('common.dataNotAvailable'));
      this.deepLinkTimer = setTimeout(check, DEEP_LINK_INTERVAL_MS);
    };
    this.deepLinkTimer = setTimeout(check, DEEP_LINK_FIRST_CHECK_MS);
  }

  destroy(): void {
    if (this.state.isDestroyed) return;
    this.state.isDestroyed = true;
    if (this.deepLinkTimer !== undefined) clearTimeout(this.deepLinkTimer);
    this.stopSnapshots?.();
    for (const module of [...this.modules].reverse()) {
      try { module.destroy(); } catch (error) { console.warn('[App] Module destroy failed:', error); }
    }
    this.state.map?.destroy?.();
    this.state.map = null;
  }
}
