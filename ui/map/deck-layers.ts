// The WebGL map's layers, built in a fixed order at every rebuild from the map's state and data. A layer that
// is off, below its zoom threshold or without data is not built; a few keep an invisible placeholder
// ("<id>-ghost") so the overlay's list keeps its shape.
import type { Layer } from '@deck.gl/core';
import { ArcLayer, GeoJsonLayer, IconLayer, PathLayer, PolygonLayer, ScatterplotLayer, SolidPolygonLayer, TextLayer } from '@deck.gl/layers';
import type { Feature, FeatureCollection } from 'geojson';
import { HeatmapLayer } from '@deck.gl/aggregation-layers';
import simplify from 'simplify-js';
import { splitPathAtAntimeridian } from './build/antimeridian.mjs';
import type { Variant } from '../app/variant';
import { DATACENTER_SINGLE_ZOOM, DECKGL_ZOOM_THRESHOLDS, type MapLayerKey, type MapLayers, type TimeRange } from './map-config';
import { PIPELINE_COLORS, type PipelineType } from './datasets/pipelines';
import type { DynamicData, GeoRecord, PendingDatasets } from './map-data';
import { STATIC_DATA, positionOf } from './map-data';
import { filterByTime, filterClustersByTime } from './time-filter';
import { nightRings } from './terminator';
import type { ClusterItem, DatacenterAgg, ProtestAgg, TechEventAgg, TechHqAgg } from './clustering';
import { dominantTechHqType, isMostlyExisting } from './clustering';
import { DEFAULT_HOTSPOT_SCORE } from './popups/popup-format';

type RGBA = [number, number, number, number];
export type Theme = 'dark' | 'light';

export interface BuildContext {
  variant: Variant;
  theme: Theme;
  layers: MapLayers;
  zoom: number;
  timeRange: TimeRange;
  now: number;
  /** When the night polygon was last computed (recomputed every 300 s while the layer is on). */
  nightTime: number;
  pulseTime: number;
  data: DynamicData;
  pending: PendingDatasets;
  highlighted: Record<'pipeline' | 'cable' | 'datacenter' | 'base' | 'nuclear', ReadonlySet<string>>;
  hotspotBreaking: ReadonlySet<string>;
  hotspotScores: ReadonlyMap<string, number>;
  newsFirstSeen: ReadonlyMap<string, number>;
  clusters: { protests: ClusterItem<ProtestAgg>[]; techHQs: ClusterItem<TechHqAgg>[]; techEvents: ClusterItem<TechEventAgg>[]; datacenters: ClusterItem<DatacenterAgg>[] };
  cache: LayerCache;
  /** Country shapes for the happiness choropleth, once loaded. */
  countries?: FeatureCollection | null;
}

/** Cable and pipeline layers, rebuilt only when what they draw changes. */
export class LayerCache {
  private entries = new Map<string, { key: string; layer: Layer }>();
  private used: Set<string> | null = null;
  get(id: string, key: string, build: () => Layer): Layer {
    this.used?.add(id);
    const hit = this.entries.get(id);
    if (hit && hit.key === key) return hit.layer;
    const layer = build();
    this.entries.set(id, { key, layer });
    return layer;
  }
  /** Starts a build: layers not asked for before `endBuild` are dropped with the data they hold. */
  beginBuild(): void { this.used = new Set(); }
  /** Drops the layers of the last build that were not drawn (switched off, or hidden at this zoom). */
  endBuild(): void {
    const used = this.used;
    this.used = null;
    if (!used) return;
    for (const id of [...this.entries.keys()]) if (!used.has(id)) this.entries.delete(id);
  }
  get size(): number { return this.entries.size; }
  clear(): void { this.entries.clear(); }
}

const hexToRgb = (hex: string, alpha: number): RGBA => {
  const n = parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255, alpha];
};

const on = (ctx: BuildContext, key: MapLayerKey) => ctx.layers[key] && ctx.zoom >= (DECKGL_ZOOM_THRESHOLDS[key] ?? -Infinity);

function ghost(id: string): Layer {
  return new ScatterplotLayer({ id: `${id}-ghost`, data: [], visible: false, pickable: false });
}

interface ScatterOpts<T> {
  id: string;
  data: readonly T[];
  radius: number | ((d: T) => number);
  min: number;
  max: number;
  color: RGBA | ((d: T) => RGBA);
  outline?: RGBA | ((d: T) => RGBA);
  outlineWidth?: number;
  pickable?: boolean;
  position?: (d: T) => [number, number];
}

function scatter<T>(o: ScatterOpts<T>): Layer {
  return new ScatterplotLayer<T>({
    id: o.id,
    data: o.data as T[],
    getPosition: o.position ?? ((d: T) => positionOf(d as GeoRecord) ?? [0, 0]),
    getRadius: o.radius,
    radiusUnits: 'meters',
    radiusMinPixels: o.min,
    radiusMaxPixels: o.max,
    getFillColor: o.color,
    stroked: !!o.outline,
    getLineColor: o.outline ?? [0, 0, 0, 0],
    lineWidthMinPixels: o.outline ? (o.outlineWidth ?? 1) : 0,
    pickable: o.pickable ?? true,
  });
}

const located = <T extends GeoRecord>(items: readonly T[]) => items.filter((r) => positionOf(r) !== null);

// --- icons: triangle, hexagon, square drawn once into a mask atlas (tinted per object) ---

let atlas: HTMLCanvasElement | null = null;
export const ICON_MAPPING = {
  triangle: { x: 0, y: 0, width: 64, height: 64, mask: true },
  hexagon: { x: 64, y: 0, width: 64, height: 64, mask: true },
  square: { x: 128, y: 0, width: 64, height: 64, mask: true },
};
function iconAtlas(): HTMLCanvasElement | undefined {
  if (atlas) return atlas;
  if (typeof document === 'undefined') return undefined; // layer lists built outside a page (tests, workers)
  atlas = document.createElement('canvas');
  atlas.width = 192;
  atlas.height = 64;
  const g = atlas.getContext('2d');
  if (!g) return atlas; // no 2D canvas (headless tests): icons stay blank rather than failing the rebuild
  g.fillStyle = '#fff';
  g.beginPath(); g.moveTo(32, 4); g.lineTo(60, 58); g.lineTo(4, 58); g.closePath(); g.fill();
  g.beginPath();
  for (let i = 0; i < 6; i++) {
    const a = (Math.PI / 3) * i + Math.PI / 6;
    g.lineTo(96 + 28 * Math.cos(a), 32 + 28 * Math.sin(a));
  }
  g.closePath(); g.fill();
  g.fillRect(136, 8, 48, 48);
  return atlas;
}

function icons<T>(id: string, data: readonly T[], icon: keyof typeof ICON_MAPPING, size: (d: T) => number, color: (d: T) => RGBA, min = 6, max = 16): Layer {
  return new IconLayer<T>({
    id, data: data as T[], pickable: true,
    iconAtlas: iconAtlas() as unknown as string, iconMapping: ICON_MAPPING,
    getIcon: () => icon, getPosition: (d: T) => positionOf(d as GeoRecord) ?? [0, 0],
    getSize: size, sizeUnits: 'pixels', sizeMinPixels: min, sizeMaxPixels: max, getColor: color,
  });
}

// --- the layers in drawing order ---

function dayNight(ctx: BuildContext): Layer[] {
  if (!ctx.layers.dayNight) return [];
  const dark = ctx.theme === 'dark';
  // the polygon only changes when it is recomputed (every 300 s) or the theme changes
  return [ctx.cache.get('day-night-layer', `${ctx.nightTime}|${ctx.theme}`, () => new PolygonLayer<{ polygon: [number, number][] }>({
    id: 'day-night-layer', data: nightRings(new Date(ctx.nightTime)).map((polygon) => ({ polygon })), getPolygon: (d) => d.polygon,
    getFillColor: dark ? [0, 0, 20, 55] : [0, 0, 40, 35], stroked: true, getLineColor: dark ? [200, 200, 255, 25] : [100, 100, 100, 40],
    lineWidthUnits: 'pixels', getLineWidth: 1, lineWidthMinPixels: 1, pickable: false,
  }))];
}

/** Paths split at the antimeridian so trans-Pacific routes do not cross Eurasia. */
export function splitPaths<T extends { points: [number, number][] }>(items: readonly T[]): { item: T; path: [number, number][] }[] {
  return items.flatMap((item) => splitPathAtAntimeridian(item.points).map((path) => ({ item, path })));
}

function cables(ctx: BuildContext): Layer[] {
  if (!ctx.layers.cables) return [];
  const health = ctx.data.cableHealth;
  const hl = ctx.highlighted.cable;
  // the key holds every cable's health status, so a status change recolours even when the set of ids stays
  const key = `${[...hl].sort().join(',')}|${Object.keys(health).sort().map((id) => `${id}:${health[id]?.status ?? ''}`).join(',')}`;
  const out = [ctx.cache.get('cables-layer', key, () => new PathLayer<{ item: (typeof STATIC_DATA.cables)[number]; path: [number, number][] }>({
    id: 'cables-layer', data: splitPaths(STATIC_DATA.cables), getPath: (d) => d.path, pickable: true,
    widthUnits: 'pixels', widthMinPixels: 1, widthMaxPixels: 5,
    getWidth: (d) => (hl.has(d.item.id) ? 3 : health[d.item.id]?.status === 'fault' ? 2.5 : health[d.item.id]?.status === 'degraded' ? 2 : 1),
    getColor: (d) => (hl.has(d.item.id) ? [255, 100, 100, 200] : health[d.item.id]?.status === 'fault' ? [255, 50, 50, 220]
      : health[d.item.id]?.status === 'degraded' ? [255, 165, 0, 200] : [0, 200, 255, 150]),
  }))];
  return out;
}

function pipelines(ctx: BuildContext): Layer[] {
  if (!ctx.layers.pipelines) return [];
  const hl = ctx.highlighted.pipeline;
  return [ctx.cache.get('pipelines-layer', [...hl].sort().join(','), () => new PathLayer<{ item: (typeof STATIC_DATA.pipelines)[number]; path: [number, number][] }>({
    id: 'pipelines-layer', data: splitPaths(STATIC_DATA.pipelines), getPath: (d) => d.path, pickable: true,
    widthUnits: 'pixels', widthMinPixels: 1, widthMaxPixels: 4,
    getWidth: (d) => (hl.has(d.item.id) ? 3 : 1.5),
    getColor: (d) => (hl.has(d.item.id) ? [255, 100, 100, 200] : hexToRgb(PIPELINE_COLORS[d.item.type as PipelineType] ?? '#666666', 150)),
  }))];
}

function conflicts(ctx: BuildContext): Layer[] {
  if (!ctx.layers.conflicts) return [];
  const dark = ctx.theme === 'dark';
  return [new SolidPolygonLayer({
    id: 'conflict-zones-layer', data: STATIC_DATA.conflicts as (typeof STATIC_DATA.conflicts)[number][], getPolygon: (d) => d.coords,
    getFillColor: dark ? [255, 0, 0, 100] : [255, 0, 0, 60], pickable: true,
  }), new PathLayer({
    id: 'conflict-zones-outline', data: STATIC_DATA.conflicts as (typeof STATIC_DATA.conflicts)[number][], getPath: (d) => d.coords,
    getColor: dark ? [255, 0, 0, 180] : [255, 0, 0, 120], widthUnits: 'pixels', getWidth: 2, pickable: false,
  })];
}

const OPERATOR_COLORS: Record<string, [number, number, number]> = {
  'us-nato': [68, 136, 255], russia: [255, 68, 68], china: [255, 136, 68], uk: [68, 170, 255], france: [0, 85, 164],
  india: [255, 153, 51], japan: [188, 0, 45],
};

function bases(ctx: BuildContext): Layer[] {
  if (!on(ctx, 'bases')) return [ghost('bases-layer')];
  const factor = Math.max(0.3, Math.min(1, (ctx.zoom - 2.5) / 2.5));
  const hl = ctx.highlighted.base;
  const data = (ctx.data.serverBases ?? STATIC_DATA.bases) as readonly GeoRecord[];
  const layer = icons('bases-layer', data, 'triangle', (d) => (hl.has(String(d.id)) ? 16 : 11), (d) => {
    if (hl.has(String(d.id))) return [255, 100, 100, 220];
    const c = OPERATOR_COLORS[String(d.type)] ?? [136, 136, 136];
    return [c[0], c[1], c[2], Math.round(160 * factor)];
  });
  const clusters = located(ctx.data.serverBaseClusters);
  if (!clusters.length) return [layer, ghost('bases-layer')];
  return [layer, scatter({
    id: 'bases-cluster-layer', data: clusters, radius: (c) => Math.max(8_000, Math.log2(Number(c.count) || 1) * 6_000), min: 10, max: 40,
    color: (c) => { const k = OPERATOR_COLORS[String(c.dominantType)] ?? [136, 136, 136]; return [k[0], k[1], k[2], Math.round(180 * factor)]; },
  }), new TextLayer<GeoRecord>({
    id: 'bases-cluster-text', data: clusters, getPosition: (c) => positionOf(c)!, getText: (c) => String(c.count ?? ''), getSize: 12,
    getColor: [255, 255, 255, 255], fontWeight: 'bold', characterSet: '0123456789', pickable: false,
  }), ghost('bases-layer')];
}

function nuclear(ctx: BuildContext): Layer[] {
  if (!on(ctx, 'nuclear')) return [ghost('nuclear-layer')];
  const hl = ctx.highlighted.nuclear;
  const data = STATIC_DATA.nuclear.filter((n) => n.status !== 'decommissioned');
  return [icons('nuclear-layer', data, 'hexagon', (d) => (hl.has(d.id) ? 15 : 11),
    (d) => (hl.has(d.id) ? [255, 100, 100, 220] : d.status === 'contested' ? [255, 50, 50, 200] : [255, 220, 0, 200])), ghost('nuclear-layer')];
}

function simplePoints(ctx: BuildContext, key: MapLayerKey, id: string, data: readonly GeoRecord[], radius: number, min: number, max: number, color: RGBA): Layer[] {
  if (!on(ctx, key) || !data.length) return [];
  return [scatter({ id, data, radius, min, max, color })];
}

function hotspots(ctx: BuildContext): Layer[] {
  if (!ctx.layers.hotspots) return [];
  const zf = ctx.zoom < 2.5 ? 0.5 : ctx.zoom < 4 ? 0.7 : 1;
  const score = (h: (typeof STATIC_DATA.hotspots)[number]) => ctx.hotspotScores.get(h.id) ?? h.escalationScore ?? DEFAULT_HOTSPOT_SCORE;
  const maxPx = 6 + 14 * Math.min(1, Math.max(0, (ctx.zoom - 1) / 3));
  const layer = scatter({
    id: 'hotspots-layer', data: STATIC_DATA.hotspots, radius: (h) => 10_000 + score(h) * 5_000, min: 4, max: maxPx,
    color: (h) => {
      const s = score(h);
      const base: [number, number, number] = s >= 4 ? [255, 68, 68] : s >= 2 ? [255, 165, 0] : ctx.theme === 'light' ? [180, 120, 0] : [255, 255, 0];
      return [base[0], base[1], base[2], Math.round((s < 2 ? 180 : 200) * zf)];
    },
    outline: (h) => (ctx.hotspotBreaking.has(h.id) ? [255, 255, 255, 255] : [0, 0, 0, 0]), outlineWidth: 2,
  });
  const pulsing = STATIC_DATA.hotspots.filter((h) => score(h) >= 4 || ctx.hotspotBreaking.has(h.id));
  const scale = 1 + 0.8 * (0.5 + 0.5 * Math.sin(ctx.pulseTime / 400));
  const pulse = new ScatterplotLayer<(typeof STATIC_DATA.hotspots)[number]>({
    id: 'hotspots-pulse', data: pulsing, getPosition: (h) => [h.lon, h.lat], radiusUnits: 'pixels',
    getRadius: 8 * scale, filled: false, stroked: true, lineWidthMinPixels: 1.5, pickable: false,
    getLineColor: (h) => (ctx.hotspotBreaking.has(h.id) ? [255, 50, 50, Math.round(120 * zf)] : [255, 165, 0, Math.round(120 * zf)]),
    updateTriggers: { getRadius: ctx.pulseTime },
  });
  return [layer, pulse, ghost('hotspots-layer')];
}

function datacenters(ctx: BuildContext): Layer[] {
  if (!ctx.layers.datacenters) return [];
  const sites = ctx.pending.datacenters.filter((d) => d.status !== 'decommissioned');
  if (!sites.length) return [];
  if (ctx.zoom >= DATACENTER_SINGLE_ZOOM) {
    const hl = ctx.highlighted.datacenter;
    return [icons('datacenters-layer', sites, 'square', (d) => (hl.has(String(d.id)) ? 14 : 10),
      (d) => (d.status === 'planned' ? [136, 68, 255, 100] : [136, 68, 255, 140]))];
  }
  const clusters = ctx.clusters.datacenters;
  return [scatter({
    id: 'datacenter-clusters-layer', data: clusters, position: (c) => [c.lon, c.lat], radius: (c) => 15_000 + c.count * 2_000, min: 6, max: 20,
    color: (c) => (isMostlyExisting(c.agg, c.count) ? [160, 80, 255, 180] : [80, 160, 255, 180]),
  }), badge('datacenter-clusters-badge', clusters), ghost('datacenter-clusters-layer')];
}

function badge<A>(id: string, clusters: readonly ClusterItem<A>[]): Layer {
  return new TextLayer<ClusterItem<A>>({
    id, data: clusters.filter((c) => c.count > 1), getPosition: (c) => [c.lon, c.lat], getText: (c) => String(c.count),
    getSize: 12, getColor: [255, 255, 255, 255], background: true, getBackgroundColor: [0, 0, 0, 200], getPixelOffset: [0, -14],
    characterSet: '0123456789', pickable: false,
  });
}

function timed(ctx: BuildContext, items: readonly GeoRecord[], field: string): GeoRecord[] {
  return located(filterByTime(items, ctx.timeRange, (r) => r[field], ctx.now));
}

/**
 * Clusters filtered member by member: a cluster keeps its members seen within the time range (its count
 * follows), one whose members are all too old disappears; a cluster without a member list stays as it is.
 */
function timedClusters(ctx: BuildContext, clusters: readonly GeoRecord[], membersKey: string, timeField: string, countKey: string): GeoRecord[] {
  const listed = clusters.filter((c) => Array.isArray(c[membersKey]));
  const kept = filterClustersByTime(listed, ctx.timeRange, (c) => c[membersKey] as GeoRecord[], (m) => m[timeField],
    (c, members) => ({ ...c, [membersKey]: members, [countKey]: members.length }), ctx.now);
  return located(kept.concat(clusters.filter((c) => !Array.isArray(c[membersKey]))));
}

function natural(ctx: BuildContext): Layer[] {
  if (!ctx.layers.natural) return [ghost('earthquakes-layer')];
  const quakes = timed(ctx, ctx.data.earthquakes, 'occurredAt');
  const events = timed(ctx, ctx.data.naturalEvents, 'date');
  const out: Layer[] = [];
  if (quakes.length) out.push(scatter({
    id: 'earthquakes-layer', data: quakes, radius: (q) => 2 ** Number(q.magnitude ?? 0) * 1_000, min: 4, max: 30,
    color: (q) => (Number(q.magnitude) >= 6 ? [255, 0, 0, 200] : Number(q.magnitude) >= 5 ? [255, 100, 0, 200] : [255, 100, 50, 200]),
  }));
  if (events.length) out.push(scatter({
    id: 'natural-events-layer', data: events, min: 5, max: 18,
    radius: (e) => (String(e.title ?? '').startsWith('🔴') ? 20_000 : String(e.title ?? '').startsWith('🟠') ? 15_000 : 8_000),
    color: (e) => (String(e.title ?? '').startsWith('🔴') ? [255, 0, 0, 220] : String(e.title ?? '').startsWith('🟠') ? [255, 140, 0, 200] : [255, 150, 50, 180]),
  }));
  out.push(ghost('earthquakes-layer'));
  return out;
}

function fires(ctx: BuildContext): Layer[] {
  const data = located(ctx.data.fires);
  if (!ctx.layers.fires || !data.length) return [];
  return [scatter({
    id: 'fires-layer', data, min: 3, max: 12,
    radius: (f) => Math.min(Number(f.frp ?? 0) * 200, 30_000) || 5_000,
    color: (f) => (Number(f.brightness) > 400 ? [255, 30, 0, 220] : Number(f.brightness) > 350 ? [255, 140, 0, 200] : [255, 220, 50, 180]),
  })];
}

function iranEvents(ctx: BuildContext): Layer[] {
  const data = located(ctx.data.iranEvents);
  if (!ctx.layers.iranAttacks || !data.length) return [];
  const radius = (e: GeoRecord) => (e.severity === 'high' ? 20_000 : e.severity === 'medium' ? 15_000 : 10_000);
  return [scatter({
    id: 'iran-events-layer', data, radius, min: 4, max: 16,
    color: (e) => (e.category === 'military' ? [255, 50, 50, 220] : e.category === 'politics' || e.category === 'diplomacy' ? [255, 165, 0, 200] : [255, 255, 0, 180]),
  }), new ScatterplotLayer<GeoRecord>({
    id: 'iran-events-layer-ghost', data, getPosition: (d) => positionOf(d)!, getRadius: radius, radiusUnits: 'meters',
    radiusMinPixels: 12, getFillColor: [0, 0, 0, 0], pickable: true,
  })];
}

function weather(ctx: BuildContext): Layer[] {
  const data = filterByTime(ctx.data.weatherAlerts, ctx.timeRange, (w) => w.onset, ctx.now)
    .filter((w) => Array.isArray(w.centroid) && w.centroid.length === 2 && w.centroid.every(Number.isFinite));
  if (!ctx.layers.weather || !data.length) return [];
  return [scatter({
    id: 'weather-layer', data, position: (w) => w.centroid as [number, number], radius: 25_000, min: 8, max: 20,
    color: (w) => (w.severity === 'Extreme' ? [255, 0, 0, 200] : w.severity === 'Severe' ? [255, 100, 0, 180] : w.severity === 'Moderate' ? [255, 170, 0, 160] : [100, 150, 255, 180]),
  })];
}

function outages(ctx: BuildContext): Layer[] {
  const data = timed(ctx, ctx.data.outages, 'pubDate');
  if (!ctx.layers.outages || !data.length) return [ghost('outages-layer')];
  return [scatter({ id: 'outages-layer', data, radius: 20_000, min: 6, max: 18, color: [255, 50, 50, 180] }), ghost('outages-layer')];
}

function cyber(ctx: BuildContext): Layer[] {
  const data = located(ctx.data.cyberThreats);
  if (!ctx.layers.cyberThreats || !data.length) return [ghost('cyber-threats-layer')];
  const sev = (t: GeoRecord) => String(t.severity ?? '').toLowerCase();
  return [scatter({
    id: 'cyber-threats-layer', data, min: 6, max: 18, outline: [255, 255, 255, 160],
    radius: (t) => ({ critical: 22_000, high: 17_000, medium: 13_000 }[sev(t)] ?? 9_000),
    color: (t) => (({ critical: [255, 61, 0, 225], high: [255, 102, 0, 205], medium: [255, 176, 0, 185] } as Record<string, RGBA>)[sev(t)] ?? [255, 235, 59, 170]),
  }), ghost('cyber-threats-layer')];
}

function ais(ctx: BuildContext): Layer[] {
  if (!ctx.layers.ais) return [];
  const out: Layer[] = [];
  const density = located(ctx.data.aisDensity);
  if (density.length) out.push(scatter({
    id: 'ais-density-layer', data: density, min: 4, max: 12, radius: (z) => 4_000 + Number(z.intensity ?? 0) * 8_000,
    color: (z) => {
      const a = Math.round(40 + 160 * Math.min(1, Math.max(0.15, Number(z.intensity ?? 0))));
      return Number(z.deltaPct ?? 0) >= 15 ? [255, 183, 3, a] : [0, 209, 255, a];
    },
  }));
  const disruptions = located(ctx.data.aisDisruptions);
  if (disruptions.length) out.push(scatter({
    id: 'ais-disruptions-layer', data: disruptions, radius: 12_000, min: 6, max: 14, outline: [255, 255, 255, 200],
    color: (d) => (d.severity === 'high' || d.type === 'spoofing' ? [255, 50, 50, 220] : d.severity === 'medium' ? [255, 150, 0, 200] : [255, 200, 100, 180]),
  }));
  return out;
}

function gpsJamming(ctx: BuildContext): Layer[] {
  const data = located(ctx.data.gpsJamming);
  if (!ctx.layers.gpsJamming || !data.length) return [];
  return [scatter({
    id: 'gps-jamming-layer', data, min: 4, max: 14, outline: [255, 255, 255, 100],
    radius: (c) => (c.level === 'high' ? 15_000 : 10_000), color: (c) => (c.level === 'high' ? [255, 80, 80, 200] : [255, 180, 50, 180]),
  })];
}

const PORT_COLORS: Record<string, RGBA> = {
  naval: [100, 150, 255, 200], oil: [255, 140, 0, 200], lng: [255, 200, 50, 200], container: [0, 200, 255, 180], mixed: [150, 200, 150, 180], bulk: [180, 150, 120, 180],
};

function ports(ctx: BuildContext): Layer[] {
  if (!ctx.layers.ais) return [];
  return [scatter({ id: 'ports-layer', data: STATIC_DATA.ports, radius: 6_000, min: 4, max: 10, color: (p) => PORT_COLORS[p.type] ?? [0, 200, 255, 160] })];
}

function cableExtras(ctx: BuildContext): Layer[] {
  if (!ctx.layers.cables) return [];
  const out: Layer[] = [];
  const advisories = timed(ctx, ctx.data.cableAdvisories, 'reported');
  if (advisories.length) out.push(scatter({
    id: 'cable-advisories-layer', data: advisories, radius: 10_000, min: 5, max: 12, outline: [0, 200, 255, 255], outlineWidth: 2,
    color: (a) => (a.severity === 'fault' ? [255, 50, 50, 220] : [255, 200, 0, 200]),
  }));
  const ships = located(ctx.data.repairShips);
  if (ships.length) out.push(scatter({ id: 'repair-ships-layer', data: ships, radius: 8_000, min: 4, max: 10, color: [0, 255, 200, 200] }));
  return out;
}

function flights(ctx: BuildContext): Layer[] {
  const data = timed(ctx, ctx.data.flightDelays, 'updatedAt');
  if (!ctx.layers.flights || !data.length) return [];
  const sev = (f: GeoRecord) => String(f.severity ?? '');
  return [scatter({
    id: 'flight-delays-layer', data, min: 4, max: 15,
    radius: (f) => ({ severe: 15_000, major: 12_000, moderate: 10_000 }[sev(f)] ?? 8_000),
    color: (f) => (({ severe: [255, 50, 50, 200], major: [255, 150, 0, 200], moderate: [255, 200, 100, 180] } as Record<string, RGBA>)[sev(f)] ?? [180, 180, 180, 150]),
  })];
}

function protests(ctx: BuildContext): Layer[] {
  const clusters = ctx.clusters.protests;
  if (!ctx.layers.protests || !clusters.length) return [];
  const hot = clusters.filter((c) => c.agg.riotCount > 0 || c.agg.maxSeverity >= 2);
  const scale = 1 + 0.8 * (0.5 + 0.5 * Math.sin(ctx.pulseTime / 400));
  return [scatter({
    id: 'protest-clusters-layer', data: clusters, position: (c) => [c.lon, c.lat], radius: (c) => 15_000 + c.count * 2_000, min: 6, max: 22,
    color: (c) => (c.agg.riotCount > 0 ? [220, 40, 40, 200] : c.agg.maxSeverity >= 2 ? [255, 80, 60, 180] : c.agg.maxSeverity === 1 ? [255, 160, 40, 160] : [255, 220, 80, 140]),
  }), badge('protest-clusters-badge', clusters), new ScatterplotLayer<ClusterItem<ProtestAgg>>({
    id: 'protest-clusters-pulse', data: hot, getPosition: (c) => [c.lon, c.lat], radiusUnits: 'pixels', getRadius: 10 * scale,
    filled: false, stroked: true, getLineColor: [255, 60, 60, 140], lineWidthMinPixels: 1.5, pickable: false, updateTriggers: { getRadius: ctx.pulseTime },
  }), ghost('protest-clusters-layer')];
}

function military(ctx: BuildContext): Layer[] {
  if (!ctx.layers.military) return [];
  const out: Layer[] = [];
  const vessels = timed(ctx, ctx.data.militaryVessels, 'lastAisUpdate');
  if (vessels.length) out.push(scatter({
    id: 'military-vessels-layer', data: vessels, radius: 6_000, min: 4, max: 10,
    color: (v) => (v.fromFleetReport ? [255, 160, 60, 160] : [255, 100, 100, 220]),
    outline: (v) => (v.fromFleetReport ? [255, 180, 80, 200] : [0, 0, 0, 0]),
  }));
  const vc = timedClusters(ctx, ctx.data.militaryVesselClusters, 'vessels', 'lastAisUpdate', 'vesselCount');
  if (vc.length) out.push(scatter({
    id: 'military-vessel-clusters-layer', data: vc, radius: (c) => 15_000 + Number(c.vesselCount ?? c.count ?? 1) * 3_000, min: 8, max: 25,
    color: (c) => (c.activityType === 'exercise' || c.activityType === 'deployment' ? [255, 100, 100, 200] : c.activityType === 'transit' ? [255, 180, 100, 180] : [200, 150, 150, 160]),
  }));
  const flights = timed(ctx, ctx.data.militaryFlights, 'lastSeen');
  if (flights.length) out.push(scatter({ id: 'military-flights-layer', data: flights, radius: 8_000, min: 4, max: 12, color: [255, 50, 50, 220] }));
  const fc = timedClusters(ctx, ctx.data.militaryFlightClusters, 'flights', 'lastSeen', 'flightCount');
  if (fc.length) out.push(scatter({
    id: 'military-flight-clusters-layer', data: fc, radius: (c) => 15_000 + Number(c.flightCount ?? c.count ?? 1) * 3_000, min: 8, max: 25,
    color: (c) => (c.activityType === 'exercise' || c.activityType === 'patrol' ? [100, 150, 255, 200] : c.activityType === 'transport' ? [255, 200, 100, 180] : [150, 150, 200, 160]),
  }));
  return out;
}

const MINERAL_COLORS: Record<string, RGBA> = { Lithium: [0, 200, 255, 200], Cobalt: [100, 100, 255, 200], 'Rare Earths': [255, 100, 200, 200], Nickel: [100, 255, 100, 200] };

function finance(ctx: BuildContext): Layer[] {
  const dark = ctx.theme === 'dark';
  const out: Layer[] = [];
  if (ctx.layers.stockExchanges) out.push(scatter({
    id: 'stock-exchanges-layer', data: STATIC_DATA.stockExchanges, min: 5, max: 14,
    radius: (e) => (e.tier === 'mega' ? 18_000 : e.tier === 'major' ? 14_000 : 11_000),
    color: (e) => (e.tier === 'mega' ? [255, 215, 80, 220] : e.tier === 'major' ? (dark ? [80, 200, 255, 210] : [20, 120, 200, 220]) : [140, 210, 255, 190]),
  }));
  if (ctx.layers.financialCenters) out.push(scatter({
    id: 'financial-centers-layer', data: STATIC_DATA.financialCenters, min: 4, max: 12,
    radius: (c) => (c.type === 'global' ? 17_000 : c.type === 'regional' ? 13_000 : 10_000),
    color: (c) => (c.type === 'global' ? (dark ? [0, 220, 150, 200] : [0, 150, 110, 215]) : c.type === 'regional' ? [0, 190, 130, 185] : [0, 150, 110, 165]),
  }));
  if (ctx.layers.centralBanks) out.push(scatter({
    id: 'central-banks-layer', data: STATIC_DATA.centralBanks, min: 4, max: 12,
    radius: (b) => (b.type === 'major' ? 15_000 : b.type === 'supranational' ? 17_000 : 12_000),
    color: (b) => (b.type === 'major' ? (dark ? [255, 210, 80, 210] : [180, 120, 0, 220]) : b.type === 'supranational' ? [255, 235, 140, 220] : [235, 180, 80, 185]),
  }));
  if (ctx.layers.commodityHubs) out.push(scatter({
    id: 'commodity-hubs-layer', data: STATIC_DATA.commodityHubs, min: 4, max: 11,
    radius: (h) => (h.type === 'exchange' ? 14_000 : h.type === 'port' ? 12_000 : 10_000),
    color: (h) => (h.type === 'exchange' ? (dark ? [255, 150, 80, 200] : [190, 95, 40, 220]) : h.type === 'port' ? [80, 170, 255, 190] : [255, 110, 80, 185]),
  }));
  return out;
}

function tradeRoutes(ctx: BuildContext): Layer[] {
  if (!ctx.layers.tradeRoutes) return [];
  const dark = ctx.theme === 'dark';
  const segments = STATIC_DATA.tradeSegments as (typeof STATIC_DATA.tradeSegments)[number][];
  const used = new Set(STATIC_DATA.tradeRoutes.flatMap((r) => r.waypoints));
  return [new ArcLayer<(typeof segments)[number]>({
    id: 'trade-routes-layer', data: segments, greatCircle: true, pickable: true,
    getSourcePosition: (s) => s.sourcePosition, getTargetPosition: (s) => s.targetPosition,
    getWidth: (s) => (s.category === 'energy' ? 3 : 2), widthMinPixels: 1, widthMaxPixels: 6,
    getSourceColor: (s) => routeColor(s.status, dark), getTargetColor: (s) => routeColor(s.status, dark),
  }), scatter({
    id: 'trade-chokepoints-layer', data: STATIC_DATA.waterways.filter((w) => used.has(w.id)), radius: 30_000, min: 4, max: 12,
    color: dark ? [255, 180, 50, 180] : [200, 140, 20, 200], outline: dark ? [255, 220, 120, 255] : [100, 70, 10, 255],
  })];
}

function routeColor(status: string, dark: boolean): RGBA {
  if (status === 'disrupted') return dark ? [255, 80, 80, 200] : [200, 40, 40, 220];
  if (status === 'high_risk') return dark ? [255, 180, 50, 180] : [200, 140, 20, 200];
  return dark ? [100, 200, 255, 160] : [30, 100, 180, 200];
}

function gulf(ctx: BuildContext): Layer[] {
  if (!ctx.layers.gulfInvestments) return [];
  return [scatter({
    id: 'gulf-investments-layer', data: STATIC_DATA.gulfInvestments, min: 5, max: 28, outline: [255, 255, 255, 80],
    radius: (g) => (g.investmentUSD === undefined ? 20_000 : g.investmentUSD >= 50_000 ? 70_000 : g.investmentUSD >= 10_000 ? 55_000 : g.investmentUSD >= 1_000 ? 40_000 : 25_000),
    color: (g) => (g.investingCountry === 'SA' ? [0, 168, 107, 220] : [255, 0, 100, 220]),
  })];
}

function techLayers(ctx: BuildContext): Layer[] {
  if (ctx.variant !== 'tech') return [];
  const dark = ctx.theme === 'dark';
  const out: Layer[] = [];
  if (ctx.layers.startupHubs && ctx.pending.startupHubs.length) out.push(scatter({ id: 'startup-hubs-layer', data: ctx.pending.startupHubs, radius: 10_000, min: 5, max: 12, color: dark ? [0, 255, 150, 200] : [22, 163, 74, 220] }));
  if (ctx.layers.techHQs && ctx.clusters.techHQs.length) {
    const c = ctx.clusters.techHQs;
    out.push(scatter({
      id: 'tech-hq-clusters-layer', data: c, position: (x) => [x.lon, x.lat], radius: (x) => 10_000 + x.count * 1_500, min: 5, max: 18,
      color: (x) => ({ faang: [0, 220, 120, 200], unicorn: [255, 100, 200, 180], public: [80, 160, 255, 180] } as Record<string, RGBA>)[dominantTechHqType(x.agg)]!,
    }), badge('tech-hq-clusters-badge', c));
    // from zoom 3 single companies carry their name
    const singles = ctx.zoom >= 3 ? c.filter((x) => x.count === 1 && x.index !== undefined && ctx.pending.techHQs[x.index]) : [];
    if (singles.length) out.push(new TextLayer<ClusterItem<TechHqAgg>>({
      id: 'tech-hq-clusters-label', data: singles, getPosition: (x) => [x.lon, x.lat], getText: (x) => String(ctx.pending.techHQs[x.index!]!.company ?? ''),
      getSize: 11, getPixelOffset: [0, 12], getColor: ctx.theme === 'dark' ? [220, 230, 220, 230] : [30, 40, 50, 230], pickable: false, characterSet: 'auto',
    }));
    out.push(ghost('tech-hq-clusters-layer'));
  }
  if (ctx.layers.accelerators && ctx.pending.accelerators.length) out.push(scatter({ id: 'accelerators-layer', data: ctx.pending.accelerators, radius: 6_000, min: 3, max: 8, color: dark ? [255, 200, 0, 200] : [180, 120, 0, 220] }));
  if (ctx.layers.cloudRegions && ctx.pending.cloudRegions.length) out.push(scatter({ id: 'cloud-regions-layer', data: ctx.pending.cloudRegions, radius: 12_000, min: 4, max: 12, color: [150, 100, 255, 180] }));
  if (ctx.layers.techEvents && ctx.clusters.techEvents.length) {
    const c = ctx.clusters.techEvents;
    out.push(scatter({
      id: 'tech-event-clusters-layer', data: c, position: (x) => [x.lon, x.lat], radius: (x) => 10_000 + x.count * 1_500, min: 5, max: 18,
      color: (x) => (x.agg.soonestDaysUntil <= 14 ? [255, 220, 50, 200] : [80, 140, 255, 180]),
    }), badge('tech-event-clusters-badge', c), ghost('tech-event-clusters-layer'));
  }
  return out;
}

function analysisLayers(ctx: BuildContext): Layer[] {
  const out: Layer[] = [];
  const ucdp = timed(ctx, ctx.data.ucdpEvents, 'date_start');
  if (ctx.layers.ucdpEvents && ucdp.length) out.push(scatter({
    id: 'ucdp-events-layer', data: ucdp, min: 3, max: 20, pickable: false,
    radius: (e) => Math.max(4_000, Math.sqrt(Number(e.deaths_best) || 1) * 3_000),
    color: (e) => (e.type_of_violence === 'state-based' || e.type_of_violence === 1 ? [255, 50, 50, 200] : e.type_of_violence === 'non-state' || e.type_of_violence === 2 ? [255, 165, 0, 200] : [255, 255, 0, 200]),
  }));
  const flows = ctx.data.displacementFlows.filter((f) => Array.isArray(f.origin) && Array.isArray(f.asylum)).slice(0, 50);
  if (ctx.layers.displacement && flows.length) {
    const largest = Math.max(1, ...flows.map((f) => Number(f.refugees) || 0));
    const dark = ctx.theme === 'dark';
    out.push(new ArcLayer<GeoRecord>({
      id: 'displacement-arcs-layer', data: flows, pickable: false, getSourcePosition: (f) => f.origin as [number, number], getTargetPosition: (f) => f.asylum as [number, number],
      getWidth: (f) => Math.max(1, ((Number(f.refugees) || 0) / largest) * 8), widthMinPixels: 1, widthMaxPixels: 8,
      getSourceColor: dark ? [100, 150, 255, 180] : [50, 80, 180, 220], getTargetColor: dark ? [100, 255, 200, 180] : [20, 150, 100, 220],
    }));
  }
  const climate = located(ctx.data.climateAnomalies);
  if (ctx.layers.climate && climate.length) out.push(new HeatmapLayer<GeoRecord>({
    id: 'climate-heatmap-layer', data: climate, getPosition: (c) => positionOf(c)!, pickable: false,
    getWeight: (c) => Math.abs(Number(c.tempDelta) || 0) + 0.1 * Math.abs(Number(c.precipDelta) || 0),
    radiusPixels: 40, intensity: 0.6, threshold: 0.15, opacity: 0.45,
    colorRange: [[68, 136, 255], [100, 200, 255], [255, 255, 100], [255, 200, 50], [255, 100, 50], [255, 50, 50]],
  }));
  return out;
}

/**
 * The choropleth colours whole countries at world scale: the 1:50m outlines thinned to about 5 km (every kept
 * point an original one) fill the same there, where the full outlines' tessellated buffers took over a hundred
 * megabytes. A ring that would thin below a closed triangle (a small island) is kept whole.
 */
const CHOROPLETH_TOLERANCE_DEG = 0.05;

function thinRing(ring: number[][]): number[][] {
  const kept = simplify(ring.map(([x, y]) => ({ x: x!, y: y! })), CHOROPLETH_TOLERANCE_DEG).map(({ x, y }) => [x, y]);
  return kept.length >= 4 ? kept : ring;
}

export function thinCountryShapes(countries: FeatureCollection): FeatureCollection {
  return {
    type: 'FeatureCollection',
    features: countries.features.map((f) => {
      const g = f.geometry;
      if (g?.type === 'Polygon') return { ...f, geometry: { type: 'Polygon', coordinates: g.coordinates.map(thinRing) } };
      if (g?.type === 'MultiPolygon') return { ...f, geometry: { type: 'MultiPolygon', coordinates: g.coordinates.map((p) => p.map(thinRing)) } };
      return f;
    }),
  };
}

/** Thinned once per collection. */
const choroplethShapes = new WeakMap<FeatureCollection, FeatureCollection>();
function choroplethCountries(countries: FeatureCollection): FeatureCollection {
  let shapes = choroplethShapes.get(countries);
  if (!shapes) choroplethShapes.set(countries, (shapes = thinCountryShapes(countries)));
  return shapes;
}

function happiness(ctx: BuildContext): Layer[] {
  const scores = ctx.data.happinessScores;
  if (!ctx.layers.happiness || !ctx.countries || !Object.keys(scores).length) return [];
  const score = (f: Feature) => f.properties?.score as number | undefined;
  return [ctx.cache.get('happiness-choropleth-layer', `${Object.entries(scores).map(([k, v]) => `${k}:${v}`).join(',')}|${ctx.countries.features.length}`, () => new GeoJsonLayer({
    // the basemap draws the borders: an outline here would tessellate every border again as wide lines
    id: 'happiness-choropleth-layer', pickable: true, stroked: false, filled: true,
    data: {
      type: 'FeatureCollection',
      features: choroplethCountries(ctx.countries!).features.map((f) => ({ ...f, properties: { ...f.properties, ...ctx.data.happinessInfo, score: scores[String(f.properties?.['ISO3166-1-Alpha-2'] ?? '')] } })),
    } as FeatureCollection,
    getFillColor: (f: Feature) => {
      const v = score(f);
      if (typeof v !== 'number') return [0, 0, 0, 0];
      const s = Math.max(0, Math.min(1, v / 10));
      return [40 + (1 - s) * 180, 180 + s * 60, 40 + (1 - s) * 100, 140];
    },
  }))];
}

function happyLayers(ctx: BuildContext): Layer[] {
  const out: Layer[] = [...happiness(ctx)];
  const ring = 1 + 0.4 * (0.5 + 0.5 * Math.sin(ctx.pulseTime / 800));
  const positive = located(ctx.data.positiveEvents);
  if (ctx.layers.positiveEvents && positive.length) out.push(scatter({
    id: 'positive-events-layer', data: positive, radius: 12_000, min: 5, max: 10,
    color: (e) => (['science-health', 'innovation-tech', 'climate-wins'].includes(String(e.category)) ? [234, 179, 8, 200] : e.category === 'culture-community' ? [139, 92, 246, 200] : [34, 197, 94, 200]),
  }));
  const kind = located(ctx.data.kindness);
  if (ctx.layers.kindness && kind.length) out.push(scatter({ id: 'kindness-layer', data: kind, radius: 12_000, min: 5, max: 10, color: [74, 222, 128, 200] }),
    new ScatterplotLayer<GeoRecord>({ id: 'kindness-pulse', data: kind, getPosition: (k) => positionOf(k)!, radiusUnits: 'pixels', getRadius: 8 * ring, filled: false, stroked: true, getLineColor: [74, 222, 128, 80], lineWidthMinPixels: 1, pickable: false, updateTriggers: { getRadius: ctx.pulseTime } }));
  const species = ctx.data.speciesRecovery.filter((s) => s.recoveryZone && positionOf(s.recoveryZone as GeoRecord));
  if (ctx.layers.speciesRecovery && species.length) out.push(scatter({
    id: 'species-recovery-layer', data: species, position: (s) => positionOf(s.recoveryZone as GeoRecord)!, radius: 50_000, min: 8, max: 25,
    color: [74, 222, 128, 120], outline: [74, 222, 128, 200],
  }));
  const renewables = located(ctx.data.renewableInstallations);
  if (ctx.layers.renewableInstallations && renewables.length) out.push(scatter({
    id: 'renewable-installations-layer', data: renewables, radius: 30_000, min: 5, max: 18, outline: [255, 255, 255, 255],
    color: (r) => (({ solar: [255, 200, 50, 200], wind: [100, 200, 255, 200], hydro: [0, 180, 180, 200], geothermal: [255, 150, 80, 200] } as Record<string, RGBA>)[String(r.type)] ?? [150, 150, 150, 200]),
  }));
  return out;
}

function newsLocations(ctx: BuildContext): Layer[] {
  const items = timed(ctx, ctx.data.newsLocations, 'timestamp');
  if (!items.length) return [];
  const zf = ctx.zoom < 2.5 ? 0.4 : ctx.zoom < 4 ? 0.7 : 1;
  const colors: Record<string, [number, number, number, number]> = {
    critical: [239, 68, 68, 220], high: [249, 115, 22, 190], medium: [234, 179, 8, 160], low: [34, 197, 94, 120], info: [59, 130, 246, 80],
  };
  const fresh = items.filter((n) => ctx.now - (ctx.newsFirstSeen.get(String(n.title)) ?? 0) < 30_000);
  const scale = 1 + 1.5 * (0.5 + 0.5 * Math.sin(ctx.pulseTime / 318));
  return [scatter({
    id: 'news-locations-layer', data: items, radius: 18_000, min: 3, max: 12,
    color: (n) => { const c = colors[String(n.threatLevel)] ?? colors.info!; return [c[0], c[1], c[2], Math.round(c[3] * zf)]; },
  }), new ScatterplotLayer<GeoRecord>({
    id: 'news-pulse-layer', data: fresh, getPosition: (n) => positionOf(n)!, radiusUnits: 'pixels', getRadius: 8 * scale, filled: false, stroked: true,
    lineWidthMinPixels: 1.5, pickable: false, updateTriggers: { getRadius: ctx.pulseTime, getLineColor: ctx.pulseTime },
    getLineColor: (n) => [255, 255, 255, Math.max(0, Math.round(150 * (1 - (ctx.now - (ctx.newsFirstSeen.get(String(n.title)) ?? 0)) / 30_000)))],
  })];
}

/** All layers in drawing order. */
export function buildLayers(ctx: BuildContext): Layer[] {
  const noApt = ctx.variant === 'tech' || ctx.variant === 'happy';
  return [
    ...dayNight(ctx), ...cables(ctx), ...pipelines(ctx), ...conflicts(ctx), ...bases(ctx), ...nuclear(ctx),
    ...simplePoints(ctx, 'irradiators', 'irradiators-layer', STATIC_DATA.irradiators as unknown as GeoRecord[], 6_000, 4, 10, [255, 100, 255, 180]),
    ...simplePoints(ctx, 'spaceports', 'spaceports-layer', STATIC_DATA.spaceports as unknown as GeoRecord[], 10_000, 5, 12, [200, 100, 255, 200]),
    ...hotspots(ctx), ...datacenters(ctx), ...natural(ctx), ...fires(ctx), ...iranEvents(ctx), ...weather(ctx), ...outages(ctx), ...cyber(ctx),
    ...ais(ctx), ...gpsJamming(ctx), ...ports(ctx), ...cableExtras(ctx), ...flights(ctx), ...protests(ctx), ...military(ctx),
    ...simplePoints(ctx, 'waterways', 'waterways-layer', STATIC_DATA.waterways as unknown as GeoRecord[], 10_000, 5, 12, [100, 150, 255, 180]),
    ...simplePoints(ctx, 'economic', 'economic-centers-layer', STATIC_DATA.economic as unknown as GeoRecord[], 8_000, 4, 10, [255, 215, 0, 180]),
    ...finance(ctx),
    ...(ctx.layers.minerals ? [scatter({ id: 'minerals-layer', data: STATIC_DATA.minerals, radius: 8_000, min: 5, max: 12, color: (m) => MINERAL_COLORS[m.mineral] ?? [200, 200, 200, 200] })] : []),
    ...(noApt ? [] : [scatter({ id: 'apt-groups-layer', data: STATIC_DATA.aptGroups, radius: 6_000, min: 4, max: 8, color: [255, 140, 0, 140] })]),
    ...analysisLayers(ctx), ...tradeRoutes(ctx), ...techLayers(ctx), ...gulf(ctx), ...happyLayers(ctx), ...newsLocations(ctx),
  ];
}
