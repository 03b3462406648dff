// The military adapter against loopback fixtures in the providers' formats: OpenSky with OAuth2 client
// credentials (token reuse, renewal after a 401, refused credentials, 429 kept), the AIS WebSocket subscription
// with its snapshot (sentinels, merchant ships left out, a bad key), Wingbits details, the fleet report and the
// theatre postures; and no military path answers 501.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { AIS_KEY, CLIENT_ID, CLIENT_SECRET, startMilitaryFixtures, WINGBITS_KEY } from '../../tests/fixtures/military-fixtures.mjs';
import { startSidecar } from './sidecar-process.mjs';

const WESTERN = '/api/opensky?lamin=13&lamax=85&lomin=-10&lomax=57';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

describe('military adapter', () => {
  let fx;
  let sidecar;
  const envFor = (extra = {}) => ({
    ORVANE_OPENSKY_BASE_URL: `${fx.origin}/api`, ORVANE_OPENSKY_TOKEN_URL: `${fx.origin}/auth/token`,
    ORVANE_AISSTREAM_URL: fx.wsUrl, ORVANE_WINGBITS_BASE_URL: `${fx.origin}/wingbits`, ORVANE_FLEET_REPORT_FEED_URL: `${fx.origin}/fleet/feed`, ORVANE_AIS_SNAPSHOT_MS: '0',
    OPENSKY_CLIENT_ID: CLIENT_ID, OPENSKY_CLIENT_SECRET: CLIENT_SECRET, AISSTREAM_API_KEY: AIS_KEY, WINGBITS_API_KEY: WINGBITS_KEY, ...extra,
  });
  before(async () => {
    fx = await startMilitaryFixtures();
    sidecar = await startSidecar({ allowOrigins: [fx.origin], env: envFor() });
  });
  after(async () => {
    await sidecar?.stop();
    await fx?.close();
  });

  test('OpenSky: one token for many calls, answers cached per box, bad boxes refused', async () => {
    const first = await sidecar.request(WESTERN);
    assert.equal(first.status, 200);
    assert.ok(first.json.states.length > 50);
    assert.equal((await sidecar.request(WESTERN)).status, 200);
    assert.equal(fx.hits('/api/states/all'), 1, 'the second call is served from the box cache');
    assert.equal((await sidecar.request('/api/opensky?lamin=10&lamax=46&lomin=107&lomax=143')).status, 200);
    assert.equal(fx.tokensIssued(), 1);
    assert.equal((await sidecar.request('/api/opensky?lamin=13&lamax=85')).status, 400);
    assert.equal((await sidecar.request('/api/opensky?lamin=50&lamax=40&lomin=0&lomax=1')).status, 400);
  });

  test('OpenSky: an expired token is renewed once; refused credentials and a 429 are reported, not hidden', async () => {
    fx.expireTokens();
    const renewed = await sidecar.request('/api/opensky?lamin=20&lamax=30&lomin=40&lomax=60');
    assert.equal(renewed.status, 200);
    assert.equal(fx.tokensIssued(), 2);
    const anonymous = await startSidecar({ allowOrigins: [fx.origin], env: envFor({ OPENSKY_CLIENT_ID: '', OPENSKY_CLIENT_SECRET: '' }) });
    try {
      assert.equal((await anonymous.request(WESTERN)).status, 200, 'without credentials the smaller anonymous quota still answers');
      assert.equal(fx.tokensIssued(), 2);
    } finally {
      await anonymous.stop();
    }
    const wrong = await startSidecar({ allowOrigins: [fx.origin], env: envFor({ OPENSKY_CLIENT_SECRET: 'nope' }) });
    const limited = await startSidecar({ allowOrigins: [fx.origin], env: envFor({ ORVANE_OPENSKY_BASE_URL: `${fx.origin}/limited` }) });
    try {
      const refused = await wrong.request(WESTERN);
      assert.equal(refused.status, 200);
      assert.equal(refused.json.upstreamUnavailable, true);
      assert.deepEqual(refused.json.states, []);
      assert.match(refused.json.error, /OPENSKY_CLIENT_ID/);
      const before = fx.hits('/limited/states/all');
      const r429 = await limited.request(WESTERN);
      assert.equal(r429.status, 429);
      assert.equal(r429.json.retryAfterSeconds, 120);
      assert.equal((await limited.request('/api/opensky?lamin=1&lamax=2&lomin=1&lomax=2')).status, 429);
      assert.equal(fx.hits('/limited/states/all'), before + 1, 'no upstream call while the retry time runs');
    } finally {
      await wrong.stop();
      await limited.stop();
    }
  });

  test('AIS: the subscription feeds a snapshot; sentinels, merchants, tugs and broken frames are left out', async () => {
    await sidecar.request('/api/ais-snapshot');
    let snap;
    for (let i = 0; i < 40; i++) {
      await sleep(100);
      snap = (await sidecar.request('/api/ais-snapshot?candidates=true')).json;
      if (snap.status.messages >= 40) break;
    }
    assert.equal(snap.configured, true);
    assert.ok(Array.isArray(snap.disruptions) && Array.isArray(snap.density));
    assert.ok(snap.density.length > 0);
    const byMmsi = Object.fromEntries(snap.candidateReports.map((c) => [c.mmsi, c]));
    assert.deepEqual(Object.keys(byMmsi).sort(), ['338001122', '369970001']);
    assert.deepEqual([byMmsi['369970001'].heading, byMmsi['369970001'].course, byMmsi['369970001'].speed], [null, null, null]);
    assert.equal(byMmsi['369970001'].name, 'USS NIMITZ');
    const plain = (await sidecar.request('/api/ais-snapshot')).json;
    assert.equal(plain.candidateReports, undefined);
    const vessel = (await sidecar.request('/api/maritime/v1/get-vessel-snapshot')).json;
    assert.ok(Array.isArray(vessel.snapshot.densityZones));
  });

  test('AIS: a bad key ends the subscription with the reason kept; no key answers an empty snapshot', async () => {
    const bad = await startSidecar({ allowOrigins: [fx.origin], env: envFor({ AISSTREAM_API_KEY: 'wrong' }) });
    const none = await startSidecar({ allowOrigins: [fx.origin], env: envFor({ AISSTREAM_API_KEY: '' }) });
    try {
      await bad.request('/api/ais-snapshot');
      await bad.waitForLog(/Api Key Is Not Valid/, 5000);
      const empty = (await none.request('/api/ais-snapshot')).json;
      assert.deepEqual(empty, { sequence: 0, configured: false, status: { connected: false, vessels: 0, messages: 0 }, disruptions: [], density: [] });
    } finally {
      await bad.stop();
      await none.stop();
    }
  });

  test('Wingbits: status, details with an unknown address cached as none, batch limits', async () => {
    assert.deepEqual((await sidecar.request('/api/military/v1/get-wingbits-status')).json, { configured: true });
    const batch = await sidecar.request('/api/military/v1/get-aircraft-details-batch', { method: 'POST', body: { icao24s: ['AE1234', 'ae1234', '400abc', 'zzz'] } });
    assert.equal(batch.status, 200);
    assert.equal(batch.json.requested, 2);
    assert.deepEqual(Object.keys(batch.json.results), ['ae1234']);
    assert.equal(batch.json.results.ae1234.owner, 'United States Air Force');
    const hits = fx.hits('/wingbits/v1/aircraft/400abc');
    await sidecar.request('/api/military/v1/get-aircraft-details-batch', { method: 'POST', body: { icao24s: ['400abc'] } });
    assert.equal(fx.hits('/wingbits/v1/aircraft/400abc'), hits, 'a miss is remembered for the hour');
    const none = await startSidecar({ allowOrigins: [fx.origin], env: envFor({ WINGBITS_API_KEY: '' }) });
    try {
      assert.deepEqual((await none.request('/api/military/v1/get-aircraft-details-batch', { method: 'POST', body: { icao24s: ['ae1234'] } })).json,
        { configured: false, results: {}, requested: 0 });
    } finally {
      await none.stop();
    }
  });

  test('fleet report: regions, hull numbers, types and strike groups from the feed article, with text kept plain', async () => {
    const { report } = (await sidecar.request('/api/military/v1/get-usni-fleet-report')).json;
    assert.equal(report.articleUrl, 'https://news.usni.org/2026/01/12/fleet-tracker');
    assert.deepEqual(report.vessels.map((v) => [v.hullNumber, v.vesselType, v.region]), [
      ['CVN-68', 'carrier', 'In the Philippine Sea'], ['CG-59', 'unknown', 'In the Philippine Sea'],
      ['CVN-78', 'carrier', 'In the Arabian Sea'], ['DDG-72', 'destroyer', 'In the Arabian Sea'], ['SSN-21', 'submarine', 'Undisclosed'],
    ]);
    assert.equal(report.vessels[0].strikeGroup, 'Nimitz Carrier Strike Group');
    assert.ok(!JSON.stringify(report).includes('<script'));
    assert.match(report.battleForceSummary, /287 ships/);
  });

  test('theatre postures and flights come from the same data; bases by viewport; no path answers 501', async () => {
    const posture = (await sidecar.request('/api/military/v1/get-theater-posture')).json;
    assert.equal(posture.theaters.length, 9);
    // The two military vessels of the AIS fixture near Hormuz lift the Iran theatre; the civilian sky adds nothing.
    assert.deepEqual(posture.theaters.filter((t) => t.postureLevel !== 'normal' || t.activeFlights > 0),
      [{ theater: 'iran-theater', postureLevel: 'elevated', activeFlights: 0, trackedVessels: 2, activeOperations: [] }]);
    const flights = (await sidecar.request('/api/military/v1/list-military-flights')).json;
    assert.deepEqual(flights.flights, [], 'airliners in blocks shared with civil registers or under shared codes are not military');
    const bases = (await sidecar.request('/api/military/v1/list-military-bases?ne_lat=30&ne_lon=60&sw_lat=20&sw_lon=45&zoom=6')).json;
    assert.ok(bases.bases.some((b) => b.id === 'al_udeid'));
    for (const path of ['/api/military/v1/get-aircraft-details?icao24=ae1234', '/api/military/v1/list-military-flights', '/api/military/v1/get-usni-fleet-report']) {
      assert.notEqual((await sidecar.request(path)).status, 501, path);
    }
  });
});
