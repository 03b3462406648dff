// The country brief in chromium: opened from the search palette, closed with Escape, exported as CSV, as the
// story card image and through the print frame.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { newPage, openDashboard, useStackAndBrowser } from './harness.mjs';

const session = useStackAndBrowser({ browserArgs: ['--disable-webgl', '--disable-3d-apis'] });

/** The dashboard with Iran's brief opened from the search palette. */
async function openIranBrief() {
  const page = await newPage(session.browser);
  await openDashboard(page, session.stack.origin, { storage: { 'orvane-variant': 'full' } });
  await page.keyboard.press('Control+k');
  await page.keyboard.type('iran');
  await page.click('.search-result[data-type="country"][data-id="IR"]');
  await page.waitForSelector('.country-brief-overlay:not([hidden]) .brief-name');
  return page;
}

describe('country brief', () => {
  test('a country chosen in the palette opens its brief; the CSV export quotes every cell; Escape closes it', async () => {
    const page = await openIranBrief();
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

  test('exports the story card as a 1080 × 1920 PNG and prints the page from a frame of its own', async () => {
    const page = await openIranBrief();

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('.brief-export[data-format="image"]')]);
    assert.match(download.suggestedFilename(), /^country-brief-IR-\d{13}\.png$/);
    const png = readFileSync(await download.path());
    assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1080, 1920]);

    await page.evaluate(() => {
      // the print dialog cannot be driven headless: record what the frame would have printed
      window.printed = [];
      new MutationObserver(() => {
        for (const frame of document.querySelectorAll('iframe.print-frame')) {
          if (frame.contentWindow && !frame.dataset.watched) {
            frame.dataset.watched = '1';
            frame.contentWindow.print = () => window.printed.push(frame.contentDocument.body.textContent);
          }
        }
      }).observe(document.body, { childList: true });
    });
    await page.click('.brief-export[data-format="pdf"]');
    await page.waitForFunction(() => window.printed.length === 1, null, { timeout: 10_000 });
    const printed = await page.evaluate(() => window.printed[0]);
    assert.match(printed, /Iran/);
    assert.equal(await page.evaluate(() => document.querySelector('iframe.print-frame').contentDocument.querySelectorAll('style, link[rel="stylesheet"]').length > 0), true);
    // the page behind stays as it was
    assert.ok(await page.$('.country-brief-overlay:not([hidden]) .brief-name'));
    assert.deepEqual(page.errors.filter((e) => /pageerror/.test(e)), []);
    await page.close();
  });
});
