// Inside the desktop host: checks now and then whether a newer release exists and offers it in a small toast
// whose download button opens the installer for this machine in the system browser.
import { h } from '../app/dom';
import {
  BUILD_VARIANT, CHECK_INTERVAL_MS, CURRENT_VERSION, DISMISS_KEY_PREFIX, FIRST_CHECK_DELAY_MS, type DownloadPlatform,
  downloadUrl, isNewerVersion, isVersionText, mapDesktopDownloadPlatform, productHttpsUrl,
} from './update-logic';
import { t } from '../i18n';

export interface UpdaterDeps {
  isDesktop(): boolean;
  fetchVersion(url: string): Promise<Response>;
  invoke<T>(command: string, args?: Record<string, unknown>): Promise<T>;
  storage: Pick<Storage, 'getItem' | 'setItem'>;
  webOrigin: string;
  releasePage: string;
  productHosts: ReadonlySet<string>;
  isDestroyed(): boolean;
  log?(level: 'info' | 'warn', outcome: string, details: Record<string, unknown>): void;
}

const defaultLog = (level: 'info' | 'warn', outcome: string, details: Record<string, unknown>) =>
  (level === 'warn' ? console.warn : console.info)('[updater]', outcome, details);

export class DesktopUpdater {
  private firstTimer: ReturnType<typeof setTimeout> | undefined;
  private periodic: ReturnType<typeof setInterval> | undefined;
  private toast: HTMLElement | null = null;

  constructor(private readonly deps: UpdaterDeps) {}

  private log(level: 'info' | 'warn', outcome: string, details: Record<string, unknown>): void {
    (this.deps.log ?? defaultLog)(level, outcome, details);
  }

  init(): void {
    if (!this.deps.isDesktop()) return;
    clearTimeout(this.firstTimer);
    clearInterval(this.periodic);
    this.firstTimer = setTimeout(() => void this.checkForUpdate(), FIRST_CHECK_DELAY_MS);
    this.periodic = setInterval(() => void this.checkForUpdate(), CHECK_INTERVAL_MS);
  }

  destroy(): void {
    clearTimeout(this.firstTimer);
    clearInterval(this.periodic);
    this.toast?.remove();
    this.toast = null;
  }

  async checkForUpdate(): Promise<void> {
    if (this.deps.isDestroyed()) return;
    let answer: { version?: unknown; url?: unknown };
    try {
      const res = await this.deps.fetchVersion(`${this.deps.webOrigin}/api/version`);
      if (!res.ok) {
        this.log('warn', 'fetch_failed', { status: res.status });
        return;
      }
      answer = (await res.json()) as typeof answer;
    } catch (error) {
      this.log('warn', 'fetch_failed', { error: (error as Error)?.message ?? String(error) });
      return;
    }
    if (this.deps.isDestroyed()) return;
    if (answer?.version === undefined || answer.version === null || answer.version === '') {
      this.log('warn', 'fetch_failed', { reason: 'missing_remote_version' });
      return;
    }
    if (!isVersionText(answer.version)) {
      this.log('warn', 'fetch_failed', { reason: 'invalid_remote_version' });
      return;
    }
    const remote = answer.version;
    if (!isNewerVersion(remote, CURRENT_VERSION)) {
      this.log('info', 'no_update', { current: CURRENT_VERSION, remote });
      return;
    }
    const dismissed = this.deps.storage.getItem(`${DISMISS_KEY_PREFIX}${remote}`) !== null;
    this.log('info', 'update_available', { current: CURRENT_VERSION, remote, dismissed });
    if (dismissed) return;
    // Only a page on the product's own https hosts is offered; anything else falls back to the release page.
    await this.showToast(remote, productHttpsUrl(answer.url, this.deps.productHosts) ?? this.deps.releasePage);
  }

  private async platformUrl(fallback: string): Promise<string> {
    try {
      const info = await this.deps.invoke<{ os?: unknown; arch?: unknown }>('get_desktop_runtime_info');
      const platform: DownloadPlatform | null = mapDesktopDownloadPlatform(info?.os, info?.arch);
      return platform ? downloadUrl(this.deps.webOrigin, platform) : fallback;
    } catch {
      return fallback;
    }
  }

  private async showToast(remote: string, pageUrl: string): Promise<void> {
    if (this.toast?.dataset.version === remote) return;
    this.toast?.remove();
    this.toast = null;
    const address = await this.platformUrl(pageUrl);
    if (this.deps.isDestroyed()) return;
    const note = h('div', { className: 'update-toast-note', hidden: true });
    const toast: HTMLElement = h('div', { className: 'update-toast', role: 'status', dataset: { version: remote, variant: BUILD_VARIANT } },
      h('span', { className: 'update-toast-icon', 'aria-hidden': 'true' }, '⬇'),
      h('div', { className: 'update-toast-body' },
        h('div', { className: 'update-toast-title' }, t('components.updater.updateAvailable')),
        h('div', { className: 'update-toast-versions' }, `v${CURRENT_VERSION} → v${remote}`),
        note),
      h('button', {
        type: 'button', className: 'update-toast-download',
        onclick: () => {
          this.deps.invoke('open_url', { url: address }).catch((error) => {
            this.log('warn', 'open_failed', { url: address, error: (error as Error)?.message ?? String(error) });
            // Never an in-app window: the address is shown for the user to open in a browser.
            note.hidden = false;
            note.textContent = t('components.updater.openInBrowser', { address });
          });
        },
      }, t('components.updater.download')),
      h('button', {
        type: 'button', className: 'update-toast-close', 'aria-label': t('app.dismiss'), title: t('app.dismiss'),
        onclick: () => {
          this.deps.storage.setItem(`${DISMISS_KEY_PREFIX}${remote}`, '1');
          toast.classList.remove('visible');
          setTimeout(() => toast.remove(), 300);
          if (this.toast === toast) this.toast = null;
        },
      }, '×'));
    toast.dataset.href = address;
    document.body.append(toast);
    this.toast = toast;
    requestAnimationFrame(() => requestAnimationFrame(() => toast.classList.add('visible')));
  }
}
