// Document start of every window: guards, request routing, theme, then the window's own start by query string.
import { initI18n } from '../i18n';
import { getWindowStarter } from './window-registry';
import { installFetchInterceptor, isDesktopRuntime } from './runtime-seam';
import { applyTheme, resolveTheme } from './theme';
import { SITE_VARIANT } from './variant';
import { APP_VERSION } from './header';
import { startSecondaryWindow, type WindowKind } from './secondary-window';
import { setSettingsOpen } from './settings-open-flag';
import { afterNextPaint } from './paint-timing';

export const CHUNK_RELOAD_KEY = `ov-chunk-reload:${APP_VERSION}`;

/**
 * A code chunk that failed to load (typically after an update replaced the assets) reloads the page once per
 * session and release. The marker is kept for the whole session so a chunk that keeps failing cannot cause a
 * reload loop.
 */
export function installChunkReloadGuard(storage: Storage = sessionStorage, reload: () => void = () => location.reload()): void {
  window.addEventListener('vite:preloadError', (event) => {
    let seen = true;
    try { seen = storage.getItem(CHUNK_RELOAD_KEY) !== null; } catch { /* unknown: do not reload */ }
    if (seen) return;
    try { storage.setItem(CHUNK_RELOAD_KEY, '1'); } catch { return; }
    event.preventDefault();
    reload();
  });
}

function suppressAutoplayRejections(): void {
  window.addEventListener('unhandledrejection', (event) => {
    const reason = event.reason as { name?: string } | null;
    if (reason?.name === 'NotAllowedError') event.preventDefault();
  });
}

function suppressContextMenu(): void {
  document.addEventListener('contextmenu', (event) => {
    const target = event.target as HTMLElement | null;
    if (target?.closest('input, textarea, [contenteditable=""], [contenteditable="true"]')) return;
    event.preventDefault();
  });
}

function installBetaSwitch(): void {
  Object.defineProperty(window, 'orvaneBeta', {
    configurable: true,
    get() {
      let on = false;
      try { on = localStorage.getItem('orvane-beta-mode') === 'true'; } catch { /* off */ }
      console.log(`[Beta] ${on ? 'ON' : 'OFF'}`);
      return on;
    },
    set(value: unknown) {
      try {
        if (value) localStorage.setItem('orvane-beta-mode', 'true');
        else localStorage.removeItem('orvane-beta-mode');
      } catch { /* storage unavailable */ }
      location.reload();
    },
  });
}

export function windowKindFromQuery(search: string): WindowKind | 'main' {
  const params = new URLSearchParams(search);
  if (params.get('settings') === '1') return 'settings';
  if (params.get('live-channels') === '1') return 'live-channels';
  return 'main';
}

/** Common start of every page; `kind` is fixed by the page (settings.html) or read from the query (index.html). */
export async function bootDocument(kind: WindowKind | 'main' = windowKindFromQuery(location.search)): Promise<void> {
  installChunkReloadGuard();
  suppressAutoplayRejections();
  installFetchInterceptor();
  applyTheme(resolveTheme(SITE_VARIANT), SITE_VARIANT);
  const root = document.documentElement;
  if (SITE_VARIANT !== 'full') root.dataset.variant = SITE_VARIANT;
  requestAnimationFrame(() => root.classList.remove('no-transition'));
  if (isDesktopRuntime()) suppressContextMenu();
  installBetaSwitch();

  if (kind !== 'main') {
    await initI18n();
    await startSecondaryWindow(kind, getWindowStarter(kind));
    return;
  }
  setSettingsOpen(false);
  try {
    // The page's frame (name, map and grid outlines) is drawn before the megabyte of subsystem code is parsed,
    // which holds the main thread for a few hundred milliseconds.
    await afterNextPaint(100);
    // The subsystems (news, map engine) load only in the main window: the settings and channel windows
    // would otherwise parse megabytes of map code they never use.
    const [{ App }] = await Promise.all([import('./app'), import('./plugins')]);
    // Start-up phases as performance marks, read by the start-up benchmark.
    performance.mark('ov:modules-loaded');
    const app = new App('app');
    performance.mark('ov:app-constructed');
    (window as unknown as { orvaneApp?: unknown }).orvaneApp = app;
    await app.init();
    document.documentElement.dataset.appReady = 'true';
  } catch (error) {
    console.error('[App] Failed to start:', error);
  }
}
