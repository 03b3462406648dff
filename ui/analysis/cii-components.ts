// The four components of a country's instability (unrest, conflict, security, information), unrounded.
// Pure: a country record, its event multiplier and the time in, numbers out.
import { toMillis } from '../news/types';
import { finiteOr0, type CountryRecord } from './cii-inputs';

const HOUR_MS = 3_600_000;
const DAY_MS = 24 * HOUR_MS;
// Large-volume countries (multiplier below this) read protests and stories on a logarithmic scale.
const LOG_SCALE_BELOW = 0.7;

const OUTAGE_WEIGHT: Readonly<Record<string, number>> = { total: 30, major: 15, partial: 5 };
const AVIATION_WEIGHT: Readonly<Record<string, number>> = { severe: 15, major: 10, moderate: 5 };

export function unrestComponent(rec: CountryRecord, m: number): number {
  let total = 0;
  const n = rec.protests.length;
  if (n > 0) {
    const base = m < LOG_SCALE_BELOW ? Math.log2(n + 1) * m * 5 : n * m;
    const fatalities = rec.protests.reduce((sum, p) => sum + Math.max(0, finiteOr0(p.fatalities)), 0);
    const high = rec.protests.filter((p) => p.severity === 'high').length;
    total += Math.min(50, base * 8) + Math.min(30, fatalities * 5 * m) + Math.min(20, high * 10 * m);
  }
  total += Math.min(50, rec.outages.reduce((sum, o) => sum + (OUTAGE_WEIGHT[o.severity ?? ''] ?? 0), 0));
  return Math.min(100, total);
}

/**
 * Floor from the news alone: two or more recent alert stories about fighting, from at least two outlets with
 * one of them of tier 1 or 2.
 */
export function newsConflictFloor(rec: CountryRecord, m: number, now: number): number {
  const recent = rec.newsEvents.filter((s) => {
    const category = s.threat?.category;
    const seen = toMillis(s.firstSeen);
    return s.isAlert && (category === 'conflict' || category === 'military') && Number.isFinite(seen) && now - seen <= 6 * HOUR_MS;
  });
  if (recent.length < 2) return 0;
  const sources = recent.flatMap((s) => s.topSources ?? []);
  const names = new Set(sources.map((src) => src.name));
  const strong = sources.some((src) => src.tier === 1 || src.tier === 2);
  return names.size >= 2 && strong ? Math.min(70, 60 * m) : 0;
}

export function conflictComponent(rec: CountryRecord, m: number, now: number, isIsrael: boolean): number {
  let eventTerm = 0;
  let humanitarianTerm = 0;
  let newsFloor = 0;
  if (rec.conflicts.length > 0) {
    let battles = 0, explosions = 0, civilians = 0, fatalities = 0;
    for (const e of rec.conflicts) {
      if (e.eventType === 'battle') battles++;
      else if (e.eventType === 'explosion' || e.eventType === 'remote_violence') explosions++;
      else if (e.eventType === 'violence_against_civilians') civilians++;
      fatalities += Math.max(0, finiteOr0(e.fatalities));
    }
    eventTerm = Math.min(50, (3 * battles + 4 * explosions + 5 * civilians) * m)
      + Math.min(40, Math.sqrt(Math.max(0, fatalities)) * 5 * m)
      + (civilians > 0 ? Math.min(10, 3 * civilians) : 0);
  } else {
    humanitarianTerm = rec.hapiSummary ? Math.min(60, finiteOr0(rec.hapiSummary.eventsPoliticalViolence) * 3 * m) : 0;
    if (humanitarianTerm === 0) newsFloor = newsConflictFloor(rec, m, now);
  }
  const lastWeek = rec.strikes.filter((s) => now - s.timestamp <= 7 * DAY_MS);
  const severe = lastWeek.filter((s) => /^(high|critical)$/i.test(s.severity)).length;
  const strikeTerm = Math.min(50, 3 * lastWeek.length + 5 * severe);
  const sirenTerm = isIsrael && rec.orefAlertCount > 0 ? 25 + Math.min(25, 5 * rec.orefAlertCount) : 0;
  return Math.min(100, Math.max(eventTerm, humanitarianTerm, newsFloor) + strikeTerm + sirenTerm);
}

export function securityComponent(rec: CountryRecord): number {
  const aviation = rec.aviationDisruptions.reduce(
    (sum, d) => sum + (d.delayType === 'closure' ? 20 : AVIATION_WEIGHT[d.severity ?? ''] ?? 0), 0);
  return Math.min(100,
    Math.min(50, 3 * rec.militaryFlights.length)
    + Math.min(30, 5 * rec.militaryVessels.length)
    + Math.min(40, aviation)
    + Math.min(35, 5 * rec.gpsJammingHighCount + 2 * rec.gpsJammingMediumCount));
}

export function informationComponent(rec: CountryRecord, m: number): number {
  const n = rec.newsEvents.length;
  if (n === 0) return 0;
  const logScale = m < LOG_SCALE_BELOW;
  const base = logScale ? Math.log2(n + 1) * m * 3 : n * m;
  const threshold = logScale ? 5 : 2;
  const velocity = rec.newsEvents.reduce((sum, s) => sum + finiteOr0(s.velocity?.sourcesPerHour), 0) / n;
  const velocityTerm = velocity > threshold ? Math.min(40, (velocity - threshold) * 10 * m) : 0;
  const alertTerm = rec.newsEvents.some((s) => s.isAlert) ? 20 * m : 0;
  return Math.min(100, Math.min(40, base * 5) + velocityTerm + alertTerm);
}
