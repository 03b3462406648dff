// What each curated dataset must hold (sizes, tallies by type and status, fields present on part of the
// records, allowed values), read by the dataset tests. A dataset not listed here is not yet complete.
import { MONITORED_AIRPORTS } from './airports';
import { APT_GROUPS } from './apt-groups';
import { CONFLICT_ZONES } from './conflict-zones';
import { MINERAL_PROJECTS } from './critical-minerals';
import { ECONOMIC_CENTERS } from './economic-centers';
import { GAMMA_IRRADIATORS } from './gamma-irradiators';
import { INTEL_HOTSPOTS } from './intel-hotspots';
import { MILITARY_BASES_MAIN } from './military-bases';
import { NUCLEAR_SITES } from './nuclear-sites';
import { PIPELINES } from './pipelines';
import { PORTS } from './ports';
import { SPACEPORTS } from './spaceports';
import { STRATEGIC_WATERWAYS } from './strategic-waterways';
import { TRADE_ROUTES } from './trade-routes';
import { UNDERSEA_CABLES } from './undersea-cables';
import { CENTRAL_BANKS, COMMODITY_HUBS, FINANCIAL_CENTERS, STOCK_EXCHANGES } from './finance';
import { GULF_INVESTMENTS } from './gulf-investments';
import RENEWABLES from './on-demand/renewable-installations';
import SPECIES from './on-demand/species-recoveries';
import { CLOUD_REGIONS, STARTUP_HUBS } from './tech';
import { ACCELERATORS } from './accelerators';
import { TECH_HQS } from './tech-hqs';
import { AI_DATACENTERS } from './ai-datacenters';
import { AI_COMPANY_OFFICES, AI_RESEARCH_LABS, STARTUP_ECOSYSTEMS } from './tech-search';

type Pos = [number, number];

export interface DatasetExpectation {
  name: string;
  records: readonly object[];
  count: number;
  idField?: string;
  idPattern?: RegExp;
  tallies?: Record<string, Record<string, number>>;
  present?: Record<string, number>;
  allowed?: Record<string, readonly unknown[]>;
  positions?: (r: any) => Pos[];
  routes?: (r: any) => Pos[][];
}

const latLon = (r: { lat: number; lon: number }): Pos[] => [[r.lon, r.lat]];

export const AIRPORTS_EXPECTED = 107;

export const DATASET_EXPECTATIONS: DatasetExpectation[] = [
  {
    name: 'military bases (main list)', records: MILITARY_BASES_MAIN, count: 210, positions: latLon,
    tallies: {
      type: { 'us-nato': 112, uk: 38, russia: 17, india: 13, france: 12, china: 8, italy: 5, uae: 4, japan: 1 },
      status: { active: 201, controversial: 5, planned: 4 },
    },
  },
  {
    name: 'intel hotspots', records: INTEL_HOTSPOTS, count: 28, positions: latLon,
    present: { location: 26, escalationScore: 12, escalationTrend: 12, history: 12, whyItMatters: 12 },
    allowed: { escalationScore: [1, 2, 3, 4, 5], escalationTrend: ['escalating', 'stable', 'de-escalating'] },
  },
  {
    name: 'conflict zones', records: CONFLICT_ZONES, count: 6, tallies: { intensity: { high: 5, medium: 1 } },
    positions: (r) => [r.center], routes: (r) => [r.coords],
  },
  { name: 'strategic waterways', records: STRATEGIC_WATERWAYS, count: 9, positions: latLon },
  { name: 'APT groups', records: APT_GROUPS, count: 4, positions: latLon },
  {
    name: 'undersea cables', records: UNDERSEA_CABLES, count: 18, routes: (r) => [r.points],
    positions: (r) => r.landingPoints.map((l: { lat: number; lon: number }) => [l.lon, l.lat]),
  },
  {
    name: 'pipelines', records: PIPELINES, count: 88, routes: (r) => [r.points],
    tallies: { type: { oil: 47, gas: 41 }, status: { operating: 88 } },
  },
  {
    name: 'ports', records: PORTS, count: 62, positions: latLon, present: { rank: 22 },
    tallies: { type: { container: 26, mixed: 23, oil: 5, naval: 5, lng: 2, bulk: 1 } },
  },
  {
    name: 'trade routes', records: TRADE_ROUTES, count: 19, idPattern: /^[a-z0-9-]+$/,
    tallies: { status: { active: 19 } }, allowed: { category: ['container', 'energy', 'bulk'] },
  },
  {
    name: 'nuclear sites', records: NUCLEAR_SITES, count: 123, positions: latLon,
    tallies: { type: { plant: 107, weapons: 8, enrichment: 8 }, status: { active: 113, inactive: 9, contested: 1 } },
  },
  { name: 'gamma irradiators', records: GAMMA_IRRADIATORS, count: 124, positions: latLon, idPattern: /^gi-\d{3}$/ },
  { name: 'spaceports', records: SPACEPORTS, count: 12, positions: latLon, tallies: { status: { active: 12 } } },
  { name: 'critical minerals', records: MINERAL_PROJECTS, count: 11, positions: latLon, tallies: { status: { producing: 11 } } },
  {
    name: 'economic centres', records: ECONOMIC_CENTERS, count: 41, positions: latLon, present: { marketHours: 20 },
    tallies: { type: { exchange: 29, 'central-bank': 9, 'financial-hub': 3 } },
  },
  {
    name: 'airports', records: MONITORED_AIRPORTS, count: AIRPORTS_EXPECTED, positions: latLon, idField: 'iata', idPattern: /^[A-Z]{3}$/,
    tallies: { region: { americas: 22, europe: 18, apac: 20, mena: 36, africa: 11 } },
  },
  {
    name: 'stock exchanges', records: STOCK_EXCHANGES, count: 29, positions: latLon, present: { marketCap: 25 },
    tallies: { tier: { mega: 5, major: 12, emerging: 12 } },
  },
  {
    name: 'financial centres', records: FINANCIAL_CENTERS, count: 19, positions: latLon, present: { gfciRank: 16 },
    tallies: { type: { global: 5, regional: 10, offshore: 4 } },
  },
  {
    name: 'central banks', records: CENTRAL_BANKS, count: 14, positions: latLon, present: { currency: 12 },
    tallies: { type: { major: 9, supranational: 3, regional: 2 } },
  },
  {
    name: 'commodity hubs', records: COMMODITY_HUBS, count: 10, positions: latLon,
    tallies: { type: { exchange: 8, port: 1, refinery: 1 } },
  },
  {
    name: 'Gulf investments', records: GULF_INVESTMENTS, count: 42, positions: latLon,
    present: { investmentUSD: 39, sourceUrl: 1 },
    tallies: {
      investingCountry: { UAE: 26, SA: 16 },
      sector: { energy: 17, ports: 16, manufacturing: 4, telecoms: 2, mining: 1, datacenters: 1, railways: 1 },
      status: { operational: 35, 'under-construction': 5, announced: 2 },
    },
  },
  {
    name: 'renewable installations', records: RENEWABLES, count: 92, positions: latLon,
    tallies: { type: { wind: 34, solar: 33, hydro: 15, geothermal: 10 }, status: { operational: 88, under_construction: 4 } },
  },
  {
    name: 'species recoveries', records: SPECIES, count: 10, positions: (r) => [[r.recoveryZone.lon, r.recoveryZone.lat]],
    tallies: { recoveryStatus: { recovered: 5, recovering: 5 } },
  },
  {
    name: 'startup hubs', records: STARTUP_HUBS, count: 32, positions: latLon, present: { unicorns: 19, description: 5 },
    tallies: { tier: { mega: 5, major: 13, emerging: 14 } },
  },
  {
    name: 'cloud regions', records: CLOUD_REGIONS, count: 26, positions: latLon, present: { zones: 22 },
    tallies: { provider: { aws: 10, gcp: 7, azure: 6, cloudflare: 3 } },
  },
  {
    name: 'accelerators', records: ACCELERATORS, count: 112, positions: latLon, present: { founded: 20, notable: 13 },
    tallies: { type: { accelerator: 97, incubator: 11, studio: 4 } },
  },
  { name: 'AI company offices', records: AI_COMPANY_OFFICES, count: 32, positions: latLon, present: { valuation: 20, stockSymbol: 12 } },
  {
    name: 'AI research labs', records: AI_RESEARCH_LABS, count: 31, positions: latLon, present: { faculty: 17 },
    allowed: { type: ['industry', 'academic', 'research institute'] },
  },
  { name: 'startup ecosystems', records: STARTUP_ECOSYSTEMS, count: 37, positions: latLon, allowed: { ecosystemTier: ['tier1', 'tier2', 'tier3'] } },
  {
    name: 'tech headquarters', records: TECH_HQS, count: 275, positions: latLon, present: { marketCap: 44 },
    tallies: { type: { faang: 8, unicorn: 133, public: 134 } },
  },
  {
    name: 'AI data centres', records: AI_DATACENTERS, count: 313, positions: latLon, idPattern: /^dc-\d+$/,
    tallies: { status: { existing: 236, planned: 77 } }, present: { sector: 273, powerMW: 256 },
    allowed: { sector: ['Private', 'Public', 'Public/Private'] },
  },
];
