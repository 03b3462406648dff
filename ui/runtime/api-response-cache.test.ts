// The API-response cache against a real loopback server (real fetch), stored in the browser database
// (fake-indexeddb) as in a web build.
import 'fake-indexeddb/auto';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  API_CACHE_INDEX_KEY, API_CACHE_MAX_IDLE_MS, apiCacheKey, fetchWithApiCache, resetApiCacheIndexForTests,
} from './api-response-cache';
import { getPersistentCache } from './persistent-cache';
import { startLoopbackServer, type LoopbackServer } from './testing/loopback-server';

let feeds: LoopbackServer;
let origin = '';
const hits: string[] = [];
let answer: (path: string) => { status: number; type: string; body: string } = () => ({ status: 200, type: 'application/rss+xml', body: '<rss/>' });

beforeAll(async () => {
  feeds = await startLoopbackServer((req, res) => {
    hits.push(req.url ?? '');
    const a = answer(req.url ?? '');
    res.writeHead(a.status, { 'content-type': a.type, 'x-feed': 'yes' });
    res.end(a.body);
  });
  origin = feeds.origin;
});
afterAll(() => feeds.close());
beforeEach(() => {
  hits.length = 0;
  answer = () => ({ status: 200, type: 'application/rss+xml', body: '<rss/>' });
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

const until = async (check: () => boolean) => vi.waitFor(() => expect(check()).toBe(true), { timeout: 2000 });

describe('API-response cache', () => {
  it('answers the second request for a feed from the cache at once and refreshes it once behind', async () => {
    const url = `${origin}/api/rss-proxy?url=https%3A%2F%2Ffeeds.example%2Fa.xml`;
    const first = await fetchWithApiCache(url);
    expect(await first.text()).toBe('<rss/>');
    await until(() => hits.length === 1);
    await vi.waitFor(async () => expect(await getPersistentCache(apiCacheKey(url))).not.toBeNull());
    answer = () => ({ status: 200, type: 'application/rss+xml', body: '<rss>v2</rss>' });
    const second = await fetchWithApiCache(url);
    expect(second.status).toBe(200);
    expect(second.headers.get('x-feed')).toBe('yes');
    expect(await second.text()).toBe('<rss/>');
    await until(() => hits.length === 2);
    await vi.waitFor(async () => expect((await getPersistentCache<{ body: string }>(apiCacheKey(url)))?.data.body).toBe('<rss>v2</rss>'));
  });

  it('stores only 200 answers with text bodies', async () => {
    answer = (path) => (path.includes('broken')
      ? { status: 500, type: 'application/json', body: '{"error":"x"}' }
      : { status: 200, type: 'image/png', body: 'PNG' });
    for (const name of ['broken', 'picture']) {
      const url = `${origin}/api/${name}`;
      await fetchWithApiCache(url);
      await new Promise((ok) => setTimeout(ok, 50));
      expect(await getPersistentCache(apiCacheKey(url))).toBeNull();
    }
  });

  it('passes a network failure through when nothing is cached, and serves the cache when something is', async () => {
    const dead = 'http://127.0.0.1:9/api/rss-proxy?url=x';
    await expect(fetchWithApiCache(dead)).rejects.toThrow();
    const url = `${origin}/api/rss-proxy?url=offline`;
    await fetchWithApiCache(url);
    await vi.waitFor(async () => expect(await getPersistentCache(apiCacheKey(url))).not.toBeNull());
    answer = () => { throw new Error('unused'); };
    feeds.server.closeAllConnections();
    await new Promise<void>((ok) => feeds.server.close(() => ok()));
    const cached = await fetchWithApiCache(url);
    expect(await cached.text()).toBe('<rss/>');
    await vi.waitFor(() => expect(console.warn).toHaveBeenCalledWith('[proxy] Background refresh failed for cached API response', expect.anything()));
    await new Promise<void>((ok) => feeds.server.listen(feeds.port, '127.0.0.1', ok));
  });

  it('keys sidecar and product addresses by their path and prunes entries idle for a week', async () => {
    expect(apiCacheKey('http://127.0.0.1:46123/api/rss-proxy?url=a')).toBe('api-response:/api/rss-proxy?url=a');
    expect(apiCacheKey('https://www.orvane.app/api/fwdstart')).toBe('api-response:/api/fwdstart');
    expect(apiCacheKey('/api/fwdstart')).toBe('api-response:/api/fwdstart');
    expect(apiCacheKey('http://127.0.0.1:11434/api/tags')).toBe('api-response:http://127.0.0.1:11434/api/tags');

    resetApiCacheIndexForTests();
    const start = Date.now();
    const oldUrl = `${origin}/api/rss-proxy?url=old`;
    vi.spyOn(Date, 'now').mockReturnValue(start - API_CACHE_MAX_IDLE_MS - 1000);
    await fetchWithApiCache(oldUrl);
    await vi.waitFor(async () => expect(await getPersistentCache(apiCacheKey(oldUrl))).not.toBeNull());
    vi.mocked(Date.now).mockReturnValue(start);
    const newUrl = `${origin}/api/rss-proxy?url=new`;
    await fetchWithApiCache(newUrl);
    await vi.waitFor(async () => expect(await getPersistentCache(apiCacheKey(oldUrl))).toBeNull());
    const index = await getPersistentCache<Record<string, number>>(API_CACHE_INDEX_KEY);
    expect(Object.keys(index?.data ?? {})).toContain(apiCacheKey(newUrl));
    expect(Object.keys(index?.data ?? {})).not.toContain(apiCacheKey(oldUrl));
  });
});
