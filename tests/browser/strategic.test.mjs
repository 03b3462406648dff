// "AI Strategic Posture" and "Strategic Risk Overview" in chromium against the real sidecar and the military
// fixtures (OpenSky, the AIS stream): both fill on start and again on a second refresh, and the second pass
// neither adds vessels twice nor moves the score. A just-started local API offers no strategic risk yet, so the
// risk panel shows its learning banner over live data.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { AIS_KEY, CLIENT_ID, CLIENT_SECRET, startMilitaryFixtures } from '../fixtures/military-fixtures.mjs';
import { launchBrowser, newPage, startInterfaceServer, startSidecar, UI_DIST } from './harness.mjs';

let fx;
let browser;
let stack;
before(async () => {
  fx = await startMilitaryFixtures();
  fx.setSky('surge');
  browser = await launchBrowser();
  const sidecar = await startSidecar({ env: {
    ORVANE_FETCH_ALLOW_ORIGINS: fx.origin, ORVANE_OPENSKY_BASE_URL: `${fx.origin}/api`, ORVANE_OPENSKY_TOKEN_URL: `${fx.origin}/auth/token`,
    ORVANE_AISSTREAM_URL: fx.wsUrl, ORVANE_FLEET_REPORT_FEED_URL: `${fx.origin}/fleet/feed`, ORVANE_AIS_SNAPSHOT_MS: '0',
    OPENSKY_CLIENT_ID: CLIENT_ID, OPENSKY_CLIENT_SECRET: CLIENT_SECRET, AISSTREAM_API_KEY: AIS_KEY, WINGBITS_API_KEY: '',
  } });
  await sidecar.request('/api/ais-snapshot');
  await new Promise((r) => setTimeout(r, 500));
  const web = await startInterfaceServer({ sidecar, root: process.env.ORVANE_UI_DIST ?? UI_DIST });
  stack = { origin: web.origin, async stop() { await web.close(); await sidecar.stop(); } };
});
after(async () => {
  await browser?.close();
  await stack?.stop();
  await fx?.close();
});

const POSTURE = '[data-panel="strategic-posture"]';
const RISK = '[data-panel="strategic-risk"]';

function postureRows(page) {
  return page.$$eval(`${POSTURE} .posture-row`, (rows) => rows.map((r) => `${r.dataset.theater}:${r.textContent.replace(/\s+/g, ' ').trim()}`));
}

describe('strategic panels', () => {
  test('posture and risk fill from fixture data, and a second refresh gives the same picture', async () => {
    const page = await newPage(browser);
    await page.route('**/*', (route) => {
      const url = new URL(route.request().url());
      return ['127.0.0.1', 'localhost'].includes(url.hostname) || ['data:', 'blob:'].includes(url.protocol) ? route.continue() : route.abort();
    });
    await page.goto(`${stack.origin}/?layers=military,ais`);
    await page.waitForSelector(`${POSTURE} .posture-row.expanded.level-critical`, { timeout: 45_000 });
    await page.waitForSelector(`${RISK} .risk-score`, { timeout: 45_000 });

    const first = await postureRows(page);
    assert.equal(first.length, 9);
    assert.match(first[0], /^iran-theater:.*CRIT/);
    assert.match(first[0], /STRIKE/, 'two tankers, an AWACS and eight fighters over the Gulf');
    const iranSea = await page.$eval(`${POSTURE} .posture-row[data-theater="iran-theater"] .posture-sea`, (el) => el.textContent);
    const firstScore = Number(await page.$eval(`${RISK} .risk-score`, (el) => el.textContent));
    assert.ok(firstScore > 0 && firstScore <= 100, String(firstScore));
    // a just-started local API has no strategic risk of its own yet, so the page keeps learning on live data
    assert.match(await page.$eval(`${RISK} .panel-data-badge`, (el) => el.className), /live/);
    assert.match(await page.$eval(`${RISK} .risk-learning`, (el) => el.textContent), /Learning Mode - 1[45]m until reliable/);
    const topRisks = await page.$eval(`${RISK} .risk-top`, (el) => el.textContent);
    assert.ok(topRisks.length > 0);

    // second cycle: both panels refresh from the same data
    await page.click(`${POSTURE} .posture-refresh`);
    await page.click(`${RISK} .risk-refresh`);
    await page.waitForTimeout(1500);
    assert.deepEqual(await postureRows(page), first, 'the second augmentation adds no vessel twice');
    assert.equal(await page.$eval(`${POSTURE} .posture-row[data-theater="iran-theater"] .posture-sea`, (el) => el.textContent), iranSea);
    // the analyses may still take in data that arrived since the first pass (instability, convergences), so the
    // risk is compared across two refreshes of unchanged inputs: a refresh itself adds nothing
    const secondScore = Number(await page.$eval(`${RISK} .risk-score`, (el) => el.textContent));
    assert.ok(secondScore > 0 && secondScore <= 100, String(secondScore));
    await page.click(`${RISK} .risk-refresh`);
    await page.waitForTimeout(1500);
    assert.equal(Number(await page.$eval(`${RISK} .risk-score`, (el) => el.textContent)), secondScore);

    assert.deepEqual(page.errors.filter((e) => !/Failed to load resource|net::ERR/.test(e)), []);
    await page.close();
  });
});
