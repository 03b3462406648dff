// A loopback stand-in for the key-checking endpoints of the providers, answering good and bad keys the way
// each provider does (status codes, error bodies, failures inside 200 answers). Each provider lives under its
// own prefix, so one server serves every base address. `mode` switches a provider to 503, 429 or a hang.
import { createServer } from 'node:http';

export const GOOD = {
  GROQ_API_KEY: 'gsk_good_key_123',
  OPENROUTER_API_KEY: 'sk-or-v1-good-key',
  FRED_API_KEY: 'abcdefabcdefabcdefabcdefabcdef12',
  EIA_API_KEY: 'eiagoodkey0123456789',
  CLOUDFLARE_API_TOKEN: 'cf-good-token-123',
  ACLED_ACCESS_TOKEN: 'acled-good-token',
  URLHAUS_AUTH_KEY: 'urlhaus-good-key',
  OTX_API_KEY: 'otx-good-key-1234',
  ABUSEIPDB_API_KEY: 'abuseipdb-good-key',
  WINGBITS_API_KEY: 'wingbits-good-key',
  FINNHUB_API_KEY: 'finnhub-good-key',
  NASA_FIRMS_API_KEY: 'firmsgoodkey0123456789abcdef0123',
  WTO_API_KEY: 'wto-good-key-0123',
  AVIATIONSTACK_API: 'aviationstack-good',
  OPENSKY_CLIENT_ID: 'opensky-client',
  OPENSKY_CLIENT_SECRET: 'opensky-secret-1',
};

export const PREFIX = {
  GROQ_API_KEY: ['ORVANE_GROQ_BASE_URL', '/groq/openai/v1'],
  OPENROUTER_API_KEY: ['ORVANE_OPENROUTER_BASE_URL', '/openrouter/api/v1'],
  FRED_API_KEY: ['ORVANE_FRED_BASE_URL', '/fred'],
  EIA_API_KEY: ['ORVANE_EIA_BASE_URL', '/eia/v2'],
  CLOUDFLARE_API_TOKEN: ['ORVANE_CLOUDFLARE_BASE_URL', '/cloudflare'],
  ACLED_ACCESS_TOKEN: ['ORVANE_ACLED_BASE_URL', '/acled'],
  URLHAUS_AUTH_KEY: ['ORVANE_URLHAUS_BASE_URL', '/urlhaus'],
  OTX_API_KEY: ['ORVANE_OTX_BASE_URL', '/otx/api/v1'],
  ABUSEIPDB_API_KEY: ['ORVANE_ABUSEIPDB_BASE_URL', '/abuseipdb/api/v2'],
  WINGBITS_API_KEY: ['ORVANE_WINGBITS_BASE_URL', '/wingbits'],
  FINNHUB_API_KEY: ['ORVANE_FINNHUB_BASE_URL', '/finnhub/api/v1'],
  NASA_FIRMS_API_KEY: ['ORVANE_FIRMS_BASE_URL', '/firms'],
  WTO_API_KEY: ['ORVANE_WTO_BASE_URL', '/wto'],
  AVIATIONSTACK_API: ['ORVANE_AVIATIONSTACK_BASE_URL', '/aviationstack'],
  OPENSKY_CLIENT_ID: ['ORVANE_OPENSKY_AUTH_BASE_URL', '/opensky-auth'],
};

const json = (res, status, body) => {
  res.writeHead(status, { 'content-type': 'application/json' });
  res.end(JSON.stringify(body));
};

// One handler per provider: (url, headers, body) -> [status, body] for a good or a bad key.
const PROVIDERS = {
  groq: (url, h) => (h.authorization === `Bearer ${GOOD.GROQ_API_KEY}` && url.pathname.endsWith('/models')
    ? [200, { object: 'list', data: [{ id: 'llama-3.1-8b-instant', object: 'model' }] }]
    : [401, { error: { message: 'Invalid API Key', type: 'invalid_request_error', code: 'invalid_api_key' } }]),
  openrouter: (url, h) => (h.authorization === `Bearer ${GOOD.OPENROUTER_API_KEY}` && url.pathname.endsWith('/key')
    ? [200, { data: { label: 'sk-or-v1-goo...', usage: 0, limit: null, is_free_tier: true } }]
    : [401, { error: { message: 'No auth credentials found', code: 401 } }]),
  fred: (url) => {
    const key = url.searchParams.get('api_key');
    if (key === GOOD.FRED_API_KEY) return [200, { seriess: [{ id: 'GNPCA', title: 'Real Gross National Product' }] }];
    return [400, { error_code: 400, error_message: 'Bad Request.  The value for variable api_key is not registered.  Read https://fred.stlouisfed.org/docs/api/api_key.html for more information.' }];
  },
  eia: (url) => (url.searchParams.get('api_key') === GOOD.EIA_API_KEY
    ? [200, { response: { id: '', name: 'API v2', routes: [{ id: 'petroleum' }] }, apiVersion: '2.1.8' }]
    : [403, { error: { code: 'API_KEY_INVALID', message: 'An invalid api_key was supplied. Get one at https://api.eia.gov/' } }]),
  cloudflare: (url, h) => {
    if (!h.authorization?.startsWith('Bearer ')) return [400, { success: false, errors: [{ code: 6003, message: 'Invalid request headers' }] }];
    if (h.authorization === `Bearer ${GOOD.CLOUDFLARE_API_TOKEN}`) {
      return [200, { success: true, errors: [], messages: [], result: { id: 'ed17574386854bf78a67040be0a770b0', status: 'active' } }];
    }
    if (h.authorization === 'Bearer cf-disabled-token') return [200, { success: true, errors: [], result: { id: 'x', status: 'disabled' } }];
    return [401, { success: false, errors: [{ code: 1000, message: 'Invalid API Token' }], messages: [], result: null }];
  },
  acled: (url, h) => {
    if (h.authorization === `Bearer ${GOOD.ACLED_ACCESS_TOKEN}`) return [200, { success: true, count: 1, data: [{ event_id_cnty: 'IRQ1' }] }];
    if (h.authorization === 'Bearer acled-no-access') return [403, { success: false, message: 'Access denied' }];
    return [401, { success: false, message: 'Unauthorized' }];
  },
  urlhaus: (url, h) => {
    if (h['auth-key'] === GOOD.URLHAUS_AUTH_KEY) return [200, { query_status: 'ok', urls: [] }];
    if (h['auth-key'] === 'urlhaus-in-200') return [200, { query_status: 'unknown_auth_key' }];
    return [401, { query_status: 'unknown_auth_key' }];
  },
  otx: (url, h) => (h['x-otx-api-key'] === GOOD.OTX_API_KEY
    ? [200, { username: 'analyst', member_since: '2020-01-01' }]
    : [403, { detail: 'Authentication required' }]),
  abuseipdb: (url, h) => (h.key === GOOD.ABUSEIPDB_API_KEY
    ? [200, { data: { ipAddress: '127.0.0.1', isPublic: false, abuseConfidenceScore: 0 } }]
    : [401, { errors: [{ detail: 'Authentication failed. Your API key is either missing, incorrect, or revoked.', status: 401 }] }]),
  wingbits: (url, h) => (h['x-api-key'] === GOOD.WINGBITS_API_KEY ? [200, []] : [401, { message: 'Unauthorized' }]),
  finnhub: (url, h) => {
    if (h['x-finnhub-token'] === GOOD.FINNHUB_API_KEY) return [200, { c: 261.74, d: 1.2, dp: 0.46, h: 263.31, l: 260.68, o: 261.07, pc: 260.54, t: 1727985600 }];
    if (h['x-finnhub-token'] === 'finnhub-free-plan') return [403, { error: "You don't have access to this resource." }];
    return [401, { error: 'Invalid API key.' }];
  },
  firms: (url, h, body, res) => {
    if (url.searchParams.get('MAP_KEY') === GOOD.NASA_FIRMS_API_KEY) return [200, { transaction_limit: 5000, current_transactions: 12, transaction_interval: '10 minutes' }];
    res.writeHead(200, { 'content-type': 'text/plain' });
    res.end('Invalid MAP_KEY.');
    return null;
  },
  wto: (url, h) => (h['ocp-apim-subscription-key'] === GOOD.WTO_API_KEY
    ? [200, [{ code: 'A', name: 'Annual' }]]
    : [401, { statusCode: 401, message: 'Access denied due to invalid subscription key. Make sure to provide a valid key for an active subscription.' }]),
  aviationstack: (url) => {
    const key = url.searchParams.get('access_key');
    if (key === GOOD.AVIATIONSTACK_API) return [200, { pagination: { limit: 1, offset: 0, count: 1, total: 6471 }, data: [{ airport_name: 'Anaa', iata_code: 'AAA' }] }];
    if (key === 'aviationstack-spent') return [200, { error: { code: 'usage_limit_reached', message: 'Your monthly usage limit has been reached.' } }];
    return [401, { error: { code: 'invalid_access_key', message: 'You have not supplied a valid API Access Key.' } }];
  },
  'opensky-auth': (url, h, body) => {
    const form = new URLSearchParams(body);
    if (form.get('grant_type') === 'client_credentials' && form.get('client_id') === GOOD.OPENSKY_CLIENT_ID
      && form.get('client_secret') === GOOD.OPENSKY_CLIENT_SECRET) {
      return [200, { access_token: 'eyJ.token', expires_in: 1800, token_type: 'Bearer' }];
    }
    return [401, { error: 'invalid_client', error_description: 'Invalid client or Invalid client credentials' }];
  },
  ollama: (url) => {
    if (url.pathname.endsWith('/api/tags')) return [200, { models: [{ name: 'llama3.2:latest' }, { name: 'nomic-embed-text:latest' }] }];
    return [404, { error: 'not found' }];
  },
  'not-a-model-server': () => [200, { hello: 'world' }],
};

/** Starts the fixture; `mode[provider]` = 'down' (503), 'limited' (429) or 'hang' changes one provider. */
export async function startProviderKeyFixture() {
  const requests = [];
  const mode = {};
  const server = createServer((req, res) => {
    let body = '';
    req.on('data', (c) => (body += c));
    req.on('end', () => {
      const url = new URL(req.url, 'http://127.0.0.1');
      const provider = url.pathname.split('/')[1];
      requests.push({ provider, method: req.method, path: url.pathname, query: url.search, headers: req.headers, body });
      const handler = PROVIDERS[provider];
      if (!handler) return json(res, 404, { error: 'unknown fixture path' });
      if (mode[provider] === 'down') return json(res, 503, { error: 'Service Unavailable' });
      if (mode[provider] === 'limited') { res.setHeader('retry-after', '30'); return json(res, 429, { error: 'Rate limit exceeded' }); }
      if (mode[provider] === 'hang') return;
      const answer = handler(url, req.headers, body, res);
      if (answer) json(res, answer[0], answer[1]);
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const env = Object.fromEntries(Object.values(PREFIX).map(([name, path]) => [name, origin + path]));
  return {
    origin,
    env,
    requests,
    mode,
    close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }),
  };
}
