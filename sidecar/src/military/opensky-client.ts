// OpenSky state vectors for a bounding box, with OAuth2 client credentials (tokens last 30 minutes and are
// renewed 30 s early; a 401 renews once). Answers are cached per box so that every caller together stays within
// the account's daily credits, and a 429 holds further calls until the upstream's retry time.
import { FetchError, safeFetch } from '../net/safe-fetch';
import type { SecretStore } from '../local/secrets';

export interface Box { lamin: number; lamax: number; lomin: number; lomax: number }
export interface StatesAnswer { time: number; states: unknown[][] }

export class OpenSkyError extends Error {
  constructor(message: string, readonly status: number, readonly retryAfterSeconds = 0) {
    super(message);
  }
}

export interface OpenSkyOptions {
  apiBase: string;
  tokenUrl: string;
  secrets: SecretStore;
  allowOrigins: ReadonlySet<string>;
  /** How long a box's answer is reused; 5 minutes keeps two 4-credit boxes at most at 2 304 credits a day. */
  cacheMs?: number;
  timeoutMs?: number;
  now?: () => number;
}

const MAX_STATES = 20_000;

export class OpenSkyClient {
  private token: { value: string; expiresAt: number } | null = null;
  private readonly cache = new Map<string, { at: number; answer: StatesAnswer }>();
  private readonly inFlight = new Map<string, Promise<StatesAnswer>>();
  private blockedUntil = 0;
  private lastRetryAfter = 0;
  /** The last good answer per box, for the military list and the theatre postures. */
  readonly latest = new Map<string, { at: number; answer: StatesAnswer }>();

  constructor(private readonly opts: OpenSkyOptions) {}

  private now(): number {
    return (this.opts.now ?? Date.now)();
  }

  hasCredentials(): boolean {
    return this.opts.secrets.has('OPENSKY_CLIENT_ID') && this.opts.secrets.has('OPENSKY_CLIENT_SECRET');
  }

  reset(): void {
    this.token = null;
    this.cache.clear();
  }

  private async fetchToken(): Promise<string> {
    const body = new URLSearchParams({
      grant_type: 'client_credentials', client_id: this.opts.secrets.get('OPENSKY_CLIENT_ID') ?? '',
      client_secret: this.opts.secrets.get('OPENSKY_CLIENT_SECRET') ?? '',
    }).toString();
    const res = await this.send(this.opts.tokenUrl, { method: 'POST', body, headers: { 'content-type': 'application/x-www-form-urlencoded', accept: 'application/json' } });
    if (res.status === 400 || res.status === 401) throw new OpenSkyError('OpenSky refused the client credentials; check OPENSKY_CLIENT_ID and OPENSKY_CLIENT_SECRET in Settings', 502);
    if (res.status < 200 || res.status >= 300) throw new OpenSkyError(`OpenSky token endpoint answered HTTP ${res.status}`, 502);
    let parsed: { access_token?: unknown; expires_in?: unknown };
    try { parsed = JSON.parse(res.text); } catch { throw new OpenSkyError('OpenSky token endpoint returned a body that is not JSON', 502); }
    if (typeof parsed.access_token !== 'string' || !parsed.access_token) throw new OpenSkyError('OpenSky token answer has no access_token', 502);
    const lifetime = typeof parsed.expires_in === 'number' && parsed.expires_in > 60 ? parsed.expires_in : 1800;
    this.token = { value: parsed.access_token, expiresAt: this.now() + (lifetime - 30) * 1000 };
    return this.token.value;
  }

  private async bearer(forceNew: boolean): Promise<string | null> {
    if (!this.hasCredentials()) return null; // anonymous: smaller quota, still answers
    if (!forceNew && this.token && this.now() < this.token.expiresAt) return this.token.value;
    return this.fetchToken();
  }

  private async send(url: string, init: { method?: 'GET' | 'POST'; body?: string; headers?: Record<string, string> } = {}) {
    try {
      const res = await safeFetch(url, { timeoutMs: this.opts.timeoutMs ?? 15_000, maxBytes: 32 * 1024 * 1024, allowOrigins: this.opts.allowOrigins, ...init });
      return { status: res.status, headers: res.headers, text: res.body.toString('utf8') };
    } catch (err) {
      throw new OpenSkyError(err instanceof FetchError ? `OpenSky: ${err.message}` : String(err), 502);
    }
  }

  async states(box: Box): Promise<StatesAnswer> {
    const key = `${box.lamin},${box.lamax},${box.lomin},${box.lomax}`;
    const hit = this.cache.get(key);
    if (hit && this.now() - hit.at < (this.opts.cacheMs ?? 300_000)) return hit.answer;
    if (this.now() < this.blockedUntil) {
      throw new OpenSkyError('OpenSky rate limit reached; retry later', 429, Math.ceil((this.blockedUntil - this.now()) / 1000));
    }
    const running = this.inFlight.get(key);
    if (running) return running;
    const load = this.load(box).then((answer) => {
      this.cache.set(key, { at: this.now(), answer });
      this.latest.set(key, { at: this.now(), answer });
      return answer;
    }).finally(() => this.inFlight.delete(key));
    this.inFlight.set(key, load);
    return load;
  }

  private async load(box: Box): Promise<StatesAnswer> {
    const query = new URLSearchParams({ lamin: String(box.lamin), lomin: String(box.lomin), lamax: String(box.lamax), lomax: String(box.lomax) });
    const url = `${this.opts.apiBase}/states/all?${query}`;
    for (let attempt = 0; ; attempt++) {
      const token = await this.bearer(attempt > 0);
      const res = await this.send(url, { headers: { accept: 'application/json', ...(token ? { authorization: `Bearer ${token}` } : {}) } });
      if (res.status === 401 && token && attempt === 0) continue; // expired token: renew once
      if (res.status === 429) {
        const retry = Number(res.headers['x-rate-limit-retry-after-seconds']);
        this.lastRetryAfter = Number.isFinite(retry) && retry > 0 ? Math.min(retry, 86_400) : 60;
        this.blockedUntil = this.now() + this.lastRetryAfter * 1000;
        throw new OpenSkyError('OpenSky rate limit reached; retry later', 429, this.lastRetryAfter);
      }
      if (res.status < 200 || res.status >= 300) throw new OpenSkyError(`OpenSky answered HTTP ${res.status}`, 502);
      return parseStates(res.text);
    }
  }
}

/** The `{time, states}` answer with `states: null` read as empty and anything that is not a row dropped. */
export function parseStates(text: string): StatesAnswer {
  let body: unknown;
  try { body = JSON.parse(text); } catch { throw new OpenSkyError('OpenSky returned a body that is not JSON', 502); }
  if (!body || typeof body !== 'object') throw new OpenSkyError('OpenSky returned an unexpected answer', 502);
  const b = body as { time?: unknown; states?: unknown };
  const states = Array.isArray(b.states) ? b.states.filter((s): s is unknown[] => Array.isArray(s)).slice(0, MAX_STATES) : [];
  return { time: typeof b.time === 'number' ? b.time : 0, states };
}
