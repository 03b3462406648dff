import { describe, expect, it } from 'vitest';
import { mapAcledEventType, mapEnum } from './enum-mappings';

describe('enumeration mappings', () => {
  const cases: Array<[Parameters<typeof mapEnum>[0], unknown, string]> = [
    ['SEVERITY_LEVEL_', 'SEVERITY_LEVEL_HIGH', 'high'],
    ['SEVERITY_LEVEL_', 'SEVERITY_LEVEL_UNSPECIFIED', 'low'],
    ['SEVERITY_LEVEL_', 'HIGH', 'low'],
    ['SERVICE_OPERATIONAL_STATUS_', 'SERVICE_OPERATIONAL_STATUS_MAJOR_OUTAGE', 'outage'],
    ['SERVICE_OPERATIONAL_STATUS_', 'SERVICE_OPERATIONAL_STATUS_MAINTENANCE', 'degraded'],
    ['UNREST_EVENT_TYPE_', 'UNREST_EVENT_TYPE_LOOTING', 'civil_unrest'],
    ['UCDP_VIOLENCE_TYPE_', 'UCDP_VIOLENCE_TYPE_ONE_SIDED', 'one-sided'],
    ['ANOMALY_SEVERITY_', 'ANOMALY_SEVERITY_UNSPECIFIED', 'normal'],
    ['AIRPORT_REGION_', undefined, 'americas'],
    ['UNREST_SOURCE_TYPE_', 'UNREST_SOURCE_TYPE_GDELT', 'gdelt'],
    ['TREND_DIRECTION_', 'TREND_DIRECTION_toString', 'stable'],
  ];
  it.each(cases)('%s %s -> %s', (prefix, wire, value) => expect(mapEnum(prefix, wire)).toBe(value));

  it('maps ACLED event text by substring in order', () => {
    expect(mapAcledEventType('Battles')).toBe('battle');
    expect(mapAcledEventType('Explosions/Remote violence')).toBe('explosion');
    expect(mapAcledEventType('Remote violence')).toBe('remote_violence');
    expect(mapAcledEventType('Violence against civilians')).toBe('violence_against_civilians');
    expect(mapAcledEventType('Protests')).toBe('battle');
  });
});
