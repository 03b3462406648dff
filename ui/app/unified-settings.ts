// The in-window settings modal: general switches and language, panel toggles by category, and news sources
// by region. Opening it marks "ov-settings-open" so other modules hold their pop-ups back.
import { LANGUAGES, changeLanguage, getCurrentLanguage, t } from '../i18n';
import { SOURCE_REGIONS } from '../news/source-tables';
import { getFeedCatalogue, getIntelSources } from '../news/feeds';
import { h, replaceChildren } from './dom';
import {
  AI_FLOW_KEYS, aiStatusKey, getAiFlowSetting, getStreamQuality, setAiFlowSetting, setStreamQuality,
  STREAM_QUALITIES, type AiFlowSetting, type StreamQuality,
} from './ai-flow-settings';
import { categoriesFor, RUNTIME_CONFIG_PANEL_ID, type PanelSettings } from './panel-catalogue';
import { setSettingsOpen } from './settings-open-flag';
import { breakingSettingsSection } from '../insights/breaking-settings-view';
import { modelFolderSection } from '../ml/model-folder-view';
import type { Variant } from './variant';

export { SETTINGS_OPEN_KEY } from './settings-open-flag';
type Tab = 'general' | 'panels' | 'sources';

export interface UnifiedSettingsOptions {
  variant: Variant;
  isDesktopApp: boolean;
  getPanelSettings(): PanelSettings;
  togglePanel(id: string): void;
  getDisabledSources(): Set<string>;
  toggleSource(name: string): void;
  setSourcesEnabled(names: string[], enabled: boolean): void;
  getAllSourceNames(): string[];
  getLocalizedPanelName(id: string, defaultName: string): string;
}

export class UnifiedSettings {
  private readonly overlay: HTMLElement;
  private readonly body: HTMLElement;
  private readonly button: HTMLButtonElement;
  private readonly tabButtons = new Map<Tab, HTMLButtonElement>();
  private tab: Tab = 'general';
  private panelCategory = 'all';
  private panelFilter = '';
  private sourceRegion = 'all';
  private sourceFilter = '';
  private lastFocus: Element | null = null;
  private readonly onKeydown = (event: KeyboardEvent) => {
    if (event.key === 'Escape' && this.isOpen()) this.close();
  };

  constructor(private readonly opts: UnifiedSettingsOptions) {
    this.button = h('button', {
      type: 'button', className: 'header-btn settings-btn', title: t('header.settingsTitle'), 'aria-haspopup': 'dialog',
      onclick: () => this.open(),
    }, h('span', { 'aria-hidden': 'true' }, '⚙'), h('span', { className: 'btn-label' }, t('header.settings')));
    const tabs = h('div', { className: 'settings-tabs', role: 'tablist' },
      (['general', 'panels', 'sources'] as Tab[]).map((tab) => {
        const btn = h('button', {
          type: 'button', role: 'tab', className: 'settings-tab', dataset: { tab },
          onclick: () => this.showTab(tab),
        }, t(`header.tab${tab.charAt(0).toUpperCase()}${tab.slice(1)}`));
        this.tabButtons.set(tab, btn);
        return btn;
      }));
    this.body = h('div', { className: 'settings-body', role: 'tabpanel' });
    const dialog = h('div', { className: 'settings-dialog', role: 'dialog', 'aria-modal': 'true', 'aria-label': t('modals.settings.title') },
      h('div', { className: 'settings-head' },
        h('h2', null, t('modals.settings.title')),
        h('button', { type: 'button', className: 'settings-close', 'aria-label': t('common.close'), onclick: () => this.close() }, '×')),
      tabs, this.body);
    this.overlay = h('div', {
      id: 'unifiedSettingsModal', className: 'modal-overlay', hidden: true,
      onclick: (event: Event) => { if (event.target === this.overlay) this.close(); },
    }, dialog);
    document.body.append(this.overlay);
    document.addEventListener('keydown', this.onKeydown);
  }

  getButton(): HTMLButtonElement { return this.button; }

  isOpen(): boolean { return !this.overlay.hidden; }

  open(tab: Tab = 'general'): void {
    this.lastFocus = document.activeElement;
    this.overlay.hidden = false;
    setSettingsOpen(true);
    this.showTab(tab);
    this.tabButtons.get(tab)?.focus();
  }

  close(): void {
    if (!this.isOpen()) return;
    this.overlay.hidden = true;
    setSettingsOpen(false);
    if (this.lastFocus instanceof HTMLElement) this.lastFocus.focus();
  }

  /** Panel settings changed elsewhere (another window): redraw the toggles when they are shown. */
  refreshPanelToggles(): void {
    if (this.isOpen() && this.tab === 'panels') this.renderPanels();
  }

  destroy(): void {
    document.removeEventListener('keydown', this.onKeydown);
    this.close();
    this.overlay.remove();
  }

  private showTab(tab: Tab): void {
    this.tab = tab;
    for (const [key, btn] of this.tabButtons) {
      btn.classList.toggle('active', key === tab);
      btn.setAttribute('aria-selected', key === tab ? 'true' : 'false');
    }
    if (tab === 'general') this.renderGeneral();
    else if (tab === 'panels') this.renderPanels();
    else this.renderSources();
  }

  // ---- general ----

  private renderGeneral(): void {
    const toggles: AiFlowSetting[] = ['mapNewsFlash', 'badgeAnimation', 'headlineMemory'];
    if (!this.opts.isDesktopApp) toggles.unshift('cloudLlm', 'browserModel');
    const status = h('div', { className: 'ai-status' });
    const warning = h('div', { className: 'settings-warning', hidden: true }, t('header.browserModelWarning'));
    const refresh = () => {
      status.textContent = t(aiStatusKey(getAiFlowSetting('cloudLlm'), getAiFlowSetting('browserModel')));
      warning.hidden = !getAiFlowSetting('browserModel');
    };
    const rows = toggles.map((name) => {
      const input = h('input', { type: 'checkbox', checked: getAiFlowSetting(name), dataset: { setting: AI_FLOW_KEYS[name].storageKey } });
      input.addEventListener('change', () => { setAiFlowSetting(name, input.checked); refresh(); });
      const row = h('label', { className: 'settings-toggle' }, input, h('span', null, t(`header.${name}`)));
      return name === 'browserModel' ? [row, warning] : [row];
    }).flat();

    const quality = h('select', { className: 'settings-select', 'aria-label': t('header.streamQuality') },
      STREAM_QUALITIES.map((q) => h('option', { value: q, selected: q === getStreamQuality() }, t(`components.streamQuality.${q}`))));
    quality.addEventListener('change', () => setStreamQuality(quality.value as StreamQuality));

    const language = h('select', { className: 'settings-select', id: 'languageSelect', 'aria-label': t('header.language') },
      LANGUAGES.map((l) => h('option', { value: l.code, selected: l.code === getCurrentLanguage() }, `${l.flag} ${l.label}`)));
    language.addEventListener('change', () => { void changeLanguage(language.value); });

    replaceChildren(this.body,
      h('section', { className: 'settings-section' }, rows),
      this.opts.isDesktopApp ? null : h('section', { className: 'settings-section' }, h('h3', null, t('header.aiStatus')), status),
      breakingSettingsSection(),
      this.opts.isDesktopApp ? modelFolderSection() : null,
      h('section', { className: 'settings-section' },
        h('label', { className: 'settings-field' }, h('span', null, t('header.streamQuality')), quality),
        h('label', { className: 'settings-field' }, h('span', null, t('header.language')), language)));
    refresh();
  }

  // ---- panels ----

  private renderPanels(): void {
    const settings = this.opts.getPanelSettings();
    const categories = categoriesFor(this.opts.variant, settings);
    const pills = h('div', { className: 'settings-pills' },
      [{ key: 'all', label: t('common.all') }, ...categories.map((c) => ({ key: c.key, label: t(c.labelKey) }))].map(({ key, label }) =>
        h('button', {
          type: 'button', className: key === this.panelCategory ? 'pill active' : 'pill', dataset: { category: key },
          onclick: () => { this.panelCategory = key; this.panelFilter = ''; this.renderPanels(); },
        }, label)));
    const filter = h('input', { type: 'search', className: 'settings-filter', placeholder: t('header.filterPanels'), value: this.panelFilter });
    const list = h('div', { className: 'settings-list' });
    const category = categories.find((c) => c.key === this.panelCategory);
    const drawList = () => {
      const needle = this.panelFilter.toLowerCase();
      const rows = Object.entries(settings)
        .filter(([id]) => id !== RUNTIME_CONFIG_PANEL_ID || this.opts.isDesktopApp)
        .filter(([id]) => !category || category.panels.includes(id))
        .filter(([id, s]) => {
          if (!needle) return true;
          const translated = this.opts.getLocalizedPanelName(id, s.name);
          return [id, s.name, translated].some((text) => text.toLowerCase().includes(needle));
        })
        .map(([id, s]) => {
          const input = h('input', { type: 'checkbox', checked: s.enabled, dataset: { panelToggle: id } });
          input.addEventListener('change', () => this.opts.togglePanel(id));
          return h('label', { className: 'settings-toggle' }, input, h('span', null, this.opts.getLocalizedPanelName(id, s.name)));
        });
      replaceChildren(list, rows.length > 0 ? rows : h('div', { className: 'settings-empty' }, t('header.noPanelsMatch')));
    };
    filter.addEventListener('input', () => { this.panelFilter = filter.value; drawList(); });
    drawList();
    replaceChildren(this.body, pills, filter, list);
  }

  // ---- sources ----

  private regionSources(): Array<{ key: string; label: string; names: Set<string> }> {
    const catalogue = getFeedCatalogue(this.opts.variant);
    const regions = SOURCE_REGIONS.filter((r) => r.key !== 'intel' && r.feedKeys.some((k) => k in catalogue)).map((r) => ({
      key: r.key, label: t(r.labelKey),
      names: new Set(r.feedKeys.flatMap((k) => (catalogue[k] ?? []).map((f) => f.name))),
    }));
    const intel = getIntelSources(this.opts.variant);
    if (intel.length > 0) regions.push({ key: 'intel', label: t('header.regionIntel'), names: new Set(intel.map((f) => f.name)) });
    return regions;
  }

  private renderSources(): void {
    const all = this.opts.getAllSourceNames();
    const regions = this.regionSources();
    const region = regions.find((r) => r.key === this.sourceRegion);
    const pills = h('div', { className: 'settings-pills' },
      [{ key: 'all', label: t('common.all') }, ...regions].map(({ key, label }) =>
        h('button', {
          type: 'button', className: key === this.sourceRegion ? 'pill active' : 'pill', dataset: { region: key },
          onclick: () => { this.sourceRegion = key; this.sourceFilter = ''; this.renderSources(); },
        }, label)));
    const filter = h('input', { type: 'search', className: 'settings-filter', placeholder: t('header.filterSources'), value: this.sourceFilter });
    const counter = h('div', { className: 'settings-counter' });
    const list = h('div', { className: 'settings-list settings-sources' });
    const visible = () => {
      const needle = this.sourceFilter.toLowerCase();
      return all.filter((name) => (!region || region.names.has(name)) && (!needle || name.toLowerCase().includes(needle)));
    };
    const drawCounter = () => {
      const disabled = this.opts.getDisabledSources();
      counter.textContent = t('header.sourcesEnabled', { enabled: all.filter((n) => !disabled.has(n)).length, total: all.length });
    };
    const drawList = () => {
      const disabled = this.opts.getDisabledSources();
      const rows = visible().map((name) => {
        const input = h('input', { type: 'checkbox', checked: !disabled.has(name), dataset: { source: name } });
        input.addEventListener('change', () => { this.opts.toggleSource(name); drawCounter(); });
        return h('label', { className: 'settings-toggle' }, input, h('span', null, name));
      });
      replaceChildren(list, rows.length > 0 ? rows : h('div', { className: 'settings-empty' }, t('header.noSourcesMatch')));
      drawCounter();
    };
    const bulk = (enabled: boolean) => { this.opts.setSourcesEnabled(visible(), enabled); drawList(); };
    filter.addEventListener('input', () => { this.sourceFilter = filter.value; drawList(); });
    const actions = h('div', { className: 'settings-actions' },
      h('button', { type: 'button', className: 'btn-secondary', onclick: () => bulk(true) }, t('common.selectAll')),
      h('button', { type: 'button', className: 'btn-secondary', onclick: () => bulk(false) }, t('common.selectNone')),
      counter);
    drawList();
    replaceChildren(this.body, pills, filter, actions, list);
  }
}
