import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AdvisoryFeed } from './advisory-feeds';
import { ADVISORY_FEEDS } from './advisory-feeds';
import { type CountryLookup, mergeAdvisories, parseAdvisoryFeed } from './advisory-parse';
import { AdvisoryService, type AdvisoryDeps } from './advisory-service';
import { SecurityAdvisoriesPanel } from './advisories-panel';

const NAMES: Record<string, string> = { iran: 'IR', guinea: 'GN', 'guinea-bissau': 'GW', mexico: 'MX', france: 'FR' };
const lookup: CountryLookup = {
  byName: (name) => NAMES[name],
  inText: (text) => Object.keys(NAMES).sort((a, b) => b.length - a.length)
    .filter((n) => new RegExp(`(^|[^a-z-])${n}($|[^a-z-])`).test(text)).map((n) => NAMES[n]!),
};
const feed = (name: string, extra: Partial<AdvisoryFeed> = {}): AdvisoryFeed => ({ name, sourceCountry: 'US', url: `https://feeds.example/${name}`, ...extra });
const rss = (...items: string[]) => `<?xml version="1.0"?><rss version="2.0"><channel><title>x</title>${items.join('')}</channel></rss>`;
const item = (title: string, extra = '') => `<item><title>${title}</title><link>https://a.example/${encodeURIComponent(title)}</link>${extra}</item>`;

describe('reading an advisory feed', () => {
  it.each([
    // feed rule, title, level, country
    ['us-levels', 'Iran - Level 4: Do Not Travel', 'do-not-travel', 'IR'],
    ['us-levels', 'Mexico - level 2: Exercise Increased Caution', 'caution', 'MX'],
    ['us-levels', 'Guinea-Bissau - Level 3: Reconsider Travel', 'reconsider', 'GW'],
    ['us-levels', 'France – Level 1: Exercise Normal Precautions', 'normal', 'FR'],
    ['us-levels', 'Worldwide Caution', 'info', undefined],
    ['keywords', 'Travel to Guinea-Bissau: reconsider your need to travel', 'reconsider', 'GW'],
    ['keywords', 'Iran: do not travel', 'do-not-travel', 'IR'],
    ['keywords', 'Exercise a high degree of caution in Guinea', 'caution', 'GN'],
    ['reconsider', 'Anything at all', 'reconsider', undefined],
  ] as const)('%s: "%s" is %s in %s', (levelRule, title, level, country) => {
    const [a] = parseAdvisoryFeed(rss(item(title)), feed('F', { levelRule }), lookup)!;
    expect(a!.level).toBe(level);
    expect(a!.country).toBe(country);
  });

  it('uses the feed target country, and never a country for health agencies', () => {
    const title = 'Outbreak news: Iran reports cases';
    expect(parseAdvisoryFeed(rss(item(title)), feed('Embassy', { targetCountry: 'TH' }), lookup)![0]!.country).toBe('TH');
    expect(parseAdvisoryFeed(rss(item(title)), feed('WHO', { sourceCountry: 'INT' }), lookup)![0]!.country).toBeUndefined();
    expect(parseAdvisoryFeed(rss(item(title)), feed('ECDC', { sourceCountry: 'EU' }), lookup)![0]!.country).toBeUndefined();
  });

  it('reads Atom (updated before published, href links), keeps only http(s) links, caps at 15 entries, dates default to now', () => {
    const atom = `<feed xmlns="http://www.w3.org/2005/Atom">
      <entry><title>A</title><link rel="alternate" href="https://gov.example/a"/><published>2026-01-01T00:00:00Z</published><updated>2026-01-02T00:00:00Z</updated></entry>
      <entry><title>B</title><link href="javascript:alert(1)"/><updated>not a date</updated></entry></feed>`;
    const [a, b] = parseAdvisoryFeed(atom, feed('UK', { sourceCountry: 'UK' }), lookup, 42)!;
    expect(a).toMatchObject({ title: 'A', link: 'https://gov.example/a', level: 'info' });
    expect(a!.pubDate.toISOString()).toBe('2026-01-02T00:00:00.000Z');
    expect(b).toMatchObject({ link: '' });
    expect(b!.pubDate.getTime()).toBe(42);
    const many = rss(...Array.from({ length: 20 }, (_, i) => item(`T${i}`)));
    expect(parseAdvisoryFeed(many, feed('F'), lookup)).toHaveLength(15);
    expect(parseAdvisoryFeed(rss(item('x', '')).replace('https://a.example/x', 'data:text/html,hi'), feed('F'), lookup)![0]!.link).toBe('');
  });

  it('treats malformed and entity-declaring documents as failed feeds', () => {
    expect(parseAdvisoryFeed('<rss><channel><item><title>x</title>', feed('F'), lookup)).toBeNull();
    expect(parseAdvisoryFeed('<?xml version="1.0"?><!DOCTYPE r [<!ENTITY a "aaaa">]><rss><channel><item><title>&a;</title></item></channel></rss>', feed('F'), lookup)).toBeNull();
    expect(parseAdvisoryFeed('<html><body>not a feed</body></html>', feed('F'), lookup)).toEqual([]);
  });

  it('merges feeds: the first feed keeps a shared title (case and spaces ignored), newest first', () => {
    const one = parseAdvisoryFeed(rss(item('Iran - Level 4', '<pubDate>Thu, 01 Jan 2026 00:00:00 GMT</pubDate>')), feed('First', { levelRule: 'us-levels' }), lookup)!;
    const two = parseAdvisoryFeed(rss(item(' iran - level 4 ', '<pubDate>Fri, 02 Jan 2026 00:00:00 GMT</pubDate>'), item('Newer', '<pubDate>Sat, 03 Jan 2026 00:00:00 GMT</pubDate>')), feed('Second'), lookup)!;
    const merged = mergeAdvisories([one, two]);
    expect(merged.map((a) => [a.title, a.source])).toEqual([['Newer', 'Second'], ['Iran - Level 4', 'First']]);
  });

  it('has the 27 feeds in request order with unique names and https addresses', () => {
    expect(ADVISORY_FEEDS).toHaveLength(27);
    expect(ADVISORY_FEEDS[0]!.name).toBe('US State Dept');
    expect(ADVISORY_FEEDS.at(-1)!.name).toBe('WHO Africa Emergencies');
    expect(new Set(ADVISORY_FEEDS.map((f) => f.name)).size).toBe(27);
    expect(ADVISORY_FEEDS.every((f) => f.url.startsWith('https://'))).toBe(true);
  });
});

describe('advisory service', () => {
  afterEach(() => vi.useRealTimers());
  const FEEDS = [feed('A', { levelRule: 'us-levels' }), feed('B')];
  function service(answer: (url: string, signal: AbortSignal) => Promise<{ ok: boolean; status: number; text: string }>, extra: Partial<AdvisoryDeps> = {}) {
    const calls: string[] = [];
    let clock = 1_000_000;
    const persisted: unknown[] = [];
    const svc = new AdvisoryService({
      fetchText: (url, init) => { calls.push(url); return answer(url, init.signal); },
      lookup: () => lookup, persist: async (l) => { persisted.push(l); }, restore: async () => null,
      now: () => clock, feeds: FEEDS, feedTimeoutMs: 50, ...extra,
    });
    return { svc, calls, persisted, advance: (ms: number) => { clock += ms; } };
  }
  const ok = (text: string) => Promise.resolve({ ok: true, status: 200, text });

  it('asks every feed through the feed proxy, then serves the same list for 15 minutes without requests', async () => {
    const { svc, calls, persisted, advance } = service((url) => ok(rss(item(url.includes('%2FA') ? 'Iran - Level 4' : 'Other'))));
    const first = await svc.fetchSecurityAdvisories();
    expect(calls).toEqual(FEEDS.map((f) => `/api/rss-proxy?url=${encodeURIComponent(f.url)}`));
    expect(first).toMatchObject({ ok: true, failedFeeds: 0, cached: false });
    expect(persisted).toHaveLength(1);
    advance(899_000);
    expect((await svc.fetchSecurityAdvisories()).advisories).toBe(first.advisories);
    expect(calls).toHaveLength(2);
    advance(2_000);
    await svc.fetchSecurityAdvisories();
    expect(calls).toHaveLength(4);
  });

  it('keeps at most three feeds in flight, so slow publishers cannot hold every connection of the page', async () => {
    let open = 0;
    let most = 0;
    const feeds = Array.from({ length: 8 }, (_, i) => feed(`F${i}`));
    const { svc } = service(async () => {
      most = Math.max(most, ++open);
      await new Promise((r) => setTimeout(r, 5));
      open--;
      return { ok: true, status: 200, text: rss(item(`T${open}${Math.random()}`)) };
    }, { feeds, concurrency: undefined });
    const result = await svc.fetchSecurityAdvisories();
    expect(most).toBe(3);
    expect(result.advisories).toHaveLength(8);
  });

  it('a load where every feed fails keeps the previous list, reports failure and retries next time', async () => {
    let down = false;
    const { svc, calls, advance } = service(() => (down ? Promise.resolve({ ok: false, status: 503, text: '' }) : ok(rss(item('Kept')))));
    await svc.fetchSecurityAdvisories();
    down = true;
    advance(900_001);
    const failed = await svc.fetchSecurityAdvisories();
    expect(failed).toMatchObject({ ok: false, failedFeeds: 2 });
    expect(failed.advisories.map((a) => a.title)).toEqual(['Kept']);
    await svc.fetchSecurityAdvisories();
    expect(calls).toHaveLength(6);
  });

  it('with nothing in memory, a failed load falls back to the stored list', async () => {
    const stored = [{ title: 'Stored', link: '', pubDate: new Date(5), source: 'A', sourceCountry: 'US' as const, level: 'info' as const }];
    const { svc } = service(() => Promise.reject(new TypeError('offline')), { restore: async () => stored });
    expect(await svc.fetchSecurityAdvisories()).toMatchObject({ ok: false, advisories: stored });
  });

  it('a feed that never answers times out alone; an abort of the load ends it with the abort', async () => {
    const hang = (signal: AbortSignal) => new Promise<never>((_r, reject) => signal.addEventListener('abort', () => reject(new DOMException('x', 'AbortError'))));
    const { svc } = service((url, signal) => (url.includes('%2FA') ? hang(signal) : ok(rss(item('Fast')))));
    const result = await svc.fetchSecurityAdvisories();
    expect(result).toMatchObject({ ok: true, failedFeeds: 1 });
    expect(result.advisories.map((a) => a.title)).toEqual(['Fast']);

    const slow = service((_url, signal) => hang(signal), { feedTimeoutMs: 60_000 });
    const controller = new AbortController();
    const pending = slow.svc.fetchSecurityAdvisories(controller.signal);
    controller.abort();
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
  });
});

describe('advisories panel', () => {
  const list = [
    { title: 'Iran - Level 4: Do Not Travel', link: 'https://s.example/ir', level: 'do-not-travel', sourceCountry: 'US', source: 'US State Dept' },
    { title: '<img src=x onerror=alert(1)> Reconsider', link: '', level: 'reconsider', sourceCountry: 'AU', source: 'AU Reconsider' },
    { title: 'Measles update', link: 'https://who.example/m', level: 'info', sourceCountry: 'INT', source: 'WHO News' },
    { title: 'ECDC weekly threats', link: 'https://ecdc.example/w', level: 'info', sourceCountry: 'EU', source: 'ECDC Threats Report' },
    { title: 'NZ advisory', link: 'https://nz.example/a', level: 'caution', sourceCountry: 'NZ', source: 'NZ MFAT' },
  ].map((a, i) => ({ ...a, pubDate: new Date(Date.now() - i * 3_600_000) })) as Parameters<SecurityAdvisoriesPanel['setData']>[0];

  const shown = (panel: SecurityAdvisoriesPanel) => [...panel.getElement().querySelectorAll('.sa-item')].map((el) => (el as HTMLElement).dataset.source);
  const pick = (panel: SecurityAdvisoriesPanel, filter: string) => (panel.getElement().querySelector(`[data-filter="${filter}"]`) as HTMLButtonElement).click();

  it('counts levels, filters critical, issuer and health, and keeps the filter across new data', () => {
    const panel = new SecurityAdvisoriesPanel({ title: 'Security Advisories' });
    panel.setData(list);
    const counts = [...panel.getElement().querySelectorAll('.sa-summary-count')].map((el) => el.textContent);
    expect(counts).toEqual(['1', '1', '1']);
    pick(panel, 'critical');
    expect(shown(panel)).toEqual(['US', 'AU']);
    pick(panel, 'health');
    expect(shown(panel)).toEqual(['INT', 'EU']);
    panel.setData([...list, { ...list[2]!, title: 'Another WHO note' }]);
    expect(shown(panel)).toEqual(['INT', 'EU', 'INT']);
    expect(panel.getElement().querySelector('.panel-new-badge')!.textContent).toMatch(/^1/);
    pick(panel, 'UK');
    expect(panel.getElement().textContent).toContain('No advisories match this filter');
  });

  it('shows titles as text, links only where the feed gave a safe one, and no data as such', () => {
    const panel = new SecurityAdvisoriesPanel({ title: 'Security Advisories' });
    panel.setData(list);
    const el = panel.getElement();
    expect(el.querySelector('img')).toBeNull();
    expect(el.textContent).toContain('<img src=x onerror=alert(1)> Reconsider');
    const links = [...el.querySelectorAll('a.sa-title')].map((a) => a.getAttribute('href'));
    expect(links).toEqual(['https://s.example/ir', 'https://who.example/m', 'https://ecdc.example/w', 'https://nz.example/a']);
    panel.setData([]);
    expect(el.textContent).toContain('No data available');
  });

  it('a failed load keeps the shown list, marked unavailable; the refresh button redraws after its load', async () => {
    const panel = new SecurityAdvisoriesPanel({ title: 'Security Advisories' });
    panel.setData(list);
    panel.setLoadFailed('Could not reach any advisory feed');
    expect(shown(panel)).toHaveLength(5);
    expect(panel.getElement().querySelector('.panel-data-badge')!.className).toContain('unavailable');
    let release!: () => void;
    panel.setRefreshHandler(() => new Promise<void>((r) => { release = r; }));
    (panel.getElement().querySelector('.sa-refresh') as HTMLButtonElement).click();
    expect(panel.getElement().textContent).toContain('Fetching travel advisories...');
    release();
    await new Promise((r) => setTimeout(r, 0));
    expect(shown(panel)).toHaveLength(5);
  });
});
