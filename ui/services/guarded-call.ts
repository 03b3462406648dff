// One call of a table route the way every data service makes it: feature switch, hydration entry, the route's
// breaker (created from the table once, keyed by request where one breaker serves different requests), then
// the client. Never raises except for a cancelled request or a route without a breaker.
//
// Exports: guardedCall(options), breakerForRoute(route, request), setFeatureGate(fn)

import { callRoute, type ApiRequest, type CallOptions, type ClientOptions } from './api-client';
import { breakerNameFor, breakerSpecFor, findServiceRoute, requestKey, type ApiRoute } from './api-routes';
import { createCircuitBreaker, getBreaker, type CircuitBreaker } from './circuit-breaker';
import { takeHydratedData } from './hydration';
import { featureGate as runtimeFeatureGate } from './runtime-config';

type FeatureGate = (feature: string) => boolean | Promise<boolean>;
// The runtime feature registry: a feature whose keys are missing answers empty without a request.
let featureGate: FeatureGate = runtimeFeatureGate;

/** Replaces the gate (tests); the runtime feature registry is the default. */
export function setFeatureGate(gate: FeatureGate): void {
  featureGate = gate;
}

/** The breaker guarding this request of the route (created on first use from the table), or null. */
export function breakerForRoute<T>(route: ApiRoute, request: ApiRequest = {}): CircuitBreaker<T> | null {
  const spec = breakerSpecFor(route, request);
  if (!spec) return null;
  const name = breakerNameFor(spec, request);
  return getBreaker<T>(name) ?? createCircuitBreaker<T>({
    name, cacheTtlMs: spec.ttlMs, persistCache: spec.persist, maxFailures: spec.maxFailures, cooldownMs: spec.cooldownMs,
  });
}

export interface GuardedCallOptions<T> {
  path: string;
  request?: ApiRequest;
  defaultValue: T;
  client?: ClientOptions;
  call?: CallOptions;
}

export async function guardedCall<T>(options: GuardedCallOptions<T>): Promise<T> {
  const route = findServiceRoute(options.path);
  if (!route) throw new Error(`No API route ${options.path}; add it to ui/services/api-routes.ts`);
  const request = options.request ?? {};
  if (route.feature && !(await featureGate(route.feature))) return options.defaultValue;
  const spec = breakerSpecFor(route, request);
  const breaker = breakerForRoute<T>(route, request);
  const cacheKey = spec?.keyedByRequest ? requestKey(route, request) : '';
  if (route.hydrationKey) {
    const data = takeHydratedData<T>(route.hydrationKey);
    if (data !== undefined) {
      breaker?.seed(data, cacheKey);
      return data;
    }
  }
  const fetcher = () => callRoute<T>(route, request, options.client, options.call);
  if (!breaker) return fetcher();
  return breaker.execute(fetcher, options.defaultValue, { cacheKey });
}
