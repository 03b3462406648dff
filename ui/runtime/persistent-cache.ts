// The front-end persistent cache: time-stamped entries kept in the host's cache file on the desktop, with the
// browser database "orvane_persistent_cache" and local storage as fallbacks.
//
// Exports:
//   PersistentCacheEntry<T>              { key, data, updatedAt }
//   getPersistentCache(key)              newest entry across the places, or null; throws when a place failed
//                                        and no other place had the entry (never "no data" after a failed read)
//   setPersistentCache(key, data)        writes { key, data, updatedAt: now } to the first place that takes it
//   deletePersistentCache(key)           removes the key from every place
//   parseCacheEntry(value, key?)         an entry read back (text or structured), or null when malformed
//   LOCAL_CACHE_PREFIX                   "orvane-persistent-cache:"

import { hasHostBridge, invokeHost } from './host-bridge';
import { createDatabaseHandle, requestToPromise, transactionDone } from './idb';
import { isQuotaExhausted, noteStorageError } from './storage';

export interface PersistentCacheEntry<T = unknown> {
  key: string;
  data: T;
  updatedAt: number;
}

export const LOCAL_CACHE_PREFIX = 'orvane-persistent-cache:';
const DB_NAME = 'orvane_persistent_cache';
const STORE = 'entries';

const cacheDb = createDatabaseHandle(DB_NAME, 1, (db) => {
  if (!db.objectStoreNames.contains(STORE)) db.createObjectStore(STORE, { keyPath: 'key' });
}, 'Failed to open cache IndexedDB');

function hasIndexedDb(): boolean {
  return typeof indexedDB !== 'undefined' && indexedDB !== null;
}

function localStore(): Storage | null {
  try { return typeof localStorage === 'undefined' ? null : localStorage; } catch { return null; }
}

/**
 * An entry as read back from any place: JSON text or a structured value. Without a finite `updatedAt` it counts
 * as absent, so a damaged record never passes for fresh data.
 */
export function parseCacheEntry<T = unknown>(value: unknown, key?: string): PersistentCacheEntry<T> | null {
  let record = value;
  if (typeof record === 'string') {
    try { record = JSON.parse(record) as unknown; } catch { return null; }
  }
  if (typeof record !== 'object' || record === null || Array.isArray(record)) return null;
  const entry = record as Partial<PersistentCacheEntry<T>>;
  if (typeof entry.updatedAt !== 'number' || !Number.isFinite(entry.updatedAt)) return null;
  if (!('data' in entry)) return null;
  return { key: typeof entry.key === 'string' ? entry.key : (key ?? ''), data: entry.data as T, updatedAt: entry.updatedAt };
}

function newest<T>(entries: Array<PersistentCacheEntry<T> | null>): PersistentCacheEntry<T> | null {
  let best: PersistentCacheEntry<T> | null = null;
  for (const entry of entries) if (entry && (!best || entry.updatedAt > best.updatedAt)) best = entry;
  return best;
}

async function readDatabase<T>(key: string): Promise<PersistentCacheEntry<T> | null> {
  const db = await cacheDb.get();
  const value = await requestToPromise(db.transaction(STORE, 'readonly').objectStore(STORE).get(key));
  return parseCacheEntry<T>(value, key);
}

function readLocal<T>(key: string): PersistentCacheEntry<T> | null {
  try {
    const raw = localStore()?.getItem(LOCAL_CACHE_PREFIX + key);
    return raw == null ? null : parseCacheEntry<T>(raw, key);
  } catch {
    return null;
  }
}

export class PersistentCacheReadError extends Error {
  constructor(key: string, cause: unknown) {
    super(`Could not read cached "${key}": storage failed (${cause instanceof Error ? cause.message : String(cause)}); keeping what is stored`);
    this.name = 'PersistentCacheReadError';
  }
}

/**
 * Reads every place and returns the newest entry, so a write that fell back to the browser is found next time
 * even on the desktop. A place that failed while no other place had the entry makes the read fail.
 */
export async function getPersistentCache<T = unknown>(key: string): Promise<PersistentCacheEntry<T> | null> {
  const found: Array<PersistentCacheEntry<T> | null> = [];
  let failure: unknown = null;
  if (hasHostBridge()) {
    try {
      found.push(parseCacheEntry<T>(await invokeHost('read_cache_entry', { key }), key));
    } catch (error) {
      console.warn('[persistent-cache] Desktop read failed; falling back to browser storage', error);
      failure = error;
    }
  }
  if (hasIndexedDb()) {
    try {
      found.push(await readDatabase<T>(key));
    } catch (error) {
      console.warn('[persistent-cache] IndexedDB read failed; falling back to localStorage', error);
      cacheDb.drop();
      failure ??= error;
    }
  }
  found.push(readLocal<T>(key));
  const entry = newest(found);
  if (!entry && failure) throw new PersistentCacheReadError(key, failure);
  return entry;
}

export async function setPersistentCache(key: string, data: unknown): Promise<void> {
  const entry: PersistentCacheEntry = { key, data, updatedAt: Date.now() };
  const text = JSON.stringify(entry);
  if (hasHostBridge()) {
    try {
      await invokeHost('write_cache_entry', { key, value: text });
      return;
    } catch (error) {
      console.warn('[persistent-cache] Desktop write failed; falling back to browser storage', error);
    }
  }
  if (hasIndexedDb() && !isQuotaExhausted()) {
    try {
      const db = await cacheDb.get();
      const tx = db.transaction(STORE, 'readwrite');
      tx.objectStore(STORE).put(JSON.parse(text) as PersistentCacheEntry);
      await transactionDone(tx);
      return;
    } catch (error) {
      if (!noteStorageError(error)) console.warn('[persistent-cache] IndexedDB write failed; falling back to localStorage', error);
      cacheDb.drop();
    }
  }
  if (isQuotaExhausted()) return;
  try {
    localStore()?.setItem(LOCAL_CACHE_PREFIX + key, text);
  } catch (error) {
    noteStorageError(error);
  }
}

/** Clears the key everywhere it may have landed; removals go ahead even after a quota error. */
export async function deletePersistentCache(key: string): Promise<void> {
  if (hasHostBridge()) {
    try { await invokeHost('delete_cache_entry', { key }); } catch { /* the other places are still cleared */ }
  }
  if (hasIndexedDb()) {
    try {
      const db = await cacheDb.get();
      const tx = db.transaction(STORE, 'readwrite');
      tx.objectStore(STORE).delete(key);
      await transactionDone(tx);
    } catch (error) {
      console.warn('[persistent-cache] IndexedDB delete failed; falling back to localStorage', error);
      cacheDb.drop();
    }
  }
  try { localStore()?.removeItem(LOCAL_CACHE_PREFIX + key); } catch { /* nothing to remove */ }
}
