// The "Desktop Configuration" panel: how many optional features are usable with the stored keys, a readiness
// row per feature (ready, switched off, or the keys it still needs) and a button that opens the settings
// window. It re-renders on every change of the runtime configuration, including saves in the settings window.
//
// Exports: RuntimeConfigPanel, runtimeConfigSummary(availability, keyCount)

import { t } from '../i18n';
import {
  getMissingSecrets, getRuntimeConfigSnapshot, isFeatureAvailable, isFeatureEnabled, subscribeRuntimeConfig,
} from '../services/runtime-config';
import { RUNTIME_FEATURES } from '../services/runtime-features';
import { registerPanelFactory } from './app-modules';
import { h } from './dom';
import { Panel } from './panel';
import { RUNTIME_CONFIG_PANEL_ID } from './panel-catalogue';
import { invokeHost } from './runtime-seam';

export interface RuntimeConfigSummary {
  total: number;
  available: number;
  missing: number;
  keys: number;
  hidden: boolean;
  heading: 'configureKeys' | 'someNeedKeys' | 'configured';
  tone: 'warning' | 'positive';
}

export function runtimeConfigSummary(availability: readonly boolean[], keys: number): RuntimeConfigSummary {
  const total = availability.length;
  const available = availability.filter(Boolean).length;
  const missing = total - available;
  const heading = keys === 0 ? 'configureKeys' : missing > 0 ? 'someNeedKeys' : 'configured';
  return { total, available, missing, keys, hidden: missing === 0 && keys >= total, heading, tone: missing > 0 ? 'warning' : 'positive' };
}

export class RuntimeConfigPanel extends Panel {
  private readonly unsubscribe: () => void;

  constructor(id: string, title: string) {
    super({ id, title, className: 'runtime-config-panel' });
    this.unsubscribe = subscribeRuntimeConfig(() => this.render());
    this.render();
  }

  render(): void {
    const summary = runtimeConfigSummary(RUNTIME_FEATURES.map((f) => isFeatureAvailable(f.id)), Object.keys(getRuntimeConfigSnapshot().secrets).length);
    this.toggle(!summary.hidden);
    if (summary.hidden) return;
    const line = `${summary.available}/${summary.total} ${t('modals.runtimeConfig.featuresAvailable')}`
      + (summary.keys > 0 ? ` · ${summary.keys} ${t('modals.runtimeConfig.secretsConfigured')}` : '') + '.';
    const rows = RUNTIME_FEATURES.map((f) => {
      const state = isFeatureAvailable(f.id) ? 'ready' : isFeatureEnabled(f.id) ? 'needs' : 'off';
      const text = state === 'needs' ? t('modals.runtimeConfig.needs', { keys: getMissingSecrets(f.id).join(', ') }) : t(`modals.runtimeConfig.${state}`);
      return h('tr', { className: `readiness-${state}`, dataset: { feature: f.id } }, h('td', null, f.name), h('td', null, text));
    });
    this.setContentNodes(h('div', { className: `runtime-config-card ${summary.tone}` },
      h('strong', { className: 'runtime-config-heading' }, t(`modals.runtimeConfig.${summary.heading}`)),
      h('p', { className: 'runtime-config-line' }, line),
      h('button', {
        type: 'button', className: 'runtime-config-open',
        onclick: () => invokeHost('open_settings_window_command').catch((error) => console.warn('[runtime-config] Failed to open settings window', error)),
      }, t('modals.runtimeConfig.openSettings')),
      h('table', { className: 'readiness-table' }, h('tbody', null, rows))));
  }

  override destroy(): void {
    this.unsubscribe();
    super.destroy();
  }
}

registerPanelFactory(RUNTIME_CONFIG_PANEL_ID, ({ id, title }) => new RuntimeConfigPanel(id, title));
