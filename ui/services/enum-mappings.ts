// Enumerations of the answers mapped to the interface's own lower-case values, each with its default for an
// unknown (or missing) string; and the ACLED free-text event types. Pure.
//
// Exports: ENUM_MAPPINGS (table), mapEnum(prefix, wire), and one named mapper per type
//          (mapSeverityLevel, mapUnrestEventType, ...), mapAcledEventType(text)

interface EnumMapping {
  values: Readonly<Record<string, string>>;
  unknown: string;
}

const m = (values: Record<string, string>, unknown: string): EnumMapping => ({ values, unknown });

export const ENUM_MAPPINGS = {
  SEVERITY_LEVEL_: m({ HIGH: 'high', MEDIUM: 'medium', LOW: 'low' }, 'low'),
  UNREST_EVENT_TYPE_: m({ PROTEST: 'protest', RIOT: 'riot', STRIKE: 'strike', DEMONSTRATION: 'demonstration' }, 'civil_unrest'),
  UNREST_SOURCE_TYPE_: m({ ACLED: 'acled', GDELT: 'gdelt' }, 'rss'),
  CONFIDENCE_LEVEL_: m({ HIGH: 'high', MEDIUM: 'medium' }, 'low'),
  UCDP_VIOLENCE_TYPE_: m({ STATE_BASED: 'state-based', NON_STATE: 'non-state', ONE_SIDED: 'one-sided' }, 'state-based'),
  OUTAGE_SEVERITY_: m({ PARTIAL: 'partial', MAJOR: 'major', TOTAL: 'total' }, 'partial'),
  SERVICE_OPERATIONAL_STATUS_: m({
    OPERATIONAL: 'operational', DEGRADED: 'degraded', PARTIAL_OUTAGE: 'outage', MAJOR_OUTAGE: 'outage',
    MAINTENANCE: 'degraded', UNSPECIFIED: 'unknown',
  }, 'unknown'),
  CABLE_HEALTH_STATUS_: m({ FAULT: 'fault', DEGRADED: 'degraded', OK: 'ok', UNSPECIFIED: 'unknown' }, 'unknown'),
  AIS_DISRUPTION_TYPE_: m({ GAP_SPIKE: 'gap_spike', CHOKEPOINT_CONGESTION: 'chokepoint_congestion' }, 'gap_spike'),
  AIS_DISRUPTION_SEVERITY_: m({ LOW: 'low', ELEVATED: 'elevated', HIGH: 'high' }, 'low'),
  ANOMALY_SEVERITY_: m({ EXTREME: 'extreme', MODERATE: 'moderate' }, 'normal'),
  ANOMALY_TYPE_: m({ WARM: 'warm', COLD: 'cold', WET: 'wet', DRY: 'dry', MIXED: 'mixed' }, 'warm'),
  FLIGHT_DELAY_SEVERITY_: m({ NORMAL: 'normal', MINOR: 'minor', MODERATE: 'moderate', MAJOR: 'major', SEVERE: 'severe' }, 'normal'),
  FLIGHT_DELAY_TYPE_: m({
    GROUND_STOP: 'ground_stop', GROUND_DELAY: 'ground_delay', DEPARTURE_DELAY: 'departure_delay',
    ARRIVAL_DELAY: 'arrival_delay', GENERAL: 'general', CLOSURE: 'closure',
  }, 'general'),
  AIRPORT_REGION_: m({ AMERICAS: 'americas', EUROPE: 'europe', APAC: 'apac', MENA: 'mena', AFRICA: 'africa' }, 'americas'),
  FLIGHT_DELAY_SOURCE_: m({ FAA: 'faa', EUROCONTROL: 'eurocontrol', COMPUTED: 'computed' }, 'computed'),
  DATA_FRESHNESS_: m({ FRESH: 'fresh', STALE: 'stale' }, 'stale'),
  TREND_DIRECTION_: m({ RISING: 'rising', STABLE: 'stable', FALLING: 'falling' }, 'stable'),
} as const satisfies Record<string, EnumMapping>;

export type EnumPrefix = keyof typeof ENUM_MAPPINGS;

/** The reader's value for a wire enumeration string; the type's default for anything unknown. */
export function mapEnum(prefix: EnumPrefix, wire: unknown): string {
  const mapping: EnumMapping = ENUM_MAPPINGS[prefix];
  if (typeof wire !== 'string' || !wire.startsWith(prefix)) return mapping.unknown;
  const member = wire.slice(prefix.length);
  return Object.hasOwn(mapping.values, member) ? mapping.values[member] : mapping.unknown;
}

const mapper = (prefix: EnumPrefix) => (wire: unknown): string => mapEnum(prefix, wire);
export const mapSeverityLevel = mapper('SEVERITY_LEVEL_');
export const mapUnrestEventType = mapper('UNREST_EVENT_TYPE_');
export const mapUnrestSourceType = mapper('UNREST_SOURCE_TYPE_');
export const mapConfidenceLevel = mapper('CONFIDENCE_LEVEL_');
export const mapUcdpViolenceType = mapper('UCDP_VIOLENCE_TYPE_');
export const mapOutageSeverity = mapper('OUTAGE_SEVERITY_');
export const mapServiceStatus = mapper('SERVICE_OPERATIONAL_STATUS_');
export const mapCableHealthStatus = mapper('CABLE_HEALTH_STATUS_');
export const mapAisDisruptionType = mapper('AIS_DISRUPTION_TYPE_');
export const mapAisDisruptionSeverity = mapper('AIS_DISRUPTION_SEVERITY_');
export const mapAnomalySeverity = mapper('ANOMALY_SEVERITY_');
export const mapAnomalyType = mapper('ANOMALY_TYPE_');
export const mapFlightDelaySeverity = mapper('FLIGHT_DELAY_SEVERITY_');
export const mapFlightDelayType = mapper('FLIGHT_DELAY_TYPE_');
export const mapAirportRegion = mapper('AIRPORT_REGION_');
export const mapFlightDelaySource = mapper('FLIGHT_DELAY_SOURCE_');
export const mapDataFreshness = mapper('DATA_FRESHNESS_');
export const mapTrendDirection = mapper('TREND_DIRECTION_');

/** Fire confidence travels as sent ("FIRE_CONFIDENCE_HIGH" …). */
export function mapFireConfidence(wire: unknown): string {
  return typeof wire === 'string' ? wire : '';
}

export type AcledEventType = 'battle' | 'explosion' | 'remote_violence' | 'violence_against_civilians';

/** ACLED event types are free text, matched by substring in this order. */
export function mapAcledEventType(text: unknown): AcledEventType {
  const t = typeof text === 'string' ? text.toLowerCase() : '';
  if (t.includes('battle')) return 'battle';
  if (t.includes('explosion')) return 'explosion';
  if (t.includes('remote violence')) return 'remote_violence';
  if (t.includes('violence against')) return 'violence_against_civilians';
  return 'battle';
}
