// The window's dependency graph, built once from the static datasets on first use (country names from the
// geometry) and kept until cleared.
import { getCountryNameByCode, nameToCountryCode } from '../map/country-geometry';
import { PIPELINES } from '../map/datasets/pipelines';
import { PORTS } from '../map/datasets/ports';
import { STRATEGIC_WATERWAYS } from '../map/datasets/strategic-waterways';
import { UNDERSEA_CABLES } from '../map/datasets/undersea-cables';
import { buildGraph, cascadeFrom, graphStats, type CascadeResult, type DependencyGraph } from './cascade-graph';

let graph: DependencyGraph | null = null;

export function buildDependencyGraph(): DependencyGraph {
  graph ??= buildGraph({
    cables: UNDERSEA_CABLES, pipelines: PIPELINES, ports: PORTS, chokepoints: STRATEGIC_WATERWAYS,
    countryName: getCountryNameByCode, countryCode: nameToCountryCode,
  });
  return graph;
}

export function clearGraphCache(): void {
  graph = null;
}

export const calculateCascade = (nodeId: string, disruption = 1): CascadeResult | null =>
  cascadeFrom(buildDependencyGraph(), UNDERSEA_CABLES, nodeId, disruption);

export const getGraphStats = () => graphStats(buildDependencyGraph());
