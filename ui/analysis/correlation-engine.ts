// The correlation run held by the analysis worker: compares this run's stories, predictions and quotes with
// the snapshot of the previous run, de-duplicates for 30 minutes and keeps the best signal per type.
// Every piece of state is replaced or pruned each run, so nothing grows over hours of running.
import type { ClusteredEvent } from '../news/types';
import {
  convergenceCandidates, flowDropCandidates, flowPriceCandidates, HISTORY_WINDOW_MS, isFlowDropStory, marketCandidates,
  predictionCandidates, predictionKey, topicScores, triangulationCandidates, velocityCandidates, type Candidate, type VelocityPoint,
} from './correlation-rules';
import type { CorrelationPrediction, CorrelationQuote, CorrelationSignal } from './correlation-types';
import { getEntitiesForClusters } from './entity-match';

export const DEDUP_TTL_MS = 1_800_000;
export const MAX_HISTORY_POINTS = 1000;
export const MIN_SIGNAL_CONFIDENCE = 0.6;

export interface CorrelationSnapshot {
  newsVelocity: Map<string, number>;
  marketChanges: Map<string, number>;
  /** Prediction key (id) to its yes price. */
  predictionPrices: Map<string, number>;
  topicVelocityHistory: Map<string, VelocityPoint[]>;
  timestamp: number;
}

export interface CorrelationClock { now(): number; randomId(): string }

const defaultClock: CorrelationClock = {
  now: () => Date.now(),
  randomId: () => Math.random().toString(36).slice(2, 8).padEnd(6, '0'),
};

type Rec = Record<string, unknown>;
const isRec = (v: unknown): v is Rec => typeof v === 'object' && v !== null;
const num = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);
const text = (v: unknown): string => (typeof v === 'string' ? v : '');

/** Predictions with a readable title and price; others are left out rather than read as 0 or 50. */
export function readPredictions(raw: readonly unknown[]): CorrelationPrediction[] {
  return raw.filter(isRec).flatMap((p) => {
    const yesPrice = num(p.yesPrice);
    const title = text(p.title);
    if (yesPrice === null || !title) return [];
    return [{ title, yesPrice, ...(text(p.id) ? { id: text(p.id) } : {}), ...(text(p.url) ? { url: text(p.url) } : {}) }];
  });
}

export function readQuotes(raw: readonly unknown[]): CorrelationQuote[] {
  return raw.filter(isRec).flatMap((q) => {
    const symbol = text(q.symbol);
    return symbol ? [{ symbol, name: text(q.name) || undefined, display: text(q.display) || undefined, change: num(q.change) }] : [];
  });
}

const readStories = (raw: readonly unknown[]): ClusteredEvent[] =>
  raw.filter((s): s is ClusteredEvent => isRec(s) && typeof s.id === 'string' && typeof s.primaryTitle === 'string');

function nextHistory(previous: ReadonlyMap<string, VelocityPoint[]>, scores: ReadonlyMap<string, number>, now: number): Map<string, VelocityPoint[]> {
  const next = new Map<string, VelocityPoint[]>();
  for (const topic of new Set([...previous.keys(), ...scores.keys()])) {
    const points = (previous.get(topic) ?? []).filter((p) => now - p.timestamp <= HISTORY_WINDOW_MS);
    points.push({ timestamp: now, velocity: scores.get(topic) ?? 0 });
    next.set(topic, points.slice(-MAX_HISTORY_POINTS));
  }
  return next;
}

/** Candidates at or above the confidence floor, then the most confident of each type (the first on a tie). */
export function bestPerType(candidates: readonly Candidate[]): Candidate[] {
  const best = new Map<string, Candidate>();
  for (const c of candidates) {
    if (!(c.confidence >= MIN_SIGNAL_CONFIDENCE)) continue;
    const held = best.get(c.type);
    if (!held || c.confidence > held.confidence) best.set(c.type, c);
  }
  return candidates.filter((c) => best.get(c.type) === c);
}

export class CorrelationEngine {
  private snapshot: CorrelationSnapshot | null = null;
  private readonly seenUntil = new Map<string, number>();

  constructor(private readonly clock: CorrelationClock = defaultClock) {}

  analyze(rawStories: readonly unknown[], rawPredictions: readonly unknown[], rawQuotes: readonly unknown[],
    sourceTypes: Readonly<Record<string, string>>): CorrelationSignal[] {
    const now = this.clock.now();
    const stories = readStories(rawStories);
    const predictions = readPredictions(rawPredictions);
    const quotes = readQuotes(rawQuotes);
    for (const [key, until] of this.seenUntil) if (until <= now) this.seenUntil.delete(key);

    const scores = topicScores(stories);
    const previous = this.snapshot;
    this.snapshot = {
      newsVelocity: scores,
      marketChanges: new Map(quotes.flatMap((q) => (q.change === null ? [] : [[q.symbol, q.change] as const]))),
      predictionPrices: new Map(predictions.map((p) => [predictionKey(p), p.yesPrice])),
      topicVelocityHistory: nextHistory(previous?.topicVelocityHistory ?? new Map(), scores, now),
      timestamp: now,
    };
    if (!previous) return [];

    const storyEntities = [...getEntitiesForClusters(stories).values()];
    const flowDropStories = stories.filter(isFlowDropStory);
    const candidates = [
      ...predictionCandidates(predictions, previous.predictionPrices, scores),
      ...velocityCandidates(scores, previous.topicVelocityHistory, now),
      ...marketCandidates(quotes, storyEntities, scores),
      ...flowPriceCandidates(quotes, scores, flowDropStories.length > 0),
      ...convergenceCandidates(stories, sourceTypes, now),
      ...triangulationCandidates(stories, sourceTypes),
      ...flowDropCandidates(flowDropStories),
    ];
    const fresh: Candidate[] = [];
    const keysThisRun = new Set<string>();
    for (const c of candidates) {
      if (this.seenUntil.has(c.key) || keysThisRun.has(c.key)) continue;
      keysThisRun.add(c.key);
      fresh.push(c);
    }
    // Only signals that are shown are remembered: a finding held back this run may still be raised next run.
    return bestPerType(fresh).map(({ key, ...c }) => {
      this.seenUntil.set(key, now + DEDUP_TTL_MS);
      return { id: `sig-${now}-${this.clock.randomId()}`, timestamp: now, ...c, confidence: Math.min(1, Math.max(0, c.confidence)) };
    });
  }

  reset(): void {
    this.snapshot = null;
    this.seenUntil.clear();
  }

  /** Sizes of the held state, for checks that nothing grows. */
  stateSizes(): { dedupKeys: number; topics: number; longestHistory: number; predictions: number } {
    const history = this.snapshot?.topicVelocityHistory ?? new Map<string, VelocityPoint[]>();
    return {
      dedupKeys: this.seenUntil.size, topics: history.size,
      longestHistory: Math.max(0, ...[...history.values()].map((p) => p.length)), predictions: this.snapshot?.predictionPrices.size ?? 0,
    };
  }
}
