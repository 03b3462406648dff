// Panels below the fold cost nothing at start: their modules are not even requested until the user scrolls to
// them, and then the panel fills in its place.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { newPage, openDashboard, useStackAndBrowser } from './harness.mjs';

const session = useStackAndBrowser({ browserArgs: ['--disable-webgl', '--disable-3d-apis'] });

// Panel id → the chunk of its module (file name before the content hash).
const LAZY = { 'world-clock': 'world-clock-panel', 'giving': 'feed-panels', 'service-status': 'status-events-panels' };

test('panel modules below the fold are requested only when their panel is scrolled to', async () => {
  const page = await newPage(session.browser);
  const requested = [];
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  const chunkRequested = (chunk) => requested.some((path) => new RegExp(`/assets/${chunk}-[\\w-]+\\.js$`).test(path));

  await openDashboard(page, session.stack.origin);
  await page.waitForFunction(() => window.orvaneApp?.state.initialLoadComplete === true, null, { timeout: 60_000 });
  const below = await page.$$eval('[data-panel]', (els, ids) => els
    .filter((el) => ids.includes(el.dataset.panel) && el.getBoundingClientRect().top > innerHeight + 400)
    .map((el) => el.dataset.panel), Object.keys(LAZY));
  assert.ok(below.includes('world-clock'), 'the world clock starts below the fold');
  for (const id of below) assert.equal(chunkRequested(LAZY[id]), false, `${LAZY[id]} requested before ${id} was seen`);
  // Meanwhile each keeps its place with its title and loading state.
  assert.match(await page.textContent('[data-panel="world-clock"] .panel-header'), /World Clock/i);
  assert.ok(await page.$('[data-panel="world-clock"] .panel-content .panel-loading'));

  await page.$eval('[data-panel="world-clock"]', (el) => el.scrollIntoView({ block: 'center' }));
  await page.waitForSelector('[data-panel="world-clock"] .wc-row', { timeout: 30_000 });
  assert.equal(chunkRequested('world-clock-panel'), true);
  assert.equal(await page.$$eval('[data-panel="world-clock"]', (els) => els.length), 1, 'the real panel took the stand-in\'s place');
  // Scrolling to one panel does not pull in the others far below it.
  const stillBelow = await page.$$eval('[data-panel="giving"], [data-panel="service-status"]',
    (els) => els.filter((el) => el.getBoundingClientRect().top > innerHeight + 400).map((el) => el.dataset.panel));
  for (const id of stillBelow) assert.equal(chunkRequested(LAZY[id]), false, `${LAZY[id]} requested early`);
  assert.deepEqual(page.errors.filter((e) => !/favicon|Failed to load resource/.test(e)), []);
  await page.close();
});
