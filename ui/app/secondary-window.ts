// Frame of the settings and live-channels windows: a titled page whose body the window's module fills.
import { t } from '../i18n';
import { h } from './dom';
import type { WindowStarter } from './window-registry';

export type WindowKind = 'settings' | 'live-channels';

export async function startSecondaryWindow(kind: WindowKind, start: WindowStarter | undefined): Promise<void> {
  const container = document.getElementById('app');
  if (!container) return;
  const title = kind === 'settings' ? t('modals.settings.title') : t('app.liveChannelsTitle');
  document.body.classList.add(`${kind}-window`);
  const body = h('main', { className: 'window-body', id: `${kind}Body` });
  container.replaceChildren(
    h('header', { className: 'header window-header' }, h('span', { className: 'logo' }, 'Orvane'), h('h1', { className: 'window-title' }, title)),
    body);
  if (start) {
    try {
      await start(body);
    } catch (error) {
      console.error(`[App] ${kind} window failed to start:`, error);
      body.replaceChildren(h('div', { className: 'panel-error', role: 'alert' }, t('app.windowFailed')));
    }
  } else {
    body.append(h('div', { className: 'panel-empty' }, t('app.windowNotReady')));
  }
  document.documentElement.dataset.windowReady = kind;
}
