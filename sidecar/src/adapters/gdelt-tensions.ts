// Tension pairs from GDELT news coverage: for each watched pair of countries, the newest articles (up to 250 of
// the past week) that name both together with conflict vocabulary. The score grows with the pace of coverage;
// the trend compares the pace of the newer half of those articles with the older half. It measures attention
// in the news, not events: the indicator labels it as coverage.
import { toGdeltArticles } from './gdelt-doc';
import type { GdeltPacer } from './gdelt-pacer';

export interface TensionPairSpec { id: string; countries: [string, string]; label: string; region: string; query: string }

const CONFLICT = '(military OR troops OR missile OR strike OR sanctions OR tensions OR threat OR clashes)';
export const TENSION_PAIRS: readonly TensionPairSpec[] = [
  { id: 'us-cn', countries: ['US', 'CN'], label: 'United States – China', region: 'Asia-Pacific', query: `china "united states" ${CONFLICT}` },
  { id: 'ru-ua', countries: ['RU', 'UA'], label: 'Russia – Ukraine', region: 'Europe', query: `russia ukraine ${CONFLICT}` },
  { id: 'il-ir', countries: ['IL', 'IR'], label: 'Israel – Iran', region: 'Middle East', query: `israel iran ${CONFLICT}` },
  { id: 'us-ir', countries: ['US', 'IR'], label: 'United States – Iran', region: 'Middle East', query: `iran "united states" ${CONFLICT}` },
  { id: 'cn-tw', countries: ['CN', 'TW'], label: 'China – Taiwan', region: 'Asia-Pacific', query: `china taiwan ${CONFLICT}` },
  { id: 'in-pk', countries: ['IN', 'PK'], label: 'India – Pakistan', region: 'South Asia', query: `india pakistan ${CONFLICT}` },
  { id: 'kp-kr', countries: ['KP', 'KR'], label: 'North Korea – South Korea', region: 'Asia-Pacific', query: `"north korea" "south korea" ${CONFLICT}` },
  { id: 'ru-us', countries: ['RU', 'US'], label: 'Russia – United States', region: 'Europe', query: `russia "united states" ${CONFLICT}` },
];

export const TENSION_MAX_RECORDS = 250;
const WEEK_MS = 7 * 86_400_000;
/** Articles per day at which the score reaches 10. */
const FULL_SCALE_PER_DAY = 1000;
/** A change of the pace within this many percent reads as stable. */
const STABLE_BAND = 10;

export interface TensionPair {
  id: string; countries: [string, string]; label: string; score: number;
  trend: 'TREND_DIRECTION_RISING' | 'TREND_DIRECTION_STABLE' | 'TREND_DIRECTION_FALLING'; changePercent: number; region: string;
}

const seenTime = (seen: string) => {
  const m = /^(\d{4})(\d\d)(\d\d)T(\d\d)(\d\d)(\d\d)Z$/.exec(seen);
  return m ? Date.UTC(+m[1]!, +m[2]! - 1, +m[3]!, +m[4]!, +m[5]!, +m[6]!) : NaN;
};

/**
 * Score and trend from the seen times of a pair's articles. When the list is full (250) the window is the span
 * the articles cover; otherwise the whole week. Fewer than 4 dated articles give a quiet, stable pair.
 */
export function scoreCoverage(spec: TensionPairSpec, seenDates: readonly string[], now: number): TensionPair {
  const times = seenDates.map(seenTime).filter((t) => Number.isFinite(t) && t <= now + 3_600_000 && t >= now - WEEK_MS).sort((a, b) => b - a);
  const base = { id: spec.id, countries: spec.countries, label: spec.label, region: spec.region };
  if (times.length < 4) return { ...base, score: 0, trend: 'TREND_DIRECTION_STABLE', changePercent: 0 };
  const full = seenDates.length >= TENSION_MAX_RECORDS;
  const oldest = full ? times[times.length - 1]! : now - WEEK_MS;
  const spanDays = Math.max(1 / 24, (now - oldest) / 86_400_000);
  const perDay = times.length / spanDays;
  const score = Math.round(Math.min(10, (10 * Math.log10(1 + perDay)) / Math.log10(1 + FULL_SCALE_PER_DAY)) * 10) / 10;
  // Pace of each half: articles over the time each half covers (the newer half runs up to now), split midway
  // between the two halves so an even pace reads as no change.
  const half = Math.floor(times.length / 2);
  const split = (times[half - 1]! + times[half]!) / 2;
  const newerPace = half / Math.max(3_600_000, now - split);
  const olderPace = (times.length - half) / Math.max(3_600_000, split - oldest);
  const changePercent = Math.round((newerPace / olderPace - 1) * 100);
  const trend = changePercent > STABLE_BAND ? 'TREND_DIRECTION_RISING' : changePercent < -STABLE_BAND ? 'TREND_DIRECTION_FALLING' : 'TREND_DIRECTION_STABLE';
  return { ...base, score, trend, changePercent };
}

/** Articles' seen times for one pair; throws on an unusable answer so the last good pair is kept. */
async function pairCoverage(pacer: GdeltPacer, spec: TensionPairSpec): Promise<string[]> {
  const url = `${pacer.base}/api/v2/doc/doc?query=${encodeURIComponent(spec.query)}&mode=ArtList&format=json&maxrecords=${TENSION_MAX_RECORDS}&timespan=7d&sort=DateDesc`;
  // A background job: it may wait behind the searches of the panels, however many are queued.
  const answer = await pacer.fetch(url, Number.MAX_SAFE_INTEGER);
  if (answer.status < 200 || answer.status >= 300) throw new Error(`GDELT answered HTTP ${answer.status}`);
  const body: unknown = JSON.parse(answer.text); // plain-text errors throw here
  return toGdeltArticles(body).map((a) => a.date);
}

export const TENSIONS_PENDING_REASON = 'Tension scores are being computed from GDELT news coverage; they appear at the next refresh.';
export const TENSIONS_FAILED_REASON = 'GDELT could not be reached, so no tension scores are available right now.';

/** Keeps the pairs of the last computation; a refresh runs in the background once they are older than the TTL. */
export class TensionPairs {
  private pairs = new Map<string, TensionPair>();
  private computedAt = 0;
  private running: Promise<void> | null = null;
  private lastFailed = false;

  constructor(private readonly pacer: GdeltPacer, private readonly ttlMs = 10 * 60_000, private readonly now = () => Date.now()) {}

  private refresh(): Promise<void> {
    this.running ??= (async () => {
      let failures = 0;
      for (const spec of TENSION_PAIRS) {
        try {
          this.pairs.set(spec.id, scoreCoverage(spec, await pairCoverage(this.pacer, spec), this.now()));
        } catch {
          failures++; // the pair keeps its last good reading
        }
      }
      this.lastFailed = failures === TENSION_PAIRS.length;
      this.computedAt = this.now();
    })().finally(() => { this.running = null; });
    return this.running;
  }

  /** The pairs, highest score first; waits up to `waitMs` for a computation under way when none exist yet. */
  async current(waitMs: number): Promise<{ tensionPairs: TensionPair[]; unavailable?: true; reason?: string }> {
    if (this.now() - this.computedAt > this.ttlMs) void this.refresh();
    if (!this.pairs.size && this.running) await Promise.race([this.running, new Promise((r) => setTimeout(r, waitMs))]);
    const tensionPairs = [...this.pairs.values()].sort((a, b) => b.score - a.score);
    if (tensionPairs.length) return { tensionPairs };
    return { tensionPairs: [], unavailable: true, reason: this.running ? TENSIONS_PENDING_REASON : this.lastFailed ? TENSIONS_FAILED_REASON : TENSIONS_PENDING_REASON };
  }
}
