// The WebGL map: a MapLibre basemap with the deck.gl overlay drawn interleaved into the same context.
import maplibregl, { type Map as MapLibreMap, type StyleSpecification, type FilterSpecification } from 'maplibre-gl';
import { MapboxOverlay } from '@deck.gl/mapbox';
import type { Layer, PickingInfo } from '@deck.gl/core';
import type { FeatureCollection } from 'geojson';
import { h, replaceChildren } from '../app/dom';
import { MapBase, type MapOptions } from './map-base';
import { basemapAttribution } from './map-controls';
import { buildLayers, LayerCache, type BuildContext, type Theme } from './deck-layers';
import { BOUNDARY_SOURCE, localBasemapStyle } from './basemap-style';
import { tooltipHtml } from './tooltip';
import { getCountryAtCoordinates, getCountryBbox, preloadCountryGeometry } from './country-geometry';
import { ClusterCache, ClusterIndex, clusterLeaves, DATACENTER_CLUSTERS, PROTEST_CLUSTERS, TECH_EVENT_CLUSTERS, TECH_HQ_CLUSTERS, type ClusterItem, type ClusterKind, type DatacenterAgg, type ProtestAgg, type TechEventAgg, type TechHqAgg } from './clustering';
import { DATACENTER_SINGLE_ZOOM, VIEW_PRESETS, clampCameraLatitude, wrapLongitude, type BasemapConfig, type MapLayers, type MapState, type RegionView } from './map-config';
import { filterByTime } from './time-filter';
import { positionOf, type GeoRecord } from './map-data';
import { BasesViewportLoader } from './bases-viewport';
import { createServiceClient, globalFetch } from '../services/api-client';

export interface DeckGLMapOptions extends MapOptions {
  basemap?: BasemapConfig;
  /**
   * Called once the browser has restored a lost WebGL context. The overlay's GL device keeps state of the lost
   * context that cannot be reset from outside, so the container builds a fresh map carrying this one's data.
   */
  onContextRestored?: () => void;
  /** Camera to start from instead of the view preset (a rebuilt map keeps the place the user was looking at). */
  camera?: { lat: number; lon: number; zoom: number };
}

type Clusters = BuildContext['clusters'];
const NO_CLUSTERS: Clusters = { protests: [], techHQs: [], techEvents: [], datacenters: [] };
/** Markers start pulsing only once the map has been up this long. */
const PULSE_GRACE_MS = 60_000;

export class DeckGLMap extends MapBase {
  private readonly wrapper: HTMLElement;
  private readonly attribution = h('div', { className: 'map-attribution' });
  private readonly map: MapLibreMap;
  private overlay: MapboxOverlay | null = null;
  private readonly layerCache = new LayerCache();
  private readonly clusterCache = new ClusterCache<Clusters>();
  private protestIndex: ClusterIndex<unknown, ProtestAgg> | null = null;
  private techHqIndex: ClusterIndex<unknown, TechHqAgg> | null = null;
  private techEventIndex: ClusterIndex<unknown, TechEventAgg> | null = null;
  private datacenterIndex: ClusterIndex<unknown, DatacenterAgg> | null = null;
  private frame = 0;
  private pendingRender = false;
  private contextLost = false;
  private loaded = false;
  /** A configured service style was asked for and has not loaded yet. */
  private remotePending = false;
  /** The service failed once: the local style from then on. */
  private remoteFailed = false;
  private hoverName = '';
  private highlightCode = '';
  private countries: FeatureCollection | null = null;
  private pulseTimer: ReturnType<typeof setInterval> | null = null;
  private dayNightTimer: ReturnType<typeof setInterval> | null = null;
  private moveTimer: ReturnType<typeof setTimeout> | undefined;
  private thresholdTimer: ReturnType<typeof setTimeout> | undefined;
  private basesOn = false;
  private lastThresholdZoom: number;
  private theme: Theme;
  private nightAt = Date.now();
  private readonly resizeObserver: ResizeObserver | null;
  private readonly canvasListeners: Array<[string, EventListener]> = [];
  private basesTimer: ReturnType<typeof setTimeout> | undefined;
  private readonly basesAbort = new AbortController();
  private readonly basesLoader = new BasesViewportLoader((request) =>
    createServiceClient('military', { fetchFn: globalFetch }).listMilitaryBases(request, { signal: this.basesAbort.signal }),
  () => this.state.layers.bases && !this.destroyed);

  constructor(container: HTMLElement, initial: Partial<MapState> & { layers: MapLayers }, private readonly opts: DeckGLMapOptions) {
    super(container, initial, opts);
    this.theme = opts.theme;
    container.classList.add('deckgl-mode');
    const basemapEl = h('div', { id: 'deckgl-basemap', className: 'deckgl-basemap' });
    this.wrapper = h('div', { className: 'deckgl-map-wrapper', dataset: { mapReady: '0' } }, basemapEl, this.attribution);
    container.append(this.wrapper);
    this.mountControls(this.wrapper);

    const preset = opts.camera ?? VIEW_PRESETS[this.state.view];
    this.map = new maplibregl.Map({
      container: basemapEl,
      style: this.styleFor(opts.theme),
      center: [preset.lon, preset.lat],
      zoom: preset.zoom,
      renderWorldCopies: false,
      attributionControl: false,
      maxZoom: 18,
      pixelRatio: Math.min(2, window.devicePixelRatio || 1),
      canvasContextAttributes: { antialias: true },
    });
    this.lastThresholdZoom = Math.floor(preset.zoom);
    this.basesOn = this.state.layers.bases;
    this.state.zoom = preset.zoom;
    this.map.on('error', (e) => this.onMapError(e));
    this.map.on('style.load', () => { this.remotePending = false; this.addBoundaryLayers(); });
    this.map.on('load', () => this.onLoad());
    this.map.on('move', () => this.onMove());
    this.map.on('moveend', () => this.onMoveEnd());
    this.map.on('mousemove', (e) => this.onMouseMove(e));
    this.map.on('mouseout', () => this.setHover(''));
    this.map.on('click', (e) => this.onClick(e));

    const canvas = this.map.getCanvas();
    const lost: EventListener = (e) => {
      e.preventDefault();
      this.contextLost = true;
      this.wrapper.dataset.contextLost = '1';
      console.warn('[DeckGLMap] WebGL context lost — will restore when browser recovers');
    };
    const restored: EventListener = () => this.later(() => this.onContextRestored(), 0);
    canvas.addEventListener('webglcontextlost', lost);
    canvas.addEventListener('webglcontextrestored', restored);
    this.canvasListeners.push(['webglcontextlost', lost], ['webglcontextrestored', restored]);

    this.resizeObserver = typeof ResizeObserver === 'function' ? new ResizeObserver(() => this.map.resize()) : null;
    this.resizeObserver?.observe(container);
    this.rebuildStaticClusters();
    this.syncTimers();
    // nothing pulses in the first minute; look again once it is over, even if no render comes along
    this.later(() => this.syncTimers(), PULSE_GRACE_MS + 50);
  }

  // --- start-up ---

  private onLoad(): void {
    if (this.destroyed) return;
    this.loaded = true;
    this.createOverlay();
    void preloadCountryGeometry().then((fc) => {
      if (this.destroyed) return;
      if (!fc) console.error('[DeckGLMap] Failed to load country boundaries:', 'no data');
      else {
        this.countries = fc;
        this.setBoundaryData();
        this.render();
      }
      // ready once the basemap has settled with the land drawn (or without it when the file failed); an idle
      // that comes before the boundary source has tiled its new data does not count
      const settle = () => {
        if (this.destroyed) return;
        if (fc && !this.boundaryTiled()) { this.map.once('idle', settle); this.later(() => this.map.triggerRepaint(), 100); return; }
        this.wrapper.dataset.mapReady = '1';
      };
      this.map.once('idle', settle);
      this.map.triggerRepaint();
    });
    this.render();
    this.scheduleBases();
  }

  private boundaryTiled(): boolean {
    try {
      return !!this.map.getSource(BOUNDARY_SOURCE) && this.map.isSourceLoaded(BOUNDARY_SOURCE) && this.map.querySourceFeatures(BOUNDARY_SOURCE).length > 0;
    } catch {
      return false; // a style switch in progress
    }
  }

  private createOverlay(): void {
    this.overlay = new MapboxOverlay({
      interleaved: true,
      layers: [],
      pickingRadius: 10,
      useDevicePixels: Math.min(2, window.devicePixelRatio || 1),
      onError: (error: Error) => { console.warn('[DeckGLMap] Render error (non-fatal):', error); return true; },
      getTooltip: (info: PickingInfo) => {
        if (!info.object || !info.layer) return null;
        const html = tooltipHtml(info.layer.id, info.object);
        return html ? { html, className: 'deckgl-tooltip' } : null;
      },
    } as ConstructorParameters<typeof MapboxOverlay>[0]);
    this.map.addControl(this.overlay as unknown as maplibregl.IControl);
  }

  /** The theme's service style when configured and not failed, else the local style; the attribution follows. */
  private styleFor(theme: Theme): string | StyleSpecification {
    const remote = this.remoteFailed ? undefined : theme === 'light' ? this.opts.basemap?.lightStyleUrl : this.opts.basemap?.darkStyleUrl;
    this.remotePending = !!remote;
    replaceChildren(this.attribution, basemapAttribution(!!remote));
    return remote ?? localBasemapStyle(theme, this.opts.variant, this.countries);
  }

  private onMapError(e: { error?: Error }): void {
    // a configured vector-tile style that cannot be fetched gives way to the local style
    if (!this.remotePending) return;
    this.remoteFailed = true;
    console.warn('[DeckGLMap] Basemap service unavailable, using the local style:', e.error?.message);
    this.map.setStyle(this.styleFor(this.theme));
  }

  // --- country boundaries ---

  private addBoundaryLayers(): void {
    const map = this.map;
    if (!map.getSource(BOUNDARY_SOURCE)) map.addSource(BOUNDARY_SOURCE, { type: 'geojson', data: this.countries ?? { type: 'FeatureCollection', features: [] } });
    const light = this.theme === 'light';
    const add = (layer: Parameters<MapLibreMap['addLayer']>[0]) => { if (!map.getLayer(layer.id)) map.addLayer(layer); };
    add({ id: 'country-interactive', type: 'fill', source: BOUNDARY_SOURCE, paint: { 'fill-color': '#3b82f6', 'fill-opacity': 0 } });
    add({ id: 'country-hover-fill', type: 'fill', source: BOUNDARY_SOURCE, paint: { 'fill-color': '#3b82f6', 'fill-opacity': light ? 0.1 : 0.06 }, filter: ['==', ['get', 'name'], ''] });
    add({ id: 'country-highlight-fill', type: 'fill', source: BOUNDARY_SOURCE, paint: { 'fill-color': '#3b82f6', 'fill-opacity': light ? 0.18 : 0.12 }, filter: ['==', ['get', 'ISO3166-1-Alpha-2'], ''] });
    add({ id: 'country-highlight-border', type: 'line', source: BOUNDARY_SOURCE, paint: { 'line-color': '#3b82f6', 'line-width': 1.5, 'line-opacity': 0.5 }, filter: ['==', ['get', 'ISO3166-1-Alpha-2'], ''] });
    this.setBoundaryData();
    this.applyHighlight();
  }

  private setBoundaryData(): void {
    const src = this.map.getSource(BOUNDARY_SOURCE) as maplibregl.GeoJSONSource | undefined;
    if (src && this.countries) src.setData(this.countries);
    this.applyHighlight();
  }

  private applyHighlight(): void {
    const f: FilterSpecification = ['==', ['get', 'ISO3166-1-Alpha-2'], this.highlightCode];
    if (this.map.getLayer('country-highlight-fill')) this.map.setFilter('country-highlight-fill', f);
    if (this.map.getLayer('country-highlight-border')) this.map.setFilter('country-highlight-border', f);
  }

  highlightCountry(code: string): void {
    this.highlightCode = /^[A-Za-z]{2}$/.test(code) ? code.toUpperCase() : '';
    this.wrapper.dataset.highlightCountry = this.highlightCode;
    this.applyHighlight();
  }

  clearCountryHighlight(): void { this.highlightCountry(''); }

  private setHover(name: string): void {
    if (name === this.hoverName) return;
    this.hoverName = name;
    if (this.map.getLayer('country-hover-fill')) this.map.setFilter('country-hover-fill', ['==', ['get', 'name'], name]);
    this.map.getCanvas().style.cursor = name ? 'pointer' : '';
  }

  private onMouseMove(e: maplibregl.MapMouseEvent): void {
    if (!this.countryCb || !this.map.getLayer('country-interactive')) return;
    const f = this.map.queryRenderedFeatures(e.point, { layers: ['country-interactive'] })[0];
    this.setHover(typeof f?.properties?.name === 'string' ? f.properties.name : '');
  }

  private onClick(e: maplibregl.MapMouseEvent): void {
    const picked = this.pickAt(e.point.x, e.point.y);
    if (picked?.object) {
      const layerId = picked.layer?.id ?? '';
      this.openPopupForPick(layerId, picked.object, e.point.x, e.point.y);
      if (layerId === 'hotspots-layer') this.hotspotCb?.(picked.object);
      return;
    }
    const { lat, lng } = e.lngLat;
    let hit = getCountryAtCoordinates(lat, lng);
    if (!hit && this.map.getLayer('country-interactive')) {
      const f = this.map.queryRenderedFeatures(e.point, { layers: ['country-interactive'] })[0];
      const code = f?.properties?.['ISO3166-1-Alpha-2'];
      if (typeof code === 'string' && /^[A-Z]{2}$/.test(code)) hit = { code, name: String(f?.properties?.name ?? code) };
    }
    this.countryCb?.({ lat, lon: lng, ...(hit ?? {}) });
  }

  /**
   * The overlay object under a point. Until the overlay's GL device is ready (a slow start with software GL, or just
   * after a restored context) the overlay has nothing drawn and its picker does not exist yet: picking then throws,
   * and the click must still reach the country under it.
   */
  private pickAt(x: number, y: number): PickingInfo | null {
    if (!this.overlay || this.contextLost) return null;
    try {
      return this.overlay.pickObject({ x, y, radius: 10 });
    } catch {
      return null;
    }
  }

  /** Switches the basemap style and palette in place; the boundary layers are re-added once the style loads. */
  override setTheme(theme: Theme): void {
    if (theme === this.theme || this.destroyed) return;
    this.theme = theme;
    this.map.setStyle(this.styleFor(theme));
    this.controls?.drawLegend(theme);
    this.layerCache.clear();
    this.render();
  }

  fitCountry(code: string): void {
    const b = getCountryBbox(code);
    if (!b) return;
    // a box across the antimeridian (west > east) is fitted by carrying the east edge past 180
    const east = b.east < b.west ? b.east + 360 : b.east;
    this.map.fitBounds([[b.west, b.south], [east, b.north]], { padding: 40, duration: 800, maxZoom: 8 });
  }

  // --- camera ---

  protected getZoom(): number { return this.map.getZoom(); }

  setView(view: RegionView): void {
    const p = VIEW_PRESETS[view];
    if (!p) return;
    this.state.view = view;
    this.controls?.setView(view);
    this.map.flyTo({ center: [p.lon, p.lat], zoom: p.zoom, duration: 1000 });
  }

  setZoom(zoom: number): void {
    if (!Number.isFinite(zoom)) return;
    this.map.zoomTo(Math.max(0, Math.min(18, zoom)), { duration: 300 });
  }

  setCenter(lat: number, lon: number, zoom?: number): void {
    if (!Number.isFinite(lat) || !Number.isFinite(lon)) return;
    this.map.flyTo({ center: [wrapLongitude(lon), clampCameraLatitude(lat)], ...(Number.isFinite(zoom) ? { zoom } : {}), duration: 500 });
  }

  getCenter(): { lat: number; lon: number } | null {
    const c = this.map.getCenter();
    return { lat: c.lat, lon: wrapLongitude(c.lng) };
  }

  private onMove(): void {
    clearTimeout(this.moveTimer);
    this.moveTimer = setTimeout(() => this.render(), 100);
  }

  private onMoveEnd(): void {
    if (this.destroyed) return;
    this.clusterCache.invalidate();
    this.state.zoom = this.map.getZoom();
    const whole = Math.floor(this.state.zoom);
    if (Math.abs(whole - this.lastThresholdZoom) >= 1) {
      this.lastThresholdZoom = whole;
      clearTimeout(this.thresholdTimer);
      this.thresholdTimer = setTimeout(() => { if (!this.destroyed) { this.map.resize(); this.render(); } }, 150);
    }
    this.render();
    this.emitState();
    this.scheduleBases();
  }

  /** Server bases for the settled viewport after 300 ms of quiet; never below zoom 3 or with the layer off. */
  private scheduleBases(): void {
    clearTimeout(this.basesTimer);
    if (this.destroyed || !this.loaded || !this.state.layers.bases || this.map.getZoom() < 3) return;
    this.basesTimer = setTimeout(() => this.fetchBases(), 300);
  }

  /** Bases of the settled viewport from the server; the static list stays until an answer arrives. */
  private fetchBases(): void {
    const b = this.map.getBounds();
    void this.basesLoader.load({ south: b.getSouth(), west: b.getWest(), north: b.getNorth(), east: b.getEast(), zoom: this.map.getZoom() })
      .then((answer) => {
        if (!answer || this.destroyed) return;
        this.data.serverBases = answer.bases;
        this.data.serverBaseClusters = answer.clusters;
        this.render();
      });
  }

  flashLocation(lat: number, lon: number, ms = 2000): void {
    if (!Number.isFinite(lat) || !Number.isFinite(lon)) return;
    const el = h('div', { className: 'map-flash-ring' });
    const marker = new maplibregl.Marker({ element: el }).setLngLat([wrapLongitude(lon), clampCameraLatitude(lat)]).addTo(this.map);
    this.later(() => marker.remove(), ms);
  }

  // --- rendering ---

  render(): void {
    if (this.destroyed) return;
    if (this.paused || this.contextLost || !this.overlay) {
      this.pendingRender = true;
      return;
    }
    if (this.frame) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.rebuild();
    });
  }

  private rebuild(): void {
    if (this.destroyed) return;
    if (this.paused || !this.overlay || this.contextLost) {
      this.pendingRender = true;
      return;
    }
    const zoom = this.map.getZoom();
    this.layerCache.beginBuild();
    const layers = buildLayers({
      variant: this.opts.variant, theme: this.theme, layers: this.drawnLayers(), zoom, timeRange: this.state.timeRange,
      now: Date.now(), nightTime: this.nightAt, pulseTime: Date.now() - this.createdAt, data: this.data, pending: this.pending, highlighted: this.highlighted,
      hotspotBreaking: this.hotspotBreaking, hotspotScores: this.escalation.scores(), newsFirstSeen: this.newsFirstSeen,
      clusters: this.currentClusters(zoom), cache: this.layerCache, countries: this.countries,
    });
    this.layerCache.endBuild();
    try {
      this.overlay.setProps({ layers });
    } catch (error) {
      console.warn('[DeckGLMap] Render error (non-fatal):', error);
    }
    this.wrapper.dataset.layersDrawn = layers.filter((l: Layer) => l.props.visible !== false).map((l: Layer) => l.id).join(',');
    this.syncTimers();
  }

  private currentClusters(zoom: number): Clusters {
    const l = this.drawnLayers();
    const wantDc = l.datacenters && zoom < DATACENTER_SINGLE_ZOOM && this.pending.datacenters.length > 0;
    const tech = this.opts.variant === 'tech';
    const mask = [l.protests && this.protestIndex, tech && l.techHQs, tech && l.techEvents && this.techEventIndex, wantDc].map((b) => (b ? 1 : 0)).join('');
    if (mask === '0000') return NO_CLUSTERS;
    const b = this.map.getBounds();
    const bounds: [number, number, number, number] = [Math.max(-180, b.getWest()), Math.max(-85, b.getSouth()), Math.min(180, b.getEast()), Math.min(85, b.getNorth())];
    return this.clusterCache.get(zoom, bounds, mask, () => ({
      protests: mask[0] === '1' ? this.protestIndex!.query(bounds, zoom) as ClusterItem<ProtestAgg>[] : [],
      techHQs: mask[1] === '1' && this.techHqIndex ? this.techHqIndex.query(bounds, zoom) as ClusterItem<TechHqAgg>[] : [],
      techEvents: mask[2] === '1' ? this.techEventIndex!.query(bounds, zoom) as ClusterItem<TechEventAgg>[] : [],
      datacenters: mask[3] === '1' && this.datacenterIndex ? this.datacenterIndex.query(bounds, zoom) as ClusterItem<DatacenterAgg>[] : [],
    }));
  }

  private rebuildStaticClusters(): void {
    const pts = (items: GeoRecord[]) => items.flatMap((r) => { const p = positionOf(r); return p ? [{ lon: p[0], lat: p[1], props: r }] : []; });
    this.techHqIndex = this.pending.techHQs.length ? new ClusterIndex(TECH_HQ_CLUSTERS as never, pts(this.pending.techHQs)) : null;
    this.datacenterIndex = this.pending.datacenters.length
      ? new ClusterIndex(DATACENTER_CLUSTERS as never, pts(this.pending.datacenters.filter((d) => d.status !== 'decommissioned'))) : null;
    this.clusterCache.invalidate();
  }

  private rebuildProtestIndex(): void {
    const kept = filterByTime(this.data.protests, this.state.timeRange, (p) => p.time);
    const pts = kept.flatMap((r) => { const p = positionOf(r); return p ? [{ lon: p[0], lat: p[1], props: r }] : []; });
    this.protestIndex = pts.length ? new ClusterIndex(PROTEST_CLUSTERS as never, pts) : null;
    this.clusterCache.invalidate();
  }

  private rebuildTechEventIndex(): void {
    const pts = this.data.techEvents.flatMap((r) => { const p = positionOf(r); return p ? [{ lon: p[0], lat: p[1], props: r }] : []; });
    this.techEventIndex = pts.length ? new ClusterIndex(TECH_EVENT_CLUSTERS as never, pts) : null;
    this.clusterCache.invalidate();
  }

  protected override onDataChanged(what: string): void {
    if (what === 'protests') this.rebuildProtestIndex();
    else if (what === 'techEvents') this.rebuildTechEventIndex();
    else if (what === 'datacenters' || what === 'techHQs') this.rebuildStaticClusters();
    this.render();
  }

  protected override onDataAdopted(): void {
    this.rebuildProtestIndex();
    this.rebuildTechEventIndex();
    this.rebuildStaticClusters();
    this.syncTimers();
    this.render();
  }

  protected override onTimeRangeApplied(): void {
    this.rebuildProtestIndex();
    this.render();
  }

  protected override onLayersChanged(): void {
    this.syncTimers();
    this.render();
    // bases switched on over a settled view are asked for at once, not at the next move
    if (this.state.layers.bases !== this.basesOn) {
      this.basesOn = this.state.layers.bases;
      this.scheduleBases();
    }
  }

  // --- timers: pulse and day/night, never while paused ---

  private needsPulse(): boolean {
    if (Date.now() - this.createdAt < PULSE_GRACE_MS) return false;
    const now = Date.now();
    if ([...this.newsFirstSeen.values()].some((at) => now - at < 30_000)) return true;
    if (this.state.layers.hotspots && this.hotspotBreaking.size > 0) return true;
    if (this.state.layers.protests && this.data.protests.some((p) => p.eventType === 'riot' && p.sourceType !== 'gdelt' && now - Date.parse(String(p.time)) < 7_200_000)) return true;
    if (this.state.layers.positiveEvents && this.data.positiveEvents.some((e) => Number(e.count) > 10)) return true;
    return this.state.layers.kindness && this.data.kindness.some((k) => k.type === 'real');
  }

  private syncTimers(): void {
    const pulse = !this.paused && !this.destroyed && this.needsPulse();
    if (pulse && !this.pulseTimer) this.pulseTimer = setInterval(() => this.render(), 500);
    else if (!pulse && this.pulseTimer) { clearInterval(this.pulseTimer); this.pulseTimer = null; }
    const night = !this.paused && !this.destroyed && this.state.layers.dayNight;
    if (night && !this.dayNightTimer) this.nightAt = Date.now();
    if (night && !this.dayNightTimer) this.dayNightTimer = setInterval(() => { this.nightAt = Date.now(); this.render(); }, 300_000);
    else if (!night && this.dayNightTimer) { clearInterval(this.dayNightTimer); this.dayNightTimer = null; }
  }

  override setRenderPaused(paused: boolean): void {
    super.setRenderPaused(paused);
    this.syncTimers();
    if (!paused && this.pendingRender) {
      this.pendingRender = false;
      this.render();
    }
  }

  // --- WebGL context loss ---

  private onContextRestored(): void {
    if (this.destroyed) return;
    if (this.opts.onContextRestored) { this.opts.onContextRestored(); return; }
    // on its own (no container to rebuild it) the map at least repaints its basemap
    this.contextLost = false;
    delete this.wrapper.dataset.contextLost;
    this.map.triggerRepaint();
  }

  protected override clusterMembers(kind: ClusterKind, clusterId: number): { items: unknown[]; sampled: boolean } | null {
    return this.clusterLeaves(kind, clusterId);
  }

  /** Members of a drawn cluster (at most MAX_CLUSTER_LEAVES), for the pop-ups; null when the id went stale. */
  clusterLeaves(kind: ClusterKind, clusterId: number): { items: unknown[]; sampled: boolean } | null {
    const index = { protest: this.protestIndex, techHQ: this.techHqIndex, techEvent: this.techEventIndex, datacenter: this.datacenterIndex }[kind];
    return clusterLeaves(index as ClusterIndex<unknown, object> | null, kind, clusterId);
  }

  isReady(): boolean { return this.loaded; }

  override destroy(): void {
    if (this.destroyed) return;
    super.destroy();
    if (this.frame) cancelAnimationFrame(this.frame);
    clearTimeout(this.moveTimer);
    clearTimeout(this.thresholdTimer);
    clearTimeout(this.basesTimer);
    this.basesAbort.abort();
    if (this.pulseTimer) clearInterval(this.pulseTimer);
    if (this.dayNightTimer) clearInterval(this.dayNightTimer);
    this.pulseTimer = this.dayNightTimer = null;
    this.resizeObserver?.disconnect();
    const canvas = this.map.getCanvas();
    for (const [type, fn] of this.canvasListeners) canvas.removeEventListener(type, fn);
    this.layerCache.clear();
    try { this.overlay?.finalize(); } catch { /* context may be gone */ }
    this.overlay = null;
    this.map.remove();
    this.container.classList.remove('deckgl-mode');
    this.container.textContent = '';
  }
}

export type { StyleSpecification, Theme };
