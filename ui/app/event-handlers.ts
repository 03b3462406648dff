// Header controls, window listeners, idle detection, URL state sync, the export menu and the settings modal.
import { t } from '../i18n';
import { loadDisabledSources, saveDisabledSources } from '../news/source-selection';
import { debounce, h } from './dom';
import type { AppContext, RegionView } from './app-context';
import { getAppModuleFactory, type GenericModule } from './app-modules';
import { buildExportRecord, downloadText, exportFileName, toCsv, toJson } from './data-export';
import { createExternalLinkHandler } from './external-links';
import { LAYERS_STORAGE_KEY, LAYER_DATA_SOURCES, type MapLayerKey } from './map-layer-defaults';
import { setupMapSection } from './map-section';
import { getAllSourceNames, getLocalizedPanelName } from './panel-layout';
import { PANELS_STORAGE_KEY, mergePanelSettings, resetStoredSettings } from './startup-settings';
import { getDefaultPanels } from './panel-catalogue';
import { saveToStorage } from './runtime-seam';
import { showToast } from './toast';
import { toggleTheme } from './theme';
import { UnifiedSettings } from './unified-settings';
import { buildShareUrl, parseUrlState } from './url-state';
import { SITE_VARIANT, isVariant, type Variant } from './variant';

export const IDLE_PAUSE_MS = 120_000;

export interface EventHandlerCallbacks {
  updateSearchIndex(): void;
  openSearch(): void;
  loadAllData(): Promise<void>;
  loadDataForLayer(layer: string): void;
  waitForAisData(): void;
  syncDataFreshnessWithLayers(): void;
  flushStaleRefreshes(): void;
  setHiddenSince(time: number): void;
  applyPanelSettings(): void;
  setSourceEnabled?(sourceId: string, enabled: boolean): void;
}

export class EventHandlers {
  private readonly variant: Variant;
  private readonly cleanups: Array<() => void> = [];
  private clockTimer: ReturnType<typeof setInterval> | undefined;
  private idleTimer: ReturnType<typeof setTimeout> | undefined;
  private readonly urlSync = debounce(() => this.syncUrlState(), 250);
  private statusPanel: GenericModule | null = null;

  constructor(private readonly ctx: AppContext, private readonly callbacks: EventHandlerCallbacks, variant: Variant = SITE_VARIANT) {
    this.variant = variant;
  }

  init(): void {
    this.setupEventListeners();
    this.setupIdleDetection();
  }

  private on<T extends Event = Event>(target: EventTarget, type: string, fn: (event: T) => void, opts?: AddEventListenerOptions): void {
    const listener = fn as EventListener;
    target.addEventListener(type, listener, opts);
    this.cleanups.push(() => target.removeEventListener(type, listener, opts));
  }

  private find<T extends HTMLElement = HTMLElement>(selector: string): T | null {
    return this.ctx.container.querySelector<T>(selector);
  }

  startHeaderClock(): void {
    const clock = this.find('#headerClock');
    if (!clock) return;
    const tick = () => {
      if (this.ctx.isDestroyed) return;
      clock.textContent = new Date().toUTCString().replace('GMT', 'UTC');
    };
    tick();
    this.clockTimer = setInterval(tick, 1000);
  }

  setupMobileWarning(): void {
    if (!this.ctx.isMobile) return;
    try { if (localStorage.getItem('ov-mobile-warning-dismissed') === '1') return; } catch { /* show it */ }
    const banner = h('div', { className: 'mobile-warning', role: 'note' },
      h('span', null, t('app.mobileWarning')),
      h('button', {
        type: 'button', className: 'btn-secondary',
        onclick: () => {
          banner.remove();
          try { localStorage.setItem('ov-mobile-warning-dismissed', '1'); } catch { /* once per start then */ }
        },
      }, t('app.dismiss')));
    document.body.append(banner);
    this.ctx.mobileWarningModal = { destroy: () => banner.remove() };
  }

  setupStatusPanel(): void {
    const factory = getAppModuleFactory('statusPanel');
    const mount = this.find('#statusPanelMount');
    if (!factory || !mount) return;
    this.statusPanel = factory(this.ctx, mount);
    this.ctx.statusPanel = this.statusPanel as unknown as AppContext['statusPanel'];
  }

  setupExportPanel(): void {
    const mount = this.find('#exportMount');
    if (!mount) return;
    const menu = h('div', { className: 'export-menu', role: 'menu', hidden: true },
      h('button', { type: 'button', role: 'menuitem', dataset: { format: 'csv' }, onclick: () => this.exportData('csv') }, t('header.exportCsv')),
      h('button', { type: 'button', role: 'menuitem', dataset: { format: 'json' }, onclick: () => this.exportData('json') }, t('header.exportJson')));
    const button = h('button', {
      type: 'button', className: 'header-btn export-btn', title: t('header.exportData'), 'aria-label': t('header.exportData'), 'aria-haspopup': 'menu',
      onclick: (event: Event) => { event.stopPropagation(); menu.hidden = !menu.hidden; },
    }, '⬇');
    mount.append(button, menu);
    this.on(document, 'click', (event) => { if (!mount.contains(event.target as Node)) menu.hidden = true; });
    this.on<KeyboardEvent>(document, 'keydown', (event) => { if (event.key === 'Escape') menu.hidden = true; });
    this.ctx.exportPanel = { destroy: () => mount.replaceChildren() };
  }

  exportData(format: 'csv' | 'json'): void {
    const record = buildExportRecord(this.ctx);
    if (format === 'csv') downloadText(toCsv(record), exportFileName('csv'), 'text/csv');
    else downloadText(toJson(record), exportFileName('json'), 'application/json');
    const menu = this.find('.export-menu');
    if (menu) menu.hidden = true;
  }

  setupUnifiedSettings(): void {
    const { ctx } = this;
    const settings = new UnifiedSettings({
      variant: this.variant,
      isDesktopApp: ctx.isDesktopApp,
      getPanelSettings: () => ctx.panelSettings,
      togglePanel: (id) => {
        const setting = ctx.panelSettings[id];
        if (!setting) return;
        setting.enabled = !setting.enabled;
        saveToStorage(PANELS_STORAGE_KEY, ctx.panelSettings);
        this.applyPanelSettings();
      },
      getDisabledSources: () => ctx.disabledSources,
      toggleSource: (name) => {
        if (ctx.disabledSources.has(name)) ctx.disabledSources.delete(name);
        else ctx.disabledSources.add(name);
        saveDisabledSources(localStorage, ctx.disabledSources);
      },
      setSourcesEnabled: (names, enabled) => {
        for (const name of names) {
          if (enabled) ctx.disabledSources.delete(name);
          else ctx.disabledSources.add(name);
        }
        saveDisabledSources(localStorage, ctx.disabledSources);
      },
      getAllSourceNames: () => getAllSourceNames(this.variant),
      getLocalizedPanelName: (id, name) => getLocalizedPanelName(id, name, this.variant),
    });
    this.find('#settingsMount')?.append(settings.getButton());
    ctx.unifiedSettings = settings as unknown as AppContext['unifiedSettings'];
  }

  applyPanelSettings(): void {
    this.callbacks.applyPanelSettings();
  }

  /** Layer switches made on the map: stored, reflected in the URL and in what the data loader fetches. */
  onLayerChange(layer: MapLayerKey, enabled: boolean, origin = 'map'): void {
    console.log(`[App.onLayerChange] ${layer} ${enabled} ${origin}`);
    this.ctx.mapLayers[layer] = enabled;
    saveToStorage(LAYERS_STORAGE_KEY, this.ctx.mapLayers);
    // At once, not debounced: a reload right after a toggle must not bring back the old layers from the URL.
    this.urlSync.cancel();
    this.syncUrlState();
    for (const source of LAYER_DATA_SOURCES[layer] ?? []) this.callbacks.setSourceEnabled?.(source, enabled);
    if (layer === 'ais' && enabled) this.callbacks.waitForAisData();
    else if (enabled) this.callbacks.loadDataForLayer(layer);
  }

  /** Layer toggles on the map go through onLayerChange; the cyber-threat toggle is never offered. */
  setupMapLayerHandlers(): void {
    const map = this.ctx.map as (AppContext['map'] & {
      setOnLayerChange?: (cb: (key: MapLayerKey, on: boolean, source: string) => void) => void;
      hideLayerToggle?: (key: MapLayerKey) => void;
    }) | null;
    map?.setOnLayerChange?.((key, on, source) => this.onLayerChange(key, on, source));
    map?.hideLayerToggle?.('cyberThreats');
  }

  setupUrlStateSync(): void {
    const map = this.ctx.map as (AppContext['map'] & { onStateChange?: (cb: () => void) => void }) | null;
    map?.onStateChange?.(() => this.urlSync());
    this.urlSync();
  }

  getShareUrl(): string {
    const state = this.ctx.map?.getState?.();
    const select = this.find<HTMLSelectElement>('#regionSelect');
    const briefOpen = Boolean((this.ctx.countryBriefPage as { isVisible?: () => boolean } | null)?.isVisible?.());
    return buildShareUrl(`${location.origin}${location.pathname}`, {
      center: state?.center ?? null,
      zoom: state?.zoom ?? 1,
      view: state?.view ?? (select?.value as RegionView | undefined),
      timeRange: this.ctx.currentTimeRange,
      layers: this.ctx.mapLayers,
      country: briefOpen ? ((this.ctx.countryBriefPage as { getCode?: () => string } | null)?.getCode?.() ?? null) : null,
    });
  }

  syncUrlState(): void {
    if (this.ctx.isDestroyed) return;
    try {
      history.replaceState(history.state, '', this.getShareUrl());
    } catch { /* some embeddings refuse history writes */ }
    const view = this.ctx.map?.getState?.().view;
    const select = this.find<HTMLSelectElement>('#regionSelect');
    if (select && view) select.value = view;
  }

  showToast(message: string): void {
    showToast(message);
  }

  private setupEventListeners(): void {
    const { ctx } = this;
    const search = this.find('#searchBtn');
    if (search) this.on(search, 'click', () => { this.callbacks.updateSearchIndex(); this.callbacks.openSearch(); });

    const copy = this.find('#copyLinkBtn');
    if (copy) this.on(copy, 'click', () => { void this.copyShareLink(copy); });

    this.on<StorageEvent>(window, 'storage', (event) => this.onStorage(event));

    const themeBtn = this.find('#themeToggle');
    const drawThemeIcon = () => { if (themeBtn) themeBtn.textContent = document.documentElement.dataset.theme === 'light' ? '☾' : '☀'; };
    drawThemeIcon();
    if (themeBtn) this.on(themeBtn, 'click', () => { toggleTheme(this.variant); drawThemeIcon(); });

    for (const option of ctx.container.querySelectorAll<HTMLElement>('.variant-option')) {
      this.on(option, 'click', () => {
        const chosen = option.dataset.variant;
        if (!isVariant(chosen) || chosen === this.variant) return;
        // The switch is the variant change the start-up reset exists for: reset, then store the variant, so
        // the new variant starts from its own panels and layers. The address loses its view query, whose
        // layer list is the old variant's and would otherwise replace the new defaults.
        if (resetStoredSettings(localStorage, chosen)) location.replace(location.pathname);
      });
    }

    const region = this.find<HTMLSelectElement>('#regionSelect');
    if (region) this.on(region, 'change', () => { ctx.map?.setView?.(region.value as RegionView); this.urlSync(); });

    const fullscreen = this.find('#fullscreenBtn');
    if (fullscreen) this.on(fullscreen, 'click', () => {
      if (document.fullscreenElement) void document.exitFullscreen?.();
      else void document.documentElement.requestFullscreen?.().catch(() => {});
    });

    const tv = this.find('#tvModeBtn');
    if (tv) this.on(tv, 'click', () => (ctx.tvMode as { toggle?: () => void } | null)?.toggle?.());

    this.on(window, 'resize', () => ctx.map?.render?.());
    const section = this.find('#mapSection');
    if (section) this.cleanups.push(setupMapSection(section, () => ctx.map?.render?.()));

    this.on(document, 'visibilitychange', () => {
      if (document.hidden) {
        document.body.classList.add('animations-paused');
        this.callbacks.setHiddenSince(Date.now());
      } else {
        this.resetIdle();
        this.callbacks.flushStaleRefreshes();
      }
    });

    this.on(window, 'focal-points-ready', () => {
      (ctx.panels.cii as unknown as { refresh?: (force: boolean) => void } | undefined)?.refresh?.(true);
    });

    if (ctx.isDesktopApp) this.on(document, 'click', createExternalLinkHandler() as (e: Event) => void, { capture: true });

    // Keyboard: "/" or Ctrl/Cmd+K opens search; "," opens settings.
    this.on<KeyboardEvent>(document, 'keydown', (event) => {
      const target = event.target as HTMLElement | null;
      if (target?.closest('input, textarea, select, [contenteditable="true"]')) return;
      if ((event.key === 'k' && (event.metaKey || event.ctrlKey)) || event.key === '/') {
        event.preventDefault();
        this.callbacks.updateSearchIndex();
        this.callbacks.openSearch();
      } else if (event.key === ',' && !event.metaKey && !event.ctrlKey) {
        (ctx.unifiedSettings as unknown as UnifiedSettings | null)?.open();
      }
    });
  }

  private async copyShareLink(button: HTMLElement): Promise<void> {
    const url = this.getShareUrl();
    const former = button.textContent;
    let ok = false;
    try {
      await navigator.clipboard.writeText(url);
      ok = true;
    } catch {
      const area = h('textarea', { style: 'position:fixed;opacity:0', 'aria-hidden': 'true' });
      area.value = url;
      document.body.append(area);
      area.select();
      try { ok = document.execCommand('copy'); } catch { ok = false; }
      area.remove();
    }
    button.textContent = ok ? t('common.copied') : t('common.copyFailed');
    button.classList.add('copied');
    setTimeout(() => {
      button.textContent = former;
      button.classList.remove('copied');
    }, 1500);
  }

  /** Settings changed in another window of the app. */
  private onStorage(event: StorageEvent): void {
    const { ctx } = this;
    if (event.key === PANELS_STORAGE_KEY) {
      // A cleared or unreadable value is not a new setting: keep what is shown.
      if (event.newValue === null) return;
      let parsed: unknown;
      try { parsed = JSON.parse(event.newValue); } catch { return; }
      if (!parsed || typeof parsed !== 'object' || Array.isArray(parsed)) return;
      ctx.panelSettings = mergePanelSettings(getDefaultPanels(this.variant), parsed);
      this.applyPanelSettings();
      (ctx.unifiedSettings as unknown as UnifiedSettings | null)?.refreshPanelToggles();
    } else if (event.key === 'orvane-live-channels') {
      (ctx.panels['live-news'] as unknown as { reloadChannels?: () => void } | undefined)?.reloadChannels?.();
    } else if (event.key === 'orvane-disabled-feeds') {
      ctx.disabledSources = loadDisabledSources(localStorage);
    }
  }

  private setupIdleDetection(): void {
    for (const type of ['mousedown', 'keydown', 'scroll', 'touchstart', 'mousemove']) {
      this.on(document, type, () => this.resetIdle(), { passive: true });
    }
    this.resetIdle();
  }

  private resetIdle(): void {
    const { ctx } = this;
    if (ctx.isIdle || document.body.classList.contains('animations-paused')) {
      ctx.isIdle = false;
      document.body.classList.remove('animations-paused');
    }
    if (this.idleTimer !== undefined) clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(() => {
      if (ctx.isDestroyed || document.hidden) return;
      ctx.isIdle = true;
      document.body.classList.add('animations-paused');
      console.log('[App] User idle - pausing animations to save resources');
    }, IDLE_PAUSE_MS);
  }

  /** URL state parsed again after the layout exists (deep-link country). */
  parseCurrentUrl() {
    return parseUrlState(location.search, this.ctx.mapLayers);
  }

  destroy(): void {
    for (const cleanup of this.cleanups.splice(0)) cleanup();
    this.urlSync.cancel();
    if (this.clockTimer !== undefined) clearInterval(this.clockTimer);
    if (this.idleTimer !== undefined) clearTimeout(this.idleTimer);
    this.statusPanel?.destroy();
    (this.ctx.unifiedSettings as unknown as UnifiedSettings | null)?.destroy();
    this.ctx.exportPanel?.destroy?.();
    this.ctx.mobileWarningModal?.destroy?.();
  }
}

export type { MapLayerKey };
