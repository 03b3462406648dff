// The shell as a new user first meets it, in chromium against the built interface and the real sidecar (which
// has no network here, so every outside source fails unless a test answers the digest itself): switching
// variants, the header status, the "Data sources" pop-up, news routing in the finance variant, fonts for
// Chinese, Japanese and Korean, the monitors field and the settings modal.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { newPage, openDashboard as openDashboardAt, useStackAndBrowser } from './harness.mjs';

const SHOTS = process.env.ORVANE_SCREENSHOTS; // a directory to keep screenshots in, for looking at them

const session = useStackAndBrowser({ browserArgs: ['--disable-webgl', '--disable-3d-apis'] });
const openDashboard = (page, options) => openDashboardAt(page, session.stack.origin, options);

const shot = (page, name, options = {}) => (SHOTS ? page.screenshot({ path: `${SHOTS}/${name}.png`, ...options }) : null);

/** A digest answer holding the given categories, every headline published a minute ago. */
function digest(categories) {
  const at = Date.now() - 60_000;
  return JSON.stringify({ categories: Object.fromEntries(Object.entries(categories).map(([key, items]) => [key, {
    items: items.map(([source, title], k) => ({ source, title, link: `https://news.test/${key}/${k}`, publishedAt: at, isAlert: false })),
  }])) });
}

describe('variant switch', () => {
  test('a round trip through the variants shows each variant its own panels and world layers again', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page);
    // The map (and its toggles) is built after the shell is ready.
    const toggle = async (layer) => {
      const box = page.locator(`.layer-toggle[data-layer="${layer}"] input`);
      await box.waitFor({ state: 'attached' });
      return box.isChecked();
    };
    assert.equal(await toggle('conflicts'), true);
    for (const variant of ['finance', 'tech', 'full']) {
      await Promise.all([page.waitForEvent('domcontentloaded'), page.click(`.variant-option[data-variant="${variant}"]`)]);
      await page.waitForSelector('html[data-shell-ready="true"]');
      assert.equal(await page.evaluate(() => localStorage.getItem('orvane-variant')), variant);
      if (variant === 'finance') {
        // Its own panel, disabled in the world variant's catalogue, is shown.
        assert.equal(await page.$eval('.panel[data-panel="gulf-economies"]', (el) => el.classList.contains('hidden')), false);
      }
    }
    assert.equal(await toggle('conflicts'), true);
    assert.equal(await toggle('military'), true);
    await page.close();
  });
});

describe('header status', () => {
  test('with every source failing it says offline, never live', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page, { storage: { 'orvane-variant': 'finance' } });
    await page.waitForSelector('.status-indicator[data-state="offline"]', { timeout: 20_000 });
    assert.equal(await page.textContent('.status-indicator .status-label'), 'OFFLINE');
    await page.close();
  });

  test('live once news arrives; finance news groups fill their "-news" panels and not the data panels', async () => {
    const page = await newPage(session.browser);
    await page.route('**/api/news/v1/list-feed-digest*', (route) => route.fulfill({
      status: 200, contentType: 'application/json',
      body: digest({ markets: [['CNBC', 'Stocks rally as bond yields ease'], ['MarketWatch', 'Dollar slips against the yen']] }),
    }));
    await openDashboard(page, { storage: { 'orvane-variant': 'finance' } });
    await page.waitForSelector('.status-indicator[data-state="live"]', { timeout: 20_000 });
    assert.equal(await page.textContent('.status-indicator .status-label'), 'LIVE');
    await page.waitForSelector('.panel[data-panel="markets-news"] .news-title');
    assert.match(await page.textContent('.panel[data-panel="markets-news"]'), /Stocks rally as bond yields ease/);
    assert.doesNotMatch(await page.textContent('.panel[data-panel="markets"]'), /Stocks rally/);
    await page.close();
  });
});

describe('data sources pop-up', () => {
  test('a panel below its button, inside the window, with separate fields', async () => {
    const page = await newPage(session.browser, { viewport: { width: 1280, height: 720 } });
    await openDashboard(page, { storage: { 'orvane-variant': 'finance' } });
    await page.waitForSelector('.status-indicator[data-state="offline"]', { timeout: 20_000 });
    await page.click('.status-panel-btn');
    const popup = page.locator('.status-panel-popup');
    await popup.waitFor();
    await shot(page, 'data-sources');
    const box = await popup.boundingBox();
    const header = await page.locator('header.header').boundingBox();
    assert.ok(box.y >= header.y + header.height - 1, 'opens below the header');
    assert.ok(box.x >= 0 && box.x + box.width <= 1280 && box.y + box.height <= 720, 'stays inside the window');
    const background = await popup.evaluate((el) => getComputedStyle(el).backgroundColor);
    assert.notEqual(background, 'rgba(0, 0, 0, 0)');
    // The name, count and time of a row stand apart from each other.
    const gaps = await page.$eval('.status-panel-popup', (popup) => {
      if (popup.hidden) return 'the pop-up closed by itself';
      const row = popup.querySelector('.status-row');
      const boxes = ['.status-name', '.status-count', '.status-time'].map((s) => row.querySelector(s).getBoundingClientRect());
      return [boxes[1].left - boxes[0].right, boxes[2].left - boxes[1].right];
    });
    assert.ok(Array.isArray(gaps), gaps);
    for (const gap of gaps) assert.ok(gap >= 6, `fields separated (${gaps})`);
    await page.close();
  });
});

describe('text and controls', () => {
  test('Chinese, Japanese and Korean draw as glyphs, not as boxes', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page, { storage: { 'orvane-variant': 'finance' } });
    // A missing glyph draws the same box for every character: distinct characters must draw differently.
    const distinct = await page.evaluate(async () => {
      await document.fonts.ready;
      const font = `32px ${getComputedStyle(document.body).fontFamily}`;
      const draw = (ch) => {
        const c = document.createElement('canvas');
        c.width = 48; c.height = 48;
        const g = c.getContext('2d');
        g.font = font;
        g.fillText(ch, 4, 36);
        return c.toDataURL();
      };
      return [['中', '国'], ['日', 'の'], ['한', '국']].map(([a, b]) => draw(a) !== draw(b));
    });
    assert.deepEqual(distinct, [true, true, true]);
    await page.evaluate(() => {
      const sample = document.createElement('div');
      sample.id = 'cjk-sample';
      sample.style.cssText = 'position:fixed;top:60px;left:20px;z-index:999;font-size:28px;background:var(--surface);padding:8px';
      sample.textContent = '中国新闻 日本のニュース 한국 뉴스';
      document.body.append(sample);
    });
    await shot(page, 'cjk', { clip: { x: 0, y: 50, width: 700, height: 70 } });
    await page.close();
  });

  test('the monitors field shows its whole placeholder', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page, { storage: { 'orvane-variant': 'finance' } });
    const fit = await page.$eval('.monitor-input', (input) => {
      const style = getComputedStyle(input);
      const g = document.createElement('canvas').getContext('2d');
      g.font = `${style.fontSize} ${style.fontFamily}`;
      const room = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      return { text: g.measureText(input.placeholder).width, room };
    });
    assert.ok(fit.text <= fit.room, `placeholder ${fit.text}px in ${fit.room}px`);
    await page.close();
  });

  test('the settings modal keeps one height across its tabs', async () => {
    const page = await newPage(session.browser);
    await openDashboard(page, { storage: { 'orvane-variant': 'finance' } });
    await page.click('.settings-btn');
    const heights = [];
    for (const tab of ['general', 'panels', 'sources', 'general']) {
      await page.click(`.settings-tab[data-tab="${tab}"]`);
      heights.push(await page.$eval('.settings-dialog', (el) => el.getBoundingClientRect().height));
      await shot(page, `settings-${tab}`);
    }
    assert.equal(new Set(heights).size, 1, `heights ${heights}`);
    await page.close();
  });
});
