import { describe, expect, it } from 'vitest';
import { ENTITY_CATALOGUE } from './entity-catalogue';
import { buildEntityIndex, extractEntitiesFromCluster, extractEntitiesFromTitle, findNewsForEntity, getEntitiesForClusters } from './entity-match';
import { story } from './test-fixtures';
import type { NewsItem } from '../news/types';

const top = (title: string) => extractEntitiesFromTitle(title)[0];
const ids = (title: string) => extractEntitiesFromTitle(title).map((m) => m.entityId);

describe('entity catalogue', () => {
  it('holds 66 entities with unique ids, lower-case texts and related ids that exist', () => {
    expect(ENTITY_CATALOGUE).toHaveLength(66);
    const idSet = new Set(ENTITY_CATALOGUE.map((e) => e.id));
    expect(idSet.size).toBe(66);
    for (const e of ENTITY_CATALOGUE) {
      for (const t of [...e.aliases, ...e.keywords]) expect(t, e.id).toBe(t.toLowerCase());
      for (const r of e.related ?? []) expect(idSet.has(r), `${e.id} → ${r}`).toBe(true);
    }
    const counts = ENTITY_CATALOGUE.reduce<Record<string, number>>((c, e) => ({ ...c, [e.type]: (c[e.type] ?? 0) + 1 }), {});
    expect(counts).toEqual({ country: 11, company: 38, index: 3, commodity: 6, crypto: 3, sector: 5 });
  });
});

describe('extractEntitiesFromTitle', () => {
  it.each([
    ['Lockheed wins contract', 'LMT', 'alias', 0.95, 0],
    ['F-35 crash in Utah', 'LMT', 'keyword', 0.7, 0],
    ['IRGC drills near coast', 'IR', 'alias', 0.85, 0],
    ['Talks stall as TEHRAN digs in', 'IR', 'alias', 0.95, 15],
    ['Saudi Arabia cuts output', 'SA', 'alias', 0.95, 0],
    ['Futures: GC=F climbs', 'GC=F', 'alias', 0.85, 9],
    ['Johnson & Johnson settles suit', 'JNJ', 'alias', 0.95, 0],
  ])('%s → %s by %s', (title, entityId, matchType, confidence, position) => {
    expect(top(title)).toMatchObject({ entityId, matchType, confidence, position });
  });

  it.each([
    ['Turmoil in markets', 'CL=F'], // "oil" inside a longer word
    ['Skunk worksheet', 'LMT'],
    ['Iranians protest abroad', 'IR'], // a demonym not in the list is not the key
    ['Re: V and MA', 'V'], // keys shorter than 3 characters are never searched
  ])('%s does not name %s', (title, entityId) => {
    expect(ids(title)).not.toContain(entityId);
  });

  it('matches each entity once, ordered by confidence then position', () => {
    const found = extractEntitiesFromTitle('Oil jumps as Iran and Israel trade strikes; Iran warns');
    expect(found.filter((m) => m.entityId === 'IR')).toHaveLength(1);
    expect(found.map((m) => m.entityId).slice(0, 2)).toEqual(['IL', 'IR']); // "israel" is longer than 4 characters, "iran" is not
    expect(found.find((m) => m.entityId === 'CL=F')).toMatchObject({ matchType: 'keyword', position: 0 });
    expect(found.find((m) => m.entityId === 'XLE')).toMatchObject({ matchType: 'keyword' });
  });

  it('treats catalogue text as literal text, never as a pattern', () => {
    const index = buildEntityIndex([{ id: 'X', type: 'index', name: 'a.b*c', aliases: ['x+y'], keywords: ['d|e'] }]);
    expect(extractEntitiesFromTitle('aXb*c xxy a.bbc', index)).toEqual([]);
    expect(extractEntitiesFromTitle('new a.b*c high', index)[0]).toMatchObject({ entityId: 'X', position: 4 });
    expect(extractEntitiesFromTitle('d or e', index)).toEqual([]);
    expect(extractEntitiesFromTitle('d|e move', index)[0]).toMatchObject({ matchType: 'keyword' });
  });
});

const item = (title: string): NewsItem => ({ source: 's', title, link: '', pubDate: new Date(0), isAlert: false });

describe('story entities and news for an entity', () => {
  it('adds entities of the first 5 headlines at 0.9 and unions the related ids', () => {
    const titles = ['Iranian talks resume', 'Nvidia beats', 'x', 'y', 'z', 'Tesla recalls'];
    const s = extractEntitiesFromCluster(story({ id: 's1', primaryTitle: 'Iranian talks resume', allItems: titles.map(item) }));
    expect(s.primaryEntity).toBe('IR');
    expect(s.entities.find((m) => m.entityId === 'NVDA')?.confidence).toBeCloseTo(0.95 * 0.9);
    expect(s.entities.some((m) => m.entityId === 'TSLA')).toBe(false);
    expect(s.relatedEntityIds).toEqual(expect.arrayContaining(['IL', 'CL=F', 'SA', 'TSM', 'AVGO', 'SMH']));
    const single = extractEntitiesFromCluster(story({ id: 's2', primaryTitle: 'Markets calm', allItems: [item('Nvidia beats')] }));
    expect(single.entities).toEqual([]);
    expect(single.primaryEntity).toBeNull();
  });

  it('finds direct stories first and related ones at 0.8', () => {
    const byStory = getEntitiesForClusters([
      story({ id: 'a', primaryTitle: 'Raytheon lands Patriot order' }),
      story({ id: 'b', primaryTitle: 'Lockheed Martin delivers jets' }),
      story({ id: 'c', primaryTitle: 'Weather turns' }),
    ]);
    const news = findNewsForEntity('LMT', byStory.values());
    expect(news.map((n) => [n.clusterId, n.confidence])).toEqual([['b', 0.95], ['a', 0.95 * 0.8]]);
  });
});
