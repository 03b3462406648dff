// Offline-first start in the real host: with a populated cache file and no network (every feed address of the
// sidecar points at a loopback server that never answers), the main window shows the headlines stored by the
// last run, marked as stored with their age, before any request has finished, and keeps them once the news
// request has given up.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { makeHome, repoRoot, skipReason, startHost, waitFor } from './harness.mjs';

const STORED_AGE_MS = 3 * 3_600_000;
const STORED_TITLES = ['Stored headline from the last run', 'An older stored headline'];

/** A loopback server that takes every request and never answers: the network as seen offline. */
async function startSilentServer() {
  const held = [];
  const server = createServer((req, res) => held.push(res));
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    held,
    close: () => new Promise((r) => { for (const res of held) res.destroy(); server.close(r); }),
  };
}

/** The world catalogue (same names and categories) with every feed address on the silent server. */
function silentCatalogue(origin) {
  const catalogue = JSON.parse(readFileSync(join(repoRoot, 'ui/news/feed-catalogue.json'), 'utf8'));
  const full = {};
  for (const [category, feeds] of Object.entries(catalogue.full)) {
    full[category] = feeds.map((f) => ({ ...f, url: typeof f.url === 'string' && f.url.startsWith('/api/') ? f.url : `${origin}/feed/${encodeURIComponent(f.name)}` }));
  }
  return { full };
}

/** The cache file the previous run left: its last good digest, stored three hours ago. */
function writeStoredDigest(dataDir, now) {
  const digest = {
    categories: {
      politics: {
        items: STORED_TITLES.map((title, k) => ({
          source: 'BBC World', title, link: `https://news.example.com/stored/${k}`, publishedAt: now - STORED_AGE_MS - k * 60_000, isAlert: false,
        })),
      },
    },
  };
  mkdirSync(dataDir, { recursive: true });
  writeFileSync(join(dataDir, 'persistent-cache.json'),
    JSON.stringify({ 'digest:last-good': { key: 'digest:last-good', data: digest, updatedAt: now - STORED_AGE_MS } }));
}

const politicsPanel = (host) => host.control.eval('main', `
  const panel = document.querySelector('[data-panel="politics"]');
  if (!panel) return null;
  return { loaded: window.orvaneApp?.state.initialLoadComplete === true,
           titles: [...panel.querySelectorAll('.news-title')].map((e) => e.textContent.trim()),
           badge: panel.querySelector('.panel-data-badge:not([hidden])')?.textContent ?? '' };`);

describe('offline start in the real host', { skip: skipReason }, () => {
  let host;
  let silent;
  let dir;

  before(async () => {
    silent = await startSilentServer();
    dir = mkdtempSync(join(tmpdir(), 'orvane-offline-'));
    writeFileSync(join(dir, 'catalogue.json'), JSON.stringify(silentCatalogue(silent.origin)));
    const home = makeHome();
    writeStoredDigest(home.dataDir, Date.now());
    host = await startHost({ home, env: {
      ORVANE_FEED_CATALOGUE: join(dir, 'catalogue.json'),
      ORVANE_FETCH_ALLOW_ORIGINS: silent.origin,
      // The sidecar would wait this long for its feeds; the interface gives up on the digest after 8 s.
      ORVANE_DIGEST_BUDGET_MS: '60000',
      ORVANE_FEED_TIMEOUT_MS: '60000',
    } });
  });
  after(async () => {
    if (host && !host.exitInfo) await host.stop();
    host?.cleanup();
    await silent?.close();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  test('the stored headlines show at once with their age, and stay when the news request gives up', async () => {
    const shown = await waitFor(async () => {
      const panel = await politicsPanel(host);
      return panel?.titles.length ? panel : null;
    }, { what: 'the stored headlines', timeout: 30000 });
    // The news load has not finished: nothing has come back from the network.
    assert.equal(shown.loaded, false);
    assert.deepEqual(shown.titles, STORED_TITLES);
    assert.match(shown.badge, /^CACHED · 3 h old$/);

    await waitFor(async () => (await politicsPanel(host)).loaded, { what: 'the news load to give up', timeout: 40000 });
    const after = await politicsPanel(host);
    assert.deepEqual(after.titles, STORED_TITLES);
    assert.match(after.badge, /^CACHED · 3 h old$/);
    assert.ok(silent.held.length > 0, 'the sidecar did ask for its feeds; none answered');
  });
});
