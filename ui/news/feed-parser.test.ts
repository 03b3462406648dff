import { describe, expect, it, vi } from 'vitest';
import { FeedParseError, parseFeed } from './feed-parser';

const rss = (items: string) => `<?xml version="1.0"?><rss version="2.0" xmlns:media="http://search.yahoo.com/mrss/" xmlns:content="http://purl.org/rss/1.0/modules/content/"><channel><title>T</title>${items}</channel></rss>`;

describe('parseFeed', () => {
  it('reads the first 5 RSS items in document order', () => {
    const items = Array.from({ length: 30 }, (_, k) => `<item><title>Item ${k}</title><link>https://a.test/${k}</link><pubDate>Mon, 01 Jan 2026 10:00:00 GMT</pubDate></item>`).join('');
    const parsed = parseFeed(rss(items));
    expect(parsed.map((i) => i.title)).toEqual(['Item 0', 'Item 1', 'Item 2', 'Item 3', 'Item 4']);
    expect(parsed[0]).toMatchObject({ link: 'https://a.test/0', dateText: 'Mon, 01 Jan 2026 10:00:00 GMT' });
  });

  it('reads Atom entries: href of the first link that has one, published else updated', () => {
    const atom = `<feed xmlns="http://www.w3.org/2005/Atom">
      <entry><title>A</title><link rel="x"/><link href="https://b.test/a"/><updated>2026-01-02T00:00:00Z</updated><published>2026-01-01T00:00:00Z</published></entry>
      <entry><title>B</title><link href="https://b.test/b"/><updated>2026-01-03T00:00:00Z</updated></entry></feed>`;
    expect(parseFeed(atom)).toEqual([
      { title: 'A', link: 'https://b.test/a', dateText: '2026-01-01T00:00:00Z', imageUrl: '' },
      { title: 'B', link: 'https://b.test/b', dateText: '2026-01-03T00:00:00Z', imageUrl: '' },
    ]);
  });

  it('reads RDF items with dc:date', () => {
    const rdf = `<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/" xmlns:dc="http://purl.org/dc/elements/1.1/">
      <item><title>R</title><link>https://c.test/r</link><dc:date>2026-01-01T09:00:00+09:00</dc:date></item></rdf:RDF>`;
    expect(parseFeed(rdf)).toEqual([{ title: 'R', link: 'https://c.test/r', dateText: '2026-01-01T09:00:00+09:00', imageUrl: '' }]);
  });

  it.each([
    ['malformed XML', '<rss><channel><item><title>oops</channel></rss>'],
    ['an HTML page', '<!doctype html><html><body><p>Not a feed</p></body></html>'],
    ['an empty body', ''],
    ['JSON', '{"items": []}'],
  ])('rejects %s instead of returning an empty feed', (_name, text) => {
    expect(() => parseFeed(text)).toThrow(FeedParseError);
  });

  it.each([
    ['entities', `<?xml version="1.0"?><!DOCTYPE rss [<!ENTITY lol "lol"><!ENTITY lol1 "&lol;&lol;&lol;">]>
      <rss version="2.0"><channel><item><title>Bomb &lol1;</title></item></channel></rss>`, /declares entities/],
    ['truncated', rss('<item><title>Whole</title></item><item><title>Cut').replace(/<\/channel><\/rss>$/, ''), /truncated/],
  ])('refuses a document with %s before the platform parser sees it', (_name, text, reason) => {
    const parse = vi.spyOn(DOMParser.prototype, 'parseFromString');
    try {
      expect(() => parseFeed(text)).toThrow(reason);
      expect(parse).not.toHaveBeenCalled();
    } finally {
      parse.mockRestore();
    }
  });

  it('reads Atom titles of every type as their text', () => {
    const atom = `<feed xmlns="http://www.w3.org/2005/Atom">
      <entry><title type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">Storm <em>hits</em> the <b>coast</b></div></title></entry>
      <entry><title type="text">Rates &amp; bonds</title></entry></feed>`;
    expect(parseFeed(atom).map((i) => i.title)).toEqual(['Storm hits the coast', 'Rates & bonds']);
  });

  it('keeps markup in titles as text', () => {
    const [item] = parseFeed(rss('<item><title>&lt;img src=x onerror=alert(1)&gt; Breaking</title><link>https://a.test</link></item>'));
    expect(item!.title).toBe('<img src=x onerror=alert(1)> Breaking');
  });

  it.each([
    ['media content image', '<media:content url="https://i.test/a.jpg" medium="image"/>', 'https://i.test/a.jpg'],
    ['media content without type', '<media:content url="https://i.test/b"/>', 'https://i.test/b'],
    ['video is skipped for the thumbnail', '<media:content url="https://i.test/v.mp4" type="video/mp4"/><media:thumbnail url="https://i.test/t.png"/>', 'https://i.test/t.png'],
    ['image enclosure', '<enclosure url="https://i.test/e.webp" type="image/webp"/>', 'https://i.test/e.webp'],
    ['first img in content:encoded', '<content:encoded><![CDATA[<p><img src="https://i.test/c.gif"><img src="https://i.test/d.gif"></p>]]></content:encoded>', 'https://i.test/c.gif'],
    ['img in description', '<description><![CDATA[<img src="https://i.test/d.png" onerror="alert(1)">]]></description>', 'https://i.test/d.png'],
    ['javascript address is dropped', '<media:content url="javascript:alert(1)" medium="image"/>', ''],
  ])('finds the picture: %s', (_name, inner, expected) => {
    const [item] = parseFeed(rss(`<item><title>x</title>${inner}</item>`), true);
    expect(item!.imageUrl).toBe(expected);
  });
});
