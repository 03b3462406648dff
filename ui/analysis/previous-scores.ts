// The scores trends and change alerts compare against. Their single owner moves them on a time basis: a
// snapshot stands for an interval, so however often the index is read (panel, risk overview, change
// alerts), a rise of several points within the interval still shows as a rise.

export const PREVIOUS_SCORE_INTERVAL_MS = 60 * 60 * 1000;

export interface PreviousScores {
  /** When the current snapshot was taken; NaN before the first. */
  takenAt: number;
  scores: Map<string, number>;
}

export const createPreviousScores = (): PreviousScores => ({ takenAt: NaN, scores: new Map() });

/**
 * Records the scores just computed: the whole snapshot is replaced once the interval has passed (or the
 * clock went backwards); in between only countries seen for the first time are added.
 */
export function advancePreviousScores(
  previous: PreviousScores, scores: readonly { code: string; score: number }[], now: number,
  intervalMs = PREVIOUS_SCORE_INTERVAL_MS,
): void {
  const age = now - previous.takenAt;
  if (!Number.isFinite(age) || age >= intervalMs || age < 0) {
    previous.takenAt = now;
    previous.scores = new Map(scores.map((s) => [s.code, s.score]));
    return;
  }
  for (const s of scores) if (!previous.scores.has(s.code)) previous.scores.set(s.code, s.score);
}
