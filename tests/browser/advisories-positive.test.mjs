// Security advisories, the positive variant's panels and the update toast in chromium, against the built
// interface and a real sidecar whose outbound requests reach loopback fixtures in the publishers' formats.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { FIXED_TIME, atom, rss, startLiveIntelFixtures, worldBankRoutes } from '../fixtures/live-intel-fixtures.mjs';
import { launchBrowser, newPage, openDashboard, startInterfaceServer, startSidecar } from './harness.mjs';

const hour = (h) => Date.now() - h * 3_600_000;
const ADVISORY_FEEDS = {
  '/adv/state.xml': rss([
    { title: 'Iran - Level 4: Do Not Travel', link: 'https://travel.example/iran', date: hour(1) },
    { title: 'Guinea-Bissau - Level 3: Reconsider Travel', link: 'javascript:alert(1)', date: hour(2) },
    { title: 'France - Level 2: Exercise Increased Caution <img src=x onerror="window.__pwned=true">', link: 'https://travel.example/fr', date: hour(3) },
  ]),
  '/adv/who.xml': atom([{ title: 'Disease outbreak news: Iran', link: 'https://who.example/don', updated: hour(4) }]),
};

let fixture;
let browser;
let dir;
before(async () => {
  fixture = await startLiveIntelFixtures({ ...ADVISORY_FEEDS, ...worldBankRoutes() });
  dir = mkdtempSync(join(tmpdir(), 'orvane-positive-'));
  writeFileSync(join(dir, 'catalogue.json'), JSON.stringify({
    happy: {
      positive: [{ name: 'Good News Network', url: `${fixture.origin}/good/one.xml` }],
      nature: [{ name: 'GNN Animals', url: `${fixture.origin}/good/two.xml` }],
    },
  }));
  browser = await launchBrowser({ extraArgs: ['--disable-webgl', '--disable-3d-apis'] });
});
after(async () => {
  await browser?.close();
  await fixture?.close();
  rmSync(dir, { recursive: true, force: true });
});

async function withStack(fn) {
  const sidecar = await startSidecar({
    env: {
      ORVANE_FETCH_ALLOW_ORIGINS: fixture.origin,
      ORVANE_FEED_CATALOGUE: join(dir, 'catalogue.json'),
      ORVANE_WORLD_BANK_BASE_URL: fixture.origin,
      ORVANE_DIGEST_BUDGET_MS: '2500',
      ORVANE_FEED_TIMEOUT_MS: '2000',
    },
  });
  const web = await startInterfaceServer({ sidecar });
  try {
    await fn(web.origin, sidecar);
  } finally {
    await web.close();
    await sidecar.stop();
  }
}

describe('security advisories', () => {
  test('the feeds arrive through the feed proxy; levels, filters, safe links and text-only titles', async () => {
    await withStack(async (origin) => {
      const page = await newPage(browser);
      // The real publishers are out of reach here: each proxied address is pointed at its loopback stand-in,
      // and every other feed fails the way an unreachable one does.
      await page.route('**/api/rss-proxy?*', (route) => {
        const url = new URL(route.request().url());
        const target = url.searchParams.get('url') ?? '';
        const stand = target.includes('travel.state.gov') ? '/adv/state.xml' : target.includes('who.int/rss') ? '/adv/who.xml' : '/adv/missing.xml';
        url.searchParams.set('url', `${fixture.origin}${stand}`);
        return route.continue({ url: url.href });
      });
      await page.addInitScript(() => { window.__pwned = false; });
      await openDashboard(page, origin, { storage: { 'orvane-variant': 'full' } });
      const panel = page.locator('[data-panel="security-advisories"]');
      // its module loads when it comes into view
      await page.waitForSelector('[data-panel="security-advisories"]');
      await page.$eval('[data-panel="security-advisories"]', (el) => el.scrollIntoView());
      await panel.locator('.sa-item').first().waitFor({ timeout: 30_000 });
      assert.deepEqual(await panel.locator('.sa-summary-count').allTextContents(), ['1', '1', '1']);
      assert.equal(await panel.locator('.sa-item').count(), 4);
      await panel.locator('[data-filter="critical"]').click();
      assert.deepEqual(await panel.locator('.sa-item .sa-badge').allTextContents(), ['Do Not Travel', 'Reconsider Travel']);
      // The javascript: address of the second entry gives no link at all.
      assert.deepEqual(await panel.locator('.sa-item a.sa-title').evaluateAll((as) => as.map((a) => a.getAttribute('href'))), ['https://travel.example/iran']);
      await panel.locator('[data-filter="health"]').click();
      assert.deepEqual(await panel.locator('.sa-item .sa-source').allTextContents(), ['🏥 WHO News']);
      await panel.locator('[data-filter="all"]').click();
      assert.match(await panel.textContent(), /<img src=x onerror="window.__pwned=true">/);
      assert.equal(await panel.locator('img').count(), 0);
      await panel.locator('.sa-refresh').click();
      await panel.locator('.sa-item').first().waitFor();
      assert.equal(await panel.locator('.sa-item').count(), 4, 'a refresh within 15 minutes redraws the same list');
      assert.equal(await page.evaluate(() => window.__pwned), false);
      await page.close();
    });
  });
});

describe('positive variant', () => {
  test('the good-news panels fill from the feeds and the figures; the desktop update toast offers the platform installer', async () => {
    await withStack(async (origin, sidecar) => {
      const page = await newPage(browser);
      // A stand-in host bridge: the real sidecar's port and token, a Linux machine, an opener that records.
      await page.addInitScript(({ port, token }) => {
        window.__opened = [];
        const answers = { get_local_api_port: port, get_local_api_token: token, get_desktop_runtime_info: { os: 'linux', arch: 'x86_64', local_api_port: port } };
        window.__ORVANE_INTERNALS__ = {
          invoke: async (cmd, args) => {
            if (cmd === 'open_url') { window.__opened.push(args.url); return null; }
            return answers[cmd] ?? null;
          },
        };
      }, { port: sidecar.port, token: sidecar.token });
      // The product's web origin is outside this machine: a stand-in answers the version.
      await page.route('https://orvane.app/api/version', (route) =>
        route.fulfill({ status: 200, contentType: 'application/json', headers: { 'access-control-allow-origin': '*' }, body: JSON.stringify({ version: '9.1.0', url: 'https://elsewhere.example/setup' }) }));
      await openDashboard(page, origin, { storage: { 'orvane-variant': 'happy' } });

      const feed = page.locator('[data-panel="positive-feed"]');
      await feed.locator('.pf-card').first().waitFor({ timeout: 30_000 });
      const titles = await feed.locator('.pf-title').allTextContents();
      assert.ok(titles.includes('Volunteers in Kenya plant a million trees'), titles.join(' | '));
      await feed.locator('.pf-filter[data-category="climate-wins"]').click();
      assert.deepEqual(await feed.locator('.pf-title').allTextContents(), ['Guinea-Bissau opens its first solar school']);

      const digest = page.locator('[data-panel="digest"]');
      await digest.locator('.digest-card').first().waitFor();
      assert.equal(await digest.locator('.digest-card').count(), 5);
      // No summary provider answers here: every card falls back to its title.
      await page.waitForFunction(() => [...document.querySelectorAll('[data-panel="digest"] .digest-summary')].every((s) => !s.classList.contains('loading')), null, { timeout: 30_000 });
      assert.equal(await page.locator('[data-panel="spotlight"] .hero-title').textContent(), 'Volunteers in Kenya plant a million trees');
      assert.ok(await page.locator('[data-panel="breakthroughs"] .bt-item').count() >= 2);
      // The figure panels load their module when they come into view: each is scrolled to and waited for in turn
      // (a panel scrolled past between two frames is never seen, and rightly stays unloaded).
      const reveal = async (id, selector) => {
        await page.locator(`[data-panel="${id}"]`).scrollIntoViewIfNeeded();
        await page.locator(`[data-panel="${id}"] ${selector}`).first().waitFor({ timeout: 30_000 });
      };
      await reveal('species', '.species-card');
      await reveal('counters', '.counter-card');
      assert.equal(await page.locator('[data-panel="species"] .species-card').count(), 10);
      assert.equal(await page.locator('[data-panel="counters"] .counter-card').count(), 6);
      const births = await page.locator('[data-counter="births"] .counter-value').textContent();
      await page.waitForFunction((before) => document.querySelector('[data-counter="births"] .counter-value')?.textContent !== before, births, { timeout: 5_000 });
      await reveal('progress', '.pp-indicator');
      assert.match(await page.locator('[data-panel="progress"] .pp-change').first().textContent(), /^\+38\.5% since 1962 \(years\)$/);
      await reveal('renewable', '.re-value');
      assert.equal(await page.locator('[data-panel="renewable"] .re-value').textContent(), '18.7%');
      assert.equal(await page.evaluate(() => document.fonts.check('bold 48px Nunito')), true, 'the bundled Nunito faces load');

      // First check 5 s after start-up; a foreign download page is never offered, the platform installer is.
      const toast = page.locator('.update-toast.visible');
      await toast.waitFor({ timeout: 30_000 });
      assert.equal(await toast.locator('.update-toast-versions').textContent(), 'v2.5.23 → v9.1.0');
      await toast.locator('.update-toast-download').click();
      await page.waitForFunction(() => window.__opened.length === 1);
      assert.deepEqual(await page.evaluate(() => window.__opened), ['https://orvane.app/api/download?platform=linux-appimage&variant=full']);
      await toast.locator('.update-toast-close').click();
      await page.waitForFunction(() => !document.querySelector('.update-toast'));
      assert.equal(await page.evaluate(() => localStorage.getItem('ov-update-dismissed-9.1.0')), '1');
      assert.deepEqual(page.errors.filter((e) => /pageerror/.test(e)), []);
      await page.close();
    });
  });
});
