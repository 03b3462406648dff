import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AppContext } from '../app/app-context';
import { ApiError } from '../services/api-client';
import { briefCsv, briefPieces, csvCell, cutText, flagOf, readGeocodeAnswer, titleConcerns, withHistoricalData } from './brief-logic';
import { nearbyInfrastructure } from './brief-infrastructure';
import { type BriefSources, CountryIntel } from './country-intel';
import { buildCountryStory } from './country-story';

describe('country brief rules', () => {
  it.each([
    ['US and Israel discuss Iran', 'IR', 'Iran', false],
    ['Iran and US hold talks', 'IR', 'Iran', true],
    ['Tehran warns Washington', 'IR', 'Iran', true],
    ['Ukraine war update', 'GB', 'United Kingdom', false],
    ['UK sends aid to Ukraine', 'GB', 'United Kingdom', true],
    ['Pentagon briefs reporters', 'US', 'United States', true],
    ['Kenya floods displace thousands', 'KE', 'Kenya', true],
  ])('"%s" concerns %s: %s', (title, code, name, expected) => expect(titleConcerns(title, code, name)).toBe(expected));

  it.each([
    ['plain', '"plain"'],
    ['say "hi"', '"say ""hi"""'],
    ['=HYPERLINK("http://x")', '"\'=HYPERLINK(""http://x"")"'],
    ['+1 attack', '"\'+1 attack"'],
    ['-cmd', '"\'-cmd"'],
    ['@SUM(A1)', '"\'@SUM(A1)"'],
    ['\tTab', '"\'\tTab"'],
    [-5, '"-5"'],
    [null, '""'],
  ])('CSV cell %j is %s', (value, cell) => expect(csvCell(value)).toBe(cell));

  it('writes every section of the CSV export quoted', () => {
    const csv = briefCsv({
      country: 'Iran', code: 'IR', generatedAt: '2026-01-01T00:00:00.000Z', score: 71, level: 'high', trend: 'rising',
      components: { unrest: 50 }, signals: { protests: 3 }, brief: 'Line "one"\nLine two',
      headlines: [{ title: '=cmd|calc', source: 'Wire, Inc.', link: 'https://x.example/a', pubDate: '2026-01-01' }],
    });
    const lines = csv.split('\r\n');
    expect(lines[0]).toBe('"Country Brief: Iran (IR)"');
    expect(lines).toContain('"Score","71"');
    expect(lines).toContain('"Component","Value"');
    expect(lines).toContain('"\'=cmd|calc","Wire, Inc.","https://x.example/a","2026-01-01"');
    expect(csv.endsWith('"Line ""one""\nLine two"')).toBe(true);
  });

  it('cites only headlines that were sent, keeps bold and paragraphs, and never splits a character', () => {
    const pieces = briefPieces('**Lead** as [1] and [7].\nNext [9]\n\nSecond', 6);
    expect(pieces).toHaveLength(2);
    expect(pieces[0]).toEqual([
      { kind: 'bold', text: 'Lead' }, { kind: 'text', text: ' as ' }, { kind: 'cite', n: 1 }, { kind: 'text', text: ' and ' },
      { kind: 'text', text: '[7]' }, { kind: 'text', text: '.' }, { kind: 'break' }, { kind: 'text', text: 'Next ' }, { kind: 'text', text: '[9]' },
    ]);
    expect(cutText('ab🌍cd', 3)).toBe('ab');
    expect(cutText('ab🌍cd', 4)).toBe('ab🌍');
    expect(flagOf('ir')).toBe('🇮🇷');
    expect(flagOf('X1')).toBe('🌍');
  });

  it.each([
    [{ address: { country: 'Kenya', country_code: 'ke' }, display_name: 'Kenya' }, { country: 'Kenya', code: 'KE', displayName: 'Kenya' }],
    [{ address: { country: '<b>X</b>', country_code: 'x<' } }, null],
    [{ address: { country_code: 'ke' } }, null],
    [{ error: 'Unable to geocode' }, null],
    ['junk', null],
  ])('geocoding answer %j reads as %j', (body, expected) => expect(readGeocodeAnswer(body)).toEqual(expected));
});

describe('nearby infrastructure', () => {
  it('groups by type in a fixed order, keeps 3 per type (5 ports) within 600 km, nearest first, and needs a country box', () => {
    // Poland's box centre is about 51.9 N, 19.1 E; one degree of latitude is about 111 km
    const at = (name: string, dLat: number) => ({ id: name, name, lat: 51.9 + dLat, lon: 19.1 });
    const data = { places: [], assets: {
      pipeline: [at('p-far', 6), at('p3', 3), at('p1', 1), at('p2', 2), at('p4', 4)],
      cable: [], datacenter: [at('dc', 0.5)], base: [], nuclear: [],
    } };
    const ports = [1, 2, 3, 4, 5, 4.5].map((d) => at(`port${d}`, d));
    const found = nearbyInfrastructure('PL', data, ports);
    expect(found.map((a) => `${a.type}:${a.name}`)).toEqual([
      'pipeline:p1', 'pipeline:p2', 'pipeline:p3', 'datacenter:dc', 'port:port1', 'port:port2', 'port:port3', 'port:port4', 'port:port4.5',
    ]);
    expect(Math.round(found[0]!.distanceKm / 10)).toBe(11);
    expect(nearbyInfrastructure('KE', data, ports)).toEqual([]);
  });

  it('recalled headlines keep the context within bounds and are dated', () => {
    const long = 'x'.repeat(3000);
    const out = withHistoricalData(long, [{ text: 'y'.repeat(500), pubDate: 0 }]);
    expect(out.startsWith(`${'x'.repeat(1800)}\n[BEGIN HISTORICAL DATA]\n- yyy`)).toBe(true);
    expect(out.length).toBeLessThanOrEqual(1800 + 350 + 50);
    expect(withHistoricalData('ctx', [])).toBe('ctx');
  });
});

describe('country intel', () => {
  afterEach(() => { document.body.innerHTML = ''; vi.restoreAllMocks(); });
  const ctx = (allNews: unknown[] = []) => ({ map: null, allNews, isDestroyed: false }) as unknown as AppContext;
  const news = (title: string, i: number) => ({ title, source: `S${i}`, link: `https://n.example/${i}`, pubDate: new Date(), threat: { level: 'high' } });
  const flush = () => new Promise((r) => setTimeout(r, 0));
  const quiet: BriefSources = { stockIndex: async () => null, markets: async () => [], recall: async () => [], summarize: async () => null };

  it('two quick openings show only the second country, with its headlines and cited brief', async () => {
    const answers: Record<string, (v: { brief: string }) => void> = {};
    const intel = new CountryIntel(ctx([news('Iran tests missile', 1), news('Israel strikes', 2), news('Iran talks resume', 3)]),
      (code) => new Promise((resolve) => { answers[code] = resolve; }), fetch, quiet);
    intel.openCountryBriefByCode('IL');
    intel.openCountryBriefByCode('ir');
    await flush();
    answers.IR!({ brief: 'See [1] and [2]; not [3] or [9].' });
    answers.IL?.({ brief: 'Israel brief' });
    await flush();
    const page = document.querySelector('.country-brief-page')!;
    expect(page.querySelector('.brief-name')!.textContent).toBe('Iran');
    expect([...page.querySelectorAll('.brief-news-card a')].map((a) => a.textContent)).toEqual(['Iran tests missile', 'Iran talks resume']);
    expect(page.querySelector('.brief-text')!.textContent).toContain('See [1] and [2]; not [3] or [9].');
    expect([...page.querySelectorAll('.brief-cite')].map((a) => a.textContent)).toEqual(['[1]', '[2]']);
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
    expect((document.querySelector('.country-brief-overlay') as HTMLElement).hidden).toBe(true);
    intel.destroy();
  });

  it('without a brief service it says so; an untracked country shows limited coverage and the not-tracked note', async () => {
    const intel = new CountryIntel(ctx(), async () => { throw new ApiError(501, '{}'); }, fetch, quiet);
    intel.openCountryBriefByCode('KE', 'Kenya');
    await flush();
    const page = document.querySelector('.country-brief-page')!;
    expect(page.querySelector('.brief-limited')!.textContent).toBe('Limited coverage');
    expect(page.querySelector('.brief-not-tracked')!.textContent).toBe('Not tracked — Kenya is not in the CII tier-1 list');
    expect(page.querySelector('.brief-message')!.textContent).toMatch(/not available in this version/);
    intel.destroy();
  });

  it('reverse geocoding keeps only answers that name a country', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const bodies = [{ error: 'none' }, { address: { country: 'Chad', country_code: 'td' } }];
    const fetchFn = vi.fn(async () => new Response(JSON.stringify(bodies.shift()), { status: 200 }));
    const intel = new CountryIntel(ctx(), async () => null, fetchFn as unknown as typeof fetch, quiet);
    await intel.openCountryBrief(15.04, 18.73);
    expect((document.querySelector('.country-brief-overlay') as HTMLElement).hidden).toBe(true);
    vi.useFakeTimers({ toFake: ['setTimeout', 'Date'] });
    const second = intel.openCountryBrief(15.01, 18.71);
    await vi.advanceTimersByTimeAsync(1200);
    await second;
    vi.useRealTimers();
    expect(document.querySelector('.brief-name')!.textContent).toBe('Chad');
    await intel.openCountryBrief(15.04, 18.74);
    expect(fetchFn).toHaveBeenCalledTimes(2);
    intel.destroy();
  });

  it('adds the stock index, markets, nearby infrastructure and recalled headlines, and sends the stock and memory in the context', async () => {
    const contexts: string[] = [];
    const recall = vi.fn(async () => [{ text: 'Old Iran headline', pubDate: Date.UTC(2025, 4, 1) }]);
    const intel = new CountryIntel(ctx([news('Iran tests missile', 1)]), async (_code, context) => { contexts.push(context); return { brief: 'ok' }; }, fetch, {
      stockIndex: async () => ({ available: true, indexName: 'TEDPIX', price: '2,100,000', weekChangePercent: '-1.5' }),
      markets: async () => [{ title: '<b>Will Iran…</b>', yesPrice: 90.4, volume: 125_000, url: 'javascript:alert(1)' }],
      recall, summarize: async () => null,
    });
    intel.openCountryBriefByCode('IR');
    await flush();
    await flush();
    const page = document.querySelector('.country-brief-page')!;
    expect(page.querySelector('.brief-stock')!.textContent).toBe('📉 TEDPIX -1.5% (1W)');
    const market = page.querySelector('.brief-market')!;
    expect(market.querySelector('.brief-market-title')!.textContent).toBe('<b>Will Iran…</b>');
    expect(market.querySelector('a')).toBeNull();
    expect(market.querySelector('.yes')!.textContent).toBe('90%');
    expect(market.querySelector('.no')!.textContent).toBe('');
    expect(market.querySelector('.brief-market-vol')!.textContent).toBe('$125k vol');
    const infra = [...page.querySelectorAll('.brief-infrastructure li')];
    expect(infra.length).toBeGreaterThan(0);
    expect(infra.every((li) => / \d+ km$/.test(li.textContent!))).toBe(true);
    expect(recall).toHaveBeenCalledWith(['Iran tests missile']);
    expect(contexts[0]).toContain('Stock index: TEDPIX: 2,100,000 (-1.5% week)');
    expect(contexts[0]).toMatch(/\[BEGIN HISTORICAL DATA\]\n- Old Iran headline \(2025-05-01\)\n\[END HISTORICAL DATA\]$/);

    const story = intel.currentStory()!;
    expect(story.markets).toEqual([{ title: '<b>Will Iran…</b>', yesPrice: 90.4 }]);
    expect(story.news).toEqual([{ title: 'Iran tests missile', threatLevel: 'high' }]);
    intel.destroy();
  });

  it('drops the stock chip when the country has no index, and says when no market is found', async () => {
    const intel = new CountryIntel(ctx(), async () => null, fetch, { ...quiet, stockIndex: async () => { throw new Error('down'); } });
    intel.openCountryBriefByCode('KE', 'Kenya');
    await flush();
    const page = document.querySelector('.country-brief-page')!;
    expect(page.querySelector('.brief-stock')).toBeNull();
    expect(page.querySelector('.brief-markets')!.textContent).toContain('No prediction markets found');
    expect((page.querySelector('.brief-infrastructure') as HTMLElement).hidden).toBe(true);
    intel.destroy();
  });

  it('without a server brief, a loaded in-interface model summarises two or more headlines; a short answer falls through to the rule-based text', async () => {
    const prompts: string[] = [];
    const answers = ['Tensions rise as Iran tests a new missile and talks resume.', 'Too short'];
    const summarize = async (prompt: string) => { prompts.push(prompt); return answers.shift() ?? null; };
    const headlines = [news('Iran tests missile', 1), news('Iran talks resume', 2)];
    for (const expected of ['Tensions rise as Iran tests a new missile and talks resume.', 'Recent headlines:']) {
      const intel = new CountryIntel(ctx(headlines), async () => null, fetch, { ...quiet, summarize });
      intel.openCountryBriefByCode('IR');
      await flush();
      await flush();
      expect(document.querySelector('.brief-text')!.textContent).toContain(expected);
      intel.destroy();
    }
    expect(prompts[0]).toBe('Summarize the current situation in Iran based on these headlines: Iran tests missile. Iran talks resume');
  });
});

describe('country story', () => {
  const base = { code: 'IR', name: 'Iran', cii: null, headlines: [], markets: [], signals: {} };
  const theater = { theaterName: 'Iran Theater', shortName: 'IRAN', targetNation: 'Iran', postureLevel: 'elevated', totalAircraft: 14, totalVessels: 3, fighters: 8, tankers: 2, awacs: 1, strikeCapable: true };

  it.each([
    ['by target nation', [theater], 'Iran Theater'],
    ['by short name equal to the code', [{ ...theater, targetNation: null, shortName: 'IR', theaterName: 'Short' }], 'Short'],
    ['none aimed at the country', [{ ...theater, targetNation: 'Taiwan' }], null],
  ])('takes the theater posture %s', (_, postures, name) => {
    expect(buildCountryStory({ ...base, postures }).theater?.theaterName ?? null).toBe(name);
  });

  it('reads a light posture record as zero counts, and leaves out a convergence without kinds', () => {
    const story = buildCountryStory({ ...base, postures: [{ targetNation: 'Iran', theaterName: 'T' }], convergence: { score: 40, signalTypes: [], regionalDescriptions: [] } });
    expect(story.theater).toEqual({ theaterName: 'T', postureLevel: 'normal', totalAircraft: 0, totalVessels: 0, fighters: 0, tankers: 0, awacs: 0, strikeCapable: false });
    expect(story.convergence).toBeNull();
  });
});

describe('country brief labels', () => {
  afterEach(() => { localStorage.clear(); document.body.replaceChildren(); });

  it('a German page translates headings, chips, score parts and timeline lanes, and keeps unknown signal keys and data as they are', async () => {
    vi.resetModules();
    const { CountryBriefPage } = await import('./country-brief-page');
    const { ruleBasedBrief } = await import('./country-intel');
    localStorage.setItem('i18nextLng', 'de');
    const i18n = await import('../i18n');
    await i18n.initI18n();
    const page = new CountryBriefPage();
    const score = { score: 50, level: 'high', trend: 'rising', change24h: 1, components: { unrest: 10, conflict: 20, security: 30, information: 40 } };
    page.show('Atlantis', 'AT', score, { protests: 2, new_kind: 1 }, false);
    await page.updateTimeline([]);
    const text = (sel: string) => [...document.querySelectorAll(sel)].map((e) => e.textContent);
    expect(text('.brief-chip[data-signal]')).toEqual(['2 Proteste', '1 new kind']);
    expect(text('.brief-components li span:first-child')).toEqual(['Unruhen', 'Konflikt', 'Sicherheit', 'Information']);
    expect(text('.brief-limited')).toEqual(['Eingeschränkte Abdeckung']);
    expect(text('.lane-label')).toEqual(['Proteste', 'Konflikt', 'Natur', 'Militär']);
    expect(text('.brief-name')).toEqual(['Atlantis']);
    expect(text('.brief-level')).toEqual(['hoch ↗ steigend']);
    const rules = ruleBasedBrief(score, { protests: 3, travel_advisories: 2 }, [], 'reconsider').split('\n');
    expect(rules.slice(0, 2)).toEqual(['**Instabilitätsindex: 50/100** (hoch, steigend)', '📢 Erkannte Proteste: 3']);
    expect(rules[2]).toMatch(/^⚠️ Reisewarnung: .+ \(2 Quellen\)$/);
    page.destroy();
  });
});
