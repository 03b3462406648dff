// The dashboard shell in chromium against the built interface with the real sidecar behind it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { newPage, openDashboard as openDashboardAt, useStackAndBrowser } from './harness.mjs';

// The shell does not need the WebGL map; without WebGL the map draws in SVG and the pages stay light.
const session = useStackAndBrowser({ browserArgs: ['--disable-webgl', '--disable-3d-apis'] });
const openDashboard = (page, options) => openDashboardAt(page, session.stack.origin, options);

const gridIds = (page) => page.$$eval('#panelsGrid > .panel', (els) => els.map((el) => el.dataset.panel));
const relevantErrors = (page) => page.errors.filter((e) => !/Failed to load resource/.test(e));

describe('variants', () => {
  const cases = [
    { variant: 'full', panels: 47, first: 'live-news', label: 'WORLD', map: 'GLOBAL MAP' },
    { variant: 'tech', panels: 37, first: 'live-news', label: 'TECH', map: 'GLOBAL TECH MAP' },
    { variant: 'finance', panels: 32, first: 'live-news', label: 'FINANCE', map: 'GLOBAL MAP' },
    { variant: 'happy', panels: 9, first: 'positive-feed', label: 'Good News', map: 'GOOD NEWS MAP' },
  ];
  for (const c of cases) {
    test(`${c.variant} boots without console errors and shows its panels`, async () => {
      const page = await newPage(session.browser);
      await openDashboard(page, { storage: { 'orvane-variant': c.variant } });
      const ids = await gridIds(page);
      assert.equal(ids.length, c.panels);
      assert.equal(ids[0], c.first);
      assert.equal(await page.textContent('.variant-option.active .variant-label'), c.label);
      assert.equal((await page.textContent('.map-title')).toUpperCase(), c.map);
      assert.equal(await page.getAttribute('html', 'data-variant'), c.variant); // stored, so set even for "full"
      const visible = await page.$$eval('#panelsGrid > .panel:not(.hidden)', (els) => els.length);
      if (c.variant === 'full') assert.equal(visible, 45); // gulf-economies and giving start disabled
      assert.deepEqual(relevantErrors(page), []);
      await page.close();
    });
  }

  test('choosing another variant in the header stores it and reloads into it', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page);
    await Promise.all([page.waitForEvent('domcontentloaded'), page.click('.variant-option[data-variant="finance"]')]);
    await page.waitForSelector('html[data-shell-ready="true"]');
    assert.equal(await page.evaluate(() => localStorage.getItem('orvane-variant')), 'finance');
    assert.equal(await page.textContent('.variant-option.active .variant-label'), 'FINANCE');
    await page.close();
  });
});

describe('panel grid', () => {
  test('a panel is dragged, resized and hidden, and the layout survives a reload', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page, { storage: { 'orvane-variant': 'tech' } });
    const before = await gridIds(page);
    // Live news and webcams always lead the grid, so the drag happens further along.
    const source = before[5];
    const target = before[3];

    // Drag the sixth panel by its header onto the left half of the fourth.
    await page.$eval('#panelsGrid', (el) => el.scrollIntoView({ block: 'start' }));
    const from = await page.locator(`.panel[data-panel="${source}"] .panel-header`).boundingBox();
    const to = await page.locator(`.panel[data-panel="${target}"]`).boundingBox();
    await page.mouse.move(from.x + 20, from.y + 10);
    await page.mouse.down();
    await page.mouse.move(from.x + 23, from.y + 12); // under the 8 px threshold: nothing moves
    assert.deepEqual(await gridIds(page), before);
    await page.mouse.move(to.x + 10, to.y + 40, { steps: 8 });
    await page.mouse.up();
    const dragged = await gridIds(page);
    assert.ok(dragged.indexOf(source) < 5 && dragged.indexOf(source) >= 2, `moved forward in the grid: ${dragged.indexOf(source)}`);
    assert.deepEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('panel-order'))), dragged);

    // Resize the height of the first panel by three rows' worth of pixels.
    const first = dragged[0];
    await page.$eval(`.panel[data-panel="${first}"]`, (el) => el.scrollIntoView({ block: 'start' }));
    const handle = await page.locator(`.panel[data-panel="${first}"] .panel-resize-handle`).boundingBox();
    await page.mouse.move(handle.x + 50, handle.y + 2);
    await page.mouse.down();
    await page.mouse.move(handle.x + 50, handle.y + 2 + 170, { steps: 5 });
    await page.mouse.up();
    assert.match(await page.getAttribute(`.panel[data-panel="${first}"]`, 'class'), /\bspan-3\b/);

    // Hide a panel through the settings modal.
    await page.click('.settings-btn');
    await page.click('.settings-tab[data-tab="panels"]');
    await page.click(`input[data-panel-toggle="${target}"]`);
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible(`.panel[data-panel="${target}"]`), false);

    await page.reload({ waitUntil: 'domcontentloaded' });
    await page.waitForSelector('html[data-shell-ready="true"]');
    assert.deepEqual(await gridIds(page), dragged);
    assert.match(await page.getAttribute(`.panel[data-panel="${first}"]`, 'class'), /\bspan-3\b/);
    assert.equal(await page.isVisible(`.panel[data-panel="${target}"]`), false);
    assert.deepEqual(relevantErrors(page), []);
    await page.close();
  });

  test('panel settings from another window apply; a broken value is ignored', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page);
    const other = await page.context().newPage();
    await other.goto(`${session.stack.origin}/settings.html`);
    await other.evaluate(() => {
      const settings = JSON.parse(localStorage.getItem('orvane-panels') ?? '{}');
      settings.markets = { name: 'Markets', enabled: false, priority: 1 };
      localStorage.setItem('orvane-panels', JSON.stringify(settings));
    });
    await page.waitForFunction(() => document.querySelector('.panel[data-panel="markets"]').classList.contains('hidden'));
    await other.evaluate(() => localStorage.setItem('orvane-panels', '{broken'));
    await page.waitForTimeout(200);
    assert.equal(await page.isVisible('.panel[data-panel="cii"]'), true);
    assert.equal(await page.isVisible('.panel[data-panel="markets"]'), false);
    await page.close();
  });
});

describe('language and hostile input', () => {
  test('Arabic switches the document to right-to-left', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page);
    await page.click('.settings-btn');
    await Promise.all([page.waitForEvent('domcontentloaded'), page.selectOption('#languageSelect', 'ar')]);
    await page.waitForSelector('html[data-shell-ready="true"]');
    assert.equal(await page.getAttribute('html', 'dir'), 'rtl');
    assert.equal(await page.getAttribute('html', 'lang'), 'ar');
    assert.equal(await page.textContent('.variant-option.active .variant-label'), 'العالم');
    const headerLeft = await page.locator('.logo').boundingBox();
    assert.ok(headerLeft.x > 700, 'the logo sits on the right in a right-to-left layout');
    assert.deepEqual(relevantErrors(page), []);
    await page.close();
  });

  test('hostile URL parameters are ignored and never reach the markup', async () => {
    const page = await newPage(session.browser);
    await page.exposeFunction('__pwned', () => { throw new Error('script ran'); });
    const hostile = encodeURIComponent('<img src=x onerror=__pwned()>');
    await openDashboard(page, { query: `country=${hostile}&view=${hostile}&layers=${hostile}&zoom=1e999&lat=abc` });
    assert.equal(await page.$('img[src="x"]'), null);
    assert.equal(await page.inputValue('#regionSelect'), 'global');
    // the address is rewritten from the interface's own state once the map has settled (later on a loaded machine)
    await page.waitForFunction(() => !new URL(location.href).searchParams.has('country'), null, { timeout: 15_000 }).catch(() => {});
    const url = new URL(page.url());
    assert.equal(url.searchParams.get('country'), null);
    assert.equal(url.searchParams.get('layers'), 'none');
    assert.deepEqual(relevantErrors(page), []);
    await page.close();
  });
});

test('a hostile headline title shows as text and its link is not followed', async () => {
  const page = await newPage(session.browser);
  await page.exposeFunction('__pwned', () => { throw new Error('script ran'); });
  await openDashboard(page);
  const title = '<img src=x onerror=__pwned()><b>Breaking</b> "quoted" & more';
  // A separate panel of the news panel class, so the background data load cannot redraw it meanwhile.
  await page.evaluate((hostile) => {
    const NewsPanel = window.orvaneApp.state.newsPanels.politics.constructor;
    const panel = new NewsPanel({ id: 'hostileProbe', title: 'Probe' }, { clusterNews: async () => [] });
    panel.setClusteredMode(false);
    document.getElementById('panelsGrid').prepend(panel.getElement());
    panel.renderNews([
      { source: '<i>Src</i>', title: hostile, link: 'javascript:__pwned()', pubDate: new Date(), isAlert: false },
      { source: 'Wire', title: 'Calm headline', link: 'https://example.org/a', pubDate: new Date(), isAlert: false },
    ]);
  }, title);
  await page.waitForFunction((hostile) => document.querySelector('#hostileProbeContent')?.textContent.includes(hostile), title, { timeout: 10_000 });
  assert.equal(await page.$('#hostileProbeContent img, #hostileProbeContent b, #hostileProbeContent i'), null);
  const hrefs = await page.$$eval('#hostileProbeContent a[href]', (links) => links.map((a) => a.getAttribute('href')));
  assert.ok(hrefs.length > 0 && hrefs.every((href) => /^https?:/.test(href)), `only http(s) links: ${hrefs}`);
  assert.deepEqual(relevantErrors(page), []);
  await page.close();
});

describe('header controls', () => {
  test('theme toggle, export menu and the secondary pages', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page);
    assert.equal(await page.getAttribute('html', 'data-theme'), 'dark');
    await page.click('#themeToggle');
    assert.equal(await page.getAttribute('html', 'data-theme'), 'light');
    assert.equal(await page.evaluate(() => localStorage.getItem('orvane-theme')), 'light');
    assert.equal(await page.getAttribute('meta[name="theme-color"]', 'content'), '#f8f9fa');

    await page.click('.export-btn');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('.export-menu [data-format="json"]')]);
    assert.match(download.suggestedFilename(), /^orvane-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.json$/);

    for (const [path, kind] of [['settings.html', 'settings'], ['?live-channels=1', 'live-channels']]) {
      await page.goto(`${session.stack.origin}/${path}`);
      await page.waitForSelector(`html[data-window-ready="${kind}"]`);
      assert.equal(await page.$('#panelsGrid'), null);
    }
    assert.deepEqual(relevantErrors(page), []);
    await page.close();
  });
});
