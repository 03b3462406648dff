// Typed service clients built from the route table: one client per domain, one operation per path.
//
// Exports:
//   createServiceClient(domain, options?)  client with one method per route of the domain
//   ServiceClient<D>, ClientOptions, CallOptions, ApiRequest
//   globalFetch  fetch that looks the global up at call time, so the routing installed later is used
//   callRoute(route, request, options, callOptions)  the encoder + fetch + decoder behind every method
// Errors: ValidationError / ApiError (./api-errors); network failures are the fetch function's own errors.

import { ApiError, decodeResponse, ValidationError } from './api-errors';
import { buildRequestUrl, encodeJsonBody, SERVICE_ROUTES, type ApiRoute, type ServiceDomain, type ServiceRoute } from './api-routes';

export { ApiError, ValidationError };

export type FetchFn = (input: RequestInfo | URL, init?: RequestInit) => Promise<Response>;
export type ApiRequest = Readonly<Record<string, unknown>>;

export interface ClientOptions {
  baseURL?: string;
  fetchFn?: FetchFn;
  defaultHeaders?: Record<string, string>;
}

export interface CallOptions {
  headers?: Record<string, string> | Headers;
  signal?: AbortSignal;
}

/** Calls whatever `fetch` is global when the request is made (the routing interceptor replaces it at start-up). */
export const globalFetch: FetchFn = (input, init) => globalThis.fetch(input, init);

// eslint-disable-next-line @typescript-eslint/no-explicit-any
export type ApiMethod = <T = any>(request?: ApiRequest, options?: CallOptions) => Promise<T>;

export type ServiceClient<D extends ServiceDomain> = {
  readonly [R in ServiceRoute as R['domain'] extends D ? R['operation'] : never]: ApiMethod;
} & { readonly domain: D; readonly baseURL: string };

export async function callRoute<T>(
  route: ApiRoute, request: ApiRequest = {}, options: ClientOptions = {}, call: CallOptions = {},
): Promise<T> {
  const baseURL = (options.baseURL ?? '').replace(/\/+$/, '');
  const headers = new Headers({ 'Content-Type': 'application/json' });
  for (const [k, v] of Object.entries(options.defaultHeaders ?? {})) headers.set(k, v);
  new Headers(call.headers ?? {}).forEach((v, k) => headers.set(k, v));
  const init: RequestInit = { method: route.method, headers, signal: call.signal };
  if (route.method === 'POST') init.body = encodeJsonBody(request);
  const fetchFn = options.fetchFn ?? globalFetch;
  const response = await fetchFn(buildRequestUrl(baseURL, route, request), init);
  return decodeResponse<T>(response);
}

export function createServiceClient<D extends ServiceDomain>(domain: D, options: ClientOptions = {}): ServiceClient<D> {
  const baseURL = (options.baseURL ?? '').replace(/\/+$/, '');
  const settled: ClientOptions = { ...options, baseURL };
  const client: Record<string, unknown> = { domain, baseURL };
  for (const route of SERVICE_ROUTES as readonly ApiRoute[]) {
    if (route.domain !== domain) continue;
    client[route.operation] = (request?: ApiRequest, call?: CallOptions) => callRoute(route, request ?? {}, settled, call ?? {});
  }
  return Object.freeze(client) as ServiceClient<D>;
}
