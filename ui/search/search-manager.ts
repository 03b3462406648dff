// Fills the palette's sources from the application state and carries out what the user picks: scrolling to
// panels and headlines, map views, layer sets, theme, fullscreen, settings, time range, country briefs.
import { t } from '../i18n';
import type { AppContext, RegionView, TimeRange } from '../app/app-context';
import { saveToStorage } from '../app/runtime-seam';
import { applyTheme } from '../app/theme';
import { SITE_VARIANT } from '../app/variant';
import { LAYERS_STORAGE_KEY, isMapLayerKey, type MapLayers } from '../app/map-layer-defaults';
import { LAYER_ALIASES, LAYER_PRESETS, type PaletteCommand } from './commands';
import { SearchModal } from './search-modal';
import { countryItems, countryName } from './countries';
import { DATASET_ACTIONS, datasetSources } from './dataset-sources';
import type { SearchResult } from './search-index';
import './search.css';

const FLASH_MS = 1500;
const NEWS_LIMIT = 500;

export function scrollToPanel(id: string): void {
  const el = document.querySelector<HTMLElement>(`[data-panel="${id.replace(/["\\]/g, '')}"]`);
  if (!el) return;
  el.scrollIntoView?.({ behavior: 'smooth', block: 'center' });
  el.classList.add('flash-highlight');
  setTimeout(() => el.classList.remove('flash-highlight'), FLASH_MS);
}

function hintFor(variant: string): string {
  if (variant === 'tech') return t('modals.search.hintTech');
  if (variant === 'finance') return t('modals.search.hintFinance');
  if (variant === 'happy') return t('modals.search.hintHappy');
  return t('modals.search.hint');
}

export class SearchManager {
  readonly modal: SearchModal;
  constructor(private readonly ctx: AppContext, private readonly callbacks: { openCountryBriefByCode(code: string, name?: string): void }) {
    this.modal = new SearchModal(document.body, { placeholder: t('modals.search.placeholder'), hint: hintFor(SITE_VARIANT) });
    this.modal.setOnSelect((r) => this.handleResult(r));
    this.modal.setOnCommand((c) => this.handleCommand(c));
    ctx.searchModal = this.modal as unknown as AppContext['searchModal'];
  }

  init(): void {
    this.modal.setActivePanels(Object.keys(this.ctx.panels));
    for (const [type, items] of datasetSources(SITE_VARIANT)) this.modal.registerSource(type, items);
    this.updateSearchIndex();
  }

  destroy(): void {
    this.modal.close();
  }

  /** The shell's button and shortcut (outside inputs) land here and toggle; inside its input the palette closes itself. */
  open(): void {
    this.modal.setActivePanels(Object.keys(this.ctx.panels));
    this.modal.toggle();
  }

  updateSearchIndex(): void {
    const { ctx } = this;
    this.modal.registerSource('country', countryItems());
    this.modal.registerSource('news', ctx.allNews.slice(0, NEWS_LIMIT).map((n) => ({ id: n.link, title: n.title, subtitle: n.source, data: n })));
    if (ctx.latestPredictions.length) {
      this.modal.registerSource('prediction', ctx.latestPredictions.map((p) => ({
        id: p.title, title: p.title, subtitle: typeof p.yesPrice === 'number' ? t('modals.search.palette.subtitles.probability', { value: Math.round(p.yesPrice) }) : undefined, data: p,
      })));
    }
    if (ctx.latestMarkets.length) {
      this.modal.registerSource('market', ctx.latestMarkets.map((m) => ({
        id: m.symbol, title: m.name ? `${m.symbol} - ${m.name}` : m.symbol, subtitle: typeof m.price === 'number' ? `$${m.price.toFixed(2)}` : t('modals.search.palette.subtitles.priceUnavailable'), data: m,
      })));
    }
  }

  private handleResult(result: SearchResult): void {
    const { type, item } = result;
    if (type === 'news') {
      scrollToPanel('politics');
      setTimeout(() => {
        const row = [...document.querySelectorAll<HTMLElement>('[data-news-id]')].find((el) => el.dataset.newsId === item.id);
        if (!row) return;
        row.scrollIntoView?.({ behavior: 'smooth', block: 'center' });
        row.classList.add('flash-highlight');
        setTimeout(() => row.classList.remove('flash-highlight'), FLASH_MS);
      }, 100);
    } else if (type === 'market' || type === 'prediction') scrollToPanel(type === 'market' ? 'markets' : 'polymarket');
    else if (type === 'country') this.callbacks.openCountryBriefByCode(item.id, countryName(item.id));
    else if (type === 'techevent') this.showOnMap('techEvents');
    else if (DATASET_ACTIONS[type]) this.runMapAction(type, item);
    else this.ctx.map?.setView?.('global');
  }

  private showOnMap(layer: string): void {
    this.ctx.map?.setView?.('global');
    if (isMapLayerKey(layer) && !this.ctx.mapLayers[layer]) this.storeLayers({ ...this.ctx.mapLayers, [layer]: true });
  }

  /** A dataset item: the global view, its layer on, then (once the layer is drawn) its pop-up or its place. */
  private runMapAction(type: string, item: SearchResult['item']): void {
    const action = DATASET_ACTIONS[type]!;
    const map = this.ctx.map as (AppContext['map'] & Record<string, unknown>) | null;
    map?.setView?.('global');
    if (action.layer) this.showOnMap(action.layer);
    setTimeout(() => {
      if (this.ctx.isDestroyed) return;
      const trigger = action.trigger ? map?.[action.trigger] : undefined;
      if (typeof trigger === 'function') (trigger as (id: string) => void).call(map, item.id);
      const at = item.data as { lat?: number; lon?: number } | undefined;
      if (action.centre && typeof at?.lat === 'number' && typeof at.lon === 'number') map?.setCenter?.(at.lat, at.lon, 4);
    }, 300);
  }

  handleCommand(command: PaletteCommand): void {
    const [kind, arg = ''] = command.id.split(':') as [string, string?];
    const map = this.ctx.map;
    if (kind === 'nav') map?.setView?.(arg as RegionView);
    else if (kind === 'layers') this.applyLayerSet(arg);
    else if (kind === 'layer') this.flipLayer(LAYER_ALIASES[arg] ?? arg);
    else if (kind === 'panel') scrollToPanel(arg);
    else if (kind === 'view') {
      if (arg === 'dark' || arg === 'light') applyTheme(arg, SITE_VARIANT);
      else if (arg === 'fullscreen') void (document.fullscreenElement ? document.exitFullscreen?.() : document.documentElement.requestFullscreen?.())?.catch(() => {});
      else if (arg === 'settings') (this.ctx.unifiedSettings as unknown as { open?(): void } | null)?.open?.();
      else if (arg === 'refresh') location.reload();
    } else if (kind === 'time') {
      this.ctx.currentTimeRange = arg as TimeRange;
      (map?.setTimeRange as ((r: string) => void) | undefined)?.call(map, arg);
    } else if (kind === 'country') this.callbacks.openCountryBriefByCode(arg, countryName(arg));
  }

  private storeLayers(layers: MapLayers): void {
    this.ctx.mapLayers = layers;
    saveToStorage(LAYERS_STORAGE_KEY, layers);
    const map = this.ctx.map;
    (map?.setLayers as ((l: MapLayers) => void) | undefined)?.call(map, layers);
  }

  private applyLayerSet(name: string): void {
    const keys = Object.keys(this.ctx.mapLayers) as Array<keyof MapLayers>;
    const preset = LAYER_PRESETS[name];
    if (name !== 'all' && name !== 'none' && !preset) return;
    const next = Object.fromEntries(keys.map((k) => [k, name === 'all' || (preset?.includes(k) ?? false)])) as MapLayers;
    this.storeLayers(next);
  }

  private flipLayer(key: string): void {
    if (!isMapLayerKey(key) || !(key in this.ctx.mapLayers)) return;
    // The map's own toggle reports the change like a click on the layer list: stored, in the address, and the
    // layer's data loaded now (a layer off at start would otherwise stay empty until its next refresh).
    const toggle = this.ctx.map?.toggleLayer as ((k: string) => void) | undefined;
    if (toggle) toggle.call(this.ctx.map, key);
    else this.storeLayers({ ...this.ctx.mapLayers, [key]: !this.ctx.mapLayers[key] });
  }
}
