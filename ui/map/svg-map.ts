// The lighter map for devices without WebGL 2 (or weak ones): an equirectangular SVG world drawn with D3,
// markers as HTML overlays, zoom and pan as a CSS transform.
import { geoArea, geoEquirectangular, geoGraticule10, geoPath, type GeoProjection } from 'd3';
import { feature } from 'topojson-client';
import type { FeatureCollection, Polygon } from 'geojson';
import { h, replaceChildren } from '../app/dom';
import { t } from '../i18n';
import { MapBase, type MapOptions } from './map-base';
import { LAYER_ZOOM_THRESHOLDS, VIEW_PRESETS, wrapLongitude, type MapLayerKey, type MapLayers, type MapState, type RegionView } from './map-config';
import { STATIC_DATA, positionOf, type GeoRecord } from './map-data';
import { getCountryAtCoordinates, getCountryBbox } from './country-geometry';
import { splitPathAtAntimeridian } from './build/antimeridian.mjs';
import { filterByTime } from './time-filter';
import { tooltipHtml } from './tooltip';
import { DEFAULT_HOTSPOT_SCORE } from './popups/popup-format';

/** The world outline package's TopoJSON, in the form topojson-client reads. */
type WorldTopology = Parameters<typeof feature>[0];

const SVG_NS = 'http://www.w3.org/2000/svg';
const svgEl = (tag: string, attrs: Record<string, string | number>) => {
  const el = document.createElementNS(SVG_NS, tag);
  for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, String(v));
  return el;
};

interface Marker { layer: MapLayerKey | 'news'; lon: number; lat: number; cls: string; tipLayer: string; record: unknown; label?: string; priority: number }

export interface LabelBox { x: number; y: number; width: number; height: number; priority: number }

/**
 * Label de-cluttering: higher priorities claim their space first (with a margin of 30/zoom px); below zoom 2 a
 * label overlapping a higher one is hidden, or dimmed when its own priority is at least 4.
 */
export function declutterLabels(boxes: readonly LabelBox[], zoom: number): ('show' | 'dim' | 'hide')[] {
  const margin = 30 / zoom;
  const order = boxes.map((_b, i) => i).sort((a, b) => boxes[b]!.priority - boxes[a]!.priority);
  const placed: LabelBox[] = [];
  const out: ('show' | 'dim' | 'hide')[] = boxes.map(() => 'show');
  for (const i of order) {
    const b = boxes[i]!;
    const clash = placed.some((p) => p.priority > b.priority && b.x < p.x + p.width + margin && b.x + b.width + margin > p.x
      && b.y < p.y + p.height + margin && b.y + b.height + margin > p.y);
    if (clash && zoom < 2) out[i] = b.priority >= 4 ? 'dim' : 'hide';
    if (out[i] !== 'hide') placed.push(b);
  }
  return out;
}

/**
 * A zone as a spherical polygon. D3 reads a ring's winding as which side is inside: a ring drawn the other way
 * round would cover the whole globe except the zone, so such rings are reversed.
 */
export function zonePolygon(ring: readonly [number, number][]): Polygon {
  const polygon: Polygon = { type: 'Polygon', coordinates: [[...ring]] };
  return geoArea(polygon) > 2 * Math.PI ? { type: 'Polygon', coordinates: [[...ring].reverse()] } : polygon;
}

export class SvgMap extends MapBase {
  private readonly viewport: HTMLElement;
  private readonly wrapper: HTMLElement;
  private readonly svg: SVGSVGElement;
  /** Grid, graticule and countries: redrawn only when the size changes. */
  private readonly baseGroup = svgEl('g', { class: 'svg-base-layer' });
  /** Cables, pipelines and conflict zones: redrawn when layers or highlights change. */
  private readonly vectorGroup = svgEl('g', { class: 'svg-vector-layers' });
  private pendingRender = false;
  private vectorKey = '';
  private readonly overlays: HTMLElement;
  private readonly tooltip: HTMLElement;
  private projection: GeoProjection = geoEquirectangular();
  private world: FeatureCollection | null = null;
  private size = { w: 0, h: 0 };
  private zoom = 1;
  private pan = { x: 0, y: 0 };
  private drawTimer: ReturnType<typeof setTimeout> | undefined;
  private lastDraw = 0;
  private readonly resizeObserver: ResizeObserver | null;
  private readonly listeners: Array<[EventTarget, string, EventListener]> = [];
  private drag: { x: number; y: number; panX: number; panY: number; moved: boolean } | null = null;

  constructor(container: HTMLElement, initial: Partial<MapState> & { layers: MapLayers }, opts: MapOptions) {
    super(container, initial, opts);
    container.classList.add('svg-mode');
    this.svg = svgEl('svg', { class: 'svg-map-base', role: 'img' }) as SVGSVGElement;
    this.svg.append(this.baseGroup, this.vectorGroup);
    this.overlays = h('div', { className: 'svg-map-overlays' });
    this.wrapper = h('div', { className: 'svg-map-wrapper' }, this.svg, this.overlays);
    this.tooltip = h('div', { className: 'map-tooltip-box', hidden: true });
    this.viewport = h('div', { className: 'svg-map-viewport', dataset: { mapReady: '0' } }, this.wrapper, this.tooltip,
      h('div', { className: 'map-attribution' }, t('components.deckgl.attributionLocal')));
    container.append(this.viewport);
    this.mountControls(this.viewport);
    const preset = VIEW_PRESETS[this.state.view].svg;
    this.zoom = Math.max(1, Math.min(10, this.state.zoom || preset.zoom));
    this.pan = { x: preset.x, y: preset.y };

    this.listen(this.viewport, 'wheel', (e) => this.onWheel(e as WheelEvent), { passive: false });
    this.listen(this.viewport, 'mousedown', (e) => this.onDown(e as MouseEvent));
    this.listen(window, 'mousemove', (e) => this.onDrag(e as MouseEvent));
    this.listen(window, 'mouseup', (e) => this.onUp(e as MouseEvent));
    this.listen(this.viewport, 'touchstart', (e) => this.onTouchStart(e as TouchEvent), { passive: false });
    this.listen(this.viewport, 'touchmove', (e) => this.onTouchMove(e as TouchEvent), { passive: false });
    this.listen(this.viewport, 'touchend', (e) => this.onTouchEnd(e as TouchEvent));
    this.listen(this.overlays, 'mouseover', (e) => this.onHover(e));
    this.listen(this.overlays, 'mouseout', () => { this.tooltip.hidden = true; });
    this.resizeObserver = typeof ResizeObserver === 'function' ? new ResizeObserver(() => this.render()) : null;
    this.resizeObserver?.observe(container);
    void this.loadWorld();
  }

  private listen(target: EventTarget, type: string, fn: EventListener, opts?: AddEventListenerOptions): void {
    target.addEventListener(type, fn, opts);
    this.listeners.push([target, type, fn]);
  }

  private async loadWorld(): Promise<void> {
    try {
      // the 1:50m world outline ships with the interface (no network); decoded once
      const topo = (await import('world-atlas/countries-50m.json')).default as unknown as WorldTopology;
      if (this.destroyed) return;
      this.world = feature(topo, 'countries') as unknown as FeatureCollection;
    } catch (error) {
      console.error('[SvgMap] Failed to load world outline:', error);
    }
    this.render();
  }

  /** The base (grid, graticule, countries) is drawn only when the size changes; the vector layers follow. */
  private drawBase(): void {
    if (this.destroyed) return;
    this.fitProjection();
    const { w, h: hgt } = this.size;
    const baseKey = `${w}x${hgt}|${this.world ? 'world' : ''}`;
    if (baseKey !== this.baseKey) {
      this.baseKey = baseKey;
      const path = geoPath(this.projection);
      this.svg.setAttribute('viewBox', `0 0 ${w} ${hgt}`);
      this.svg.setAttribute('width', String(w));
      this.svg.setAttribute('height', String(hgt));
      const defs = svgEl('defs', {});
      const pattern = svgEl('pattern', { id: 'svg-map-grid', width: 20, height: 20, patternUnits: 'userSpaceOnUse' });
      pattern.append(svgEl('path', { d: 'M 20 0 L 0 0 0 20', fill: 'none', class: 'svg-grid-line' }));
      defs.append(pattern);
      const nodes: Element[] = [defs, svgEl('rect', { width: w, height: hgt, fill: 'url(#svg-map-grid)', class: 'svg-map-bg' }),
        svgEl('path', { d: path(geoGraticule10()) ?? '', class: 'svg-graticule' })];
      for (const f of this.world?.features ?? []) nodes.push(svgEl('path', { d: path(f) ?? '', class: 'svg-country' }));
      this.baseGroup.replaceChildren(...nodes);
      this.baseDraws++;
      if (this.world) this.viewport.dataset.mapReady = '1';
    }
    const l = this.drawnLayers();
    const vectorKey = `${w}x${hgt}|${l.cables}|${l.pipelines}|${l.conflicts}|${[...this.highlighted.cable].sort().join(',')}`;
    if (vectorKey !== this.vectorKey) {
      this.vectorKey = vectorKey;
      this.vectorGroup.replaceChildren(...this.vectorLayers(geoPath(this.projection)));
    }
    this.applyTransform();
    this.drawOverlays();
  }
  /** How often the base was drawn (diagnostics and tests). */
  baseDraws = 0;
  private baseKey = '';

  /** The projection for the container's current size (camera calls may come before the first draw). */
  private fitProjection(): void {
    const w = this.container.clientWidth || 800;
    const hgt = this.container.clientHeight || 400;
    if (w === this.size.w && hgt === this.size.h) return;
    this.size = { w, h: hgt };
    this.projection = geoEquirectangular().center([0, 8]).translate([w / 2, hgt / 2]).scale(Math.min(w / (2 * Math.PI), hgt / ((128 * Math.PI) / 180)));
  }

  private vectorLayers(path: ReturnType<typeof geoPath>): Element[] {
    const out: Element[] = [];
    const line = (points: [number, number][], cls: string) => {
      for (const part of splitPathAtAntimeridian(points)) out.push(svgEl('path', { d: path({ type: 'LineString', coordinates: part }) ?? '', class: cls }));
    };
    const l = this.drawnLayers();
    if (l.cables) for (const c of STATIC_DATA.cables) line(c.points, `svg-cable${this.highlighted.cable.has(c.id) ? ' highlighted' : ''}`);
    if (l.pipelines) for (const p of STATIC_DATA.pipelines) line(p.points, `svg-pipeline svg-pipeline-${p.type}`);
    if (l.conflicts) for (const z of STATIC_DATA.conflicts) out.push(svgEl('path', { d: path(zonePolygon(z.coords)) ?? '', class: 'svg-conflict' }));
    return out;
  }

  private applyTransform(): void {
    this.fitProjection();
    const maxX = (this.size.w / 2) * Math.max(1, 0.8 * this.zoom);
    const maxY = (this.size.h / 2) * Math.max(1, 0.8 * this.zoom);
    this.pan.x = Math.max(-maxX, Math.min(maxX, this.pan.x));
    this.pan.y = Math.max(-maxY, Math.min(maxY, this.pan.y));
    // pan is counted before the zoom (about the middle), so a screen point p shows map point c + (p - c) / zoom - pan
    this.wrapper.style.transform = `scale(${this.zoom}) translate(${this.pan.x}px, ${this.pan.y}px)`;
    this.state.zoom = this.zoom;
    this.state.pan = { ...this.pan };
    // layers below their threshold are hidden by attribute, so CSS can drop them without a redraw
    for (const [key, th] of Object.entries(LAYER_ZOOM_THRESHOLDS)) {
      this.wrapper.toggleAttribute(`data-hide-${key}`, this.zoom < th!.minZoom && !this.forcedVisible.has(key as MapLayerKey));
      this.wrapper.toggleAttribute(`data-labels-${key}`, th!.showLabels !== undefined && this.zoom >= th!.showLabels);
    }
  }

  /** Whether a layer's labels show at the current zoom (SVG label thresholds). */
  private labelsShown(layer: MapLayerKey): boolean {
    const from = LAYER_ZOOM_THRESHOLDS[layer]?.showLabels;
    return from === undefined || this.zoom >= from;
  }

  private markers(): Marker[] {
    const l = this.drawnLayers();
    const d = this.data;
    const range = this.state.timeRange;
    const out: Marker[] = [];
    type Opts = { label?: (r: GeoRecord) => string; priority?: (r: GeoRecord) => number; at?: (r: GeoRecord) => [number, number] | null };
    const add = (layer: MapLayerKey, items: readonly unknown[], cls: string, tipLayer: string, o: Opts = {}) => {
      if (!l[layer]) return;
      const labelled = o.label && this.labelsShown(layer);
      for (const item of items) {
        const r = item as GeoRecord;
        const p = o.at ? o.at(r) : positionOf(r);
        if (p) out.push({ layer, lon: p[0], lat: p[1], cls, tipLayer, record: r, label: labelled ? o.label!(r) : undefined, priority: o.priority?.(r) ?? 2 });
      }
    };
    const name = (r: GeoRecord) => String(r.name ?? '');
    const timed = (items: readonly GeoRecord[], field: string) => filterByTime(items, range, (r) => r[field]);
    const centroid = (w: GeoRecord) => {
      const c = w.centroid;
      return Array.isArray(c) && c.length === 2 && c.every(Number.isFinite) ? (c as [number, number]) : null;
    };
    const hotspotPriority = (r: GeoRecord) => {
      const score = Number(this.escalation.get(String(r.id))?.combinedScore ?? r.escalationScore ?? DEFAULT_HOTSPOT_SCORE);
      return score >= 4 ? 5 : score >= 2 ? 3 : 2;
    };
    add('hotspots', STATIC_DATA.hotspots, 'svg-hotspot', 'hotspots-layer', { label: name, priority: hotspotPriority });
    add('conflicts', STATIC_DATA.conflicts, 'svg-conflict-label', 'conflict-zones-layer', { label: name, at: (z) => z.center as [number, number] });
    add('bases', STATIC_DATA.bases, 'svg-base', 'bases-layer', { label: name });
    add('nuclear', STATIC_DATA.nuclear.filter((n) => n.status !== 'decommissioned'), 'svg-nuclear', 'nuclear-layer');
    add('irradiators', STATIC_DATA.irradiators, 'svg-irradiator', 'irradiators-layer');
    add('spaceports', STATIC_DATA.spaceports, 'svg-spaceport', 'spaceports-layer');
    add('datacenters', this.pending.datacenters.filter((c) => c.status !== 'decommissioned'), 'svg-datacenter', 'datacenters-layer');
    add('waterways', STATIC_DATA.waterways, 'svg-waterway', 'waterways-layer', { label: name });
    add('ais', STATIC_DATA.ports, 'svg-port', 'ports-layer');
    add('ais', d.aisDensity, 'svg-ais-density', 'ais-density-layer');
    add('ais', d.aisDisruptions, 'svg-ais-disruption', 'ais-disruptions-layer');
    add('economic', STATIC_DATA.economic, 'svg-economic', 'economic-centers-layer');
    add('minerals', STATIC_DATA.minerals, 'svg-mineral', 'minerals-layer');
    add('natural', timed(d.earthquakes, 'occurredAt'), 'svg-quake', 'earthquakes-layer', { label: (q) => `M${Number(q.magnitude ?? 0).toFixed(1)}`, priority: () => 4 });
    add('natural', timed(d.naturalEvents, 'date'), 'svg-natural-event', 'natural-events-layer', { label: (e) => String(e.title ?? '') });
    add('weather', timed(d.weatherAlerts, 'onset'), 'svg-weather', 'weather-layer', {
      at: centroid, label: (w) => String(w.event ?? ''), priority: (w) => (w.severity === 'Extreme' ? 5 : w.severity === 'Severe' ? 4 : 2),
    });
    add('fires', d.fires, 'svg-fire', 'fires-layer');
    add('outages', timed(d.outages, 'pubDate'), 'svg-outage', 'outages-layer');
    add('cyberThreats', d.cyberThreats, 'svg-cyber', 'cyber-threats-layer');
    add('iranAttacks', d.iranEvents, 'svg-iran-event', 'iran-events-layer');
    add('protests', timed(d.protests, 'time'), 'svg-protest', 'protest-clusters-layer');
    add('flights', timed(d.flightDelays, 'updatedAt'), 'svg-flight-delay', 'flight-delays-layer');
    add('military', timed(d.militaryFlights, 'lastSeen'), 'svg-military', 'military-flights-layer');
    add('military', timed(d.militaryVessels, 'lastAisUpdate'), 'svg-military-vessel', 'military-vessels-layer');
    add('cables', timed(d.cableAdvisories, 'reported'), 'svg-cable-advisory', 'cable-advisories-layer');
    add('cables', d.repairShips, 'svg-repair-ship', 'repair-ships-layer');
    if (this.options.variant === 'tech') {
      add('startupHubs', this.pending.startupHubs, 'svg-startup-hub', 'startup-hubs-layer');
      add('techHQs', this.pending.techHQs, 'svg-tech-hq', 'tech-hq-clusters-layer');
      add('accelerators', this.pending.accelerators, 'svg-accelerator', 'accelerators-layer');
      add('cloudRegions', this.pending.cloudRegions, 'svg-cloud-region', 'cloud-regions-layer');
      add('techEvents', d.techEvents, 'svg-tech-event', 'tech-event-clusters-layer');
    }
    add('stockExchanges', STATIC_DATA.stockExchanges, 'svg-stock-exchange', 'stock-exchanges-layer');
    add('financialCenters', STATIC_DATA.financialCenters, 'svg-financial-center', 'financial-centers-layer');
    add('centralBanks', STATIC_DATA.centralBanks, 'svg-central-bank', 'central-banks-layer');
    add('commodityHubs', STATIC_DATA.commodityHubs, 'svg-commodity-hub', 'commodity-hubs-layer');
    add('gulfInvestments', STATIC_DATA.gulfInvestments, 'svg-gulf-investment', 'gulf-investments-layer');
    if (this.options.variant !== 'tech' && this.options.variant !== 'happy') {
      for (const a of STATIC_DATA.aptGroups) out.push({ layer: 'hotspots', lon: a.lon, lat: a.lat, cls: 'svg-apt', tipLayer: 'apt-groups-layer', record: a, priority: 2 });
    }
    // geolocated headlines show whenever present, like on the WebGL map
    for (const n of timed(d.newsLocations, 'timestamp')) {
      const p = positionOf(n);
      if (p) out.push({ layer: 'news', lon: p[0], lat: p[1], cls: 'svg-news', tipLayer: 'news-locations-layer', record: n, priority: 2 });
    }
    return out;
  }

  /** HTML markers, redrawn at most every 100 ms. */
  private drawOverlays(): void {
    const due = this.lastDraw + 100 - Date.now();
    if (due > 0) {
      clearTimeout(this.drawTimer);
      this.drawTimer = setTimeout(() => this.drawOverlays(), due);
      return;
    }
    this.lastDraw = Date.now();
    const markers = this.markers();
    this.currentMarkers = markers;
    const nodes = markers.map((m, i) => {
      const [x, y] = this.projection([m.lon, m.lat]) ?? [0, 0];
      const el = h('div', { className: `svg-marker ${m.cls}`, dataset: { layer: m.layer, i },
        style: { left: `${x}px`, top: `${y}px`, transform: `translate(-50%, -50%) scale(${1 / this.zoom})` } },
      m.label ? h('span', { className: 'svg-marker-label' }, m.label) : null);
      return el;
    });
    // labels by priority: high hotspot and extreme weather 5, earthquake and severe weather 4, elevated hotspot 3, others 2
    const labelled = markers.map((m, i) => [m, i] as const).filter(([m]) => m.label);
    const verdicts = declutterLabels(labelled.map(([m]) => {
      const [x, y] = this.projection([m.lon, m.lat]) ?? [0, 0];
      return { x: x + 10 / this.zoom, y: y - 6 / this.zoom, width: (m.label!.length * 6) / this.zoom, height: 12 / this.zoom, priority: m.priority };
    }), this.zoom);
    labelled.forEach(([, i], k) => {
      const label = nodes[i]!.querySelector<HTMLElement>('.svg-marker-label');
      if (label && verdicts[k] === 'hide') label.style.display = 'none';
      else if (label && verdicts[k] === 'dim') label.style.opacity = '0.7';
    });
    replaceChildren(this.overlays, nodes);
    this.viewport.dataset.layersDrawn = [...new Set(this.currentMarkers.map((m) => m.layer))].join(',');
  }
  private currentMarkers: Marker[] = [];

  private onHover(e: Event): void {
    const el = (e.target as HTMLElement).closest<HTMLElement>('.svg-marker');
    const m = el ? this.currentMarkers[Number(el.dataset.i)] : undefined;
    const html = m ? tooltipHtml(m.tipLayer, m.record) : null;
    if (!html || !el) { this.tooltip.hidden = true; return; }
    this.tooltip.innerHTML = html; // built from escaped values only (tooltip.ts)
    const box = el.getBoundingClientRect();
    const host = this.viewport.getBoundingClientRect();
    this.tooltip.style.left = `${box.right - host.left + 6}px`;
    this.tooltip.style.top = `${box.top - host.top}px`;
    this.tooltip.hidden = false;
  }

  private onWheel(e: WheelEvent): void {
    e.preventDefault();
    if (e.shiftKey || Math.abs(e.deltaX) > Math.abs(e.deltaY)) {
      this.pan.x -= (e.deltaX || e.deltaY) * (2 / this.zoom);
    } else if (e.ctrlKey) {
      this.zoom = Math.max(1, Math.min(10, this.zoom - 0.01 * e.deltaY));
    } else {
      this.zoom = Math.max(1, Math.min(10, this.zoom + (e.deltaY < 0 ? 0.15 : -0.15)));
    }
    this.applyTransform();
    this.drawOverlays();
    this.emitState();
  }

  // --- touch: one-finger drag (from 8 px) with inertia, two-finger pinch ---
  private touch: { x: number; y: number; panX: number; panY: number; moved: boolean; track: { x: number; y: number; t: number }[] } | null = null;
  private pinch: { dist: number; zoom: number } | null = null;
  private inertiaFrame = 0;

  private onTouchStart(e: TouchEvent): void {
    if ((e.target as HTMLElement).closest('.map-overlay-controls, .layer-guide')) return;
    cancelAnimationFrame(this.inertiaFrame);
    if (e.touches.length === 2) {
      const [a, b] = [e.touches[0]!, e.touches[1]!];
      this.pinch = { dist: Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY), zoom: this.zoom };
      this.touch = null;
    } else if (e.touches.length === 1) {
      const t = e.touches[0]!;
      this.touch = { x: t.clientX, y: t.clientY, panX: this.pan.x, panY: this.pan.y, moved: false, track: [{ x: t.clientX, y: t.clientY, t: performance.now() }] };
    }
  }

  private onTouchMove(e: TouchEvent): void {
    if (this.pinch && e.touches.length === 2) {
      e.preventDefault();
      const [a, b] = [e.touches[0]!, e.touches[1]!];
      const dist = Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
      this.zoom = Math.max(1, Math.min(10, this.pinch.zoom * (dist / Math.max(1, this.pinch.dist))));
      this.applyTransform();
      return;
    }
    if (!this.touch || e.touches.length !== 1) return;
    const t = e.touches[0]!;
    const dx = t.clientX - this.touch.x;
    const dy = t.clientY - this.touch.y;
    if (!this.touch.moved && Math.hypot(dx, dy) < 8) return;
    e.preventDefault();
    this.touch.moved = true;
    this.touch.track.push({ x: t.clientX, y: t.clientY, t: performance.now() });
    if (this.touch.track.length > 4) this.touch.track.shift();
    this.pan = { x: this.touch.panX + dx / this.zoom, y: this.touch.panY + dy / this.zoom };
    this.applyTransform();
  }

  private onTouchEnd(e: TouchEvent): void {
    if (this.pinch && e.touches.length < 2) {
      this.pinch = null;
      this.drawOverlays();
      this.emitState();
      return;
    }
    const touch = this.touch;
    this.touch = null;
    if (!touch?.moved) return;
    // inertia from the last few points, only when they are recent enough to describe a flick
    const first = touch.track[0]!;
    const last = touch.track[touch.track.length - 1]!;
    const span = (last.t - first.t) / 1000;
    if (touch.track.length >= 2 && span > 0 && span < 0.3) {
      let vx = (last.x - first.x) / span;
      let vy = (last.y - first.y) / span;
      const step = () => {
        if (this.destroyed || Math.hypot(vx, vy) < 10) { this.drawOverlays(); this.emitState(); return; }
        this.pan = { x: this.pan.x + vx / 60 / this.zoom, y: this.pan.y + vy / 60 / this.zoom };
        vx *= 0.92;
        vy *= 0.92;
        this.applyTransform();
        this.inertiaFrame = requestAnimationFrame(step);
      };
      this.inertiaFrame = requestAnimationFrame(step);
    } else {
      this.drawOverlays();
      this.emitState();
    }
  }

  private onDown(e: MouseEvent): void {
    if (e.button !== 0 || (e.target as HTMLElement).closest('.map-overlay-controls, .layer-guide')) return;
    this.drag = { x: e.clientX, y: e.clientY, panX: this.pan.x, panY: this.pan.y, moved: false };
  }

  private onDrag(e: MouseEvent): void {
    if (!this.drag) return;
    const dx = e.clientX - this.drag.x;
    const dy = e.clientY - this.drag.y;
    if (!this.drag.moved && Math.hypot(dx, dy) < 8) return;
    this.drag.moved = true;
    this.pan = { x: this.drag.panX + dx / this.zoom, y: this.drag.panY + dy / this.zoom };
    this.applyTransform();
  }

  private onUp(e: MouseEvent): void {
    const drag = this.drag;
    this.drag = null;
    if (!drag) return;
    if (drag.moved) { this.drawOverlays(); this.emitState(); return; }
    // a click on a marker is the marker's (a hotspot goes to the hotspot callback), not its country's
    const marker = (e.target as Element | null)?.closest?.<HTMLElement>('.svg-marker');
    if (marker && this.overlays.contains(marker)) {
      const m = this.currentMarkers[Number(marker.dataset.i)];
      const host = this.container.getBoundingClientRect();
      if (m) this.openPopupForPick(m.tipLayer, m.record, e.clientX - host.left, e.clientY - host.top);
      if (m?.tipLayer === 'hotspots-layer') this.hotspotCb?.(m.record);
      return;
    }
    // a click on the map: undo the transform, invert the projection, find the country
    const rect = this.wrapper.getBoundingClientRect();
    const x = (e.clientX - rect.left) / this.zoom;
    const y = (e.clientY - rect.top) / this.zoom;
    const ll = this.projection.invert?.([x, y]);
    if (!ll) return;
    const [lon, lat] = ll;
    const hit = getCountryAtCoordinates(lat, lon);
    this.countryCb?.({ lat, lon, ...(hit ?? {}) });
  }

  /** Layers the user turned on while below their threshold: shown anyway until turned off. */
  private readonly forcedVisible = new Set<MapLayerKey>();

  protected override applyLayer(key: MapLayerKey, on: boolean, source: 'user' | 'programmatic'): void {
    const th = LAYER_ZOOM_THRESHOLDS[key];
    if (on && th && this.zoom < th.minZoom) this.forcedVisible.add(key);
    if (!on) this.forcedVisible.delete(key);
    super.applyLayer(key, on, source);
  }

  // --- MapBase ---
  protected getZoom(): number { return this.zoom; }
  render(): void {
    if (this.destroyed) return;
    // while paused a request is only remembered, and replayed once on resume
    if (this.paused) { this.pendingRender = true; return; }
    this.drawBase();
  }

  override setRenderPaused(paused: boolean): void {
    super.setRenderPaused(paused);
    if (!paused && this.pendingRender) {
      this.pendingRender = false;
      this.render();
    }
  }

  setView(view: RegionView): void {
    const p = VIEW_PRESETS[view];
    if (!p) return;
    this.state.view = view;
    this.controls?.setView(view);
    this.zoom = p.svg.zoom;
    this.pan = { x: p.svg.x, y: p.svg.y };
    this.applyTransform();
    this.drawOverlays();
    this.emitState();
  }

  setZoom(zoom: number): void {
    if (!Number.isFinite(zoom)) return;
    this.zoom = Math.max(1, Math.min(10, zoom));
    this.applyTransform();
    this.drawOverlays();
    this.emitState();
  }

  setCenter(lat: number, lon: number, zoom?: number): void {
    if (!Number.isFinite(lat) || !Number.isFinite(lon)) return;
    this.fitProjection();
    if (Number.isFinite(zoom)) this.zoom = Math.max(1, Math.min(10, zoom!));
    const [x, y] = this.projection([lon, lat]) ?? [this.size.w / 2, this.size.h / 2];
    this.pan = { x: this.size.w / 2 - x, y: this.size.h / 2 - y };
    this.applyTransform();
    this.drawOverlays();
    this.emitState();
  }

  getCenter(): { lat: number; lon: number } | null {
    this.fitProjection();
    const ll = this.projection.invert?.([this.size.w / 2 - this.pan.x, this.size.h / 2 - this.pan.y]);
    return ll ? { lon: ll[0], lat: ll[1] } : null;
  }

  /** Centres the country's box with 40 px to spare, zoom at most 8, like the WebGL map. */
  fitCountry(code: string): void {
    const b = getCountryBbox(code);
    if (!b) return;
    this.fitProjection();
    const east = b.east < b.west ? b.east + 360 : b.east; // a box across the antimeridian
    const [x0, y0] = this.projection([b.west, b.north]) ?? [0, 0];
    const [x1, y1] = this.projection([east, b.south]) ?? [0, 0];
    const fit = Math.min((this.size.w - 80) / Math.max(1, x1 - x0), (this.size.h - 80) / Math.max(1, y1 - y0));
    this.setCenter((b.north + b.south) / 2, wrapLongitude((b.west + east) / 2), Math.max(1, Math.min(8, fit)));
  }

  flashLocation(lat: number, lon: number, ms = 2000): void {
    const [x, y] = this.projection([lon, lat]) ?? [NaN, NaN];
    if (!Number.isFinite(x)) return;
    const ring = h('div', { className: 'map-flash-ring', style: { left: `${x}px`, top: `${y}px` } });
    this.overlays.append(ring);
    this.later(() => ring.remove(), ms);
  }

  override destroy(): void {
    if (this.destroyed) return;
    super.destroy();
    clearTimeout(this.drawTimer);
    cancelAnimationFrame(this.inertiaFrame);
    this.resizeObserver?.disconnect();
    for (const [target, type, fn] of this.listeners) target.removeEventListener(type, fn);
    this.container.classList.remove('svg-mode');
    this.container.textContent = '';
  }
}
