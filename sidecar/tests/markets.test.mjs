// The market and prediction adapters against provider-format fixtures: Finnhub with the chart source behind
// it, CoinGecko, the prediction-market proxy and its path policy, and the chart-backed answers; each with its
// odd cases (all-zero quotes, 429, 500, malformed bodies, missing key, stale answers marked as cached).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { startMarketsFixture } from '../../tests/fixtures/markets-fixture-server.mjs';
import { startSidecar } from './sidecar-process.mjs';

const quotesPath = (symbols) => `/api/market/v1/list-market-quotes?${symbols.map((s) => `symbols=${encodeURIComponent(s)}`).join('&')}`;

describe('market and prediction adapters', () => {
  let fx;
  let sidecar;
  let keyless;
  before(async () => {
    fx = await startMarketsFixture();
    const env = { ...fx.env(), ORVANE_MARKET_CACHE_TTL_MS: '0' };
    sidecar = await startSidecar({ allowOrigins: [fx.origin], env });
    keyless = await startSidecar({ allowOrigins: [fx.origin], env: { ...fx.env({}, { keys: false }), ORVANE_MARKET_CACHE_TTL_MS: '0' } });
  });
  after(async () => {
    await sidecar?.stop();
    await keyless?.stop();
    await fx?.close();
  });

  test('no market, prediction, economic, trade or supply-chain path answers 501', async () => {
    const table = readFileSync(new URL('../../ui/services/api-routes.ts', import.meta.url), 'utf8');
    const paths = [...table.matchAll(/path: '(\/api\/(?:market|prediction|economic|trade|supply-chain)\/v1\/[a-z-]+)'/g)].map((m) => m[1]);
    assert.ok(paths.length >= 24, `found ${paths.length} paths`);
    const required = { 'get-fred-series': 'series_id=UNRATE', 'list-world-bank-indicators': 'indicator_code=IT.NET.USER.ZS', 'get-country-stock-index': 'country_code=US' };
    for (const path of [...paths, '/api/polymarket?endpoint=markets']) {
      const query = required[path.split('/').pop()] ?? '';
      const res = await sidecar.request(query ? `${path}?${query}` : path);
      assert.notEqual(res.status, 501, path);
      assert.equal(res.status, 200, `${path}: ${res.text?.slice(0, 200)}`);
    }
  });

  test('quotes: Finnhub for equities (share class with a dot), chart source for indices and all-zero answers', async () => {
    const res = await sidecar.request(quotesPath(['AAPL', 'MSFT', 'BRK-B', '^GSPC']));
    const bySymbol = Object.fromEntries(res.json.quotes.map((q) => [q.symbol, q]));
    assert.equal(bySymbol.AAPL.price, 261.74);
    assert.equal(bySymbol.AAPL.change, 0.8826);
    assert.equal(bySymbol['BRK-B'].price, 412.5);
    assert.ok(bySymbol.MSFT.price > 0 && bySymbol.MSFT.price !== 0, 'all-zero Finnhub quote replaced by the chart price');
    assert.ok(bySymbol['^GSPC'].sparkline.length >= 20 && bySymbol['^GSPC'].sparkline.every((v) => typeof v === 'number'), 'nulls dropped');
    assert.equal(res.json.finnhubSkipped, false);
    assert.equal(res.json.rateLimited, false);
  });

  test('quotes without a key: skipped with the reason, equities left out, indices still served', async () => {
    const res = await keyless.request(quotesPath(['AAPL', '^GSPC', 'GC=F']));
    assert.equal(res.json.finnhubSkipped, true);
    assert.equal(res.json.skipReason, 'FINNHUB_API_KEY not configured');
    assert.deepEqual(res.json.quotes.map((q) => q.symbol), ['^GSPC', 'GC=F']);
  });

  test('quotes: a Finnhub 429 sets rateLimited; a failing chart source leaves only what Finnhub gave', async () => {
    fx.setScenario('finnhub', '429');
    try {
      const res = await sidecar.request(quotesPath(['AAPL']));
      assert.equal(res.json.rateLimited, true);
    } finally {
      fx.setScenario('finnhub', 'ok');
    }
    fx.setScenario('yahoo', '500');
    try {
      const res = await sidecar.request(quotesPath(['AAPL', '^GSPC']));
      assert.deepEqual(res.json.quotes.map((q) => [q.symbol, q.sparkline.length]), [['AAPL', 0]]);
    } finally {
      fx.setScenario('yahoo', 'ok');
    }
  });

  test('crypto: zero prices dropped, requested order kept; a later failure serves the last list marked cached', async () => {
    const first = await sidecar.request('/api/market/v1/list-crypto-quotes?ids=solana&ids=bitcoin&ids=dead');
    assert.deepEqual(first.json.quotes.map((q) => q.symbol), ['SOL', 'BTC']);
    assert.equal(first.json.cached, undefined);
    for (const scenario of ['429', 'malformed']) {
      fx.setScenario('coingecko', scenario);
      try {
        const res = await sidecar.request('/api/market/v1/list-crypto-quotes?ids=solana&ids=bitcoin&ids=dead');
        assert.deepEqual(res.json.quotes.map((q) => q.symbol), ['SOL', 'BTC'], scenario);
        assert.equal(res.json.cached, true);
        assert.equal(res.json.upstreamUnavailable, true);
        assert.ok(Date.now() - res.json.cachedAt < 60_000);
        assert.equal(res.json.rateLimited, scenario === '429' ? true : undefined);
        const fresh = await sidecar.request('/api/market/v1/list-crypto-quotes?ids=ethereum');
        assert.deepEqual(fresh.json.quotes, [], 'no earlier answer for another request');
      } finally {
        fx.setScenario('coingecko', 'ok');
      }
    }
  });

  test('stablecoins: peg status by distance to one dollar and the health of the set', async () => {
    const res = await sidecar.request('/api/market/v1/list-stablecoin-markets?coins=tether&coins=dai&coins=ethena-usde');
    const peg = Object.fromEntries(res.json.stablecoins.map((c) => [c.symbol, [c.pegStatus, c.deviation]]));
    assert.deepEqual(peg, { USDT: ['ON PEG', 0.02], DAI: ['SLIGHT DEPEG', 0.7], USDE: ['DEPEGGED', 3] });
    assert.equal(res.json.summary.healthStatus, 'WARNING');
    const healthy = await sidecar.request('/api/market/v1/list-stablecoin-markets?coins=tether&coins=usd-coin');
    assert.equal(healthy.json.summary.healthStatus, 'HEALTHY');
  });

  test('prediction proxy: the host path policy and control characters in the query', async () => {
    const cases = [
      ['endpoint=events&tag=fed&limit=1', 200],
      ['endpoint=%2Fmarkets&limit=2', 200],
      ['endpoint=tags', 200],
      ['endpoint=eventsfoo', 400],
      ['endpoint=event', 400],
      ['endpoint=events%2F..%2Fadmin', 400],
      ['endpoint=events%2F%252e%252e', 400],
      ['endpoint=events%5Cx', 400],
      ['endpoint=events%23x', 400],
      ['endpoint=events%0Ax', 400],
      ['endpoint=events&tag=fed%0D%0AX-Injected:1', 400],
      ['endpoint=https%3A%2F%2Fevil.example%2Fevents', 400],
    ];
    for (const [query, status] of cases) {
      const res = await sidecar.request(`/api/polymarket?${query}`);
      assert.equal(res.status, status, query);
    }
    const tagged = await sidecar.request('/api/polymarket?endpoint=events&tag=ukraine&limit=1');
    assert.equal(tagged.json[0].title, 'Ceasefire in ukraine by June?', 'tag sent as tag_slug');
    fx.setScenario('polymarket', '500');
    try {
      const res = await sidecar.request('/api/polymarket?endpoint=events');
      assert.equal(res.status, 502);
      assert.match(res.json.error, /Polymarket HTTP 500/);
    } finally {
      fx.setScenario('polymarket', 'ok');
    }
  });

  test('list-prediction-markets: prices 0 to 1, unknown close time 0, unreadable prices 0.5, empty questions dropped', async () => {
    const all = await sidecar.request('/api/prediction/v1/list-prediction-markets?page_size=10');
    const byTitle = Object.fromEntries(all.json.markets.map((m) => [m.title, m]));
    assert.equal(byTitle['Will the Fed hike in June?'].yesPrice, 0.52);
    assert.equal(byTitle['Will the Fed pause?'].yesPrice, 0.5);
    assert.equal(Object.keys(byTitle).includes(''), false);
    const tagged = await sidecar.request('/api/prediction/v1/list-prediction-markets?category=fed&query=election');
    assert.deepEqual(tagged.json.markets.map((m) => [m.title, m.yesPrice, m.closesAt]), [['<b>fed</b> election held?', 0.8, 0]]);
  });

  test('chart-backed answers: sectors, ETF flows, Gulf quotes without a missing symbol, country index, radar', async () => {
    const sectors = await sidecar.request('/api/market/v1/get-sector-summary');
    assert.equal(sectors.json.sectors.length, 12);
    const etf = await sidecar.request('/api/market/v1/list-etf-flows');
    assert.equal(etf.json.etfs.length, 10);
    const s = etf.json.summary;
    assert.equal(s.inflowCount + s.outflowCount <= 10, true);
    assert.match(s.netDirection, /^(NET INFLOW|NET OUTFLOW|NEUTRAL)$/);
    const gulf = await sidecar.request('/api/market/v1/list-gulf-quotes');
    assert.equal(gulf.json.quotes.some((q) => q.symbol === 'FADGI.FGI'), false, 'a 404 symbol is left out');
    assert.deepEqual([...new Set(gulf.json.quotes.map((q) => q.type))], ['index', 'currency', 'oil']);
    const jp = await sidecar.request('/api/market/v1/get-country-stock-index?country_code=jp');
    assert.equal(jp.json.available, true);
    assert.equal(jp.json.indexName, 'Nikkei 225');
    assert.match(jp.json.weekChangePercent, /^-?\d+\.\d\d$/);
    const unknown = await sidecar.request('/api/market/v1/get-country-stock-index?country_code=ZZ');
    assert.deepEqual(unknown.json, { available: false, code: 'ZZ', symbol: '', indexName: '', price: '', weekChangePercent: '0', currency: '' });
    const radar = await sidecar.request('/api/economic/v1/get-macro-signals');
    assert.equal(radar.json.unavailable, false);
    assert.equal(radar.json.totalCount, 7);
    assert.equal(radar.json.signals.fearGreed.value, 72);
    const boot = await sidecar.request('/api/bootstrap');
    for (const key of ['sectors', 'etfFlows', 'macroSignals']) assert.ok(boot.json.data[key], key);
  });

  test('Market Radar is marked unavailable when every source fails', async () => {
    for (const p of ['yahoo', 'mempool', 'feargreed']) fx.setScenario(p, '500');
    try {
      const radar = await sidecar.request('/api/economic/v1/get-macro-signals');
      assert.equal(radar.json.unavailable, true);
      assert.equal(radar.json.totalCount, 0);
    } finally {
      for (const p of ['yahoo', 'mempool', 'feargreed']) fx.setScenario(p, 'ok');
    }
  });
});
