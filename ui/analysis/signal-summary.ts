// Readings of the aggregated map signals: per-country clusters with a convergence score, regions where
// several countries and kinds of signal meet, and the context text for the briefs. Pure.
import { UNKNOWN_COUNTRY } from './country-resolve';
import { SIGNAL_TYPES, type GeoSignal, type SignalType } from './geo-signals';

export interface CountrySignalCluster {
  country: string;
  countryName: string;
  signals: GeoSignal[];
  signalTypes: Set<SignalType>;
  totalCount: number;
  highSeverityCount: number;
  /** 0..100 */
  convergenceScore: number;
}

export interface RegionalConvergence { region: string; countries: string[]; signalTypes: SignalType[]; totalSignals: number; description: string }

export interface SignalSummary {
  timestamp: number;
  totalSignals: number;
  byType: Record<SignalType, number>;
  convergenceZones: RegionalConvergence[];
  topCountries: CountrySignalCluster[];
  aiContext: string;
}

export const SIGNAL_REGIONS: ReadonlyArray<{ key: string; name: string; countries: readonly string[] }> = [
  { key: 'middle_east', name: 'Middle East', countries: ['IR', 'IL', 'SA', 'AE', 'IQ', 'SY', 'YE', 'JO', 'LB', 'KW', 'QA', 'OM', 'BH'] },
  { key: 'east_asia', name: 'East Asia', countries: ['CN', 'TW', 'JP', 'KR', 'KP', 'HK', 'MN'] },
  { key: 'south_asia', name: 'South Asia', countries: ['IN', 'PK', 'BD', 'AF', 'NP', 'LK', 'MM'] },
  { key: 'europe_east', name: 'Eastern Europe', countries: ['UA', 'RU', 'BY', 'PL', 'RO', 'MD', 'HU', 'CZ', 'SK', 'BG'] },
  { key: 'africa_north', name: 'North Africa', countries: ['EG', 'LY', 'DZ', 'TN', 'MA', 'SD', 'SS'] },
  { key: 'africa_sahel', name: 'Sahel Region', countries: ['ML', 'NE', 'BF', 'TD', 'NG', 'CM', 'CF'] },
];

/** How a convergence description names each kind of signal. */
export const CONVERGENCE_WORDING: Readonly<Record<SignalType, string>> = {
  internet_outage: 'internet disruptions', military_flight: 'military air activity', military_vessel: 'naval presence',
  protest: 'civil unrest', ais_disruption: 'shipping anomalies', satellite_fire: 'thermal anomalies',
  temporal_anomaly: 'baseline anomalies', active_strike: 'active strikes',
};

export const convergenceScore = (types: number, count: number, high: number): number =>
  Math.min(100, 20 * types + Math.min(30, 5 * count) + 10 * high);

/** Clusters by country, highest convergence first. Signals with no country ("XX") never form a cluster. */
export function countryClusters(signals: readonly GeoSignal[]): CountrySignalCluster[] {
  const byCountry = new Map<string, GeoSignal[]>();
  for (const s of signals) {
    if (s.country === UNKNOWN_COUNTRY) continue;
    const list = byCountry.get(s.country);
    if (list) list.push(s); else byCountry.set(s.country, [s]);
  }
  const clusters: CountrySignalCluster[] = [];
  for (const [country, list] of byCountry) {
    const signalTypes = new Set(list.map((s) => s.type));
    const highSeverityCount = list.filter((s) => s.severity === 'high').length;
    const countryName = list.find((s) => s.type !== 'ais_disruption')?.countryName ?? list[0]!.countryName;
    clusters.push({
      country, countryName, signals: list, signalTypes, totalCount: list.length, highSeverityCount,
      convergenceScore: convergenceScore(signalTypes.size, list.length, highSeverityCount),
    });
  }
  return clusters.sort((a, b) => b.convergenceScore - a.convergenceScore);
}

export function regionalConvergence(clusters: readonly CountrySignalCluster[]): RegionalConvergence[] {
  const out: RegionalConvergence[] = [];
  for (const region of SIGNAL_REGIONS) {
    const members = clusters.filter((c) => region.countries.includes(c.country));
    if (members.length < 2) continue;
    const types = new Set<SignalType>();
    for (const c of members) for (const t of c.signalTypes) types.add(t);
    if (types.size < 2) continue;
    const signalTypes = SIGNAL_TYPES.filter((t) => types.has(t));
    out.push({
      region: region.name, countries: members.map((c) => c.country), signalTypes,
      totalSignals: members.reduce((n, c) => n + c.totalCount, 0),
      description: `${region.name}: ${signalTypes.map((t) => CONVERGENCE_WORDING[t]).join(', ')} detected across ${members.map((c) => c.countryName).join(', ')}`,
    });
  }
  return out.sort((a, b) => b.signalTypes.length - a.signalTypes.length);
}

export function signalContext(clusters: readonly CountrySignalCluster[], zones: readonly RegionalConvergence[]): string {
  if (clusters.length === 0 && zones.length === 0) return '';
  const lines = ['[GEOGRAPHIC SIGNALS]'];
  if (zones.length) {
    lines.push('Regional convergence detected:');
    for (const z of zones.slice(0, 3)) lines.push(`- ${z.description}`);
  }
  if (clusters.length) {
    lines.push('Top countries by signal activity:');
    for (const c of clusters.slice(0, 5)) {
      lines.push(`- ${c.countryName}: ${c.totalCount} signals (${[...c.signalTypes].join(', ')}), convergence score: ${c.convergenceScore}`);
    }
  }
  return lines.join('\n');
}

export function signalSummary(signals: readonly GeoSignal[], now: number): SignalSummary {
  const clusters = countryClusters(signals);
  const zones = regionalConvergence(clusters);
  const byType = Object.fromEntries(SIGNAL_TYPES.map((t) => [t, 0])) as Record<SignalType, number>;
  for (const s of signals) byType[s.type] += 1;
  return {
    timestamp: now, totalSignals: signals.length, byType, convergenceZones: zones,
    topCountries: clusters.slice(0, 10), aiContext: signalContext(clusters, zones),
  };
}
