// Markup of the page skeleton: the header with its controls and the map section. Behaviour is attached by
// the event handlers; this file only builds elements (all text through `h`, so nothing is parsed as markup).
import { t } from '../i18n';
import { h } from './dom';
import type { RegionView } from './app-context';
import { VIEW_KEYS } from '../map/map-config';
import type { Variant } from './variant';

export const APP_VERSION = '2.5.23';

interface VariantInfo { variant: Variant; icon: string; label: () => string }

export const VARIANT_INFO: Record<Variant, VariantInfo> = {
  full: { variant: 'full', icon: '🌍', label: () => t('header.world') },
  tech: { variant: 'tech', icon: '💻', label: () => t('header.tech') },
  finance: { variant: 'finance', icon: '📈', label: () => t('header.finance') },
  happy: { variant: 'happy', icon: '☀️', label: () => t('app.goodNews') },
};

export function mapSectionTitle(variant: Variant): string {
  if (variant === 'tech') return t('panels.techMap');
  if (variant === 'happy') return t('app.goodNewsMap');
  return t('panels.map');
}

/** Variant options are offered on the desktop and when served from this machine. */
export function variantSwitchingAllowed(isDesktop: boolean): boolean {
  return isDesktop || ['localhost', '127.0.0.1'].includes(location.hostname);
}

export function buildVariantSwitcher(current: Variant, isDesktop: boolean): HTMLElement {
  const variants: Variant[] = current === 'happy' ? ['full', 'tech', 'finance', 'happy'] : ['full', 'tech', 'finance'];
  const allowed = variantSwitchingAllowed(isDesktop);
  const shown = allowed ? variants : [current];
  return h('div', { className: 'variant-switcher', role: 'group', 'aria-label': t('header.variantSwitcher') },
    shown.map((variant) => {
      const info = VARIANT_INFO[variant];
      const active = variant === current;
      const title = active ? `${info.label()} ${t('common.currentVariant')}` : info.label();
      return h('button', {
        type: 'button', className: active ? 'variant-option active' : 'variant-option', dataset: { variant },
        title, 'aria-pressed': active ? 'true' : 'false',
      }, h('span', { className: 'variant-icon', 'aria-hidden': 'true' }, info.icon), h('span', { className: 'variant-label' }, info.label()));
    }));
}

export function buildRegionSelect(selected: RegionView): HTMLSelectElement {
  return h('select', { id: 'regionSelect', className: 'region-select', 'aria-label': t('header.region') },
    VIEW_KEYS.map((view) => h('option', { value: view, selected: view === selected }, t(`header.regions.${view}`))));
}

export interface HeaderOptions {
  variant: Variant;
  isDesktop: boolean;
  beta: boolean;
  region: RegionView;
}

export function buildHeader(opts: HeaderOptions): HTMLElement {
  const left = h('div', { className: 'header-left' },
    buildVariantSwitcher(opts.variant, opts.isDesktop),
    h('span', { className: 'logo' }, 'Orvane'),
    h('span', { className: 'version' }, `v${APP_VERSION}`),
    opts.beta ? h('span', { className: 'beta-badge' }, t('header.beta')) : null,
    // Filled in by connectHeaderStatus from what the sources really deliver.
    h('span', { className: 'status-indicator', dataset: { state: 'connecting' }, role: 'status', title: t('header.connectingTitle') },
      h('span', { className: 'status-dot', 'aria-hidden': 'true' }), h('span', { className: 'status-label' }, t('header.connecting'))),
    buildRegionSelect(opts.region),
  );
  const right = h('div', { className: 'header-right' },
    h('button', { type: 'button', id: 'searchBtn', className: 'header-btn search-btn', title: t('header.search'), 'aria-label': t('header.search') },
      h('span', { 'aria-hidden': 'true' }, '🔍'), h('kbd', null, '⌘K')),
    opts.isDesktop ? null : h('button', { type: 'button', id: 'copyLinkBtn', className: 'header-btn copy-link-btn', title: t('header.copyLinkTitle') }, t('header.copyLink')),
    h('span', { id: 'statusPanelMount', className: 'status-panel-mount' }),
    h('span', { id: 'exportMount', className: 'export-mount' }),
    h('button', { type: 'button', id: 'themeToggle', className: 'header-btn theme-toggle', title: t('header.toggleTheme'), 'aria-label': t('header.toggleTheme') }),
    opts.isDesktop ? null : h('button', { type: 'button', id: 'fullscreenBtn', className: 'header-btn', title: t('header.fullscreen'), 'aria-label': t('header.fullscreen') }, '⛶'),
    opts.variant === 'happy' ? h('button', { type: 'button', id: 'tvModeBtn', className: 'header-btn', title: t('header.tvMode'), 'aria-label': t('header.tvMode') }, 'TV') : null,
    h('span', { id: 'settingsMount', className: 'settings-mount' }),
  );
  return h('header', { className: 'header' }, left, right);
}

export function buildMapSection(variant: Variant): HTMLElement {
  return h('section', { id: 'mapSection', className: 'map-section', 'aria-label': mapSectionTitle(variant) },
    h('div', { className: 'map-header' },
      h('span', { className: 'map-title' }, mapSectionTitle(variant)),
      h('span', { id: 'headerClock', className: 'header-clock', 'aria-live': 'off' }),
      h('div', { className: 'map-controls' },
        h('button', { type: 'button', id: 'mapFullscreenBtn', className: 'map-ctl-btn', title: t('common.fullscreen'), 'aria-label': t('common.fullscreen') }, '⛶'),
        h('button', { type: 'button', id: 'mapPinBtn', className: 'map-ctl-btn', title: t('app.pinMap'), 'aria-label': t('app.pinMap') }, '⊥'))),
    h('div', { id: 'mapContainer', className: 'map-container' }),
    variant === 'happy' ? h('button', { type: 'button', className: 'tv-exit-btn', hidden: true }, t('app.exitTvMode')) : null,
    h('div', { id: 'mapResizeHandle', className: 'map-resize-handle', title: t('app.resizeMap'), role: 'separator', 'aria-orientation': 'horizontal' }));
}
