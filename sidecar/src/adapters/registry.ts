// Provider adapters: one module per upstream, answering the API paths of its domain.
//
// Adding an adapter (replacing a path's 501 answer):
//   1. Create adapters/<upstream>.ts exporting an AdapterFactory. Inside, build a `Provider` (provider.ts) with
//      the base address's environment variable (default: the real public address), time-out, concurrency and
//      cache time-to-live; the Provider already caches, shares in-flight loads and guards the fetch.
//   2. Return `handlers` keyed by API path. A handler gets the route's checked request fields and returns the
//      answer body. On upstream trouble it returns the empty answer of the right shape with the flag readers
//      honour (`upstreamUnavailable`, `unavailable`, or `configured: false` when a key is missing); it never
//      throws for upstream data. Parse defensively: upstream JSON is untrusted.
//   3. Optionally expose `hydration` (bootstrap key → last cached answer) and `onSecretChange`.
//   4. Add the factory to ADAPTER_FACTORIES below; seismology.ts is a small complete example. The shared route
//      table (ui/services/api-routes.ts) supplies path, method and field checks; a path it does not list needs
//      an entry there first.
import type { FieldValues } from '../http/request-fields';
import type { RequestContext } from '../routes/types';
import type { SecretName } from '../local/secrets';
import type { Services } from '../services';
import { newsAdapter } from './news';
import { seismologyAdapter } from './seismology';
import { militaryAdapter } from './military';
import { riskScoresAdapter } from './risk-scores';
import { MARKETS_ECONOMY_ADAPTERS } from './markets-economy';
import { HAZARD_ADAPTERS } from './hazard-adapters';
import { modelRoutesAdapter } from '../llm/model-routes';
import { gdeltDocAdapter } from './gdelt-doc';
import { youtubeLiveAdapter } from './youtube-live';
import { positiveEventsAdapter } from './positive-events';
import { pizzintAdapter } from './pizzint';

export type AdapterHandler = (values: FieldValues, ctx: RequestContext) => Promise<unknown>;

export interface AdapterModule {
  name: string;
  handlers: Record<string, AdapterHandler>;
  /** Bootstrap hydration keys → the adapter's last cached answer (undefined when none yet). */
  hydration?: Record<string, () => unknown>;
  onSecretChange?(name: SecretName): void;
}

export type AdapterFactory = (services: Omit<Services, 'adapters' | 'adapterModules'>) => AdapterModule;

export const ADAPTER_FACTORIES: AdapterFactory[] = [
  newsAdapter,
  seismologyAdapter,
  militaryAdapter,
  riskScoresAdapter,
  ...MARKETS_ECONOMY_ADAPTERS,
  ...HAZARD_ADAPTERS,
  modelRoutesAdapter,
  gdeltDocAdapter,
  youtubeLiveAdapter,
  positiveEventsAdapter,
  pizzintAdapter,
];
