import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { FeedSource } from './feeds';
import { NewsService, type DigestItem, type FeedDigest, type NewsServiceDeps, type RenderInfo } from './news-service';
import type { NewsItem } from './types';

const T0 = Date.UTC(2026, 0, 10, 12);
const rss = (titles: [string, string?][]) => `<rss><channel>${titles.map(([t, d], k) =>
  `<item><title>${t}</title><link>https://f.test/${encodeURIComponent(t)}/${k}</link>${d ? `<pubDate>${d}</pubDate>` : ''}</item>`).join('')}</channel></rss>`;

function setup(overrides: Partial<NewsServiceDeps> = {}) {
  let now = T0;
  const cache = new Map<string, { data: unknown; updatedAt: number }>();
  const renders: { category: string; items: NewsItem[]; info: RenderInfo }[] = [];
  const feeds: { name: string; status: string; itemCount?: number; errorMessage?: string }[] = [];
  const records: number[] = [];
  const errors: string[] = [];
  const digestCalls: string[] = [];
  const textCalls: string[] = [];
  const deps: NewsServiceDeps = {
    variant: 'full',
    language: () => 'en',
    disabledSources: () => new Set(),
    perFeedFallback: () => false,
    requestDigest: async (variant, lang) => { digestCalls.push(`${variant}/${lang}`); throw new Error('HTTP 503'); },
    requestText: async (path) => { textCalls.push(path); return { ok: true, status: 200, text: rss([['A headline']]) }; },
    cacheGet: async (key) => cache.get(key) ?? null,
    cacheSet: async (key, data) => { cache.set(key, { data, updatedAt: now }); },
    status: { updateFeed: (name, f) => feeds.push({ name, ...f }), updateApi: () => {} },
    freshness: { recordUpdate: (_id, count = 1) => records.push(count), recordError: (id, message) => errors.push(`${id}: ${message}`) },
    render: (category, items, info) => renders.push({ category, items, info }),
    now: () => now,
    ...overrides,
  };
  return { service: new NewsService(deps), deps, cache, renders, feeds, records, errors, digestCalls, textCalls, advance: (ms: number) => { now += ms; }, at: () => now };
}

const digestWith = (categories: Record<string, DigestItem[]>): FeedDigest => ({ categories: Object.fromEntries(Object.entries(categories).map(([k, items]) => [k, { items }])) });
const feed = (name: string, extra: Partial<FeedSource> = {}): FeedSource => ({ name, url: `/api/rss-proxy?url=${encodeURIComponent(`https://x.test/${name}`)}`, ...extra });

beforeEach(() => { vi.spyOn(console, 'warn').mockImplementation(() => {}); vi.spyOn(console, 'log').mockImplementation(() => {}); });
afterEach(() => vi.restoreAllMocks());

describe('digest', () => {
  it('maps digest items, revives text dates and falls back to arrival time, classifies items without a threat', async () => {
    const s = setup({
      requestDigest: async () => digestWith({ politics: [
        { source: 'BBC World', title: 'Airstrikes hit the capital', link: 'https://b.test/1', publishedAt: '2026-01-10T11:00:00Z', isAlert: false },
        { source: 'Reuters World', title: 'Summit opens', link: 'https://r.test/2', publishedAt: 'not a date', threat: { level: 'THREAT_LEVEL_LOW', category: 'diplomatic', confidence: 0.6 } },
        { source: 'Disabled Or Unknown', title: 'Filtered out', publishedAt: 1 },
        { title: 'No source' },
      ] }),
    });
    const items = await s.service.loadNewsCategory('politics', [feed('BBC World'), feed('Reuters World')], await s.service.tryFetchDigest());
    expect(items.map((i) => i.source)).toEqual(['BBC World', 'Reuters World']);
    expect(items[0]!.pubDate.toISOString()).toBe('2026-01-10T11:00:00.000Z');
    expect(items[0]!.threat).toMatchObject({ level: 'high', source: 'keyword' });
    expect(items[0]!.isAlert).toBe(true);
    expect(items[1]!.pubDate.getTime()).toBe(T0);
    expect(items[1]!.threat).toEqual({ level: 'low', category: 'diplomatic', confidence: 0.6, source: 'keyword' });
    expect(s.renders.at(-1)!.info.state).toBe('live');
    expect(s.feeds.at(-1)).toEqual({ name: 'Politics', status: 'ok', itemCount: 2 });
    expect(s.records).toEqual([2]);
  });

  it('opens the breaker after two failures, reuses the last good digest as stale, and closes on success', async () => {
    let answer: unknown = digestWith({ politics: [{ source: 'BBC World', title: 'One', publishedAt: T0 }] });
    let fail = false;
    const s = setup({ requestDigest: async () => { s.digestCalls.push('x'); if (fail) throw new Error('down'); return answer; } });
    expect((await s.service.tryFetchDigest())!.fresh).toBe(true);
    fail = true;
    s.advance(60_000);
    expect(await s.service.tryFetchDigest()).toMatchObject({ fresh: false, ageMs: 60_000 });
    await s.service.tryFetchDigest();
    expect(s.service.getDigestBreaker().state).toBe('open');
    const calls = s.digestCalls.length;
    s.advance(299_000);
    await s.service.tryFetchDigest();
    expect(s.digestCalls.length).toBe(calls); // no request while cooling down
    s.advance(2_000);
    await s.service.tryFetchDigest(); // half-open attempt fails: open again at once
    expect(s.digestCalls.length).toBe(calls + 1);
    expect(s.service.getDigestBreaker().state).toBe('open');
    s.advance(300_001);
    fail = false;
    answer = digestWith({ politics: [{ source: 'BBC World', title: 'Two', publishedAt: T0 }] });
    expect((await s.service.tryFetchDigest())!.fresh).toBe(true);
    expect(s.service.getDigestBreaker()).toEqual({ state: 'closed', failures: 0, cooldownUntil: 0 });
  });

  it('never lets a wrong-shaped or empty answer replace the last good digest', async () => {
    // The last one is what the server answers offline: every category there, every one empty.
    const answers: unknown[] = [digestWith({ politics: [{ source: 'BBC World', title: 'Good', publishedAt: T0 }] }), { categories: {} }, { error: 'x' }, 'nonsense',
      digestWith({ politics: [], us: [] })];
    const s = setup({ requestDigest: async () => answers.shift() });
    await s.service.tryFetchDigest();
    const stored = s.cache.get('digest:last-good');
    for (let k = 0; k < 4; k++) {
      const result = await s.service.tryFetchDigest();
      expect(result!.fresh).toBe(false);
      expect(result!.digest.categories.politics!.items![0]).toMatchObject({ title: 'Good' });
    }
    expect(s.cache.get('digest:last-good')).toBe(stored);
  });

  it('uses a persisted digest of at most 6 hours', async () => {
    const s = setup();
    const stored = digestWith({ politics: [{ source: 'BBC World', title: 'Stored', publishedAt: T0 }] });
    s.cache.set('digest:last-good', { data: stored, updatedAt: T0 - 21_600_001 });
    expect(await s.service.tryFetchDigest()).toBeNull();
    const fresh = setup();
    fresh.cache.set('digest:last-good', { data: stored, updatedAt: T0 - 3_600_000 });
    expect(await fresh.service.tryFetchDigest()).toMatchObject({ fresh: false, ageMs: 3_600_000 });
  });

  it('reports reused digest headlines as stale with their age', async () => {
    const s = setup();
    s.cache.set('digest:last-good', { data: digestWith({ politics: [{ source: 'BBC World', title: 'Old one', publishedAt: T0 }] }), updatedAt: T0 - 600_000 });
    await s.service.loadNewsCategory('politics', [feed('BBC World')], await s.service.tryFetchDigest());
    expect(s.renders.at(-1)!.info).toEqual({ state: 'stale', ageMs: 600_000 });
    expect(s.feeds.at(-1)).toMatchObject({ status: 'warning', errorMessage: 'Stale: 10 min old' });
    expect(s.records).toEqual([]);
  });
});

describe('stored headlines at start', () => {
  it('shows the stored digest at once, at any age, as stored with its age; live headlines are never replaced', async () => {
    const s = setup({ disabledSources: () => new Set(['Reuters World']) });
    const twoDays = 2 * 86_400_000;
    s.cache.set('digest:last-good', { data: digestWith({
      politics: [{ source: 'Reuters World', title: 'Disabled source', publishedAt: T0 - twoDays }, { source: 'BBC World', title: 'Older', publishedAt: T0 - twoDays - 1 },
        { source: 'BBC World', title: 'Newer', publishedAt: T0 - twoDays }],
      us: [{ source: 'Politico', title: 'Already live', publishedAt: T0 }],
      middleeast: [],
    }), updatedAt: T0 - twoDays });
    await s.service.loadNewsCategory('us', [feed('Politico')], { digest: digestWith({ us: [{ source: 'Politico', title: 'Live one', publishedAt: T0 }] }), fresh: true, ageMs: 0 });
    s.renders.length = 0;
    expect(await s.service.showStoredHeadlines()).toBe(2);
    expect(s.renders.map((r) => [r.category, r.items.map((i) => i.title), r.info])).toEqual([
      ['politics', ['Newer', 'Older'], { state: 'stale', ageMs: twoDays }],
    ]);
    expect(s.records).toEqual([1]); // only the live load counted as fresh news
    expect(s.digestCalls).toEqual([]);
  });

  it('then a failed live load keeps them, still with their age, instead of an empty panel', async () => {
    const s = setup();
    s.cache.set('digest:last-good', { data: digestWith({ politics: [{ source: 'BBC World', title: 'Kept', publishedAt: T0 }] }), updatedAt: T0 - 86_400_000 });
    await s.service.showStoredHeadlines();
    s.advance(60_000);
    expect((await s.service.loadNewsCategory('politics', [feed('BBC World')], await s.service.tryFetchDigest())).map((i) => i.title)).toEqual(['Kept']);
    expect(s.renders.at(-1)!.info).toEqual({ state: 'stale', ageMs: 86_460_000 });
  });

  it('shows nothing for a missing, unusable or unreadable entry', async () => {
    for (const cacheGet of [async () => null, async () => ({ data: { categories: {} }, updatedAt: T0 }), async () => { throw new Error('gone'); }]) {
      const s = setup({ cacheGet });
      expect(await s.service.showStoredHeadlines()).toBe(0);
      expect(s.renders).toEqual([]);
    }
  });
});

describe('category load', () => {
  it('shows the all-disabled state without any request', async () => {
    const s = setup({ disabledSources: () => new Set(['BBC World']) });
    expect(await s.service.loadNewsCategory('politics', [feed('BBC World')], null)).toEqual([]);
    expect(s.renders.at(-1)!.info.state).toBe('disabled');
    expect(s.feeds.at(-1)).toEqual({ name: 'Politics', status: 'ok', itemCount: 0 });
    expect(s.textCalls).toEqual([]);
  });

  it('serves earlier headlines when the digest lacks the category, else reports Digest unavailable', async () => {
    const s = setup();
    const digest = { digest: digestWith({ politics: [{ source: 'BBC World', title: 'Kept', publishedAt: T0 }] }), fresh: true, ageMs: 0 };
    await s.service.loadNewsCategory('politics', [feed('BBC World')], digest);
    s.advance(900_000);
    const again = await s.service.loadNewsCategory('politics', [feed('BBC World')], { digest: digestWith({ us: [] }), fresh: true, ageMs: 0 });
    expect(again.map((i) => i.title)).toEqual(['Kept']);
    expect(s.renders.at(-1)!.info).toEqual({ state: 'stale', ageMs: 900_000 });
    expect(await s.service.loadNewsCategory('us', [feed('NPR News')], null)).toEqual([]);
    expect(s.feeds.at(-1)).toEqual({ name: 'Us', status: 'error', errorMessage: 'Digest unavailable' });
  });

  it('falls back to 3 feeds through the proxy; malformed, HTML and failing feeds leave the others shown', async () => {
    const answers: Record<string, () => { ok: boolean; status: number; text: string }> = {
      good: () => ({ ok: true, status: 200, text: rss([['Good one', 'Sat, 10 Jan 2026 11:00:00 GMT'], ['Good two', 'Sat, 10 Jan 2026 10:00:00 GMT']]) }),
      bad: () => ({ ok: true, status: 200, text: '<rss><channel><item><title>broken' }),
      html: () => ({ ok: true, status: 200, text: '<!doctype html><html><body>Blocked</body></html>' }),
      down: () => ({ ok: false, status: 502, text: '' }),
    };
    const s = setup({
      perFeedFallback: () => true,
      requestText: async (path) => answers[decodeURIComponent(path).split('/').pop()!]!(),
    });
    const items = await s.service.loadNewsCategory('europe', [feed('bad'), feed('good'), feed('html'), feed('down')], null);
    expect(items.map((i) => i.title)).toEqual(['Good one', 'Good two']);
    expect(s.renders.at(-1)!.info).toMatchObject({ state: 'live', message: 'bad, html failed' });
    expect(s.feeds.at(-1)).toMatchObject({ name: 'Europe', status: 'warning', itemCount: 2 });
  });

  it('reports all feeds failing as an error', async () => {
    const s = setup({ perFeedFallback: () => true, requestText: async () => ({ ok: false, status: 500, text: '' }) });
    expect(await s.service.loadNewsCategory('asia', [feed('a'), feed('b')], null)).toEqual([]);
    expect(s.feeds.at(-1)).toMatchObject({ name: 'Asia', status: 'error' });
    expect(s.renders.at(-1)!.info.state).toBe('error');
  });
});

describe('per-feed fetch', () => {
  it('cools a feed down after two failures and serves its last items meanwhile', async () => {
    let mode: 'ok' | 'empty' | 'bad' = 'ok';
    const s = setup({
      requestText: async () => { s.textCalls.push('x'); return mode === 'ok' ? { ok: true, status: 200, text: rss([['Stored headline']]) } : { ok: true, status: 200, text: mode === 'empty' ? rss([]) : '<oops' }; },
    });
    const f = feed('Feedy');
    expect((await s.service.fetchFeed(f)).map((i) => i.title)).toEqual(['Stored headline']);
    s.advance(1_800_001); // cache expired
    mode = 'empty';
    expect((await s.service.fetchFeed(f)).map((i) => i.title)).toEqual(['Stored headline']); // empty answer keeps items
    mode = 'bad';
    expect((await s.service.fetchFeed(f)).map((i) => i.title)).toEqual(['Stored headline']);
    expect(console.warn).toHaveBeenCalledWith('[RSS] Feedy (en) on cooldown for 5 minutes after 2 failures');
    const calls = s.textCalls.length;
    await s.service.fetchFeed(f);
    expect(s.textCalls.length).toBe(calls);
    expect(s.cache.get('feed:Feedy::en')!.data).toEqual([expect.objectContaining({ title: 'Stored headline', pubDate: expect.any(String) })]);
  });

  it('reads persisted items (dates revived) and the older English key', async () => {
    const s = setup({ requestText: async () => ({ ok: false, status: 500, text: '' }) });
    s.cache.set('feed:Old', { data: [{ source: 'Old', title: 'From disk', link: '', pubDate: '2026-01-01T00:00:00Z', isAlert: false }], updatedAt: T0 });
    const items = await s.service.fetchFeed(feed('Old'));
    expect(items[0]!.pubDate).toBeInstanceOf(Date);
    expect(items[0]!.title).toBe('From disk');
  });

  it('keeps the 20 newest of many feeds, skips other-language feeds, and picks the en address of a map', async () => {
    const s = setup({
      requestText: async (path) => {
        const k = Number(decodeURIComponent(path).split('/').pop());
        return { ok: true, status: 200, text: rss(Array.from({ length: 5 }, (_, j) => [`F${k} item ${j}`, new Date(T0 - (k * 5 + j) * 60_000).toUTCString()] as [string, string])) };
      },
    });
    const feeds = Array.from({ length: 6 }, (_, k) => feed(String(k)));
    feeds.push(feed('German', { lang: 'de' }));
    feeds.push({ name: 'Map', url: { en: '/api/rss-proxy?url=https%3A%2F%2Fx.test%2F9', fr: '/api/x' } });
    const items = await s.service.fetchFeedsBatched(feeds, 2);
    expect(items).toHaveLength(20);
    expect(items[0]!.title).toBe('F0 item 0');
    expect(items.every((a, k) => k === 0 || items[k - 1]!.pubDate >= a.pubDate)).toBe(true);
    expect(s.textCalls.some((p) => p.includes('German'))).toBe(false);
    expect(s.records).toEqual([35]);
  });
});

describe('loadNews', () => {
  it('loads the world catalogue from the digest, de-duplicates and adds intel', async () => {
    const s = setup({
      requestDigest: async () => digestWith({
        tech: [{ source: 'MIT Tech Review', title: 'Chips again', link: 'https://m.test/1', publishedAt: T0 }],
        ai: [{ source: 'MIT Tech Review', title: 'Chips again', link: 'https://m.test/1', publishedAt: T0 }],
        intel: [{ source: 'Bellingcat', title: 'Open source finding', link: 'https://bc.test', publishedAt: T0 }],
      }),
    });
    const all = await s.service.loadNews();
    expect(all.map((i) => i.title)).toEqual(['Chips again', 'Open source finding']);
    expect(s.renders.filter((r) => r.category === 'tech' || r.category === 'ai').every((r) => r.items.length === 1)).toBe(true);
    expect(s.errors).toEqual([]);
  });

  it('a load that obtains nothing new records the news source as failing, even while earlier headlines show', async () => {
    let up = true;
    const s = setup({
      requestDigest: async () => {
        if (!up) throw new Error('HTTP 502');
        return digestWith({ politics: [{ source: 'BBC World', title: 'Summit opens', link: 'https://b.test/1', publishedAt: T0 }] });
      },
    });
    await s.service.loadNews();
    expect(s.errors).toEqual([]);
    up = false;
    await s.service.loadNews(); // the last good digest is shown again, as stale
    expect(s.renders.find((r) => r.category === 'politics')).toBeDefined();
    expect(s.renders.at(-1)!.info.state).not.toBe('live');
    expect(s.errors).toEqual(['rss: No headlines obtained: digest unavailable']);
  });
});

describe('positive variant', () => {
  it('gives every headline its happy category and keeps them as the happy items', async () => {
    const s = setup({
      variant: 'happy',
      requestDigest: async () => digestWith({
        positive: [{ source: 'Good News Network', title: 'Volunteers rebuild the town library', link: 'https://g.test/1', publishedAt: T0 }],
        science: [{ source: 'GNN Science', title: 'A quiet day', link: 'https://g.test/2', publishedAt: T0 },
          { source: 'ScienceDaily', title: 'Researchers grow coral reef faster', link: 'https://g.test/3', publishedAt: T0 }],
      }),
    });
    await s.service.loadNews();
    expect(s.service.happyItems.map((i) => i.happyCategory)).toEqual(['humanity-kindness', 'science-health', 'science-health']);
  });
});
