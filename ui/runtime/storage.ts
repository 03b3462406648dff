// Settings storage in local storage, with the document-wide quota switch shared by every local write.
//
// Exports:
//   loadFromStorage(key, default)  stored JSON value; a stored object overlays an object default
//   saveToStorage(key, value)      JSON write, skipped once the quota is exhausted
//   removeFromStorage(key)         removal (allowed even after a quota error: it frees space)
//   isQuotaExhausted(), noteStorageError(error) -> true when it was a quota error (turns the switch on)

import { isQuotaError } from './idb';

let quotaExhausted = false;

export function isQuotaExhausted(): boolean {
  return quotaExhausted;
}

/** Turns the quota switch on for a quota error (logging once); true when it was one. */
export function noteStorageError(error: unknown): boolean {
  if (!isQuotaError(error)) return false;
  if (!quotaExhausted) {
    quotaExhausted = true;
    console.warn('[Storage] Quota exceeded — disabling further writes');
  }
  return true;
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function localStore(): Storage | null {
  try { return typeof localStorage === 'undefined' ? null : localStorage; } catch { return null; }
}

export function loadFromStorage<T>(key: string, defaultValue: T): T {
  let raw: string | null;
  try {
    raw = localStore()?.getItem(key) ?? null;
  } catch {
    return defaultValue;
  }
  if (raw === null) return defaultValue;
  try {
    const stored = JSON.parse(raw) as unknown;
    if (isPlainObject(defaultValue)) return (isPlainObject(stored) ? { ...defaultValue, ...stored } : defaultValue) as T;
    return stored as T;
  } catch (error) {
    console.warn(`Failed to load ${key} from storage:`, error);
    return defaultValue;
  }
}

export function saveToStorage(key: string, value: unknown): void {
  if (quotaExhausted) return;
  try {
    localStore()?.setItem(key, JSON.stringify(value));
  } catch (error) {
    if (!noteStorageError(error)) console.warn(`Failed to save ${key} to storage:`, error);
  }
}

export function removeFromStorage(key: string): void {
  try { localStore()?.removeItem(key); } catch { /* nothing stored to remove */ }
}

/** Test seam: the switch is otherwise never turned off during a document's life. */
export function resetQuotaSwitchForTests(): void {
  quotaExhausted = false;
}
