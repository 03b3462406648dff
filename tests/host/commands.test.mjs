// The IPC commands from JavaScript in real windows: the page's bridge object, the real keyring, the cache file,
// the running sidecar, windows, and the prediction-market fetch against a loopback fixture.
import assert from 'node:assert/strict';
import { chmodSync, existsSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { makeHome, skipReason, startHost, waitFor } from './harness.mjs';

// Calls commands in a window's page; every call answers ['ok', value] or ['err', text].
const callsIn = (host, label) => async (calls) =>
  host.control.eval(label, `
    const out = [];
    for (const [cmd, args] of ${JSON.stringify(calls)}) {
      try { out.push(['ok', await window.__ORVANE__.core.invoke(cmd, args)]); }
      catch (error) { out.push(['err', error]); }
    }
    return out;`);

function fixtureServer() {
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname === '/events' && req.headers.accept === 'application/json') {
      res.writeHead(200, { 'content-type': 'application/json' });
      return res.end(JSON.stringify([{ id: 'e1', query: url.search }]));
    }
    if (url.pathname === '/tags/bad-utf8') {
      res.writeHead(200, { 'content-type': 'application/json' });
      return res.end(Buffer.from([0x22, 0x61, 0xff, 0x62, 0x22]));
    }
    if (url.pathname === '/frame.html') {
      // A foreign frame reports what it can see of the host bridge to the page that embeds it.
      res.writeHead(200, { 'content-type': 'text/html' });
      return res.end(`<script>parent.postMessage({ bridge: typeof window.__ORVANE__, internals: typeof window.__ORVANE_INTERNALS__,
        handler: typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.orvane) }, '*');</script>`);
    }
    if (url.pathname === '/live-channels.html') {
      res.writeHead(200, { 'content-type': 'text/html' });
      return res.end('<title>remote channels</title><p>remote</p>');
    }
    res.writeHead(404, { 'content-type': 'application/json' });
    res.end('{"error":"not found"}');
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

describe('IPC commands from real pages', { skip: skipReason }, () => {
  let host;
  let fixture;
  let origin;
  let call;
  let opener;
  before(async () => {
    fixture = await fixtureServer();
    origin = `http://127.0.0.1:${fixture.address().port}`;
    const home = makeHome();
    // A stand-in for xdg-open that records what the host asked it to open.
    opener = { script: join(home.home, 'opener.sh'), record: join(home.home, 'opened.txt') };
    writeFileSync(opener.script, `#!/bin/sh\numask > '${opener.record}.umask'\nprintf '%s\\n' "$@" >> '${opener.record}'\n`);
    chmodSync(opener.script, 0o755);
    host = await startHost({ home, env: { ORVANE_POLYMARKET_BASE_URL: origin, ORVANE_OPENER: opener.script } });
    call = callsIn(host, 'main');
  });
  after(async () => {
    if (host && !host.exitInfo) await host.stop();
    host?.cleanup();
    fixture?.close();
  });

  test('secrets round-trip through the real keyring, with the name check', async () => {
    const results = await call([
      ['set_secret', { key: 'FRED_API_KEY', value: '  fred-value \u00e9 ' }],
      ['get_secret', { key: 'FRED_API_KEY' }],
      ['get_all_secrets', {}],
      ['get_secret', { key: 'fred_api_key' }],
      ['set_secret', { key: 'FRED_API_KEY' }],
      ['delete_secret', { key: 'FRED_API_KEY' }],
      ['get_secret', { key: 'FRED_API_KEY' }],
      ['list_supported_secret_keys', {}],
    ]);
    assert.deepEqual(results.slice(0, 7), [
      ['ok', null],
      ['ok', 'fred-value \u00e9'],
      ['ok', { FRED_API_KEY: 'fred-value \u00e9' }],
      ['err', 'Unsupported secret key: fred_api_key'],
      ['err', 'Invalid arguments for set_secret: missing required key "value"'],
      ['ok', null],
      ['ok', null],
    ]);
    assert.equal(results[7][1].length, 23);
    assert.equal(results[7][1][0], 'GROQ_API_KEY');
  });

  test('cache entries reach persistent-cache.json shortly after the write and deletions at quit', async () => {
    const results = await call([
      ['write_cache_entry', { key: 'ipc-test', value: '{"b":1,"a":[true,null]}' }],
      ['read_cache_entry', { key: 'ipc-test' }],
      ['write_cache_entry', { key: 'broken', value: '{' }],
      ['read_cache_entry', { key: 'broken' }],
    ]);
    assert.deepEqual(results[0], ['ok', null]);
    assert.deepEqual(results[1], ['ok', { a: [true, null], b: 1 }]);
    assert.equal(results[2][0], 'err');
    assert.match(results[2][1], /^Invalid cache payload JSON: /);
    assert.deepEqual(results[3], ['ok', null]);
    const file = join(host.home.dataDir, 'persistent-cache.json');
    // the dashboard's own services may store their answers beside the test's entry
    const stored = () => (existsSync(file) ? JSON.parse(readFileSync(file, 'utf8')) : {});
    await waitFor(() => JSON.stringify(stored()['ipc-test']) === '{"a":[true,null],"b":1}',
      { what: 'the cache file rewrite', timeout: 5000 });
    const before = stored();
    assert.deepEqual(await call([['delete_cache_entry', { key: 'ipc-test' }]]), [['ok', null]]);
    // removals reach the file at exit, or with the next write: when a service stored an entry meanwhile, the
    // rewrite carries the removal along with that entry
    const after = stored();
    if (!('ipc-test' in after)) {
      delete before['ipc-test'];
      assert.notDeepEqual(after, before, 'the removal was written without another write');
    }
  });

  test('port and token reach the running sidecar; the runtime info names this platform', async () => {
    const answer = await host.control.eval('main', `
      const invoke = window.__ORVANE__.core.invoke;
      const [port, token, info] = [await invoke('get_local_api_port'), await invoke('get_local_api_token'),
                                   await invoke('get_desktop_runtime_info')];
      const withToken = await fetch('http://127.0.0.1:' + port + '/api/bootstrap', { headers: { Authorization: 'Bearer ' + token } });
      // XMLHttpRequest: the interface's fetch routing would add the token by itself.
      const without = await new Promise((r) => { const x = new XMLHttpRequest(); x.open('GET', 'http://127.0.0.1:' + port + '/api/bootstrap');
        x.onloadend = () => r(x); x.send(); });
      return { port, tokenLength: token.length, infoKeys: Object.keys(info), info, withToken: withToken.status, without: without.status,
               internals: window.__ORVANE_INTERNALS__.invoke === invoke };`);
    assert.equal(typeof answer.port, 'number');
    assert.equal(answer.tokenLength, 64);
    assert.deepEqual(answer.infoKeys, ['os', 'arch', 'local_api_port']);
    assert.equal(answer.info.os, 'linux');
    assert.equal(answer.info.arch, process.arch === 'x64' ? 'x86_64' : process.arch === 'arm64' ? 'aarch64' : answer.info.arch);
    assert.equal(answer.info.local_api_port, answer.port);
    assert.equal(answer.without, 401);
    assert.notEqual(answer.withToken, 401);
    assert.equal(answer.internals, true);
  });

  test('the opener commands hand paths and allowed addresses to the desktop without waiting', async () => {
    const results = await call([
      ['open_logs_folder', {}],
      ['open_sidecar_log_file', {}],
      ['open_url', { url: 'https://example.com/a?b=1' }],
      ['open_url', { url: 'http://127.0.0.1:9/x' }],
      ['open_url', { url: 'http://[::1]:9/x' }],
      ['open_url', { url: 'file:///etc/passwd' }],
      ['open_url', { url: 'not a url' }],
    ]);
    assert.deepEqual(results, [
      ['ok', host.home.logDir],
      ['ok', join(host.home.logDir, 'local-api.log')],
      ['ok', null],
      ['ok', null],
      ['err', 'Only https:// URLs are allowed (http:// only for localhost)'],
      ['err', 'Only https:// URLs are allowed (http:// only for localhost)'],
      ['err', 'Invalid URL'],
    ]);
    const opened = await waitFor(() => {
      const lines = existsSync(opener.record) ? readFileSync(opener.record, 'utf8').trim().split('\n') : [];
      return lines.length >= 4 && lines;
    }, { what: 'the opener' });
    assert.deepEqual(opened.sort(), [host.home.logDir, join(host.home.logDir, 'local-api.log'),
      'https://example.com/a?b=1', 'http://127.0.0.1:9/x'].sort());
    // The host's own files are private, but the programs it opens for the user keep the user's umask.
    assert.equal(readFileSync(`${opener.record}.umask`, 'utf8').trim(), process.umask().toString(8).padStart(4, '0'));
  });

  test('fetch_polymarket reaches the fixture, applies the path policy and reports HTTP errors', async () => {
    const results = await call([
      ['fetch_polymarket', { path: '//events', params: 'limit=2&active=true' }],
      ['fetch_polymarket', { path: 'events', params: '' }],
      ['fetch_polymarket', { path: 'markets/missing', params: '' }],
      ['fetch_polymarket', { path: 'tags/bad-utf8', params: '' }],
      ['fetch_polymarket', { path: 'users', params: '' }],
      ['fetch_polymarket', { path: 'events/../admin', params: '' }],
      ['fetch_polymarket', { path: 'events%2f..', params: '' }],
      ['fetch_polymarket', { path: 'events', params: 7 }],
      ['fetch_polymarket', { path: 'eventsadmin', params: '' }],
      ['fetch_polymarket', { path: 'events', params: 'limit=1\r\nX-Injected: yes' }],
    ]);
    assert.deepEqual(results[0], ['ok', JSON.stringify([{ id: 'e1', query: '?limit=2&active=true' }])]);
    assert.deepEqual(results[1], ['ok', JSON.stringify([{ id: 'e1', query: '' }])]);
    assert.deepEqual(results[2], ['err', 'Polymarket HTTP 404 Not Found']);
    assert.deepEqual(results[3], ['ok', '"a\ufffdb"']);
    for (const refused of results.slice(4, 7)) assert.deepEqual(refused, ['err', 'Invalid Polymarket path']);
    assert.deepEqual(results[7], ['err', 'Invalid arguments for fetch_polymarket: "params" must be a string, not number']);
    assert.deepEqual(results[8], ['err', 'Invalid Polymarket path']);
    assert.deepEqual(results[9], ['err', 'Invalid arguments for fetch_polymarket: "params" must not contain control characters (such as CR or LF)']);
  });

  test('window commands open once and close; the live-channels base address is checked', async () => {
    const results = await call([
      ['open_settings_window_command', {}],
      ['open_settings_window_command', {}],
      ['open_live_channels_window_command', { baseUrl: null }],
      ['open_live_channels_window_command', { baseUrl: '///' }],
    ]);
    assert.deepEqual(results, [['ok', null], ['ok', null], ['ok', null], ['ok', null]]);  // the last one finds it open
    const labels = (await host.control.windows()).map((w) => w.label).sort();
    assert.deepEqual(labels, ['live-channels', 'main', 'settings']);
    const live = await host.control.window('live-channels');
    assert.equal(live.title, 'Channel management - Orvane');
    assert.equal(live.uri, 'orvane://localhost/live-channels.html');
    // The secondary windows have the bridge too.
    await waitFor(async () => (await host.control.eval('settings', "return location.protocol + document.readyState")) === 'orvane:complete',
      { what: 'the settings page' });
    const fromSettings = await callsIn(host, 'settings')([['get_local_api_token', {}]]);
    assert.equal(fromSettings[0][0], 'ok', JSON.stringify(fromSettings));
    assert.deepEqual(await call([['close_live_channels_window', {}], ['close_settings_window', {}], ['close_settings_window', {}]]),
      [['ok', null], ['ok', null], ['ok', null]]);
    await waitFor(async () => (await host.control.windows()).length === 1, { what: 'windows closed' });
    assert.deepEqual(await call([['open_live_channels_window_command', { baseUrl: '///' }]]), [['err', 'Invalid base URL']]);
  });

  test('foreign pages get no bridge: frames, a live-channels window on another origin, the sign-in window', async () => {
    const frame = await host.control.eval('main', `
      const f = document.createElement('iframe'); f.src = ${JSON.stringify(origin)} + '/frame.html';
      // only the frame's own report counts; a busy dashboard may take a while to load it
      const seen = new Promise((r) => addEventListener('message', (e) => { if (e.source === f.contentWindow) r(e.data); }));
      document.body.append(f);
      const report = await Promise.race([seen, new Promise((r) => setTimeout(() => r('no report'), 15000))]);
      f.remove();
      return report;`);
    assert.deepEqual(frame, { bridge: 'undefined', internals: 'undefined', handler: 'undefined' });

    assert.deepEqual(await call([['open_live_channels_window_command', { baseUrl: `${origin}//` }]]), [['ok', null]]);
    await waitFor(async () => (await host.control.window('live-channels'))?.uri === `${origin}/live-channels.html`, { what: 'remote live-channels' });
    await waitFor(async () => (await host.control.eval('live-channels', 'return document.title')) === 'remote channels', { what: 'remote page' });
    assert.equal(await host.control.eval('live-channels', 'return typeof window.__ORVANE__ + typeof window.webkit?.messageHandlers?.orvane'), 'undefinedundefined');

    assert.deepEqual(await call([['open_youtube_login', {}], ['open_youtube_login', {}]]), [['ok', null], ['ok', null]]);
    const login = await host.control.window('youtube-login');
    assert.equal(login.title, 'Sign in to YouTube');
    assert.equal(await host.control.eval('youtube-login', 'return typeof window.__ORVANE__ + typeof window.webkit?.messageHandlers?.orvane'), 'undefinedundefined');
    await host.control.request({ op: 'close', label: 'youtube-login' });
    await call([['close_live_channels_window', {}]]);
  });

  test('at quit the deletion is flushed to the cache file; everything the app wrote is private', async () => {
    await host.control.eval('main', "localStorage.setItem('ov-privacy-probe', '1'); return true;");
    await host.stop();
    const cache = JSON.parse(readFileSync(join(host.home.dataDir, 'persistent-cache.json'), 'utf8'));
    assert.equal('ipc-test' in cache, false);
    assert.equal(existsSync(join(host.home.logDir, 'sidecar.port')), false);
    const shared = [];
    const walk = (dir) => {
      for (const entry of readdirSync(dir, { withFileTypes: true })) {
        const path = join(dir, entry.name);
        // a database's journal may be checkpointed away between the listing and the look
        const mode = statSync(path, { throwIfNoEntry: false })?.mode;
        if (mode === undefined) continue;
        if ((mode & 0o077) !== 0) shared.push(`${path} ${(mode & 0o777).toString(8)}`);
        if (entry.isDirectory()) walk(path);
      }
    };
    const written = [host.home.dataDir, host.home.logDir, join(host.home.env.XDG_CACHE_HOME, 'app.orvane.desktop')];
    for (const dir of written.filter((d) => existsSync(d))) walk(dir);
    assert.ok(existsSync(join(host.home.dataDir, 'webkit')), 'web storage lives under the data directory');
    assert.deepEqual(shared, []);
  });
});
