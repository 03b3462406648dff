// The military picture in the built interface, in chromium against the real sidecar and loopback fixtures of
// OpenSky (OAuth2), the AIS WebSocket stream and the fleet report: the military and ship-traffic layers draw,
// "AI Strategic Posture" lists its theatres, and the critical banner fires for a surge and stays quiet for a
// busy civilian sky.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { AIS_KEY, CLIENT_ID, CLIENT_SECRET, startMilitaryFixtures } from '../fixtures/military-fixtures.mjs';
import { launchBrowser, newPage, startInterfaceServer, startSidecar, UI_DIST } from './harness.mjs';

let fx;
let browser;
before(async () => {
  fx = await startMilitaryFixtures();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await fx?.close();
});

async function stackWith(sky) {
  fx.setSky(sky);
  const sidecar = await startSidecar({ env: {
    ORVANE_FETCH_ALLOW_ORIGINS: fx.origin, ORVANE_OPENSKY_BASE_URL: `${fx.origin}/api`, ORVANE_OPENSKY_TOKEN_URL: `${fx.origin}/auth/token`,
    ORVANE_AISSTREAM_URL: fx.wsUrl, ORVANE_FLEET_REPORT_FEED_URL: `${fx.origin}/fleet/feed`, ORVANE_WINGBITS_BASE_URL: `${fx.origin}/wingbits`,
    ORVANE_AIS_SNAPSHOT_MS: '0', OPENSKY_CLIENT_ID: CLIENT_ID, OPENSKY_CLIENT_SECRET: CLIENT_SECRET, AISSTREAM_API_KEY: AIS_KEY, WINGBITS_API_KEY: '',
  } });
  // the relay starts with the first snapshot request; let the fixture stream arrive before the page asks
  await sidecar.request('/api/ais-snapshot');
  await new Promise((r) => setTimeout(r, 500));
  const web = await startInterfaceServer({ sidecar, root: process.env.ORVANE_UI_DIST ?? UI_DIST });
  return { origin: web.origin, async stop() { await web.close(); await sidecar.stop(); } };
}

async function open(stack) {
  const page = await newPage(browser);
  await page.route('**/*', (route) => {
    const url = new URL(route.request().url());
    return ['127.0.0.1', 'localhost'].includes(url.hostname) || ['data:', 'blob:'].includes(url.protocol) ? route.continue() : route.abort();
  });
  await page.goto(`${stack.origin}/?layers=military,ais,bases`);
  return page;
}

const drawn = (page, ids) => page.waitForFunction((want) => {
  const have = (document.querySelector('.deckgl-map-wrapper')?.dataset.layersDrawn ?? '').split(',');
  return want.every((id) => have.includes(id));
}, ids, { timeout: 45_000 });

describe('military picture', () => {
  test('a surge: layers draw, the posture panel lists the theatres, the banner names the surge', async () => {
    const stack = await stackWith('surge');
    try {
      const page = await open(stack);
      await drawn(page, ['military-flights-layer', 'military-vessels-layer', 'ais-density-layer']);
      await page.waitForSelector('.critical-posture-banner .banner-headline', { timeout: 30_000 });
      const headline = await page.$eval('.critical-posture-banner .banner-headline', (el) => el.textContent);
      assert.match(headline, /Military Airlift Surge - Middle East \/ Persian Gulf|Critical military buildup - Iran Theater/);
      const rows = await page.$$eval('[data-panel="strategic-posture"] .posture-row', (els) => els.map((e) => e.dataset.theater));
      assert.equal(rows.length, 9);
      assert.equal(rows[0], 'iran-theater', 'the critical theatre is listed first');
      assert.deepEqual(page.errors.filter((e) => !/Failed to load resource|net::ERR/.test(e)), []);
      await page.close();
    } finally {
      await stack.stop();
    }
  });

  test('a busy civilian sky: no military aircraft drawn and no banner', async () => {
    const stack = await stackWith('civilian');
    try {
      const page = await open(stack);
      await drawn(page, ['military-vessels-layer', 'ais-density-layer']);
      await page.waitForSelector('[data-panel="strategic-posture"] .posture-row', { timeout: 30_000 });
      const layers = await page.$eval('.deckgl-map-wrapper', (el) => el.dataset.layersDrawn ?? '');
      assert.ok(!layers.split(',').includes('military-flights-layer'), layers);
      assert.equal(await page.$('.critical-posture-banner'), null);
      await page.close();
    } finally {
      await stack.stop();
    }
  });
});
