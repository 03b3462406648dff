// The local API's contract with the host and the interface: port file, token, CORS, host names, error
// answers, the sidecar-only administration paths and the request log.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { createServer } from 'node:net';
import { readFileSync } from 'node:fs';
import { startFixtureServer } from '../../tests/fixtures/feed-fixture-server.mjs';
import { startSidecar } from './sidecar-process.mjs';

const FRED_KEY = 'abcdef0123456789abcdef0123456789';

describe('local API access and contract', () => {
  let sidecar;
  before(async () => {
    sidecar = await startSidecar({ env: { FRED_API_KEY: FRED_KEY } });
  });
  after(() => sidecar.stop());

  test('writes its port and process id to the port file and listens on loopback', async () => {
    assert.equal(readFileSync(sidecar.portFile, 'utf8'), `{"port":${sidecar.port},"pid":${sidecar.pid}}\n`);
    await sidecar.waitForLog(new RegExp(`listening on 127\\.0\\.0\\.1:${sidecar.port} mode=desktop`));
  });

  test('refuses requests without the exact bearer token', async () => {
    const cases = [
      { name: 'missing', headers: {} },
      { name: 'wrong token', headers: { authorization: `Bearer ${'0'.repeat(64)}` } },
      { name: 'token prefix', headers: { authorization: `Bearer ${sidecar.token.slice(0, 63)}` } },
      { name: 'token plus suffix', headers: { authorization: `Bearer ${sidecar.token}x` } },
      { name: 'wrong scheme', headers: { authorization: `Basic ${sidecar.token}` } },
      { name: 'empty bearer', headers: { authorization: 'Bearer ' } },
    ];
    for (const c of cases) {
      const res = await sidecar.request('/api/bootstrap', { headers: c.headers, auth: false });
      assert.equal(res.status, 401, c.name);
      assert.match(res.json.error, /token/, c.name);
    }
    const ok = await sidecar.request('/api/bootstrap');
    assert.equal(ok.status, 200);
    assert.deepEqual(ok.json, { data: {} });
    // Unknown paths do not reveal themselves to callers without the token either.
    assert.equal((await sidecar.request('/api/nothing-here', { auth: false })).status, 401);
  });

  test('answers CORS only for the host scheme and loopback origins, preflight included', async () => {
    const allowed = ['orvane://localhost', 'http://127.0.0.1:5173', 'http://localhost:4173', 'http://[::1]:8080'];
    const refused = ['https://evil.example', 'http://127.0.0.1.evil.example', 'null', 'orvane://elsewhere'];
    for (const origin of allowed) {
      const pre = await fetch(`${sidecar.origin}/api/bootstrap`, {
        method: 'OPTIONS',
        headers: { origin, 'access-control-request-method': 'GET', 'access-control-request-headers': 'authorization' },
      });
      assert.equal(pre.status, 204, origin);
      assert.equal(pre.headers.get('access-control-allow-origin'), origin);
      assert.match(pre.headers.get('access-control-allow-headers'), /Authorization/);
      const res = await sidecar.request('/api/bootstrap', { headers: { origin } });
      assert.equal(res.status, 200, origin);
      assert.equal(res.headers.get('access-control-allow-origin'), origin);
    }
    for (const origin of refused) {
      const pre = await fetch(`${sidecar.origin}/api/bootstrap`, { method: 'OPTIONS', headers: { origin } });
      assert.equal(pre.status, 403, origin);
      assert.equal(pre.headers.get('access-control-allow-origin'), null);
      const res = await sidecar.request('/api/bootstrap', { headers: { origin } });
      assert.equal(res.status, 403, origin);
      assert.equal(res.headers.get('access-control-allow-origin'), null);
    }
  });

  test('refuses host names other than loopback ones (DNS rebinding)', async () => {
    const status = await new Promise((resolve, reject) => {
      const req = http.get(
        { host: '127.0.0.1', port: sidecar.port, path: '/api/youtube-embed?videoId=dQw4w9WgXcQ', headers: { host: 'attacker.example:80' } },
        (res) => {
          res.resume();
          resolve(res.statusCode);
        },
      );
      req.on('error', reject);
    });
    assert.equal(status, 403);
  });

  test('answers JSON errors: unknown path 404, wrong method 405, adapter missing 501, oversized body 413', async () => {
    const unknown = await sidecar.request('/api/nope/v1/nothing');
    assert.equal(unknown.status, 404);
    assert.equal(unknown.json.path, '/api/nope/v1/nothing');

    const wrongMethod = await sidecar.request('/api/bootstrap', { method: 'DELETE' });
    assert.equal(wrongMethod.status, 405);
    assert.equal(wrongMethod.headers.get('allow'), 'GET');

    const missing = await sidecar.request('/api/research/v1/list-arxiv-papers');
    assert.equal(missing.status, 501);
    assert.equal(missing.json.path, '/api/research/v1/list-arxiv-papers');
    assert.match(missing.json.error, /list-arxiv-papers/);

    const huge = await sidecar.request('/api/intelligence/v1/classify-event', {
      method: 'POST',
      body: { title: 'x'.repeat(2 * 1024 * 1024) },
    });
    assert.equal(huge.status, 413);
    assert.match(huge.json.error, /larger than/);

    const notJson = await sidecar.request('/api/local-env-update', { method: 'POST', body: '{"key": ', headers: { 'content-type': 'application/json' } });
    assert.equal(notJson.status, 400);
    assert.ok(Array.isArray(notJson.json.violations));
  });

  test('invalid requests get 400 with a violations list, per field type', async () => {
    const cases = [
      { name: 'number', path: '/api/seismology/v1/list-earthquakes?min_magnitude=big', field: 'min_magnitude' },
      { name: 'number range', path: '/api/maritime/v1/get-vessel-snapshot?ne_lat=123', field: 'ne_lat' },
      { name: 'boolean', path: '/api/intelligence/v1/get-pizzint-status?include_gdelt=maybe', field: 'include_gdelt' },
      { name: 'enumeration', path: '/api/infrastructure/v1/list-service-statuses?status=BROKEN', field: 'status' },
      { name: 'repeated once-only', path: '/api/seismology/v1/list-earthquakes?cursor=a&cursor=b', field: 'cursor' },
      { name: 'required text', path: '/api/rss-proxy', field: 'url' },
      { name: 'one-of text', path: '/api/youtube-embed?videoId=dQw4w9WgXcQ&autoplay=yes', field: 'autoplay' },
    ];
    for (const c of cases) {
      const res = await sidecar.request(c.path);
      assert.equal(res.status, 400, c.name);
      assert.ok(res.json.violations.some((v) => v.field === c.field && v.description), `${c.name}: ${res.text}`);
    }
    const bodyCases = [
      { name: 'body not an object', body: [1, 2], field: '' },
      { name: 'list of text', body: { headlines: 'not a list' }, field: 'headlines' },
      { name: 'list element type', body: { headlines: ['ok', 5] }, field: 'headlines[1]' },
      { name: 'required list', body: {}, field: 'headlines' },
    ];
    for (const c of bodyCases) {
      const res = await sidecar.request('/api/news/v1/summarize-article', { method: 'POST', body: c.body });
      assert.equal(res.status, 400, c.name);
      assert.ok(res.json.violations.some((v) => v.field === c.field), `${c.name}: ${res.text}`);
    }
  });

  test('applies key updates at once and checks key formats', async () => {
    const bad = await sidecar.request('/api/local-env-update', { method: 'POST', body: { key: 'NOT_A_KEY', value: 'x' } });
    assert.equal(bad.status, 400);
    assert.equal(bad.json.violations[0].field, 'key');
    const notText = await sidecar.request('/api/local-env-update', { method: 'POST', body: { key: 'GROQ_API_KEY', value: 42 } });
    assert.equal(notText.status, 400);
    assert.equal(notText.json.violations[0].field, 'value');

    const set = await sidecar.request('/api/local-env-update', { method: 'POST', body: { key: 'GROQ_API_KEY', value: '  gsk_newvalue123  ' } });
    assert.equal(set.status, 200);
    assert.deepEqual(set.json, { ok: true, key: 'GROQ_API_KEY', configured: true });
    const cleared = await sidecar.request('/api/local-env-update', { method: 'POST', body: { key: 'GROQ_API_KEY', value: null } });
    assert.equal(cleared.json.configured, false);

    const checks = [
      [{ key: 'OLLAMA_API_URL', value: 'ws://localhost:11434' }, false, 'Must be an http(s) URL'],
      [{ key: 'WS_RELAY_URL', value: 'wss://relay.example.com' }, true, 'Format looks right (no live check for this key)'],
      [{ key: 'OLLAMA_API_URL', value: 'not a url' }, false, 'Must be a valid URL'],
      [{ key: 'FRED_API_KEY', value: 'short' }, false, 'A FRED key is 32 lower-case letters and digits'],
      [{ key: 'FINNHUB_API_KEY', value: 'has space inside' }, false, null],
      [{ key: 'FINNHUB_API_KEY', value: '' }, false, 'Value is required'],
      [{ key: 'AISSTREAM_API_KEY', value: 'abcdefghij0123456789' }, true, 'Format looks right (no live check for this key)'],
    ];
    for (const [body, valid, message] of checks) {
      const res = await sidecar.request('/api/local-validate-secret', { method: 'POST', body: { ...body, context: {} } });
      assert.equal(res.status, 200, JSON.stringify(body));
      assert.equal(res.json.valid, valid, JSON.stringify(body));
      if (message) assert.equal(res.json.message, message);
    }
  });

  test('probes the model server the user names', async () => {
    const fixture = await startFixtureServer();
    const closed = createServer();
    await new Promise((r) => closed.listen(0, '127.0.0.1', r));
    const closedPort = closed.address().port;
    await new Promise((r) => closed.close(r));
    try {
      const check = async (value) =>
        (await sidecar.request('/api/local-validate-secret', { method: 'POST', body: { key: 'OLLAMA_API_URL', value, context: {} } })).json;
      assert.deepEqual(await check(fixture.origin), { valid: true, verified: true, message: 'Verified (1 model)' });
      // A server that is off may be the right address: the key is kept, but not verified.
      const down = await check(`http://127.0.0.1:${closedPort}`);
      assert.deepEqual([down.valid, down.verified], [true, false]);
      assert.match(down.message, /could not reach/);
    } finally {
      await fixture.close();
    }
  });

  test('keeps a redacted traffic list and logs one line per request without secrets', async () => {
    await sidecar.request('/api/local-traffic-log', { method: 'DELETE' });
    await sidecar.request(`/api/rss-proxy?url=http%3A%2F%2F10.0.0.1%2Ffeed&api_key=${FRED_KEY}`);
    await sidecar.request('/api/bootstrap');
    const list = await sidecar.request('/api/local-traffic-log');
    assert.equal(list.status, 200);
    const entries = list.json.entries;
    assert.deepEqual(entries.map((e) => e.path.split('?')[0]), ['/api/rss-proxy', '/api/bootstrap']);
    for (const e of entries) {
      assert.match(e.timestamp, /^\d{4}-\d\d-\d\dT/);
      assert.equal(typeof e.durationMs, 'number');
      assert.equal(e.method, 'GET');
    }
    assert.equal(entries[1].status, 200);
    assert.ok(!JSON.stringify(entries).includes(FRED_KEY), 'key value must be redacted');
    assert.match(entries[0].path, /api_key=%5Bredacted%5D/);

    const cleared = await sidecar.request('/api/local-traffic-log', { method: 'DELETE' });
    assert.equal(cleared.status, 204);
    assert.deepEqual((await sidecar.request('/api/local-traffic-log')).json.entries, []);

    const log = await sidecar.waitForLog(/GET \/api\/local-traffic-log 200 \d+ms[\s\S]*GET \/api\/local-traffic-log/);
    assert.match(log, /GET \/api\/bootstrap 200 \d+ms/);
    assert.ok(!log.includes(sidecar.token), 'token must never be logged');
    assert.ok(!log.includes(FRED_KEY), 'secrets must never be logged');
  });
});

describe('local API start-up and settings', () => {
  test('listens on a free port when the offered one is taken', async () => {
    const blocker = createServer();
    await new Promise((r) => blocker.listen(0, '127.0.0.1', r));
    const taken = blocker.address().port;
    const sidecar = await startSidecar({ port: taken });
    try {
      assert.notEqual(sidecar.port, taken);
      assert.equal((await sidecar.request('/api/bootstrap')).status, 200);
      await sidecar.waitForLog(new RegExp(`port ${taken} is taken`));
    } finally {
      await sidecar.stop();
      blocker.close();
    }
  });

  test('the verbose switch flips, and survives a restart', async () => {
    const first = await startSidecar();
    try {
      assert.deepEqual((await first.request('/api/local-debug-toggle')).json, { verboseMode: false });
      assert.deepEqual((await first.request('/api/local-debug-toggle', { method: 'POST' })).json, { verboseMode: true });
      await first.request('/api/bootstrap?_v=1&token=abc');
      await first.waitForLog(/GET \/api\/bootstrap\?_v=1&token=%5Bredacted%5D 200/);
    } finally {
      first.child.kill('SIGKILL');
    }
    const second = await startSidecar({ dataDir: first.dir });
    try {
      assert.deepEqual((await second.request('/api/local-debug-toggle')).json, { verboseMode: true });
    } finally {
      await second.stop();
      await first.stop();
    }
  });
});
