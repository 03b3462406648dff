// One focal-point pass for the window: the latest theater postures join the map signals, the stories are
// analysed, and when there are focal points the instability index takes their urgencies and the window
// hears "focal-points-ready" with the summary. The shared aggregator is what the data loader feeds.
// The story feed is the one owner that runs the pass; readers (AI Insights) wait for the pass of the very
// stories they show through `focalPassResults`, so no reader runs it again or shows an older pass.
import { getCountryIndex } from '../map/country-geometry';
import type { ClusteredEvent } from '../news/types';
import { ingestNewsForCII, setFocalPointUrgency } from './cii';
import { FocalPointDetector, SignalAggregator } from './focal-detector';
import type { FocalSummary } from './focal-points';
import type { PostureSignalInput } from './geo-signals';
import type { SignalSummary } from './signal-summary';

export const signalAggregator = new SignalAggregator(getCountryIndex);
export const focalPointDetector = new FocalPointDetector();

export const FOCAL_POINTS_READY = 'focal-points-ready';

/** A theater posture as the pass takes it; the brief's posture lines read the optional fields. */
export type PassPosture = PostureSignalInput & { strikeCapable?: boolean; summary?: string };

export interface FocalPassResult {
  stories: readonly ClusteredEvent[];
  summary: FocalSummary;
  /** The aggregator's view the pass read (its convergences go with the focal points). */
  signals: SignalSummary;
  postures: readonly PassPosture[];
}

type Waiter = { stories: readonly ClusteredEvent[]; resolve: (result: FocalPassResult | null) => void };

/**
 * The latest pass and the readers waiting for theirs. A reader asks with the story list it shows (the same
 * array the feed analyses); a pass over a newer list answers every older waiter with null, since their own
 * pass was superseded and will never run.
 */
export class FocalPassResults {
  private latest: FocalPassResult | null = null;
  private waiters: Waiter[] = [];

  publish(result: FocalPassResult): void {
    this.latest = result;
    const last = this.waiters.map((w) => w.stories).lastIndexOf(result.stories);
    if (last < 0) return;
    for (const w of this.waiters.splice(0, last + 1)) w.resolve(w.stories === result.stories ? result : null);
  }

  /** The newest pass, whatever stories it read (null before the first). */
  current(): FocalPassResult | null {
    return this.latest;
  }

  /** The pass over exactly these stories: at once when it ran, else when it runs (null when superseded or late). */
  whenReady(stories: readonly ClusteredEvent[], timeoutMs: number): Promise<FocalPassResult | null> {
    if (this.latest?.stories === stories) return Promise.resolve(this.latest);
    return new Promise((resolve) => {
      const waiter: Waiter = { stories, resolve: (r) => { clearTimeout(timer); resolve(r); } };
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        resolve(null);
      }, timeoutMs);
      this.waiters.push(waiter);
    });
  }

  clear(): void {
    this.latest = null;
    for (const w of this.waiters.splice(0)) w.resolve(null);
  }
}

export const focalPassResults = new FocalPassResults();

export interface FocalPassParts {
  aggregator: SignalAggregator;
  detector: FocalPointDetector;
  setUrgency: typeof setFocalPointUrgency;
  feedStories: (stories: readonly ClusteredEvent[]) => void;
  announce: (summary: FocalSummary) => void;
  publish: (result: FocalPassResult) => void;
}

const windowParts = (): FocalPassParts => ({
  aggregator: signalAggregator, detector: focalPointDetector, setUrgency: setFocalPointUrgency, feedStories: ingestNewsForCII,
  announce: (summary) => window.dispatchEvent(new CustomEvent(FOCAL_POINTS_READY, { detail: summary })),
  publish: (result) => focalPassResults.publish(result),
});

export function runFocalPass(
  stories: readonly ClusteredEvent[], postures: readonly PassPosture[] = [], parts: FocalPassParts = windowParts(),
): FocalSummary {
  parts.aggregator.ingestTheaterPostures(postures);
  const signals = parts.aggregator.getSummary();
  const summary = parts.detector.analyze(stories, signals);
  // Urgencies are replaced whole each pass, so a country that calmed down loses its boost.
  parts.setUrgency(parts.detector.getCountryUrgencyMap());
  if (summary.focalPoints.length > 0) {
    parts.feedStories(stories);
    parts.announce(summary);
  }
  parts.publish({ stories, summary, signals, postures });
  return summary;
}
