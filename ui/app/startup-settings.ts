// Stored layers and panel settings at start-up: variant change reset, merging over the catalogue defaults,
// and the one-off layout migrations with their "done" markers.
import { loadFromStorage, saveToStorage } from './runtime-seam';
import {
  RUNTIME_CONFIG_PANEL_ID, RUNTIME_CONFIG_SETTING, getDefaultPanels, type PanelSetting, type PanelSettings,
} from './panel-catalogue';
import { HAPPY_FORCED_OFF, LAYERS_STORAGE_KEY, MAP_LAYER_KEYS, getDefaultLayers, type MapLayers } from './map-layer-defaults';
import { VARIANT_STORAGE_KEY, type Variant } from './variant';

export const PANELS_STORAGE_KEY = 'orvane-panels';
export const PANEL_ORDER_KEY = 'panel-order';
export const PANEL_SPANS_KEY = 'orvane-panel-spans';
export const ORDER_MIGRATION_KEY = 'orvane-panel-order-v1.9';
export const TECH_INSIGHTS_MIGRATION_KEY = 'orvane-tech-insights-top-v1';
export const LAYOUT_RESET_KEY = 'orvane-layout-reset-v2.5';

export interface StartupSettings {
  layers: MapLayers;
  panelSettings: PanelSettings;
  variantChanged: boolean;
}

function isPanelSetting(value: unknown): value is Partial<PanelSetting> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * Stored panel settings laid over the variant's catalogue: stored entries win field by field, catalogue panels
 * missing from storage get their default, and anything that is not a settings object is ignored.
 */
export function mergePanelSettings(defaults: PanelSettings, stored: unknown): PanelSettings {
  const merged: PanelSettings = {};
  if (isPanelSetting(stored)) {
    for (const [id, value] of Object.entries(stored)) {
      if (!isPanelSetting(value)) continue;
      const base = defaults[id] ?? { name: id, enabled: true, priority: 2 };
      merged[id] = {
        name: typeof value.name === 'string' ? value.name : base.name,
        enabled: typeof value.enabled === 'boolean' ? value.enabled : base.enabled,
        priority: value.priority === 1 || value.priority === 2 ? value.priority : base.priority,
      };
    }
  }
  for (const [id, setting] of Object.entries(defaults)) if (!(id in merged)) merged[id] = { ...setting };
  return merged;
}

/** A stored layer map laid over the defaults: only known keys with boolean values are taken. */
export function mergeLayers(defaults: MapLayers, stored: unknown): MapLayers {
  const layers = { ...defaults };
  if (stored && typeof stored === 'object' && !Array.isArray(stored)) {
    for (const key of MAP_LAYER_KEYS) {
      const value = (stored as Record<string, unknown>)[key];
      if (typeof value === 'boolean') layers[key] = value;
    }
  }
  return layers;
}

function readOrder(): string[] | null {
  const order = loadFromStorage<unknown>(PANEL_ORDER_KEY, null);
  return Array.isArray(order) ? order.filter((id): id is string => typeof id === 'string') : null;
}

/** Moves the given ids (those present, in the given sequence) to the front of the order. */
export function promoteToFront(order: string[], first: string[]): string[] {
  const front = first.filter((id) => order.includes(id));
  return [...front, ...order.filter((id) => !front.includes(id))];
}

function removeKeys(storage: Storage, keys: string[]): void {
  for (const key of keys) {
    try { storage.removeItem(key); } catch { /* storage unavailable */ }
  }
}

function mark(storage: Storage, key: string): void {
  try { storage.setItem(key, 'done'); } catch { /* storage unavailable */ }
}

function isMarked(storage: Storage, key: string): boolean {
  try { return storage.getItem(key) === 'done'; } catch { return false; }
}

/**
 * Forgets the stored layers, panel settings, order and spans, then stores the variant. The variant is written
 * last: a start that finds it equal to its own variant keeps the stored settings, so writing it first would
 * skip the reset and lay one variant's settings over another's defaults. False when the variant could not be
 * stored.
 */
export function resetStoredSettings(storage: Storage, variant: Variant): boolean {
  console.log('[App] Variant changed - resetting to defaults');
  removeKeys(storage, [LAYERS_STORAGE_KEY, PANELS_STORAGE_KEY, PANEL_ORDER_KEY, PANEL_SPANS_KEY]);
  // The order migrations exist for layouts stored by older releases; a fresh layout must not be rewritten
  // by them at the next start.
  mark(storage, ORDER_MIGRATION_KEY);
  if (variant === 'tech') mark(storage, TECH_INSIGHTS_MIGRATION_KEY);
  try { storage.setItem(VARIANT_STORAGE_KEY, variant); return true; } catch { return false; }
}

export interface StartupOptions {
  variant: Variant;
  isMobile: boolean;
  isDesktop: boolean;
  storage?: Storage;
}

export function resolveStartupSettings({ variant, isMobile, isDesktop, storage = localStorage }: StartupOptions): StartupSettings {
  const defaults = getDefaultLayers(variant, isMobile);
  let storedVariant: string | null = null;
  try { storedVariant = storage.getItem(VARIANT_STORAGE_KEY); } catch { /* storage unavailable */ }
  console.log(`[App] Variant check: stored=${storedVariant}, current=${variant}`);

  let layers: MapLayers;
  let panelSettings: PanelSettings;
  const variantChanged = storedVariant !== variant;
  if (variantChanged) {
    resetStoredSettings(storage, variant);
    layers = { ...defaults };
    panelSettings = getDefaultPanels(variant);
  } else {
    layers = mergeLayers(defaults, loadFromStorage<unknown>(LAYERS_STORAGE_KEY, null));
    if (variant === 'happy') for (const key of HAPPY_FORCED_OFF) layers[key] = false;
    panelSettings = mergePanelSettings(getDefaultPanels(variant), loadFromStorage<unknown>(PANELS_STORAGE_KEY, null));
    const disabled = Object.entries(panelSettings).filter(([, s]) => !s.enabled).map(([id]) => id);
    console.log('[App] Loaded panel settings from storage:', disabled);

    if (!isMarked(storage, ORDER_MIGRATION_KEY)) {
      const order = readOrder();
      if (order) {
        saveToStorage(PANEL_ORDER_KEY, promoteToFront(order, ['live-news', 'insights', 'strategic-posture', 'cii', 'strategic-risk']));
        console.log('[App] Migrated panel order to v1.8 layout');
      }
      mark(storage, ORDER_MIGRATION_KEY);
    }
    if (variant === 'tech' && !isMarked(storage, TECH_INSIGHTS_MIGRATION_KEY)) {
      const order = readOrder();
      if (order) {
        saveToStorage(PANEL_ORDER_KEY, promoteToFront(order, ['live-news', 'insights']));
        console.log('[App] Tech variant: Migrated insights panel to top');
      }
      mark(storage, TECH_INSIGHTS_MIGRATION_KEY);
    }
  }

  if (!isMarked(storage, LAYOUT_RESET_KEY)) {
    let hasLayout = false;
    try { hasLayout = storage.getItem(PANEL_ORDER_KEY) !== null || storage.getItem(PANEL_SPANS_KEY) !== null; } catch { /* none */ }
    if (hasLayout) {
      removeKeys(storage, [PANEL_ORDER_KEY, PANEL_SPANS_KEY]);
      console.log('[App] Applied layout reset migration (v2.5): cleared panel order/spans');
    }
    mark(storage, LAYOUT_RESET_KEY);
  }

  if (isDesktop) {
    const existing = panelSettings[RUNTIME_CONFIG_PANEL_ID];
    panelSettings[RUNTIME_CONFIG_PANEL_ID] = { ...(existing ?? RUNTIME_CONFIG_SETTING), enabled: true };
    saveToStorage(PANELS_STORAGE_KEY, panelSettings);
  }
  return { layers, panelSettings, variantChanged };
}
