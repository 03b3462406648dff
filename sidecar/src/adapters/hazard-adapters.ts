// The hazard, infrastructure, conflict and humanitarian adapters (and the public spending relay), registered
// together in registry.ts.
import { acledAdapter } from './acled';
import { aviationAdapter } from './aviation';
import { climateAdapter } from './climate';
import { cloudflareRadarAdapter } from './cloudflare-radar';
import { firmsAdapter } from './firms';
import { givingAdapter } from './giving';
import { gpsjamAdapter } from './gpsjam';
import { hdxHapiAdapter } from './hdx-hapi';
import { ngaMsiAdapter } from './nga-msi';
import { orefAdapter } from './oref';
import { populationExposureAdapter } from './population-exposure';
import { publicFeedsAdapter } from './public-feeds';
import type { AdapterFactory } from './registry';
import { statusPagesAdapter } from './status-pages';
import { techEventsAdapter } from './tech-events';
import { telegramAdapter } from './telegram';
import { temporalBaselineAdapter } from './temporal-baseline';
import { ucdpAdapter } from './ucdp';
import { unhcrAdapter } from './unhcr';
import { urlhausAdapter } from './urlhaus';
import { usaspendingAdapter } from './usaspending';

export const HAZARD_ADAPTERS: AdapterFactory[] = [
  firmsAdapter, cloudflareRadarAdapter, statusPagesAdapter, temporalBaselineAdapter, ngaMsiAdapter, urlhausAdapter,
  acledAdapter, ucdpAdapter, hdxHapiAdapter, unhcrAdapter, populationExposureAdapter, climateAdapter, aviationAdapter,
  gpsjamAdapter, orefAdapter, telegramAdapter, techEventsAdapter, givingAdapter, publicFeedsAdapter, usaspendingAdapter,
];
