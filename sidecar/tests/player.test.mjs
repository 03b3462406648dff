// The player helpers a frame or a video element loads without the token: the embed page and the HLS proxy,
// which streams only from allow-listed hosts.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startFixtureServer } from '../../tests/fixtures/feed-fixture-server.mjs';
import { startSidecar } from './sidecar-process.mjs';

describe('player helpers', () => {
  let fixture;
  let other;
  let sidecar;
  before(async () => {
    fixture = await startFixtureServer();
    other = await startFixtureServer();
    sidecar = await startSidecar({
      allowOrigins: [fixture.origin, other.origin],
      env: { ORVANE_HLS_ALLOWED_HOSTS: new URL(fixture.origin).host },
    });
  });
  after(async () => {
    await sidecar?.stop();
    await fixture?.close();
    await other?.close();
  });

  test('serves the embed page without the token, with a restrictive content policy', async () => {
    const res = await sidecar.request('/api/youtube-embed?videoId=dQw4w9WgXcQ&autoplay=0&mute=1&vq=hd720', { auth: false });
    assert.equal(res.status, 200);
    assert.match(res.headers.get('content-type'), /text\/html/);
    const csp = res.headers.get('content-security-policy');
    assert.match(csp, /default-src 'none'/);
    assert.match(csp, /frame-ancestors orvane:\/\/localhost/);
    assert.match(res.text, /"videoId":"dQw4w9WgXcQ","autoplay":false,"mute":true,"quality":"hd720"/);
    assert.match(res.text, /yt-ready/);

    for (const query of ['videoId=%3Cscript%3E', 'videoId=short', 'videoId=dQw4w9WgXcQ&vq=ultra', 'videoId=dQw4w9WgXcQ&mute=2']) {
      const bad = await sidecar.request(`/api/youtube-embed?${query}`, { auth: false });
      assert.equal(bad.status, 400, query);
      assert.ok(bad.json.violations.length > 0);
      assert.doesNotMatch(bad.text, /<script>/);
    }
  });

  test('rewrites playlists so every URI comes back through the proxy, and streams segments', async () => {
    const playlistUrl = fixture.url('/hls/live.m3u8');
    const res = await sidecar.request(`/api/hls-proxy?url=${encodeURIComponent(playlistUrl)}`, { auth: false });
    assert.equal(res.status, 200);
    assert.equal(res.headers.get('content-type'), 'application/vnd.apple.mpegurl');
    const lines = res.text.split('\n');
    assert.ok(lines.includes(`/api/hls-proxy?url=${encodeURIComponent(fixture.url('/hls/seg0.ts'))}`));
    assert.ok(lines.includes(`/api/hls-proxy?url=${encodeURIComponent('https://elsewhere.example.net/seg1.ts')}`));
    assert.ok(res.text.includes(`URI="/api/hls-proxy?url=${encodeURIComponent(fixture.url('/hls/key.bin'))}"`));

    const segment = await fetch(`${sidecar.origin}/api/hls-proxy?url=${encodeURIComponent(fixture.url('/hls/seg0.ts'))}`);
    assert.equal(segment.status, 200);
    assert.equal(segment.headers.get('content-type'), 'video/mp2t');
    const bytes = Buffer.from(await segment.arrayBuffer());
    assert.equal(bytes.length, 188 * 50);
    assert.equal(bytes[0], 0x47);
  });

  test('is never an open proxy', async () => {
    const refused = [
      [other.url('/hls/live.m3u8'), 403], // reachable, but its host is not on the stream allow-list
      ['https://example.com/live.m3u8', 403],
      ['file:///etc/passwd', 400],
      ['not a url', 400],
    ];
    for (const [url, status] of refused) {
      const res = await sidecar.request(`/api/hls-proxy?url=${encodeURIComponent(url)}`, { auth: false });
      assert.equal(res.status, status, url);
      assert.equal(typeof res.json.error, 'string');
    }
    assert.equal(other.hits('/hls/live.m3u8'), 0);
  });
});

describe('stream allow-list ports', () => {
  test('a bare host name allows only its default ports; another port needs its own "host:port" entry', async () => {
    const fixture = await startFixtureServer();
    const { hostname, host } = new URL(fixture.origin);
    const playlist = `/api/hls-proxy?url=${encodeURIComponent(fixture.url('/hls/live.m3u8'))}`;
    for (const [allowed, status] of [[hostname, 403], [`${hostname}:1`, 403], [host, 200]]) {
      const sidecar = await startSidecar({ allowOrigins: [fixture.origin], env: { ORVANE_HLS_ALLOWED_HOSTS: allowed } });
      try {
        const res = await sidecar.request(playlist, { auth: false });
        assert.equal(res.status, status, `allow-list "${allowed}"`);
        if (status === 403) assert.match(res.json.error, /not allowed through the local proxy/);
      } finally {
        await sidecar.stop();
      }
    }
    assert.equal(fixture.hits('/hls/live.m3u8'), 1, 'only the explicitly listed port was reached');
    await fixture.close();
  });
});

describe('segments named by an allowed playlist', () => {
  // A playlist host on the allow-list whose segments live on another (CDN) host, and a host sending oversized segments.
  let cdn;
  let origin;
  let sidecar;
  let server;
  const MiB = 1024 * 1024;
  before(async () => {
    cdn = await startFixtureServer();
    const { createServer } = await import('node:http');
    server = createServer((req, res) => {
      if (req.url === '/live.m3u8') {
        res.writeHead(200, { 'content-type': 'application/vnd.apple.mpegurl' });
        res.end(`#EXTM3U\n#EXTINF:6.0,\n${cdn.url('/hls/seg0.ts')}\n#EXTINF:6.0,\njavascript:alert(1)\n#EXTINF:6.0,\n/declared-huge.ts\n#EXTINF:6.0,\n/endless.ts\n`);
      } else if (req.url === '/declared-huge.ts') {
        res.writeHead(200, { 'content-type': 'video/mp2t', 'content-length': String(100 * MiB) });
        res.end();
      } else if (req.url === '/endless.ts') {
        // no length announced: 65 MiB in 1 MiB chunks, past the 64 MiB cap
        res.writeHead(200, { 'content-type': 'video/mp2t' });
        let sent = 0;
        const chunk = Buffer.alloc(MiB, 0x47);
        const push = () => {
          while (sent < 65 && !res.destroyed) {
            sent++;
            if (!res.write(chunk)) return res.once('drain', push);
          }
          res.end();
        };
        push();
      } else {
        res.writeHead(404).end();
      }
    });
    await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
    origin = `http://127.0.0.1:${server.address().port}`;
    sidecar = await startSidecar({ allowOrigins: [origin, cdn.origin], env: { ORVANE_HLS_ALLOWED_HOSTS: new URL(origin).host } });
  });
  after(async () => {
    await sidecar?.stop();
    await cdn?.close();
    server?.closeAllConnections();
    await new Promise((ok) => server?.close(ok));
  });
  const through = (url) => `/api/hls-proxy?url=${encodeURIComponent(url)}`;

  test('are served once the playlist named them, never before; other schemes are dropped from the playlist', async () => {
    const segment = cdn.url('/hls/seg0.ts');
    assert.equal((await sidecar.request(through(segment), { auth: false })).status, 403);
    const playlist = await sidecar.request(through(`${origin}/live.m3u8`), { auth: false });
    assert.equal(playlist.status, 200);
    assert.ok(playlist.text.split('\n').includes(through(segment)));
    assert.doesNotMatch(playlist.text, /javascript/);
    const res = await fetch(`${sidecar.origin}${through(segment)}`);
    assert.equal(res.status, 200);
    assert.equal((await res.arrayBuffer()).byteLength, 188 * 50);
    // another path on the same CDN host was never named
    assert.equal((await sidecar.request(through(cdn.url('/hls/seg7.ts')), { auth: false })).status, 403);
  });

  test('are cut off at the size cap, announced or not', async () => {
    const declared = await sidecar.request(through(`${origin}/declared-huge.ts`), { auth: false });
    assert.equal(declared.status, 502);
    assert.match(declared.json.error, /too large/);
    const res = await fetch(`${sidecar.origin}${through(`${origin}/endless.ts`)}`);
    assert.equal(res.status, 200);
    await assert.rejects(res.arrayBuffer());
  });
});
