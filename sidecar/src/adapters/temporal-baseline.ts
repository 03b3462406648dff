// Infrastructure: the temporal baseline of activity counts (outages, flights, vessels, ... per region). The
// interface records a snapshot of its counts; the baseline keeps a running mean and variance per type, region
// and UTC weekday (Welford's method) and says how unusual a current count is. Kept in the data directory so a
// restart does not forget the history.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import type { AdapterFactory } from './registry';
import { arrayOf, numberOf, recordOf, textOf } from './upstream-values';

const GET_PATH = '/api/infrastructure/v1/get-temporal-baseline';
const RECORD_PATH = '/api/infrastructure/v1/record-baseline-snapshot';
/** Samples needed before a count can be called unusual. */
export const MIN_SAMPLES = 10;
const Z_THRESHOLD = 2;
const MAX_KEYS = 5000;

interface Stat {
  n: number;
  mean: number;
  m2: number;
}

export class TemporalBaseline {
  private readonly stats = new Map<string, Stat>();

  static key(type: string, region: string, at: number): string {
    return `${type}|${region || 'global'}|${new Date(at).getUTCDay()}`;
  }

  record(type: string, region: string, count: number, at = Date.now()): void {
    const key = TemporalBaseline.key(type, region, at);
    const s = this.stats.get(key) ?? { n: 0, mean: 0, m2: 0 };
    s.n += 1;
    const delta = count - s.mean;
    s.mean += delta / s.n;
    s.m2 += delta * (count - s.mean);
    this.stats.set(key, s);
    if (this.stats.size > MAX_KEYS) this.stats.delete(this.stats.keys().next().value as string);
  }

  /** The baseline mean and, when the count is unusual against enough history, its z-score and multiplier. */
  check(type: string, region: string, count: number, at = Date.now()): { baseline: { mean: number; sampleCount: number } | null; anomaly: { zScore: number; multiplier: number } | null } {
    const s = this.stats.get(TemporalBaseline.key(type, region, at));
    if (!s) return { baseline: null, anomaly: null };
    const baseline = { mean: s.mean, sampleCount: s.n };
    if (s.n < MIN_SAMPLES) return { baseline, anomaly: null };
    const sd = Math.sqrt(s.m2 / (s.n - 1));
    const zScore = sd > 0 ? (count - s.mean) / sd : 0;
    if (Math.abs(zScore) < Z_THRESHOLD) return { baseline, anomaly: null };
    return { baseline, anomaly: { zScore: Math.round(zScore * 100) / 100, multiplier: s.mean > 0 ? Math.round((count / s.mean) * 100) / 100 : 0 } };
  }

  toJSON(): [string, Stat][] {
    return [...this.stats];
  }

  load(entries: unknown): void {
    for (const e of arrayOf(entries)) {
      const [key, raw] = arrayOf(e);
      const s = recordOf(raw);
      const [n, mean, m2] = [numberOf(s.n), numberOf(s.mean), numberOf(s.m2)];
      if (typeof key === 'string' && n !== null && n > 0 && mean !== null && m2 !== null) this.stats.set(key, { n, mean, m2 });
    }
  }
}

export const temporalBaselineAdapter: AdapterFactory = ({ config, log }) => {
  const baseline = new TemporalBaseline();
  const file = config.dataDir ? join(config.dataDir, 'temporal-baseline.json') : null;
  if (file) {
    try {
      baseline.load(JSON.parse(readFileSync(file, 'utf8')));
    } catch {
      // no history yet, or a damaged file: start afresh
    }
  }
  return {
    name: 'temporal-baseline',
    handlers: {
      [GET_PATH]: async (values) => {
        const count = Number(values.count) || 0;
        return baseline.check(textOf(values.type, 64), textOf(values.region, 64), count);
      },
      [RECORD_PATH]: async (values) => {
        const updates = arrayOf(values.updates).map(recordOf);
        for (const u of updates) {
          const count = numberOf(u.count);
          if (count !== null && count >= 0) baseline.record(textOf(u.type, 64), textOf(u.region, 64), count);
        }
        if (file) {
          try {
            writeFileSync(file, JSON.stringify(baseline));
          } catch (err) {
            log.warn(`[Baseline] could not save: ${(err as Error).message}`);
          }
        }
        return { recorded: updates.length };
      },
    },
  };
};
