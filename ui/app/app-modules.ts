// Where other subsystems plug into the shell. A module registers a factory here from its own registration
// file, and ui/app/plugins.ts imports that file (one import line per subsystem). The shell never needs to
// know a module before it exists: without a factory it uses a quiet stand-in.
//
//   registerPanelFactory(id, f)     a panel for one catalogue id (f gets the context and the localized title)
//   registerNewsPanelFactory(f)     the panel for a news category (the news panels); f(args) with args.id
//   registerMapFactory(f)           the map section's map: f(container, options, ctx) → MapHandle
//   registerAppModule(name, f)      one of the App's modules (dataLoader, refreshScheduler, countryIntel,
//                                   desktopUpdater, searchManager, statusPanel): f(ctx, callbacks) → module
import type { AppContext, MapHandle, RegionView, TimeRange } from './app-context';
import type { Panel } from './panel';
import type { LazyPanelLoader } from './lazy-panel';
import type { MapLayers } from './map-layer-defaults';

export interface LayoutCallbacks {
  openCountryStory(code: string, name: string): void;
  loadAllData(): Promise<void>;
  updateMonitorResults(): void;
  loadSecurityAdvisories(): Promise<void>;
}

export interface PanelFactoryArgs {
  ctx: AppContext;
  id: string;
  title: string;
  callbacks: LayoutCallbacks;
}

export type PanelFactory = (args: PanelFactoryArgs) => Panel | null;

export interface MapOptions {
  zoom: number;
  view: RegionView;
  layers: MapLayers;
  timeRange: TimeRange;
}

export type MapFactory = (container: HTMLElement, options: MapOptions, ctx: AppContext) => MapHandle;

/** The data loader as the App drives it (see data-loader.ts); every member is optional for the stand-in. */
export interface DataLoaderModule {
  loadAllData(): Promise<void>;
  /** Shows what the persistent cache holds from the last run, marked as stored, before any request. */
  showStoredData?(): Promise<void>;
  loadDataForLayer?(layer: string): Promise<void> | void;
  waitForAisData?(): void;
  syncDataFreshnessWithLayers?(): void;
  updateMonitorResults?(): void;
  loadSecurityAdvisories?(): Promise<void>;
  setupRefreshIntervals?(): void;
  /** Set by the App to the search manager's index refresh. */
  updateSearchIndex?: () => void;
  destroy(): void;
}

export interface RefreshSchedulerModule {
  flushStaleRefreshes?(): void;
  setHiddenSince?(time: number): void;
  destroy(): void;
}

export interface SearchManagerModule {
  init?(): void;
  updateSearchIndex?(): void;
  open?(): void;
  destroy(): void;
}

export interface CountryIntelModule {
  init?(): void;
  openCountryBriefByCode?(code: string, name?: string): void;
  openCountryStory?(code: string, name: string): void;
  destroy(): void;
}

export interface GenericModule {
  init?(): void | Promise<void>;
  destroy(): void;
  [member: string]: unknown;
}

export interface AppModuleFactories {
  refreshScheduler: (ctx: AppContext) => RefreshSchedulerModule;
  countryIntel: (ctx: AppContext) => CountryIntelModule;
  desktopUpdater: (ctx: AppContext) => GenericModule;
  dataLoader: (ctx: AppContext, callbacks: { renderCriticalBanner(postures: unknown[]): void }) => DataLoaderModule;
  searchManager: (ctx: AppContext, callbacks: { openCountryBriefByCode(code: string, name?: string): void }) => SearchManagerModule;
  /** The status panel of the header (sources and their freshness). */
  statusPanel: (ctx: AppContext, mount: HTMLElement) => GenericModule;
}

const panelFactories = new Map<string, PanelFactory>();
let newsPanelFactory: PanelFactory | null = null;
let mapFactory: MapFactory | null = null;
const moduleFactories: Partial<AppModuleFactories> = {};

export function registerPanelFactory(id: string, factory: PanelFactory): void {
  panelFactories.set(id, factory);
}

export function getPanelFactory(id: string): PanelFactory | undefined {
  return panelFactories.get(id);
}

const lazyPanelLoaders = new Map<string, LazyPanelLoader>();

/**
 * A panel whose module is loaded when the panel first comes into view (see lazy-panel.ts): `load` imports the
 * module and builds the panel. A panel registered both ways is built eagerly.
 */
export function registerLazyPanelFactory(id: string, load: LazyPanelLoader): void {
  lazyPanelLoaders.set(id, load);
}

export function getLazyPanelLoader(id: string): LazyPanelLoader | undefined {
  return lazyPanelLoaders.get(id);
}

export function registerNewsPanelFactory(factory: PanelFactory): void {
  newsPanelFactory = factory;
}

export function getNewsPanelFactory(): PanelFactory | null {
  return newsPanelFactory;
}

export function registerMapFactory(factory: MapFactory): void {
  mapFactory = factory;
}

export function getMapFactory(): MapFactory | null {
  return mapFactory;
}

export function registerAppModule<K extends keyof AppModuleFactories>(name: K, factory: AppModuleFactories[K]): void {
  moduleFactories[name] = factory;
}

export function getAppModuleFactory<K extends keyof AppModuleFactories>(name: K): AppModuleFactories[K] | undefined {
  return moduleFactories[name];
}
