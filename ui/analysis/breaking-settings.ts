// The window's one owner of the breaking-alert settings ("ov-breaking-alerts-v1"): read merged over the
// defaults and cached, updated field by field, and announced to this window with BREAKING_SETTINGS_EVENT
// (other windows hear their storage event, which drops the cache here).
// An update writes only the fields it changes over whatever record is stored, so an older partial record, or
// a field this version does not know, is kept as it was.
import { BREAKING_SETTINGS_EVENT, BREAKING_SETTINGS_KEY, normalizeBreakingSettings, type BreakingAlertSettings } from './trending-breaking';

let cached: BreakingAlertSettings | null = null;
let listening = false;

const store = (): Storage | null => { try { return window.localStorage; } catch { return null; } };

const onStorage = (event: StorageEvent) => {
  if (event.key === BREAKING_SETTINGS_KEY || event.key === null) cached = null;
};

function storedRecord(): Record<string, unknown> {
  try {
    const value: unknown = JSON.parse(store()?.getItem(BREAKING_SETTINGS_KEY) ?? 'null');
    return value && typeof value === 'object' && !Array.isArray(value) ? value as Record<string, unknown> : {};
  } catch {
    return {};
  }
}

function listen(): void {
  if (listening || typeof window === 'undefined') return;
  listening = true;
  window.addEventListener('storage', onStorage);
}

export function getBreakingAlertSettings(): BreakingAlertSettings {
  listen();
  cached ??= normalizeBreakingSettings(storedRecord());
  return cached;
}

export function updateBreakingAlertSettings(partial: Partial<BreakingAlertSettings>): BreakingAlertSettings {
  const next = normalizeBreakingSettings({ ...getBreakingAlertSettings(), ...partial });
  const changed = Object.fromEntries((Object.keys(next) as (keyof BreakingAlertSettings)[]).filter((k) => k in partial).map((k) => [k, next[k]]));
  try { store()?.setItem(BREAKING_SETTINGS_KEY, JSON.stringify({ ...storedRecord(), ...changed })); } catch { /* kept for this session */ }
  cached = next;
  window.dispatchEvent(new CustomEvent(BREAKING_SETTINGS_EVENT, { detail: next }));
  return next;
}

/** Forgets the cache and stops hearing other windows (the module's teardown). */
export function stopBreakingSettings(): void {
  cached = null;
  if (listening) window.removeEventListener('storage', onStorage);
  listening = false;
}
