// The seismology adapter against USGS-format GeoJSON from the fixture server: mapping, filters, defensive
// parsing, the empty answer with its flag when the upstream fails, and its bootstrap hydration entry.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { itemTime, startFixtureServer } from '../../tests/fixtures/feed-fixture-server.mjs';
import { startSidecar } from './sidecar-process.mjs';

describe('seismology adapter', () => {
  let fixture;
  let sidecar;
  before(async () => {
    fixture = await startFixtureServer();
    sidecar = await startSidecar({ allowOrigins: [fixture.origin], env: { ORVANE_USGS_BASE_URL: fixture.origin } });
  });
  after(async () => {
    await sidecar?.stop();
    await fixture?.close();
  });

  test('maps the feed to earthquakes, newest first, skipping damaged features, then hydrates bootstrap', async () => {
    assert.deepEqual((await sidecar.request('/api/bootstrap')).json, { data: {} }, 'nothing cached yet');
    const res = await sidecar.request('/api/seismology/v1/list-earthquakes');
    assert.equal(res.status, 200);
    assert.deepEqual(res.json.earthquakes.map((q) => q.id), ['us7000aaa3', 'us7000aaa2', 'us7000aaa1']);
    assert.deepEqual(res.json.earthquakes[1], {
      id: 'us7000aaa2',
      place: 'Kermadec Islands region',
      magnitude: 6.1,
      depthKm: 35,
      location: { latitude: -29.5, longitude: -177.9 },
      occurredAt: itemTime(10),
      sourceUrl: 'https://earthquake.usgs.gov/earthquakes/eventpage/us7000aaa2',
    });
    const boot = await sidecar.request('/api/bootstrap');
    assert.equal(boot.json.data.earthquakes.earthquakes.length, 3);
  });

  test('filters by magnitude, time and page size; 0 means the server default', async () => {
    const ids = async (query) => (await sidecar.request(`/api/seismology/v1/list-earthquakes?${query}`)).json.earthquakes.map((q) => q.id);
    assert.deepEqual(await ids('min_magnitude=5'), ['us7000aaa3', 'us7000aaa2']);
    assert.deepEqual(await ids(`start=${itemTime(20)}`), ['us7000aaa3', 'us7000aaa2']);
    assert.deepEqual(await ids(`end=${itemTime(5)}`), ['us7000aaa2', 'us7000aaa1']);
    assert.deepEqual(await ids('page_size=1'), ['us7000aaa3']);
    assert.equal((await ids('page_size=0&start=0&min_magnitude=0')).length, 3);
  });

  test('answers the empty shape with upstreamUnavailable when the provider fails', async () => {
    const broken = await startSidecar({ allowOrigins: [fixture.origin], env: { ORVANE_USGS_BASE_URL: `${fixture.origin}/status/503` } });
    try {
      const res = await broken.request('/api/seismology/v1/list-earthquakes');
      assert.equal(res.status, 200);
      assert.deepEqual(res.json.earthquakes, []);
      assert.equal(res.json.upstreamUnavailable, true);
      assert.deepEqual((await broken.request('/api/bootstrap')).json, { data: {} });
    } finally {
      await broken.stop();
    }
  });
});
