// What every provider adapter shares: a base address from configuration (environment variable, real public
// address by default), a per-request time-out, a concurrency limit, an in-memory TTL cache with shared
// in-flight loads, and the guarded outbound fetch.
import { ConcurrencyLimiter } from '../../../ui/services/concurrency-limiter';
import { TtlCache } from '../lib/ttl-cache';
import { FetchError, safeFetch } from '../net/safe-fetch';

export interface ProviderOptions {
  name: string;
  /** Environment variable that overrides the base address (tests point it at a fixture server). */
  baseUrlEnv: string;
  defaultBaseUrl: string;
  timeoutMs?: number;
  concurrency?: number;
  ttlMs?: number;
  maxBytes?: number;
  maxEntries?: number;
}

export class UpstreamError extends Error {
  constructor(
    message: string,
    readonly status = 0,
  ) {
    super(message);
    this.name = 'UpstreamError';
  }
}

export class Provider {
  readonly baseUrl: string;
  private readonly limiter: ConcurrencyLimiter;
  private readonly cache: TtlCache<unknown>;

  constructor(
    readonly options: ProviderOptions,
    env: NodeJS.ProcessEnv,
    private readonly allowOrigins: ReadonlySet<string>,
  ) {
    this.baseUrl = (env[options.baseUrlEnv] || options.defaultBaseUrl).replace(/\/+$/, '');
    this.limiter = new ConcurrencyLimiter(options.concurrency ?? 4);
    this.cache = new TtlCache(options.maxEntries ?? 200);
  }

  /** Fetches base + path (or an absolute address) as text; non-2xx answers and fetch failures throw UpstreamError. */
  async getText(pathOrUrl: string, init: { headers?: Record<string, string>; ttlMs?: number } = {}): Promise<string> {
    const url = /^https?:\/\//.test(pathOrUrl) ? pathOrUrl : `${this.baseUrl}${pathOrUrl}`;
    const ttl = init.ttlMs ?? this.options.ttlMs ?? 300_000;
    const value = await this.cache.getOrLoad(
      url,
      () =>
        this.limiter.run(async () => {
          try {
            const res = await safeFetch(url, {
              timeoutMs: this.options.timeoutMs ?? 10_000,
              maxBytes: this.options.maxBytes ?? 8 * 1024 * 1024,
              allowOrigins: this.allowOrigins,
              headers: init.headers,
            });
            if (res.status < 200 || res.status >= 300) {
              throw new UpstreamError(`${this.options.name} answered HTTP ${res.status}`, res.status);
            }
            return res.body.toString('utf8');
          } catch (err) {
            if (err instanceof FetchError) throw new UpstreamError(`${this.options.name}: ${err.message}`);
            throw err;
          }
        }),
      () => ttl,
    );
    return value as string;
  }

  async getJson<T = unknown>(pathOrUrl: string, init: { headers?: Record<string, string>; ttlMs?: number } = {}): Promise<T> {
    const text = await this.getText(pathOrUrl, init);
    try {
      return JSON.parse(text) as T;
    } catch {
      throw new UpstreamError(`${this.options.name} returned a body that is not JSON`);
    }
  }

  clearCache(): void {
    this.cache.clear();
  }
}
