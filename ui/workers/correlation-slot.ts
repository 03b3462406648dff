// The correlation analysis installs its engine here from a module that analysis.worker.ts imports (one import
// line, above the slot's use), since the worker has its own module graph; until then the worker answers
// correlation requests with no signals.
import type { CorrelationEngine } from './analysis-protocol';

let engine: CorrelationEngine | undefined;

export function installCorrelationEngine(next: CorrelationEngine): void {
  engine = next;
}

export function getCorrelationEngine(): CorrelationEngine | undefined {
  return engine;
}
