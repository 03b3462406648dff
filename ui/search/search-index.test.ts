import { describe, expect, it } from 'vitest';
import { PALETTE_COMMANDS, matchCommands } from './commands';
import { SearchIndex, highlightSegments, withRecent } from './search-index';

const ids = (q: string, active: string[] = []) => matchCommands(PALETTE_COMMANDS, q, new Set(active)).map((c) => c.id);
const marked = (text: string, q: string) => highlightSegments(text, q).map((s) => (s.mark ? `[${s.text}]` : s.text)).join('');

describe('command matching', () => {
  it('needs two characters: "m" offers nothing, "mi" finds layers:military through "military"', () => {
    expect(ids('m')).toEqual([]);
    expect(ids('mi')).toContain('layers:military');
    expect(ids('mi').length).toBe(5);
  });

  it.each([
    ['military layers', 'layers:military'], // its first keyword "military" is contained in the query
    ['dark', 'view:dark'],
    ['weather', 'layer:weather'],
    ['mena', 'nav:mena'],
  ])('%j offers %s first', (q, first) => {
    expect(ids(q)[0]).toBe(first);
  });

  it('scores by the first keyword that matches and keeps list order among equals', () => {
    // "mena" equals the query (3) and comes first; "mena" is contained in no other keyword.
    expect(ids('mena')).toEqual(['nav:mena']);
    expect(ids('news').length).toBeLessThanOrEqual(5);
  });

  it('leaves out "panel:" commands for panels that were not created', () => {
    expect(ids('crypto', ['markets'])).not.toContain('panel:crypto');
    expect(ids('crypto', ['crypto'])).toContain('panel:crypto');
    expect(ids('crypto', [])).toContain('panel:crypto');
  });
});

describe('item search', () => {
  it('keeps per-type quotas in display order and stops at 24', () => {
    const index = new SearchIndex();
    const many = (type: string, n: number) => Array.from({ length: n }, (_, i) => ({ id: `${type}${i}`, title: `Iran item ${i}` }));
    index.registerSource('news', many('news', 30));
    for (const type of ['market', 'prediction', 'earthquake', 'outage', 'conflict', 'hotspot', 'country', 'base', 'cable']) index.registerSource(type, many(type, 10));
    const results = index.search('iran');
    expect(results.length).toBe(24);
    expect(results.filter((r) => r.type === 'news').length).toBe(6);
    expect([...new Set(results.map((r) => r.type))]).toEqual(['news', 'prediction', 'market', 'earthquake', 'outage', 'conflict', 'hotspot']);
  });

  it('ranks prefix matches first within a type and re-registering replaces a source', () => {
    const index = new SearchIndex();
    index.registerSource('market', [{ id: 'a', title: 'Big Oil Co' }, { id: 'b', title: 'Oil Majors', subtitle: '' }, { id: 'c', title: 'x', subtitle: 'oil price' }]);
    expect(index.search('oil').map((r) => r.item.id)).toEqual(['b', 'c', 'a']);
    index.registerSource('market', [{ id: 'd', title: 'Oilfield' }]);
    expect(index.search('oil').map((r) => r.item.id)).toEqual(['d']);
  });

  it('narrowing a query gives the same results as a fresh search, and widening again still finds everything', () => {
    const items = ['Tehran talks', 'Teheran', 'Tea prices', 'Steel tariffs'].map((title, i) => ({ id: String(i), title }));
    const narrowed = new SearchIndex();
    narrowed.registerSource('news', items);
    for (const q of ['t', 'te', 'teh', 'tehr']) {
      const fresh = new SearchIndex();
      fresh.registerSource('news', items);
      expect(narrowed.search(q)).toEqual(fresh.search(q));
    }
    expect(narrowed.search('te').map((r) => r.item.id)).toEqual(['0', '1', '2', '3']);
  });
});

describe('highlight', () => {
  it.each([
    ['Oil and OIL and oil', 'oil', '[Oil] and [OIL] and [oil]'],
    ['C++ rises (again)', 'c++', '[C++] rises (again)'],
    ['a.b or axb', 'a.b', '[a.b] or axb'],
    ['price (x) [y]', '(x', 'price [(x]) [y]'],
    ['<img src=x>', 'img', '<[img] src=x>'],
    ['aaaa', 'aa', '[aa][aa]'],
    ['İstanbul stocks', 'stocks', 'İstanbul [stocks]'],
    ['no match', 'zz', 'no match'],
    ['anything', '', 'anything'],
  ])('%j with %j', (text, q, expected) => {
    expect(marked(text, q)).toBe(expected);
  });
});

describe('recent searches', () => {
  it.each([
    [[], 'iran', ['iran']],
    [['a1', 'iran', 'b2'], 'iran', ['iran', 'a1', 'b2']],
    [['q1', 'q2', 'q3', 'q4', 'q5', 'q6', 'q7', 'q8'], 'q9', ['q9', 'q1', 'q2', 'q3', 'q4', 'q5', 'q6', 'q7']],
    [['iran'], 'x', ['iran']],
    [['iran'], '  oil  ', ['oil', 'iran']],
  ])('%j + %j', (list, q, expected) => {
    expect(withRecent(list, q)).toEqual(expected);
  });
});
