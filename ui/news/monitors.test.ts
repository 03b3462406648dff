import { describe, expect, it } from 'vitest';
import { createMonitor, matchMonitors } from './monitors';
import type { NewsItem } from './types';

const item = (title: string, link = '', source = 'S'): NewsItem => ({ source, title, link, pubDate: new Date(0), isAlert: false });

describe('keyword monitors', () => {
  it('creates monitors from comma-separated input with rotating colours', () => {
    expect(createMonitor(' Gaza , , Red Sea ', 11, 5, () => 0)).toEqual({ id: 'id-5-0000000', keywords: ['gaza', 'red sea'], color: '#ff8844' });
    expect(createMonitor(' , ', 0)).toBeNull();
  });

  it.each([
    ['whole words only', ['iran'], ['Iranian drones', 'Iran talks'], ['Iran talks']],
    ['regex characters are literal', ['c++', 'a.b'], ['C++ release', 'axb news', 'a.b news'], ['C++ release', 'a.b news']],
    ['an empty keyword matches nothing', ['', ' '], ['anything'], []],
    ['non-Latin keywords', ['киев'], ['Удар по Киев сегодня', 'Киевский'], ['Удар по Киев сегодня']],
  ])('%s', (_name, keywords, titles, expected) => {
    const found = matchMonitors(titles.map((t, k) => item(t, `https://l.test/${k}`)), [{ id: 'm', keywords, color: '#44ff88' }]);
    expect(found.map((f) => f.title)).toEqual(expected);
  });

  it('keeps matches without links, one per source and title, and colours copies only', () => {
    const items = [item('Gaza ceasefire', '', 'A'), item('Gaza ceasefire', '', 'B'), item('Gaza ceasefire', '', 'A')];
    const found = matchMonitors(items, [{ id: 'm', keywords: ['gaza'], color: '#4488ff' }]);
    expect(found.map((f) => f.source)).toEqual(['A', 'B']);
    expect(found[0]!.monitorColor).toBe('#4488ff');
    expect(items[0]!.monitorColor).toBeUndefined();
  });
});
