// The hazard panels and map layers in the built interface, in chromium, with a real sidecar whose hazard
// providers all point at the loopback fixture server: every layer of the world variant draws from fixture
// data, every hazard panel fills, upstream text stays text, and the technology variant's status and event
// panels fill as well.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { hazardEnv, startHazardFixture } from '../fixtures/hazard-fixture-server.mjs';
import { launchBrowser, newPage, startStack } from './harness.mjs';

const LAYERS = ['flights', 'natural', 'fires', 'weather', 'outages', 'protests', 'gpsJamming', 'ucdpEvents', 'displacement', 'climate', 'techEvents', 'iranAttacks'];
const DRAWN = [
  'flight-delays-layer', 'earthquakes-layer', 'natural-events-layer', 'fires-layer', 'weather-layer', 'outages-layer', 'protest-clusters-layer', 'gps-jamming-layer',
  'ucdp-events-layer', 'displacement-arcs-layer', 'climate-heatmap-layer', 'iran-events-layer',
];

let fixture;
let stack;
let browser;
before(async () => {
  fixture = await startHazardFixture();
  stack = await startStack({ sidecarEnv: { ...hazardEnv(fixture), ORVANE_FETCH_ALLOW_ORIGINS: fixture.origin } });
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await stack?.stop();
  await fixture?.close();
});

async function waitForLayers(page, want) {
  await page.waitForFunction((ids) => {
    const drawn = (document.querySelector('.deckgl-map-wrapper')?.dataset.layersDrawn ?? '').split(',');
    return ids.every((id) => drawn.includes(id));
  }, want, { timeout: 60_000 }).catch(() => {});
  const drawn = await page.$eval('.deckgl-map-wrapper', (el) => (el.dataset.layersDrawn ?? '').split(','));
  assert.deepEqual(want.filter((id) => !drawn.includes(id)), [], `drawn: ${drawn.join(',')}`);
}

async function open(query, variant) {
  const page = await newPage(browser);
  await page.route('**/*', (route) => {
    const url = new URL(route.request().url());
    return ['127.0.0.1', 'localhost'].includes(url.hostname) || ['data:', 'blob:'].includes(url.protocol) ? route.continue() : route.abort();
  });
  if (variant) await page.addInitScript((v) => { if (window === window.top) localStorage.setItem('orvane-variant', v); }, variant);
  page.alerts = [];
  page.on('dialog', (d) => { page.alerts.push(d.message()); void d.dismiss(); });
  await page.goto(`${stack.origin}/${query}`);
  return page;
}

const panelText = (page, id) => page.$eval(`[data-panel="${id}"] .panel-content`, (el) => el.textContent ?? '');
async function waitForPanel(page, id, pattern, timeout = 30_000) {
  // Panel modules load when their panel comes into view.
  await page.locator(`[data-panel="${id}"]`).scrollIntoViewIfNeeded({ timeout });
  await page.waitForFunction(([sel, src]) => new RegExp(src).test(document.querySelector(sel)?.textContent ?? ''),
    [`[data-panel="${id}"] .panel-content`, pattern.source], { timeout });
}

describe('world variant', () => {
  let page;
  before(async () => {
    page = await open(`?view=global&zoom=2&timeRange=7d&layers=${LAYERS.join(',')}`);
  });
  after(async () => page?.context().close());

  test('every hazard layer draws from fixture data', async () => {
    await waitForLayers(page, DRAWN);
  });

  test('the cyber-threat layer: off at start, no toggle in the layer list; the palette command switches it on and it draws', async () => {
    assert.deepEqual(await page.evaluate(() => (document.querySelector('.deckgl-map-wrapper')?.dataset.layersDrawn ?? '').split(',').includes('cyber-threats-layer')), false);
    await page.waitForSelector('[data-layer="cyberThreats"]', { state: 'attached' });
    assert.equal(await page.$eval('[data-layer="cyberThreats"]', (el) => getComputedStyle(el).display), 'none', 'the toggle stays hidden in every variant');
    await page.keyboard.press('Control+k');
    await page.waitForSelector('.search-overlay .search-input');
    await page.keyboard.type('cyber');
    await page.waitForSelector('.search-command[data-command="layer:cyber"]');
    const entries = await page.$$eval('.search-item', (els) => els.map((el) => el.dataset.id ?? el.dataset.command));
    for (let i = 0; i < entries.indexOf('layer:cyber'); i++) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await waitForLayers(page, ['cyber-threats-layer']);
    assert.match(await page.evaluate(() => location.search), /cyberThreats/);
  });

  test('each fire load records its count with the temporal baseline', async () => {
    const sampled = async () => (await stack.sidecar.request('/api/infrastructure/v1/get-temporal-baseline?type=satellite_fires&region=global&count=3')).json?.baseline?.sampleCount ?? 0;
    const deadline = Date.now() + 30_000;
    while (await sampled() < 1 && Date.now() < deadline) await new Promise((r) => setTimeout(r, 250));
    assert.ok(await sampled() >= 1, 'no satellite_fires sample reached the baseline');
  });

  test('the conflict, humanitarian and OSINT panels fill; upstream markup stays text', async () => {
    await waitForPanel(page, 'satellite-fires', /Europe/);
    assert.match(await panelText(page, 'satellite-fires'), /NASA FIRMS \(VIIRS SNPP\)/);
    await waitForPanel(page, 'ucdp-events', /Sudan/);
    assert.match(await panelText(page, 'ucdp-events'), /Government of Sudan vs RSF/);
    await waitForPanel(page, 'displacement', /Syrian Arab Rep\./);
    assert.match(await panelText(page, 'displacement'), /CRISIS/);
    await waitForPanel(page, 'climate', /Ukraine/);
    assert.match(await panelText(page, 'climate'), /\+6\.\d°C/);
    await waitForPanel(page, 'population-exposure', /affected/);
    await waitForPanel(page, 'oref-sirens', /active siren/);
    assert.match(await panelText(page, 'oref-sirens'), /waves/);
    assert.match(await panelText(page, 'oref-sirens'), /Rocket and missile fire/, 'Hebrew titles in their English form');
    await waitForPanel(page, 'oref-sirens', /Sderot, Netivot/).catch(async () => assert.fail(`area names not in English: ${await panelText(page, 'oref-sirens')}`));
    await waitForPanel(page, 'telegram-intel', /Air defence active/);
    assert.match(await panelText(page, 'telegram-intel'), /<script>alert\(1\)<\/script>/, 'shown as text');
    assert.equal(await page.$$eval('[data-panel="telegram-intel"] script', (s) => s.length), 0);
    assert.deepEqual(page.alerts, []);
  });

  test('clicking a UCDP row centres the map there', async () => {
    await page.click('[data-panel="ucdp-events"] .ucdp-row');
    await page.waitForFunction(() => /lat=1[35]\./.test(location.search), null, { timeout: 10_000 }).catch(() => {});
    assert.match(await page.evaluate(() => location.search), /lat=1[35]\./);
  });
});

describe('technology variant', () => {
  test('the service status and tech event panels fill, the events layer draws; a failed page is not "operational"', async () => {
    const page = await open('?view=global&zoom=2&layers=techEvents,natural', 'tech');
    try {
      await waitForPanel(page, 'service-status', /GitHub/);
      const status = await panelText(page, 'service-status');
      assert.match(status, /DEGRADED/);
      assert.match(status, /UNKNOWN/);
      assert.doesNotMatch(status, /All services operational/);
      await waitForPanel(page, 'events', /Cloud Summit, Europe/);
      assert.match(await panelText(page, 'events'), /TODAY/, 'the event under way today is shown as today');
      await waitForLayers(page, ['tech-event-clusters-layer', 'earthquakes-layer']);
    } finally {
      await page.context().close();
    }
  });
});

describe('positive variant', () => {
  test('the giving panel fills from the giving summary, with its figures and honest data lag', async () => {
    const page = await open('', 'happy');
    try {
      await waitForPanel(page, 'giving', /Official development aid/);
      const text = await panelText(page, 'giving');
      assert.match(text, /\$\d+\.\dbn \(20\d\d\)/, text);
      assert.doesNotMatch(text, /NaN|undefined/);
    } finally {
      await page.context().close();
    }
  });
});
