// Start-up hydration: one request for "/api/bootstrap" (800 ms limit) pre-loads several answers; each service
// takes its entry once, and later refreshes go to the API.
//
// Exports: loadBootstrapHydration(options?), takeHydratedData(key), peekHydratedKeys(),
//          BOOTSTRAP_PATH, BOOTSTRAP_TIMEOUT_MS

import { globalFetch, type FetchFn } from './api-client';

export const BOOTSTRAP_PATH = '/api/bootstrap';
export const BOOTSTRAP_TIMEOUT_MS = 800;

const hydrated = new Map<string, unknown>();

/** Fills the hydration map; every failure or a slow answer leaves it as it was and never delays start-up. */
export async function loadBootstrapHydration(options: { fetchFn?: FetchFn; timeoutMs?: number } = {}): Promise<void> {
  const controller = new AbortController();
  const timeoutMs = options.timeoutMs ?? BOOTSTRAP_TIMEOUT_MS;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const deadline = new Promise<null>((resolve) => {
    timer = setTimeout(() => { controller.abort(); resolve(null); }, timeoutMs);
  });
  const load = (async () => {
    const response = await (options.fetchFn ?? globalFetch)(BOOTSTRAP_PATH, { signal: controller.signal });
    if (!response.ok) return null;
    return (await response.json()) as unknown;
  })().catch(() => null);
  try {
    const body = await Promise.race([load, deadline]);
    const data = typeof body === 'object' && body !== null ? (body as { data?: unknown }).data : null;
    if (typeof data !== 'object' || data === null || Array.isArray(data)) return;
    for (const [key, value] of Object.entries(data)) {
      if (value !== null && value !== undefined) hydrated.set(key, value);
    }
  } finally {
    clearTimeout(timer);
  }
}

/** The pre-loaded answer for `key`, removed so it is used at most once; undefined when none. */
export function takeHydratedData<T = unknown>(key: string): T | undefined {
  if (!hydrated.has(key)) return undefined;
  const value = hydrated.get(key) as T;
  hydrated.delete(key);
  return value;
}

export function peekHydratedKeys(): string[] {
  return [...hydrated.keys()];
}
