import { describe, expect, it } from 'vitest';
import { FULL_DEFAULTS, OPTIONAL_REGIONS, TECH_DEFAULTS } from './channels';
import { DIRECT_STREAMS, FALLBACK_VIDEO_IDS, PROXIED_STREAMS, STREAM_HOSTS, canPlayHls, isPlayableStreamUrl, streamFor } from './streams';

const PORT = 46123;
const known = new Set([...FULL_DEFAULTS, ...TECH_DEFAULTS, ...OPTIONAL_REGIONS.flatMap((r) => r.channels)].map((c) => c.id));

describe('stream tables', () => {
  it('name only built-in channels, with https playlists whose hosts the proxy allows, and well-formed fallback videos', () => {
    expect(Object.keys(DIRECT_STREAMS)).toHaveLength(26);
    for (const [id, address] of Object.entries({ ...DIRECT_STREAMS, ...PROXIED_STREAMS })) {
      expect(known.has(id), id).toBe(true);
      expect(address.startsWith('https://'), id).toBe(true);
      expect(STREAM_HOSTS).toContain(new URL(address).hostname);
    }
    for (const [id, videoId] of Object.entries(FALLBACK_VIDEO_IDS)) {
      expect(known.has(id), id).toBe(true);
      expect(videoId, id).toMatch(/^[A-Za-z0-9_-]{11}$/);
    }
    // fallback-only channels cannot play anything without one
    for (const c of [...FULL_DEFAULTS, ...TECH_DEFAULTS, ...OPTIONAL_REGIONS.flatMap((r) => r.channels)].filter((c) => c.useFallbackOnly)) {
      expect(c.fallbackVideoId, c.id).toBeTruthy();
    }
  });
});

describe('picking the stream of a channel', () => {
  const base = { desktop: true, port: PORT, hlsPlayable: true, now: 1_000_000_000, failedAt: new Map<string, number>() };
  const proxied = (address: string) => `http://127.0.0.1:${PORT}/api/hls-proxy?url=${encodeURIComponent(address)}`;
  it.each([
    ['desktop: a direct playlist goes through the local proxy', 'dw', {}, proxied(DIRECT_STREAMS.dw!)],
    ['desktop: the proxied-only playlist too', 'cnbc', {}, proxied(PROXIED_STREAMS.cnbc!)],
    ['web: a direct playlist plays straight', 'dw', { desktop: false }, DIRECT_STREAMS.dw],
    ['web: no proxy, so no proxied-only stream', 'cnbc', { desktop: false }, null],
    ['no HLS in this engine: the embed page', 'dw', { hlsPlayable: false }, null],
    ['failed a minute ago: still cooling down', 'dw', { failedAt: new Map([['dw', 1_000_000_000 - 60_000]]) }, null],
    ['failed five minutes ago: tried again', 'dw', { failedAt: new Map([['dw', 1_000_000_000 - 300_000]]) }, proxied(DIRECT_STREAMS.dw!)],
    ['another channel cooling down changes nothing', 'sky', { failedAt: new Map([['dw', 1_000_000_000]]) }, proxied(DIRECT_STREAMS.sky!)],
    ['a channel without a playlist', 'bloomberg', {}, null],
  ])('%s', (_label, id, overrides, expected) => {
    expect(streamFor(id, { ...base, ...overrides })).toBe(expected);
  });

  it.each([
    ['https://static.example.org/live.m3u8', true],
    [`http://127.0.0.1:${PORT}/api/hls-proxy?url=x`, true],
    [`http://127.0.0.1:${PORT + 1}/api/hls-proxy?url=x`, false],
    [`http://127.0.0.1.evil.example:${PORT}/api/hls-proxy?url=x`, false],
    [`http://127.0.0.1:${PORT}@evil.example/api/hls-proxy?url=x`, false],
    [`http://127.0.0.1:${PORT}/api/other?url=x`, false],
    ['http://static.example.org/live.m3u8', false],
    ['javascript:alert(1)', false],
    ['not an address', false],
  ])('the video element may play %s: %s', (address, ok) => {
    expect(isPlayableStreamUrl(address, PORT)).toBe(ok);
  });

  it('asks the engine whether it plays HLS', () => {
    expect(canPlayHls({ canPlayType: () => 'maybe' })).toBe(true);
    expect(canPlayHls({ canPlayType: () => '' })).toBe(false);
    expect(canPlayHls({ canPlayType: () => { throw new Error('no media'); } })).toBe(false);
  });
});
