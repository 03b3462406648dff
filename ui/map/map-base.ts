// What both maps share: the state record, the data handed over by the loader, the layer toggles and time
// range, highlights and callbacks. Each map adds its own drawing and camera.
import type { Variant } from '../app/variant';
import { MapControls } from './map-controls';
import { VARIANT_TOGGLES } from './layer-registry';
import type { Theme } from './deck-layers';
import { emptyDynamicData, emptyPendingDatasets, type DynamicData, type GeoRecord, type PendingDatasets } from './map-data';
import { ASYNC_DATA_LAYERS, MAP_LAYER_KEYS, isTimeRange, isViewKey, type MapLayerKey, type MapLayers, type MapState, type RegionView, type TimeRange } from './map-config';
import { STATIC_DATA } from './map-data';
import { MapPopup } from './popups/map-popup';
import { CLUSTER_LAYERS, popupForLayer, type PopupRequest } from './popups/popup-kinds';
import { relatedIranEvents } from './popups/popup-kinds-events';
import { relatedHeadlines } from './popups/hotspot-intel';
import { HotspotEscalation, type EscalationGetters } from './hotspot-escalation';
import { convergenceNear, createGeoGrid, ingestEarthquakesForGrid, ingestFlightsForGrid, ingestProtestsForGrid, ingestVesselsForGrid, type GeoGrid } from '../analysis/geo-grid';
import type { ClusterKind } from './clustering';

export type LayerChangeSource = 'user' | 'programmatic';
export type AssetType = 'pipeline' | 'cable' | 'datacenter' | 'base' | 'nuclear';
export interface CountryClick { lat: number; lon: number; code?: string; name?: string }

export interface MapSnapshot {
  data: DynamicData;
  pending: PendingDatasets;
  highlighted: Record<AssetType, Set<string>>;
  hotspotBreaking: Set<string>;
  hotspotLevels: Record<string, string>;
  newsFirstSeen: Map<string, number>;
  escalation: HotspotEscalation;
  geoGrid: GeoGrid;
  news: NewsLike[];
}

type NewsLike = { title?: string; pubDate?: unknown; source?: string; link?: string };

export interface MapOptions {
  variant: Variant;
  theme: Theme;
}

const own = (o: object, k: string) => Object.prototype.hasOwnProperty.call(o, k);
/** Close enough to tell an opened asset from its neighbours. */
const ASSET_FOCUS_ZOOM = 5;
/** A line asset stands at the middle vertex of its [lon, lat] path. */
const middlePoint = (points: readonly (readonly [number, number])[] | undefined) => {
  const mid = points?.[Math.floor(points.length / 2)];
  return mid ? { lon: mid[0], lat: mid[1] } : undefined;
};

export abstract class MapBase {
  protected state: MapState;
  protected data: DynamicData = emptyDynamicData();
  protected pending: PendingDatasets = emptyPendingDatasets();
  /** What the layers draw highlighted: the pinned assets plus those being flashed. */
  protected highlighted: Record<AssetType, Set<string>> = assetSets();
  private pinned: Record<AssetType, Set<string>> = assetSets();
  /** Running flashes per "type id": a flash ending leaves an asset pinned, or flashed again, highlighted. */
  private readonly flashing = new Map<string, { type: AssetType; id: string; count: number }>();
  protected hotspotBreaking = new Set<string>();
  protected hotspotLevels: Record<string, string> = {};
  protected newsFirstSeen = new Map<string, number>();
  /** Live escalation of the hotspots; handed on to a map built in this one's place. */
  protected escalation = new HotspotEscalation(STATIC_DATA.hotspots);
  /** Events the map was given, by 1° cell, for the converging-events part of the escalation. */
  private geoGrid: GeoGrid = createGeoGrid();
  /** The headlines last passed to `updateHotspotActivity`, for the hotspot pop-up's related headlines. */
  private news: NewsLike[] = [];
  protected controls: MapControls | null = null;
  protected destroyed = false;
  protected paused = false;
  protected readonly createdAt = Date.now();
  protected readonly timers = new Set<ReturnType<typeof setTimeout>>();
  /**
   * Layers that may draw: those with a toggle in this variant, plus any the application switched on itself
   * (a related asset opened from a story). A layer on in the stored map but without a toggle (the technology
   * defaults name weather and economic centres) would draw markers nobody can switch off.
   */
  private readonly drawable: Set<MapLayerKey>;

  private layerChangeCb: ((key: MapLayerKey, on: boolean, source: LayerChangeSource) => void) | null = null;
  private readonly stateCbs: Array<(s: MapState) => void> = [];
  private timeRangeCb: ((r: TimeRange) => void) | null = null;
  protected countryCb: ((c: CountryClick) => void) | null = null;
  protected hotspotCb: ((h: unknown) => void) | null = null;
  protected readonly popup: MapPopup;

  constructor(protected readonly container: HTMLElement, initial: Partial<MapState> & { layers: MapLayers }, protected readonly options: MapOptions) {
    this.popup = new MapPopup(container);
    this.escalation.setGetters({ geoConvergence: (lat, lon, km) => convergenceNear(this.geoGrid, lat, lon, km, Date.now()) });
    const layers = {} as MapLayers;
    for (const key of MAP_LAYER_KEYS) layers[key] = !!initial.layers[key];
    this.state = {
      zoom: Number.isFinite(initial.zoom) ? initial.zoom! : 1,
      pan: initial.pan ?? { x: 0, y: 0 },
      view: isViewKey(initial.view) ? initial.view : 'global',
      layers,
      timeRange: isTimeRange(initial.timeRange) ? initial.timeRange : '7d',
    };
    this.drawable = new Set(VARIANT_TOGGLES[options.variant] ?? MAP_LAYER_KEYS);
  }

  /** The layer record the drawing reads: a layer counts as on only when it is on and may draw. */
  protected drawnLayers(): MapLayers {
    const layers = { ...this.state.layers };
    for (const key of MAP_LAYER_KEYS) if (!this.drawable.has(key)) layers[key] = false;
    return layers;
  }

  protected mountControls(host: HTMLElement): void {
    this.controls = new MapControls(host, this.options.variant, this.state.layers, this.state.timeRange, this.state.view, {
      onToggle: (key, on) => this.applyLayer(key, on, 'user'),
      onTimeRange: (r) => this.setTimeRange(r),
      onView: (v) => this.setView(v),
      onZoom: (d) => this.setZoom(this.getZoom() + d),
    }, this.options.theme);
  }

  // --- abstract: drawing and camera ---
  abstract render(): void;
  abstract setView(view: RegionView): void;
  abstract setZoom(zoom: number): void;
  abstract setCenter(lat: number, lon: number, zoom?: number): void;
  abstract getCenter(): { lat: number; lon: number } | null;
  abstract fitCountry(code: string): void;
  abstract flashLocation(lat: number, lon: number, ms?: number): void;
  protected abstract getZoom(): number;
  protected onDataChanged(_what: keyof DynamicData | keyof PendingDatasets): void { this.render(); }
  protected onLayersChanged(): void { this.render(); }
  protected onTimeRangeApplied(): void { this.render(); }

  // --- state ---
  getState(): MapState & { center: { lat: number; lon: number } | null } {
    return { ...this.state, pan: { ...this.state.pan }, layers: { ...this.state.layers }, zoom: this.getZoom(), center: this.getCenter() };
  }

  getTimeRange(): TimeRange { return this.state.timeRange ?? '7d'; }

  setTimeRange(range: TimeRange): void {
    if (!isTimeRange(range) || range === this.state.timeRange) return;
    this.state.timeRange = range;
    this.controls?.setTimeRange(range);
    this.onTimeRangeApplied();
    this.timeRangeCb?.(range);
    this.emitState();
  }

  setLayers(layers: Partial<MapLayers>): void {
    for (const key of MAP_LAYER_KEYS) {
      if (!own(layers, key)) continue;
      const on = !!layers[key];
      this.state.layers[key] = on;
      this.controls?.setChecked(key, on);
    }
    this.onLayersChanged();
  }

  /** Turns a layer on (ticking its box) only when it was off. */
  enableLayer(key: MapLayerKey): void {
    if (!MAP_LAYER_KEYS.includes(key) || this.state.layers[key]) return;
    this.applyLayer(key, true, 'programmatic');
  }

  toggleLayer(key: MapLayerKey): void {
    if (MAP_LAYER_KEYS.includes(key)) this.applyLayer(key, !this.state.layers[key], 'programmatic');
  }

  protected applyLayer(key: MapLayerKey, on: boolean, source: LayerChangeSource): void {
    if (on && source === 'programmatic') this.drawable.add(key);
    this.state.layers[key] = on;
    this.controls?.setChecked(key, on);
    if (on && ASYNC_DATA_LAYERS.has(key)) this.controls?.setLoading(key, true);
    this.onLayersChanged();
    this.layerChangeCb?.(key, on, source);
  }

  hideLayerToggle(key: MapLayerKey): void { this.controls?.hideToggle(key); }
  setLayerLoading(key: MapLayerKey, on: boolean): void { this.controls?.setLoading(key, on); }
  setLayerReady(key: MapLayerKey, hasData: boolean): void { this.controls?.setReady(key, !!this.state.layers[key], hasData); }

  // --- callbacks ---
  setOnLayerChange(cb: (key: MapLayerKey, on: boolean, source: LayerChangeSource) => void): void { this.layerChangeCb = cb; }
  onStateChanged(cb: (s: MapState) => void): void { this.stateCbs.push(cb); }
  onTimeRangeChanged(cb: (r: TimeRange) => void): void { this.timeRangeCb = cb; }
  onCountryClicked(cb: (c: CountryClick) => void): void { this.countryCb = cb; }
  onHotspotClicked(cb: (h: unknown) => void): void { this.hotspotCb = cb; }
  protected emitState(): void { const s = this.getState(); for (const cb of this.stateCbs) cb(s); }

  // --- data setters ---
  protected setData<K extends keyof DynamicData>(key: K, value: DynamicData[K]): void {
    if (this.destroyed) return;
    this.data[key] = value;
    this.onDataChanged(key);
  }
  setEarthquakes(v: GeoRecord[]): void {
    // the grid reads a quake's place from its location record; ours may carry plain lat/lon
    ingestEarthquakesForGrid(this.geoGrid, arr(v).map((q) => ({ id: q.id as string, occurredAt: q.occurredAt,
      location: { latitude: Number(q.lat ?? (q.location as GeoRecord | undefined)?.latitude), longitude: Number(q.lon ?? (q.location as GeoRecord | undefined)?.longitude) } })), Date.now());
    this.setData('earthquakes', arr(v));
  }
  setWeatherAlerts(v: GeoRecord[]): void { this.setData('weatherAlerts', arr(v)); }
  setOutages(v: GeoRecord[]): void { this.setData('outages', arr(v)); }
  setAisData(disruptions: GeoRecord[], density: GeoRecord[]): void { this.data.aisDensity = arr(density); this.setData('aisDisruptions', arr(disruptions)); }
  setCableActivity(advisories: GeoRecord[], repairShips: GeoRecord[]): void {
    this.data.repairShips = arr(repairShips);
    this.popup.setCableActivity(arr(advisories), arr(repairShips));
    this.setData('cableAdvisories', arr(advisories));
  }
  setCableHealth(byCableId: Record<string, { status?: string }>): void { this.setData('cableHealth', { ...(byCableId ?? {}) }); }
  setProtests(v: GeoRecord[]): void {
    ingestProtestsForGrid(this.geoGrid, arr(v) as never[], Date.now());
    this.setData('protests', arr(v));
  }
  setFlightDelays(v: GeoRecord[]): void { this.setData('flightDelays', arr(v)); }
  setMilitaryFlights(flights: GeoRecord[], clusters: GeoRecord[] = []): void {
    this.data.militaryFlightClusters = arr(clusters);
    ingestFlightsForGrid(this.geoGrid, arr(flights) as never[], Date.now());
    this.escalation.setMilitary(arr(flights), this.data.militaryVessels);
    this.setData('militaryFlights', arr(flights));
  }
  setMilitaryVessels(vessels: GeoRecord[], clusters: GeoRecord[] = []): void {
    this.data.militaryVesselClusters = arr(clusters);
    ingestVesselsForGrid(this.geoGrid, arr(vessels) as never[], Date.now());
    this.escalation.setMilitary(this.data.militaryFlights, arr(vessels));
    this.setData('militaryVessels', arr(vessels));
  }
  setNaturalEvents(v: GeoRecord[]): void { this.setData('naturalEvents', arr(v)); }
  setFires(v: GeoRecord[]): void { this.setData('fires', arr(v)); }
  setTechEvents(v: GeoRecord[]): void { this.setData('techEvents', arr(v)); }
  setCyberThreats(v: GeoRecord[]): void { this.setData('cyberThreats', arr(v)); }
  setIranEvents(v: GeoRecord[]): void { this.setData('iranEvents', arr(v)); }
  setNewsLocations(v: GeoRecord[]): void {
    const now = Date.now();
    for (const n of arr(v)) if (!this.newsFirstSeen.has(String(n.title))) this.newsFirstSeen.set(String(n.title), now);
    for (const [title, at] of this.newsFirstSeen) if (now - at > 60_000) this.newsFirstSeen.delete(title);
    this.setData('newsLocations', arr(v));
  }
  setUcdpEvents(v: GeoRecord[]): void { this.setData('ucdpEvents', arr(v)); }
  setDisplacementFlows(v: GeoRecord[]): void { this.setData('displacementFlows', arr(v)); }
  setClimateAnomalies(v: GeoRecord[]): void { this.setData('climateAnomalies', arr(v)); }
  setGpsJamming(v: GeoRecord[]): void { this.setData('gpsJamming', arr(v)); }
  setPositiveEvents(v: GeoRecord[]): void { this.setData('positiveEvents', arr(v)); }
  setKindnessData(v: GeoRecord[]): void { this.setData('kindness', arr(v)); }
  setHappinessScores(v: { scores?: Record<string, number>; source?: string; year?: number } | Record<string, number>): void {
    const wrapped = !!v && typeof v === 'object' && 'scores' in v && typeof v.scores === 'object';
    const scores = (wrapped ? (v as { scores?: Record<string, number> }).scores : v) as Record<string, number> | undefined;
    const info = wrapped ? v as { source?: unknown; year?: unknown } : {};
    this.data.happinessInfo = { ...(typeof info.source === 'string' ? { source: info.source } : {}), ...(typeof info.year === 'number' ? { year: info.year } : {}) };
    this.setData('happinessScores', { ...(scores ?? {}) });
  }
  hasLayerData(key: MapLayerKey): boolean {
    if (key === 'positiveEvents') return this.data.positiveEvents.length > 0;
    if (key === 'kindness') return this.data.kindness.length > 0;
    if (key === 'happiness') return Object.keys(this.data.happinessScores).length > 0;
    if (key === 'speciesRecovery') return this.data.speciesRecovery.length > 0;
    if (key === 'renewableInstallations') return this.data.renewableInstallations.length > 0;
    return true;
  }
  setSpeciesRecoveryZones(v: GeoRecord[]): void { this.setData('speciesRecovery', arr(v)); }
  setRenewableInstallations(v: GeoRecord[]): void { this.setData('renewableInstallations', arr(v)); }
  /** Datasets compiled in later (data centres, tech lists) are handed over here. */
  setStaticDataset(key: keyof PendingDatasets, records: GeoRecord[]): void {
    this.pending[key] = arr(records);
    this.onDataChanged(key);
  }

  // --- emphasis ---
  highlightAssets(assets: { type: AssetType; id: string }[] | null): void {
    this.pinned = assetSets();
    for (const a of assets ?? []) if (own(this.pinned, a.type)) this.pinned[a.type].add(String(a.id));
    this.refreshHighlighted();
  }

  flashAssets(type: AssetType, ids: string[]): void {
    if (!own(this.pinned, type)) return;
    const keys = ids.map((id) => `${type} ${String(id)}`);
    keys.forEach((key, i) => {
      const entry = this.flashing.get(key) ?? { type, id: String(ids[i]), count: 0 };
      entry.count++;
      this.flashing.set(key, entry);
    });
    this.refreshHighlighted();
    this.later(() => {
      for (const key of keys) {
        const entry = this.flashing.get(key);
        if (entry && --entry.count <= 0) this.flashing.delete(key);
      }
      this.refreshHighlighted();
    }, 3000);
  }

  private refreshHighlighted(): void {
    this.syncHighlighted();
    this.render();
  }

  private syncHighlighted(): void {
    for (const type of Object.keys(this.highlighted) as AssetType[]) {
      this.highlighted[type].clear();
      for (const id of this.pinned[type]) this.highlighted[type].add(id);
    }
    for (const { type, id } of this.flashing.values()) this.highlighted[type].add(id);
  }

  // --- opening an asset as if clicked: the camera centres on it, so its pop-up opens at the map's centre ---
  triggerPipelineClick(id: string): void {
    const line = STATIC_DATA.pipelines.find((p) => p.id === id);
    if (this.focusAsset('pipeline', id, middlePoint(line?.points))) this.openPopupAtCentre({ type: 'pipeline', data: { ...line } });
  }
  triggerCableClick(id: string): void {
    const line = STATIC_DATA.cables.find((c) => c.id === id);
    if (this.focusAsset('cable', id, middlePoint(line?.points))) this.openPopupAtCentre({ type: 'cable', data: { ...line } });
  }
  triggerDatacenterClick(id: string): void { this.focusAsset('datacenter', id, this.pending.datacenters.find((d) => String(d.id) === String(id))); }
  triggerBaseClick(id: string): void {
    const found = STATIC_DATA.bases.find((b) => b.id === id);
    if (this.focusAsset('base', id, found)) this.openPopupAtCentre({ type: 'base', data: { ...found } });
  }
  triggerNuclearClick(id: string): void {
    const site = STATIC_DATA.nuclear.find((n) => n.id === id);
    if (this.focusAsset('nuclear', id, site)) this.openPopupAtCentre({ type: 'nuclear', data: { ...site } });
  }

  triggerIrradiatorClick(id: string): void {
    const site = STATIC_DATA.irradiators.find((g) => g.id === id);
    if (this.focusPlace(site)) this.openPopupAtCentre({ type: 'irradiator', data: { ...site } });
  }
  triggerConflictClick(id: string): void {
    const zone = STATIC_DATA.conflicts.find((z) => z.id === id);
    if (this.focusPlace(zone && { lon: zone.center[0], lat: zone.center[1] })) this.openPopupAtCentre({ type: 'conflict', data: { ...zone } });
  }
  /** Centres on the hotspot, opens its pop-up and hands it to the hotspot callback, as a click on its marker does. */
  triggerHotspotClick(id: string): void {
    const hotspot = STATIC_DATA.hotspots.find((h) => h.id === id);
    if (!this.focusPlace(hotspot)) return;
    this.openPopupAtCentre({ type: 'hotspot', data: { ...hotspot } });
    this.hotspotCb?.(hotspot);
  }

  /** Routes a click on a layer's object to its pop-up (x, y relative to the map container); false when it has none. */
  protected openPopupForPick(layerId: string, object: unknown, x: number, y: number): boolean {
    const id = layerId.replace(/-ghost$/, '');
    const clustered = Object.prototype.hasOwnProperty.call(CLUSTER_LAYERS, id) ? CLUSTER_LAYERS[id as keyof typeof CLUSTER_LAYERS] : undefined;
    if (clustered) return this.openClusterPopup(clustered, object, x, y);
    const target = popupForLayer(layerId, object);
    if (!target) return false;
    if (target.type === 'iranEvent') target.data = { ...target.data, relatedEvents: relatedIranEvents(target.data, this.data.iranEvents) };
    this.showPopup({ ...target, x, y });
    return true;
  }

  /**
   * A cluster of one opens its member's pop-up, a larger one the cluster's with its members (at most 200). The
   * SVG map draws members one by one: their records come here as they are.
   */
  private openClusterPopup(spec: (typeof CLUSTER_LAYERS)[keyof typeof CLUSTER_LAYERS], object: unknown, x: number, y: number): boolean {
    if (!object || typeof object !== 'object') return false;
    const o = object as { count?: number; clusterId?: number; item?: Record<string, unknown>; agg?: Record<string, unknown> };
    if (!o.agg) { this.showPopup({ type: spec.single, data: object as Record<string, unknown>, x, y }); return true; }
    if (o.clusterId === undefined) {
      if (!o.item) return false;
      this.showPopup({ type: spec.single, data: o.item, x, y });
      return true;
    }
    const leaves = this.clusterMembers(spec.kind, o.clusterId);
    if (!leaves) return false; // stale id: logged by the cluster lookup
    const items = leaves.items as Record<string, unknown>[];
    if (items.length === 1) this.showPopup({ type: spec.single, data: items[0]!, x, y });
    else this.showPopup({ type: spec.cluster, data: { ...o.agg, count: o.count, items, sampled: leaves.sampled }, x, y });
    return true;
  }

  /** Members of a drawn cluster; only a map that clusters knows them. */
  protected clusterMembers(_kind: ClusterKind, _clusterId: number): { items: unknown[]; sampled: boolean } | null { return null; }

  private openPopupAtCentre(request: Omit<PopupRequest, 'x' | 'y'>): void {
    this.showPopup({ ...request, x: this.container.clientWidth / 2, y: this.container.clientHeight / 2 });
  }

  private showPopup(request: PopupRequest): void {
    if (request.type === 'cable') {
      const health = this.data.cableHealth[String(request.data.id)] as { status?: string; evidence?: unknown } | undefined;
      request = { ...request, data: { ...request.data, health: health?.status, evidence: health?.evidence } };
    }
    if (request.type !== 'hotspot') { this.popup.show(request); return; }
    const hotspot = STATIC_DATA.hotspots.find((h) => h.id === request.data.id);
    const level = this.hotspotLevels[String(request.data.id)];
    const record = hotspot ? this.escalation.get(hotspot.id) : null;
    const change = record ? this.escalation.change24h(record.hotspotId) : null;
    const c = record?.components;
    this.popup.show({
      ...request, ...(level ? { level } : {}),
      relatedNews: hotspot ? relatedHeadlines(hotspot, this.news) : [],
      ...(record ? { live: { score: record.combinedScore, trend: record.trend, baseline: record.staticBaseline, ...(change ? { change24h: change.change } : {}),
        components: { news: c!.newsActivity, cii: c!.ciiContribution, geo: c!.geoConvergence, military: c!.militaryActivity } } } : {}),
    });
    if (hotspot) void this.popup.loadHotspotGdeltContext(hotspot);
  }

  /** Called whenever the open pop-up closes. */
  onPopupClosed(cb: (() => void) | undefined): void { this.popup.setOnClose(cb); }

  private focusAsset(type: AssetType, id: string, at: { lat?: number; lon?: number } | undefined): boolean {
    if (!this.focusPlace(at)) return false;
    this.flashAssets(type, [String(id)]);
    return true;
  }

  private focusPlace(at: { lat?: number; lon?: number } | undefined): boolean {
    if (!at || !Number.isFinite(at.lat) || !Number.isFinite(at.lon)) return false; // unknown id: nothing to show
    this.setCenter(at.lat!, at.lon!, Math.max(this.getZoom(), ASSET_FOCUS_ZOOM));
    return true;
  }

  // --- hotspots: breaking news by keyword over the last two hours, and their escalation ---
  updateHotspotActivity(news: NewsLike[]): void {
    this.news = arr(news);
    const now = Date.now();
    const cutoff = now - 2 * 3_600_000;
    const recent = this.news.filter((n) => {
      const t = n.pubDate instanceof Date ? n.pubDate.getTime() : Date.parse(String(n.pubDate ?? ''));
      return !Number.isFinite(t) || t >= cutoff;
    }).map((n) => String(n.title ?? '').toLowerCase());
    this.hotspotBreaking.clear();
    for (const h of STATIC_DATA.hotspots) {
      const matches = recent.filter((title) => h.keywords.some((k) => wordIn(title, k))).length;
      if (matches > 0) this.hotspotBreaking.add(h.id);
      this.escalation.update(h.id, { matches, breaking: matches > 0, velocity: matches / 2 }, now);
    }
    this.render();
  }

  /** Flights and vessels whose presence near a hotspot counts toward its escalation. */
  updateMilitaryForEscalation(flights: GeoRecord[], vessels: GeoRecord[]): void { this.escalation.setMilitary(arr(flights), arr(vessels)); }

  /** Where the escalation reads instability scores (and, when given, converging events) from. */
  initEscalationGetters(getters: EscalationGetters): void {
    this.escalation.setGetters({ geoConvergence: (lat, lon, km) => convergenceNear(this.geoGrid, lat, lon, km, Date.now()), ...getters });
  }

  /** The live combined score of a hotspot, or null before its first update. */
  getHotspotDynamicScore(id: string): number | null { return this.escalation.get(id)?.combinedScore ?? null; }

  getHotspotLevels(): Record<string, string> { return { ...this.hotspotLevels }; }
  setHotspotLevels(levels: Record<string, string>): void { this.hotspotLevels = { ...(levels ?? {}) }; this.render(); }

  setRenderPaused(paused: boolean): void { this.paused = paused; }

  /** Follows the colour theme; the SVG map's own colours come from the page's style sheet. */
  setTheme(theme: Theme): void { this.controls?.drawLegend(theme); }

  /** What this map shows beyond its state, so a map built in its place (mode switch, rebuild) shows it too. */
  snapshot(): MapSnapshot {
    return {
      data: this.data, pending: this.pending, highlighted: this.pinned, hotspotBreaking: this.hotspotBreaking, hotspotLevels: this.hotspotLevels,
      newsFirstSeen: this.newsFirstSeen, escalation: this.escalation, geoGrid: this.geoGrid, news: this.news,
    };
  }

  adopt(s: MapSnapshot): void {
    if (this.destroyed) return;
    ({
      data: this.data, pending: this.pending, highlighted: this.pinned, hotspotBreaking: this.hotspotBreaking, hotspotLevels: this.hotspotLevels,
      newsFirstSeen: this.newsFirstSeen, escalation: this.escalation, geoGrid: this.geoGrid, news: this.news,
    } = s);
    this.popup.setCableActivity(this.data.cableAdvisories, this.data.repairShips);
    this.syncHighlighted();
    this.onDataAdopted();
  }

  protected onDataAdopted(): void { this.render(); }

  protected later(fn: () => void, ms: number): void {
    const id = setTimeout(() => {
      this.timers.delete(id);
      if (!this.destroyed) fn();
    }, ms);
    this.timers.add(id);
  }

  destroy(): void {
    this.destroyed = true;
    this.popup.hide();
    for (const id of this.timers) clearTimeout(id);
    this.timers.clear();
    this.controls?.destroy();
    this.controls = null;
  }
}

const arr = <T>(v: T[] | null | undefined): T[] => (Array.isArray(v) ? v : []);
const assetSets = (): Record<AssetType, Set<string>> => ({ pipeline: new Set(), cable: new Set(), datacenter: new Set(), base: new Set(), nuclear: new Set() });

function wordIn(text: string, word: string): boolean {
  const i = text.indexOf(word);
  if (i < 0) return false;
  const before = i === 0 ? '' : text[i - 1]!;
  const after = text[i + word.length] ?? '';
  return !/[\p{L}\p{N}]/u.test(before) && !/[\p{L}\p{N}]/u.test(after);
}
