// One feature's card in the settings window: the switch, name, description and state pill in its header, and
// one row per secret it needs (label, status, input, "Get key" link, hint), the model chooser for the Ollama
// model, and the fallback text while the feature is unusable. Stored hidden keys never enter the page: their
// field starts empty, and a staged hidden value is not put back into the field either.
//
// Exports: renderFeatureCard(feature, ctx) -> HTMLElement, CardContext, SecretField

import { t } from '../../i18n';
import { h, replaceChildren } from '../../app/dom';
import { isPlainTextSecret, secretLabel, SECRET_PRESENTATION, type RuntimeFeature, type SecretName } from '../../services/runtime-features';
import { fetchModelNames } from './model-list';
import { featureCardState, secretRowStatus, type RuntimeView, type SecretRowStatus, type StagingArea } from './staging';

/** A live input of the window, read again when "Save & Close" captures unsaved typing. */
export interface SecretField {
  name: string;
  input: HTMLInputElement;
  plain: boolean;
}

export interface CardContext {
  view: RuntimeView;
  staging: StagingArea;
  unverified: ReadonlySet<string>;
  fields: SecretField[];
  modelChooser: { select: HTMLSelectElement; free: HTMLInputElement } | null;
  expanded: boolean;
  /** Search text to highlight in name and description. */
  highlight?: string;
  categoryTag?: string;
  setToggle(id: string, on: boolean): void;
  /** Something changed that can alter counts: update the navigation. */
  changed(): void;
  /** Re-render the current section (a staged value was dropped). */
  rerender(): void;
  openUrl(url: string): void;
}

const pillText = (state: string) => (state === 'ready' ? t('modals.settingsWindow.pillReady') : state === 'staged' ? t('modals.settingsWindow.pillStaged') : t('modals.settingsWindow.pillNeeds'));

const STATUS_TEXT: Record<SecretRowStatus, () => string> = {
  Invalid: () => t('modals.settingsWindow.statusInvalid'), Staged: () => t('modals.settingsWindow.statusStaged'), Valid: () => t('modals.settingsWindow.statusValid'),
  'Not verified': () => t('modals.settingsWindow.statusNotVerified'), 'Looks invalid': () => t('modals.settingsWindow.statusLooksInvalid'), Missing: () => t('modals.settingsWindow.statusMissing'),
};

function highlighted(text: string, query: string | undefined): (Node | string)[] {
  const needle = query?.trim().toLowerCase();
  if (!needle) return [text];
  const out: (Node | string)[] = [];
  let from = 0;
  const lower = text.toLowerCase();
  for (let at = lower.indexOf(needle); at >= 0; at = lower.indexOf(needle, from)) {
    out.push(text.slice(from, at), h('mark', null, text.slice(at, at + needle.length)));
    from = at + needle.length;
  }
  out.push(text.slice(from));
  return out;
}

export function renderFeatureCard(feature: RuntimeFeature, ctx: CardContext): HTMLElement {
  const { view, staging } = ctx;
  const pill = h('span', { className: 'feature-pill' });
  const fallback = h('p', { className: 'feature-fallback' }, feature.fallback);
  const card = h('section', { className: 'feature-card', dataset: { feature: feature.id } });
  const refreshCard = () => {
    const state = featureCardState(feature, view, staging);
    pill.textContent = pillText(state);
    pill.className = `feature-pill ${state}`;
    card.dataset.state = state;
    fallback.hidden = state !== 'needs';
  };

  const toggle = h('input', {
    type: 'checkbox', className: 'feature-toggle', 'aria-label': feature.name, checked: view.isFeatureEnabled(feature.id),
    onchange: (event: Event) => {
      ctx.setToggle(feature.id, (event.target as HTMLInputElement).checked);
      refreshCard();
      ctx.changed();
    },
  });
  const header = h('header', {
    className: 'feature-head',
    onclick: (event: Event) => {
      if ((event.target as HTMLElement).closest('.feature-switch')) return;
      card.classList.toggle('expanded');
    },
  },
  h('label', { className: 'feature-switch' }, toggle, h('span', { className: 'feature-switch-track' })),
  h('div', { className: 'feature-title' },
    h('strong', null, ...highlighted(feature.name, ctx.highlight)),
    ctx.categoryTag ? h('span', { className: 'feature-category-tag' }, ctx.categoryTag) : null,
    h('small', null, ...highlighted(feature.description, ctx.highlight))),
  pill,
  h('span', { className: 'feature-chevron', 'aria-hidden': 'true' }, '›'));

  const rows = view.getEffectiveSecrets(feature).map((name) => renderSecretRow(name, ctx, () => { refreshCard(); ctx.changed(); }));
  card.append(header, h('div', { className: 'feature-body' }, rows, fallback));
  if (ctx.expanded) card.classList.add('expanded');
  refreshCard();
  return card;
}

function renderSecretRow(name: string, ctx: CardContext, onStaged: () => void): HTMLElement {
  const { view, staging } = ctx;
  const plain = isPlainTextSecret(name);
  const status = h('span', { className: 'secret-status' });
  const hint = h('div', { className: 'secret-hint' });
  const signup = SECRET_PRESENTATION[name as SecretName]?.signupUrl;
  const getKey = signup
    ? h('a', { className: 'secret-get-key', href: signup, onclick: (e: Event) => { e.preventDefault(); ctx.openUrl(signup); } }, t('modals.settingsWindow.getKey'))
    : null;
  const row = h('div', { className: 'secret-row', dataset: { secret: name } });

  const refreshRow = () => {
    const text = secretRowStatus(name, view, staging, ctx.unverified);
    status.textContent = STATUS_TEXT[text]();
    status.className = `secret-status ${text.toLowerCase().replace(/\s+/g, '-')}`;
    row.classList.toggle('invalid', staging.isKnownInvalid(name));
    row.classList.toggle('staged', staging.isPending(name) && !staging.isKnownInvalid(name));
    hint.textContent = staging.isKnownInvalid(name) ? (staging.messages.get(name) || t('modals.settingsWindow.invalidValue')) : '';
    if (getKey) getKey.hidden = view.getSecretState(name).present || staging.isPending(name);
  };

  const stageTyped = (text: string, knownValid = false) => {
    staging.stage(name, text, knownValid);
    refreshRow();
    onStaged();
  };

  let control: HTMLElement;
  if (name === 'OLLAMA_MODEL') {
    control = renderModelChooser(ctx, (model) => stageTyped(model, true));
  } else {
    const pendingValue = staging.pending.get(name);
    const input = h('input', {
      type: plain ? 'text' : 'password', className: 'secret-input', autocomplete: 'off', spellcheck: 'false',
      placeholder: staging.isPending(name) ? t('modals.settingsWindow.placeholderStaged') : t('modals.settingsWindow.placeholderEnter'),
      value: plain ? (pendingValue ?? view.storedValue(name) ?? '') : '',
    });
    let dirty = false;
    input.addEventListener('input', () => {
      dirty = true;
      if (staging.isPending(name)) staging.validated.set(name, true);
      row.classList.remove('invalid', 'staged');
      hint.textContent = '';
    });
    input.addEventListener('blur', () => {
      if (!dirty) return;
      dirty = false;
      const text = input.value.trim();
      if (!text) {
        if (staging.isPending(name)) { staging.unstage(name); ctx.rerender(); }
        return;
      }
      if (plain && !staging.isPending(name) && text === view.storedValue(name)) return;
      stageTyped(text);
      if (plain) input.value = text;
      else { input.value = ''; input.type = 'password'; }
      input.placeholder = t('modals.settingsWindow.placeholderStaged');
      if (name === 'OLLAMA_API_URL' && !staging.isKnownInvalid(name)) void reloadModels(ctx);
    });
    ctx.fields.push({ name, input, plain });
    const reveal = plain ? null : h('button', {
      type: 'button', className: 'secret-reveal', title: t('modals.settingsWindow.showTitle'),
      onclick: () => { input.type = input.type === 'password' ? 'text' : 'password'; },
    }, t('modals.settingsWindow.show'));
    control = h('div', { className: 'secret-control' }, input, reveal);
  }
  row.append(
    h('div', { className: 'secret-line' }, h('label', { className: 'secret-label' }, secretLabel(name)), status, getKey),
    control, hint);
  refreshRow();
  return row;
}

function option(text: string, value: string, extra: Record<string, boolean> = {}): HTMLOptionElement {
  return h('option', { value, ...extra }, text);
}

function renderModelChooser(ctx: CardContext, stage: (model: string) => void): HTMLElement {
  const current = ctx.staging.pending.get('OLLAMA_MODEL') ?? ctx.view.storedValue('OLLAMA_MODEL');
  const select = h('select', { className: 'model-select', onchange: () => { if (select.value) stage(select.value); } },
    current ? option(current, current, { selected: true }) : option(t('modals.settingsWindow.loadingModels'), '', { disabled: true, selected: true }));
  const free = h('input', { type: 'text', className: 'secret-input model-free', placeholder: t('modals.settingsWindow.typeModel'), hidden: true });
  free.addEventListener('blur', () => { if (free.value.trim()) stage(free.value.trim()); });
  ctx.modelChooser = { select, free };
  void reloadModels(ctx);
  return h('div', { className: 'secret-control' }, select, free);
}

/** Fills the chooser from the pending, else stored, server address. */
export async function reloadModels(ctx: CardContext): Promise<void> {
  const chooser = ctx.modelChooser;
  if (!chooser) return;
  const { select, free } = chooser;
  const server = ctx.staging.pending.get('OLLAMA_API_URL') ?? ctx.view.storedValue('OLLAMA_API_URL');
  if (!server || ctx.staging.isKnownInvalid('OLLAMA_API_URL')) {
    replaceChildren(select, option(t('modals.settingsWindow.setOllamaUrl'), '', { disabled: true, selected: true }));
    return;
  }
  const models = await fetchModelNames(server);
  if (ctx.modelChooser !== chooser) return;
  if (!models.length) {
    select.hidden = true;
    free.hidden = false;
    return;
  }
  const current = ctx.staging.pending.get('OLLAMA_MODEL') ?? ctx.view.storedValue('OLLAMA_MODEL');
  const options = models.map((m) => option(m, m, m === current ? { selected: true } : {}));
  if (!current || !models.includes(current)) options.unshift(option(t('modals.settingsWindow.selectModel'), '', { disabled: true, selected: !current }));
  if (current && !models.includes(current)) options.push(option(current, current, { selected: true }));
  replaceChildren(select, options);
  select.hidden = false;
  free.hidden = true;
}
