// Live checks of a key against its provider, where the provider offers a cheap authenticated request. Each
// probe sends one request to the provider's base address (configurable, so tests point it at a loopback
// fixture) and reads the answer the way that provider reports a bad key. A provider that cannot be reached,
// rate-limits or fails on its side leaves the key "not verified" rather than rejected.
//
// Exports: SECRET_PROBES (key name -> probe), probeSecret(name, value, context, env), ProbeEnv
import { FetchError, safeFetch } from '../net/safe-fetch';
import type { SecretCheck } from './secret-checks';
import type { SecretName } from './secrets';

export interface ProbeEnv {
  env: NodeJS.ProcessEnv;
  /** Origins that may be reached on loopback or private addresses (test fixtures). */
  allowOrigins: ReadonlySet<string>;
  /** The stored value of a related key, when the request did not carry one. */
  stored(name: SecretName): string | undefined;
}

interface ProbeAnswer {
  status: number;
  text: string;
  json: unknown;
}

interface ProbeRequest {
  path: string;
  headers?: Record<string, string>;
  method?: 'GET' | 'POST';
  body?: string;
}

interface HttpProbe {
  provider: string;
  baseUrlEnv: string;
  defaultBaseUrl: string;
  /** The request, or a finished answer when the probe cannot run (a related key is missing). */
  request(value: string, related: (name: SecretName) => string | undefined): ProbeRequest | SecretCheck;
  /** Provider-specific reading of the answer; undefined falls back to the status rules. */
  judge?(answer: ProbeAnswer): SecretCheck | undefined;
}

const DEFAULT_PROBE_TIMEOUT_MS = 8000;
const MAX_PROBE_BYTES = 512 * 1024;

const verified = (message = 'Verified'): SecretCheck => ({ valid: true, verified: true, message });
const rejected = (message: string): SecretCheck => ({ valid: false, verified: true, message });
const unverified = (reason: string): SecretCheck => ({ valid: true, verified: false, message: `Could not verify: ${reason}` });

const record = (value: unknown): Record<string, unknown> =>
  value && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
const text = (value: unknown): string => (typeof value === 'string' ? value : '');

/** The first error text a provider put in its body, in the shapes the providers use. */
function providerMessage(json: unknown): string {
  const body = record(json);
  const error = body.error;
  const errors = Array.isArray(body.errors) ? record(body.errors[0]) : {};
  return (
    text(record(error).message) || text(body.error_description) || text(error) || text(body.error_message) ||
    text(body.message) || text(errors.message) || text(errors.detail) || ''
  ).trim();
}

function byStatus(provider: string, answer: ProbeAnswer): SecretCheck {
  const { status } = answer;
  if (status >= 200 && status < 300) return verified();
  if (status === 401 || status === 403) {
    const said = providerMessage(answer.json);
    return rejected(`${provider} rejected the key (HTTP ${status})${said ? `: ${said}` : ''}`);
  }
  if (status === 429) return unverified(`${provider} is rate limiting requests; try again later`);
  return unverified(`${provider} answered HTTP ${status}`);
}

const bearer = (value: string) => ({ Authorization: `Bearer ${value}`, Accept: 'application/json' });
const q = encodeURIComponent;

const HTTP_PROBES: Partial<Record<SecretName, HttpProbe>> = {
  GROQ_API_KEY: {
    provider: 'Groq', baseUrlEnv: 'ORVANE_GROQ_BASE_URL', defaultBaseUrl: 'https://api.groq.com/openai/v1',
    request: (value) => ({ path: '/models', headers: bearer(value) }),
  },
  OPENROUTER_API_KEY: {
    provider: 'OpenRouter', baseUrlEnv: 'ORVANE_OPENROUTER_BASE_URL', defaultBaseUrl: 'https://openrouter.ai/api/v1',
    request: (value) => ({ path: '/key', headers: bearer(value) }),
  },
  FRED_API_KEY: {
    provider: 'FRED', baseUrlEnv: 'ORVANE_FRED_BASE_URL', defaultBaseUrl: 'https://api.stlouisfed.org/fred',
    request: (value) => ({ path: `/series?series_id=GNPCA&file_type=json&api_key=${q(value)}` }),
    // FRED answers a missing, malformed or unregistered key with 400 and an error_message.
    judge: (a) => (a.status === 400 ? rejected(`FRED rejected the key: ${providerMessage(a.json) || 'HTTP 400'}`) : undefined),
  },
  EIA_API_KEY: {
    provider: 'EIA', baseUrlEnv: 'ORVANE_EIA_BASE_URL', defaultBaseUrl: 'https://api.eia.gov/v2',
    request: (value) => ({ path: `/?api_key=${q(value)}` }),
  },
  CLOUDFLARE_API_TOKEN: {
    provider: 'Cloudflare', baseUrlEnv: 'ORVANE_CLOUDFLARE_BASE_URL', defaultBaseUrl: 'https://api.cloudflare.com',
    request: (value) => ({ path: '/client/v4/user/tokens/verify', headers: bearer(value) }),
    judge: (a) => {
      if (a.status === 400) return rejected(`Cloudflare rejected the token: ${providerMessage(a.json) || 'HTTP 400'}`);
      if (a.status < 200 || a.status >= 300) return undefined;
      const state = text(record(record(a.json).result).status);
      return state === 'active' ? verified() : rejected(`Cloudflare says the token is ${state || 'not active'}`);
    },
  },
  ACLED_ACCESS_TOKEN: {
    provider: 'ACLED', baseUrlEnv: 'ORVANE_ACLED_BASE_URL', defaultBaseUrl: 'https://acleddata.com',
    request: (value) => ({ path: '/api/acled/read?_format=json&limit=1', headers: bearer(value) }),
    judge: (a) => {
      if (a.status === 401) return rejected('ACLED rejected the token; it may have expired (tokens last about a day)');
      if (a.status === 403) return rejected('ACLED refused access: the account lacks API access or has not accepted the terms');
      return undefined;
    },
  },
  URLHAUS_AUTH_KEY: {
    provider: 'abuse.ch', baseUrlEnv: 'ORVANE_URLHAUS_BASE_URL', defaultBaseUrl: 'https://urlhaus-api.abuse.ch',
    request: (value) => ({ path: '/v1/urls/recent/limit/1/', headers: { 'Auth-Key': value, Accept: 'application/json' } }),
    // abuse.ch may report a bad key inside a 200 answer.
    judge: (a) => (text(record(a.json).query_status) === 'unknown_auth_key' ? rejected('abuse.ch does not know this Auth-Key') : undefined),
  },
  OTX_API_KEY: {
    provider: 'AlienVault OTX', baseUrlEnv: 'ORVANE_OTX_BASE_URL', defaultBaseUrl: 'https://otx.alienvault.com/api/v1',
    request: (value) => ({ path: '/users/me', headers: { 'X-OTX-API-KEY': value, Accept: 'application/json' } }),
  },
  ABUSEIPDB_API_KEY: {
    provider: 'AbuseIPDB', baseUrlEnv: 'ORVANE_ABUSEIPDB_BASE_URL', defaultBaseUrl: 'https://api.abuseipdb.com/api/v2',
    request: (value) => ({ path: '/check?ipAddress=127.0.0.1&maxAgeInDays=1', headers: { Key: value, Accept: 'application/json' } }),
  },
  WINGBITS_API_KEY: {
    provider: 'Wingbits', baseUrlEnv: 'ORVANE_WINGBITS_BASE_URL', defaultBaseUrl: 'https://customer-api.wingbits.com',
    request: (value) => ({ path: '/v1/flights?by=box&la=0&lo=0&w=1&h=1', headers: { 'x-api-key': value, Accept: 'application/json' } }),
  },
  FINNHUB_API_KEY: {
    provider: 'Finnhub', baseUrlEnv: 'ORVANE_FINNHUB_BASE_URL', defaultBaseUrl: 'https://finnhub.io/api/v1',
    request: (value) => ({ path: '/quote?symbol=AAPL', headers: { 'X-Finnhub-Token': value } }),
    // 403 is a plan limit on an accepted key, not a bad key.
    judge: (a) => (a.status === 403 ? verified('Verified (this plan does not include every market)') : undefined),
  },
  NASA_FIRMS_API_KEY: {
    provider: 'NASA FIRMS', baseUrlEnv: 'ORVANE_FIRMS_BASE_URL', defaultBaseUrl: 'https://firms.modaps.eosdis.nasa.gov',
    request: (value) => ({ path: `/mapserver/mapkey_status/?MAP_KEY=${q(value)}` }),
    // A bad MAP_KEY comes back as plain text, with 200 or with an error status.
    judge: (a) => {
      if (/invalid map_key/i.test(a.text) || a.status === 400) return rejected('NASA FIRMS does not accept this MAP_KEY');
      if (a.status >= 200 && a.status < 300 && !a.json) return unverified('NASA FIRMS answered in an unexpected format');
      return undefined;
    },
  },
  WTO_API_KEY: {
    provider: 'WTO', baseUrlEnv: 'ORVANE_WTO_BASE_URL', defaultBaseUrl: 'https://api.wto.org',
    request: (value) => ({ path: '/timeseries/v1/frequencies', headers: { 'Ocp-Apim-Subscription-Key': value, Accept: 'application/json' } }),
  },
  AVIATIONSTACK_API: {
    provider: 'AviationStack', baseUrlEnv: 'ORVANE_AVIATIONSTACK_BASE_URL', defaultBaseUrl: 'https://api.aviationstack.com',
    request: (value) => ({ path: `/v1/airports?limit=1&access_key=${q(value)}` }),
    // Errors come as an error object, sometimes inside a 200 answer.
    judge: (a) => {
      const error = record(record(a.json).error);
      const code = text(error.code);
      if (!code) return undefined;
      if (/access_key|inactive_user/.test(code)) return rejected(`AviationStack rejected the key: ${text(error.message) || code}`);
      if (/limit/.test(code)) return unverified('the AviationStack quota is used up');
      return unverified(`AviationStack answered ${code}`);
    },
  },
  OPENSKY_CLIENT_ID: openskyProbe('OPENSKY_CLIENT_ID'),
  OPENSKY_CLIENT_SECRET: openskyProbe('OPENSKY_CLIENT_SECRET'),
};

// OpenSky takes OAuth client credentials: the id and the secret are checked together at the token endpoint.
function openskyProbe(self: 'OPENSKY_CLIENT_ID' | 'OPENSKY_CLIENT_SECRET'): HttpProbe {
  const other = self === 'OPENSKY_CLIENT_ID' ? 'OPENSKY_CLIENT_SECRET' : 'OPENSKY_CLIENT_ID';
  return {
    provider: 'OpenSky', baseUrlEnv: 'ORVANE_OPENSKY_AUTH_BASE_URL', defaultBaseUrl: 'https://auth.opensky-network.org',
    request(value, related) {
      const partner = related(other);
      if (!partner) return unverified(`${other} is needed to check the OpenSky credentials`);
      const [id, secret] = self === 'OPENSKY_CLIENT_ID' ? [value, partner] : [partner, value];
      return {
        path: '/auth/realms/opensky-network/protocol/openid-connect/token',
        method: 'POST',
        headers: { 'Content-Type': 'application/x-www-form-urlencoded', Accept: 'application/json' },
        body: new URLSearchParams({ grant_type: 'client_credentials', client_id: id, client_secret: secret }).toString(),
      };
    },
    judge: (a) => {
      if (a.status === 400 || a.status === 401) {
        return rejected(`OpenSky rejected the client credentials${providerMessage(a.json) ? `: ${providerMessage(a.json)}` : ''}`);
      }
      if (a.status >= 200 && a.status < 300 && !text(record(a.json).access_token)) return unverified('OpenSky issued no token');
      return undefined;
    },
  };
}

/** Removes every given secret from a text that goes back to the window or into a log. */
function redact(message: string, secrets: string[]): string {
  let out = message;
  for (const secret of secrets) if (secret.length >= 4) out = out.split(secret).join('[redacted]');
  return out.length > 300 ? `${out.slice(0, 299)}…` : out;
}

function probeTimeoutMs(env: NodeJS.ProcessEnv): number {
  const n = Number(env.ORVANE_KEY_PROBE_TIMEOUT_MS);
  return Number.isInteger(n) && n >= 100 && n <= 60_000 ? n : DEFAULT_PROBE_TIMEOUT_MS;
}

async function fetchAnswer(url: string, request: ProbeRequest, probeEnv: ProbeEnv): Promise<ProbeAnswer> {
  const res = await safeFetch(url, {
    timeoutMs: probeTimeoutMs(probeEnv.env),
    maxBytes: MAX_PROBE_BYTES,
    allowOrigins: probeEnv.allowOrigins,
    headers: request.headers,
    method: request.method,
    body: request.body,
    maxRedirects: 2,
  });
  const body = res.body.toString('utf8');
  let json: unknown;
  try { json = JSON.parse(body); } catch { json = undefined; }
  return { status: res.status, text: body, json };
}

function unreachable(provider: string, err: unknown): SecretCheck {
  if (err instanceof FetchError) {
    if (err.kind === 'timeout') return unverified(`${provider} did not answer in time`);
    if (err.kind === 'blocked' || err.kind === 'invalid-url') return unverified(`${provider} address refused: ${err.message}`);
    return unverified(`could not reach ${provider} (${err.message})`);
  }
  return unverified(`could not reach ${provider}`);
}

// The user's own model server is usually on loopback or the home network; it may be reached because the user
// named this exact origin, and only for this one request.
async function probeOllama(value: string, probeEnv: ProbeEnv): Promise<SecretCheck> {
  const origin = new URL(value).origin;
  const base = value.replace(/\/+$/, '');
  let reached = false;
  for (const [path, list] of [['/api/tags', 'models'], ['/v1/models', 'data']] as const) {
    try {
      const answer = await fetchAnswer(`${base}${path}`, { path }, { ...probeEnv, allowOrigins: new Set([...probeEnv.allowOrigins, origin]) });
      reached = true;
      const items = record(answer.json)[list];
      if (answer.status >= 200 && answer.status < 300 && Array.isArray(items)) {
        return verified(`Verified (${items.length} model${items.length === 1 ? '' : 's'})`);
      }
    } catch (err) {
      if (!(err instanceof FetchError)) continue;
      return unreachable(origin, err);
    }
  }
  return reached ? rejected(`${origin} does not answer like a model server (no model list)`) : unverified(`could not reach ${origin}`);
}

export async function probeSecret(
  name: SecretName,
  value: string,
  context: Record<string, string>,
  probeEnv: ProbeEnv,
): Promise<SecretCheck | null> {
  if (name === 'OLLAMA_API_URL') return probeOllama(value, probeEnv);
  const probe = HTTP_PROBES[name];
  if (!probe) return null;
  const related = (other: SecretName) => context[other]?.trim() || probeEnv.stored(other);
  const request = probe.request(value, related);
  if (!('path' in request)) return request;
  const secrets = [value, ...Object.values(context)];
  const base = (probeEnv.env[probe.baseUrlEnv] || probe.defaultBaseUrl).replace(/\/+$/, '');
  let result: SecretCheck;
  try {
    const answer = await fetchAnswer(`${base}${request.path}`, request, probeEnv);
    result = probe.judge?.(answer) ?? byStatus(probe.provider, answer);
  } catch (err) {
    result = unreachable(probe.provider, err);
  }
  return { ...result, message: redact(result.message, secrets) };
}

/** Names that have a live check (the others get the format check only). */
export const PROBED_SECRET_NAMES: readonly SecretName[] = ['OLLAMA_API_URL', ...(Object.keys(HTTP_PROBES) as SecretName[])];
