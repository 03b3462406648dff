// Tension pairs computed from GDELT article lists (ArtList JSON, GDELT's "no results" {} and its plain-text
// errors inside HTTP 200) served by a loopback fixture.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { startSidecar } from './sidecar-process.mjs';

const HOUR = 3_600_000;
const seen = (t) => new Date(t).toISOString().replace(/[-:]/g, '').replace(/\.\d{3}/, '');
const articles = (times) => ({ articles: times.map((t, i) => ({
  url: `https://news.example.com/a/${i}`, url_mobile: '', title: `Article ${i}`, seendate: seen(t), socialimage: '', domain: 'news.example.com',
  language: 'English', sourcecountry: 'United Kingdom',
})) });

describe('tension pairs', () => {
  let server;
  let sidecar;
  const queries = [];
  before(async () => {
    const now = Date.now();
    server = createServer((req, res) => {
      const query = new URL(req.url, 'http://x').searchParams.get('query') ?? '';
      queries.push(query);
      let body;
      if (query.startsWith('israel iran')) {
        // 125 articles in the last 6 hours after 125 over the three days before: coverage is surging
        body = JSON.stringify(articles([...Array.from({ length: 125 }, (_, i) => now - (i * 6 * HOUR) / 125),
          ...Array.from({ length: 125 }, (_, i) => now - 6 * HOUR - ((i + 1) * 72 * HOUR) / 125)]));
      } else if (query.startsWith('russia ukraine')) {
        body = JSON.stringify(articles(Array.from({ length: 20 }, (_, k) => now - (4.2 + 8.4 * k) * HOUR))); // an even pace over the week
      } else if (query.startsWith('china taiwan')) {
        body = 'The specified phrase is too short.';
      } else {
        body = '{}';
      }
      res.writeHead(200, { 'content-type': body.startsWith('{') ? 'application/json' : 'text/html' });
      res.end(body);
    });
    await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
    const origin = `http://127.0.0.1:${server.address().port}`;
    sidecar = await startSidecar({ allowOrigins: [origin], env: { ORVANE_GDELT_BASE_URL: origin, ORVANE_GDELT_SPACING_MS: '0', ORVANE_TENSION_WAIT_MS: '10000' } });
  });
  after(async () => {
    await sidecar?.stop();
    await new Promise((ok) => server?.close(ok));
  });

  test('score the pace of coverage and its trend per pair, highest first; a pair GDELT refuses is left out', async () => {
    const res = await sidecar.request('/api/intelligence/v1/get-pizzint-status?include_gdelt=true');
    assert.equal(res.status, 200);
    const pairs = res.json.tensionPairs;
    assert.equal(res.json.unavailable, undefined);
    assert.deepEqual(pairs.map((p) => p.id).slice(0, 2), ['il-ir', 'ru-ua']);
    const [surging, even] = pairs;
    assert.deepEqual(surging.countries, ['IL', 'IR']);
    assert.equal(surging.trend, 'TREND_DIRECTION_RISING');
    assert.ok(surging.changePercent > 500, String(surging.changePercent));
    assert.ok(surging.score > 5 && surging.score <= 10, String(surging.score));
    assert.equal(even.trend, 'TREND_DIRECTION_STABLE');
    assert.ok(Math.abs(even.changePercent) <= 10, String(even.changePercent));
    assert.ok(even.score > 0 && even.score < surging.score);
    assert.equal(pairs.find((p) => p.id === 'cn-tw'), undefined);
    for (const quiet of pairs.slice(2)) assert.deepEqual([quiet.score, quiet.trend, quiet.changePercent], [0, 'TREND_DIRECTION_STABLE', 0]);
    assert.equal(pairs.length, 7);

    // within the refresh time the pairs come from memory
    const calls = queries.length;
    const again = await sidecar.request('/api/intelligence/v1/get-pizzint-status?include_gdelt=true');
    assert.deepEqual(again.json.tensionPairs, pairs);
    assert.equal(queries.length, calls);
  });
});
