// Infrastructure cascade: a directed dependency graph from cables, pipelines, ports and chokepoints to the
// countries they serve, and a breadth-first failure propagation up to three links deep. Pure over the
// datasets and a country-naming function passed in.
import type { Pipeline } from '../map/datasets/pipelines';
import type { Port } from '../map/datasets/ports';
import type { StrategicWaterway } from '../map/datasets/strategic-waterways';
import type { UnderseaCable } from '../map/datasets/undersea-cables';
import { distanceKm } from './hotspot-activity';

export type NodeType = 'cable' | 'pipeline' | 'port' | 'chokepoint' | 'country';
export type EdgeType = 'serves' | 'lands_at' | 'trade_route' | 'controls_access' | 'trade_dependency';
export type ImpactLevel = 'critical' | 'high' | 'medium' | 'low';

export interface GraphNode { id: string; type: NodeType; name: string; coordinates?: [number, number]; metadata: Record<string, unknown> }
export interface GraphEdge {
  from: string; to: string; type: EdgeType; strength: number; redundancy: number;
  metadata?: { capacityShare?: number; estimatedImpact?: string; portType?: string; relationship?: string };
}
export interface DependencyGraph {
  nodes: Map<string, GraphNode>;
  edges: GraphEdge[];
  outgoing: Map<string, GraphEdge[]>;
  incoming: Map<string, GraphEdge[]>;
}

export interface AffectedNode {
  node: GraphNode; impactLevel: ImpactLevel; pathLength: number; dependencyChain: string[]; redundancyAvailable: boolean; estimatedRecovery?: string;
}
export interface CountryImpact { country: string; countryName: string; impactLevel: ImpactLevel; affectedCapacity: number }
export interface CascadeResult {
  source: GraphNode;
  affectedNodes: AffectedNode[];
  countriesAffected: CountryImpact[];
  redundancies: { id: string; name: string; capacityShare: number }[];
}

export interface GraphSources {
  cables: readonly UnderseaCable[];
  pipelines: readonly Pipeline[];
  ports: readonly Port[];
  chokepoints: readonly StrategicWaterway[];
  /** Country name for a two-letter code (from the country geometry), or nothing. */
  countryName(code: string): string | undefined;
  /** Two-letter code for a country name (from the country geometry), or nothing. */
  countryCode(name: string): string | undefined;
}

const PORT_COUNTRY_CODES: Readonly<Record<string, string>> = {
  USA: 'US', China: 'CN', 'China (SAR)': 'CN', Taiwan: 'TW', 'South Korea': 'KR', Netherlands: 'NL', Belgium: 'BE', Malaysia: 'MY',
  Thailand: 'TH', Greece: 'GR', 'Saudi Arabia': 'SA', Iran: 'IR', Qatar: 'QA', Russia: 'RU', Egypt: 'EG', 'UK (Gibraltar)': 'GB',
  Djibouti: 'DJ', Yemen: 'YE', Panama: 'PA', Spain: 'ES', Pakistan: 'PK', 'Sri Lanka': 'LK', Japan: 'JP', UK: 'GB', France: 'FR',
  Brazil: 'BR', India: 'IN', Singapore: 'SG', Germany: 'DE', UAE: 'AE',
};
const PIPELINE_COUNTRY_CODES: Readonly<Record<string, string>> = { USA: 'US', Canada: 'CA' };

const PORT_IMPORTANCE: Readonly<Record<string, number>> = { oil: 0.9, lng: 0.85, container: 0.7, mixed: 0.6, bulk: 0.5, naval: 0.4 };

type Route = [code: string, strength: number, relationship: string];
const SUEZ_ROUTES: Route[] = [['DE', 0.6, 'Major EU importer via Suez'], ['GB', 0.5, 'UK-Asia trade'], ['NL', 0.5, 'Rotterdam connection'], ['CN', 0.4, 'China-EU trade route'], ['IT', 0.4, 'Mediterranean trade']];
const GULF_ROUTES: Route[] = [['JP', 0.7, 'Oil import dependency'], ['KR', 0.6, 'Oil import dependency'], ['IN', 0.5, 'Oil imports'], ['CN', 0.5, 'Oil imports']];
const MALACCA_ROUTES: Route[] = [['CN', 0.6, 'Trade route dependency'], ['JP', 0.5, 'Trade route'], ['KR', 0.5, 'Trade route']];
const PANAMA_ROUTES: Route[] = [['US', 0.5, 'East-West coast shipping'], ['CN', 0.4, 'Trade route to US East Coast']];
const RED_SEA_ROUTES: Route[] = [['DE', 0.5, 'Europe-Asia shipping route'], ['GB', 0.5, 'Shipping route'], ['IT', 0.4, 'Mediterranean access'], ['SA', 0.4, 'Regional trade']];
export const PORT_TRADE_ROUTES: Readonly<Record<string, Route[]>> = {
  port_said: SUEZ_ROUTES, suez_port: SUEZ_ROUTES, bandar_abbas: GULF_ROUTES, fujairah: GULF_ROUTES, ras_tanura: GULF_ROUTES,
  singapore: MALACCA_ROUTES, klang: MALACCA_ROUTES, tanjung_pelepas: MALACCA_ROUTES, colon: PANAMA_ROUTES, balboa: PANAMA_ROUTES,
  aden: RED_SEA_ROUTES, djibouti: RED_SEA_ROUTES, hodeidah: RED_SEA_ROUTES,
};

type Dependency = [code: string, strength: number, redundancy: number, relationship: string];
export const CHOKEPOINT_DEPENDENCIES: Readonly<Record<string, Dependency[]>> = {
  suez: [['DE', 0.6, 0.3, 'EU-Asia trade'], ['IT', 0.5, 0.3, 'Mediterranean'], ['GB', 0.5, 0.4, 'UK-Asia trade'], ['CN', 0.4, 0.5, 'China-EU exports']],
  hormuz_strait: [['JP', 0.8, 0.2, '80% oil imports'], ['KR', 0.7, 0.2, '70% oil imports'], ['IN', 0.6, 0.3, '60% oil imports'], ['CN', 0.5, 0.4, '40% oil imports']],
  malacca_strait: [['CN', 0.7, 0.3, '80% oil imports transit'], ['JP', 0.6, 0.3, 'Trade route'], ['KR', 0.6, 0.3, 'Trade route']],
  bab_el_mandeb: [['DE', 0.5, 0.4, 'EU shipping'], ['GB', 0.5, 0.4, 'UK shipping'], ['SA', 0.4, 0.5, 'Red Sea access']],
  panama: [['US', 0.5, 0.4, 'Inter-coast shipping'], ['CN', 0.4, 0.5, 'US East trade']],
  gibraltar: [['ES', 0.4, 0.5, 'Med access'], ['IT', 0.3, 0.5, 'Atlantic trade']],
  bosphorus: [['RU', 0.6, 0.3, 'Black Sea access'], ['UA', 0.6, 0.3, 'Grain exports'], ['RO', 0.4, 0.4, 'Black Sea trade']],
  dardanelles: [['RU', 0.5, 0.3, 'Black Sea access'], ['UA', 0.5, 0.3, 'Grain exports']],
  taiwan_strait: [['TW', 0.9, 0.1, 'Taiwan trade lifeline'], ['JP', 0.5, 0.4, 'Trade route'], ['KR', 0.4, 0.4, 'Trade route']],
};

const CHOKEPOINT_PORT_KM = 500;
const MAX_DEPTH = 3;
const MIN_IMPACT = 0.05;

export function portImportance(port: Pick<Port, 'type' | 'rank'>): number {
  const base = Object.hasOwn(PORT_IMPORTANCE, port.type) ? PORT_IMPORTANCE[port.type]! : 0.5;
  const rankBonus = typeof port.rank === 'number' ? 0.3 * Math.max(0, (20 - port.rank) / 20) : 0;
  return Math.min(1, base + rankBonus);
}

export const impactLevelOf = (impact: number): ImpactLevel => (impact > 0.8 ? 'critical' : impact > 0.5 ? 'high' : impact > 0.2 ? 'medium' : 'low');

export function buildGraph(src: GraphSources): DependencyGraph {
  const graph: DependencyGraph = { nodes: new Map(), edges: [], outgoing: new Map(), incoming: new Map() };
  const addNode = (node: GraphNode) => { if (!graph.nodes.has(node.id)) graph.nodes.set(node.id, node); };
  const countryNode = (code: string, fallbackName?: string) => {
    addNode({ id: `country:${code}`, type: 'country', name: src.countryName(code) ?? fallbackName ?? code, metadata: { code } });
    return `country:${code}`;
  };
  const addEdge = (edge: GraphEdge) => {
    graph.edges.push(edge);
    const out = graph.outgoing.get(edge.from);
    if (out) out.push(edge); else graph.outgoing.set(edge.from, [edge]);
    const into = graph.incoming.get(edge.to);
    if (into) into.push(edge); else graph.incoming.set(edge.to, [edge]);
  };
  // A pipeline names its countries: the fixed pair first, then the geometry's names; unknown names keep their text.
  const pipelineCode = (name: string) => PIPELINE_COUNTRY_CODES[name] ?? src.countryCode(name) ?? name;
  const portCode = (name: string) => (Object.hasOwn(PORT_COUNTRY_CODES, name) ? PORT_COUNTRY_CODES[name]! : src.countryCode(name) ?? name);

  for (const c of src.cables) {
    addNode({ id: `cable:${c.id}`, type: 'cable', name: c.name, coordinates: c.points[0], metadata: { capacityTbps: c.capacityTbps, rfsYear: c.rfsYear, owners: c.owners, landingPoints: c.landingPoints } });
  }
  for (const p of src.pipelines) {
    addNode({ id: `pipeline:${p.id}`, type: 'pipeline', name: p.name, coordinates: p.points[0], metadata: { type: p.type, status: p.status, capacity: p.capacity, operator: p.operator, countries: p.countries } });
  }
  for (const p of src.ports) addNode({ id: `port:${p.id}`, type: 'port', name: p.name, coordinates: [p.lon, p.lat], metadata: { country: p.country, type: p.type, rank: p.rank } });
  for (const c of src.chokepoints) addNode({ id: `chokepoint:${c.id}`, type: 'chokepoint', name: c.name, coordinates: [c.lon, c.lat], metadata: { description: c.description } });

  for (const c of src.cables) {
    for (const s of c.countriesServed) countryNode(s.country);
    for (const l of c.landingPoints) countryNode(l.country, l.countryName);
  }
  for (const p of src.pipelines) for (const name of p.countries) countryNode(pipelineCode(name), name);

  for (const c of src.cables) {
    for (const s of c.countriesServed) {
      addEdge({ from: `cable:${c.id}`, to: `country:${s.country}`, type: 'serves', strength: s.capacityShare, redundancy: s.isRedundant ? 0.5 : 0,
        metadata: { capacityShare: s.capacityShare, estimatedImpact: s.isRedundant ? 'Medium - redundancy available' : 'High - limited redundancy' } });
    }
    for (const l of c.landingPoints) addEdge({ from: `cable:${c.id}`, to: `country:${l.country}`, type: 'lands_at', strength: 0.3, redundancy: 0.5 });
  }
  for (const p of src.pipelines) {
    for (const name of p.countries) {
      const to = `country:${pipelineCode(name)}`;
      if (graph.nodes.has(to)) addEdge({ from: `pipeline:${p.id}`, to, type: 'serves', strength: 0.2, redundancy: 0.3 });
    }
  }
  for (const p of src.ports) {
    const strength = portImportance(p);
    const to = countryNode(portCode(p.country), p.country);
    addEdge({ from: `port:${p.id}`, to, type: 'serves', strength, redundancy: typeof p.rank === 'number' && p.rank >= 1 && p.rank <= 5 ? 0.2 : 0.4,
      metadata: { portType: p.type, estimatedImpact: strength > 0.7 ? 'Critical port for country' : 'Regional port' } });
    for (const [code, s, relationship] of PORT_TRADE_ROUTES[p.id] ?? []) {
      addEdge({ from: `port:${p.id}`, to: countryNode(code), type: 'trade_route', strength: s, redundancy: 0.5, metadata: { relationship } });
    }
  }
  for (const c of src.chokepoints) {
    for (const p of src.ports) {
      if (distanceKm(c.lat, c.lon, p.lat, p.lon) <= CHOKEPOINT_PORT_KM) {
        addEdge({ from: `chokepoint:${c.id}`, to: `port:${p.id}`, type: 'controls_access', strength: 0.7, redundancy: 0.2, metadata: { relationship: 'Access controlled by chokepoint' } });
      }
    }
    for (const [code, strength, redundancy, relationship] of CHOKEPOINT_DEPENDENCIES[c.id] ?? []) {
      addEdge({ from: `chokepoint:${c.id}`, to: countryNode(code), type: 'trade_dependency', strength, redundancy, metadata: { relationship } });
    }
  }
  return graph;
}

const edgeLoss = (e: GraphEdge) => e.strength * (1 - e.redundancy);

function affectedCapacity(graph: DependencyGraph, source: GraphNode, sourceCable: UnderseaCable | undefined, target: AffectedNode): number {
  const code = String(target.node.metadata.code);
  if (sourceCable) return sourceCable.countriesServed.find((s) => s.country === code)?.capacityShare ?? 0;
  const direct = (graph.outgoing.get(source.id) ?? []).filter((e) => e.to === target.node.id);
  if (direct.length) return Math.max(...direct.map(edgeLoss));
  const chain = target.dependencyChain;
  if (chain.length <= 2) return 0;
  let product = 1;
  for (let i = 0; i < chain.length - 1; i += 1) {
    const link = (graph.outgoing.get(chain[i]!) ?? []).find((e) => e.to === chain[i + 1]);
    if (!link) return 0;
    product *= edgeLoss(link);
  }
  return product;
}

const LEVEL_ORDER: Readonly<Record<ImpactLevel, number>> = { critical: 0, high: 1, medium: 2, low: 3 };

/** The failure of `nodeId` at `disruption` (0..1) spread through the graph, or null for an unknown node. */
export function cascadeFrom(graph: DependencyGraph, cables: readonly UnderseaCable[], nodeId: string, disruption = 1): CascadeResult | null {
  const source = graph.nodes.get(nodeId);
  if (!source) return null;
  const visited = new Set([nodeId]);
  const affected: AffectedNode[] = [];
  const queue: { id: string; depth: number; path: string[] }[] = [{ id: nodeId, depth: 0, path: [nodeId] }];
  for (let head = 0; head < queue.length; head += 1) {
    const { id, depth, path } = queue[head]!;
    if (depth >= MAX_DEPTH) continue;
    for (const edge of graph.outgoing.get(id) ?? []) {
      if (visited.has(edge.to)) continue;
      visited.add(edge.to);
      const impact = edge.strength * disruption * (1 - edge.redundancy);
      const node = graph.nodes.get(edge.to);
      if (!node || impact < MIN_IMPACT) continue;
      const chain = [...path, edge.to];
      affected.push({
        node, impactLevel: impactLevelOf(impact), pathLength: depth + 1, dependencyChain: chain, redundancyAvailable: edge.redundancy > 0.3,
        estimatedRecovery: edge.metadata?.estimatedImpact,
      });
      queue.push({ id: edge.to, depth: depth + 1, path: chain });
    }
  }
  const sourceCable = source.type === 'cable' ? cables.find((c) => `cable:${c.id}` === nodeId) : undefined;
  const countriesAffected = affected.filter((a) => a.node.type === 'country').map((a): CountryImpact => ({
    country: String(a.node.metadata.code), countryName: a.node.name, impactLevel: a.impactLevel,
    affectedCapacity: affectedCapacity(graph, source, sourceCable, a),
  })).sort((a, b) => LEVEL_ORDER[a.impactLevel] - LEVEL_ORDER[b.impactLevel] || b.affectedCapacity - a.affectedCapacity);
  return { source, affectedNodes: affected, countriesAffected, redundancies: sourceCable ? redundanciesOf(sourceCable, cables) : [] };
}

function redundanciesOf(cable: UnderseaCable, cables: readonly UnderseaCable[]): CascadeResult['redundancies'] {
  const served = new Set(cable.countriesServed.map((s) => s.country));
  const out: CascadeResult['redundancies'] = [];
  for (const other of cables) {
    if (other.id === cable.id) continue;
    const shared = other.countriesServed.filter((s) => served.has(s.country));
    if (!shared.length) continue;
    out.push({ id: other.id, name: other.name, capacityShare: shared.reduce((sum, s) => sum + s.capacityShare, 0) / shared.length });
    if (out.length === 5) break;
  }
  return out;
}

export function graphStats(graph: DependencyGraph) {
  const count = (type: NodeType) => [...graph.nodes.values()].filter((n) => n.type === type).length;
  return {
    nodes: graph.nodes.size, edges: graph.edges.length, cables: count('cable'), pipelines: count('pipeline'), ports: count('port'),
    chokepoints: count('chokepoint'), countries: count('country'),
  };
}
