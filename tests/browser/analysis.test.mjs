// The analyses in the built interface, in chromium, over a real sidecar whose hazard providers answer from the
// loopback fixture server: the Country Instability panel fills and holds steady across refresh cycles, the
// findings badge and its alert history hold each finding once across those cycles, the Infrastructure
// Cascade panel analyses a chokepoint, and a country clicked on the map opens its brief with the instability detail. The
// first page's clock is driven forward so refreshes and the learning period pass.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { hazardEnv, startHazardFixture } from '../fixtures/hazard-fixture-server.mjs';
import { UI_DIST, launchBrowser, newPage, startInterfaceServer, startSidecar } from './harness.mjs';

let fixture;
let stack;
let browser;
let page;

before(async () => {
  fixture = await startHazardFixture();
  const sidecar = await startSidecar({ env: { ...hazardEnv(fixture), ORVANE_FETCH_ALLOW_ORIGINS: fixture.origin } });
  const web = await startInterfaceServer({ sidecar, root: process.env.ORVANE_UI_DIST ?? UI_DIST });
  stack = { origin: web.origin, async stop() { await web.close(); await sidecar.stop(); } };
  browser = await launchBrowser();
  page = await newPage(browser);
  await page.route('**/*', (route) => {
    const url = new URL(route.request().url());
    return ['127.0.0.1', 'localhost'].includes(url.hostname) || ['data:', 'blob:'].includes(url.protocol) ? route.continue() : route.abort();
  });
  page.on('dialog', (d) => void d.dismiss());
  await page.clock.install();
  await page.goto(`${stack.origin}/?view=global&zoom=2&timeRange=7d&layers=protests,outages,displacement,climate,gpsJamming`);
  await page.waitForSelector('html[data-shell-ready="true"]', { timeout: 30_000 });
});

/** Waits for a page condition, polled from here: the page's own timers follow its driven clock. */
async function until(condition, arg, timeout = 30_000) {
  const deadline = Date.now() + timeout;
  while (!(await page.evaluate(condition, arg))) {
    if (Date.now() > deadline) throw new Error(`timed out: ${condition}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}
after(async () => {
  await page?.context().close();
  await browser?.close();
  await stack?.stop();
  await fixture?.close();
});

const rows = () => page.$$eval('[data-panel="cii"] .cii-row', (els) => els.map((el) => ({
  code: el.dataset.code, score: el.querySelector('.cii-score')?.textContent, parts: el.querySelector('.cii-components')?.textContent,
})));

async function waitForRow(code, timeout = 60_000) {
  await page.waitForSelector(`[data-panel="cii"] .cii-row[data-code="${code}"]`, { timeout });
}

/** One refresh of the protest source: the layer off and on again reloads it (from the answer cache while fresh). */
async function refreshProtests() {
  const box = '.layer-toggle[data-layer="protests"] input';
  await page.click(box);
  await page.click(box);
  await tick();
}

/**
 * Lets the page's timers run in small steps (long lists are read in slices that yield on a timer, and each
 * step of the driven clock ends a slice), until `condition` holds or the steps run out.
 */
async function tick(steps = 30, condition = null) {
  for (let i = 0; i < steps; i++) {
    if (condition && (await page.evaluate(condition))) return;
    await page.clock.fastForward(100);
    await page.waitForTimeout(50);
  }
}

// The map's camera moves on animation frames, so the map tests use a page whose clock runs freely.
let plain;
describe('cascade and country detail', () => {
  before(async () => {
    plain = await newPage(browser);
    await plain.route('**/*', (route) => {
      const url = new URL(route.request().url());
      return ['127.0.0.1', 'localhost'].includes(url.hostname) || ['data:', 'blob:'].includes(url.protocol) ? route.continue() : route.abort();
    });
    await plain.goto(`${stack.origin}/?view=latam&timeRange=7d`);
    await plain.waitForSelector('html[data-shell-ready="true"]', { timeout: 30_000 });
  });
  after(() => plain?.context().close());

  test('the cascade panel analyses a closed Strait of Hormuz', async () => {
    const page = plain;
    const panel = '[data-panel="cascade"]';
    await page.$eval(panel, (el) => el.scrollIntoView()); // its module loads when it comes into view
    await page.waitForSelector(`${panel} .cascade-stats`, { timeout: 30_000 });
    // clicks through the DOM: the freshly opened page may still be busy starting its map
    await page.$eval(`${panel} [data-filter="chokepoint"]`, (el) => el.click());
    await page.$eval(`${panel} .cascade-select`, (el) => { el.value = 'chokepoint:hormuz_strait'; el.dispatchEvent(new Event('change')); });
    await page.$eval(`${panel} .cascade-analyze`, (el) => el.click());
    const japan = page.locator(`${panel} .cascade-country[data-code="JP"]`);
    await japan.waitFor({ timeout: 10_000 });
    assert.match(await japan.textContent(), /Japan.*high.*64% capacity/);
    assert.match(await page.textContent(`${panel} .cascade-heading`), /Countries Affected \(\d+\)/);
  });

  test('a country clicked on the map opens its instability detail', async () => {
    const page = plain;
    await page.waitForFunction(() => document.querySelector('.deckgl-map-wrapper')?.dataset.layersDrawn, null, { timeout: 30_000 });
    const box = await page.$eval('.deckgl-basemap', (el) => { el.scrollIntoView({ block: 'center' }); const r = el.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
    // the click opens the country brief, which carries the instability detail
    const detail = page.locator('.country-brief-overlay:not([hidden]) .brief-name');
    // the boundaries may still be loading: a click on empty map before that finds no country
    for (let attempt = 0; attempt < 5 && (await detail.count()) === 0; attempt++) {
      await page.mouse.click(box.x, box.y);
      await detail.waitFor({ timeout: 3000 }).catch(() => {});
    }
    await detail.waitFor({ timeout: 5000 });
    assert.equal(await detail.textContent(), 'Brazil');
    // scored when the feeds gave Brazil data, else said to be outside the tracked list
    const score = await page.$eval('.country-brief-overlay', (el) => el.querySelector('.brief-score-value, .brief-not-tracked')?.textContent ?? '');
    assert.match(score, /^\d+\/100$|^Not tracked/);
    assert.equal(await page.locator('.cii-detail').count(), 0, 'one dialog for one click');
    await page.click('.country-brief-overlay .brief-close');
    assert.equal(await detail.count(), 0);
    assert.deepEqual(page.errors.filter((e) => !/Failed to load resource|net::ERR/.test(e)), []);
  });
});

describe('instability and findings over refresh cycles', () => {
  test('the instability panel fills from the fixture feeds and stays the same over refresh cycles', async () => {
    await waitForRow('IR');
    await waitForRow('IQ');
    await page.clock.fastForward(1000);
    const first = await rows();
    assert.ok(first.length >= 5, JSON.stringify(first));
    for (let cycle = 0; cycle < 3; cycle++) {
      await refreshProtests();
      await page.clock.fastForward(1000);
      assert.deepEqual(await rows(), first, `cycle ${cycle}`);
    }
  });

  test('the findings badge sits first in the header and its history holds each alert once over refresh cycles', async () => {
    await page.waitForSelector('.header-right > .findings-badge:first-child', { timeout: 30_000 });
    await page.click('.findings-badge-btn');
    assert.match(await page.textContent('.findings-dropdown'), /Intelligence Findings/);
    const popups = '.findings-switch input';
    await page.$eval(popups, (el) => el.click());
    assert.equal(await page.evaluate(() => localStorage.getItem('ov-alert-popup-enabled')), '1');
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('.findings-dropdown').isHidden(), true);
    // learning ends, then alert passes run over several refreshes of the same feeds
    await page.clock.fastForward('16:00');
    const titles = [];
    for (let cycle = 0; cycle < 3; cycle++) {
      await refreshProtests();
      await page.clock.fastForward('05:01');
      await tick(5);
      await page.click('.findings-badge-btn');
      const shown = await page.$$eval('.finding-row .finding-title', (els) => els.map((el) => el.textContent));
      const count = Number(await page.textContent('.findings-count'));
      assert.equal(new Set(shown).size, shown.length, `repeated findings: ${shown.join(' | ')}`);
      assert.equal(shown.length, Math.min(10, count));
      if (!count) assert.match(await page.textContent('.findings-empty'), /Scanning for correlations and anomalies/);
      titles.push(shown.join(' | '));
      await page.keyboard.press('Escape');
    }
    // a shown alert opens in the signal dialog as text
    await page.click('.findings-badge-btn');
    const first = page.locator('.finding-row').first();
    if (await first.count()) {
      await first.click();
      await page.locator('.signal-dialog .alert-card, .signal-dialog .signal-card').first().waitFor({ timeout: 10_000 });
      assert.equal(await page.locator('.signal-dialog img').count(), 0);
      await page.keyboard.press('Escape');
    }
  });
});
