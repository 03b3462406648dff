// The economy, trade and supply-chain adapters against provider-format fixtures: FRED "." values, EIA string
// numbers, BIS SDMX-CSV, World Bank pages with aggregates and errors inside 200, WTO with its key, NGA
// warnings for chokepoints; missing keys, upstream failures and answers kept per request.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startMarketsFixture } from '../../tests/fixtures/markets-fixture-server.mjs';
import { startSidecar } from './sidecar-process.mjs';

describe('economy, trade and supply-chain adapters', () => {
  let fx;
  let sidecar;
  let keyless;
  before(async () => {
    fx = await startMarketsFixture();
    sidecar = await startSidecar({ allowOrigins: [fx.origin], env: { ...fx.env(), ORVANE_MARKET_CACHE_TTL_MS: '0' } });
    keyless = await startSidecar({ allowOrigins: [fx.origin], env: { ...fx.env({}, { keys: false }), ORVANE_MARKET_CACHE_TTL_MS: '0' } });
  });
  after(async () => {
    await sidecar?.stop();
    await keyless?.stop();
    await fx?.close();
  });

  test('FRED: "." dropped, observations oldest first; no key answers at once; a refused key is unavailable', async () => {
    const vix = await sidecar.request('/api/economic/v1/get-fred-series?series_id=VIXCLS&limit=120');
    assert.deepEqual(vix.json.series.observations, [{ date: '2026-01-12', value: 16 }, { date: '2026-01-14', value: 15.2 }]);
    const before = fx.hits('/ok/fred/series/observations');
    const none = await keyless.request('/api/economic/v1/get-fred-series?series_id=VIXCLS');
    assert.equal(none.json.configured, false);
    assert.deepEqual(none.json.series.observations, []);
    assert.equal(fx.hits('/ok/fred/series/observations'), before, 'no request without a key');
    const unknown = await sidecar.request('/api/economic/v1/get-fred-series?series_id=NOSUCH');
    assert.equal(unknown.json.upstreamUnavailable, true);
  });

  test('EIA: string values read, weekly change, missing rows tolerated; capacity answers differ per request', async () => {
    const res = await sidecar.request('/api/economic/v1/get-energy-prices');
    const by = Object.fromEntries(res.json.prices.map((p) => [p.commodity, p]));
    assert.deepEqual([by.wti.price, by.wti.change, by.wti.unit], [71.2, 1.71, '$/BBL']);
    assert.equal(by.brent.change, 0);
    assert.equal(by.inventory.change, 0, 'a null previous week gives no change');
    assert.equal(by.wti.priceAt, Date.UTC(2026, 0, 9));
    const sun = await sidecar.request('/api/economic/v1/get-energy-capacity?energy_sources=SUN&years=5');
    const wind = await sidecar.request('/api/economic/v1/get-energy-capacity?energy_sources=WND&energy_sources=SUN&years=5');
    assert.deepEqual(sun.json.series.map((s) => s.energySource), ['SUN']);
    assert.deepEqual(wind.json.series.map((s) => s.energySource), ['WND', 'SUN']);
    assert.deepEqual(sun.json.series[0].data.map((d) => d.year), [2022, 2023, 2024]);
    assert.equal((await keyless.request('/api/economic/v1/get-energy-prices')).json.configured, false);
  });

  test('BIS: rows read by header, NaN and empty values skipped, unknown areas left out; failure after success is stale', async () => {
    const policy = await sidecar.request('/api/economic/v1/get-bis-policy-rates');
    assert.deepEqual(policy.json.rates.map((r) => [r.countryCode, r.rate, r.previousRate]), [['US', 3.875, 4.125], ['GB', 4, 4], ['JP', 0.75, 0.5]]);
    const eer = await sidecar.request('/api/economic/v1/get-bis-exchange-rates');
    assert.deepEqual(eer.json.rates.map((r) => [r.countryCode, r.realEer, r.realChange]), [['US', 111.1, 1], ['CN', 98.2, 0]]);
    const credit = await sidecar.request('/api/economic/v1/get-bis-credit');
    assert.deepEqual(credit.json.entries.map((e) => [e.countryCode, e.creditGdpRatio, e.previousRatio]), [['US', 147, 148.2]]);
    fx.setScenario('bis', '500');
    try {
      const stale = await sidecar.request('/api/economic/v1/get-bis-policy-rates');
      assert.equal(stale.json.rates.length, 3);
      assert.equal(stale.json.cached, true);
      assert.equal(typeof stale.json.cachedAt, 'number');
    } finally {
      fx.setScenario('bis', 'ok');
    }
  });

  test('World Bank: every page, aggregates removed, null values dropped, errors inside 200, one answer per request', async () => {
    const res = await sidecar.request('/api/economic/v1/list-world-bank-indicators?indicator_code=IT.NET.USER.ZS&year=5');
    const codes = [...new Set(res.json.data.map((r) => r.countryCode))];
    assert.deepEqual(codes, ['USA', 'KOR', 'DEU', 'NGA'], 'World and EU are aggregates');
    assert.equal(res.json.data.filter((r) => r.countryCode === 'USA').length, 1, 'the null 2023 value is dropped');
    const rd = await sidecar.request('/api/economic/v1/list-world-bank-indicators?indicator_code=GB.XPD.RSDV.GD.ZS&year=7');
    assert.equal(rd.json.data.some((r) => r.countryCode === 'NGA'), false);
    assert.equal(rd.json.data[0].indicatorCode, 'GB.XPD.RSDV.GD.ZS');
    const bad = await sidecar.request('/api/economic/v1/list-world-bank-indicators?indicator_code=NO.SUCH');
    assert.deepEqual(bad.json.data, []);
    assert.equal(bad.json.upstreamUnavailable, true);
  });

  test('WTO: tariffs, flows in millions with year-on-year change, restrictions and barriers; key and failures', async () => {
    const tariffs = await sidecar.request('/api/trade/v1/get-tariff-trends?reporting_country=840&partner_country=156&years=10');
    assert.deepEqual(tariffs.json.datapoints.map((d) => d.year), [2021, 2022, 2023]);
    const flows = await sidecar.request('/api/trade/v1/get-trade-flows?reporting_country=840&partner_country=156&years=10');
    assert.deepEqual(flows.json.flows[1], { year: 2023, exportValueUsd: 160000, importValueUsd: 510000, yoyExportChange: 6.7, yoyImportChange: 2, reportingCountry: '840', partnerCountry: '156' });
    const restrictions = await sidecar.request('/api/trade/v1/get-trade-restrictions');
    assert.deepEqual([restrictions.json.restrictions[0].status, restrictions.json.restrictions[0].notifiedAt], ['high', '2024-05-13']);
    const barriers = await sidecar.request('/api/trade/v1/get-trade-barriers');
    assert.deepEqual(barriers.json.barriers.map((b) => b.sourceUrl), ['', 'https://eping.wto.org/en/Search?viewData=G/SPS/N/CHN/2'], 'javascript: link blanked');
    const none = await keyless.request('/api/trade/v1/get-trade-flows');
    assert.deepEqual([none.json.configured, none.json.flows], [false, []]);
    for (const scenario of ['429', 'malformed']) {
      fx.setScenario('wto', scenario);
      try {
        const res = await sidecar.request('/api/trade/v1/get-trade-barriers?measure_type=SPS');
        assert.deepEqual([res.json.barriers, res.json.upstreamUnavailable], [[], true], scenario);
      } finally {
        fx.setScenario('wto', 'ok');
      }
    }
  });

  test('supply chain: chokepoints scored from warnings, minerals by concentration, shipping from FRED', async () => {
    const choke = await sidecar.request('/api/supply-chain/v1/get-chokepoint-status');
    const first = choke.json.chokepoints[0];
    assert.deepEqual([first.name, first.status, first.activeWarnings], ['Strait of Hormuz', 'red', 2]);
    assert.equal(choke.json.chokepoints.find((c) => c.id === 'panama').status, 'green');
    const minerals = await sidecar.request('/api/supply-chain/v1/get-critical-minerals');
    const gallium = minerals.json.minerals.find((m) => m.mineral === 'Gallium');
    assert.deepEqual([gallium.hhi, gallium.riskRating], [9606, 'critical']);
    assert.equal(minerals.json.minerals.find((m) => m.mineral === 'Copper').riskRating, 'low');
    const shipping = await sidecar.request('/api/supply-chain/v1/get-shipping-rates');
    const deepSea = shipping.json.indices.find((i) => i.indexId === 'PCU483111483111');
    assert.equal(deepSea.currentValue, 119);
    assert.equal(deepSea.spikeAlert, false);
    assert.equal((await keyless.request('/api/supply-chain/v1/get-shipping-rates')).json.configured, false);
    fx.setScenario('nga', '500');
    try {
      const stale = await sidecar.request('/api/supply-chain/v1/get-chokepoint-status');
      assert.deepEqual([stale.json.cached, stale.json.upstreamUnavailable, stale.json.chokepoints.length], [true, true, 8]);
    } finally {
      fx.setScenario('nga', 'ok');
    }
  });
});
