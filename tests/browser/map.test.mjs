// The map in the built interface, in chromium with software WebGL: the local basemap with no network, layer
// toggles remembered across reloads, view presets, country highlight, WebGL context loss, the SVG fallback.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { newPage, useStackAndBrowser } from './harness.mjs';

const session = useStackAndBrowser();

const MAP = '.deckgl-map-wrapper';
const REMOTE_MAP_ASSET = /\.pbf|glyphs|sprite|tiles?\/|style\.json|basemaps|openstreetmap|cartocdn/i;

/** Opens the dashboard with every request leaving loopback refused and recorded. */
async function openMap(query = '', { initScript } = {}) {
  const page = await newPage(session.browser);
  page.external = [];
  await page.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (['127.0.0.1', 'localhost', '[::1]'].includes(url.hostname) || url.protocol === 'data:' || url.protocol === 'blob:') return route.continue();
    page.external.push(url.href);
    return route.abort();
  });
  if (initScript) await page.addInitScript(initScript);
  await page.goto(`${session.stack.origin}/${query}`);
  return page;
}

const drawnLayers = (page) => page.$eval(MAP, (el) => (el.dataset.layersDrawn ?? '').split(',').filter(Boolean));

/** RGBA pixels of a screenshot of part of the page, optionally scaled, decoded by the page itself. */
async function screenshotPixels(page, clip, size = null) {
  const png = (await page.screenshot({ clip })).toString('base64');
  const b64 = await page.evaluate(async ([data, wanted]) => {
    const img = new Image();
    img.src = `data:image/png;base64,${data}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = wanted?.width ?? img.width;
    c.height = wanted?.height ?? img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, c.width, c.height);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let out = '';
    for (let i = 0; i < px.length; i += 0x8000) out += String.fromCharCode(...px.subarray(i, i + 0x8000));
    return btoa(out);
  }, [png, size]);
  return Buffer.from(b64, 'base64');
}

/** Distinct colours (5 bits a channel) in a screenshot of the middle of the map. */
async function mapColours(page) {
  // the middle of the map, clear of the toggles, zoom buttons and legend along the edges
  const clip = await page.$eval('#mapContainer', (el) => {
    const r = el.getBoundingClientRect();
    return { x: r.x + r.width * 0.35, y: r.y + r.height * 0.25, width: r.width * 0.4, height: r.height * 0.5 };
  });
  const px = await screenshotPixels(page, clip, { width: 200, height: 100 });
  const seen = new Set();
  for (let i = 0; i < px.length; i += 4) seen.add(`${px[i] >> 3},${px[i + 1] >> 3},${px[i + 2] >> 3}`);
  return seen.size;
}

/** Pixels of the cable colour (cyan over the dark basemap) in the map right of the toggle panel. */
async function cablePixels(page) {
  const clip = await page.$eval('#mapContainer', (el) => {
    const r = el.getBoundingClientRect();
    return { x: r.x + 210, y: r.y, width: r.width - 210, height: r.height };
  });
  const px = await screenshotPixels(page, clip);
  let n = 0;
  for (let i = 0; i < px.length; i += 4) if (px[i] < 60 && px[i + 1] > 100 && px[i + 2] > 130) n++;
  return n;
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
    // a layer handed to the overlay paints on one of the next frames, later on a busy start
    let colours = await mapColours(page);
    for (let tries = 0; colours < 40 && tries < 30; tries++) {
      await page.waitForTimeout(500);
      colours = await mapColours(page);
    }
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
    // The click also opened the country's brief over the map; closing it gives the map back.
    await page.waitForSelector('.country-brief-overlay:not([hidden]) .brief-name');
    assert.equal(await page.textContent('.brief-name'), 'Brazil');
    await page.keyboard.press('Escape');
    await page.waitForFunction((sel) => !document.querySelector(sel)?.dataset.highlightCountry, MAP, { timeout: 15000 });
  });

  test('asks for the bases in view when the layer is switched on, without waiting for a move', async () => {
    const box = '.layer-toggle[data-layer="bases"] input';
    if (await page.isChecked(box)) await page.click(box);
    await page.selectOption('.map-view-select', 'mena');
    await page.waitForFunction(() => Math.abs(Number(new URLSearchParams(location.search).get('lon')) - 45) < 0.5, null, { timeout: 30000 });
    const asked = [];
    const onRequest = (request) => { if (request.url().includes('/list-military-bases')) asked.push(request.url()); };
    page.on('request', onRequest);
    await page.waitForTimeout(1000);
    assert.deepEqual(asked, [], 'no bases are asked for while the layer is off');
    await page.click(box);
    await waitForLayer(page, 'bases-layer');
    const deadline = Date.now() + 10000;
    while (!asked.length && Date.now() < deadline) await page.waitForTimeout(100);
    page.off('request', onRequest);
    assert.equal(asked.length, 1, 'one request for the settled view');
  });

  test('stops drawing while the page is hidden or idle and catches up once on resume', async () => {
    const box = '.layer-toggle[data-layer="pipelines"] input';
    assert.equal(await page.isChecked(box), false);
    // the shell marks the page this way when hidden or idle; a scripted click sends no mouse-down, so the
    // shell's idle detection does not lift the pause
    await page.evaluate((sel) => {
      document.body.classList.add('animations-paused');
      document.querySelector(sel).click();
    }, box);
    await page.waitForTimeout(1500);
    assert.equal((await drawnLayers(page)).includes('pipelines-layer'), false, 'nothing is drawn while paused');
    await page.evaluate(() => document.body.classList.remove('animations-paused'));
    await waitForLayer(page, 'pipelines-layer');
    await page.click(box);
    await waitForLayer(page, 'pipelines-layer', false);
  });

  test('follows the colour theme live, keeping its layers', async () => {
    const before = await drawnLayers(page);
    await page.click('#themeToggle');
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'light');
    await page.waitForTimeout(2000);
    // services may still add layers meanwhile: every layer drawn before is drawn again
    const after = new Set(await drawnLayers(page));
    assert.deepEqual(before.filter((id) => !after.has(id)), []);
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
    const layersBefore = await drawnLayers(page);
    await page.evaluate(() => window.__loseContext.restoreContext());
    await page.waitForFunction(() => document.querySelector('#mapContainer')?.dataset.contextRestored === '1', null, { timeout: 30000 });
    await page.waitForSelector(`${MAP}[data-map-ready="1"]`, { timeout: 90000 });
    // a fresh map took over with the same layers; one switched on now draws, and its markers really show
    // (data still arriving from the services may add layers meanwhile: every layer drawn before draws again)
    await page.waitForFunction(([sel, want]) => {
      const drawn = new Set((document.querySelector(sel)?.dataset.layersDrawn ?? '').split(','));
      return want.every((id) => drawn.has(id));
    }, [MAP, layersBefore], { timeout: 30000 });
    assert.ok(await cablePixels(page) < 50, 'no cables before they are switched on');
    await page.click('.layer-toggle[data-layer="cables"] input');
    await waitForLayer(page, 'cables-layer');
    await page.waitForTimeout(1000);
    const cables = await cablePixels(page);
    t.diagnostic(`${cables} cable pixels after the restore`);
    assert.ok(cables > 300, `the overlay draws again after the context came back (${cables} cable pixels)`);
    assert.ok(await mapColours(page) >= 20, 'the basemap draws again');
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
    // a preset brings its region to the middle: the marker nearest the centre stands in Europe
    await page.selectOption('.map-view-select', 'eu');
    await page.waitForTimeout(300);
    const nearest = await page.evaluate(() => {
      const box = document.querySelector('#mapContainer').getBoundingClientRect();
      const [w, h] = [box.width, box.height];
      const scale = Math.min(w / (2 * Math.PI), h / ((128 * Math.PI) / 180)) * (Math.PI / 180); // px per degree
      let best = null;
      for (const m of document.querySelectorAll('.svg-marker')) {
        const r = m.getBoundingClientRect();
        if (!r.width) continue;
        const d = Math.hypot(r.x + r.width / 2 - (box.x + w / 2), r.y + r.height / 2 - (box.y + h / 2));
        if (!best || d < best.d) best = { d, lon: (parseFloat(m.style.left) - w / 2) / scale, lat: 8 - (parseFloat(m.style.top) - h / 2) / scale };
      }
      return best;
    });
    assert.ok(nearest && nearest.lon > -15 && nearest.lon < 45 && nearest.lat > 30 && nearest.lat < 65, `nearest marker at ${JSON.stringify(nearest)}`);
    assert.deepEqual(page.external.filter((u) => REMOTE_MAP_ASSET.test(u)), []);
    await page.close();
  });
});

describe('map engine that cannot load', () => {
  test('the dashboard still starts and the map area says what to do', async () => {
    const page = await newPage(session.browser);
    await page.route('**/assets/deckgl-map-*.js', (route) => route.abort());
    await page.goto(`${session.stack.origin}/`);
    await page.waitForFunction(() => document.documentElement.dataset.shellReady === 'true', null, { timeout: 60000 });
    const notice = await page.waitForSelector('#mapContainer .map-load-failed[role="alert"]', { timeout: 60000 });
    assert.match(await notice.textContent(), /could not be loaded.*Reload/);
    assert.ok(await page.$$eval('.panel', (panels) => panels.length) > 3, 'the panels are there');
    await page.close();
  });
});
