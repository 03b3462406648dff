// Map pop-ups in the built interface, in chromium on the SVG map (WebGL refused, so markers are DOM elements
// and a click lands on a known object), with the live layers drawn from the hazard and military loopback
// fixtures: each kind with a marker opens from a click on it, shows its card inside the window, and closes on
// Escape, on a click outside it and on its × button; a click inside keeps it open.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { launchBrowser, newPage } from './harness.mjs';
import { startLiveStack } from './live-fixtures.mjs';

let stack;
let browser;
before(async () => {
  stack = await startLiveStack();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await stack?.stop();
});

async function openSvgMap(variant, query = '') {
  const page = await newPage(browser);
  if (variant) await page.addInitScript((v) => { if (window === window.top) localStorage.setItem('orvane-variant', v); }, variant);
  await page.route('**/*', (route) => {
    const url = new URL(route.request().url());
    return ['127.0.0.1', 'localhost', '[::1]'].includes(url.hostname) || ['data:', 'blob:'].includes(url.protocol) ? route.continue() : route.abort();
  });
  await page.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return /webgl/.test(String(type)) ? null : original.call(this, type, ...rest);
    };
  });
  await page.goto(`${stack.origin}/${query}`);
  await page.waitForSelector('.svg-map-viewport[data-map-ready="1"]', { timeout: 60000 });
  return page;
}

/** Presses and releases the mouse on the first drawn marker of the class, as a click on it does. */
async function clickMarker(page, cls) {
  const ok = await page.evaluate((selector) => {
    const marker = [...document.querySelectorAll(selector)].find((m) => m.getBoundingClientRect().width > 0 && getComputedStyle(m).visibility !== 'hidden');
    if (!marker) return false;
    const r = marker.getBoundingClientRect();
    const at = { bubbles: true, button: 0, clientX: r.x + r.width / 2, clientY: r.y + r.height / 2 };
    marker.dispatchEvent(new MouseEvent('mousedown', at));
    marker.dispatchEvent(new MouseEvent('mouseup', at));
    return true;
  }, `.svg-marker.${cls}`);
  assert.ok(ok, `a drawn ${cls} marker`);
}

const popupOpen = (page) => page.$$eval('.map-popup', (els) => els.length);

async function clickOutside(page) {
  const box = await page.$eval('.map-popup', (el) => el.getBoundingClientRect().toJSON());
  // a point off the popup and off the map, so the click opens nothing else
  const spot = await page.evaluate((b) => {
    for (let y = 5; y < innerHeight; y += 20) for (let x = 5; x < innerWidth; x += 20) {
      if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) continue;
      const el = document.elementFromPoint(x, y);
      if (el && !el.closest('#mapContainer, button, a, input, select, [role="button"]')) return { x, y };
    }
    return null;
  }, box);
  assert.ok(spot, 'a harmless spot outside the pop-up');
  await page.mouse.click(spot.x, spot.y);
}

/** Each kind opens from a click on its marker, sits inside the window, and closes on Escape, outside click and ×. */
async function eachKindOpensAndCloses(page, layers, kinds) {
  for (const layer of layers) {
    // switched on by the user, a layer shows even below its zoom threshold (bases start at zoom 3); the cyber
    // threat toggle starts hidden, so the boxes are clicked from the page
    await page.waitForSelector(`.layer-toggle[data-layer="${layer}"] input`, { state: 'attached' });
    await page.$eval(`.layer-toggle[data-layer="${layer}"] input`, (box) => { if (box.checked) box.click(); box.click(); });
  }
  for (const [cls, kind] of kinds) {
    await page.waitForFunction((sel) => [...document.querySelectorAll(sel)].some((m) => m.getBoundingClientRect().width > 0 && getComputedStyle(m).visibility !== 'hidden'),
      `.svg-marker.${cls}`, { timeout: 30000 }).catch(() => assert.fail(`no drawn ${cls} marker`));
    await clickMarker(page, cls);
    const popup = await page.waitForSelector(`.map-popup.map-popup-${kind}`, { timeout: 5000 });
    const card = await popup.evaluate((el) => ({
      title: el.querySelector('.popup-title')?.textContent ?? '', badge: el.querySelector('.popup-badge')?.className ?? '',
      r: el.getBoundingClientRect().toJSON(), w: innerWidth, h: innerHeight,
    }));
    assert.ok(card.title.trim(), `${kind}: a title`);
    assert.match(card.badge, /^popup-badge \S+/, `${kind}: a badge`);
    assert.ok(card.r.left >= 10 && card.r.right <= card.w && card.r.top >= 0, `${kind}: inside the window ${JSON.stringify(card.r)}`);

    await page.waitForTimeout(50); // the close listeners arm a tick after opening
    await popup.click({ position: { x: 30, y: 60 } }); // inside: stays
    assert.equal(await popupOpen(page), 1, `${kind}: a click inside keeps it`);
    await page.keyboard.press('Escape');
    assert.equal(await popupOpen(page), 0, `${kind}: Escape closes it`);

    await clickMarker(page, cls);
    await page.waitForSelector(`.map-popup-${kind}`);
    await page.waitForTimeout(50);
    await clickOutside(page);
    assert.equal(await popupOpen(page), 0, `${kind}: an outside click closes it`);

    await clickMarker(page, cls);
    await page.waitForSelector(`.map-popup-${kind}`);
    await page.click('.map-popup .popup-close');
    assert.equal(await popupOpen(page), 0, `${kind}: × closes it`);
  }
}

describe('map pop-ups', () => {
  test('each kind opens from a click and closes on Escape, an outside click and ×', async () => {
    const page = await openSvgMap();
    await eachKindOpensAndCloses(page, ['hotspots', 'conflicts', 'bases', 'waterways', 'nuclear', 'irradiators', 'spaceports', 'economic', 'minerals', 'ais'], [
      ['svg-hotspot', 'hotspot'], ['svg-conflict-label', 'conflict'], ['svg-base', 'base'], ['svg-waterway', 'waterway'], ['svg-nuclear', 'nuclear'],
      ['svg-irradiator', 'irradiator'], ['svg-spaceport', 'spaceport'], ['svg-economic', 'economic'], ['svg-mineral', 'mineral'], ['svg-port', 'port'],
      ['svg-apt', 'apt'],
    ]);
    await page.close();
  });

  test('a hotspot pop-up fills its live block from the document search, or says the search failed', async () => {
    const page = await openSvgMap();
    const box = await page.waitForSelector('.layer-toggle[data-layer="hotspots"] input');
    if (!(await box.isChecked())) await box.click();
    await page.waitForSelector('.svg-marker.svg-hotspot');
    await clickMarker(page, 'svg-hotspot');
    await page.waitForFunction(() => {
      const body = document.querySelector('.map-popup-hotspot .live-intel-body')?.textContent ?? '';
      return body && body !== 'Loading global news...';
    }, null, { timeout: 30000 });
    const text = await page.$eval('.map-popup-hotspot .hotspot-live-intel', (el) => el.textContent);
    assert.match(text, /^Live Intelligence(Error|No recent global coverage|.+ago)/);
    await page.close();
  });

  test('the live feeds open their pop-ups', async () => {
    const page = await openSvgMap(undefined, '?timeRange=all');
    await eachKindOpensAndCloses(page, ['protests', 'flights', 'iranAttacks', 'cyberThreats', 'outages', 'weather', 'natural', 'military', 'cables', 'gpsJamming'], [
      ['svg-protest', 'protest'], ['svg-flight-delay', 'flight'], ['svg-iran-event', 'iranEvent'], ['svg-cyber', 'cyberThreat'], ['svg-outage', 'outage'],
      ['svg-weather', 'weather'], ['svg-quake', 'earthquake'], ['svg-natural-event', 'natEvent'], ['svg-military', 'militaryFlight'],
      ['svg-military-vessel', 'militaryVessel'], ['svg-cable-advisory', 'cable-advisory'], ['svg-repair-ship', 'repair-ship'],
    ]);
    await page.close();
  });

  test('technology places open their pop-ups', async () => {
    const page = await openSvgMap('tech');
    await eachKindOpensAndCloses(page, ['startupHubs', 'techHQs', 'accelerators', 'cloudRegions', 'datacenters', 'techEvents'], [
      ['svg-startup-hub', 'startupHub'], ['svg-tech-hq', 'techHQ'], ['svg-accelerator', 'accelerator'], ['svg-cloud-region', 'cloudRegion'],
      ['svg-datacenter', 'datacenter'], ['svg-tech-event', 'techEvent'],
    ]);
    await page.close();
  });

  test('finance places open their pop-ups', async () => {
    const page = await openSvgMap('finance');
    await eachKindOpensAndCloses(page, ['stockExchanges', 'financialCenters', 'centralBanks', 'commodityHubs'], [
      ['svg-stock-exchange', 'stockExchange'], ['svg-financial-center', 'financialCenter'], ['svg-central-bank', 'centralBank'], ['svg-commodity-hub', 'commodityHub'],
    ]);
    await page.close();
  });
});
