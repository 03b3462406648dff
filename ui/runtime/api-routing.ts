// API request routing: every "/api/" request of a document goes to the local sidecar with its bearer token,
// is retried, re-authenticated once on a 401 and falls back to the cloud API when the sidecar cannot answer.
//
// Exports:
//   DEFAULT_LOCAL_API_PORT, TOKEN_MAX_AGE_MS, LOCAL_ATTEMPTS, AUTH_RETRY_SUPPRESS_MS, DEBUG_LOG_KEY
//   resolveLocalApiPort()  port from the host (shared, de-duplicated), else 46123 uncached
//   getLocalApiPort()      cached port, else 46123; never waits
//   getApiBaseUrl()        "http://127.0.0.1:<port>" on the desktop, '' (same origin) in a browser
//   getCloudApiBaseUrl()   the compiled-in cloud origin ('' = no fallback)
//   toApiUrl(pathOrUrl)    root-relative paths get the local base; anything else is unchanged
//   installFetchInterceptor(win?)  replaces win.fetch once per document (desktop only; `__ovFetchPatched`)
//   installRuntimeRouting(win?)    the same, for every window's entry point; returns whether it installed
//   createRoutedFetch(deps) the interceptor itself with injectable host, fetch, clock (used by tests)
//   createPortResolver(invoke)  port cache + resolution, one per document
//   fetchLocalWithRetry(fetch, url, init, sleep?)
//   extractApiPath(target, ctx)  root-relative "/api/..." path of a request target, or null

import { findExtraRoute, LOCAL_ONLY_PREFIX } from '../services/api-routes';
import { hasHostBridge, tryInvokeHost } from './host-bridge';
import { CLOUD_API_ORIGIN, PRODUCT_DOMAIN } from './product-config';

export const DEFAULT_LOCAL_API_PORT = 46123;
export const TOKEN_MAX_AGE_MS = 300_000;
export const LOCAL_ATTEMPTS = 4;
export const RETRY_STEP_MS = 125;
export const AUTH_RETRY_SUPPRESS_MS = 60_000;
export const DEBUG_LOG_KEY = 'ov-debug-log';

type FetchFn = (input: RequestInfo | URL, init?: RequestInit) => Promise<Response>;
type TryInvoke = (command: string, args?: Record<string, unknown>) => Promise<unknown>;

// ---- port ----

export interface PortResolver {
  resolve(): Promise<number>;
  /** Cached port, or the default; never waits. */
  current(): number;
  /** True once the host has reported a positive port. */
  confirmed(): boolean;
  /** Drops the cached port (the sidecar stopped answering there), so the next resolve asks the host again. */
  forget(): void;
}

export function createPortResolver(invoke: TryInvoke): PortResolver {
  let cached: number | null = null;
  let pending: Promise<number> | null = null;
  return {
    current: () => cached ?? DEFAULT_LOCAL_API_PORT,
    confirmed: () => cached !== null,
    forget: () => { cached = null; },
    resolve() {
      if (cached !== null) return Promise.resolve(cached);
      if (pending) return pending;
      pending = (async () => {
        try {
          const answer = await invoke('get_local_api_port');
          if (typeof answer === 'number' && Number.isInteger(answer) && answer > 0 && answer < 65536) {
            cached = answer;
            return answer;
          }
          return DEFAULT_LOCAL_API_PORT;
        } catch {
          return DEFAULT_LOCAL_API_PORT;
        } finally {
          pending = null;
        }
      })();
      return pending;
    },
  };
}

const documentPorts = createPortResolver((cmd, args) => tryInvokeHost(cmd, args));

export function resolveLocalApiPort(): Promise<number> {
  return documentPorts.resolve();
}

export function getLocalApiPort(): number {
  return documentPorts.current();
}

export function getApiBaseUrl(): string {
  return hasHostBridge() ? `http://127.0.0.1:${getLocalApiPort()}` : '';
}

export function getCloudApiBaseUrl(): string {
  return CLOUD_API_ORIGIN;
}

export function toApiUrl(pathOrUrl: string): string {
  if (!pathOrUrl.startsWith('/') || pathOrUrl.startsWith('//')) return pathOrUrl;
  return getApiBaseUrl() + pathOrUrl;
}

// ---- target extraction ----

const LOOPBACK_HOSTS = new Set(['localhost', '127.0.0.1', '[::1]', '::1']);

export function productHosts(domain: string = PRODUCT_DOMAIN, cloudOrigin: string = CLOUD_API_ORIGIN): Set<string> {
  const hosts = new Set([domain, `www.${domain}`, `tech.${domain}`, `api.${domain}`]);
  if (cloudOrigin) {
    try { hosts.add(new URL(cloudOrigin).hostname); } catch { /* not a URL: nothing to add */ }
  }
  return hosts;
}

export interface TargetContext {
  /** The sidecar's port as currently known. */
  sidecarPort: number;
  /** The document's own origin: its absolute URLs are the same as root-relative ones. */
  documentOrigin?: string;
  hosts: Set<string>;
  domain: string;
}

function targetUrl(target: RequestInfo | URL): string {
  if (typeof target === 'string') return target;
  if (target instanceof URL) return target.href;
  return (target as Request).url;
}

/**
 * The root-relative path (with query) of a target that is an API request, or null. Loopback addresses count
 * only on the sidecar's own port: a local language-model server on another port is not the sidecar.
 */
export function extractApiPath(target: RequestInfo | URL, ctx: TargetContext): string | null {
  const raw = targetUrl(target);
  let path: string | null = null;
  if (raw.startsWith('/') && !raw.startsWith('//')) {
    path = raw;
  } else {
    let url: URL;
    try { url = new URL(raw); } catch { return null; }
    const host = url.hostname.toLowerCase();
    // Custom schemes have an opaque URL origin, so compare scheme and host as the page sees its own origin.
    const sameDocument = !!ctx.documentOrigin && ctx.documentOrigin !== 'null' && `${url.protocol}//${url.host}` === ctx.documentOrigin;
    const onSidecar = LOOPBACK_HOSTS.has(host) && url.protocol === 'http:' && Number(url.port) === ctx.sidecarPort;
    const product = (url.protocol === 'https:' || url.protocol === 'http:') && !LOOPBACK_HOSTS.has(host)
      && (ctx.hosts.has(host) || host.endsWith(`.${ctx.domain}`));
    if (sameDocument || onSidecar || product) path = url.pathname + url.search;
  }
  return path !== null && path.startsWith('/api/') ? path : null;
}

function isLoopbackUrl(raw: string): boolean {
  if (!/^https?:\/\//i.test(raw)) return false;
  try { return LOOPBACK_HOSTS.has(new URL(raw).hostname.toLowerCase()); } catch { return false; }
}

// ---- retry loop ----

export function isAbortError(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'AbortError';
}

const realSleep = (ms: number) => new Promise<void>((ok) => setTimeout(ok, ms));

export async function fetchLocalWithRetry(
  fetchFn: FetchFn, url: string, init: RequestInit, sleep: (ms: number) => Promise<void> = realSleep,
): Promise<Response> {
  let lastError: unknown;
  for (let attempt = 1; attempt <= LOCAL_ATTEMPTS; attempt++) {
    try {
      return await fetchFn(url, init);
    } catch (error) {
      lastError = error;
      if (init.signal?.aborted || isAbortError(error)) throw error;
      if (attempt === LOCAL_ATTEMPTS) break;
      await sleep(RETRY_STEP_MS * attempt);
    }
  }
  throw lastError instanceof Error ? lastError : new Error('Local API unavailable');
}

// ---- the interceptor ----

export interface RoutedFetchDeps {
  /** The web view's own fetch, captured at installation. */
  nativeFetch: FetchFn;
  /** Host command call that yields null on failure. */
  invoke: TryInvoke;
  ports: PortResolver;
  cloudOrigin: string;
  domain?: string;
  documentOrigin?: string;
  debugEnabled?: () => boolean;
  now?: () => number;
  sleep?: (ms: number) => Promise<void>;
}

interface PreparedRequest {
  init: RequestInit;
  headers: Headers;
}

/** Caller's options, with a request object's method, headers and body carried over (the options win). */
async function prepareRequest(target: RequestInfo | URL, init: RequestInit | undefined): Promise<PreparedRequest> {
  let base: RequestInit = {};
  let headers = new Headers();
  if (typeof Request !== 'undefined' && target instanceof Request) {
    const method = target.method.toUpperCase();
    const body = method === 'GET' || method === 'HEAD' ? undefined : await target.clone().arrayBuffer();
    base = {
      method, body, signal: target.signal, credentials: target.credentials, cache: target.cache,
      redirect: target.redirect, referrerPolicy: target.referrerPolicy, integrity: target.integrity,
    };
    if (body === undefined || body.byteLength === 0) delete base.body;
    headers = new Headers(target.headers);
  }
  if (init?.headers) new Headers(init.headers).forEach((value, key) => headers.set(key, value));
  const merged: RequestInit = { ...base, ...(init ?? {}) };
  delete merged.headers;
  return { init: merged, headers };
}

function withHeaders(prepared: PreparedRequest, token: string | null): RequestInit {
  const headers = new Headers(prepared.headers);
  if (token) headers.set('Authorization', `Bearer ${token}`);
  return { ...prepared.init, headers };
}

/** Header set for the cloud: never the sidecar's token, under any header name. */
function cloudHeaders(prepared: PreparedRequest, tokens: Array<string | null>): RequestInit {
  const headers = new Headers();
  prepared.headers.forEach((value, key) => {
    if (key.toLowerCase() === 'authorization') return;
    if (tokens.some((token) => token && value.includes(token))) return;
    headers.set(key, value);
  });
  return { ...prepared.init, headers };
}

export function createRoutedFetch(deps: RoutedFetchDeps): FetchFn {
  const now = deps.now ?? (() => Date.now());
  const sleep = deps.sleep ?? realSleep;
  const debug = deps.debugEnabled ?? (() => false);
  const domain = deps.domain ?? PRODUCT_DOMAIN;
  const hosts = productHosts(domain, deps.cloudOrigin);
  const native = deps.nativeFetch;
  let token: string | null = null;
  let tokenFetchedAt = 0;
  let authRetrySuppressedUntil = 0;
  const spentTokens: string[] = [];

  async function refreshToken(): Promise<string | null> {
    const answer = await deps.invoke('get_local_api_token');
    token = typeof answer === 'string' && answer !== '' ? answer : null;
    tokenFetchedAt = now();
    if (token && !spentTokens.includes(token)) spentTokens.push(token);
    if (spentTokens.length > 8) spentTokens.shift();
    return token;
  }

  function cloudFallback(path: string, prepared: PreparedRequest): Promise<Response> {
    const url = deps.cloudOrigin + path;
    if (debug()) console.log(`[fetch] cloud fallback → ${url}`);
    return native(url, cloudHeaders(prepared, [token, ...spentTokens]));
  }

  return async function routedFetch(target: RequestInfo | URL, init?: RequestInit): Promise<Response> {
    const debugOn = debug();
    // A loopback address can only be judged (sidecar or not) once the sidecar's port is known.
    if (!deps.ports.confirmed() && isLoopbackUrl(targetUrl(target))) await deps.ports.resolve().catch(() => DEFAULT_LOCAL_API_PORT);
    const path = extractApiPath(target, { sidecarPort: deps.ports.current(), documentOrigin: deps.documentOrigin, hosts, domain });
    if (path === null) {
      if (debugOn) console.log(`[fetch] passthrough → ${targetUrl(target).slice(0, 120)}`);
      return native(target, init);
    }
    const prepared = await prepareRequest(target, init);
    // Paths served only by the product's web origin go straight there; the sidecar does not have them.
    if (findExtraRoute(path)?.base === 'web') {
      if (!deps.cloudOrigin) return native(target, init);
      return cloudFallback(path, prepared);
    }

    if (!deps.ports.confirmed()) await deps.ports.resolve().catch(() => DEFAULT_LOCAL_API_PORT);
    // The token goes only to a port the host has confirmed: an unconfirmed default port may be anyone's.
    const portConfirmed = deps.ports.confirmed();
    if (portConfirmed && (!token || now() - tokenFetchedAt > TOKEN_MAX_AGE_MS)) await refreshToken();
    const sentToken = portConfirmed ? token : null;
    const localPort = deps.ports.current();
    const localUrl = `http://127.0.0.1:${localPort}${path}`;
    if (debugOn) console.log(`[fetch] intercept → ${path}`);
    const fallbackAllowed = !path.startsWith(LOCAL_ONLY_PREFIX) && findExtraRoute(path)?.base !== 'local-only'
      && deps.cloudOrigin !== '';

    // One local exchange: the retry loop, then one re-authentication on a 401 (the host restarts a dead sidecar
    // with a new token).
    async function sendLocal(url: string, tokenSent: string | null): Promise<Response> {
      const started = now();
      let answer = await fetchLocalWithRetry(native, url, withHeaders(prepared, tokenSent), sleep);
      if (debugOn) console.log(`[fetch] ${path} → ${answer.status} (${Math.round(now() - started)}ms)`);
      if (answer.status === 401 && tokenSent && now() >= authRetrySuppressedUntil) {
        if (debugOn) console.log('[fetch] 401 from sidecar, refreshing token and retrying');
        const fresh = await refreshToken();
        if (fresh) {
          answer.body?.cancel().catch(() => undefined);
          answer = await fetchLocalWithRetry(native, url, withHeaders(prepared, fresh), sleep);
          console.log(`[fetch] retry ${path} → ${answer.status}`);
          if (answer.status === 401) {
            authRetrySuppressedUntil = now() + AUTH_RETRY_SUPPRESS_MS;
            console.warn('[fetch] auth retry failed, suppressing retries for 60s');
          } else {
            authRetrySuppressedUntil = 0;
          }
        }
      }
      return answer;
    }

    // Nothing answers on the known port: the host may have restarted the sidecar on another one. Ask again, and
    // if it names a different port, try there once (with the token the host holds now).
    async function sendToMovedSidecar(error: unknown): Promise<Response> {
      if (deps.ports.current() === localPort) deps.ports.forget();  // unless another request found the new one
      const port = await deps.ports.resolve().catch(() => DEFAULT_LOCAL_API_PORT);
      if (!deps.ports.confirmed() || port === localPort) throw error;
      if (debugOn) console.log(`[fetch] sidecar moved to port ${port}`);
      return sendLocal(`http://127.0.0.1:${port}${path}`, await refreshToken());
    }

    let response: Response;
    try {
      try {
        response = await sendLocal(localUrl, sentToken);
      } catch (error) {
        if (isAbortError(error) || prepared.init.signal?.aborted || !portConfirmed) throw error;
        response = await sendToMovedSidecar(error);
      }
    } catch (error) {
      // A cancelled request stays cancelled: it is not the sidecar's failure and has no business in the cloud.
      if (isAbortError(error) || prepared.init.signal?.aborted) throw error;
      if (debugOn) console.warn(`[runtime] Local API unavailable for ${path}`, error);
      if (!fallbackAllowed) throw error;
      return cloudFallback(path, prepared);
    }
    if (response.ok) return response;
    if (fallbackAllowed) {
      console.warn(`[fetch] local ${response.status}, falling back to cloud`);
      response.body?.cancel().catch(() => undefined); // the local answer is dropped: free its connection
      return cloudFallback(path, prepared);
    }
    if (path.startsWith(LOCAL_ONLY_PREFIX) || findExtraRoute(path)?.base === 'local-only') {
      console.warn(`[fetch] local-only endpoint ${path} returned ${response.status}; skipping cloud fallback`);
    }
    return response;
  };
}

// ---- installation ----

interface PatchableWindow {
  fetch: FetchFn;
  __ovFetchPatched?: boolean;
  location?: { origin?: string };
  localStorage?: Storage;
}

function debugSwitch(win: PatchableWindow): () => boolean {
  return () => {
    try { return win.localStorage?.getItem(DEBUG_LOG_KEY) === '1'; } catch { return false; }
  };
}

/** Installs the routing in this document once; a no-op outside the desktop host or when already installed. */
export function installFetchInterceptor(win: unknown = typeof window === 'undefined' ? undefined : window): void {
  installRuntimeRouting(win);
}

/** As installFetchInterceptor; call it first in every window's entry point. True when it installed now. */
export function installRuntimeRouting(win: unknown = typeof window === 'undefined' ? undefined : window): boolean {
  if (!win || typeof win !== 'object') return false;
  const w = win as PatchableWindow;
  if (w.__ovFetchPatched === true || typeof w.fetch !== 'function' || !hasHostBridge(w)) return false;
  const nativeFetch = w.fetch.bind(w) as FetchFn;
  w.fetch = createRoutedFetch({
    nativeFetch,
    invoke: (cmd, args) => tryInvokeHost(cmd, args),
    ports: documentPorts,
    cloudOrigin: CLOUD_API_ORIGIN,
    documentOrigin: w.location?.origin,
    debugEnabled: debugSwitch(w),
  });
  w.__ovFetchPatched = true;
  return true;
}
