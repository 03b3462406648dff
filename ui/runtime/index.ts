// The runtime bridge in one import for the rest of the interface: host commands, API routing, caches and
// settings storage. Each name lives in the module listed beside it.

export { findHostInvoke, hasHostBridge, invokeHost, isDesktopRuntime, tryInvokeHost } from './host-bridge';
export {
  DEBUG_LOG_KEY, DEFAULT_LOCAL_API_PORT, getApiBaseUrl, getCloudApiBaseUrl, getLocalApiPort, installFetchInterceptor,
  installRuntimeRouting, resolveLocalApiPort, toApiUrl,
} from './api-routing';
export { CLOUD_API_ORIGIN, PRODUCT_DOMAIN } from './product-config';
export {
  deletePersistentCache, getPersistentCache, setPersistentCache, PersistentCacheReadError, type PersistentCacheEntry,
} from './persistent-cache';
export { fetchAndCacheApiResponse, fetchWithApiCache } from './api-response-cache';
export { isQuotaExhausted, loadFromStorage, removeFromStorage, saveToStorage } from './storage';
export {
  cleanOldSnapshots, getBaseline, getSnapshotAt, getSnapshots, getSnapshotTimestamps, saveBaseline, saveSnapshot,
  type BaselineRecord, type DashboardSnapshot,
} from './dashboard-db';
