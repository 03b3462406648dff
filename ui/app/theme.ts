// Dark and light themes. The pre-paint script (public/theme-init.js) applies the stored choice before any
// module runs; these functions keep the root attribute, the stored key and the "theme-color" meta tag in step.
import type { Variant } from './variant';

export type Theme = 'dark' | 'light';
export const THEME_STORAGE_KEY = 'orvane-theme';

export function getStoredTheme(): Theme | null {
  try {
    const raw = localStorage.getItem(THEME_STORAGE_KEY);
    return raw === 'dark' || raw === 'light' ? raw : null;
  } catch {
    return null;
  }
}

export function resolveTheme(variant: Variant): Theme {
  return getStoredTheme() ?? (variant === 'happy' ? 'light' : 'dark');
}

export function themeColor(theme: Theme, variant: Variant): string {
  if (variant === 'happy') return theme === 'dark' ? '#1A2332' : '#FAFAF5';
  return theme === 'dark' ? '#0a0f0a' : '#f8f9fa';
}

export function applyTheme(theme: Theme, variant: Variant): void {
  document.documentElement.dataset.theme = theme;
  let meta = document.querySelector<HTMLMetaElement>('meta[name="theme-color"]');
  if (!meta) {
    meta = document.createElement('meta');
    meta.name = 'theme-color';
    document.head.append(meta);
  }
  meta.content = themeColor(theme, variant);
}

/** Switches theme, stores it and tells listeners (the map redraws, the toggle changes its icon). */
export function toggleTheme(variant: Variant): Theme {
  const next: Theme = document.documentElement.dataset.theme === 'light' ? 'dark' : 'light';
  applyTheme(next, variant);
  try { localStorage.setItem(THEME_STORAGE_KEY, next); } catch { /* applies until reload */ }
  window.dispatchEvent(new CustomEvent('theme-changed', { detail: next }));
  return next;
}
