// The API client layer in one import: typed clients, errors, breakers, hydration and the guarded call that
// data services use. Each name lives in the module listed beside it.

export { callRoute, createServiceClient, globalFetch, type ApiRequest, type CallOptions, type ClientOptions, type ServiceClient } from './api-client';
export { ApiError, ValidationError, decodeResponse } from './api-errors';
export { findServiceRoute, SERVICE_ROUTES, EXTRA_ROUTES, type ApiRoute, type ServiceDomain } from './api-routes';
export {
  CircuitBreaker, createCircuitBreaker, getAllBreakers, getBreaker, getBreakerCooldown,
  type BreakerDataState, type CircuitBreakerOptions,
} from './circuit-breaker';
export { loadBootstrapHydration, takeHydratedData } from './hydration';
export { breakerForRoute, guardedCall, setFeatureGate } from './guarded-call';
export * from './enum-mappings';
export {
  featureConfigMessage, getMissingSecrets, isFeatureAvailable, isFeatureEnabled, secretsReady, subscribeRuntimeConfig,
} from './runtime-config';
export { RUNTIME_FEATURES, findRuntimeFeature, type RuntimeFeatureId } from './runtime-features';
