// The finance variant in chromium with a real sidecar whose market and economy providers all point at the
// loopback fixture server: every quote, heatmap, macro, ETF, stablecoin, Gulf, prediction, trade and
// supply-chain panel fills; a failing provider after a good answer shows it marked cached; without keys the
// keyed panels show their configuration messages.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startMarketsFixture } from '../fixtures/markets-fixture-server.mjs';
import { startHazardFixture } from '../fixtures/hazard-fixture-server.mjs';
import { launchBrowser, newPage, startStack } from './harness.mjs';

let fx;
let spendingFx;
let browser;
before(async () => {
  fx = await startMarketsFixture();
  // The federal spending search is served from the hazard fixture, which holds that provider.
  spendingFx = await startHazardFixture();
  browser = await launchBrowser({ extraArgs: ['--disable-webgl', '--disable-3d-apis'] });
});
after(async () => {
  await browser?.close();
  await fx?.close();
  await spendingFx?.close();
});

async function openFinance(stack, variant = 'finance') {
  const page = await newPage(browser);
  await page.goto(`${stack.origin}/theme-init.js`);
  await page.evaluate((v) => {
    localStorage.clear();
    localStorage.setItem('orvane-variant', v);
  }, variant);
  await page.goto(`${stack.origin}/`, { waitUntil: 'domcontentloaded' });
  await page.waitForSelector('html[data-shell-ready="true"]', { timeout: 30_000 });
  return page;
}

const panelText = (page, id) => page.$eval(`[data-panel="${id}"] .panel-content`, (el) => el.textContent ?? '');

async function waitForText(page, id, pattern, timeout = 30_000) {
  // Panel modules load when their panel comes into view: each check brings the panel (or its stand-in) into view.
  await page.waitForFunction(([pid, source]) => {
    const panel = document.querySelector(`[data-panel="${pid}"]`);
    panel?.scrollIntoView({ block: 'nearest' });
    return new RegExp(source).test(panel?.querySelector('.panel-content')?.textContent ?? '');
  }, [id, pattern.source], { timeout, polling: 100 });
}

describe('finance variant markets', () => {
  test('every market and economy panel fills from the fixture providers', async () => {
    const stack = await startStack({ sidecarEnv: {
      ...fx.env(), ORVANE_USASPENDING_BASE_URL: spendingFx.base('ok'), ORVANE_FETCH_ALLOW_ORIGINS: `${fx.origin},${spendingFx.origin}`, ORVANE_MARKET_CACHE_TTL_MS: '0',
    } });
    try {
      const page = await openFinance(stack);
      const expectations = {
        markets: /Apple.*\$261\.74.*\+0\.88%/,
        heatmap: /Tech.*%/,
        commodities: /Gold/,
        crypto: /Bitcoin.*\$67,187/,
        polymarket: /Yes \d+%/,
        'etf-flows': /NET (INFLOW|OUTFLOW)/,
        stablecoins: /Peg Health.*ON PEG/,
        'macro-signals': /bullish/,
        'gulf-economies': /Gulf Indices.*Gulf Currencies.*Gulf Oil/,
        economic: /Fed Total Assets.*\$7,123B/,
        'trade-policy': /India.*Prohibition/,
        'supply-chain': /Strait of Hormuz.*70\/100/,
        'gcc-investments': /London Gateway.*Undisclosed/,
      };
      for (const [id, pattern] of Object.entries(expectations)) {
        await waitForText(page, id, pattern, 40_000).catch(async () => assert.fail(`${id}: ${(await panelText(page, id)).slice(0, 300)}`));
      }
      // Upstream markup stays text: the fixture's <img onerror> title is escaped, its empty slug gives no link.
      assert.equal(await page.$('[data-panel="polymarket"] img'), null);
      assert.equal(await page.$('[data-panel="trade-policy"] script'), null);
      const links = await page.$$eval('[data-panel="polymarket"] a', (as) => as.map((a) => a.getAttribute('href')));
      assert.ok(links.length > 0 && links.every((h) => h.startsWith('https://polymarket.com/event/')), links.join());
      // Economic tabs switch; oil shows only with data.
      await page.click('[data-panel="economic"] [data-tab="oil"]');
      await waitForText(page, 'economic', /WTI Crude.*\$71\.20/);
      await page.click('[data-panel="economic"] [data-tab="banks"]');
      await waitForText(page, 'economic', /Federal Reserve.*cut/);
      await page.click('[data-panel="economic"] [data-tab="gov"]');
      await waitForText(page, 'economic', /\$152.*EXAMPLE <b>CORP<\/b>.*Department of Defense/);
      assert.equal(await page.$('[data-panel="economic"] .gov-award b b'), null, 'the recipient\'s markup stays text');
      assert.match(await panelText(page, 'economic'), /USASpending\.gov/);
      assert.equal(await page.$eval('[data-panel="markets"] .panel-data-badge', (el) => el.className), 'panel-data-badge live');
      assert.deepEqual(page.errors.filter((e) => !/Failed to load resource|ERR_NAME_NOT_RESOLVED|gamma-api/.test(e)), []);

      // The crypto provider fails after a good answer: the next load shows the earlier list marked cached.
      fx.setScenario('coingecko', '500');
      try {
        await page.reload({ waitUntil: 'domcontentloaded' });
        await waitForText(page, 'crypto', /Bitcoin/);
        await page.waitForFunction(() => /CACHED/.test(document.querySelector('[data-panel="crypto"] .panel-data-badge')?.textContent ?? ''), null, { timeout: 20_000 });
        assert.match(await page.textContent('[data-panel="crypto"] .panel-data-badge'), /CACHED · (just now|\d+ min ago)/);
      } finally {
        fx.setScenario('coingecko', 'ok');
      }
      await page.context().close();
    } finally {
      await stack.stop();
    }
  });

  const VARIANT_PANELS = {
    tech: {
      markets: /Apple.*\$261\.74/, crypto: /Bitcoin/, polymarket: /Yes \d+%/, economic: /Fed Total Assets/,
      'tech-readiness': /#1.*(Korea|United States)/, 'macro-signals': /bullish/, 'etf-flows': /NET (INFLOW|OUTFLOW)/, stablecoins: /ON PEG/,
    },
    full: {
      polymarket: /Yes \d+%/, commodities: /Gold/, markets: /Apple.*\$261\.74/, economic: /Fed Total Assets/, 'trade-policy': /India.*Prohibition/,
      'supply-chain': /Strait of Hormuz/, crypto: /Bitcoin/, heatmap: /Tech.*%/, 'macro-signals': /bullish/, 'etf-flows': /NET (INFLOW|OUTFLOW)/, stablecoins: /ON PEG/,
    },
  };
  for (const [variant, expectations] of Object.entries(VARIANT_PANELS)) {
    test(`the ${variant} variant's market and economy panels fill`, async () => {
      const stack = await startStack({ sidecarEnv: { ...fx.env(), ORVANE_FETCH_ALLOW_ORIGINS: fx.origin, ORVANE_MARKET_CACHE_TTL_MS: '0' } });
      try {
        const page = await openFinance(stack, variant);
        for (const [id, pattern] of Object.entries(expectations)) {
          await waitForText(page, id, pattern, 40_000).catch(async () => assert.fail(`${id}: ${(await panelText(page, id)).slice(0, 300)}`));
        }
        if (variant === 'tech') {
          const readiness = await panelText(page, 'tech-readiness');
          assert.doesNotMatch(readiness, /\bWorld\b(?! Bank)|European Union/, 'aggregates are not countries');
          assert.match(readiness, /#1\u{1F1F0}\u{1F1F7}Korea/u, 'the flag of the alpha-2 code, not the unknown globe');
        }
        await page.context().close();
      } finally {
        await stack.stop();
      }
    });
  }

  test('without keys the keyed panels show their configuration messages', async () => {
    const stack = await startStack({ sidecarEnv: { ...fx.env({}, { keys: false }), FINNHUB_API_KEY: '', FRED_API_KEY: '', EIA_API_KEY: '', WTO_API_KEY: '', ORVANE_FETCH_ALLOW_ORIGINS: fx.origin } });
    try {
      const page = await openFinance(stack);
      await waitForText(page, 'heatmap', /FINNHUB_API_KEY not configured — add in Settings/);
      await waitForText(page, 'economic', /FRED API key required/);
      await waitForText(page, 'trade-policy', /WTO API key required — add it in Settings/);
      await waitForText(page, 'markets', /S&P 500/);
      await page.context().close();
    } finally {
      await stack.stop();
    }
  });
});
