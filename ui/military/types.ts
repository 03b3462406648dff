// Records of the military picture: aircraft and vessels picked out of public position feeds, their clusters,
// and what the surge and foreign-presence detectors report. Pure types, shared by the interface and the sidecar.

export type AircraftType =
  | 'fighter' | 'bomber' | 'transport' | 'tanker' | 'awacs' | 'reconnaissance' | 'helicopter' | 'drone' | 'patrol'
  | 'special_ops' | 'vip' | 'unknown';

export type AircraftOperator =
  | 'usaf' | 'usn' | 'usmc' | 'usa' | 'raf' | 'rn' | 'faf' | 'gaf' | 'plaaf' | 'plan' | 'vks' | 'iaf' | 'nato' | 'other';

export type Confidence = 'high' | 'medium' | 'low';

export interface AircraftEnrichment {
  manufacturer?: string;
  owner?: string;
  operatorName?: string;
  typeCode?: string;
  builtYear?: string;
  confirmedMilitary: boolean;
  militaryBranch?: string;
}

export interface MilitaryFlight {
  id: string;
  callsign: string;
  hexCode: string;
  registration?: string;
  aircraftModel?: string;
  aircraftType: AircraftType;
  operator: AircraftOperator;
  operatorCountry: string;
  lat: number;
  lon: number;
  altitude: number;
  heading: number;
  speed: number;
  verticalRate?: number;
  onGround: boolean;
  squawk?: string;
  lastSeen: number;
  track?: [number, number][];
  confidence: Confidence;
  /** Matched only a callsign that an airline also uses: dropped unless an address range or enrichment confirms it. */
  needsConfirmation?: boolean;
  isInteresting: boolean;
  note?: string;
  enriched?: AircraftEnrichment;
}

export interface MilitaryFlightCluster {
  id: string;
  name: string;
  lat: number;
  lon: number;
  flightCount: number;
  flights: MilitaryFlight[];
  dominantOperator: AircraftOperator;
  activityType: 'exercise' | 'patrol' | 'transport' | 'unknown';
}

export type VesselType =
  | 'carrier' | 'destroyer' | 'frigate' | 'submarine' | 'amphibious' | 'patrol' | 'auxiliary' | 'research' | 'icebreaker'
  | 'special' | 'unknown';

export type VesselOperator = 'usn' | 'uscg' | 'rn' | 'fn' | 'plan' | 'ruf' | 'jmsdf' | 'rokn' | 'vks' | 'other';

export interface MilitaryVessel {
  id: string;
  mmsi: string;
  name: string;
  vesselType: VesselType;
  aisShipType?: string;
  hullNumber?: string;
  operator: VesselOperator;
  operatorCountry: string;
  lat: number;
  lon: number;
  heading: number;
  speed: number;
  course: number;
  lastAisUpdate: number;
  aisGapMinutes?: number;
  isDark: boolean;
  nearChokepoint?: string;
  nearBase?: string;
  track?: [number, number][];
  confidence: Confidence;
  isInteresting: boolean;
  note?: string;
  usniRegion?: string;
  usniDeploymentStatus?: string;
  usniStrikeGroup?: string;
  usniActivityDescription?: string;
  usniArticleUrl?: string;
  usniArticleDate?: number;
  usniSource?: boolean;
}

export interface MilitaryVesselCluster {
  id: string;
  name: string;
  lat: number;
  lon: number;
  vesselCount: number;
  vessels: MilitaryVessel[];
  region: string;
  activityType: 'deployment' | 'exercise' | 'transit';
}

/** One AIS position report as the relay hands it on (sentinel values already turned into null). */
export interface VesselReport {
  mmsi: string;
  name: string;
  lat: number;
  lon: number;
  shipType: number | null;
  heading: number | null;
  speed: number | null;
  course: number | null;
  /** Report time, epoch ms. */
  timestamp: number;
}

export interface FleetReportVessel {
  name: string;
  hullNumber: string;
  vesselType: VesselType;
  region: string;
  regionLat: number;
  regionLon: number;
  deploymentStatus: string;
  homePort: string;
  strikeGroup: string;
  activityDescription: string;
  usniArticleUrl: string;
  usniArticleDate: number;
}

export interface FleetReport {
  articleUrl: string;
  articleDate: number;
  articleTitle: string;
  battleForceSummary: string;
  vessels: FleetReportVessel[];
  strikeGroups: string[];
  regions: string[];
  parsingWarnings: string[];
  timestamp: number;
}

export interface Region {
  id: string;
  name: string;
  lat: number;
  lon: number;
}
