// The search palette and the world clock in chromium against the built interface with the real sidecar.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { newPage, openDashboard, useStackAndBrowser } from './harness.mjs';

const session = useStackAndBrowser({ browserArgs: ['--disable-webgl', '--disable-3d-apis'] });

describe('search palette', () => {
  test('Ctrl+K opens it, typing offers a command and a country result, Enter runs or chooses them, an empty list leaves the keys idle, Escape closes', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page, session.stack.origin, { storage: { 'orvane-theme': 'dark' } });
    await page.keyboard.press('Control+k');
    await page.waitForSelector('.search-overlay .search-input');
    assert.equal(await page.evaluate(() => document.activeElement?.classList.contains('search-input')), true);
    assert.match(await page.textContent('.search-results'), /Search data or run commands/);

    await page.keyboard.type('light mode');
    await page.waitForSelector('.search-command[data-command="view:light"]');
    assert.equal(await page.getAttribute('.search-item >> nth=0', 'class').then((c) => c.includes('selected')), true);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'light');
    assert.equal(await page.$('.search-overlay'), null);

    // A result: the country source is there without any data loaded; choosing it stores the query.
    await page.keyboard.press('Control+k');
    await page.keyboard.type('iran');
    await page.waitForSelector('.search-result[data-type="country"][data-id="IR"]');
    assert.equal(await page.textContent('.search-result[data-id="IR"] mark'), 'Iran');
    const entries = await page.$$eval('.search-item', (els) => els.map((el) => el.dataset.id ?? el.dataset.command));
    for (let i = 0; i < entries.indexOf('IR'); i++) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.equal(await page.$('.search-overlay'), null);
    assert.equal(await page.evaluate(() => localStorage.getItem('orvane_recent_searches')), '["iran"]');
    // The country result opened Iran's brief over the dashboard; Escape closes it.
    await page.waitForSelector('.country-brief-overlay:not([hidden]) .brief-name');
    await page.keyboard.press('Escape');

    await page.click('#searchBtn');
    await page.waitForSelector('.search-overlay');
    assert.match(await page.textContent('.search-results'), /Recent Searches.*iran/);
    await page.keyboard.type('<img src=x onerror=alert(1)>');
    await page.waitForSelector('.search-no-results');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter'); // nothing to choose: the palette stays
    assert.ok(await page.$('.search-overlay'));
    await page.keyboard.press('Escape');
    assert.equal(await page.$('.search-overlay'), null);
    await page.close();
  });
});

describe('world clock', () => {
  test('shows the stored cities with ticking times and reorders them by dragging a handle', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page, session.stack.origin, { storage: { 'orvane-world-clock-cities': JSON.stringify(['london', 'tokyo', 'los-angeles']) } });
    const rows = () => page.$$eval('[data-panel="world-clock"] .wc-row', (els) => els.map((el) => el.dataset.city));
    // The clock's module loads when its panel comes into view.
    await page.locator('[data-panel="world-clock"]').scrollIntoViewIfNeeded();
    await page.waitForSelector('[data-panel="world-clock"] .wc-row');
    assert.deepEqual(await rows(), ['london', 'tokyo', 'los-angeles']);
    assert.match(await page.textContent('[data-panel="world-clock"] .wc-row[data-city="tokyo"] .wc-time'), /^\d\d:\d\d:\d\d$/);
    assert.equal(await page.$('[data-panel="world-clock"] .wc-row[data-city="los-angeles"] .wc-status'), null);

    const handle = await page.locator('[data-panel="world-clock"] .wc-row[data-city="london"] .wc-handle').boundingBox();
    const target = await page.locator('[data-panel="world-clock"] .wc-row[data-city="los-angeles"]').boundingBox();
    await page.mouse.move(handle.x + handle.width / 2, handle.y + handle.height / 2);
    await page.mouse.down();
    await page.mouse.move(handle.x + handle.width / 2, target.y + target.height * 0.75, { steps: 8 });
    await page.mouse.up();
    assert.deepEqual(await rows(), ['tokyo', 'los-angeles', 'london']);
    assert.equal(await page.evaluate(() => localStorage.getItem('orvane-world-clock-cities')), '["tokyo","los-angeles","london"]');
    await page.close();
  });
});
