// The application state record: created by the App constructor and handed by reference to every module.
// Domain record types belong to their own modules; the shapes here are the fields the shell itself reads
// (exports, snapshots), open to the full records those modules put in.
import type { Panel } from './panel';
import type { PanelSettings } from './panel-catalogue';
import type { MapLayers } from './map-layer-defaults';
import type { UrlState } from './url-state';

export interface NewsItemLike {
  source: string;
  title: string;
  link: string;
  pubDate?: Date | string | number | null;
  isAlert?: boolean;
  [field: string]: unknown;
}

export interface ClusteredEventLike {
  id?: string;
  primaryTitle: string;
  primarySource: string;
  primaryLink: string;
  lastUpdated?: Date | string | number | null;
  isAlert?: boolean;
  [field: string]: unknown;
}

export interface MarketQuoteLike {
  symbol: string;
  name?: string;
  price?: number | null;
  change?: number | null;
  [field: string]: unknown;
}

export interface PredictionMarketLike {
  title: string;
  yesPrice?: number | null;
  volume?: number | null;
  [field: string]: unknown;
}

export interface KeywordMonitor {
  id: string;
  keywords: string[];
  color?: string;
  [field: string]: unknown;
}

export type TimeRange = '1h' | '6h' | '24h' | '48h' | '7d' | 'all';
export type RegionView = 'global' | 'america' | 'mena' | 'eu' | 'asia' | 'latam' | 'africa' | 'oceania';

/** Anything the shell creates and later destroys (modals, badges, controllers). */
export interface Component {
  destroy?(): void;
  [member: string]: unknown;
}

/** The map section's container as the shell uses it; the map module supplies the real object. */
export interface MapHandle {
  render?(): void;
  destroy?(): void;
  setView?(view: RegionView): void;
  setCenter?(lat: number, lon: number, zoom?: number): void;
  setZoom?(zoom: number): void;
  getState?(): { zoom: number; view?: RegionView; timeRange?: TimeRange; center?: { lat: number; lon: number } | null };
  [member: string]: unknown;
}

export interface AppContext {
  map: MapHandle | null;
  isMobile: boolean;
  isDesktopApp: boolean;
  container: HTMLElement;
  panels: Record<string, Panel>;
  newsPanels: Record<string, Panel>;
  panelSettings: PanelSettings;
  mapLayers: MapLayers;
  allNews: NewsItemLike[];
  newsByCategory: Record<string, NewsItemLike[]>;
  latestMarkets: MarketQuoteLike[];
  latestPredictions: PredictionMarketLike[];
  latestClusters: ClusteredEventLike[];
  intelligenceCache: Record<string, unknown>;
  cyberThreatsCache: unknown;
  disabledSources: Set<string>;
  currentTimeRange: TimeRange;
  inFlight: Set<string>;
  seenGeoAlerts: Set<string>;
  monitors: KeywordMonitor[];
  signalModal: Component | null;
  statusPanel: Component | null;
  searchModal: Component | null;
  findingsBadge: Component | null;
  breakingBanner: Component | null;
  playbackControl: Component | null;
  exportPanel: Component | null;
  unifiedSettings: Component | null;
  mobileWarningModal: Component | null;
  pizzintIndicator: Component | null;
  countryBriefPage: Component | null;
  countryTimeline: Component | null;
  positivePanel: Panel | null;
  countersPanel: Panel | null;
  progressPanel: Panel | null;
  breakthroughsPanel: Panel | null;
  heroPanel: Panel | null;
  digestPanel: Panel | null;
  speciesPanel: Panel | null;
  renewablePanel: Panel | null;
  tvMode: Component | null;
  happyAllItems: NewsItemLike[];
  isDestroyed: boolean;
  isPlaybackMode: boolean;
  isIdle: boolean;
  initialLoadComplete: boolean;
  resolvedLocation: RegionView;
  initialUrlState: UrlState;
  readonly PANEL_ORDER_KEY: 'panel-order';
  readonly PANEL_SPANS_KEY: 'orvane-panel-spans';
}

/** Every module the App creates: built with the context, destroyed in reverse creation order. */
export interface AppModule {
  init?(): void | Promise<void>;
  destroy(): void;
}
