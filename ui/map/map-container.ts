// The one object the rest of the interface talks to: it picks the WebGL map or the SVG map and forwards
// every call to the active one. Calls only the WebGL map supports do nothing on the SVG map.
import 'maplibre-gl/dist/maplibre-gl.css';
import './map.css';
import type { Variant } from '../app/variant';
import { h } from '../app/dom';
import { t } from '../i18n';
// The engines are chunks of their own (MapLibre and deck.gl are most of the interface's code): they download
// while the dashboard starts and run after its first paint.
import type { DeckGLMap } from './deckgl-map';
import type { SvgMap } from './svg-map';
import { PendingMap } from './pending-map';
import { afterNextPaint } from '../app/paint-timing';
import { supportsWebGL } from '../app/webgl-support';
import type { MapBase, CountryClick, LayerChangeSource, AssetType } from './map-base';
import type { Theme } from './deck-layers';
import type { GeoRecord, PendingDatasets } from './map-data';
import type { EscalationGetters } from './hotspot-escalation';
import { OnDemandLayers } from './on-demand-layers';
import { VARIANT_TOGGLES } from './layer-registry';
import { shouldUseWebGL, type BasemapConfig, type MapLayerKey, type MapLayers, type MapState, type RegionView, type TimeRange } from './map-config';

export interface MapContainerOptions {
  variant: Variant;
  theme?: Theme;
  basemap?: BasemapConfig;
  /** Forces a mode (tests, settings); otherwise chosen from the device. */
  mode?: 'webgl' | 'svg';
}

type Engines = { DeckGLMap: typeof DeckGLMap; SvgMap: typeof SvgMap };
let enginesLoad: Promise<Engines> | null = null;
/** Both engines, loaded once; a failed load is tried again by the next map. */
function loadEngines(): Promise<Engines> {
  enginesLoad ??= Promise.all([import('./deckgl-map'), import('./svg-map')])
    .then(([deck, svg]) => ({ DeckGLMap: deck.DeckGLMap, SvgMap: svg.SvgMap }))
    .catch((error) => { enginesLoad = null; throw error; });
  return enginesLoad;
}

/** The last status the loader gave a layer's toggle, replayed into every map that takes over. */
type ToggleStatus = { loading: boolean } | { ready: boolean };

const currentTheme = (): Theme => (document.documentElement.dataset.theme === 'light' ? 'light' : 'dark');

type Cb<T extends unknown[]> = ((...args: T) => void) | null;

export class MapContainer {
  private active: MapBase;
  private deckMode: boolean;
  private readonly mobile: boolean;
  private readonly cbs: {
    layer: Cb<[MapLayerKey, boolean, LayerChangeSource]>; state: Array<(s: MapState) => void>; time: Cb<[TimeRange]>;
    country: Cb<[CountryClick]>; hotspot: Cb<[unknown]>; popupClosed: Cb<[]>;
  } = { layer: null, state: [], time: null, country: null, hotspot: null, popupClosed: null };
  private readonly themeListener = () => this.rebuildForTheme();
  private countryHighlight = '';
  private paused = false;
  private webglChoice: boolean | null = null;
  private readonly hiddenToggles = new Set<MapLayerKey>();
  private readonly toggleStatus = new Map<MapLayerKey, ToggleStatus>();
  private engines: Engines | null = null;
  private destroyed = false;
  private readonly onDemandLayers = new OnDemandLayers(this);
  /** Only layers this variant can show load their data. */
  private readonly onDemand = {
    switched: (key: MapLayerKey, on: boolean) => { if (VARIANT_TOGGLES[this.options.variant]?.includes(key)) this.onDemandLayers.switched(key, on); },
  };

  constructor(private readonly container: HTMLElement, private initial: Partial<MapState> & { layers: MapLayers }, private readonly options: MapContainerOptions) {
    this.mobile = window.innerWidth <= 768;
    this.deckMode = false;
    // Until the engine runs, a stand-in keeps every call and hands it over.
    this.active = new PendingMap(container, initial, { variant: options.variant, theme: options.theme ?? currentTheme() });
    this.wire(this.active);
    window.addEventListener('theme-changed', this.themeListener);
    for (const [key, on] of Object.entries(initial.layers) as [MapLayerKey, boolean][]) if (on) this.onDemand.switched(key, true);
    // The engines' megabytes are parsed only after the dashboard's frame has been drawn.
    afterNextPaint().then(() => (this.destroyed ? null : loadEngines())).then(async (engines) => {
      if (!engines || this.destroyed) return;
      this.engines = engines;
      // the parsed engine starts after the next paint as well (or half a second on, in a page that draws no frames)
      await afterNextPaint();
      this.startEngine();
    }, (error) => {
      console.error('[MapContainer] Map engine failed to load:', error);
      if (this.destroyed) return;
      container.replaceChildren(h('div', { className: 'map-load-failed', role: 'alert' }, t('components.deckgl.engineLoadFailed')));
    });
  }

  /**
   * Whether the WebGL map is used. Asked only when the engine starts: the probe creates a WebGL context, which
   * can take long enough to hold up the first paint.
   */
  private get webgl(): boolean {
    if (this.webglChoice === null) {
      const nav = navigator as Navigator & { deviceMemory?: number };
      this.webglChoice = this.options.mode
        ? this.options.mode === 'webgl'
        : shouldUseWebGL({ hasWebGL2: supportsWebGL(['webgl2']), width: window.innerWidth, deviceMemory: nav.deviceMemory });
    }
    return this.webglChoice;
  }

  /** Replaces the stand-in with the engine, handing over everything the stand-in was given. */
  private startEngine(): void {
    const pending = this.active;
    if (!(pending instanceof PendingMap) || !this.engines || this.destroyed) return;
    const { camera, fitCode } = pending;
    this.replaceActive(() => (this.webgl ? this.tryDeck(camera ?? undefined) ?? this.makeSvg('fallback') : this.makeSvg('mobile')));
    if (camera && !this.deckMode) this.active.setCenter(camera.lat, camera.lon, camera.zoom);
    if (fitCode) this.active.fitCountry(fitCode);
  }

  /**
   * Puts the map that `create` builds in place of the active one, which it starts from: state, data,
   * highlights, toggle states and callbacks carry over.
   */
  private replaceActive(create: () => MapBase): void {
    const snapshot = this.active.snapshot();
    this.initial = this.active.getState();
    this.active.destroy();
    this.active = create();
    this.active.setRenderPaused(this.paused);
    this.active.adopt(snapshot);
    for (const key of this.hiddenToggles) this.active.hideLayerToggle(key);
    for (const [key, status] of this.toggleStatus) {
      if ('loading' in status) this.active.setLayerLoading(key, status.loading);
      else this.active.setLayerReady(key, status.ready);
    }
    if (this.countryHighlight) this.deck?.highlightCountry(this.countryHighlight);
  }

  private tryDeck(camera?: { lat: number; lon: number; zoom: number }): MapBase | null {
    try {
      const map = new this.engines!.DeckGLMap(this.container, this.initial, {
        variant: this.options.variant, theme: this.options.theme ?? currentTheme(), basemap: this.options.basemap, camera,
        onContextRestored: () => this.rebuildDeck(),
      });
      this.deckMode = true;
      this.wire(map);
      return map;
    } catch (error) {
      console.warn('[MapContainer] WebGL map failed to start:', error);
      this.container.textContent = '';
      this.container.classList.remove('deckgl-mode');
      return null;
    }
  }

  private makeSvg(reason: 'fallback' | 'mobile'): MapBase {
    console.log(`[MapContainer] Initializing SVG map (${reason === 'fallback' ? 'DeckGL fallback mode' : 'mobile/fallback mode'})`);
    this.deckMode = false;
    const map = new this.engines!.SvgMap(this.container, this.initial, { variant: this.options.variant, theme: this.options.theme ?? currentTheme() });
    this.wire(map);
    return map;
  }

  /**
   * After a lost WebGL context comes back, a fresh WebGL map (new canvas and context) takes over where the
   * old one was, with its state, data, highlights and callbacks; if that fails the SVG map does.
   */
  private rebuildDeck(): void {
    const { center, zoom } = this.active.getState();
    const camera = center ? { lat: center.lat, lon: center.lon, zoom } : undefined;
    this.replaceActive(() => this.tryDeck(camera) ?? this.makeSvg('fallback'));
    this.container.dataset.contextRestored = String(Number(this.container.dataset.contextRestored ?? 0) + 1);
  }

  /** The basemap follows the colour theme live; data, state and callbacks stay with the map. */
  private rebuildForTheme(): void {
    this.active.setTheme(currentTheme());
  }

  private wire(map: MapBase): void {
    map.setOnLayerChange((k, on, src) => { this.onDemand.switched(k, on); this.cbs.layer?.(k, on, src); });
    map.onStateChanged((s) => { for (const cb of this.cbs.state) cb(s); });
    map.onTimeRangeChanged((r) => this.cbs.time?.(r));
    map.onCountryClicked((c) => this.cbs.country?.(c));
    map.onHotspotClicked((hs) => this.cbs.hotspot?.(hs));
    map.onPopupClosed(() => this.cbs.popupClosed?.());
  }

  private get deck(): DeckGLMap | null { return this.deckMode ? (this.active as DeckGLMap) : null; }
  /** Where WebGL-only data goes: the WebGL map, or the stand-in that hands it to the map taking over. */
  private get deckData(): MapBase | null {
    return this.deckMode || this.active instanceof PendingMap ? this.active : null;
  }

  // view and state
  render(): void { this.active.render(); }
  setView(view: RegionView): void { this.active.setView(view); }
  setZoom(zoom: number): void { this.active.setZoom(zoom); }
  setCenter(lat: number, lon: number, zoom?: number): void { this.active.setCenter(lat, lon, zoom); }
  getCenter(): { lat: number; lon: number } | null { return this.active.getCenter(); }
  setTimeRange(range: TimeRange): void { this.active.setTimeRange(range); }
  getTimeRange(): TimeRange { return this.active.getTimeRange?.() ?? '7d'; }
  setLayers(layers: Partial<MapLayers>): void {
    this.active.setLayers(layers);
    for (const [key, on] of Object.entries(layers) as [MapLayerKey, boolean][]) this.onDemand.switched(key, !!on);
  }
  getState(): MapState & { center: { lat: number; lon: number } | null } { return this.active.getState(); }
  fitCountry(code: string): void { this.active.fitCountry(code); }

  // dynamic data for both maps
  setEarthquakes(v: GeoRecord[]): void { this.active.setEarthquakes(v); }
  setWeatherAlerts(v: GeoRecord[]): void { this.active.setWeatherAlerts(v); }
  setOutages(v: GeoRecord[]): void { this.active.setOutages(v); }
  setAisData(disruptions: GeoRecord[], density: GeoRecord[]): void { this.active.setAisData(disruptions, density); }
  setCableActivity(advisories: GeoRecord[], ships: GeoRecord[]): void { this.active.setCableActivity(advisories, ships); }
  setCableHealth(byId: Record<string, { status?: string }>): void { this.active.setCableHealth(byId); }
  setProtests(v: GeoRecord[]): void { this.active.setProtests(v); }
  setFlightDelays(v: GeoRecord[]): void { this.active.setFlightDelays(v); }
  setMilitaryFlights(f: GeoRecord[], c?: GeoRecord[]): void { this.active.setMilitaryFlights(f, c); }
  setMilitaryVessels(v: GeoRecord[], c?: GeoRecord[]): void { this.active.setMilitaryVessels(v, c); }
  setNaturalEvents(v: GeoRecord[]): void { this.active.setNaturalEvents(v); }
  setFires(v: GeoRecord[]): void { this.active.setFires(v); }
  setTechEvents(v: GeoRecord[]): void { this.active.setTechEvents(v); }
  setCyberThreats(v: GeoRecord[]): void { this.active.setCyberThreats(v); }
  setIranEvents(v: GeoRecord[]): void { this.active.setIranEvents(v); }
  setNewsLocations(v: GeoRecord[]): void { this.active.setNewsLocations(v); }
  setStaticDataset(key: keyof PendingDatasets, v: GeoRecord[]): void { this.active.setStaticDataset(key, v); }

  // dynamic data, WebGL map only
  setUcdpEvents(v: GeoRecord[]): void { this.deckData?.setUcdpEvents(v); }
  setDisplacementFlows(v: GeoRecord[]): void { this.deckData?.setDisplacementFlows(v); }
  setClimateAnomalies(v: GeoRecord[]): void { this.deckData?.setClimateAnomalies(v); }
  setGpsJamming(v: GeoRecord[]): void { this.deckData?.setGpsJamming(v); }
  setPositiveEvents(v: GeoRecord[]): void { this.deckData?.setPositiveEvents(v); if (v?.length) this.setLayerReady('positiveEvents', true); }
  setKindnessData(v: GeoRecord[]): void { this.deckData?.setKindnessData(v); if (v?.length) this.setLayerReady('kindness', true); }
  /** Whether the map holds anything to draw for a layer fed from outside. */
  hasLayerData(key: MapLayerKey): boolean { return this.active.hasLayerData(key); }
  setHappinessScores(v: Record<string, number> | { scores?: Record<string, number> }): void { this.deckData?.setHappinessScores(v); }
  setSpeciesRecoveryZones(v: GeoRecord[]): void { this.deckData?.setSpeciesRecoveryZones(v); }
  setRenewableInstallations(v: GeoRecord[]): void { this.deckData?.setRenewableInstallations(v); }

  // hotspots
  updateHotspotActivity(news: { title?: string; pubDate?: unknown; source?: string; link?: string }[]): void { this.active.updateHotspotActivity(news); }
  updateMilitaryForEscalation(flights: GeoRecord[], vessels: GeoRecord[]): void { this.active.updateMilitaryForEscalation(flights, vessels); }
  getHotspotDynamicScore(id: string): number | null { return this.active.getHotspotDynamicScore(id); }
  initEscalationGetters(getters: EscalationGetters): void { this.active.initEscalationGetters(getters); }
  getHotspotLevels(): Record<string, string> { return this.active.getHotspotLevels(); }
  setHotspotLevels(levels: Record<string, string>): void { this.active.setHotspotLevels(levels); }

  // emphasis
  highlightAssets(assets: { type: AssetType; id: string }[] | null): void { this.active.highlightAssets(assets); }
  flashAssets(type: AssetType, ids: string[]): void { this.deckData?.flashAssets(type, ids); }
  flashLocation(lat: number, lon: number, ms = 2000): void { this.active.flashLocation(lat, lon, ms); }
  triggerPipelineClick(id: string): void { this.active.triggerPipelineClick(id); }
  triggerCableClick(id: string): void { this.active.triggerCableClick(id); }
  triggerDatacenterClick(id: string): void { this.active.triggerDatacenterClick(id); }
  triggerBaseClick(id: string): void { this.active.triggerBaseClick(id); }
  triggerNuclearClick(id: string): void { this.active.triggerNuclearClick(id); }
  triggerIrradiatorClick(id: string): void { this.active.triggerIrradiatorClick(id); }
  triggerConflictClick(id: string): void { this.active.triggerConflictClick(id); }
  triggerHotspotClick(id: string): void { this.active.triggerHotspotClick(id); }

  // toggles as the loader sees them
  enableLayer(key: MapLayerKey): void { this.active.enableLayer(key); }
  toggleLayer(key: MapLayerKey): void { this.active.toggleLayer(key); }
  hideLayerToggle(key: MapLayerKey): void { this.hiddenToggles.add(key); this.active.hideLayerToggle(key); }
  setLayerLoading(key: MapLayerKey, on: boolean): void { this.toggleStatus.set(key, { loading: on }); this.active.setLayerLoading(key, on); }
  setLayerReady(key: MapLayerKey, hasData: boolean): void { this.toggleStatus.set(key, { ready: hasData }); this.active.setLayerReady(key, hasData); }

  // WebGL only
  highlightCountry(code: string): void { this.countryHighlight = code; this.deck?.highlightCountry(code); }
  clearCountryHighlight(): void { this.countryHighlight = ''; this.deck?.clearCountryHighlight(); }
  setRenderPaused(paused: boolean): void { this.paused = paused; this.active.setRenderPaused(paused); }

  // callbacks
  setOnLayerChange(cb: (key: MapLayerKey, on: boolean, source: LayerChangeSource) => void): void { this.cbs.layer = cb; }
  onStateChanged(cb: (s: MapState) => void): void { this.cbs.state.push(cb); }
  /** Same as onStateChanged; the shell's URL sync calls it by this name. */
  onStateChange(cb: (s: MapState) => void): void { this.onStateChanged(cb); }
  onTimeRangeChanged(cb: (r: TimeRange) => void): void { this.cbs.time = cb; }
  onCountryClicked(cb: (c: CountryClick) => void): void { this.cbs.country = cb; }
  onHotspotClicked(cb: (h: unknown) => void): void { this.cbs.hotspot = cb; }
  /** Called whenever the map's open pop-up closes. */
  onPopupClosed(cb: () => void): void { this.cbs.popupClosed = cb; }

  /** The WebGL map is in use, or is the one starting. */
  isDeckGLMode(): boolean { return this.deckMode || (this.webgl && this.active instanceof PendingMap); }
  isMobileMode(): boolean { return this.mobile; }

  destroy(): void {
    window.removeEventListener('theme-changed', this.themeListener);
    this.destroyed = true;
    this.active.destroy();
  }
}
