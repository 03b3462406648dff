// Infrastructure cascade: impacts per edge, the breadth-first limits, affected capacity, alternative routes,
// and the panel's selection and text-only rendering.
import { describe, expect, it, vi } from 'vitest';
import { PIPELINES } from '../map/datasets/pipelines';
import { PORTS } from '../map/datasets/ports';
import { STRATEGIC_WATERWAYS } from '../map/datasets/strategic-waterways';
import { UNDERSEA_CABLES, type UnderseaCable } from '../map/datasets/undersea-cables';
import { buildGraph, cascadeFrom, portImportance, type GraphSources } from './cascade-graph';
import { CascadePanel } from './cascade-panel';

const NAMES: Record<string, string> = { JP: 'Japan', KR: 'South Korea', CN: 'China', IN: 'India', XA: 'Alpha', XB: 'Beta' };
const naming = { countryName: (c: string) => NAMES[c], countryCode: (n: string) => Object.keys(NAMES).find((k) => NAMES[k] === n) };
const real: GraphSources = { cables: UNDERSEA_CABLES, pipelines: PIPELINES, ports: PORTS, chokepoints: STRATEGIC_WATERWAYS, ...naming };

const cable = (id: string, served: [string, number, boolean][]): UnderseaCable => ({
  id, name: id.toUpperCase(), points: [[0, 0]], major: true, capacityTbps: 1, rfsYear: 2020, owners: [], landingPoints: [],
  countriesServed: served.map(([country, capacityShare, isRedundant]) => ({ country, capacityShare, isRedundant })),
});

describe('cascade over the shipped datasets', () => {
  it('a closed Strait of Hormuz hits Japan and Korea high and China medium', () => {
    const graph = buildGraph(real);
    const r = cascadeFrom(graph, UNDERSEA_CABLES, 'chokepoint:hormuz_strait')!;
    const by = Object.fromEntries(r.countriesAffected.map((c) => [c.country, c]));
    expect(by.JP).toMatchObject({ impactLevel: 'high', countryName: 'Japan' });
    expect(by.JP!.affectedCapacity).toBeCloseTo(0.64);
    expect(by.KR).toMatchObject({ impactLevel: 'high' });
    expect(by.KR!.affectedCapacity).toBeCloseTo(0.56);
    expect(by.CN!.impactLevel).toBe('medium');
    expect(by.CN!.affectedCapacity).toBeCloseTo(0.3);
    expect(r.redundancies).toEqual([]);
    expect(r.countriesAffected.map((c) => c.impactLevel)).toEqual([...r.countriesAffected.map((c) => c.impactLevel)].sort((a, b) =>
      ['critical', 'high', 'medium', 'low'].indexOf(a) - ['critical', 'high', 'medium', 'low'].indexOf(b)));
  });

  it('every edge joins existing nodes and pipeline countries join the same country nodes as ports', () => {
    const graph = buildGraph({ ...real, countryCode: (n) => (n === 'Russia' ? 'RU' : undefined) });
    for (const e of graph.edges) expect(graph.nodes.has(e.from) && graph.nodes.has(e.to)).toBe(true);
    expect(graph.nodes.has('country:Russia')).toBe(false);
    expect(graph.incoming.get('country:RU')!.some((e) => e.from.startsWith('pipeline:'))).toBe(true);
    expect(graph.incoming.get('country:RU')!.some((e) => e.from.startsWith('port:'))).toBe(true);
  });

  it('returns nothing for an unknown node', () => {
    expect(cascadeFrom(buildGraph(real), UNDERSEA_CABLES, 'cable:nope')).toBeNull();
  });
});

describe('cascade rules', () => {
  const cables = [cable('a', [['XA', 0.9, false], ['XB', 0.4, true]]), cable('b', [['XB', 0.2, false]]), cable('c', [['ZZ', 1, false]])];
  const graph = buildGraph({ cables, pipelines: [], ports: [], chokepoints: [], ...naming });

  it('a non-redundant share of 0.9 is critical with 90% capacity; alternative routes share a country', () => {
    const r = cascadeFrom(graph, cables, 'cable:a')!;
    expect(r.countriesAffected[0]).toMatchObject({ country: 'XA', countryName: 'Alpha', impactLevel: 'critical', affectedCapacity: 0.9 });
    expect(r.countriesAffected[1]).toMatchObject({ country: 'XB', impactLevel: 'low', affectedCapacity: 0.4 });
    expect(r.redundancies).toEqual([{ id: 'b', name: 'B', capacityShare: 0.2 }]);
  });

  it('an edge under 0.05 after redundancy is neither recorded nor followed; each node is met once', () => {
    const ports = [{ id: 'p', name: 'P', lat: 0, lon: 0, country: 'Alpha', type: 'naval' as const, note: '' }];
    const g = buildGraph({ cables: [], pipelines: [], ports, chokepoints: [{ id: 'x', name: 'X', lat: 0, lon: 1, description: '' }], ...naming });
    // chokepoint → port 0.7 × 0.8 = 0.56; port → Alpha 0.4 × 0.6 = 0.24
    expect(cascadeFrom(g, [], 'chokepoint:x')!.affectedNodes.map((a) => [a.node.id, a.pathLength])).toEqual([['port:p', 1], ['country:XA', 2]]);
    const weak = cascadeFrom(g, [], 'chokepoint:x', 0.1)!;
    expect(weak.affectedNodes.map((a) => a.node.id)).toEqual(['port:p']);
    expect(cascadeFrom(g, [], 'chokepoint:x', 0.05)!.affectedNodes).toEqual([]);
  });

  it.each([
    [{ type: 'oil' }, 0.9], [{ type: 'container', rank: 1 }, 0.985], [{ type: 'oil', rank: 1 }, 1], [{ type: 'unknown' }, 0.5], [{ type: 'bulk', rank: 30 }, 0.5],
  ])('port importance %j', (port, value) => {
    expect(portImportance(port as never)).toBeCloseTo(value);
  });
});

describe('panel', () => {
  it('selecting a node sets its filter, analyses it, tells the callback and renders names as text', async () => {
    const evil = cable('evil', [['XA', 0.9, false]]);
    evil.name = '<img src=x onerror=alert(1)>';
    const g = buildGraph({ cables: [evil], pipelines: [], ports: [], chokepoints: [{ id: 'x', name: 'Strait', lat: 0, lon: 0, description: '' }], ...naming });
    const panel = new CascadePanel({ id: 'cascade', title: 'Infrastructure Cascade' }, {
      build: () => g, clear: vi.fn(), calculate: (id) => cascadeFrom(g, [evil], id), stats: () => ({ nodes: 3, edges: 1, cables: 1, pipelines: 0, ports: 0, chokepoints: 1, countries: 1 }),
    });
    await Promise.resolve();
    const seen = vi.fn();
    panel.onSelect(seen);
    const root = panel.getContentElement();
    expect(root.textContent).toContain('Select an infrastructure node');
    panel.selectNode('chokepoint:x');
    expect(root.querySelector('.cascade-filter.active')?.getAttribute('data-filter')).toBe('chokepoint');
    expect(root.textContent).toContain('No country impacts found');
    panel.selectNode('cable:evil');
    expect(seen).toHaveBeenLastCalledWith('cable:evil');
    expect(root.querySelector('img')).toBeNull();
    expect(root.querySelector('.cascade-source')?.textContent).toContain('<img src=x onerror=alert(1)>');
    expect(root.querySelector('.cascade-country')?.textContent).toContain('90% capacity');
    (root.querySelector('[data-filter="port"]') as HTMLButtonElement).click();
    expect(panel.getSelectedNode()).toBeNull();
    expect(panel.getCascadeResult()).toBeNull();
    panel.destroy();
  });
});
