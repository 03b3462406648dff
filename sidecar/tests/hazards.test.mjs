// The hazard, infrastructure, conflict and humanitarian adapters against the loopback fixture server in each
// provider's own format: what every path answers from good data, and what it answers when the provider sends
// its own "empty", a damaged body, an error status, or a credential it refuses (ACLED's expired token).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { FIXTURE_TOKENS, HAZARD_PATHS as PATHS, hazardEnv, startHazardFixture } from '../../tests/fixtures/hazard-fixture-server.mjs';
import { startSidecar } from './sidecar-process.mjs';


describe('hazard adapters with good provider data', () => {
  let fixture;
  let sidecar;
  before(async () => {
    fixture = await startHazardFixture();
    sidecar = await startSidecar({ allowOrigins: [fixture.origin], env: hazardEnv(fixture) });
  });
  after(async () => {
    await sidecar?.stop();
    await fixture?.close();
  });
  const get = async (path) => {
    const res = await sidecar.request(path);
    assert.equal(res.status, 200, `${path}: ${res.text}`);
    return res.json;
  };

  test('every path answers 200 without an unavailable flag', async () => {
    for (const path of PATHS) assert.equal((await get(path)).upstreamUnavailable, undefined, path);
  });

  test('fires, outages and statuses: mapping, damaged rows skipped, unknown kept unknown', async () => {
    const fires = (await get('/api/wildfire/v1/list-fire-detections')).fireDetections;
    assert.deepEqual(fires.map((f) => [f.region, f.confidence]), [
      ['Europe', 'FIRE_CONFIDENCE_HIGH'], ['South America', 'FIRE_CONFIDENCE_NOMINAL'], ['North America', 'FIRE_CONFIDENCE_LOW'],
    ]);
    assert.equal(new Date(fires[2].detectedAt).toISOString().slice(11, 16), '09:05', 'acq_time "905" is zero-padded');
    assert.equal((await get('/api/wildfire/v1/list-fire-detections?ne_lat=60&ne_lon=40&sw_lat=40&sw_lon=30')).fireDetections.length, 1);

    const outages = (await get('/api/infrastructure/v1/list-internet-outages')).outages;
    assert.deepEqual(outages.map((o) => [o.country, o.severity, o.link]), [
      ['Iraq', 'OUTAGE_SEVERITY_TOTAL', 'https://example.org/report'], ['Pakistan', 'OUTAGE_SEVERITY_MAJOR', ''],
    ], 'unknown location dropped, javascript: link blanked');
    assert.equal(outages[0].endedAt, 0);

    const statuses = (await get('/api/infrastructure/v1/list-service-statuses')).statuses;
    const by = Object.fromEntries(statuses.map((s) => [s.id, s]));
    assert.equal(by.github.status, 'SERVICE_OPERATIONAL_STATUS_DEGRADED');
    assert.equal(by.discord.status, 'SERVICE_OPERATIONAL_STATUS_MAJOR_OUTAGE');
    assert.equal(by.openai.status, 'SERVICE_OPERATIONAL_STATUS_UNSPECIFIED', 'a failed page is unknown, not operational');
    assert.equal(by.zoom.status, 'SERVICE_OPERATIONAL_STATUS_UNSPECIFIED');
    assert.equal(by.github.updatedAt, Date.parse('2026-12-01T10:00:00Z'), 'the time is the page\'s own');
    assert.equal(by.openai.updatedAt, 0);
  });

  test('navigational warnings and the cable health derived from them', async () => {
    const warnings = (await get('/api/maritime/v1/list-navigational-warnings')).warnings;
    assert.deepEqual(warnings.map((w) => w.id).sort(), ['4-2026-469', 'A-2026-12', 'P-2026-470']);
    assert.equal(warnings.find((w) => w.id === '4-2026-469').issuedAt, Date.UTC(2026, 4, 16, 0, 29));
    const health = await get('/api/infrastructure/v1/get-cable-health');
    const faults = Object.entries(health.cables).filter(([, h]) => h.status === 'CABLE_HEALTH_STATUS_FAULT').map(([id]) => id);
    assert.deepEqual(faults, ['marea'], 'the fault warning near the Bay of Biscay only; "5 CABLES" is a distance');
    assert.equal(health.cables.marea.evidence[0].source, 'NGA');
  });

  test('conflict: ACLED events, unrest from ACLED and GDELT, Iran derived from both, UCDP paging and versions', async () => {
    const acled = (await get('/api/conflict/v1/list-acled-events')).events;
    assert.deepEqual(acled.map((e) => e.id), ['IRN8', 'UKR9'], 'newest first, damaged row dropped');
    assert.equal(acled.find((e) => e.id === 'UKR9').fatalities, 4);

    const unrest = await get('/api/unrest/v1/list-unrest-events');
    const kinds = unrest.events.map((e) => [e.id, e.sourceType, e.severity]);
    assert.deepEqual(kinds.sort(), [
      ['acled-FRA2', 'UNREST_SOURCE_TYPE_ACLED', 'SEVERITY_LEVEL_HIGH'], ['acled-IRN3', 'UNREST_SOURCE_TYPE_ACLED', 'SEVERITY_LEVEL_LOW'],
      ['acled-IRQ1', 'UNREST_SOURCE_TYPE_ACLED', 'SEVERITY_LEVEL_LOW'], ['gdelt--34.60--58.38', 'UNREST_SOURCE_TYPE_GDELT', 'SEVERITY_LEVEL_HIGH'],
    ]);
    assert.deepEqual(unrest.events.find((e) => e.sourceType === 'UNREST_SOURCE_TYPE_GDELT').sources, ['https://news.example.com/ba?a=1&b=2']);
    assert.equal((await get('/api/unrest/v1/list-unrest-events?min_severity=SEVERITY_LEVEL_HIGH')).events.length, 2);

    const iran = await get('/api/conflict/v1/list-iran-events');
    assert.deepEqual(iran.events.map((e) => e.id).sort(), ['acled-IRN3', 'acled-IRN8', 'gdelt-iran-35.70-51.42']);
    assert.ok(iran.scrapedAt > 0);

    const ucdp = (await get('/api/conflict/v1/list-ucdp-events')).events;
    assert.deepEqual(ucdp.map((e) => e.id), ['1002', '1001', '7'], 'both pages and both versions, de-duplicated by id, newest first');
    assert.equal(ucdp[0].violenceType, 'UCDP_VIOLENCE_TYPE_STATE_BASED');
  });

  test('humanitarian, displacement and exposure', async () => {
    assert.deepEqual((await get('/api/conflict/v1/get-humanitarian-summary?country_code=UA')).summary, {
      countryCode: 'UA', countryName: 'Ukraine', referencePeriod: '2026-10', conflictEventsTotal: 160,
      conflictPoliticalViolenceEvents: 151, conflictDemonstrations: 9, conflictFatalities: 52,
    });
    assert.equal((await get('/api/conflict/v1/get-humanitarian-summary?country_code=IR')).summary, null, 'outside the dataset: no summary');

    const summary = (await get('/api/displacement/v1/get-displacement-summary')).summary;
    assert.equal(summary.year, new Date().getUTCFullYear() - 2, 'falls back a year when the newest has no rows');
    assert.deepEqual(summary.globalTotals, { refugees: 7_500_000, asylumSeekers: 100_000, idps: 16_000_000, stateless: 0, total: 23_600_000 });
    assert.deepEqual(summary.topFlows.map((f) => [f.originCode, f.asylumCode, f.refugees]), [['SYR', 'TUR', 2_900_000], ['UKR', 'DEU', 1_100_000]]);
    assert.equal(summary.countries.find((c) => c.code === 'TUR').hostTotal, 3_300_000);

    const exposure = (await get('/api/displacement/v1/get-population-exposure?lat=50&lon=30.5&radius=100')).exposure;
    assert.deepEqual(exposure.citiesAffected, ['Kyiv']);
  });

  test('climate, aviation, GPS interference, sirens, channel posts, events, giving, cyber', async () => {
    const anomalies = (await get('/api/climate/v1/list-climate-anomalies')).anomalies;
    assert.deepEqual(anomalies.map((a) => [a.zone, a.type, a.severity]), [
      ['Ukraine', 'ANOMALY_TYPE_WARM', 'ANOMALY_SEVERITY_EXTREME'], ['Middle East', 'ANOMALY_TYPE_WET', 'ANOMALY_SEVERITY_MODERATE'],
    ], 'normal zones are left out');

    const alerts = (await get('/api/aviation/v1/list-airport-delays')).alerts;
    const byIata = Object.fromEntries(alerts.map((a) => [a.iata, a]));
    assert.equal(byIata.JFK.delayType, 'FLIGHT_DELAY_TYPE_GROUND_STOP');
    assert.deepEqual([byIata.ORD.delayType, byIata.ORD.avgDelayMinutes, byIata.ORD.severity], ['FLIGHT_DELAY_TYPE_ARRIVAL_DELAY', 65, 'FLIGHT_DELAY_SEVERITY_MAJOR']);
    assert.deepEqual([byIata.LHR.source, byIata.LHR.cancelledFlights, byIata.LHR.totalFlights], ['FLIGHT_DELAY_SOURCE_COMPUTED', 1, 3]);
    assert.equal(byIata.ATL, undefined, 'US airports come from the FAA only, not from AviationStack');

    const jam = await get('/api/gpsjam');
    assert.deepEqual([jam.date, jam.hexes.map((h) => h.level)], ['2026-12-10', ['high', 'medium']]);

    const sirens = await get('/api/oref-alerts');
    assert.deepEqual([sirens.configured, sirens.alerts.length, sirens.alerts[0].data, sirens.historyCount24h], [true, 1, ['שדרות', 'נתיבות'], 2]);
    const history = await get('/api/oref-alerts?endpoint=history');
    const rockets = history.history.find((w) => w.alerts[0].title === 'ירי רקטות וטילים');
    assert.equal(rockets.alerts[0].data.length, 2, 'rows of one minute and title form one wave');
    const ids = history.history.map((w) => w.alerts[0].id);
    assert.equal(new Set(ids).size, ids.length, 'two titles of one minute and length keep apart ids (translations are stored by id)');
    assert.ok(Math.abs(Date.now() - 3_600_000 - history.history[0].alerts[0].alertDate) < 120_000, 'Israel local time read as such');

    const posts = await get('/api/telegram-feed?limit=4');
    assert.equal(posts.items.length, 4);
    assert.equal(posts.items[0].text, '<script>alert(1)</script> Air defence active', 'plain text; escaped by the interface');
    assert.equal(posts.items.find((i) => i.url === 'https://t.me/osintwatch/101').text, 'Explosions reported near Kharkiv & Izium\nMore soon');

    const events = await get('/api/research/v1/list-tech-events');
    assert.deepEqual(events.events.map((e) => [e.id, e.startDate <= new Date().toISOString().slice(0, 10)]), [['summit-1', true], ['online-1', false], ['earn-1', false]],
      'the event under way today stays, the past one goes');
    assert.equal(events.events.find((e) => e.id === 'earn-1').url, '');
    assert.deepEqual(events.events[0].coords.virtual, false);

    const giving = (await get('/api/giving/v1/get-giving-summary')).summary;
    assert.deepEqual([giving.institutional.oecdOdaAnnualUsdBn, giving.institutional.oecdDataYear, giving.indexAvailable], [223.3, 2024, false]);

    const threats = (await get('/api/cyber/v1/list-cyber-threats')).threats;
    assert.deepEqual(threats.map((t) => [t.source.replace('CYBER_THREAT_SOURCE_', ''), t.indicator, t.severity.replace('CRITICALITY_LEVEL_', ''), t.country ?? '', t.location ?? null]), [
      ['URLHAUS', 'http://198.51.100.4:8080/bin.sh', 'HIGH', '', null],
      ['URLHAUS', 'http://203.0.113.9/x.exe', 'MEDIUM', '', null],
      ['ABUSEIPDB', '203.0.113.7', 'CRITICAL', 'CN', { latitude: 35, longitude: 105 }],
      ['ABUSEIPDB', '198.51.100.23', 'HIGH', 'BR', { latitude: -10, longitude: -55 }],
      ['ABUSEIPDB', '192.0.2.55', 'CRITICAL', '', null],
    ], 'blacklisted addresses sit at their country\'s point; no country, no position');
  });

  test('public disaster and weather feeds are relayed in their own shapes, with a User-Agent the weather service accepts', async () => {
    assert.equal((await get('/api/eonet-events?days=30')).events.length, 6);
    assert.equal((await get('/api/gdacs-events')).features.length, 5);
    assert.deepEqual((await get('/api/nws-alerts')).features.map((f) => f.properties.id), ['a1', 'a2', 'a3']);
  });

  test('federal spending: the award search is posted with a User-Agent and its results relayed; refused requests never reach the API', async () => {
    const awards = await get('/api/usaspending-awards?start=2026-12-05&end=2026-12-12&codes=A,B,C,D&limit=15');
    assert.deepEqual(awards.results.map((r) => [r['Award ID'], r['Start Date']]), [['N0001926C0001', '2026-12-05'], [null, null]], 'the API\'s own rows');
    const upstream = fixture.hits('/api/v2/search/spending_by_award/');
    for (const [query, error] of [
      ['start=2026-12-05&end=2026-12-12&codes=02,06', /one award group/],
      ['start=2026-12-05&end=2026-12-12&codes=A,ZZ', /award type codes/],
      ['start=2026-12-12&end=2026-12-05&codes=A', /start first/],
      ['start=yesterday&end=2026-12-12&codes=A', /YYYY-MM-DD/],
    ]) {
      const answer = await get(`/api/usaspending-awards?${query}`);
      assert.deepEqual(answer.results, [], query);
      assert.match(answer.error, error, query);
    }
    assert.equal(fixture.hits('/api/v2/search/spending_by_award/'), upstream);
  });

  test('the temporal baseline records snapshots and flags an unusual count', async () => {
    const updates = [3, 4, 5, 4, 3, 4, 5, 4, 3, 4].map((count) => ({ type: 'outages', region: 'global', count }));
    for (const u of updates) {
      const res = await sidecar.request('/api/infrastructure/v1/record-baseline-snapshot', { method: 'POST', body: { updates: [u] } });
      assert.equal(res.status, 200);
    }
    const normal = await get('/api/infrastructure/v1/get-temporal-baseline?type=outages&region=global&count=4');
    assert.deepEqual([normal.baseline.sampleCount, normal.anomaly], [10, null]);
    const spike = await get('/api/infrastructure/v1/get-temporal-baseline?type=outages&region=global&count=20');
    assert.ok(spike.anomaly.zScore > 2 && spike.anomaly.multiplier > 4, JSON.stringify(spike));
  });
});

describe('hazard adapters when providers fail, send nothing or refuse the key', () => {
  let fixture;
  const started = [];
  before(async () => {
    fixture = await startHazardFixture();
  });
  after(async () => {
    for (const s of started) await s.stop();
    await fixture?.close();
  });
  const sidecarWith = async (modes, options, extraEnv = {}) => {
    const s = await startSidecar({ allowOrigins: [fixture.origin], env: { ...hazardEnv(fixture, modes, options), ...extraEnv } });
    started.push(s);
    return s;
  };

  test('error statuses and damaged bodies answer the empty shape with upstreamUnavailable, never 501', async () => {
    const all = Object.fromEntries(['firms', 'cloudflare', 'status', 'nga', 'acled', 'gdelt', 'ucdp', 'hapi', 'unhcr', 'meteo', 'faa', 'aviationstack', 'gpsjam', 'oref', 'telegram', 'calendar', 'worldbank', 'urlhaus', 'abuseipdb', 'usaspending'].map((k) => [k, 'error']));
    const down = await sidecarWith(all);
    const lists = {
      '/api/wildfire/v1/list-fire-detections': 'fireDetections', '/api/infrastructure/v1/list-internet-outages': 'outages',
      '/api/maritime/v1/list-navigational-warnings': 'warnings', '/api/conflict/v1/list-ucdp-events': 'events',
      '/api/unrest/v1/list-unrest-events': 'events', '/api/climate/v1/list-climate-anomalies': 'anomalies', '/api/aviation/v1/list-airport-delays': 'alerts',
      '/api/gpsjam': 'hexes', '/api/oref-alerts': 'alerts', '/api/telegram-feed': 'items', '/api/cyber/v1/list-cyber-threats': 'threats',
    };
    for (const [path, key] of Object.entries(lists)) {
      const res = await down.request(path);
      assert.equal(res.status, 200, path);
      assert.deepEqual([res.json[key], res.json.upstreamUnavailable], [[], true], path);
    }
    assert.equal((await down.request('/api/oref-alerts')).json.error, 'alert feed unavailable');
    for (const relay of [down, await sidecarWith({ usaspending: 'malformed' })]) {
      assert.deepEqual((await relay.request('/api/usaspending-awards?start=2026-12-05&end=2026-12-12&codes=A')).json, { results: [], upstreamUnavailable: true });
    }
    const statuses = (await down.request('/api/infrastructure/v1/list-service-statuses')).json;
    assert.ok(statuses.upstreamUnavailable && statuses.statuses.every((s) => s.status === 'SERVICE_OPERATIONAL_STATUS_UNSPECIFIED'), 'never "operational"');
    assert.equal((await down.request('/api/research/v1/list-tech-events')).json.success, false);
    assert.equal((await down.request('/api/displacement/v1/get-displacement-summary')).json.summary, null);
    assert.equal((await down.request('/api/giving/v1/get-giving-summary')).json.summary.institutional.dataLag, 'Unknown');

    const damaged = await sidecarWith({ firms: 'malformed', nga: 'malformed', gdelt: 'malformed', meteo: 'malformed', faa: 'malformed', worldbank: 'malformed' }, { keys: false });
    for (const path of ['/api/wildfire/v1/list-fire-detections', '/api/maritime/v1/list-navigational-warnings', '/api/climate/v1/list-climate-anomalies', '/api/giving/v1/get-giving-summary']) {
      assert.equal((await damaged.request(path)).json.upstreamUnavailable, true, path);
    }
    const unrest = (await damaged.request('/api/unrest/v1/list-unrest-events')).json;
    // One cyber source failing keeps the other's threats and says the list is partial.
    const cyber = (await (await sidecarWith({ abuseipdb: 'malformed' })).request('/api/cyber/v1/list-cyber-threats')).json;
    assert.deepEqual([cyber.threats.map((t) => t.source), cyber.partial, cyber.upstreamUnavailable],
      [['CYBER_THREAT_SOURCE_URLHAUS', 'CYBER_THREAT_SOURCE_URLHAUS'], true, undefined]);
    assert.deepEqual([unrest.gdeltUnavailable, unrest.acledConfigured, unrest.upstreamUnavailable], [true, false, true], 'GDELT error text inside HTTP 200');
  });

  test('each provider\'s own "empty" is an empty, successful answer', async () => {
    const empty = await sidecarWith(Object.fromEntries(['firms', 'cloudflare', 'nga', 'acled', 'gdelt', 'ucdp', 'unhcr', 'gpsjam', 'oref', 'telegram'].map((k) => [k, 'empty'])));
    const cases = [
      ['/api/wildfire/v1/list-fire-detections', 'fireDetections'], ['/api/infrastructure/v1/list-internet-outages', 'outages'],
      ['/api/maritime/v1/list-navigational-warnings', 'warnings'], ['/api/conflict/v1/list-acled-events', 'events'],
      ['/api/unrest/v1/list-unrest-events', 'events'], ['/api/conflict/v1/list-ucdp-events', 'events'], ['/api/gpsjam', 'hexes'],
      ['/api/oref-alerts', 'alerts'], ['/api/telegram-feed', 'items'],
    ];
    for (const [path, key] of cases) {
      const res = (await empty.request(path)).json;
      assert.deepEqual([res[key], res.upstreamUnavailable], [[], undefined], path);
    }
    assert.equal((await empty.request('/api/displacement/v1/get-displacement-summary')).json.summary, null);
  });

  test('keys: missing keys say "not configured", refused keys say why, the keyless FIRMS file is used', async () => {
    const keyless = await sidecarWith({}, { keys: false });
    const fileHits = fixture.hits('/data/active_fire/');
    assert.equal((await keyless.request('/api/infrastructure/v1/list-internet-outages')).json.configured, false);
    assert.equal((await keyless.request('/api/conflict/v1/list-acled-events')).json.configured, false);
    assert.equal((await keyless.request('/api/cyber/v1/list-cyber-threats')).json.configured, false);
    const fires = (await keyless.request('/api/wildfire/v1/list-fire-detections')).json;
    assert.deepEqual([fires.source, fires.fireDetections.length], ['public-file', 3]);
    assert.equal(fixture.hits('/data/active_fire/'), fileHits + 1);
    const aviation = (await keyless.request('/api/aviation/v1/list-airport-delays')).json;
    assert.equal(aviation.aviationStackConfigured, false);
    assert.ok(aviation.alerts.length > 0, 'the FAA needs no key');

    const refused = await sidecarWith({}, {}, { ACLED_ACCESS_TOKEN: FIXTURE_TOKENS.acledExpired, NASA_FIRMS_API_KEY: 'BAD-KEY', AVIATIONSTACK_API: 'wrong' });
    const acled = (await refused.request('/api/conflict/v1/list-acled-events')).json;
    assert.deepEqual([acled.tokenExpired, acled.error, acled.events], [true, 'ACLED token expired: needs a new token', []]);
    const unrest = (await refused.request('/api/unrest/v1/list-unrest-events')).json;
    assert.equal(unrest.tokenExpired, true);
    assert.ok(unrest.events.length > 0, 'GDELT still answers');
    assert.equal((await refused.request('/api/wildfire/v1/list-fire-detections')).json.upstreamUnavailable, true, '"Invalid MAP_KEY." inside HTTP 200');
    assert.equal((await refused.request('/api/aviation/v1/list-airport-delays')).json.aviationStackUnavailable, true, 'error object inside HTTP 200');
    const cyberRefused = (await (await sidecarWith({}, {}, { URLHAUS_AUTH_KEY: 'wrong', ABUSEIPDB_API_KEY: 'wrong' })).request('/api/cyber/v1/list-cyber-threats')).json;
    assert.deepEqual([cyberRefused.configured, cyberRefused.upstreamUnavailable], [true, true], 'refused keys are a failure, not an empty list');

    const locked = await sidecarWith({ ucdp: 'locked' });
    assert.deepEqual((await locked.request('/api/conflict/v1/list-ucdp-events')).json.configured, false);
    const unlocked = await sidecarWith({ ucdp: 'locked' }, {}, { ORVANE_UCDP_ACCESS_TOKEN: FIXTURE_TOKENS.ucdp });
    assert.equal((await unlocked.request('/api/conflict/v1/list-ucdp-events')).json.events.length, 3);
  });
});
