// "/api/local-validate-secret" in a real sidecar process against loopback stand-ins of the providers: each key
// with a live check is accepted or rejected the way its provider answers, provider trouble leaves a key "not
// verified", only the feature's own related keys travel, and no key reaches the log or the traffic list.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { GOOD, startProviderKeyFixture } from './provider-key-fixture.mjs';
import { startSidecar } from './sidecar-process.mjs';

describe('key validation', () => {
  let fixture;
  let sidecar;
  const validate = (key, value, context) => sidecar.request('/api/local-validate-secret', { method: 'POST', body: { key, value, context } });

  before(async () => {
    fixture = await startProviderKeyFixture();
    sidecar = await startSidecar({
      allowOrigins: [fixture.origin],
      env: { ...fixture.env, ORVANE_KEY_PROBE_TIMEOUT_MS: '700', OPENSKY_CLIENT_SECRET: GOOD.OPENSKY_CLIENT_SECRET },
    });
    // Verbose logging writes request targets too: the keys must not be among them.
    assert.equal((await sidecar.request('/api/local-debug-toggle', { method: 'POST' })).json.verboseMode, true);
  });
  after(async () => {
    await sidecar?.stop();
    await fixture?.close();
  });

  test('every probed key: the good key is verified, a bad one is rejected with the provider\'s reason', async () => {
    const rejections = {
      GROQ_API_KEY: /^Groq rejected the key \(HTTP 401\): Invalid API Key$/,
      OPENROUTER_API_KEY: /^OpenRouter rejected the key \(HTTP 401\)/,
      FRED_API_KEY: /^FRED rejected the key: Bad Request\. +The value for variable api_key is not registered/,
      EIA_API_KEY: /^EIA rejected the key \(HTTP 403\): An invalid api_key/,
      CLOUDFLARE_API_TOKEN: /^Cloudflare rejected the key \(HTTP 401\): Invalid API Token$/,
      ACLED_ACCESS_TOKEN: /^ACLED rejected the token; it may have expired/,
      URLHAUS_AUTH_KEY: /^abuse\.ch does not know this Auth-Key$/,
      OTX_API_KEY: /^AlienVault OTX rejected the key \(HTTP 403\)/,
      ABUSEIPDB_API_KEY: /^AbuseIPDB rejected the key \(HTTP 401\): Authentication failed/,
      WINGBITS_API_KEY: /^Wingbits rejected the key \(HTTP 401\): Unauthorized$/,
      FINNHUB_API_KEY: /^Finnhub rejected the key \(HTTP 401\): Invalid API key\.$/,
      NASA_FIRMS_API_KEY: /^NASA FIRMS does not accept this MAP_KEY$/,
      WTO_API_KEY: /^WTO rejected the key \(HTTP 401\): Access denied due to invalid subscription key/,
      AVIATIONSTACK_API: /^AviationStack rejected the key: You have not supplied a valid API Access Key\.$/,
      OPENSKY_CLIENT_ID: /^OpenSky rejected the client credentials: Invalid client/,
    };
    for (const [key, pattern] of Object.entries(rejections)) {
      const good = await validate(key, GOOD[key]);
      assert.equal(good.status, 200, key);
      assert.deepEqual({ valid: good.json.valid, verified: good.json.verified }, { valid: true, verified: true }, `${key}: ${good.json.message}`);
      const bad = key === 'FRED_API_KEY' ? '0123456789abcdef0123456789abcdef' : `${GOOD[key]}-wrong`;
      const answer = (await validate(key, bad)).json;
      assert.equal(answer.valid, false, key);
      assert.match(answer.message, pattern, key);
      assert.ok(!answer.message.includes(bad), `${key} message repeats the key`);
    }
  });

  test('odd provider answers', async () => {
    const cases = [
      ['CLOUDFLARE_API_TOKEN', 'cf-disabled-token', false, /token is disabled/],
      ['ACLED_ACCESS_TOKEN', 'acled-no-access', false, /lacks API access/],
      ['URLHAUS_AUTH_KEY', 'urlhaus-in-200', false, /does not know this Auth-Key/],
      ['FINNHUB_API_KEY', 'finnhub-free-plan', true, /plan does not include/],
      ['AVIATIONSTACK_API', 'aviationstack-spent', true, /quota is used up/],
      ['OLLAMA_API_URL', `${fixture.origin}/ollama`, true, /^Verified \(2 models\)$/],
      ['OLLAMA_API_URL', `${fixture.origin}/not-a-model-server`, false, /does not answer like a model server/],
    ];
    for (const [key, value, valid, pattern] of cases) {
      const answer = (await validate(key, value)).json;
      assert.equal(answer.valid, valid, `${key} ${value}`);
      assert.match(answer.message, pattern, key);
    }
  });

  test('provider down, rate limited, silent or unreachable: the key is kept but not verified', async () => {
    for (const mode of ['down', 'limited', 'hang']) {
      fixture.mode.groq = mode;
      const answer = (await validate('GROQ_API_KEY', GOOD.GROQ_API_KEY)).json;
      assert.deepEqual([answer.valid, answer.verified], [true, false], mode);
      assert.match(answer.message, /^Could not verify: /, mode);
    }
    delete fixture.mode.groq;
    const closed = await startSidecar({ allowOrigins: ['http://127.0.0.1:9'], env: { ORVANE_GROQ_BASE_URL: 'http://127.0.0.1:9' } });
    try {
      const answer = (await closed.request('/api/local-validate-secret', { method: 'POST', body: { key: 'GROQ_API_KEY', value: 'gsk_some_key' } })).json;
      assert.deepEqual([answer.valid, answer.verified], [true, false]);
      assert.match(answer.message, /could not reach Groq/);
    } finally {
      await closed.stop();
    }
  });

  test('format checks for keys without a live check, and before every probe', async () => {
    const cases = [
      ['AISSTREAM_API_KEY', 'ais-key-0123456789', true, /no live check/],
      ['WS_RELAY_URL', 'wss://relay.example', true, /no live check/],
      ['OLLAMA_API_URL', 'ws://box:11434', false, /^Must be an http\(s\) URL$/],
      ['GROQ_API_KEY', '   ', false, /^Value is required$/],
      ['GROQ_API_KEY', 'gsk with space', false, /no spaces/],
      ['FRED_API_KEY', 'TOO-SHORT', false, /32 lower-case/],
      ['GROQ_API_KEY', 'gsk___AI_AMWJIY__', false, /Enter the whole value again/],
    ];
    const before = fixture.requests.length;
    for (const [key, value, valid, pattern] of cases) {
      const answer = (await validate(key, value)).json;
      assert.equal(answer.valid, valid, `${key} ${value}`);
      assert.match(answer.message, pattern, key);
    }
    assert.equal(fixture.requests.length, before, 'no provider is asked about a malformed key');
    assert.equal((await validate('NOT_A_KEY', 'x')).status, 400);
  });

  test('OpenSky credentials are checked together: partner from the request, else the stored one; other keys never travel', async () => {
    fixture.requests.length = 0;
    const withPartner = await validate('OPENSKY_CLIENT_SECRET', GOOD.OPENSKY_CLIENT_SECRET, {
      OPENSKY_CLIENT_ID: GOOD.OPENSKY_CLIENT_ID, GROQ_API_KEY: 'gsk_unrelated_key',
    });
    assert.equal(withPartner.json.verified, true);
    // The sidecar holds the secret from its environment, so the id alone can be checked.
    const stored = await validate('OPENSKY_CLIENT_ID', GOOD.OPENSKY_CLIENT_ID, { GROQ_API_KEY: 'gsk_unrelated_key' });
    assert.equal(stored.json.verified, true);
    const sent = JSON.stringify(fixture.requests);
    assert.ok(!sent.includes('gsk_unrelated_key'), 'a key of another feature reached a provider');
    assert.equal(fixture.requests.length, 2);
  });

  test('no key appears in the log or the traffic list', async () => {
    await sidecar.request('/api/local-env-update', { method: 'POST', body: { key: 'FRED_API_KEY', value: GOOD.FRED_API_KEY } });
    await validate('WTO_API_KEY', GOOD.WTO_API_KEY);
    await sidecar.waitForLog(/checked WTO_API_KEY/);
    const traffic = JSON.stringify((await sidecar.request('/api/local-traffic-log')).json);
    const logs = sidecar.logs();
    for (const value of Object.values(GOOD)) {
      assert.ok(!logs.includes(value), `log holds ${value}`);
      assert.ok(!traffic.includes(value), `traffic list holds ${value}`);
    }
    assert.match(logs, /secret FRED_API_KEY updated/);
  });
});
