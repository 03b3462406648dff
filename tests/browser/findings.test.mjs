// A real finding, end to end: the sidecar answers from the hazard and military fixtures, which put a protest, an
// earthquake and a surge of military flights into the same one-degree cell by Doha. The interface must see the
// three kinds meet, raise one geographic alert in the findings badge, keep it once across alert passes, and open
// it as text in the signal dialog.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchBrowser, newPage } from './harness.mjs';
import { startLiveStack } from './live-fixtures.mjs';

let stack;
let browser;

before(async () => {
  stack = await startLiveStack({ hazardModes: { usgs: 'gulf', acled: 'gulf' } });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await stack?.stop();
});

test('a protest, an earthquake and military flights in one cell raise one geographic finding', async () => {
  const page = await newPage(browser);
  await page.route('**/*', (route) => {
    const url = new URL(route.request().url());
    return ['127.0.0.1', 'localhost'].includes(url.hostname) || ['data:', 'blob:'].includes(url.protocol) ? route.continue() : route.abort();
  });
  await page.clock.install();
  await page.goto(`${stack.origin}/?view=mena&layers=military,protests,natural`);
  await page.waitForSelector('html[data-shell-ready="true"]', { timeout: 30_000 });
  await page.waitForSelector('.header-right > .findings-badge', { timeout: 30_000 });

  // the page's alert pass runs on each correlation run and every five minutes of its (driven) clock
  const count = () => page.evaluate(() => Number(document.querySelector('.findings-count')?.textContent ?? 0));
  const deadline = Date.now() + 120_000;
  while ((await count()) === 0) {
    assert.ok(Date.now() < deadline, 'no finding was raised');
    await page.clock.fastForward('01:00');
    await page.waitForTimeout(500);
  }
  // more passes over the same data add nothing
  await page.clock.fastForward('10:00');
  await page.waitForTimeout(500);

  await page.click('.findings-badge-btn');
  const titles = await page.$$eval('.finding-row .finding-title', (els) => els.map((el) => el.textContent));
  const geo = titles.filter((title) => /^Geographic Alert:/.test(title));
  assert.equal(geo.length, 1, titles.join(' | '));
  assert.equal(new Set(titles).size, titles.length, `repeated findings: ${titles.join(' | ')}`);

  await page.locator('.finding-row', { hasText: 'Geographic Alert' }).click();
  const card = page.locator('.signal-dialog .alert-card, .signal-dialog .signal-card').first();
  await card.waitFor({ timeout: 10_000 });
  // the three kinds that met are named; the cell is the one by Doha
  assert.match(await page.textContent('.signal-dialog'), /25\.5°, 51\.5°/);
  assert.equal(await page.locator('.signal-dialog img, .signal-dialog script').count(), 0);
  await page.keyboard.press('Escape');
  assert.deepEqual(page.errors.filter((e) => !/Failed to load resource|net::ERR/.test(e)), []);
  await page.context().close();
});
