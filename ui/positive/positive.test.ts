import { describe, expect, it } from 'vitest';
import type { NewsItem } from '../news/types';
import { happyCategoryOf } from '../news/happy-category';
import { CountersPanel, progressChangeText } from './data-panels';
import { DigestPanel, PositiveFeedPanel, SpotlightPanel } from './headline-panels';
import { loadProgressDatasets, loadRenewableRecord } from './positive-data';
import { COUNTERS, counterText, revivedItems, splitForPanels, wrapTitle } from './positive-logic';

const item = (title: string, extra: Partial<NewsItem> = {}): NewsItem => ({
  source: 'Good News Network', title, link: `https://good.example/${encodeURIComponent(title)}`, pubDate: new Date(Date.UTC(2026, 0, 1)), isAlert: false, ...extra,
});
const tick = () => new Promise((r) => setTimeout(r, 0));

describe('positive rules', () => {
  it('counts the day so far from midnight UTC', () => {
    const births = COUNTERS.find((c) => c.id === 'births')!;
    expect(counterText(births, Date.UTC(2026, 2, 1, 6, 0, 0))).toBe('92,877');
    expect(counterText(COUNTERS.find((c) => c.id === 'renewable')!, Date.UTC(2026, 2, 1, 0, 0, 0))).toBe('0.00');
  });

  it.each([
    ['Volunteers rescued a stranded whale', 'nature-wildlife'],
    ['AI tutors reach rural schools', 'innovation-tech'],
    ['Mayor said the park reopens', 'humanity-kindness'],
  ])('files "%s" under %s', (title, category) => expect(happyCategoryOf('Any', title)).toBe(category));

  it('wraps a long title into six lines, the last shortened to fit with an ellipsis', () => {
    const measure = (s: string) => s.length * 10;
    const long = Array.from({ length: 12 }, (_, i) => `line${String(i).padStart(2, '0')} words here`).join(' ');
    const lines = wrapTitle(long, 200, 6, measure);
    expect(lines).toHaveLength(6);
    expect(lines.at(-1)!.endsWith('...')).toBe(true);
    expect(lines.every((l) => measure(l) <= 200)).toBe(true);
    expect(wrapTitle('short title', 200, 6, measure)).toEqual(['short title']);
  });

  it('gives the science ticker, the hero and the digest their headlines', () => {
    const items = [
      item('Old kindness', { happyCategory: 'humanity-kindness', pubDate: new Date(1000) }),
      item('New kindness', { happyCategory: 'humanity-kindness', pubDate: new Date(5000) }),
      item('Lab result', { source: 'ScienceDaily', happyCategory: 'nature-wildlife', pubDate: new Date(3000) }),
      item('Vaccine works', { happyCategory: 'science-health', pubDate: new Date(2000) }),
      ...Array.from({ length: 4 }, (_, i) => item(`Filler ${i}`, { happyCategory: 'culture-community', pubDate: new Date(100 + i) })),
    ];
    const { breakthroughs, hero, digest } = splitForPanels(items);
    expect(breakthroughs.map((i) => i.title)).toEqual(['Lab result', 'Vaccine works']);
    expect(hero?.title).toBe('New kindness');
    expect(digest.map((i) => i.title)).toEqual(['New kindness', 'Lab result', 'Vaccine works', 'Old kindness', 'Filler 3']);
    expect(revivedItems([{ title: 'x', source: 's', pubDate: 5 }, { title: 'bad date', source: 's', pubDate: 'never' }, null, 'junk']).map((i) => i.title)).toEqual(['x']);
  });
});

describe('positive panels', () => {
  it('the feed filters by category, shows titles as text and links only http(s) addresses', () => {
    const panel = new PositiveFeedPanel('positive-feed', 'Good News Feed');
    panel.renderPositiveNews([
      item('<b>Bold</b> reef recovers', { happyCategory: 'nature-wildlife', link: 'javascript:alert(1)', imageUrl: 'data:image/png;base64,xx' }),
      item('Solar school', { happyCategory: 'climate-wins' }),
    ]);
    const el = panel.getElement();
    expect(el.querySelectorAll('.pf-card')).toHaveLength(2);
    expect(el.querySelector('b')).toBeNull();
    expect(el.querySelector('img')).toBeNull();
    expect([...el.querySelectorAll('a.pf-title')].map((a) => a.textContent)).toEqual(['Solar school']);
    (el.querySelector('[data-category="climate-wins"].pf-filter') as HTMLButtonElement).click();
    expect([...el.querySelectorAll('.pf-card')].map((c) => (c as HTMLElement).dataset.category)).toEqual(['climate-wins']);
    expect(el.querySelector('.pf-filter.active')!.textContent).toBe('Climate Wins');
    (el.querySelector('[data-category="culture-community"].pf-filter') as HTMLButtonElement).click();
    expect(el.textContent).toContain('No stories in this category yet');
  });

  it('a second digest set cancels the first one\'s summaries; a failed summary falls back to the title cut on code points', async () => {
    const pending: { headlines: string[]; signal: AbortSignal; resolve: (s: string | null) => void; reject: (e: Error) => void }[] = [];
    const panel = new DigestPanel('digest', '5 Good Things', (headlines, _geo, signal) =>
      new Promise((resolve, reject) => pending.push({ headlines, signal, resolve, reject })));
    panel.setStories([item('First A'), item('First B')]);
    const emoji = '🌱'.repeat(250);
    panel.setStories([item('Second A'), item(emoji)]);
    expect(pending.slice(0, 2).every((p) => p.signal.aborted)).toBe(true);
    pending[0]!.resolve('stale summary');
    pending[2]!.resolve('Fresh summary');
    pending[3]!.reject(new Error('no provider'));
    await tick();
    const summaries = [...panel.getElement().querySelectorAll('.digest-summary')].map((s) => s.textContent);
    expect(summaries[0]).toBe('Fresh summary');
    expect([...summaries[1]!]).toHaveLength(200);
    expect(summaries[1]!.includes('\uFFFD')).toBe(false);
    expect(panel.getElement().textContent).not.toContain('stale summary');
    panel.setStories([]);
    expect(panel.getElement().textContent).toContain('No stories available');
  });

  it('the hero offers the map only for a located story; counters show every counter', () => {
    const panel = new SpotlightPanel('spotlight', "Today's Hero");
    const asked: number[][] = [];
    panel.onLocationRequest = (lat, lon) => asked.push([lat, lon]);
    panel.setHeroStory(item('Hero', { lat: 10, lon: 20 }));
    (panel.getElement().querySelector('.hero-map-btn') as HTMLButtonElement).click();
    expect(asked).toEqual([[10, 20]]);
    panel.setHeroStory(item('Nowhere'));
    expect(panel.getElement().querySelector('.hero-map-btn')).toBeNull();
    panel.setHeroStory(null);
    expect(panel.getElement().textContent).toContain('No hero story available today');
    const counters = new CountersPanel('counters', 'Live Counters');
    expect(counters.getElement().querySelectorAll('.counter-card')).toHaveLength(6);
    counters.destroy();
  });
});

describe('long-term figures', () => {
  const rows = (code: string, name: string, pairs: [number, number][]) => pairs.map(([year, value]) => ({ countryCode: code, countryName: name, year, value }));

  it('progress: world series oldest first with the change since the first year; a failing indicator is left out', async () => {
    const datasets = await loadProgressDatasets(async (indicator) => {
      if (indicator === 'SE.ADT.LITR.ZS') throw new Error('down');
      if (indicator === 'SH.DYN.MORT') return rows('WLD', 'World', [[2020, 37], [1990, 93]]);
      return indicator === 'SP.DYN.LE00.IN' ? rows('WLD', 'World', [[1960, 50], [2020, 72.5]]) : [];
    });
    expect(datasets.map((d) => d.label)).toEqual(['Life Expectancy', 'Child Mortality']);
    expect(progressChangeText(datasets[0]!)).toBe('+45.0% since 1960 (years)');
    expect(progressChangeText(datasets[1]!)).toBe('-60.2% since 1990 (per 1,000 births)');
  });

  it('renewable: the latest world share with its history, regions by their newest share, largest first', async () => {
    const record = await loadRenewableRecord(async () => [
      ...rows('WLD', 'World', [[2019, 17.1], [2021, 18.7], [2020, 19.1]]),
      ...rows('SSF', 'Sub-Saharan Africa', [[2021, 68.2]]),
      ...rows('NAC', 'North America', [[2020, 11], [2021, 12.4]]),
    ]);
    expect(record).toMatchObject({ globalPercentage: 18.7, globalYear: 2021, regions: [{ name: 'Sub-Saharan Africa', percentage: 68.2 }, { name: 'North America', percentage: 12.4 }] });
    expect(record.historicalData.map((p) => p.year)).toEqual([2019, 2020, 2021]);
  });
});
