// The map in the built interface, in chromium with software WebGL: the local basemap with no network, layer
// toggles remembered across reloads, view presets, country highlight, WebGL context loss, the SVG fallback.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { UI_DIST, launchBrowser, newPage, startInterfaceServer, startSidecar } from './harness.mjs';

let stack;
let browser;
before(async () => {
  // ORVANE_UI_DIST lets a developer test a bundle built elsewhere while build/ui-dist is being rebuilt
  const sidecar = await startSidecar();
  const web = await startInterfaceServer({ sidecar, root: process.env.ORVANE_UI_DIST ?? UI_DIST });
  stack = { origin: web.origin, async stop() { await web.close(); await sidecar.stop(); } };
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await stack?.stop();
});

const MAP = '.deckgl-map-wrapper';
const REMOTE_MAP_ASSET = /\.pbf|glyphs|sprite|tiles?\/|style\.json|basemaps|openstreetmap|cartocdn/i;

/** Opens the dashboard with every request leaving loopback refused and recorded. */
async function openMap(query = '', { initScript } = {}) {
  const page = await newPage(browser);
  page.external = [];
  await page.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (['127.0.0.1', 'localhost', '[::1]'].includes(url.hostname) || url.protocol === 'data:' || url.protocol === 'blob:') return route.continue();
    page.external.push(url.href);
    return route.abort();
  });
  if (initScript) await page.addInitScript(initScript);
  await page.goto(`${stack.origin}/${query}`);
  return page;
}

const drawnLayers = (page) => page.$eval(MAP, (el) => (el.dataset.layersDrawn ?? '').split(',').filter(Boolean));

/** Distinct colours (5 bits a channel) in a screenshot of the map, counted by the page itself. */
async function mapColours(page) {
  // the middle of the map, clear of the toggles, zoom buttons and legend along the edges
  const clip = await page.$eval('#mapContainer', (el) => {
    const r = el.getBoundingClientRect();
    return { x: r.x + r.width * 0.35, y: r.y + r.height * 0.25, width: r.width * 0.4, height: r.height * 0.5 };
  });
  const png = (await page.screenshot({ clip })).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 200;
    c.height = 100;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, c.width, c.height);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add(`${px[i] >> 3},${px[i + 1] >> 3},${px[i + 2] >> 3}`);
    return seen.size;
  }, png);
}

async function waitForLayer(page, id, present = true) {
  await page.waitForFunction(([sel, layer, want]) => {
    const ids = (document.querySelector(sel)?.dataset.layersDrawn ?? '').split(',');
    return ids.includes(layer) === want;
  }, [MAP, id, present], { timeout: 60000 });
}

describe('WebGL map', () => {
  // one page for the sequence: software WebGL compiles its shaders slowly on the first load
  let page;
  before(async () => {
    page = await openMap();
    await page.waitForSelector(`${MAP}[data-map-ready="1"]`, { timeout: 90000 });
  });
  after(async () => { await page?.close(); });

  test('draws the local basemap and the default layers with no network', async (t) => {
    await waitForLayer(page, 'hotspots-layer');
    const colours = await mapColours(page);
    t.diagnostic(`${colours} colours in the middle of the map`);
    // background and graticule alone give a handful; land, borders and markers many more
    assert.ok(colours >= 40, `the basemap shows land, water and markers (${colours} colours)`);
    assert.equal(await page.$eval('#mapContainer', (el) => el.classList.contains('deckgl-mode')), true);
    assert.deepEqual(page.external.filter((u) => REMOTE_MAP_ASSET.test(u)), []);
    assert.deepEqual(page.errors.filter((e) => /map|deck|maplibre|webgl/i.test(e)), []);
  });

  test('a layer toggle shows and hides its features and is remembered across a reload', async () => {
    const box = '.layer-toggle[data-layer="cables"] input';
    assert.equal(await page.isChecked(box), false);
    await page.click(box);
    await waitForLayer(page, 'cables-layer');
    assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('orvane-layers')).cables), true);

    await page.reload();
    await page.waitForSelector(`${MAP}[data-map-ready="1"]`, { timeout: 90000 });
    assert.equal(await page.isChecked(box), true);
    await waitForLayer(page, 'cables-layer');

    await page.click(box);
    await waitForLayer(page, 'cables-layer', false);
    assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('orvane-layers')).cables), false);
  });

  test('a view preset moves the camera, and the page address follows', async () => {
    await page.selectOption('.map-view-select', 'eu');
    await page.waitForFunction(() => {
      const p = new URLSearchParams(location.search);
      return Math.abs(Number(p.get('lat')) - 50) < 0.5 && Math.abs(Number(p.get('lon')) - 15) < 0.5;
    }, null, { timeout: 30000 });
    const zoom = await page.evaluate(() => Number(new URLSearchParams(location.search).get('zoom')));
    assert.ok(Math.abs(zoom - 3.5) < 0.1, `zoom ${zoom}`);
  });

  test('clicking a country highlights it', async () => {
    await page.selectOption('.map-view-select', 'latam');
    await page.waitForFunction(() => Math.abs(Number(new URLSearchParams(location.search).get('lon')) + 60) < 0.5, null, { timeout: 30000 });
    const box = await page.$eval('.deckgl-basemap', (el) => { const r = el.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
    await page.mouse.click(box.x, box.y);
    await page.waitForFunction((sel) => document.querySelector(sel)?.dataset.highlightCountry === 'BR', MAP, { timeout: 15000 });
  });

  test('follows the colour theme live, keeping its layers', async () => {
    const before = await drawnLayers(page);
    await page.click('#themeToggle');
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'light');
    await page.waitForTimeout(2000);
    assert.deepEqual(await drawnLayers(page), before);
    assert.ok(await mapColours(page) >= 40, 'the light basemap draws');
    await page.click('#themeToggle');
    await page.waitForFunction(() => document.documentElement.dataset.theme !== 'light');
    assert.deepEqual(page.errors.filter((e) => /map|deck|maplibre|style/i.test(e)), []);
  });

  test('recovers from a lost WebGL context and draws again', async (t) => {
    await page.evaluate(() => {
      const gl = document.querySelector('.deckgl-basemap canvas').getContext('webgl2');
      window.__loseContext = gl.getExtension('WEBGL_lose_context');
      window.__loseContext.loseContext();
    });
    await page.waitForFunction((sel) => document.querySelector(sel)?.dataset.contextLost === '1', MAP, { timeout: 15000 });
    await page.evaluate(() => window.__loseContext.restoreContext());
    await page.waitForFunction((sel) => document.querySelector(sel)?.dataset.contextRestored === '1', MAP, { timeout: 30000 });
    // the overlay was rebuilt: a layer switched on now draws, and the map is not blank
    await page.click('.layer-toggle[data-layer="cables"] input');
    await waitForLayer(page, 'cables-layer');
    await page.waitForTimeout(1000);
    const colours = await mapColours(page);
    t.diagnostic(`${colours} colours after the restore`);
    assert.ok(colours >= 40, `the map draws again after the context came back (${colours} colours)`);
    assert.deepEqual(page.errors.filter((e) => /Render error|context/i.test(e)), []);
  });
});

describe('SVG map', () => {
  test('draws the world when WebGL is unavailable', async () => {
    const page = await openMap('', {
      initScript: () => {
        const original = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return /webgl/.test(String(type)) ? null : original.call(this, type, ...rest);
        };
      },
    });
    await page.waitForSelector('.svg-map-viewport[data-map-ready="1"]', { timeout: 60000 });
    assert.equal(await page.$eval('#mapContainer', (el) => el.classList.contains('svg-mode')), true);
    const countries = await page.$$eval('.svg-country', (paths) => paths.filter((p) => (p.getAttribute('d') ?? '').length > 10).length);
    assert.ok(countries > 200, `country shapes: ${countries}`);
    await page.waitForSelector('.svg-marker.svg-hotspot');
    // toggles work here too
    await page.click('.layer-toggle[data-layer="cables"] input');
    await page.waitForSelector('.svg-cable');
    assert.deepEqual(page.external.filter((u) => REMOTE_MAP_ASSET.test(u)), []);
    await page.close();
  });
});
