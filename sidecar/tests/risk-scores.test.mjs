// Risk scores computed by the local API from its own adapters' data (the military fixtures in the providers'
// formats): a surge sky lifts the Iran theatre and the composite; a busy civilian sky leaves both quiet.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { AIS_KEY, CLIENT_ID, CLIENT_SECRET, startMilitaryFixtures } from '../../tests/fixtures/military-fixtures.mjs';
import { startSidecar } from './sidecar-process.mjs';

describe('risk scores', () => {
  let fx;
  const env = () => ({
    ORVANE_OPENSKY_BASE_URL: `${fx.origin}/api`, ORVANE_OPENSKY_TOKEN_URL: `${fx.origin}/auth/token`, ORVANE_AISSTREAM_URL: fx.wsUrl,
    ORVANE_AIS_SNAPSHOT_MS: '0', ORVANE_RISK_WARMUP_MS: '0', OPENSKY_CLIENT_ID: CLIENT_ID, OPENSKY_CLIENT_SECRET: CLIENT_SECRET, AISSTREAM_API_KEY: AIS_KEY,
  });
  before(async () => { fx = await startMilitaryFixtures(); });
  after(async () => { await fx?.close(); });

  async function scoresFor(sky, extra = {}) {
    fx.setSky(sky);
    const sidecar = await startSidecar({ allowOrigins: [fx.origin], env: { ...env(), ...extra } });
    try {
      const res = await sidecar.request('/api/intelligence/v1/get-risk-scores?region=');
      assert.equal(res.status, 200);
      const one = (await sidecar.request('/api/intelligence/v1/get-risk-scores?region=ir')).json;
      assert.deepEqual(one.ciiScores.map((c) => c.region), ['IR'], 'a region asks for that country only');
      return res.json;
    } finally {
      await sidecar.stop();
    }
  }

  test('a surge sky raises the composite over a civilian one, and says why', async () => {
    const quiet = await scoresFor('civilian');
    const surge = await scoresFor('surge');
    const [q] = quiet.strategicRisks;
    const [s] = surge.strategicRisks;
    assert.ok(s.score > q.score, `${s.score} > ${q.score}`);
    assert.ok(s.factors.some((f) => /^Critical military buildup - Iran Theater \(23 aircraft/.test(f)), s.factors.join(' | '));
    assert.ok(!q.factors.some((f) => /military buildup/.test(f)));
    assert.ok(surge.ciiScores.length > 0);
    for (const c of surge.ciiScores) {
      assert.match(c.region, /^[A-Z]{2}$/);
      assert.ok(Number.isFinite(c.combinedScore) && c.combinedScore >= 0 && c.combinedScore <= 100);
      assert.match(c.trend, /^TREND_DIRECTION_/);
    }
  });

  test('a just-started server offers instability scores but no strategic risk until it has watched for a while', async () => {
    const fresh = await scoresFor('surge', { ORVANE_RISK_WARMUP_MS: '' });
    assert.deepEqual(fresh.strategicRisks, []);
    assert.ok(fresh.ciiScores.length > 0);
  });
});
