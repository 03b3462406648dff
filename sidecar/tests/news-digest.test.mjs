// The news path against the loopback fixture server: the digest of a variant (formats, languages, order,
// hostile feeds, time limits, caching) and the RSS proxy's address checks.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { FEED_DOCUMENTS, fixtureCatalogue, itemTime, startFixtureServer } from '../../tests/fixtures/feed-fixture-server.mjs';
import { startSidecar } from './sidecar-process.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const byId = (items, source) => items.filter((i) => i.source === source);

const ENTITIES_REFUSED = /declares entities in its DOCTYPE/;
/** Feed documents by fixture path, with the titles a reader gets from them or the failure it reports. */
const DOCUMENT_CASES = [
  ...Object.entries(FEED_DOCUMENTS).map(([name, doc]) => [`/doc/${name}`, doc]),
  ['/billion-laughs.xml', { error: ENTITIES_REFUSED }],
  ['/external-entity.xml', { error: ENTITIES_REFUSED }],
  ['/malformed.xml', { error: /^Malformed XML|truncated/ }],
  ['/atom/atomic.xml?items=2', { titles: ['atomic entry 0', 'atomic entry 1'] }],
];

describe('feed digest', () => {
  let fixture;
  let sidecar;
  before(async () => {
    fixture = await startFixtureServer();
    const catalogue = fixtureCatalogue(fixture.origin);
    const f = (name, path) => ({ name, url: fixture.url(path) });
    catalogue.full.hostile = [
      f('Hostile Titles', '/hostile.xml'),
      f('Huge Body', '/huge.xml?mb=50'),
      f('Gzip Bomb', '/gzip-bomb.xml'),
      f('Slow Feed', '/slow.xml?ms=5000'),
      f('Stalled Body', '/stall.xml?ms=5000'),
      f('Alerts', '/rss/missile-launch.xml'),
    ];
    // Catalogue addresses may also be this server's own paths: the proxy form and the newsletter path.
    catalogue.tech.tech.push(
      { name: 'FwdStart Newsletter', url: '/api/fwdstart' },
      { name: 'Proxied Form', url: `/api/rss-proxy?url=${encodeURIComponent(fixture.url('/rss/proxied-form.xml'))}` },
    );
    catalogue.full.documents = DOCUMENT_CASES.map(([path]) => f(path, path));
    catalogue.full.broken = [f('Malformed', '/malformed.xml'), f('Web Page', '/html'), f('Server Error', '/status/500')];
    sidecar = await startSidecar({
      catalogue,
      allowOrigins: [fixture.origin],
      env: { ORVANE_FEED_TIMEOUT_MS: '3000', ORVANE_DIGEST_BUDGET_MS: '6000', ORVANE_FWDSTART_FEED_URL: fixture.url('/atom/fwdstart.xml') },
    });
  });
  after(async () => {
    await sidecar?.stop();
    await fixture?.close();
  });

  test('merges RSS 2.0, Atom and RDF feeds of a category, newest first, at most 10 items per feed', async () => {
    const res = await sidecar.request('/api/news/v1/list-feed-digest?variant=full&lang=en');
    assert.equal(res.status, 200);
    const items = res.json.categories.politics.items;
    for (const [source, title, link] of [
      ['Fixture World', 'world headline 0', 'https://news.example.com/world/0'],
      ['Fixture Atom', 'atomic entry 0', 'https://news.example.com/atomic/entry/0'],
      ['Fixture RDF', 'rdf-desk record 0', 'https://news.example.com/rdf-desk/rdf/0'],
    ]) {
      const own = byId(items, source);
      assert.equal(own.length, 10, source);
      assert.deepEqual(own[0], {
        source, title, link, publishedAt: itemTime(0), isAlert: false,
        threat: { level: 'THREAT_LEVEL_UNSPECIFIED', category: 'general', confidence: 0.3, source: 'keyword' },
      });
      assert.deepEqual(own.map((i) => i.publishedAt), own.map((_, n) => itemTime(n)), `${source} dates`);
    }
    const times = items.map((i) => i.publishedAt);
    assert.deepEqual(times, [...times].sort((a, b) => b - a));
    // An Atom entry with only <updated> takes that date; gzip bodies are decoded; intel is a category too.
    assert.equal(byId(items, 'Fixture Atom')[1].publishedAt, itemTime(1));
    assert.equal(res.json.categories.tech.items[0].title, 'zipped headline 0');
    assert.equal(res.json.categories.intel.items.length, 10);
  });

  test('picks feeds by language: per-language addresses, English fallback, language-only feeds', async () => {
    const sources = async (lang) => {
      const res = await sidecar.request(`/api/news/v1/list-feed-digest?variant=full&lang=${lang}`);
      return res.json.categories.europe.items;
    };
    const en = await sources('en');
    assert.equal(en[0].title, 'multi-en headline 0');
    assert.equal(byId(en, 'Fixture Deutsch').length, 0);
    const fr = await sources('fr');
    assert.equal(byId(fr, 'Fixture Multi')[0].title, 'multi-fr headline 0');
    const de = await sources('de');
    assert.equal(byId(de, 'Fixture Multi')[0].title, 'multi-en headline 0');
    assert.equal(byId(de, 'Fixture Deutsch').length, 10);
  });

  test('serves the other variants from their own catalogue, API-path feeds included, and refuses unknown ones', async () => {
    const tech = await sidecar.request('/api/news/v1/list-feed-digest?variant=tech');
    assert.deepEqual(Object.keys(tech.json.categories), ['tech']);
    const items = tech.json.categories.tech.items;
    assert.deepEqual([...new Set(items.map((i) => i.source))].sort(), ['Fixture Tech', 'FwdStart Newsletter', 'Proxied Form']);
    assert.equal(byId(items, 'FwdStart Newsletter')[0].title, 'fwdstart entry 0');
    const newsletter = await sidecar.request('/api/fwdstart');
    assert.equal(newsletter.status, 200);
    assert.match(newsletter.text, /<feed/);
    const unknown = await sidecar.request('/api/news/v1/list-feed-digest?variant=sports');
    assert.equal(unknown.status, 400);
    assert.equal(unknown.json.violations[0].field, 'variant');
  });

  test('survives hostile feeds: markup stripped, unsafe links dropped, entities never expanded, huge and slow bodies cut', async () => {
    const res = await sidecar.request('/api/news/v1/list-feed-digest?variant=full');
    const { categories, feedStatuses } = res.json;
    const hostile = categories.hostile.items;

    const titles = byId(hostile, 'Hostile Titles').map((i) => i.title);
    assert.deepEqual(titles.sort(), ['Markets rally after vote', 'Quake hits coast & towns', 'Relative link — resolved'].sort());
    const linkOf = (title) => hostile.find((i) => i.title === title).link;
    assert.equal(linkOf('Markets rally after vote'), '');
    assert.equal(linkOf('Quake hits coast & towns'), '');
    assert.equal(linkOf('Relative link — resolved'), `${fixture.origin}/story/3`);
    // No date → the time of arrival.
    assert.ok(Math.abs(hostile.find((i) => i.title.startsWith('Relative')).publishedAt - Date.now()) < 60_000);

    for (const item of hostile) {
      assert.ok(item.title.length <= 400, 'titles are capped');
      assert.doesNotMatch(item.title, /[<>]|lollol|root:/, 'no markup, no expanded entity, no file contents');
    }
    assert.match(feedStatuses['Huge Body'], /^error: Upstream body exceeds/);
    assert.match(feedStatuses['Gzip Bomb'], /^error: Upstream body exceeds/);
    assert.equal(feedStatuses['Slow Feed'], 'error: Upstream did not answer in time');
    assert.equal(feedStatuses['Stalled Body'], 'error: Upstream did not answer in time');

    // A headline with a high-threat keyword is an alert.
    const alert = byId(hostile, 'Alerts')[0];
    assert.equal(alert.isAlert, true);
    assert.equal(alert.threat.level, 'THREAT_LEVEL_HIGH');

    // A category whose feeds all failed is left out, so the interface keeps its previous headlines.
    assert.equal(categories.broken, undefined);
    assert.match(feedStatuses.Malformed, /^error: /);
    assert.equal(feedStatuses['Web Page'], 'error: The address returned a web page, not a feed');
    assert.equal(feedStatuses['Server Error'], 'error: Feed answered HTTP 500');
    assert.ok(sidecar.rssMiB() < 300, `memory stays bounded (${sidecar.rssMiB()} MiB)`);
  });

  test('reads each document by its declared charset and Atom title type; truncated and entity-declaring ones fail', async () => {
    const { categories, feedStatuses } = (await sidecar.request('/api/news/v1/list-feed-digest?variant=full')).json;
    for (const [path, expected] of DOCUMENT_CASES) {
      const titles = byId(categories.documents.items, path).map((i) => i.title);
      if (expected.error) {
        assert.match(feedStatuses[path], /^error: /, path);
        assert.match(feedStatuses[path].slice('error: '.length), expected.error, path);
        assert.deepEqual(titles, [], `${path} publishes nothing`);
      } else {
        assert.equal(feedStatuses[path], 'ok', path);
        assert.deepEqual(titles, expected.titles, path);
      }
    }
  });

  test('answers repeated requests from its cache without refetching the feeds', async () => {
    await sidecar.request('/api/news/v1/list-feed-digest?variant=finance');
    const before = fixture.hits('/rss/markets.xml');
    const again = await Promise.all([1, 2, 3].map(() => sidecar.request('/api/news/v1/list-feed-digest?variant=finance')));
    assert.ok(again.every((r) => r.status === 200 && r.json.categories.markets.items.length === 10));
    assert.equal(fixture.hits('/rss/markets.xml'), before);
  });
});

describe('digest time budget', () => {
  test('answers when the budget runs out and adds the late feed once it has arrived', async () => {
    const fixture = await startFixtureServer();
    const catalogue = {
      full: { politics: [{ name: 'Quick', url: fixture.url('/rss/quick.xml') }, { name: 'Late', url: fixture.url('/slow.xml?ms=1200') }] },
    };
    const sidecar = await startSidecar({
      catalogue,
      allowOrigins: [fixture.origin],
      env: { ORVANE_FEED_TIMEOUT_MS: '5000', ORVANE_DIGEST_BUDGET_MS: '300' },
    });
    try {
      const first = await sidecar.request('/api/news/v1/list-feed-digest?variant=full');
      assert.equal(first.json.partial, true);
      assert.equal(first.json.feedStatuses.Late, 'timeout');
      assert.deepEqual([...new Set(first.json.categories.politics.items.map((i) => i.source))], ['Quick']);
      await sleep(1500);
      const second = await sidecar.request('/api/news/v1/list-feed-digest?variant=full');
      assert.equal(second.json.partial, false, 'a partial digest is kept only briefly');
      assert.equal(second.json.feedStatuses.Late, 'ok');
    } finally {
      await sidecar.stop();
      await fixture.close();
    }
  });
  test('starts feeds round-robin across categories, so a short budget still covers every category', async () => {
    const fixture = await startFixtureServer();
    const slow = (i) => ({ name: `Slow ${i}`, url: fixture.url(`/slow.xml?ms=400&n=${i}`) });
    const catalogue = { full: { crowded: [slow(0), slow(1), slow(2), slow(3)], small: [{ name: 'Small', url: fixture.url('/rss/small.xml') }] } };
    const sidecar = await startSidecar({
      catalogue,
      allowOrigins: [fixture.origin],
      env: { ORVANE_FEED_CONCURRENCY: '1', ORVANE_DIGEST_BUDGET_MS: '700' },
    });
    try {
      const res = await sidecar.request('/api/news/v1/list-feed-digest?variant=full');
      assert.equal(res.json.partial, true);
      assert.deepEqual(Object.keys(res.json.categories).sort(), ['crowded', 'small']);
      assert.equal(res.json.feedStatuses['Slow 3'], 'timeout');
    } finally {
      await sidecar.stop();
      await fixture.close();
    }
  });
});

describe('RSS proxy', () => {
  let fixture;
  let other;
  let sidecar;
  before(async () => {
    fixture = await startFixtureServer();
    other = await startFixtureServer();
    sidecar = await startSidecar({ allowOrigins: [fixture.origin], env: { ORVANE_FEED_TIMEOUT_MS: '1000' } });
  });
  after(async () => {
    await sidecar?.stop();
    await fixture?.close();
    await other?.close();
  });

  const proxy = (url) => sidecar.request(`/api/rss-proxy?url=${encodeURIComponent(url)}`);

  test('fetches a feed from the origin named in its settings', async () => {
    const res = await proxy(fixture.url('/atom/proxied.xml'));
    assert.equal(res.status, 200);
    assert.match(res.headers.get('content-type'), /atom\+xml/);
    assert.match(res.text, /<entry>/);
  });

  test('refuses loopback, private, link-local and reserved targets, also behind names and redirects', async () => {
    const refused = [
      other.url('/rss/a.xml'), // loopback, but not the named origin
      `http://localhost:${other.origin.split(':')[2]}/rss/a.xml`,
      'http://10.1.2.3/feed',
      'http://192.168.1.1/feed',
      'http://172.16.0.5/feed',
      'http://169.254.169.254/latest/meta-data/',
      'http://100.64.0.1/feed',
      'http://0.0.0.0/feed',
      'http://[::1]/feed',
      'http://[::ffff:127.0.0.1]/feed',
      'http://[fd00::1]/feed',
      'http://[fe80::1]/feed',
      'http://2130706433/feed', // 127.0.0.1 written as one number
      'http://0x7f.1/feed',
      fixture.url(`/redirect?to=${encodeURIComponent(other.url('/rss/a.xml'))}`),
    ];
    for (const url of refused) {
      const res = await proxy(url);
      assert.equal(res.status, 403, `${url}: ${res.text}`);
      assert.match(res.json.error, /private|reserved|Refused/i, url);
    }
    assert.equal(other.hits('/rss/a.xml'), 0, 'nothing reached the unnamed loopback server');
  });

  test('passes feeds on as UTF-8 whatever their charset, saying so in the header and the declaration', async () => {
    for (const [name, doc] of Object.entries(FEED_DOCUMENTS).filter(([n]) => /latin1|cp1252|koi8r|utf/.test(n))) {
      const res = await proxy(fixture.url(`/doc/${name}`));
      assert.equal(res.status, 200, name);
      assert.match(res.headers.get('content-type'), /^[a-z/+]+xml; charset=utf-8$/, name);
      for (const title of doc.titles) assert.ok(res.text.includes(title), `${name}: ${title}`);
      assert.doesNotMatch(res.text, /\uFFFD/, name);
      const declaration = /^<\?xml[^>]*>/.exec(res.text)?.[0] ?? '';
      assert.doesNotMatch(declaration, /encoding=["'](?!UTF-8)/i, name);
    }
  });

  test('refuses documents that declare entities with a 422 naming the reason', async () => {
    for (const path of ['/billion-laughs.xml', '/external-entity.xml']) {
      const res = await proxy(fixture.url(path));
      assert.equal(res.status, 422, path);
      assert.match(res.json.error, ENTITIES_REFUSED, path);
      assert.doesNotMatch(res.text, /lol|xxe/);
    }
  });

  test('refuses addresses that are not http or https, and reports upstream trouble as JSON', async () => {
    for (const url of ['file:///etc/passwd', 'ftp://example.com/feed', 'javascript:alert(1)', 'gopher://x', 'not a url', 'http://user:pw@example.com/']) {
      const res = await proxy(url);
      assert.equal(res.status, 400, url);
      assert.equal(res.json.violations[0].field, 'url');
    }
    const html = await proxy(fixture.url('/html'));
    assert.equal(html.status, 502);
    assert.equal(html.json.upstreamUnavailable, true);
    const slow = await proxy(fixture.url('/slow.xml?ms=3000'));
    assert.equal(slow.status, 504);
  });
});
