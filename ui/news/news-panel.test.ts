import { describe, expect, it, vi } from 'vitest';
import { clusterByJaccard } from './clustering';
import { headlineSignature, NewsPanel, setNewsPanelAi, staleAgeText, type StoryClusterer } from './news-panel';
import { tierOfItem } from './source-tables';
import type { ClusteredEvent, NewsItem } from './types';

const T0 = Date.UTC(2026, 0, 1, 12);
const item = (title: string, source: string, link: string, extra: Partial<NewsItem> = {}): NewsItem =>
  ({ source, title, link, pubDate: new Date(T0), isAlert: false, ...extra });

const inline: StoryClusterer = { clusterNews: async (items) => clusterByJaccard(items, tierOfItem) };
const settle = () => new Promise((r) => setTimeout(r, 0));

describe('NewsPanel', () => {
  it('renders feed text as text and drops unsafe links', async () => {
    const panel = new NewsPanel({ id: 'politics', title: 'World' }, inline, () => T0);
    document.body.append(panel.getElement());
    panel.renderNews([
      item('<img src=x onerror="window.__pwned=1">Markup title', '<b>Evil source</b>', 'javascript:alert(1)'),
      item('Plain title', 'BBC World', 'https://bbc.test/a?x=1&y=2'),
    ]);
    await settle();
    const el = panel.getElement();
    expect(el.querySelector('img')).toBeNull();
    expect(el.querySelector('b')).toBeNull();
    expect(el.textContent).toContain('<img src=x onerror="window.__pwned=1">Markup title');
    const links = [...el.querySelectorAll('a')].map((a) => a.getAttribute('href'));
    expect(links).toEqual(['https://bbc.test/a?x=1&y=2']);
    panel.destroy();
  });

  it('draws stories ordered by threat with the source count as the panel count', async () => {
    const panel = new NewsPanel({ id: 'europe', title: 'Europe' }, inline, () => T0);
    const high = { level: 'high' as const, category: 'conflict', confidence: 0.8, source: 'keyword' as const };
    panel.renderNews([
      item('Quiet budget debate continues', 'NRC', 'https://n.test/1'),
      item('Shelling hits eastern city overnight', 'Reuters', 'https://r.test/1', { threat: high, isAlert: true }),
      item('Shelling hits eastern city overnight again', 'Meduza', 'https://m.test/1', { threat: high, isAlert: true }),
    ]);
    await settle();
    const cards = [...panel.getElement().querySelectorAll('.news-cluster')];
    expect(cards).toHaveLength(2);
    expect(cards[0]!.className).toContain('threat-high');
    expect(cards[0]!.textContent).toContain('Reuters');
    expect(cards[0]!.textContent).toContain('★ Wire');
    expect(panel.getElement().querySelector('.panel-count')!.textContent).toBe('3');
    panel.destroy();
  });

  it('counts and lists distinct sources, not headlines', async () => {
    const panel = new NewsPanel({ id: 'europe', title: 'Europe' }, inline, () => T0);
    const title = 'Flooding forces evacuations across northern river valley';
    panel.renderNews([
      item(title, 'Reuters', 'https://r.test/1'),
      item(`${title} today`, 'Reuters', 'https://r.test/2'),
      item(`${title} again`, 'Reuters', 'https://r.test/3'),
      item(`${title} overnight`, 'BBC World', 'https://b.test/1'),
      item(`${title} tonight`, 'BBC World', 'https://b.test/2'),
    ]);
    await settle();
    const card = panel.getElement().querySelector('.news-cluster')!;
    expect(card.querySelector('.source-count')!.textContent).toBe('2 sources');
    expect(card.querySelector('.also-sources')!.textContent).toBe('Also: BBC World');
    expect(panel.getElement().querySelector('.panel-count')!.textContent).toBe('5'); // the headlines
    panel.renderNews([item(title, 'Reuters', 'https://r.test/1'), item(`${title} today`, 'Reuters', 'https://r.test/2')]);
    await settle();
    const single = panel.getElement().querySelector('.news-cluster')!;
    expect(single.querySelector('.source-count')).toBeNull();
    expect(single.querySelector('.also-sources')).toBeNull();
    panel.destroy();
  });

  it('ignores a clustering answer that arrives after a newer render', async () => {
    const resolvers: ((s: ClusteredEvent[]) => void)[] = [];
    const slow: StoryClusterer = { clusterNews: () => new Promise((r) => resolvers.push(r)) };
    const panel = new NewsPanel({ id: 'asia', title: 'Asia' }, slow, () => T0);
    panel.renderNews([item('First render headline', 'CNA', 'https://c.test/1')]);
    panel.renderNews([item('Second render headline', 'CNA', 'https://c.test/2')]);
    resolvers[0]!(clusterByJaccard([item('First render headline', 'CNA', 'https://c.test/1')], tierOfItem));
    await settle();
    expect(panel.getElement().textContent).not.toContain('First render headline');
    expect(panel.getElement().textContent).toContain('Second render headline');
    panel.destroy();
  });

  it('keeps the flat list when clustering fails, and shows the empty state with failed feeds', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const failing: StoryClusterer = { clusterNews: async () => { throw new Error('Clustering request timed out'); } };
    const panel = new NewsPanel({ id: 'gov', title: 'Gov' }, failing, () => T0);
    panel.renderNews([item('Flat only', 'CDC', '')]);
    await settle();
    expect(panel.getElement().querySelector('.news-list:not(.clustered)')).not.toBeNull();
    expect(console.warn).toHaveBeenCalledWith('[NewsPanel] Failed to cluster news, keeping flat list:', expect.any(Error));
    panel.renderNews([], { message: 'CDC failed' });
    expect(panel.getElement().textContent).toContain('No news available (CDC failed)');
    panel.destroy();
  });

  it('shows the deviation indicator only for a non-normal level', () => {
    const panel = new NewsPanel({ id: 'tech', title: 'Tech' }, inline);
    const el = panel.getElement().querySelector<HTMLElement>('.deviation-indicator')!;
    panel.setDeviation({ zScore: 3.1, percentChange: 80, level: 'spike' });
    expect([el.hidden, el.textContent, el.title]).toEqual([false, '↑+80%', 'z-score: 3.1 (vs 7-day avg)']);
    panel.setDeviation({ zScore: 0, percentChange: 0, level: 'normal' });
    expect(el.hidden).toBe(true);
    panel.destroy();
  });
});

describe('NewsPanel summary', () => {
  it('summarises the first 5 headlines once, serves the cache for the same set, and drops a late summary', async () => {
    localStorage.clear();
    let resolveSlow: ((s: string) => void) | null = null;
    const summarize = vi.fn(async (titles: string[]) => (titles[0]!.startsWith('Slow') ? new Promise<string>((r) => { resolveSlow = r; }) : `Summary of ${titles.length}`));
    setNewsPanelAi({ summarize });
    const flat: StoryClusterer = { clusterNews: () => new Promise(() => {}) };
    const panel = new NewsPanel({ id: 'politics', title: 'World' }, flat, () => T0);
    const titles = ['A one', 'B two', 'C three'];
    panel.renderNews(titles.map((t, k) => item(t, 'S', `https://s.test/${k}`)));
    expect(panel.getElement().querySelector('.summary-btn')).not.toBeNull();
    await panel.summarize();
    expect(panel.getElement().querySelector('.panel-summary')!.textContent).toBe('Summary of 3');
    await panel.summarize();
    expect(summarize).toHaveBeenCalledTimes(1);
    expect(JSON.parse(localStorage.getItem('panel_summary_v3_full_politics_en')!).signature).toBe(headlineSignature(titles));
    panel.renderNews(['Slow x', 'Slow y'].map((t, k) => item(t, 'S', `https://s.test/s${k}`)));
    expect(panel.getElement().querySelector('.panel-summary')).toBeNull(); // new headlines hide the old summary
    const pending = panel.summarize();
    panel.renderNews(['Other 1', 'Other 2'].map((t, k) => item(t, 'S', `https://s.test/o${k}`)));
    resolveSlow!('late summary');
    await pending;
    expect(panel.getElement().textContent).not.toContain('late summary');
    setNewsPanelAi(null);
    panel.destroy();
  });
});

describe('age of reused headlines', () => {
  it.each([
    [0, '0 min old'], [59 * 60_000, '59 min old'], [60 * 60_000, '1 h old'], [47 * 3_600_000, '47 h old'],
    [48 * 3_600_000, '2 days old'], [10 * 86_400_000, '10 days old'],
  ])('%d ms reads "%s"', (ageMs, text) => expect(staleAgeText(ageMs)).toBe(text));
});
