// Markets benchmark. (1) One full markets refresh: every request the market, prediction and economy panels
// make, answered by the real sidecar from the loopback fixture providers (provider caches off, so every
// upstream call is made), with the quote watch list growing; beside the floor of replaying the very upstream
// requests of that run (same bytes, checked) straight at the fixture server with the sidecar's own client and
// as many in flight as the sidecar had at its peak (its connections to the fixture). (2) Quote parsing per thousand symbols (chart and Finnhub
// bodies) beside the floor of JSON.parse on the same bytes, both warmed up, measured in turn, fastest round kept.
// Run: node bench/markets.bench.mjs   (builds the sidecar first when its script is missing)
import { startMarketsFixture } from '../tests/fixtures/markets-fixture-server.mjs';
import { startSidecar } from '../sidecar/tests/sidecar-process.mjs';
import { loadTsModule } from './load-ts.mjs';
import { replayFloor } from './replay-floor.mjs';

const QUOTE_SCALES = [1, 4, 16];
const REPEATS = 5;
const PARSE_REPEATS = 10;

const BASE_SYMBOLS = ['^GSPC', '^DJI', '^IXIC', 'AAPL', 'MSFT', 'NVDA', 'GOOGL', 'AMZN', 'META', 'BRK-B', 'TSM', 'LLY', 'TSLA', 'AVGO', 'WMT', 'JPM', 'V', 'UNH', 'NVO', 'XOM', 'MA', 'ORCL', 'PG', 'COST', 'JNJ', 'HD', 'NFLX', 'BAC'];
const TAGS = ['politics', 'geopolitics', 'elections', 'world', 'ukraine', 'china', 'middle-east', 'europe', 'economy', 'fed', 'inflation'];
const q = (name, values) => values.map((v) => `${name}=${encodeURIComponent(v)}`).join('&');

function refreshPaths(scale) {
  const symbols = Array.from({ length: scale }, (_, k) => BASE_SYMBOLS.map((s) => (k ? `${s.replace(/\W/g, '')}${k}` : s))).flat();
  const batches = [];
  for (let i = 0; i < symbols.length; i += 200) batches.push(symbols.slice(i, i + 200));
  return [
    ...batches.map((b) => `/api/market/v1/list-market-quotes?${q('symbols', b)}`),
    `/api/market/v1/list-market-quotes?${q('symbols', ['XLK', 'XLF', 'XLE', 'XLV', 'XLY', 'XLI', 'XLP', 'XLU', 'XLB', 'XLRE', 'XLC', 'SMH'])}`,
    `/api/market/v1/list-market-quotes?${q('symbols', ['^VIX', 'GC=F', 'CL=F', 'NG=F', 'SI=F', 'HG=F'])}`,
    `/api/market/v1/list-crypto-quotes?${q('ids', ['bitcoin', 'ethereum', 'solana', 'ripple'])}`,
    '/api/market/v1/list-stablecoin-markets', '/api/market/v1/list-etf-flows', '/api/economic/v1/get-macro-signals', '/api/market/v1/list-gulf-quotes',
    ...TAGS.map((t) => `/api/polymarket?endpoint=events&tag=${t}&closed=false&order=volume&ascending=false&limit=20`),
    '/api/polymarket?endpoint=markets&closed=false&order=volume&ascending=false&limit=100',
    ...['WALCL', 'FEDFUNDS', 'T10Y2Y', 'UNRATE', 'CPIAUCSL', 'DGS10', 'VIXCLS'].map((s) => `/api/economic/v1/get-fred-series?series_id=${s}&limit=120`),
    '/api/economic/v1/get-energy-prices', '/api/economic/v1/get-bis-policy-rates', '/api/economic/v1/get-bis-exchange-rates', '/api/economic/v1/get-bis-credit',
    '/api/trade/v1/get-trade-restrictions?limit=50', '/api/trade/v1/get-tariff-trends?reporting_country=840&partner_country=156&years=10',
    '/api/trade/v1/get-trade-flows?reporting_country=840&partner_country=156&years=10', '/api/trade/v1/get-trade-barriers?limit=50',
    '/api/supply-chain/v1/get-chokepoint-status', '/api/supply-chain/v1/get-shipping-rates', '/api/supply-chain/v1/get-critical-minerals',
  ];
}

async function boundedAll(tasks, limit) {
  let next = 0;
  await Promise.all(Array.from({ length: Math.min(limit, tasks.length) }, async () => {
    while (next < tasks.length) await tasks[next++]();
  }));
}

const fx = await startMarketsFixture();
const sidecar = await startSidecar({ allowOrigins: [fx.origin], env: { ...fx.env(), ORVANE_MARKET_CACHE_TTL_MS: '0' } });
const refreshRows = [];
try {
  await sidecar.request('/api/bootstrap');
  for (const scale of QUOTE_SCALES) {
    const paths = refreshPaths(scale);
    const refreshTimes = [];
    const floorTimes = [];
    let upstream = [];
    let peak = 0;
    // Round 0 warms the sidecar and the floor's path up and is not counted.
    for (let r = 0; r <= REPEATS; r++) {
      fx.recordRequests();
      const t0 = performance.now();
      // The interface sends at most three at a time.
      await boundedAll(paths.map((p) => async () => { await sidecar.request(p); }), 3);
      const refreshMs = performance.now() - t0;
      peak = fx.connectionsUsed();
      upstream = fx.takeRequests();
      const floor = await replayFloor(fx.origin, upstream, peak);
      const sent = upstream.reduce((a, u) => a + u.bytes, 0);
      if (floor.bytes !== sent) throw new Error(`the floor received ${floor.bytes} bytes, the sidecar ${sent}`);
      if (r === 0) continue;
      refreshTimes.push(refreshMs);
      floorTimes.push(floor.ms);
    }
    // Fastest rounds, as for parsing below: the slower rounds measure the machine's other work.
    const refresh = Math.min(...refreshTimes);
    const floor = Math.min(...floorTimes);
    refreshRows.push({ 'quote symbols': 28 * scale, 'api requests': paths.length, 'upstream requests': upstream.length, 'in flight': peak, 'floor fetch ms': floor.toFixed(1), 'refresh ms': refresh.toFixed(1), 'ratio refresh/floor': (refresh / floor).toFixed(2) });
  }
} finally {
  await sidecar.stop();
  await fx.close();
}
console.log('Full markets refresh (sidecar + fixture providers):');
console.table(refreshRows);

const { parseChart, parseFinnhubQuote } = await loadTsModule("export { parseChart } from './sidecar/src/adapters/yahoo-chart.ts'; export { parseFinnhubQuote } from './sidecar/src/adapters/finnhub.ts';");
const chartBody = (i) => JSON.stringify({ chart: { result: [{ meta: { symbol: `S${i}`, currency: 'USD', regularMarketPrice: 100 + i }, timestamp: Array.from({ length: 22 }, (_, k) => 1_700_000_000 + k * 86_400), indicators: { quote: [{ close: Array.from({ length: 22 }, (_, k) => (k === 3 ? null : 100 + k + i / 1000)), volume: Array.from({ length: 22 }, () => 1e6) }] } }], error: null } });
const quoteBody = (i) => JSON.stringify({ c: 100 + i, d: 1, dp: 0.5, h: 101, l: 99, o: 100, pc: 99.5, t: 1_700_000_000 });
const parseRows = [];
for (const n of [1000, 4000, 16000]) {
  const charts = Array.from({ length: n }, (_, i) => chartBody(i));
  const quotes = Array.from({ length: n }, (_, i) => quoteBody(i));
  const timeFloor = () => {
    const t0 = performance.now();
    for (const b of charts) JSON.parse(b);
    for (const b of quotes) JSON.parse(b);
    return performance.now() - t0;
  };
  const timeParse = () => {
    const t0 = performance.now();
    for (const b of charts) parseChart(JSON.parse(b), 'X');
    for (const b of quotes) parseFinnhubQuote(JSON.parse(b));
    return performance.now() - t0;
  };
  timeFloor(); // warm-up of both, untimed
  timeParse();
  const floor = [];
  const parse = [];
  // In turn, each going first every other round, so neither pays alone for the collector or a cold cache.
  for (let r = 0; r < PARSE_REPEATS; r++) {
    if (r % 2) { parse.push(timeParse()); floor.push(timeFloor()); } else { floor.push(timeFloor()); parse.push(timeParse()); }
  }
  // The fastest round of each: on a shared machine the slower rounds measure the neighbours, not the code.
  const f = Math.min(...floor);
  const p = Math.min(...parse);
  parseRows.push({ symbols: n, 'floor JSON.parse ms/1000': ((f / n) * 1000).toFixed(2), 'parse ms/1000': ((p / n) * 1000).toFixed(2), 'ratio parse/floor': (p / f).toFixed(2) });
}
console.log('Quote parsing (chart + Finnhub body per symbol):');
console.table(parseRows);
