// Layers whose data ships with the interface as separate chunks (world happiness, species recoveries, clean
// energy installations): each chunk is loaded the first time its layer is on. Layers that have no data source
// yet are marked not ready when switched on without data, so the toggle says so instead of a blank map.
import { loadRenewableInstallations, loadSpeciesRecoveries, loadWorldHappiness } from './datasets/on-demand/on-demand';
import type { GeoRecord } from './map-data';
import type { MapLayerKey } from './map-config';

export interface OnDemandTarget {
  setHappinessScores(v: { scores?: Record<string, number>; source?: string; year?: number }): void;
  setSpeciesRecoveryZones(v: GeoRecord[]): void;
  setRenewableInstallations(v: GeoRecord[]): void;
  setLayerLoading(key: MapLayerKey, on: boolean): void;
  setLayerReady(key: MapLayerKey, hasData: boolean): void;
  hasLayerData(key: MapLayerKey): boolean;
}

type Loader = (target: OnDemandTarget) => Promise<number>;

export const BUNDLED_LOADERS: Partial<Record<MapLayerKey, Loader>> = {
  happiness: async (t) => { const h = await loadWorldHappiness(); t.setHappinessScores({ ...h, scores: { ...h.scores } }); return Object.keys(h.scores).length; },
  speciesRecovery: async (t) => { const s = await loadSpeciesRecoveries(); t.setSpeciesRecoveryZones(s.map((r) => ({ ...r }))); return s.length; },
  renewableInstallations: async (t) => { const r = await loadRenewableInstallations(); t.setRenewableInstallations(r.map((x) => ({ ...x }))); return r.length; },
};

/** Layers drawn from data that no service delivers yet. */
export const LAYERS_WITHOUT_SOURCE: ReadonlySet<MapLayerKey> = new Set(['positiveEvents', 'kindness']);

export class OnDemandLayers {
  private readonly started = new Set<MapLayerKey>();
  /** Record counts of the chunks loaded, to mark a layer switched on again ready at once. */
  private readonly loaded = new Map<MapLayerKey, number>();

  constructor(private readonly target: OnDemandTarget, private readonly loaders: Partial<Record<MapLayerKey, Loader>> = BUNDLED_LOADERS) {}

  /** A layer was switched on or off; loads its chunk once, or marks it not ready when nothing can feed it. */
  switched(key: MapLayerKey, on: boolean): void {
    if (!on) return;
    const load = Object.prototype.hasOwnProperty.call(this.loaders, key) ? this.loaders[key] : undefined;
    if (load) {
      const count = this.loaded.get(key);
      if (count !== undefined) this.target.setLayerReady(key, count > 0);
      if (this.started.has(key)) return;
      this.started.add(key);
      this.target.setLayerLoading(key, true);
      load(this.target).then((n) => { this.loaded.set(key, n); this.target.setLayerReady(key, n > 0); }, (error) => {
        this.started.delete(key); // the next switch-on tries again
        console.warn(`[Map] ${key} data failed to load:`, error);
        this.target.setLayerReady(key, false);
      });
    } else if (LAYERS_WITHOUT_SOURCE.has(key) && !this.target.hasLayerData(key)) {
      this.target.setLayerReady(key, false);
    }
  }
}
