// A bounded load run on loopback: many concurrent digest and proxy requests against 60 fixture feeds. Every
// request is answered correctly, the server keeps answering other paths meanwhile, and its memory stays bounded.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { benchCatalogue, startFixtureServer } from '../../tests/fixtures/feed-fixture-server.mjs';
import { startSidecar } from './sidecar-process.mjs';

const LANGS = ['en', 'fr', 'de', 'es', 'it'];

test('stays correct, responsive and bounded under 400 concurrent digest requests', async () => {
  const fixture = await startFixtureServer();
  const sidecar = await startSidecar({ catalogue: benchCatalogue(fixture.origin, 60, 20), allowOrigins: [fixture.origin] });
  try {
    const baseline = sidecar.rssMiB();
    const digests = [];
    const sideRequests = [];
    for (let wave = 0; wave < 4; wave++) {
      for (let i = 0; i < 100; i++) {
        digests.push(sidecar.request(`/api/news/v1/list-feed-digest?variant=full&lang=${LANGS[i % LANGS.length]}&_v=${wave}`));
        if (i % 10 === 0) {
          sideRequests.push(sidecar.request('/api/bootstrap'));
          sideRequests.push(sidecar.request(`/api/rss-proxy?url=${encodeURIComponent(fixture.url(`/bench/${i}.xml?items=20`))}`));
        }
      }
      await Promise.all(digests.slice(-100));
    }
    const answers = await Promise.all(digests);
    for (const res of answers) {
      assert.equal(res.status, 200);
      const categories = Object.values(res.json.categories);
      assert.equal(categories.length, 3);
      assert.equal(categories.reduce((n, c) => n + c.items.length, 0), 600);
    }
    for (const res of await Promise.all(sideRequests)) assert.equal(res.status, 200);
    // Each feed was fetched once: concurrent requests share in-flight loads and the feed cache.
    assert.equal(fixture.hits('/bench/0.xml'), 2, 'one digest fetch and one proxy fetch');
    const grown = sidecar.rssMiB() - baseline;
    assert.ok(grown < 150, `resident memory grew by ${grown.toFixed(1)} MiB`);
  } finally {
    await sidecar.stop();
    await fixture.close();
  }
});
