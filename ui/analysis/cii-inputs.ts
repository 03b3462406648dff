// The instability index's view of each input and of a country's record. Records read only the fields listed.
import type { ClusteredEvent } from '../news/types';
import type { AdvisoryLevel } from './cii-tables';

export interface ProtestInput { country?: string; lat?: number; lon?: number; severity?: string; fatalities?: number }
export type ConflictEventType = 'battle' | 'explosion' | 'remote_violence' | 'violence_against_civilians';
export interface ConflictEventInput { country?: string; lat?: number; lon?: number; fatalities?: number; eventType?: ConflictEventType | string }
export interface IntensityInput { intensity?: 'war' | 'minor' | 'none' | string }
export interface HumanitarianInput { eventsPoliticalViolence?: number }
export interface DisplacementInput { code?: string; name?: string; refugees?: number; asylumSeekers?: number }
export interface ClimateInput { zone?: string; severity?: string }
export interface MilitaryInput { operatorCountry?: string; lat?: number; lon?: number }
export interface StrikeInput {
  id?: string; latitude?: number; longitude?: number; severity?: string; timestamp?: number; title?: string; locationName?: string;
}
export interface OutageInput { country?: string; severity?: 'total' | 'major' | 'partial' | string }
export interface AviationInput { country?: string; delayType?: string; severity?: 'severe' | 'major' | 'moderate' | string }
export interface AdvisoryInput { country?: string; sourceCountry?: string; level?: AdvisoryLevel | string }
export interface GpsJammingInput { h3?: string; lat?: number; lon?: number; level?: string }
export interface ShippingInput { region?: string; lat?: number; lon?: number; severity?: string }
export interface FireInput { region?: string; lat?: number; lon?: number; brightness?: number; frp?: number }
export interface AnomalyInput { region?: string; severity?: string }

/** A strike as the index keeps it: time in milliseconds, position checked. */
export interface StoredStrike { id: string; severity: string; timestamp: number; lat: number; lon: number; title: string }

/** A military flight or vessel, or a placeholder standing for one seen inside another country. */
export type MilitaryEntry = MilitaryInput | { placeholder: true };

export interface CountryRecord {
  protests: ProtestInput[];
  conflicts: ConflictEventInput[];
  militaryFlights: MilitaryEntry[];
  militaryVessels: MilitaryEntry[];
  newsEvents: ClusteredEvent[];
  outages: OutageInput[];
  strikes: StoredStrike[];
  aviationDisruptions: AviationInput[];
  ucdpStatus: { intensity: string } | null;
  hapiSummary: { eventsPoliticalViolence: number } | null;
  displacementOutflow: number;
  climateStress: number;
  orefAlertCount: number;
  orefHistoryCount24h: number;
  advisoryMaxLevel: AdvisoryLevel | null;
  advisoryCount: number;
  advisorySources: Set<string>;
  gpsJammingHighCount: number;
  gpsJammingMediumCount: number;
  aisDisruptionHighCount: number;
  aisDisruptionElevatedCount: number;
  aisDisruptionLowCount: number;
  satelliteFireCount: number;
  satelliteFireHighCount: number;
  temporalAnomalyCount: number;
  temporalAnomalyCriticalCount: number;
}

export function emptyCountryRecord(): CountryRecord {
  return {
    protests: [], conflicts: [], militaryFlights: [], militaryVessels: [], newsEvents: [], outages: [], strikes: [],
    aviationDisruptions: [], ucdpStatus: null, hapiSummary: null, displacementOutflow: 0, climateStress: 0,
    orefAlertCount: 0, orefHistoryCount24h: 0, advisoryMaxLevel: null, advisoryCount: 0, advisorySources: new Set(),
    gpsJammingHighCount: 0, gpsJammingMediumCount: 0, aisDisruptionHighCount: 0, aisDisruptionElevatedCount: 0,
    aisDisruptionLowCount: 0, satelliteFireCount: 0, satelliteFireHighCount: 0, temporalAnomalyCount: 0,
    temporalAnomalyCriticalCount: 0,
  };
}

/** Non-finite and missing numbers count as 0 so one bad field cannot turn a score into NaN. */
export const finiteOr0 = (value: unknown): number => {
  const n = typeof value === 'number' ? value : typeof value === 'string' && value.trim() ? Number(value) : NaN;
  return Number.isFinite(n) ? n : 0;
};
