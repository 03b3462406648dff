// Cyber: AbuseIPDB's blacklist of most-reported addresses (ABUSEIPDB_API_KEY in the Key header). The records
// carry only a country code, so each address sits at its country's reference point; an unknown country leaves
// the record without a position rather than inventing one. Failures arrive as {"errors":[...]}.
import { findCountry } from './country-points';
import { arrayOf, numberOf, recordOf, textOf, utcTimeOf } from './upstream-values';

const severityFor = (score: number) =>
  score >= 100 ? 'CRITICALITY_LEVEL_CRITICAL' : score >= 75 ? 'CRITICALITY_LEVEL_HIGH' : score >= 50 ? 'CRITICALITY_LEVEL_MEDIUM' : 'CRITICALITY_LEVEL_LOW';

export function toBlacklistThreats(body: unknown) {
  const b = recordOf(body);
  const errors = arrayOf(b.errors);
  if (errors.length) throw new Error(`AbuseIPDB answered ${textOf(recordOf(errors[0]).detail, 200) || 'with an error'}`);
  if (!Array.isArray(b.data)) throw new Error('AbuseIPDB answered without a data list');
  return b.data.map(recordOf).flatMap((d) => {
    const ip = textOf(d.ipAddress, 64);
    if (!ip) return [];
    const country = findCountry(textOf(d.countryCode, 2).toUpperCase() || null);
    const score = Math.min(100, Math.max(0, numberOf(d.abuseConfidenceScore) ?? 0));
    return [{
      id: `abuseipdb-${ip}`,
      type: 'CYBER_THREAT_TYPE_UNSPECIFIED',
      source: 'CYBER_THREAT_SOURCE_ABUSEIPDB',
      indicator: ip,
      indicatorType: 'ip',
      host: ip,
      country: country?.iso2 ?? '',
      ...(country ? { location: { latitude: country.lat, longitude: country.lon } } : {}),
      severity: severityFor(score),
      confidence: score,
      lastSeenAt: utcTimeOf(textOf(d.lastReportedAt, 40)),
      tags: [] as string[],
    }];
  });
}
