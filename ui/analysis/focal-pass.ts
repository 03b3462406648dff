// One focal-point pass for the window: the latest theater postures join the map signals, the stories are
// analysed, and when there are focal points the instability index takes their urgencies and the window
// hears "focal-points-ready" with the summary. The shared aggregator is what the data loader feeds.
import { getCountryIndex } from '../map/country-geometry';
import type { ClusteredEvent } from '../news/types';
import { ingestNewsForCII, setFocalPointUrgency } from './cii';
import { FocalPointDetector, SignalAggregator } from './focal-detector';
import type { FocalSummary } from './focal-points';
import type { PostureSignalInput } from './geo-signals';

export const signalAggregator = new SignalAggregator(getCountryIndex);
export const focalPointDetector = new FocalPointDetector();

export const FOCAL_POINTS_READY = 'focal-points-ready';

export interface FocalPassParts {
  aggregator: SignalAggregator;
  detector: FocalPointDetector;
  setUrgency: typeof setFocalPointUrgency;
  feedStories: (stories: readonly ClusteredEvent[]) => void;
  announce: (summary: FocalSummary) => void;
}

const windowParts = (): FocalPassParts => ({
  aggregator: signalAggregator, detector: focalPointDetector, setUrgency: setFocalPointUrgency, feedStories: ingestNewsForCII,
  announce: (summary) => window.dispatchEvent(new CustomEvent(FOCAL_POINTS_READY, { detail: summary })),
});

export function runFocalPass(
  stories: readonly ClusteredEvent[], postures: readonly PostureSignalInput[] = [], parts: FocalPassParts = windowParts(),
): FocalSummary {
  parts.aggregator.ingestTheaterPostures(postures);
  const summary = parts.detector.analyze(stories, parts.aggregator.getSummary());
  // Urgencies are replaced whole each pass, so a country that calmed down loses its boost.
  parts.setUrgency(parts.detector.getCountryUrgencyMap());
  if (summary.focalPoints.length > 0) {
    parts.feedStories(stories);
    parts.announce(summary);
  }
  return summary;
}
