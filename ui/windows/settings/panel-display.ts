// The small panel-display page (the main document with "?settings=1"): a grid of the dashboard's panels with a
// check mark on the shown ones; a click flips one and stores the whole map, which the main window picks up.
//
// Exports: startPanelDisplayPage(container)

import { h, replaceChildren } from '../../app/dom';
import { getDefaultPanels, RUNTIME_CONFIG_PANEL_ID, type PanelSettings } from '../../app/panel-catalogue';
import { isDesktopRuntime, loadFromStorage, saveToStorage } from '../../app/runtime-seam';
import { PANELS_STORAGE_KEY } from '../../app/startup-settings';
import { markSettingsOpenUntilUnload } from '../../app/settings-open-flag';
import { SITE_VARIANT } from '../../app/variant';
import { t } from '../../i18n';

export async function startPanelDisplayPage(container: HTMLElement): Promise<void> {
  // Loaded only here, so the main entry stays small for the dashboard itself.
  const { getLocalizedPanelName } = await import('../../app/panel-layout');
  document.title = `${t('header.settings')} - Orvane`;
  markSettingsOpenUntilUnload();
  const stored = loadFromStorage<PanelSettings | null>(PANELS_STORAGE_KEY, null);
  const panels: PanelSettings = stored && typeof stored === 'object' ? stored : getDefaultPanels(SITE_VARIANT);
  const grid = h('div', { className: 'panel-display-grid' });
  const render = () => replaceChildren(grid, Object.entries(panels)
    .filter(([id]) => id !== RUNTIME_CONFIG_PANEL_ID || isDesktopRuntime())
    .map(([id, setting]) => h('button', {
      type: 'button', className: `panel-display-item${setting.enabled ? ' enabled' : ''}`, dataset: { panel: id },
      onclick: () => {
        setting.enabled = !setting.enabled;
        saveToStorage(PANELS_STORAGE_KEY, panels);
        render();
      },
    }, h('span', { className: 'panel-display-check', 'aria-hidden': 'true' }, setting.enabled ? '✓' : ''),
    getLocalizedPanelName(id, setting.name))));
  render();
  container.replaceChildren(h('div', { className: 'panel-display' },
    h('header', { className: 'panel-display-head' },
      h('h2', null, t('header.settings')),
      h('button', { type: 'button', className: 'panel-display-close', 'aria-label': t('common.close'), onclick: () => window.close() }, '×')),
    h('p', null, t('modals.settingsWindow.panelCaption')),
    grid));
}
