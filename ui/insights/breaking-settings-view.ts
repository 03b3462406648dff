// The breaking-alert section of the settings modal: the switch itself, its sound and its sensitivity.
// Every change goes through the settings' one owner, so the banner and the findings badge see it at once.
import { h } from '../app/dom';
import { getBreakingAlertSettings, updateBreakingAlertSettings } from '../analysis/breaking-settings';
import type { BreakingAlertSettings } from '../analysis/trending-breaking';
import { t } from '../i18n';

const SENSITIVITIES: readonly BreakingAlertSettings['sensitivity'][] = ['critical-and-high', 'critical-only'];
const SENSITIVITY_KEYS: Record<BreakingAlertSettings['sensitivity'], string> = {
  'critical-and-high': 'components.breakingNews.criticalAndHigh', 'critical-only': 'components.breakingNews.criticalOnly',
};

export function breakingSettingsSection(): HTMLElement {
  const settings = getBreakingAlertSettings();
  const enabled = h('input', { type: 'checkbox', checked: settings.enabled, dataset: { setting: 'breaking-enabled' } });
  const sound = h('input', { type: 'checkbox', checked: settings.soundEnabled, dataset: { setting: 'breaking-sound' } });
  const sensitivity = h('select', { className: 'settings-select', dataset: { setting: 'breaking-sensitivity' } },
    SENSITIVITIES.map((s) => h('option', { value: s, selected: s === settings.sensitivity }, t(SENSITIVITY_KEYS[s]))));
  // Sound and sensitivity mean nothing while the alerts are off.
  const sync = () => { sound.disabled = !enabled.checked; sensitivity.disabled = !enabled.checked; };
  enabled.addEventListener('change', () => { updateBreakingAlertSettings({ enabled: enabled.checked }); sync(); });
  sound.addEventListener('change', () => { updateBreakingAlertSettings({ soundEnabled: sound.checked }); });
  sensitivity.addEventListener('change', () => {
    updateBreakingAlertSettings({ sensitivity: sensitivity.value as BreakingAlertSettings['sensitivity'] });
  });
  sync();
  return h('section', { className: 'settings-section breaking-settings' },
    h('h3', null, t('components.intelligenceFindings.breakingAlerts')),
    h('label', { className: 'settings-toggle' }, enabled, h('span', null, t('components.intelligenceFindings.breakingAlerts'))),
    h('label', { className: 'settings-toggle' }, sound, h('span', null, t('components.breakingNews.sound'))),
    h('label', { className: 'settings-field' }, h('span', null, t('components.breakingNews.sensitivity')), sensitivity));
}
