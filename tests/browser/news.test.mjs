// The news road in a real browser: the built interface, a real sidecar building its digest from the loopback
// fixture feeds, and the world variant's own catalogue names.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { BILLION_LAUGHS, startFixtureServer } from '../fixtures/feed-fixture-server.mjs';
import { REPO, UI_DIST, launchBrowser, newPage, startInterfaceServer, startSidecar } from './harness.mjs';

const catalogue = JSON.parse(readFileSync(join(REPO, 'ui/news/feed-catalogue.json'), 'utf8'));
const slug = (name) => name.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '') || 'feed';

// Feeds of the world variant that misbehave; every other feed is a well-formed fixture feed.
const SPECIAL = {
  'Guardian World': '/malformed.xml',
  'AP News': '/hostile.xml',
  'CNN World': '/slow.xml?ms=20000',
  'NPR News': '/html',
};

/** The world catalogue with every outside address pointed at the fixture server (same names and categories). */
function fixtureWorldCatalogue(origin) {
  const full = {};
  for (const [category, feeds] of Object.entries(catalogue.full)) {
    full[category] = feeds.map((f) => {
      const path = SPECIAL[f.name] ?? `/rss/${slug(f.name)}.xml?items=6`;
      const url = typeof f.url === 'string' ? (f.url.startsWith('/api/') ? f.url : `${origin}${path}`)
        : Object.fromEntries(Object.keys(f.url).map((lang) => [lang, `${origin}/rss/${slug(f.name)}-${lang}.xml?items=6`]));
      return { ...f, url };
    });
  }
  return { full };
}

let fixture;
let browser;
let dir;
before(async () => {
  fixture = await startFixtureServer();
  dir = mkdtempSync(join(tmpdir(), 'orvane-news-'));
  writeFileSync(join(dir, 'catalogue.json'), JSON.stringify(fixtureWorldCatalogue(fixture.origin)));
  browser = await launchBrowser();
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
      // Well inside the interface's 8 s digest time-out, even on a loaded machine.
      ORVANE_DIGEST_BUDGET_MS: '2500',
      ORVANE_FEED_TIMEOUT_MS: '2000',
    },
  });
  // ORVANE_UI_DIST lets a developer test a build kept apart from build/ui-dist.
  const web = await startInterfaceServer({ sidecar, root: process.env.ORVANE_UI_DIST ?? UI_DIST });
  try { await fn({ origin: web.origin }); } finally { await web.close(); await sidecar.stop(); }
}

/** Waits for `fn` in the page; on time-out the page's console tells what happened. */
async function waitInPage(page, fn, timeout, what) {
  const log = [];
  page.on('console', (m) => log.push(`${m.type()}: ${m.text().slice(0, 200)}`));
  try {
    await page.waitForFunction(fn, null, { timeout });
  } catch (error) {
    throw new Error(`${what} did not happen within ${timeout} ms; page console:\n${log.filter((l) => !/GL Driver|luma/.test(l)).join('\n')}`, { cause: error });
  }
}

const NUCLEAR_STORY_FEED = () => `<?xml version="1.0"?><rss version="2.0"><channel><title>BBC Middle East</title>
  <item><title>Iran restarts uranium enrichment near Tehran, officials say</title><link>https://news.example.com/iran-enrichment</link>
  <pubDate>${new Date().toUTCString()}</pubDate></item></channel></rss>`;

const panelText = (page, id) => page.$eval(`[data-panel="${id}"]`, (el) => el.textContent ?? '');

test('a news refresh fills the world panels; broken feeds leave the others shown; markup stays text', async () => {
  await withStack(async (stack) => {
    const page = await newPage(browser);
    await page.addInitScript(() => { window.__pwned = false; });
    // The interface gives the digest 8 s; a heavily loaded machine can miss that on a cold start, and the next
    // scheduled try is 15 minutes away, so the page is opened again (at most three times).
    for (let attempt = 1; ; attempt++) {
      await page.goto(`${stack.origin}/?variant=full&timeRange=all`);
      const digestFailed = page.waitForEvent('console', { predicate: (m) => m.text().startsWith('[News] Digest fetch failed'), timeout: 60_000 }).then(() => true, () => false);
      const shown = page.waitForFunction(() => document.querySelectorAll('[data-panel="politics"] .news-title').length > 0, null, { timeout: 90_000 }).then(() => true, () => false);
      if (await Promise.race([shown, digestFailed.then((failed) => (failed ? false : shown))])) break;
      if (attempt === 3) await waitInPage(page, () => document.querySelectorAll('[data-panel="politics"] .news-title').length > 0, 1, 'World headlines');
    }
    // Stories replace the flat list once the analysis worker answers.
    await waitInPage(page, () => document.querySelectorAll('[data-panel="politics"] .news-cluster').length > 0, 120_000, 'World stories');
    const politics = await panelText(page, 'politics');
    // Healthy feeds are shown (a loaded machine may leave one out of the digest's time budget); the malformed
    // and the slow feed are not.
    assert.match(politics, /BBC World|Reuters World/);
    assert.doesNotMatch(politics, /Guardian World|CNN World/);
    // The hostile feed's titles are shown (the digest strips their tags); its javascript: and data: links are not links.
    assert.match(politics, /Markets rally after vote/);
    const us = await panelText(page, 'us');
    assert.match(us, /Politico/);
    assert.doesNotMatch(us, /NPR News/);
    const unsafe = await page.$$eval('[data-panel="politics"] a', (as) => as.map((a) => a.getAttribute('href')).filter((h) => !/^https?:/.test(h ?? '')));
    assert.deepEqual(unsafe, []);
    assert.equal(await page.$('[data-panel="politics"] script, [data-panel="politics"] b, [data-panel="politics"] img'), null);
    assert.equal(await page.evaluate(() => window.__pwned), false);
    const empty = await page.$$eval('[data-panel]', (panels) => ['us', 'europe', 'middleeast', 'tech', 'finance', 'intel']
      .filter((id) => !panels.find((p) => p.dataset.panel === id)?.querySelector('.news-title')));
    assert.deepEqual(empty, [], 'every world news panel shows headlines');
    assert.deepEqual(page.errors.filter((e) => !/favicon|Failed to load resource/.test(e)), []);
    await page.close();
  });
});

test('with the digest down the interface falls back to the feeds through the RSS proxy', async () => {
  await withStack(async (stack) => {
    const page = await newPage(browser);
    // init scripts run in every frame, and an embedded player that fails offline has no storage of its own
    await page.addInitScript(() => { if (window === window.top) localStorage.setItem('orvane-runtime-feature-toggles', JSON.stringify({ newsPerFeedFallback: true })); });
    const proxied = [];
    // The digest service is down.
    await page.route('**/api/news/v1/list-feed-digest**', (route) => route.fulfill({ status: 503, contentType: 'application/json', body: '{"error":"down"}' }));
    // Feed addresses are the publishers' real ones; this machine has no internet, so each one is pointed at its
    // fixture twin before the request goes on to the real sidecar proxy.
    const byAddress = new Map();
    for (const feeds of Object.values(catalogue.full)) {
      for (const f of feeds) if (typeof f.url === 'string') byAddress.set(f.url, `${fixture.origin}${SPECIAL[f.name] ?? `/rss/${slug(f.name)}.xml?items=6`}`);
    }
    const storyFeed = 'https://feeds.bbci.co.uk/news/world/middle_east/rss.xml';
    const feedAddress = (name) => Object.values(catalogue.full).flat().find((f) => f.name === name).url;
    // A Latin-1 feed goes through the real proxy; an entity bomb arrives as a proxy that passes anything on
    // would deliver it, so only the interface's own parser stands between it and the web view's XML parser.
    byAddress.set(feedAddress('Axios'), `${fixture.origin}/doc/latin1-declared`);
    const bombFeed = feedAddress('Politico');
    await page.addInitScript(() => {
      const parse = DOMParser.prototype.parseFromString;
      window.__entityDocsParsed = 0;
      DOMParser.prototype.parseFromString = function (text, type) {
        if (/<!ENTITY/i.test(text)) window.__entityDocsParsed++;
        return parse.call(this, text, type);
      };
    });
    await page.route('**/api/rss-proxy?**', (route) => {
      const url = new URL(route.request().url());
      const outside = url.searchParams.get('url');
      proxied.push(outside);
      // One story names nuclear sites in a place the map knows, for the related-assets block.
      if (outside === storyFeed) return route.fulfill({ status: 200, contentType: 'application/rss+xml', body: NUCLEAR_STORY_FEED() });
      if (outside === bombFeed) return route.fulfill({ status: 200, contentType: 'application/rss+xml', body: BILLION_LAUGHS });
      url.searchParams.set('url', byAddress.get(outside) ?? outside);
      return route.continue({ url: url.toString() });
    });
    // The nuclear layer starts off, so choosing a related nuclear site has a layer to switch on.
    await page.goto(`${stack.origin}/?variant=full&timeRange=all&layers=conflicts,hotspots`);
    await waitInPage(page, () => document.querySelectorAll('[data-panel="politics"] .news-title').length > 0, 90_000, 'Fallback headlines');
    await waitInPage(page, () => document.querySelector('[data-panel="politics"]')?.textContent?.includes('Markets'), 60_000, 'The hostile feed');
    const politics = await panelText(page, 'politics');
    assert.match(politics, /bbc-world headline 0/);
    // Parsed by the interface itself: markup in titles is shown as text and never becomes elements.
    assert.ok(politics.includes("<script>alert('x')</script>Markets <b>rally</b> after vote"), politics);
    assert.equal(await page.$('[data-panel="politics"] .news-title script, [data-panel="politics"] .news-title b, [data-panel="politics"] img'), null);
    const hrefs = await page.$$eval('[data-panel="politics"] a', (as) => as.map((a) => a.getAttribute('href')));
    assert.ok(hrefs.every((h) => /^https?:/.test(h ?? '') || (h ?? '').startsWith('/')), hrefs.join(' '));
    assert.ok(proxied.includes('https://feeds.bbci.co.uk/news/world/rss.xml'), 'the BBC feed went through the proxy');

    // The Latin-1 feed reads as its publisher wrote it; the entity bomb is refused unparsed and leaves no headline.
    await waitInPage(page, () => document.querySelector('[data-panel="us"]')?.textContent?.includes('Café société à Genève'), 60_000, 'The Latin-1 feed');
    assert.ok(proxied.includes(bombFeed), 'the entity bomb was delivered');
    assert.doesNotMatch(await panelText(page, 'us'), /Bomb|lol|\uFFFD/);
    assert.equal(await page.evaluate(() => window.__entityDocsParsed), 0, 'no document declaring entities reached DOMParser');

    // The story card lists the nuclear sites near Tehran; hovering is harmless, choosing one switches the
    // nuclear layer on and stores it like a layer toggle.
    await waitInPage(page, () => document.querySelector('[data-panel="middleeast"] .news-cluster .related-assets button.nuclear'), 120_000, 'Related assets');
    const block = page.locator('[data-panel="middleeast"] .related-assets').first();
    assert.match(await block.locator('.related-assets-header').textContent(), /^Related assets near Tehran \(600km\)$/);
    assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('orvane-layers') ?? '{}').nuclear), false);
    await block.hover();
    await block.locator('button.nuclear').first().click();
    await waitInPage(page, () => JSON.parse(localStorage.getItem('orvane-layers') ?? '{}').nuclear === true, 10_000, 'The nuclear layer stored');
    assert.deepEqual(page.errors.filter((e) => !/favicon|Failed to load resource/.test(e)), []);
    await page.close();
  });
});
