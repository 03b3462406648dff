import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AppContext } from '../app/app-context';
import { ApiError } from '../services/api-client';
import { briefCsv, briefPieces, csvCell, cutText, flagOf, readGeocodeAnswer, titleConcerns } from './brief-logic';
import { CountryIntel } from './country-intel';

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

describe('country intel', () => {
  afterEach(() => { document.body.innerHTML = ''; vi.restoreAllMocks(); });
  const ctx = (allNews: unknown[] = []) => ({ map: null, allNews, isDestroyed: false }) as unknown as AppContext;
  const news = (title: string, i: number) => ({ title, source: `S${i}`, link: `https://n.example/${i}`, pubDate: new Date(), threat: { level: 'high' } });
  const flush = () => new Promise((r) => setTimeout(r, 0));

  it('two quick openings show only the second country, with its headlines and cited brief', async () => {
    const answers: Record<string, (v: { brief: string }) => void> = {};
    const intel = new CountryIntel(ctx([news('Iran tests missile', 1), news('Israel strikes', 2), news('Iran talks resume', 3)]),
      (code) => new Promise((resolve) => { answers[code] = resolve; }));
    intel.openCountryBriefByCode('IL');
    intel.openCountryBriefByCode('ir');
    answers.IR!({ brief: 'See [1] and [2]; not [3] or [9].' });
    answers.IL!({ brief: 'Israel brief' });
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
    const intel = new CountryIntel(ctx(), async () => { throw new ApiError(501, '{}'); });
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
    const intel = new CountryIntel(ctx(), async () => null, fetchFn as unknown as typeof fetch);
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
});
