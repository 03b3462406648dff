// The map's own controls, shared by both maps: zoom and view, time range, the layer toggles with their guide,
// and the legend. Pure DOM around callbacks; the maps own the state.
import { h, replaceChildren, sanitizeUrl } from '../app/dom';
import { t } from '../i18n';
import type { Variant } from '../app/variant';
import { LAYER_INFO, VARIANT_GUIDE, VARIANT_LEGEND, VARIANT_TOGGLES } from './layer-registry';
import { TIME_RANGES, VIEW_KEYS, type MapLayerKey, type MapLayers, type RegionView, type TimeRange } from './map-config';
import type { Theme } from './deck-layers';

export interface MapControlCallbacks {
  onToggle(key: MapLayerKey, on: boolean): void;
  onTimeRange(range: TimeRange): void;
  onView(view: RegionView): void;
  onZoom(delta: number): void;
}

/**
 * The attribution line: the bundled boundaries for the local basemap, or the tile service's credits with links
 * to their attribution pages (opened outside the app by the shell's external-link handler).
 */
export function basemapAttribution(remote: boolean): (Node | string)[] {
  if (!remote) return [t('components.deckgl.attributionLocal')];
  const link = (href: string, text: string) => h('a', { href: sanitizeUrl(href), target: '_blank', rel: 'noopener noreferrer' }, text);
  return ['© ', link('https://carto.com/attributions', 'CARTO'), ' © ', link('https://www.openstreetmap.org/copyright', 'OpenStreetMap'), ' contributors'];
}

export class MapControls {
  private readonly toggles = new Map<MapLayerKey, { row: HTMLElement; box: HTMLInputElement }>();
  /** What the last ready report said about each layer's data. */
  private readonly hadData = new Map<MapLayerKey, boolean>();
  private readonly timeButtons = new Map<TimeRange, HTMLButtonElement>();
  private readonly viewSelect: HTMLSelectElement;
  private readonly root: HTMLElement;
  private readonly legend: HTMLElement;
  private guide: HTMLElement | null = null;
  private guideTimer: ReturnType<typeof setTimeout> | undefined;
  private readonly cleanups: Array<() => void> = [];

  constructor(private readonly host: HTMLElement, private readonly variant: Variant, layers: MapLayers, range: TimeRange, view: RegionView,
    cb: MapControlCallbacks, theme: Theme) {
    this.viewSelect = h('select', { className: 'map-view-select', 'aria-label': t('components.deckgl.viewSelect'),
      onchange: () => cb.onView(this.viewSelect.value as RegionView) },
    ...VIEW_KEYS.map((v) => h('option', { value: v }, t(`components.deckgl.views.${v}`))));
    this.viewSelect.value = view;
    const zoom = h('div', { className: 'map-zoom-controls' },
      h('button', { type: 'button', className: 'map-control-btn', title: t('components.deckgl.zoomIn'), 'aria-label': t('components.deckgl.zoomIn'), onclick: () => cb.onZoom(1) }, '+'),
      h('button', { type: 'button', className: 'map-control-btn', title: t('components.deckgl.zoomOut'), 'aria-label': t('components.deckgl.zoomOut'), onclick: () => cb.onZoom(-1) }, '−'),
      h('button', { type: 'button', className: 'map-control-btn', title: t('components.deckgl.resetView'), 'aria-label': t('components.deckgl.resetView'), onclick: () => cb.onView('global') }, '⟲'),
      this.viewSelect);
    const time = h('div', { className: 'time-slider', role: 'group', 'aria-label': t('components.deckgl.timeRangeLabel') },
      ...TIME_RANGES.map((r) => {
        const b = h('button', { type: 'button', className: 'time-btn', dataset: { range: r }, onclick: () => cb.onTimeRange(r) }, t(`components.deckgl.timeRanges.${r}`));
        this.timeButtons.set(r, b);
        return b;
      }));
    this.setTimeRange(range);

    const list = h('div', { className: 'toggle-list' });
    for (const key of VARIANT_TOGGLES[variant]) {
      const info = LAYER_INFO[key];
      const box = h('input', { type: 'checkbox', 'aria-label': t(`components.deckgl.layers.${key}`) });
      box.checked = !!layers[key];
      box.addEventListener('change', () => cb.onToggle(key, box.checked));
      const row = h('label', { className: 'layer-toggle', dataset: { layer: key } }, box,
        h('span', { className: 'toggle-icon', 'aria-hidden': 'true' }, info.icon), h('span', { className: 'toggle-label' }, t(`components.deckgl.layers.${key}`)));
      this.toggles.set(key, { row, box });
      list.append(row);
    }
    // the list scrolls on its own without moving the map underneath
    const swallow = (e: Event) => e.stopPropagation();
    list.addEventListener('wheel', swallow, { passive: true });
    list.addEventListener('touchmove', swallow, { passive: true });
    this.cleanups.push(() => { list.removeEventListener('wheel', swallow); list.removeEventListener('touchmove', swallow); });

    const panel = h('div', { className: 'layer-toggles' });
    const collapse = h('button', { type: 'button', className: 'toggle-collapse', title: t('components.deckgl.collapse'), 'aria-expanded': 'true',
      onclick: () => {
        const collapsed = panel.classList.toggle('collapsed');
        collapse.setAttribute('aria-expanded', collapsed ? 'false' : 'true');
        collapse.textContent = collapsed ? '▸' : '▾';
        collapse.title = t(collapsed ? 'components.deckgl.expand' : 'components.deckgl.collapse');
      } }, '▾');
    panel.append(h('div', { className: 'toggle-header' }, h('span', null, t('components.deckgl.layersTitle')),
      h('button', { type: 'button', className: 'layer-help-btn', title: t('components.deckgl.layerGuide'), onclick: () => this.openGuide() }, '?'), collapse), list);

    this.legend = h('div', { className: 'map-legend' });
    this.drawLegend(theme);
    this.root = h('div', { className: 'map-overlay-controls' }, zoom, time, panel, this.legend);
    host.append(this.root);
  }

  drawLegend(theme: Theme): void {
    replaceChildren(this.legend, h('div', { className: 'legend-title' }, t('components.deckgl.legend')),
      ...VARIANT_LEGEND[this.variant].map((item) => h('div', { className: 'legend-item' },
        h('span', { className: `legend-shape legend-${item.shape}`, style: { color: theme === 'light' && item.lightColor ? item.lightColor : item.color } }),
        h('span', null, t(`components.deckgl.legendItems.${item.key}`)))));
  }

  private openGuide(): void {
    this.closeGuide();
    const sections = VARIANT_GUIDE[this.variant].map((s) => h('section', { className: 'guide-section' },
      h('h4', null, s.title), s.note ? h('p', { className: 'guide-note' }, s.note) : null,
      ...s.layers.map((k) => h('div', { className: 'guide-row' }, h('strong', null, t(`components.deckgl.layers.${k}`)), ' ', t(`components.deckgl.layerHelp.descriptions.${k}`)))));
    this.guide = h('div', { className: 'layer-guide', role: 'dialog', 'aria-label': t('components.deckgl.layerHelp.title') },
      h('div', { className: 'guide-header' }, h('span', null, t('components.deckgl.layerHelp.title')),
        h('button', { type: 'button', className: 'guide-close', 'aria-label': t('components.deckgl.close'), onclick: () => this.closeGuide() }, '×')),
      ...sections);
    this.host.append(this.guide);
    // a click outside closes it, counted from shortly after opening so the opening click does not; so does Escape
    this.guideTimer = setTimeout(() => document.addEventListener('click', this.outside), 100);
    document.addEventListener('keydown', this.escape);
  }

  private readonly outside = (e: Event) => {
    if (this.guide && !this.guide.contains(e.target as Node)) this.closeGuide();
  };

  private readonly escape = (e: KeyboardEvent) => {
    if (e.key === 'Escape') this.closeGuide();
  };

  private closeGuide(): void {
    clearTimeout(this.guideTimer);
    document.removeEventListener('click', this.outside);
    document.removeEventListener('keydown', this.escape);
    this.guide?.remove();
    this.guide = null;
  }

  setChecked(key: MapLayerKey, on: boolean): void {
    const t = this.toggles.get(key);
    if (t) t.box.checked = on;
    if (!on) { t?.row.classList.remove('active', 'loading'); this.markNotReady(key, false); }
    // switched on again over the data it already has: it draws that at once, so it reads ready
    else if (this.hadData.get(key)) t?.row.classList.add('active');
  }

  setLoading(key: MapLayerKey, loading: boolean): void {
    this.toggles.get(key)?.row.classList.toggle('loading', loading);
    if (loading) this.markNotReady(key, false);
  }

  /** Ready with data lights the toggle; a layer on without data says it is not ready rather than showing nothing. */
  setReady(key: MapLayerKey, on: boolean, hasData: boolean): void {
    const t = this.toggles.get(key);
    if (!t) return;
    t.row.classList.remove('loading');
    this.hadData.set(key, hasData);
    t.row.classList.toggle('active', on && hasData);
    this.markNotReady(key, on && !hasData);
  }

  private markNotReady(key: MapLayerKey, notReady: boolean): void {
    const row = this.toggles.get(key)?.row;
    if (!row) return;
    row.classList.toggle('not-ready', notReady);
    if (notReady) row.title = t('components.deckgl.layerNotReady');
    else row.removeAttribute('title');
  }

  hideToggle(key: MapLayerKey): void { this.toggles.get(key)?.row.classList.add('hidden'); }

  setTimeRange(range: TimeRange): void {
    for (const [r, b] of this.timeButtons) {
      b.classList.toggle('active', r === range);
      b.setAttribute('aria-pressed', r === range ? 'true' : 'false');
    }
  }

  setView(view: RegionView): void { this.viewSelect.value = view; }

  destroy(): void {
    this.closeGuide();
    for (const c of this.cleanups.splice(0)) c();
    this.root.remove();
  }
}
