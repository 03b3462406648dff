// Everything the maps draw: the static datasets compiled in, and the dynamic records handed over by the
// data loader through the container's setters. Records are kept loosely typed here: each domain module owns
// its record type, and the layers read only the fields they draw.
import { MILITARY_BASES, type MilitaryBase } from './datasets/military-bases';
import { INTEL_HOTSPOTS, type IntelHotspot } from './datasets/intel-hotspots';
import { CONFLICT_ZONES } from './datasets/conflict-zones';
import { STRATEGIC_WATERWAYS } from './datasets/strategic-waterways';
import { APT_GROUPS } from './datasets/apt-groups';
import { UNDERSEA_CABLES } from './datasets/undersea-cables';
import { PIPELINES } from './datasets/pipelines';
import { PORTS } from './datasets/ports';
import { TRADE_ROUTES, TRADE_ROUTE_SEGMENTS } from './datasets/trade-routes';
import { NUCLEAR_SITES } from './datasets/nuclear-sites';
import { GAMMA_IRRADIATORS } from './datasets/gamma-irradiators';
import { SPACEPORTS } from './datasets/spaceports';
import { MINERAL_PROJECTS } from './datasets/critical-minerals';
import { ECONOMIC_CENTERS } from './datasets/economic-centers';
import { CENTRAL_BANKS, COMMODITY_HUBS, FINANCIAL_CENTERS, STOCK_EXCHANGES } from './datasets/finance';
import { GULF_INVESTMENTS } from './datasets/gulf-investments';
import { CLOUD_REGIONS, STARTUP_HUBS } from './datasets/tech';
import { AI_DATACENTERS } from './datasets/ai-datacenters';
import { ACCELERATORS } from './datasets/accelerators';
import { TECH_HQS } from './datasets/tech-hqs';

/** A dynamic record: only the fields a layer reads are named. */
export type GeoRecord = Record<string, unknown> & { lat?: number; lon?: number };

export const STATIC_DATA = {
  bases: MILITARY_BASES as readonly MilitaryBase[],
  hotspots: INTEL_HOTSPOTS as readonly IntelHotspot[],
  conflicts: CONFLICT_ZONES,
  waterways: STRATEGIC_WATERWAYS,
  aptGroups: APT_GROUPS,
  cables: UNDERSEA_CABLES,
  pipelines: PIPELINES,
  ports: PORTS,
  tradeRoutes: TRADE_ROUTES,
  tradeSegments: TRADE_ROUTE_SEGMENTS,
  nuclear: NUCLEAR_SITES,
  irradiators: GAMMA_IRRADIATORS,
  spaceports: SPACEPORTS,
  minerals: MINERAL_PROJECTS,
  economic: ECONOMIC_CENTERS,
  stockExchanges: STOCK_EXCHANGES,
  financialCenters: FINANCIAL_CENTERS,
  centralBanks: CENTRAL_BANKS,
  commodityHubs: COMMODITY_HUBS,
  gulfInvestments: GULF_INVESTMENTS,
};

/** Datasets still to be compiled in; the layers draw them once present (set through `setStaticDataset`). */
export interface PendingDatasets {
  datacenters: GeoRecord[];
  startupHubs: GeoRecord[];
  accelerators: GeoRecord[];
  techHQs: GeoRecord[];
  cloudRegions: GeoRecord[];
}

export interface DynamicData {
  earthquakes: GeoRecord[];
  weatherAlerts: GeoRecord[];
  outages: GeoRecord[];
  aisDisruptions: GeoRecord[];
  aisDensity: GeoRecord[];
  cableAdvisories: GeoRecord[];
  repairShips: GeoRecord[];
  cableHealth: Record<string, { status?: string } | undefined>;
  protests: GeoRecord[];
  flightDelays: GeoRecord[];
  militaryFlights: GeoRecord[];
  militaryFlightClusters: GeoRecord[];
  militaryVessels: GeoRecord[];
  militaryVesselClusters: GeoRecord[];
  naturalEvents: GeoRecord[];
  fires: GeoRecord[];
  techEvents: GeoRecord[];
  cyberThreats: GeoRecord[];
  iranEvents: GeoRecord[];
  newsLocations: GeoRecord[];
  ucdpEvents: GeoRecord[];
  displacementFlows: GeoRecord[];
  climateAnomalies: GeoRecord[];
  gpsJamming: GeoRecord[];
  positiveEvents: GeoRecord[];
  kindness: GeoRecord[];
  happinessScores: Record<string, number>;
  /** Where the scores come from, for the tooltips. */
  happinessInfo: { source?: string; year?: number };
  speciesRecovery: GeoRecord[];
  renewableInstallations: GeoRecord[];
  serverBases: GeoRecord[] | null;
  serverBaseClusters: GeoRecord[];
}

export function emptyDynamicData(): DynamicData {
  return {
    earthquakes: [], weatherAlerts: [], outages: [], aisDisruptions: [], aisDensity: [], cableAdvisories: [], repairShips: [],
    cableHealth: {}, protests: [], flightDelays: [], militaryFlights: [], militaryFlightClusters: [], militaryVessels: [],
    militaryVesselClusters: [], naturalEvents: [], fires: [], techEvents: [], cyberThreats: [], iranEvents: [], newsLocations: [],
    ucdpEvents: [], displacementFlows: [], climateAnomalies: [], gpsJamming: [], positiveEvents: [], kindness: [],
    happinessScores: {}, happinessInfo: {}, speciesRecovery: [], renewableInstallations: [], serverBases: null, serverBaseClusters: [],
  };
}

export function emptyPendingDatasets(): PendingDatasets {
  return {
    datacenters: AI_DATACENTERS as unknown as GeoRecord[], startupHubs: STARTUP_HUBS as unknown as GeoRecord[], accelerators: ACCELERATORS as unknown as GeoRecord[], techHQs: TECH_HQS as unknown as GeoRecord[],
    cloudRegions: CLOUD_REGIONS as unknown as GeoRecord[],
  };
}

/** Finite [lon, lat] of a record read from lat/lon, latitude/longitude or location.{latitude,longitude}. */
export function positionOf(r: GeoRecord): [number, number] | null {
  const loc = r.location as { latitude?: unknown; longitude?: unknown } | undefined;
  const lat = Number(r.lat ?? r.latitude ?? loc?.latitude);
  const lon = Number(r.lon ?? r.longitude ?? loc?.longitude);
  return Number.isFinite(lat) && Number.isFinite(lon) && Math.abs(lat) <= 90 && Math.abs(lon) <= 180 ? [lon, lat] : null;
}
