// The quote service: watch-list names win, the last good list per watch list comes back with the new flags
// after an empty answer, and the country index falls back to "not available".
import { describe, expect, test } from 'vitest';
import { MarketService, type Call } from './market-service';
import { MARKET_WATCHLIST } from './watchlists';

const scripted = (answers: unknown[]): Call => (async () => {
  const next = answers.shift();
  if (next instanceof Error) throw next;
  return next;
}) as Call;

describe('market service', () => {
  test('entries name the quotes; an empty answer returns the earlier quotes with the new flags and their time', async () => {
    const service = new MarketService(scripted([
      { quotes: [{ symbol: 'BRK-B', name: 'Berkshire Hathaway Inc', price: 412.5, change: -0.29, sparkline: [] }] },
      { quotes: [], rateLimited: true },
      { quotes: [], finnhubSkipped: true, skipReason: 'FINNHUB_API_KEY not configured' },
    ]));
    const batches: unknown[] = [];
    const first = await service.fetchWatchlistQuotes(MARKET_WATCHLIST, (b) => batches.push(b));
    expect(first.data).toEqual([{ symbol: 'BRK-B', name: 'Berkshire', display: 'BRK.B', price: 412.5, change: -0.29 }]);
    expect(first.staleSince).toBeUndefined();
    expect(batches).toHaveLength(1);
    const second = await service.fetchWatchlistQuotes(MARKET_WATCHLIST);
    expect([second.data.length, second.rateLimited, typeof second.staleSince]).toEqual([1, true, 'number']);
    const third = await service.fetchWatchlistQuotes(MARKET_WATCHLIST.slice(0, 3));
    expect(third).toEqual({ data: [], skipped: true, reason: 'FINNHUB_API_KEY not configured' });
  });

  test('a sidecar answer served from its last good copy keeps its own time', async () => {
    const service = new MarketService(scripted([{ quotes: [{ symbol: 'AAPL', price: 1, change: 0 }], cached: true, cachedAt: 1234 }]));
    expect((await service.fetchWatchlistQuotes(MARKET_WATCHLIST)).staleSince).toBe(1234);
  });

  test.each([[new Error('down')], [{ available: false }]])('country index on %s: not available, change "0"', async (answer) => {
    const service = new MarketService(scripted([answer]));
    expect(await service.fetchCountryStockIndex('JP')).toEqual({ available: false, code: 'JP', symbol: '', indexName: '', price: '', weekChangePercent: '0', currency: '' });
  });
});
