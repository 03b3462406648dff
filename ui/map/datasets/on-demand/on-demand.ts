// The datasets fetched the first time they are needed, each its own chunk; a module is loaded once and
// every later caller gets the same promise.
import type { RenewableInstallation } from './renewable-installations';
import type { SpeciesRecovery } from './species-recoveries';
import type { WorldHappiness } from './world-happiness';

let orefModule: Promise<typeof import('./oref-locations')> | null = null;
let renewables: Promise<readonly RenewableInstallation[]> | null = null;
let species: Promise<readonly SpeciesRecovery[]> | null = null;
let happiness: Promise<WorldHappiness> | null = null;

/** The place-name lookups; a failed load is forgotten so the next call retries. */
export function loadOrefLocations(): Promise<typeof import('./oref-locations')> {
  orefModule ??= import('./oref-locations').catch((error) => { orefModule = null; throw error; });
  return orefModule;
}

export function loadRenewableInstallations(): Promise<readonly RenewableInstallation[]> {
  renewables ??= import('./renewable-installations').then((m) => m.default).catch((error) => { renewables = null; throw error; });
  return renewables;
}

export function loadSpeciesRecoveries(): Promise<readonly SpeciesRecovery[]> {
  species ??= import('./species-recoveries').then((m) => m.default).catch((error) => { species = null; throw error; });
  return species;
}

export function loadWorldHappiness(): Promise<WorldHappiness> {
  happiness ??= import('./world-happiness').then((m) => m.default).catch((error) => { happiness = null; throw error; });
  return happiness;
}
