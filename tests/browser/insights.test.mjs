// The AI panels in a real browser: the built interface, a real sidecar reading the loopback fixture feeds and
// the language-model and GDELT fake. The world brief comes from the provider chain (local server and Groq not
// configured, OpenRouter answering), the Live Intelligence tab shows the fake's articles as text, the news
// panel's summary button asks the chain, and a breaking alert raises the banner.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { startFixtureServer } from '../fixtures/feed-fixture-server.mjs';
import { startLlmFixture } from '../fixtures/llm-fixture-server.mjs';
import { REPO, UI_DIST, launchBrowser, newPage, startInterfaceServer, startSidecar } from './harness.mjs';

const catalogue = JSON.parse(readFileSync(join(REPO, 'ui/news/feed-catalogue.json'), 'utf8'));
const slug = (name) => name.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '') || 'feed';

/** The world catalogue with every feed pointed at the fixture server. */
function fixtureWorldCatalogue(origin) {
  const full = {};
  for (const [category, feeds] of Object.entries(catalogue.full)) {
    full[category] = feeds.map((f) => ({
      ...f,
      url: typeof f.url === 'string' ? (f.url.startsWith('/api/') ? f.url : `${origin}/rss/${slug(f.name)}.xml?items=6`)
        : Object.fromEntries(Object.keys(f.url).map((lang) => [lang, `${origin}/rss/${slug(f.name)}-${lang}.xml?items=6`])),
    }));
  }
  return { full };
}

let feeds;
let llm;
let browser;
let dir;
let sidecar;
let web;
before(async () => {
  feeds = await startFixtureServer();
  llm = await startLlmFixture();
  dir = mkdtempSync(join(tmpdir(), 'orvane-insights-'));
  writeFileSync(join(dir, 'catalogue.json'), JSON.stringify(fixtureWorldCatalogue(feeds.origin)));
  sidecar = await startSidecar({
    env: {
      ORVANE_FETCH_ALLOW_ORIGINS: `${feeds.origin},${llm.origin}`,
      ORVANE_FEED_CATALOGUE: join(dir, 'catalogue.json'),
      ORVANE_DIGEST_BUDGET_MS: '2500',
      ORVANE_FEED_TIMEOUT_MS: '2000',
      OPENROUTER_API_KEY: 'sk-or-v1-fixture',
      ORVANE_OPENROUTER_BASE_URL: llm.base('ok'),
      ORVANE_OPENROUTER_MODEL: 'fixture/model',
      ORVANE_GDELT_BASE_URL: llm.base('gdelt'),
      ORVANE_GDELT_SPACING_MS: '0',
      GROQ_API_KEY: '',
      OLLAMA_API_URL: '',
    },
  });
  web = await startInterfaceServer({ sidecar, root: process.env.ORVANE_UI_DIST ?? UI_DIST });
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await web?.close();
  await sidecar?.stop();
  await llm?.close();
  await feeds?.close();
  rmSync(dir, { recursive: true, force: true });
});

const text = (page, selector) => page.$eval(selector, (el) => el.textContent ?? '');

test('world brief, topic articles, panel summary and the breaking banner', async () => {
  const page = await newPage(browser);
  await page.addInitScript(() => { window.__pwned = false; });
  await page.goto(`${web.origin}/?variant=full&timeRange=all`);

  await page.waitForSelector('[data-panel="gdelt-intel"]');
  await page.$eval('[data-panel="gdelt-intel"]', (el) => el.scrollIntoView()); // its module loads when it comes into view
  await page.waitForFunction(() => document.querySelector('[data-panel="gdelt-intel"] .gdelt-intel-title'), null, { timeout: 60_000 });
  const titles = await page.$$eval('[data-panel="gdelt-intel"] .gdelt-intel-title', (els) => els.map((e) => e.textContent));
  assert.deepEqual(titles, ['Naval exercise begins near strait', '<b>Troops</b> deployed']);
  assert.equal(await page.$('[data-panel="gdelt-intel"] .gdelt-intel-title b'), null, 'titles are text');

  await page.waitForFunction(() => /Brief of \d+ headlines/.test(document.querySelector('[data-panel="insights"] .insights-brief-text')?.textContent ?? ''), null, { timeout: 150_000 });
  assert.match(await text(page, '[data-panel="insights"] .insights-brief-text'), /^Brief of [2-5] headlines from fixture\/model\.$/);
  assert.ok((await page.$$('[data-panel="insights"] .insights-story')).length > 0, 'ranked stories are listed');
  const chatCalls = llm.requests().filter((r) => r.path === '/chat/completions');
  assert.ok(chatCalls.every((r) => r.authorization === 'Bearer sk-or-v1-fixture'));
  assert.ok(chatCalls.some((r) => /^Headlines:\n1\. "/.test(r.body.messages[1].content)), 'headlines go to the model as quoted data');
  assert.ok(chatCalls.some((r) => /^Headline: "/.test(r.body.messages[1].content)), 'the server classifier asks the chain too');

  await page.click('[data-panel="politics"] .summary-btn');
  await page.waitForFunction(() => /Brief of/.test(document.querySelector('[data-panel="politics"] .panel-summary')?.textContent ?? ''), null, { timeout: 30_000 });

  await page.evaluate(() => document.dispatchEvent(new CustomEvent('ov:breaking-news', {
    detail: { id: 'x1', headline: '<img src=x onerror="window.__pwned=true">Port closed', source: 'Wire', threatLevel: 'critical', timestamp: new Date(), origin: 'rss_alert' },
  })));
  await page.waitForSelector('.breaking-alert.critical');
  assert.equal(await text(page, '.breaking-alert-headline'), '<img src=x onerror="window.__pwned=true">Port closed');
  assert.equal(await page.evaluate(() => document.body.classList.contains('has-breaking-alert')), true);
  await page.click('.breaking-alert-dismiss');
  assert.equal(await page.$('.breaking-alert'), null);
  assert.equal(await page.evaluate(() => window.__pwned), false);
  assert.deepEqual(page.errors.filter((e) => !/favicon|Failed to load resource/.test(e)), []);
  await page.close();
});
