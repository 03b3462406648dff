// The first 15 minutes after start-up, while baselines are still forming: convergence and surge signals
// stay quiet. The clock starts once per window; cached server scores end it at once.

export const LEARNING_DURATION_MS = 15 * 60 * 1000;

export interface LearningStatus { inLearning: boolean; remainingMinutes: number; progress: number }

let startedAt: number | null = null;
let endedEarly = false;

export function startLearningPeriod(now = Date.now()): void {
  startedAt ??= now;
}

export function endLearningPeriod(): void {
  endedEarly = true;
}

export function getLearningStatus(now = Date.now()): LearningStatus {
  if (endedEarly) return { inLearning: false, remainingMinutes: 0, progress: 100 };
  if (startedAt === null) return { inLearning: true, remainingMinutes: LEARNING_DURATION_MS / 60_000, progress: 0 };
  const elapsed = Math.max(0, now - startedAt);
  const remaining = Math.max(0, LEARNING_DURATION_MS - elapsed);
  return {
    inLearning: remaining > 0,
    remainingMinutes: Math.ceil(remaining / 60_000),
    progress: Math.min(100, Math.round((elapsed / LEARNING_DURATION_MS) * 100)),
  };
}

export const isInLearningPeriod = (now = Date.now()): boolean => getLearningStatus(now).inLearning;

export function __resetLearningForTests(): void {
  startedAt = null;
  endedEarly = false;
}
