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
import { popupForLayer, type PopupRequest } from './popups/popup-kinds';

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
}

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
  setEarthquakes(v: GeoRecord[]): void { this.setData('earthquakes', arr(v)); }
  setWeatherAlerts(v: GeoRecord[]): void { this.setData('weatherAlerts', arr(v)); }
  setOutages(v: GeoRecord[]): void { this.setData('outages', arr(v)); }
  setAisData(disruptions: GeoRecord[], density: GeoRecord[]): void { this.data.aisDensity = arr(density); this.setData('aisDisruptions', arr(disruptions)); }
  setCableActivity(advisories: GeoRecord[], repairShips: GeoRecord[]): void { this.data.repairShips = arr(repairShips); this.setData('cableAdvisories', arr(advisories)); }
  setCableHealth(byCableId: Record<string, { status?: string }>): void { this.setData('cableHealth', { ...(byCableId ?? {}) }); }
  setProtests(v: GeoRecord[]): void { this.setData('protests', arr(v)); }
  setFlightDelays(v: GeoRecord[]): void { this.setData('flightDelays', arr(v)); }
  setMilitaryFlights(flights: GeoRecord[], clusters: GeoRecord[] = []): void { this.data.militaryFlightClusters = arr(clusters); this.setData('militaryFlights', arr(flights)); }
  setMilitaryVessels(vessels: GeoRecord[], clusters: GeoRecord[] = []): void { this.data.militaryVesselClusters = arr(clusters); this.setData('militaryVessels', arr(vessels)); }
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
  setHappinessScores(v: { scores?: Record<string, number> } | Record<string, number>): void {
    const scores = (v && typeof v === 'object' && 'scores' in v ? v.scores : v) as Record<string, number> | undefined;
    this.setData('happinessScores', { ...(scores ?? {}) });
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
    const target = popupForLayer(layerId, object);
    if (!target) return false;
    this.showPopup({ ...target, x, y });
    return true;
  }

  private openPopupAtCentre(request: Omit<PopupRequest, 'x' | 'y'>): void {
    this.showPopup({ ...request, x: this.container.clientWidth / 2, y: this.container.clientHeight / 2 });
  }

  private showPopup(request: PopupRequest): void {
    const level = request.type === 'hotspot' ? this.hotspotLevels[String(request.data.id)] : undefined;
    this.popup.show(level ? { ...request, level } : request);
  }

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

  // --- hotspots: breaking news by keyword over the last two hours ---
  updateHotspotActivity(news: { title?: string; pubDate?: unknown }[]): void {
    const cutoff = Date.now() - 2 * 3_600_000;
    const recent = arr(news).filter((n) => {
      const t = n.pubDate instanceof Date ? n.pubDate.getTime() : Date.parse(String(n.pubDate ?? ''));
      return !Number.isFinite(t) || t >= cutoff;
    }).map((n) => String(n.title ?? '').toLowerCase());
    this.hotspotBreaking.clear();
    for (const h of STATIC_DATA.hotspots) {
      if (recent.some((title) => h.keywords.some((k) => wordIn(title, k)))) this.hotspotBreaking.add(h.id);
    }
    this.render();
  }
  getHotspotLevels(): Record<string, string> { return { ...this.hotspotLevels }; }
  setHotspotLevels(levels: Record<string, string>): void { this.hotspotLevels = { ...(levels ?? {}) }; this.render(); }

  setRenderPaused(paused: boolean): void { this.paused = paused; }

  /** Follows the colour theme; the SVG map's own colours come from the page's style sheet. */
  setTheme(theme: Theme): void { this.controls?.drawLegend(theme); }

  /** What this map shows beyond its state, so a map built in its place (mode switch, rebuild) shows it too. */
  snapshot(): MapSnapshot {
    return { data: this.data, pending: this.pending, highlighted: this.pinned, hotspotBreaking: this.hotspotBreaking, hotspotLevels: this.hotspotLevels, newsFirstSeen: this.newsFirstSeen };
  }

  adopt(s: MapSnapshot): void {
    if (this.destroyed) return;
    ({ data: this.data, pending: this.pending, highlighted: this.pinned, hotspotBreaking: this.hotspotBreaking, hotspotLevels: this.hotspotLevels, newsFirstSeen: this.newsFirstSeen } = s);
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
