// The map section's own controls: height handle (remembered as "map-height"), pin and fullscreen.
import { t } from '../i18n';
import { loadFromStorage, saveToStorage } from './runtime-seam';

export const MAP_HEIGHT_KEY = 'map-height';
export const MAP_PINNED_KEY = 'map-pinned';

export function mapHeightBounds(windowWidth: number, windowHeight: number): { min: number; max: number } {
  const min = windowWidth >= 2000 ? 320 : 400;
  return { min, max: Math.max(min, windowHeight - 60) };
}

/** Sets up the controls; returns a function removing every listener. */
export function setupMapSection(section: HTMLElement, rerenderMap: () => void): () => void {
  const cleanups: Array<() => void> = [];
  const on = <K extends keyof WindowEventMap | keyof DocumentEventMap>(target: EventTarget, type: K, fn: (e: Event) => void) => {
    target.addEventListener(type, fn);
    cleanups.push(() => target.removeEventListener(type, fn));
  };

  // Height: clamp a stored value into range at start.
  const stored = localStorageGet(MAP_HEIGHT_KEY);
  if (stored !== null) {
    const px = parseFloat(stored);
    if (!Number.isFinite(px)) {
      try { localStorage.removeItem(MAP_HEIGHT_KEY); } catch { /* storage unavailable */ }
    } else {
      const { min, max } = mapHeightBounds(window.innerWidth, window.innerHeight);
      const clamped = Math.min(max, Math.max(min, px));
      section.style.height = `${clamped}px`;
      if (clamped !== px) localStorageSet(MAP_HEIGHT_KEY, `${clamped}px`);
    }
  }
  const handle = section.querySelector<HTMLElement>('#mapResizeHandle');
  if (handle) {
    const start = (event: MouseEvent) => {
      if (event.button !== 0) return;
      event.preventDefault();
      const startY = event.clientY;
      const startHeight = section.getBoundingClientRect().height;
      section.classList.add('resizing');
      document.body.style.cursor = 'ns-resize';
      const move = (e: MouseEvent) => {
        const { min, max } = mapHeightBounds(window.innerWidth, window.innerHeight);
        section.style.height = `${Math.min(max, Math.max(min, startHeight + e.clientY - startY))}px`;
        rerenderMap();
      };
      const end = () => {
        document.removeEventListener('mousemove', move);
        document.removeEventListener('mouseup', end);
        section.classList.remove('resizing');
        document.body.style.cursor = '';
        localStorageSet(MAP_HEIGHT_KEY, `${Math.round(section.getBoundingClientRect().height)}px`);
      };
      document.addEventListener('mousemove', move);
      document.addEventListener('mouseup', end);
    };
    handle.addEventListener('mousedown', start);
    cleanups.push(() => handle.removeEventListener('mousedown', start));
  }

  // Pin.
  const pinBtn = section.querySelector<HTMLElement>('#mapPinBtn');
  const applyPin = (pinned: boolean) => {
    section.classList.toggle('pinned', pinned);
    pinBtn?.classList.toggle('active', pinned);
    pinBtn?.setAttribute('aria-pressed', pinned ? 'true' : 'false');
  };
  applyPin(loadFromStorage<unknown>(MAP_PINNED_KEY, false) === true);
  if (pinBtn) on(pinBtn, 'click', () => {
    const pinned = !section.classList.contains('pinned');
    applyPin(pinned);
    saveToStorage(MAP_PINNED_KEY, pinned);
  });

  // Fullscreen (within the window).
  const fsBtn = section.querySelector<HTMLElement>('#mapFullscreenBtn');
  const setFullscreen = (on: boolean) => {
    section.classList.toggle('live-news-fullscreen', on);
    document.body.classList.toggle('live-news-fullscreen-active', on);
    const title = on ? t('common.exitFullscreen') : t('common.fullscreen');
    fsBtn?.setAttribute('title', title);
    fsBtn?.setAttribute('aria-label', title);
    rerenderMap();
  };
  if (fsBtn) on(fsBtn, 'click', () => setFullscreen(!section.classList.contains('live-news-fullscreen')));
  on(document, 'keydown', (event) => {
    if ((event as KeyboardEvent).key === 'Escape' && section.classList.contains('live-news-fullscreen')) setFullscreen(false);
  });
  return () => { for (const cleanup of cleanups.splice(0)) cleanup(); };
}

function localStorageGet(key: string): string | null {
  try { return localStorage.getItem(key); } catch { return null; }
}

function localStorageSet(key: string, value: string): void {
  try { localStorage.setItem(key, value); } catch { /* storage unavailable */ }
}
