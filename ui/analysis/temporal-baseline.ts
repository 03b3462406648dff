// Counts that are unusual for the weekday and month, judged by the server's temporal baseline. The message
// and severity are pure; the requests go through an injected transport so tests and the worker share it.

export interface BaselineEntry { type: string; region: string; count: number }

export interface TemporalAnomaly {
  type: string;
  region: string;
  currentCount: number;
  expectedCount: number;
  zScore: number;
  severity: 'critical' | 'high' | 'medium';
  message: string;
}

export interface BaselineAnswer { anomaly?: { zScore?: number; multiplier?: number } | null; baseline?: { mean?: number } | null }

export interface BaselineTransport {
  post: (path: string, body: unknown) => Promise<unknown>;
  get: (path: string) => Promise<BaselineAnswer>;
}

export const RECORD_PATH = '/api/infrastructure/v1/record-baseline-snapshot';
export const BASELINE_PATH = '/api/infrastructure/v1/get-temporal-baseline';

const LABELS: Readonly<Record<string, string>> = {
  military_flights: 'Military flights', vessels: 'Naval vessels', protests: 'Protests', news: 'News velocity',
  ais_gaps: 'Dark ship activity', satellite_fires: 'Satellite fire detections',
};
const WEEKDAYS = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];
const MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];

export const severityOfZ = (z: number): TemporalAnomaly['severity'] => (z >= 3 ? 'critical' : z >= 2 ? 'high' : 'medium');

export const multiplierText = (ratio: number): string => (ratio < 10 ? `${ratio.toFixed(1)}x` : `${Math.round(ratio)}x`);

export function anomalyMessage(type: string, multiplier: number, count: number, mean: number, now: number): string {
  const day = new Date(now);
  return `${LABELS[type] ?? type} ${multiplierText(multiplier)} normal for ${WEEKDAYS[day.getUTCDay()]} (${MONTHS[day.getUTCMonth()]}) — ${count} vs baseline ${Math.round(mean)}`;
}

const finite = (n: unknown): number => (typeof n === 'number' && Number.isFinite(n) ? n : 0);

/** Records the snapshot (not awaited) and asks the baseline for each entry; each request settles on its own. */
export async function checkTemporalAnomalies(entries: readonly BaselineEntry[], transport: BaselineTransport, now = Date.now()): Promise<TemporalAnomaly[]> {
  transport.post(RECORD_PATH, { updates: entries }).catch((error) => console.warn('[TemporalBaseline] Update failed:', error));
  const answers = await Promise.allSettled(entries.map(async (entry) => {
    const query = new URLSearchParams({ type: entry.type, region: entry.region, count: String(entry.count) });
    const answer = await transport.get(`${BASELINE_PATH}?${query}`);
    if (!answer?.anomaly) return null;
    const zScore = finite(answer.anomaly.zScore);
    const mean = finite(answer.baseline?.mean);
    return {
      type: entry.type, region: entry.region, currentCount: entry.count, expectedCount: Math.round(mean), zScore,
      severity: severityOfZ(zScore), message: anomalyMessage(entry.type, finite(answer.anomaly.multiplier), entry.count, mean, now),
    } satisfies TemporalAnomaly;
  }));
  const anomalies: TemporalAnomaly[] = [];
  for (const a of answers) {
    if (a.status === 'rejected') console.warn('[TemporalBaseline] Check failed:', a.reason);
    else if (a.value) anomalies.push(a.value);
  }
  return anomalies.sort((a, b) => b.zScore - a.zScore);
}
