// Every map layer in the built interface, in chromium with software WebGL, against the real sidecar whose
// hazard and military providers point at the loopback fixtures: each variant's toggles switch their layers on
// and the layers draw; in the world variant each default layer, drawn alone, changes the picture against the
// bare basemap, and a screenshot with all of them is kept. Which object a click picks is not checked here
// (WebGL picking under software GL is unreliable): the pop-up routing is shared with the SVG map and tested
// there (map-popups.test.mjs).
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, newPage } from './harness.mjs';
import { startLiveStack } from './live-fixtures.mjs';
import { GOOD_NEWS, goodNewsCatalogue, startLiveIntelFixtures } from '../fixtures/live-intel-fixtures.mjs';

const MAP = '.deckgl-map-wrapper';
const ARTIFACTS = process.env.ORVANE_TEST_ARTIFACTS ?? join(tmpdir(), 'orvane-map-layers');

/** The layer id each toggle must bring onto the map with the fixture data. */
const FULL = {
  iranAttacks: 'iran-events-layer', hotspots: 'hotspots-layer', conflicts: 'conflict-zones-layer', bases: 'bases-layer', nuclear: 'nuclear-layer',
  irradiators: 'irradiators-layer', spaceports: 'spaceports-layer', cables: 'cables-layer', pipelines: 'pipelines-layer',
  datacenters: 'datacenter-clusters-layer', military: 'military-vessels-layer', ais: 'ports-layer', tradeRoutes: 'trade-routes-layer',
  flights: 'flight-delays-layer', protests: 'protest-clusters-layer', ucdpEvents: 'ucdp-events-layer', displacement: 'displacement-arcs-layer',
  climate: 'climate-heatmap-layer', weather: 'weather-layer', outages: 'outages-layer', cyberThreats: 'cyber-threats-layer',
  natural: 'earthquakes-layer', fires: 'fires-layer', waterways: 'waterways-layer', economic: 'economic-centers-layer', minerals: 'minerals-layer',
  gpsJamming: 'gps-jamming-layer', dayNight: 'day-night-layer',
};
const TECH = {
  startupHubs: 'startup-hubs-layer', techHQs: 'tech-hq-clusters-layer', accelerators: 'accelerators-layer', cloudRegions: 'cloud-regions-layer',
  datacenters: 'datacenter-clusters-layer', techEvents: 'tech-event-clusters-layer', cables: 'cables-layer', outages: 'outages-layer',
};
const FINANCE = {
  stockExchanges: 'stock-exchanges-layer', financialCenters: 'financial-centers-layer', centralBanks: 'central-banks-layer',
  commodityHubs: 'commodity-hubs-layer', gulfInvestments: 'gulf-investments-layer', tradeRoutes: 'trade-routes-layer', pipelines: 'pipelines-layer',
};
const HAPPY = { happiness: 'happiness-choropleth-layer', speciesRecovery: 'species-recovery-layer', renewableInstallations: 'renewable-installations-layer' };
/** The world variant's layers on by default on a wide screen (sanctions draws nothing of its own). */
const FULL_DEFAULTS = ['iranAttacks', 'conflicts', 'bases', 'hotspots', 'nuclear', 'weather', 'economic', 'waterways', 'outages', 'military', 'natural'];

let stack;
let browser;
before(async () => {
  mkdirSync(ARTIFACTS, { recursive: true });
  stack = await startLiveStack();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await stack?.stop();
});

async function open(query, variant, origin = stack.origin) {
  const page = await newPage(browser);
  await page.route('**/*', (route) => {
    const url = new URL(route.request().url());
    return ['127.0.0.1', 'localhost'].includes(url.hostname) || ['data:', 'blob:'].includes(url.protocol) ? route.continue() : route.abort();
  });
  if (variant) await page.addInitScript((v) => { if (window === window.top && !sessionStorage.getItem('variant-set')) { localStorage.setItem('orvane-variant', v); sessionStorage.setItem('variant-set', '1'); } }, variant);
  await page.goto(`${origin}/${query}`);
  await page.waitForSelector(`${MAP}[data-map-ready="1"]`, { timeout: 120_000 });
  return page;
}

const drawnLayers = (page) => page.$eval(MAP, (el) => (el.dataset.layersDrawn ?? '').split(',').filter(Boolean));

async function setToggles(page, keys, on) {
  for (const key of keys) {
    await page.$eval(`.layer-toggle[data-layer="${key}"] input`, (box, want) => { if (box.checked !== want) box.click(); }, on);
  }
}

async function waitDrawn(page, ids, timeout = 60_000) {
  await page.waitForFunction((want) => {
    const have = (document.querySelector('.deckgl-map-wrapper')?.dataset.layersDrawn ?? '').split(',');
    return want.every((id) => have.includes(id));
  }, ids, { timeout }).catch(() => {});
  const drawn = await drawnLayers(page);
  assert.deepEqual(ids.filter((id) => !drawn.includes(id)), [], `drawn: ${drawn.join(',')}`);
}

async function everyToggleDraws(page, table) {
  // off first: switching a layer on is what asks for its data
  await setToggles(page, Object.keys(table), false);
  await setToggles(page, Object.keys(table), true);
  await waitDrawn(page, Object.values(table));
  const rows = await page.$$eval('.layer-toggle', (els) => els.map((el) => ({ key: el.dataset.layer, checked: el.querySelector('input').checked })));
  for (const key of Object.keys(table)) assert.ok(rows.find((r) => r.key === key)?.checked, `${key} ticked`);
}

/** The map's pixels as RGBA, decoded in the page from a screenshot of the map area. */
async function mapPixels(page, file) {
  // two frames so the latest layer list is on screen
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const clip = await page.$eval(MAP, (el) => { const r = el.getBoundingClientRect(); return { x: r.x, y: r.y, width: Math.min(r.width, 1200), height: Math.min(r.height, 600) }; });
  const png = await page.screenshot({ clip, ...(file ? { path: join(ARTIFACTS, file) } : {}) });
  const b64 = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let out = '';
    for (let i = 0; i < px.length; i += 0x8000) out += String.fromCharCode(...px.subarray(i, i + 0x8000));
    return btoa(out);
  }, png.toString('base64'));
  return Buffer.from(b64, 'base64');
}

/** Pixels that differ clearly between two screenshots of the same size. */
function changedPixels(a, b) {
  let n = 0;
  for (let i = 0; i < Math.min(a.length, b.length); i += 4) {
    if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 60) n++;
  }
  return n;
}

describe('every layer toggles on and draws', () => {
  test('world variant, with hazard and military fixture data', async () => {
    const page = await open('?view=mena&timeRange=all');
    // irradiators draw from zoom 4
    await page.click('.map-zoom-controls button');
    await page.waitForTimeout(600);
    await everyToggleDraws(page, FULL);
    await page.close();
  });

  test('technology variant', async () => {
    const page = await open('?view=global&timeRange=all', 'tech');
    await everyToggleDraws(page, TECH);
    await page.close();
  });

  test('finance variant', async () => {
    const page = await open('?view=mena&zoom=3&timeRange=all', 'finance');
    await everyToggleDraws(page, FINANCE);
    await page.close();
  });

  test('positive-news variant: the bundled datasets draw, and the good-news feeds place positive events and acts of kindness', async () => {
    // its own stack: the sidecar reads a feed list with only the fixture's good-news feeds
    const good = await startLiveIntelFixtures(GOOD_NEWS);
    const dir = mkdtempSync(join(tmpdir(), 'orvane-good-news-'));
    writeFileSync(join(dir, 'catalogue.json'), JSON.stringify(goodNewsCatalogue(good.origin)));
    const happy = await startLiveStack({ env: {
      ORVANE_FEED_CATALOGUE: join(dir, 'catalogue.json'), ORVANE_FETCH_ALLOW_ORIGINS: good.origin, ORVANE_DIGEST_BUDGET_MS: '2500', ORVANE_FEED_TIMEOUT_MS: '2000',
    } });
    try {
      const page = await open('?view=global&timeRange=all', 'happy', happy.origin);
      await everyToggleDraws(page, { ...HAPPY, positiveEvents: 'positive-events-layer', kindness: 'kindness-layer' });
      const states = await page.$$eval('.layer-toggle', (els) => Object.fromEntries(els.map((el) => [el.dataset.layer, el.className])));
      for (const key of ['happiness', 'positiveEvents', 'kindness']) {
        assert.match(states[key], /active/, key);
        assert.doesNotMatch(states[key], /not-ready/, key);
      }
      await page.close();
    } finally {
      await happy.stop();
      await good.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe('screenshots of the world variant', () => {
  test('each default layer, drawn alone, shows on the map; all of them together are kept as a picture', async () => {
    const page = await open('?view=mena&zoom=3.5&timeRange=all&layers=none');
    await setToggles(page, FULL_DEFAULTS, false);
    await page.waitForFunction(() => (document.querySelector('.deckgl-map-wrapper')?.dataset.layersDrawn ?? '') === '' ||
      !/layer/.test(document.querySelector('.deckgl-map-wrapper')?.dataset.layersDrawn ?? ''), null, { timeout: 10_000 }).catch(() => {});
    // each layer is looked at where its fixture data lies (the weather alerts are American)
    const viewOf = (key) => (key === 'weather' ? 'america' : 'mena');
    const bare = {};
    const blank = [];
    for (const key of FULL_DEFAULTS) {
      const view = viewOf(key);
      if (!bare[view]) {
        await page.selectOption('.map-view-select', view);
        await page.waitForTimeout(1500); // the camera flies for a second
        bare[view] = await mapPixels(page, `basemap-${view}.png`);
      }
      if (view !== 'mena') { await page.selectOption('.map-view-select', view); await page.waitForTimeout(1500); }
      await setToggles(page, [key], true);
      await waitDrawn(page, [FULL[key]]);
      const alone = await mapPixels(page, `layer-${key}.png`);
      if (changedPixels(bare[view], alone) < 40) blank.push(key);
      await setToggles(page, [key], false);
      if (view !== 'mena') { await page.selectOption('.map-view-select', 'mena'); await page.waitForTimeout(1500); }
    }
    assert.deepEqual(blank, [], 'layers that drew nothing visible');
    await setToggles(page, FULL_DEFAULTS, true);
    await waitDrawn(page, FULL_DEFAULTS.map((k) => FULL[k]));
    const all = await mapPixels(page, 'full-variant-default-layers.png');
    assert.ok(changedPixels(bare.mena, all) > 2000, 'the default layers together cover a good part of the map');
    await page.close();
  });
});
