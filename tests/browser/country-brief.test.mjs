// The country brief in chromium: opened from the search palette, closed with Escape, exported as CSV.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { newPage, openDashboard, useStackAndBrowser } from './harness.mjs';

const session = useStackAndBrowser({ browserArgs: ['--disable-webgl', '--disable-3d-apis'] });

describe('country brief', () => {
  test('a country chosen in the palette opens its brief; the CSV export quotes every cell; Escape closes it', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page, session.stack.origin, { storage: { 'orvane-variant': 'full' } });
    await page.keyboard.press('Control+k');
    await page.keyboard.type('iran');
    await page.click('.search-result[data-type="country"][data-id="IR"]');
    await page.waitForSelector('.country-brief-overlay:not([hidden]) .brief-name');
    assert.equal(await page.textContent('.brief-name'), 'Iran');
    assert.equal(await page.textContent('.brief-flag'), '🇮🇷');
    // No brief service and no headlines in this stack: the page still ends in a text, never a spinner.
    await page.waitForFunction(() => !document.querySelector('.brief-skeleton'), null, { timeout: 15_000 });

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('.brief-export[data-format="csv"]')]);
    assert.match(download.suggestedFilename(), /^country-brief-IR-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.csv$/);
    const csv = readFileSync(await download.path(), 'utf8');
    const lines = csv.split('\r\n');
    assert.equal(lines[0], '"Country Brief: Iran (IR)"');
    assert.ok(lines.includes('"Signal","Count"'), csv);
    assert.ok(lines.includes('"Intelligence Brief"'), csv);

    await page.keyboard.press('Escape');
    assert.equal(await page.$('.country-brief-overlay:not([hidden])'), null);
    assert.deepEqual(page.errors.filter((e) => /pageerror/.test(e)), []);
    await page.close();
  });
});
