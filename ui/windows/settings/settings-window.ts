// The settings window: a side bar (search and sections with ready counts), the current section (overview,
// one per feature category, Debug & Logs), and a footer with the status line, "Cancel" and "Save & Close".
// Keys are staged here, checked locally and by the sidecar, and only then written to the vault.
//
// Exports: startSettingsWindow(container)

import { t } from '../../i18n';
import { debounce, h, replaceChildren } from '../../app/dom';
import { markSettingsOpenUntilUnload } from '../../app/settings-open-flag';
import { invokeHost } from '../../runtime/host-bridge';
import {
  getEffectiveSecrets, getRuntimeConfigSnapshot, getSecretState, isFeatureAvailable, isFeatureEnabled, secretsReady,
  setFeatureToggle, setSecretValue, sidecarAdmin, subscribeRuntimeConfig, verifySecretWithApi,
} from '../../services/runtime-config';
import { RUNTIME_FEATURE_CATEGORIES, RUNTIME_FEATURES, MASKED_SECRET_VALUE } from '../../services/runtime-features';
import { renderDebugSection } from './debug-section';
import { renderFeatureCard, type CardContext, type SecretField } from './feature-card';
import { renderOverview } from './overview';
import { runSave } from './save-flow';
import { dotState, featureMatches, featureOf, readyCounts, stagedOllamaModel, StagingArea, type RuntimeView } from './staging';

const view: RuntimeView = {
  isFeatureAvailable, isFeatureEnabled, getEffectiveSecrets, getSecretState,
  storedValue: (name) => getRuntimeConfigSnapshot().secrets[name]?.value,
};

const ICONS: Record<string, string> = { overview: '◎', ai: '✦', economy: '⛁', markets: '⇅', security: '⛨', tracking: '⌖', debug: '⚙' };

export async function startSettingsWindow(container: HTMLElement): Promise<void> {
  // The runtime configuration loads the vault once per document as it starts; wait for that load.
  await secretsReady;
  const staging = new StagingArea();
  const unverified = new Set<string>();
  let section = 'overview';
  let query = '';
  let fields: SecretField[] = [];
  let stopSection: () => void = () => {};
  let modelChooser: CardContext['modelChooser'] = null;

  const nav = h('nav', { className: 'settings-nav' });
  const content = h('div', { className: 'settings-content' });
  const statusLine = h('div', { className: 'settings-status', role: 'status' });
  const setStatus = (text: string, tone?: 'error' | 'ok' | 'warn') => {
    statusLine.textContent = text;
    statusLine.className = `settings-status${tone ? ` ${tone}` : ''}`;
  };

  const cardContext = (extra: Partial<CardContext> = {}): CardContext => {
    const ctx: CardContext = {
      view, staging, unverified, fields, modelChooser: null, expanded: false,
      setToggle: setFeatureToggle,
      changed: renderNav,
      rerender: () => showSection(section),
      openUrl: (url) => { invokeHost('open_url', { url }).catch(() => window.open(url, '_blank', 'noopener')); },
      ...extra,
    };
    return ctx;
  };

  function renderNav(): void {
    const entry = (id: string, label: string, counts?: { ready: number; total: number }) => h('button', {
      type: 'button', className: `settings-nav-item${section === id && !query ? ' active' : ''}`, dataset: { section: id },
      onclick: () => { search.value = ''; query = ''; showSection(id); },
    },
    h('span', { className: 'nav-icon', 'aria-hidden': 'true' }, ICONS[id] ?? '•'),
    h('span', { className: 'nav-label' }, label),
    counts && id !== 'overview' ? h('span', { className: 'nav-count' }, `${counts.ready}/${counts.total}`) : null,
    counts ? h('span', { className: `status-dot ${dotState(counts)}` }) : null);
    replaceChildren(nav,
      entry('overview', t('modals.settingsWindow.overview'), readyCounts(view)),
      h('hr'),
      RUNTIME_FEATURE_CATEGORIES.map((c) => entry(c.id, c.label, readyCounts(view, c.features))),
      h('hr'),
      entry('debug', t('modals.settingsWindow.debug')));
  }

  function showSection(id: string): void {
    stopSection();
    stopSection = () => {};
    section = id;
    fields = [];
    modelChooser = null;
    renderNav();
    content.classList.add('fading');
    let body: HTMLElement;
    if (id === 'debug') {
      const debug = renderDebugSection({
        invoke: (command) => invokeHost(command),
        sidecar: (path, method) => sidecarAdmin.request(path, { method }),
        status: setStatus,
      });
      stopSection = debug.stop;
      body = debug.element;
    } else if (id === 'overview') {
      body = renderOverview(view, (category) => showSection(category));
    } else {
      const category = RUNTIME_FEATURE_CATEGORIES.find((c) => c.id === id)!;
      body = h('div', null, h('h2', null, category.label), category.features.map((f) => card(f)));
    }
    replaceChildren(content, body);
    requestAnimationFrame(() => content.classList.remove('fading'));
  }

  function card(id: string, extra: Partial<CardContext> = {}): HTMLElement {
    const ctx = cardContext(extra);
    const element = renderFeatureCard(featureOf(id), ctx);
    fields = ctx.fields;
    if (ctx.modelChooser) modelChooser = ctx.modelChooser;
    return element;
  }

  function showSearch(text: string): void {
    query = text.trim();
    if (!query) { showSection(section); return; }
    stopSection();
    stopSection = () => {};
    fields = [];
    modelChooser = null;
    renderNav();
    const matches = RUNTIME_FEATURES.filter((f) => featureMatches(f, query));
    if (!matches.length) {
      replaceChildren(content, h('p', { className: 'search-empty' }, t('modals.settingsWindow.noMatch', { query })));
      return;
    }
    const tagOf = (id: string) => RUNTIME_FEATURE_CATEGORIES.find((c) => c.features.includes(id as never))?.label;
    replaceChildren(content, h('div', null,
      h('h2', null, t('modals.settingsWindow.searchResults', { query })),
      matches.map((f) => card(f.id, { expanded: true, highlight: query, categoryTag: tagOf(f.id) }))));
  }

  const search = h('input', { type: 'search', className: 'settings-search', placeholder: t('modals.settingsWindow.search') });
  search.addEventListener('input', debounce(() => showSearch(search.value), 200));

  const close = async () => {
    staging.clear();
    try { await invokeHost('close_settings_window'); } catch { window.close(); }
  };

  /** Typing that was not yet staged by leaving its field, and the model chooser's real choice. */
  const captureUnsaved = () => {
    for (const field of fields) {
      const text = field.input.value.trim();
      if (!text || text === MASKED_SECRET_VALUE) continue;
      if (field.plain && !staging.isPending(field.name) && text === view.storedValue(field.name)) continue;
      staging.stage(field.name, text);
    }
    if (!staging.isPending('OLLAMA_MODEL') && modelChooser) {
      const { select, free } = modelChooser;
      const choice = !free.hidden ? { value: free.value, disabled: false }
        : select.selectedOptions[0] ? { value: select.value, disabled: select.selectedOptions[0].disabled } : null;
      const model = stagedOllamaModel(choice, view.storedValue('OLLAMA_MODEL'));
      if (model) staging.stage('OLLAMA_MODEL', model, true);
    }
  };

  const saveButton = h('button', { type: 'button', className: 'settings-btn primary', id: 'settingsSave' }, t('modals.settingsWindow.saveClose'));
  saveButton.addEventListener('click', async () => {
    saveButton.disabled = true;
    try {
      captureUnsaved();
      if (staging.pending.size === 0) { await close(); return; }
      setStatus(t('modals.settingsWindow.validating'));
      const result = await runSave(staging, view, { verify: verifySecretWithApi, write: setSecretValue });
      for (const name of result.written) unverified.delete(name);
      for (const { name } of result.unverified) unverified.add(name);
      if (result.kind === 'missing') setStatus(t('modals.settingsWindow.missingRequired', { names: result.missing.join(', ') }), 'error');
      else if (result.kind === 'write-failed') setStatus(t('modals.settingsWindow.saveFailed', { error: result.error }), 'error');
      else if (result.failures.length) setStatus(t('modals.settingsWindow.savedWithFailures', { errors: result.failures.join(', ') }), 'error');
      else if (result.unverified.length) {
        setStatus(t('modals.settingsWindow.savedUnverified', { keys: result.unverified.map((u) => `${u.name} (${u.message})`).join(', ') }), 'warn');
      } else {
        setStatus(t('modals.settingsWindow.saved'), 'ok');
        await close();
        return;
      }
      if (query) showSearch(query); else showSection(section);
    } catch (error) {
      console.error('[settings] save error:', error);
      setStatus(t('modals.settingsWindow.saveFailed', { error: error instanceof Error ? error.message : String(error) }), 'error');
    } finally {
      saveButton.disabled = false;
    }
  });

  container.replaceChildren(h('div', { className: 'settings-layout' },
    h('aside', { className: 'settings-sidebar' }, search, nav),
    content,
    h('footer', { className: 'settings-footer' }, statusLine,
      h('button', { type: 'button', className: 'settings-btn', onclick: () => void close() }, t('modals.settingsWindow.cancel')),
      saveButton)));
  subscribeRuntimeConfig(renderNav);
  markSettingsOpenUntilUnload(() => staging.clear());
  showSection('overview');
}
