// Stale-while-revalidate cache of API answers over the persistent cache: a stored answer is returned at once
// and refreshed behind it, so feed panels render immediately at start-up and offline.
//
// Exports:
//   fetchWithApiCache(url)         cached answer now (refresh in background), else the network answer
//   fetchAndCacheApiResponse(url)  network answer; a 200 text answer of an API URL is stored as a side effect
//   apiCacheKey(url)               "api-response:" + the root-relative path for sidecar/product addresses
//   isApiUrl(url), SerializedResponse, API_CACHE_MAX_IDLE_MS, API_CACHE_MAX_ENTRIES, API_CACHE_INDEX_KEY

import { extractApiPath, getLocalApiPort, productHosts, toApiUrl } from './api-routing';
import { deletePersistentCache, getPersistentCache, setPersistentCache } from './persistent-cache';
import { PRODUCT_DOMAIN } from './product-config';

export interface SerializedResponse {
  url: string;
  status: number;
  statusText: string;
  headers: Record<string, string>;
  body: string;
}

/** Entries not refreshed for this long are dropped, and at most this many are kept (oldest go first). */
export const API_CACHE_MAX_IDLE_MS = 7 * 86_400_000;
export const API_CACHE_MAX_ENTRIES = 400;
export const API_CACHE_INDEX_KEY = 'api-response-index';
const KEY_PREFIX = 'api-response:';

export function isApiUrl(url: string): boolean {
  return url.startsWith('/api/') || url.includes('/api/');
}

/**
 * The cache key of a URL. Sidecar and product addresses are keyed by their root-relative path, so the sidecar's
 * port changing between runs (or the same path asked both ways) does not leave orphaned copies behind.
 */
export function apiCacheKey(url: string): string {
  const origin = typeof location === 'undefined' ? undefined : location.origin;
  const path = extractApiPath(url, {
    sidecarPort: getLocalApiPort(), documentOrigin: origin, hosts: productHosts(), domain: PRODUCT_DOMAIN,
  });
  return KEY_PREFIX + (path ?? url);
}

/** Only plain 200 answers whose body is text are worth replaying. */
function isStorable(response: Response): boolean {
  if (response.status !== 200) return false;
  const type = (response.headers.get('content-type') ?? '').toLowerCase();
  return type === '' || type.startsWith('text/') || /json|xml|rss|atom|javascript/.test(type);
}

// ---- index of stored answers, for pruning ----

let index: Record<string, number> | null = null;
let indexLoad: Promise<Record<string, number>> | null = null;

function loadIndex(): Promise<Record<string, number>> {
  if (index) return Promise.resolve(index);
  indexLoad ??= getPersistentCache<Record<string, number>>(API_CACHE_INDEX_KEY)
    .then((entry) => (entry && typeof entry.data === 'object' && entry.data !== null ? { ...entry.data } : {}))
    .catch(() => ({}))
    .then((loaded) => { index = { ...loaded, ...(index ?? {}) }; return index; });
  return indexLoad;
}

async function noteStored(key: string): Promise<void> {
  const entries = await loadIndex();
  const now = Date.now();
  entries[key] = now;
  const byAge = Object.entries(entries).sort((a, b) => b[1] - a[1]);
  const drop = byAge.filter(([, at], i) => i >= API_CACHE_MAX_ENTRIES || !(now - at <= API_CACHE_MAX_IDLE_MS));
  for (const [old] of drop) {
    delete entries[old];
    await deletePersistentCache(old).catch(() => undefined);
  }
  await setPersistentCache(API_CACHE_INDEX_KEY, entries);
}

async function store(url: string, response: Response): Promise<void> {
  const body = await response.text();
  const headers: Record<string, string> = {};
  response.headers.forEach((value, name) => { headers[name] = value; });
  const key = apiCacheKey(url);
  const payload: SerializedResponse = { url, status: response.status, statusText: response.statusText, headers, body };
  await setPersistentCache(key, payload);
  await noteStored(key);
}

export async function fetchAndCacheApiResponse(url: string): Promise<Response> {
  const response = await fetch(toApiUrl(url));
  if (isApiUrl(url) && isStorable(response)) {
    store(url, response.clone()).catch((error: unknown) => console.warn('[proxy] Failed to persist API response cache', error));
  }
  return response;
}

function isSerialized(value: unknown): value is SerializedResponse {
  if (typeof value !== 'object' || value === null) return false;
  const v = value as Partial<SerializedResponse>;
  return typeof v.body === 'string' && typeof v.status === 'number' && v.status >= 200 && v.status <= 599;
}

export async function fetchWithApiCache(url: string): Promise<Response> {
  if (!isApiUrl(url)) return fetch(toApiUrl(url));
  let cached: SerializedResponse | null = null;
  try {
    const entry = await getPersistentCache(apiCacheKey(url));
    if (entry && isSerialized(entry.data)) cached = entry.data;
  } catch (error) {
    console.warn('[proxy] Cached API response unreadable; asking the network', error);
  }
  if (!cached) return fetchAndCacheApiResponse(url);
  fetchAndCacheApiResponse(url).catch((error: unknown) => console.warn('[proxy] Background refresh failed for cached API response', error));
  const headers = new Headers();
  for (const [name, value] of Object.entries(cached.headers ?? {})) {
    try { headers.set(name, String(value)); } catch { /* a header the browser refuses is left out */ }
  }
  return new Response(cached.body, { status: cached.status, statusText: cached.statusText ?? '', headers });
}

/** Test seam: forget the in-memory index so the next store reads it afresh. */
export function resetApiCacheIndexForTests(): void {
  index = null;
  indexLoad = null;
}
