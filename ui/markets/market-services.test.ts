// The country lookups the country brief asks, through the window's own services and request chain: the
// prediction site unreachable, so the sidecar proxy answers per tag; the stock index from its route.
import { afterEach, describe, expect, test, vi } from 'vitest';
import { fetchCountryMarkets, fetchCountryStockIndex } from './market-services';

const DAY = 86_400_000;
const market = (question: string, yes: number, volume: number, extra: Record<string, unknown> = {}) => ({
  question, outcomePrices: JSON.stringify([String(yes), String(1 - yes)]), volumeNum: volume, slug: question.toLowerCase().replace(/\W+/g, '-'),
  endDate: new Date(Date.now() + 30 * DAY).toISOString(), closed: false, ...extra,
});
const EVENTS_BY_TAG: Record<string, unknown> = {
  ukraine: [
    { id: 'e1', title: 'Ukraine ceasefire in 2027?', slug: 'ukraine-ceasefire', volume: 90_000, markets: [market('Ceasefire by March?', 0.2, 60_000), market('Ceasefire by June?', 0.4, 30_000, { closed: true })] },
    { id: 'e2', title: 'Kyiv <img src=x onerror=alert(1)> metro reopens?', slug: 'kyiv-metro', volume: 5_000, markets: [] },
  ],
  geopolitics: [
    { id: 'e1', title: 'Ukraine ceasefire in 2027?', slug: 'ukraine-ceasefire', volume: 90_000, markets: [] },
    { id: 'e3', title: 'UK election called?', slug: 'uk-election', volume: 70_000, markets: [market('Election before 2028?', 0.3, 70_000)] },
    { id: 'e4', title: 'European summits', slug: 'eu-summits', volume: 40_000, markets: [market('Will Zelensky address the summit?', 0.7, 1_000), market('Other business?', 0.5, 39_000)] },
  ],
  russia: 'not a list',
};

function stubFetch(answer: (url: URL) => Response | Promise<Response>) {
  const seen: string[] = [];
  vi.stubGlobal('fetch', vi.fn(async (input: RequestInfo | URL) => {
    const url = new URL(String(input instanceof Request ? input.url : input), 'http://localhost');
    seen.push(url.href);
    if (url.hostname.startsWith('gamma-api')) throw new TypeError('Failed to fetch');
    return answer(url);
  }));
  return seen;
}
const json = (body: unknown, status = 200) => new Response(JSON.stringify(body), { status, headers: { 'content-type': 'application/json' } });

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('country lookups', () => {
  test('prediction markets: the country\'s tags through the proxy (limit 30), relevant open markets only, largest first', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const seen = stubFetch((url) => (url.pathname === '/api/polymarket' ? json(EVENTS_BY_TAG[url.searchParams.get('tag') ?? ''] ?? []) : json({}, 404)));
    const got = await fetchCountryMarkets('Ukraine');
    expect(got.map((m) => [m.title, m.volume, m.yesPrice])).toEqual([
      ['Ceasefire by March?', 90_000, 20], ['Will Zelensky address the summit?', 40_000, 70], ['Kyiv <img src=x onerror=alert(1)> metro reopens?', 5_000, 50],
    ]);
    expect(got[0]!.url).toBe('https://polymarket.com/event/ukraine-ceasefire');
    const proxied = seen.filter((u) => u.includes('/api/polymarket')).map((u) => new URL(u).searchParams);
    // The unreadable "russia" answer counts as no data for that tag only (the chain asks the proxy once more).
    expect([...new Set(proxied.map((q) => q.get('tag')))].sort()).toEqual(['geopolitics', 'russia', 'ukraine']);
    expect(proxied.every((q) => q.get('limit') === '30' && q.get('endpoint') === 'events' && !q.has('end_date_min'))).toBe(true);
  });

  test('prediction markets: nothing reachable gives an empty list, never an error', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    stubFetch(() => { throw new TypeError('offline'); });
    expect(await fetchCountryMarkets('Iran')).toEqual([]);
  });

  test.each([
    ['an available index keeps price and week change as text', () => json({ available: true, code: 'JP', symbol: '^N225', indexName: 'Nikkei 225', price: 38512.3, weekChangePercent: -1.25, currency: 'JPY' }),
      { available: true, code: 'JP', symbol: '^N225', indexName: 'Nikkei 225', price: '38512.3', weekChangePercent: '-1.25', currency: 'JPY' }],
    ['a failing route is "not available"', () => json({ error: 'upstream' }, 502),
      { available: false, code: 'JP', symbol: '', indexName: '', price: '', weekChangePercent: '0', currency: '' }],
  ])('stock index: %s', async (_name, answer, expected) => {
    const seen = stubFetch((url) => (url.pathname === '/api/market/v1/get-country-stock-index' ? answer() : json({}, 404)));
    expect(await fetchCountryStockIndex('JP')).toEqual(expected);
    expect(seen.some((u) => new URL(u).searchParams.get('country_code') === 'JP')).toBe(true);
  });
});
