// The window's theatre-posture cache: the posture panel and the strategic-risk panel read the same answer.
import type { AppContext } from '../app/app-context';
import { TheaterPostureCache, type KeyValueStore } from '../analysis/posture-cache';
import { callRoute } from '../services/api-client';
import { findServiceRoute } from '../services/api-routes';

const POSTURE_PATH = '/api/military/v1/get-theater-posture';
const postureCaches = new WeakMap<AppContext, TheaterPostureCache>();

export function postureCacheFor(ctx: AppContext, storage: KeyValueStore | null = typeof localStorage !== 'undefined' ? localStorage : null): TheaterPostureCache {
  let cache = postureCaches.get(ctx);
  if (!cache) {
    cache = new TheaterPostureCache({
      fetchTheaters: () => {
        const route = findServiceRoute(POSTURE_PATH);
        if (!route) throw new Error(`No API route ${POSTURE_PATH}`);
        return callRoute<{ theaters?: unknown }>(route, { theater: '' });
      },
      storage,
    });
    postureCaches.set(ctx, cache);
  }
  return cache;
}
