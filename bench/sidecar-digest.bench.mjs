// Feed digest benchmark: the sidecar's cold digest (fetch + parse + assemble, over real loopback HTTP) for 10,
// 100 and 400 generated feeds served by the fixture server, beside the floor of fetching the same bytes without
// parsing (same concurrency bound). Also the parser alone on those bytes, in items per second.
// Run: node bench/sidecar-digest.bench.mjs   (builds the sidecar first when its script is missing)
import { build } from 'esbuild';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { benchCatalogue, startFixtureServer } from '../tests/fixtures/feed-fixture-server.mjs';
import { startSidecar } from '../sidecar/tests/sidecar-process.mjs';

const REPO = resolve(import.meta.dirname, '..');
const SIZES = [10, 100, 400];
const ITEMS_PER_FEED = 20;
const CONCURRENCY = 24; // the sidecar's default outbound bound
const REPEATS = 3;

async function loadParser() {
  const out = await build({
    stdin: { contents: "export { parseFeed } from './sidecar/src/news/feed-parser.ts';", resolveDir: REPO, loader: 'ts' },
    bundle: true, write: false, format: 'esm', platform: 'node', target: 'node20', logLevel: 'warning',
  });
  const dir = mkdtempSync(join(tmpdir(), 'orvane-bench-'));
  const file = join(dir, 'parser.mjs');
  writeFileSync(file, out.outputFiles[0].text);
  try { return await import(pathToFileURL(file).href); } finally { rmSync(dir, { recursive: true, force: true }); }
}

async function boundedAll(tasks, limit) {
  const results = new Array(tasks.length);
  let next = 0;
  await Promise.all(Array.from({ length: Math.min(limit, tasks.length) }, async () => {
    while (next < tasks.length) { const i = next++; results[i] = await tasks[i](); }
  }));
  return results;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const { parseFeed } = await loadParser();
const fixture = await startFixtureServer();
const rows = [];
try {
  for (const n of SIZES) {
    const urls = Array.from({ length: n }, (_, i) => fixture.url(`/bench/${i}.xml?items=${ITEMS_PER_FEED}`));
    const floorTimes = [];
    let bodies = [];
    for (let r = 0; r < REPEATS; r++) {
      const t0 = performance.now();
      bodies = await boundedAll(urls.map((u) => async () => (await fetch(u)).text()), CONCURRENCY);
      floorTimes.push(performance.now() - t0);
    }
    const bytes = bodies.reduce((s, b) => s + Buffer.byteLength(b), 0);

    for (const b of bodies) parseFeed(b, ITEMS_PER_FEED); // warm-up pass, untimed
    const parseTimes = [];
    let parsedItems = 0;
    for (let r = 0; r < REPEATS; r++) {
      const t0 = performance.now();
      parsedItems = bodies.reduce((s, b) => s + parseFeed(b, ITEMS_PER_FEED).items.length, 0);
      parseTimes.push(performance.now() - t0);
    }

    const digestTimes = [];
    const warmTimes = [];
    let digestItems = 0;
    for (let r = 0; r < REPEATS; r++) {
      const sidecar = await startSidecar({
        catalogue: benchCatalogue(fixture.origin, n, ITEMS_PER_FEED),
        allowOrigins: [fixture.origin],
        env: { ORVANE_DIGEST_BUDGET_MS: '60000', ORVANE_FEED_TIMEOUT_MS: '30000' },
      });
      try {
        await sidecar.request('/api/bootstrap'); // connection and first-request warm-up outside the timing
        const t0 = performance.now();
        const res = await sidecar.request('/api/news/v1/list-feed-digest?variant=full');
        digestTimes.push(performance.now() - t0);
        if (res.json.partial) throw new Error('digest was partial; raise the budget');
        digestItems = Object.values(res.json.categories).reduce((s, c) => s + c.items.length, 0);
        const t1 = performance.now();
        await sidecar.request('/api/news/v1/list-feed-digest?variant=full');
        warmTimes.push(performance.now() - t1);
      } finally {
        await sidecar.stop();
      }
    }
    const floor = median(floorTimes);
    const cold = median(digestTimes);
    const parse = median(parseTimes);
    rows.push({
      feeds: n,
      'bytes (KiB)': Math.round(bytes / 1024),
      'floor fetch ms': floor.toFixed(1),
      'cold digest ms': cold.toFixed(1),
      'ratio digest/floor': (cold / floor).toFixed(2),
      'cached digest ms': median(warmTimes).toFixed(1),
      'digest items/s': Math.round(digestItems / (cold / 1000)),
      'parse-only items/s': Math.round(parsedItems / (parse / 1000)),
    });
  }
} finally {
  await fixture.close();
}
console.table(rows);
