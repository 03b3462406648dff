// The correlation analysis installs its engine here from ui/analysis/correlation-install.ts, which
// analysis.worker.ts imports above the slot's use, since the worker has its own module graph; without an engine
// the worker answers correlation requests with no signals.
import type { CorrelationEngine } from './analysis-protocol';

let engine: CorrelationEngine | undefined;

export function installCorrelationEngine(next: CorrelationEngine): void {
  engine = next;
}

export function getCorrelationEngine(): CorrelationEngine | undefined {
  return engine;
}
