// The page skeleton and the panel grid: creates every panel of the variant, orders the grid (stored order
// completed with new panels), lets the user reorder by dragging, and shows or hides panels by their settings.
import { getCurrentLanguage, hasTranslation, t } from '../i18n';
import { getFeedCatalogue, getIntelSources } from '../news/feeds';
import { h } from './dom';
import type { AppContext } from './app-context';
import {
  getLazyPanelLoader, getMapFactory, getNewsPanelFactory, getPanelFactory, type LayoutCallbacks, type PanelFactoryArgs,
} from './app-modules';
import { createLazyPanel } from './lazy-panel';
import { buildHeader, buildMapSection } from './header';
import { connectHeaderStatus } from './header-status';
import { dataFreshness } from './freshness';
import { computeGridOrder } from './grid-order';
import { Panel } from './panel';
import { getCatalogueIds, getDefaultPanels, RUNTIME_CONFIG_PANEL_ID } from './panel-catalogue';
import { loadFromStorage, saveToStorage } from './runtime-seam';
import { CriticalBanner } from './critical-banner';
import { makeDraggable } from './panel-drag';
import { SITE_VARIANT, type Variant } from './variant';

/** Categories that always get a news panel (shown only where the variant's grid order lists them). */
export const NEWS_PANEL_CATEGORIES = [
  'politics', 'tech', 'finance', 'gov', 'intel', 'middleeast', 'layoffs', 'ai', 'startups', 'vcblogs', 'regionalStartups',
  'unicorns', 'accelerators', 'funding', 'producthunt', 'security', 'policy', 'hardware', 'cloud', 'dev', 'github', 'ipo',
  'thinktanks', 'africa', 'latam', 'asia', 'energy',
];

/**
 * Data panels the layout always creates (quotes, indicators, predictions, monitors). A feed group of the same
 * name gets its news panel under "<group>-news" even while the data panel's module is not loaded yet, so that
 * news never fills a data panel.
 */
export const DATA_PANEL_IDS: ReadonlySet<string> = new Set([
  'heatmap', 'markets', 'monitors', 'commodities', 'polymarket', 'crypto', 'economic', 'trade-policy', 'supply-chain',
]);

/** "strategic-posture" → "strategicPosture". */
export function toCamelCase(id: string): string {
  return id.replace(/-([a-z])/g, (_m, c: string) => c.toUpperCase());
}

/**
 * The translated panel name, or the given default when there is no translation. In English the variant's own
 * catalogue name wins: one id names different panels per variant ("regulation" is AI regulation in the
 * technology variant and financial regulation in the finance variant), and one English text cannot say both.
 */
export function getLocalizedPanelName(id: string, defaultName: string, variant: Variant = SITE_VARIANT): string {
  if (getCurrentLanguage() === 'en') {
    const catalogueName = getDefaultPanels(variant)[id]?.name;
    if (catalogueName) return catalogueName;
  }
  const key = id === RUNTIME_CONFIG_PANEL_ID ? 'modals.runtimeConfig.title' : `panels.${toCamelCase(id)}`;
  return hasTranslation(key) ? t(key) : defaultName;
}

/** Every feed name of the variant's feed set and intel list, once each, in the locale's collation. */
export function getAllSourceNames(variant: Variant = SITE_VARIANT): string[] {
  const names = new Set<string>();
  for (const feeds of Object.values(getFeedCatalogue(variant))) for (const feed of feeds) names.add(feed.name);
  for (const feed of getIntelSources(variant)) names.add(feed.name);
  return [...names].sort((a, b) => a.localeCompare(b));
}

/** A panel whose data module has not been connected: shows a quiet notice once the first load is over. */
export class PlaceholderPanel extends Panel {
  markUnconnected(): void {
    this.setContentNodes(h('div', { className: 'panel-empty' }, t('components.panel.notConnected')));
  }
}

export class PanelLayout {
  private readonly variant: Variant;
  private readonly cleanups: Array<() => void> = [];
  private banner: CriticalBanner | null = null;
  private grid: HTMLElement | null = null;

  constructor(private readonly ctx: AppContext, private readonly callbacks: LayoutCallbacks, variant: Variant = SITE_VARIANT) {
    this.variant = variant;
  }

  init(): void {
    this.renderLayout();
  }

  renderLayout(): void {
    const { ctx } = this;
    const header = buildHeader({
      variant: this.variant,
      isDesktop: ctx.isDesktopApp,
      beta: readBetaMode(),
      region: ctx.isMobile ? ctx.resolvedLocation : 'global',
    });
    const mapSection = buildMapSection(this.variant);
    this.grid = h('div', { id: 'panelsGrid', className: 'panels-grid' });
    ctx.container.textContent = '';
    ctx.container.append(header, h('main', { className: 'main-content' }, mapSection, this.grid));
    const indicator = header.querySelector<HTMLElement>('.status-indicator');
    if (indicator) this.cleanups.push(connectHeaderStatus(indicator, dataFreshness));
    this.banner = new CriticalBanner(header, (lat, lon, zoom) => ctx.map?.setCenter?.(lat, lon, zoom));
    this.createPanels();
    if (ctx.isMobile) this.setupMobileMapToggle(mapSection);
  }

  createPanels(): void {
    const { ctx } = this;
    this.createMap();
    const defaults = getDefaultPanels(this.variant);
    const titleOf = (id: string) => getLocalizedPanelName(id, ctx.panelSettings[id]?.name ?? defaults[id]?.name ?? capitalize(id), this.variant);
    const args = (id: string): PanelFactoryArgs => ({ ctx, id, title: titleOf(id), callbacks: this.callbacks });

    const add = (id: string, panel: Panel | null) => {
      if (!panel || ctx.panels[id]) return;
      ctx.panels[id] = panel;
    };
    const newsFactory = getNewsPanelFactory();
    const addNews = (id: string) => {
      if (ctx.panels[id]) return;
      const panel = newsFactory?.(args(id)) ?? new PlaceholderPanel({ id, title: titleOf(id), showCount: true });
      ctx.panels[id] = panel;
      ctx.newsPanels[id] = panel;
    };

    for (const category of NEWS_PANEL_CATEGORIES) addNews(category);
    // Registered panels for every catalogue id (markets, heatmap, monitors, the analyses...).
    const catalogue = getCatalogueIds(this.variant).filter((id) => id !== 'map');
    const extra = ctx.isDesktopApp ? [RUNTIME_CONFIG_PANEL_ID] : [];
    for (const id of [...catalogue, ...extra]) {
      const factory = getPanelFactory(id);
      if (factory) add(id, factory(args(id)));
      const lazy = factory ? undefined : getLazyPanelLoader(id);
      if (lazy) add(id, createLazyPanel(args(id), lazy, (real) => this.adoptLoadedPanel(id, real)));
    }
    // Remaining feed groups of the variant get a news panel; "-news" when a data panel holds the group's id.
    for (const group of Object.keys(getFeedCatalogue(this.variant))) {
      if (ctx.newsPanels[group] || ctx.newsPanels[`${group}-news`]) continue;
      addNews(ctx.panels[group] || DATA_PANEL_IDS.has(group) ? `${group}-news` : group);
    }
    // Desktop panels outside the catalogue (the full variant's situation deduction) are made with the layout, so
    // a pre-fill event sent by another panel always finds its listener; one that fails to build is left out.
    const desktopExtras = ctx.isDesktopApp && this.variant === 'full' ? ['deduction'] : [];
    for (const id of desktopExtras) {
      try {
        add(id, getPanelFactory(id)?.(args(id)) ?? null);
      } catch (error) {
        console.warn(`[App] Panel ${id} could not be created:`, error);
      }
    }
    // Catalogue panels without a module yet still take their place in the grid.
    for (const id of [...catalogue, ...extra]) {
      if (!ctx.panels[id]) add(id, new PlaceholderPanel({ id, title: titleOf(id) }));
    }

    const order = computeGridOrder(this.variant, getCatalogueIds(this.variant), this.getSavedPanelOrder(), ctx.isDesktopApp);
    // Feed groups outside the catalogue are fetched for every load, so their headlines get a place too: after
    // the catalogue panels, in the order the user last left them.
    // (The positive variant shows its feeds in its own panels.)
    const groupPanels = this.variant === 'happy' ? [] : Object.keys(getFeedCatalogue(this.variant))
      .map((group) => (ctx.newsPanels[group] ? group : `${group}-news`))
      .filter((id) => ctx.newsPanels[id] && !order.includes(id));
    const saved = this.getSavedPanelOrder() ?? [];
    const rank = (id: string) => { const k = saved.indexOf(id); return k < 0 ? Infinity : k; };
    order.push(...desktopExtras.filter((id) => ctx.panels[id] && !order.includes(id)), ...groupPanels.sort((a, b) => rank(a) - rank(b)));
    for (const id of order) {
      const panel = ctx.panels[id];
      if (!panel || !this.grid) continue;
      this.cleanups.push(makeDraggable(panel.getElement(), this.grid, () => this.savePanelOrder()));
      this.grid.append(panel.getElement());
    }
    this.applyPanelSettings();
    this.applyInitialUrlState();
  }

  /** A panel loaded on first view takes its stand-in's entry and can be dragged like the others. */
  private adoptLoadedPanel(id: string, real: Panel): void {
    const { ctx } = this;
    if (ctx.isDestroyed) return;
    ctx.panels[id] = real;
    if (this.grid && real.getElement().parentElement === this.grid) {
      this.cleanups.push(makeDraggable(real.getElement(), this.grid, () => this.savePanelOrder()));
    }
  }

  private createMap(): void {
    const { ctx } = this;
    const container = ctx.container.querySelector<HTMLElement>('#mapContainer');
    if (!container) return;
    const factory = getMapFactory();
    if (!factory) {
      container.append(h('div', { className: 'map-placeholder' }, h('div', { className: 'map-placeholder-grid' })));
      return;
    }
    try {
      ctx.map = factory(container, {
        zoom: ctx.isMobile ? 2.5 : 1,
        view: ctx.isMobile ? ctx.resolvedLocation : 'global',
        layers: ctx.mapLayers,
        timeRange: '7d',
      }, ctx);
      ctx.currentTimeRange = ctx.map.getState?.().timeRange ?? ctx.currentTimeRange;
    } catch (error) {
      console.error('[App] Map failed to start:', error);
      container.append(h('div', { className: 'map-placeholder' }, t('app.mapUnavailable')));
    }
  }

  /** Shows or hides each panel by its setting; the map section follows the setting "map". */
  applyPanelSettings(): void {
    const { ctx } = this;
    for (const [id, panel] of Object.entries(ctx.panels)) {
      const setting = ctx.panelSettings[id];
      if (setting) panel.toggle(setting.enabled);
    }
    const mapSection = ctx.container.querySelector<HTMLElement>('#mapSection');
    mapSection?.classList.toggle('hidden', ctx.panelSettings.map?.enabled === false);
  }

  applyInitialUrlState(): void {
    const { ctx } = this;
    const state = ctx.initialUrlState;
    const map = ctx.map;
    if (map) {
      if (state.view) map.setView?.(state.view);
      if (state.timeRange) {
        (map.setTimeRange as ((r: string) => void) | undefined)?.call(map, state.timeRange);
        ctx.currentTimeRange = state.timeRange;
      }
      if (state.layers) {
        ctx.mapLayers = state.layers;
        saveToStorage('orvane-layers', state.layers);
        (map.setLayers as ((l: unknown) => void) | undefined)?.call(map, state.layers);
      }
      const zoom = state.zoom ?? map.getState?.().zoom ?? 1;
      if (state.lat !== undefined && state.lon !== undefined) {
        if (zoom > 2) map.setCenter?.(state.lat, state.lon, zoom);
      } else if (!state.view && state.zoom !== undefined) map.setZoom?.(state.zoom);
    } else if (state.timeRange) ctx.currentTimeRange = state.timeRange;
    const select = ctx.container.querySelector<HTMLSelectElement>('#regionSelect');
    const view = map?.getState?.().view ?? state.view;
    if (select && view) select.value = view;
  }

  savePanelOrder(): void {
    if (!this.grid) return;
    const order = [...this.grid.querySelectorAll<HTMLElement>(':scope > .panel')].map((el) => el.dataset.panel).filter(Boolean);
    saveToStorage(this.ctx.PANEL_ORDER_KEY, order);
  }

  getSavedPanelOrder(): string[] | null {
    const order = loadFromStorage<unknown>(this.ctx.PANEL_ORDER_KEY, null);
    return Array.isArray(order) ? order.filter((id): id is string => typeof id === 'string') : null;
  }

  renderCriticalBanner(postures: unknown[]): void {
    this.banner?.render(postures, this.ctx.isMobile);
  }

  getLocalizedPanelName(id: string, defaultName: string): string {
    return getLocalizedPanelName(id, defaultName, this.variant);
  }

  getAllSourceNames(): string[] {
    return getAllSourceNames(this.variant);
  }

  /** After the first load: panels no module has claimed say so instead of loading forever. */
  markUnconnectedPanels(): void {
    for (const panel of Object.values(this.ctx.panels)) if (panel instanceof PlaceholderPanel) panel.markUnconnected();
  }

  private setupMobileMapToggle(section: HTMLElement): void {
    const collapsed = loadFromStorage<unknown>('mobile-map-collapsed', true) !== false;
    section.classList.toggle('collapsed', collapsed);
    const toggle = h('button', {
      type: 'button', className: 'map-collapse-toggle', 'aria-expanded': collapsed ? 'false' : 'true', title: t('app.collapseMap'),
      onclick: () => {
        const now = !section.classList.contains('collapsed');
        section.classList.toggle('collapsed', now);
        toggle.setAttribute('aria-expanded', now ? 'false' : 'true');
        saveToStorage('mobile-map-collapsed', now);
        if (!now) window.dispatchEvent(new Event('resize'));
      },
    }, '▾');
    section.querySelector('.map-title')?.after(toggle);
  }

  destroy(): void {
    for (const cleanup of this.cleanups.splice(0)) cleanup();
    this.banner?.destroy();
    this.banner = null;
    for (const panel of Object.values(this.ctx.panels)) panel.destroy();
  }
}

function capitalize(id: string): string {
  return id.charAt(0).toUpperCase() + id.slice(1);
}

function readBetaMode(): boolean {
  try { return localStorage.getItem('orvane-beta-mode') === 'true'; } catch { return false; }
}
