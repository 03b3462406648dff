// A full news refresh of the world variant's catalogue, every feed served by the loopback fixture server: the
// real sidecar builds the digest, the interface's NewsService turns it into headlines (classification, places,
// de-duplication) and clusterByJaccard groups them. Floor, measured in the same run: fetching and parsing the
// same digest answer. Run: node sidecar/build.mjs && node bench/news-refresh.bench.mjs
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startFixtureServer } from '../tests/fixtures/feed-fixture-server.mjs';
import { startSidecar } from '../tests/browser/harness.mjs';
import { loadTsModule, REPO } from './load-ts.mjs';

const dir = mkdtempSync(join(tmpdir(), 'orvane-news-bench-'));
const { NewsService, clusterByJaccard, tierOfItem } = await loadTsModule(`
  export { NewsService } from './ui/news/news-service.ts';
  export { clusterByJaccard } from './ui/news/clustering.ts';
  export { tierOfItem } from './ui/news/source-tables.ts';`);

const fixture = await startFixtureServer();
const catalogue = JSON.parse(readFileSync(join(REPO, 'ui/news/feed-catalogue.json'), 'utf8'));
const slug = (name) => name.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '') || 'feed';
const full = {};
let feedCount = 0;
for (const [category, feeds] of Object.entries(catalogue.full)) {
  full[category] = feeds.map((f) => {
    feedCount++;
    const url = typeof f.url === 'string' ? `${fixture.origin}/rss/${slug(f.name)}.xml?items=10`
      : Object.fromEntries(Object.keys(f.url).map((l) => [l, `${fixture.origin}/rss/${slug(f.name)}-${l}.xml?items=10`]));
    return { ...f, url };
  });
}
writeFileSync(join(dir, 'catalogue.json'), JSON.stringify({ full }));
const sidecar = await startSidecar({
  env: { ORVANE_FETCH_ALLOW_ORIGINS: fixture.origin, ORVANE_FEED_CATALOGUE: join(dir, 'catalogue.json'), ORVANE_DIGEST_BUDGET_MS: '20000' },
});

const digestUrl = `${sidecar.origin}/api/news/v1/list-feed-digest?variant=full&lang=en`;
const getDigest = async () => {
  const res = await fetch(digestUrl, { headers: { authorization: `Bearer ${sidecar.token}` } });
  if (!res.ok) throw new Error(`digest HTTP ${res.status}`);
  return res.json();
};

function service() {
  const quiet = () => {};
  return new NewsService({
    variant: 'full', language: () => 'en', disabledSources: () => new Set(), perFeedFallback: () => false,
    requestDigest: () => getDigest(), requestText: async () => ({ ok: false, status: 599, text: '' }),
    cacheGet: async () => null, cacheSet: async () => {},
    status: { updateFeed: quiet, updateApi: quiet }, freshness: { recordUpdate: quiet }, render: quiet,
  });
}

async function refresh() {
  const t0 = performance.now();
  const items = await service().loadNews();
  const t1 = performance.now();
  const stories = clusterByJaccard(items, tierOfItem);
  const t2 = performance.now();
  return { items: items.length, stories: stories.length, loadMs: t1 - t0, clusterMs: t2 - t1, totalMs: t2 - t0 };
}

const log = console.log;
console.log = () => {}; // the service's own "[News] Digest fetched" lines
try {
  const cold = await refresh(); // the sidecar fetches every feed for this one
  const warm = [];
  const floor = [];
  for (let k = 0; k < 5; k++) {
    let t = performance.now();
    await getDigest();
    floor.push(performance.now() - t);
    warm.push(await refresh());
  }
  const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
  const warmTotal = median(warm.map((w) => w.totalMs));
  const floorMs = median(floor);
  log(`world catalogue: ${feedCount} feeds, ${cold.items} headlines, ${cold.stories} stories`);
  log(`cold refresh (sidecar fetches every feed): ${cold.totalMs.toFixed(0)} ms`);
  log(`warm refresh: ${warmTotal.toFixed(1)} ms total (load ${median(warm.map((w) => w.loadMs)).toFixed(1)} ms, clustering ${median(warm.map((w) => w.clusterMs)).toFixed(1)} ms)`);
  log(`floor (fetch + parse the same digest): ${floorMs.toFixed(1)} ms; refresh / floor = ${(warmTotal / floorMs).toFixed(2)}x`);
} finally {
  console.log = log;
  await sidecar.stop();
  await fixture.close();
  rmSync(dir, { recursive: true, force: true });
}
