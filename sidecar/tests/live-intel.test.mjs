// The live-status lookup, positive geo events and the activity status against loopback fixtures in the
// publishers' formats: live, idle, hostile and failing channel pages; positive feeds naming countries.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { LIVE_VIDEO_ID, goodNewsCatalogue, startLiveIntelFixtures } from '../../tests/fixtures/live-intel-fixtures.mjs';
import { startSidecar } from './sidecar-process.mjs';

describe('live channels, positive events, activity status', () => {
  let fixture;
  let sidecar;
  before(async () => {
    fixture = await startLiveIntelFixtures();
    sidecar = await startSidecar({
      catalogue: goodNewsCatalogue(fixture.origin),
      allowOrigins: [fixture.origin],
      env: { ORVANE_YOUTUBE_BASE_URL: fixture.origin, ORVANE_GDELT_BASE_URL: fixture.origin, ORVANE_GDELT_SPACING_MS: '0' },
    });
  });
  after(async () => {
    await sidecar?.stop();
    await fixture?.close();
  });

  test('a channel lookup reads the live video, its https stream and the owner name; other pages read as not live', async () => {
    const cases = [
      ['@FixtureNews', { videoId: LIVE_VIDEO_ID, channelExists: true, channelName: 'Fixture News', isLive: true }],
      ['QuietChannel', { videoId: null, hlsUrl: null, channelExists: true, channelName: 'Quiet "Channel"', isLive: false }],
      ['@OddChannel', { videoId: null, hlsUrl: null, channelExists: true, isLive: false }],
      ['@NoSuchChannel', { videoId: null, channelExists: false }],
      ['@BrokenChannel', { videoId: null, channelExists: false, upstreamUnavailable: true }],
    ];
    for (const [channel, expected] of cases) {
      const res = await sidecar.request(`/api/youtube/live?channel=${encodeURIComponent(channel)}`);
      assert.equal(res.status, 200, channel);
      for (const [k, v] of Object.entries(expected)) assert.deepEqual(res.json[k], v, `${channel}: ${k}`);
    }
    const live = await sidecar.request('/api/youtube/live?channel=%40FixtureNews');
    assert.equal(live.json.hlsUrl, `https://manifest.example.com/api/manifest/hls_variant/id/${LIVE_VIDEO_ID}/file/index.m3u8`);
    const broken = await sidecar.request('/api/youtube/live?channel=%40BrokenChannel');
    assert.match(broken.json.error, /503/, 'a failed lookup says so, so adding a channel is not blocked');
  });

  test('a video lookup names the channel and title; bad input is refused before any request', async () => {
    const res = await sidecar.request(`/api/youtube/live?videoId=${LIVE_VIDEO_ID}`);
    assert.deepEqual(res.json, { channelName: 'Fixture News', title: 'Fixture News <b>Live</b>' });
    const missing = await sidecar.request('/api/youtube/live?videoId=zzzzzzzzzzz');
    assert.equal(missing.json.channelName, '');
    assert.ok(missing.json.error);
    for (const query of ['channel=%40ab', 'channel=%40a%2Fb%2F..%2Fx', 'videoId=..%2F..%2Fadmin', '']) {
      const bad = await sidecar.request(`/api/youtube/live?${query}`);
      assert.equal(bad.status, 400, query);
    }
  });

  test('positive events group the positive headlines by named country and category; hyphenated names stay whole', async () => {
    const res = await sidecar.request('/api/positive-events/v1/list-positive-geo-events');
    assert.equal(res.status, 200);
    const byKey = Object.fromEntries(res.json.events.map((e) => [`${e.name}|${e.category}`, e]));
    assert.deepEqual(Object.keys(byKey).sort(), [
      'Guinea-Bissau|climate-wins', 'Kenya|humanity-kindness', 'Kenya|nature-wildlife', 'Kenya|science-health', 'Nigeria|nature-wildlife',
    ]);
    // "GNN Animals" files every headline of its feed under nature-wildlife, whatever the words say.
    assert.equal(byKey['Kenya|humanity-kindness'].count, 1);
    assert.equal(byKey['Kenya|nature-wildlife'].count, 1);
    assert.equal(byKey['Kenya|humanity-kindness'].latitude, 1);
    assert.equal(byKey['Kenya|humanity-kindness'].longitude, 38);
    assert.ok(byKey['Kenya|humanity-kindness'].timestamp > 0);
  });

  test('the activity status states why it has no readings instead of inventing them', async () => {
    const plain = await sidecar.request('/api/intelligence/v1/get-pizzint-status');
    assert.equal(plain.status, 200);
    assert.equal(plain.json.unavailable, true);
    assert.equal(plain.json.pizzint, undefined);
    assert.match(plain.json.reason, /no public source/i);
    // GDELT failing for every pair (this fixture has no article search): no pairs, and a reason
    const tensions = await sidecar.request('/api/intelligence/v1/get-pizzint-status?include_gdelt=true');
    assert.deepEqual(tensions.json.tensionPairs, []);
    assert.equal(tensions.json.unavailable, true);
    assert.match(tensions.json.reason, /GDELT could not be reached/);
  });
});
