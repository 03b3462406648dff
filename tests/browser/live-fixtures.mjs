// A stack whose sidecar takes its hazard and military data from the loopback fixtures: the hazard fixture
// server, and the OpenSky, AIS stream and fleet report fixtures with a surging sky. `hazardModes` picks fixture
// modes per hazard provider; `env` adds to the sidecar's environment.
import { hazardEnv, startHazardFixture } from '../fixtures/hazard-fixture-server.mjs';
import { AIS_KEY, CLIENT_ID, CLIENT_SECRET, startMilitaryFixtures } from '../fixtures/military-fixtures.mjs';
import { UI_DIST, startInterfaceServer, startSidecar } from './harness.mjs';

export async function startLiveStack({ hazardModes = {}, env = {} } = {}) {
  const [hazard, military] = await Promise.all([startHazardFixture(), startMilitaryFixtures()]);
  military.setSky('surge');
  const sidecar = await startSidecar({ env: {
    ...hazardEnv(hazard, hazardModes),
    ORVANE_OPENSKY_BASE_URL: `${military.origin}/api`, ORVANE_OPENSKY_TOKEN_URL: `${military.origin}/auth/token`, ORVANE_AISSTREAM_URL: military.wsUrl,
    ORVANE_FLEET_REPORT_FEED_URL: `${military.origin}/fleet/feed`, ORVANE_WINGBITS_BASE_URL: `${military.origin}/wingbits`, ORVANE_AIS_SNAPSHOT_MS: '0',
    OPENSKY_CLIENT_ID: CLIENT_ID, OPENSKY_CLIENT_SECRET: CLIENT_SECRET, AISSTREAM_API_KEY: AIS_KEY, WINGBITS_API_KEY: '', ...env,
    ORVANE_FETCH_ALLOW_ORIGINS: [hazard.origin, military.origin, env.ORVANE_FETCH_ALLOW_ORIGINS].filter(Boolean).join(','),
  } });
  // the AIS relay starts with the first snapshot request; let the fixture stream arrive before a page asks
  await sidecar.request('/api/ais-snapshot');
  await new Promise((r) => setTimeout(r, 500));
  const web = await startInterfaceServer({ sidecar, root: process.env.ORVANE_UI_DIST ?? UI_DIST });
  return {
    origin: web.origin,
    async stop() {
      await web.close();
      await sidecar.stop();
      await hazard.close();
      await military.close();
    },
  };
}
