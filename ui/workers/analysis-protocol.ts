// Messages between the page and the analysis worker. Dates travel as whatever structured cloning gives and are
// revived on receipt (see reviveStory / reviveNewsItem).
import type { CorrelationSignal } from '../analysis/correlation-types';
import type { ClusteredEvent, NewsItem } from '../news/types';

export type ToAnalysisWorker =
  | { type: 'cluster'; id: string; items: NewsItem[]; sourceTiers: Record<string, number> }
  | { type: 'correlation'; id: string; clusters: ClusteredEvent[]; predictions: unknown[]; markets: unknown[]; sourceTypes: Record<string, string> }
  | { type: 'reset' };

export type FromAnalysisWorker =
  | { type: 'ready' }
  | { type: 'cluster-result'; id: string; clusters: ClusteredEvent[] }
  | { type: 'correlation-result'; id: string; signals: CorrelationSignal[] }
  | { type: 'error'; id?: string; message: string };

/**
 * The correlation engine the worker runs for "correlation" requests (ui/analysis/correlation-engine.ts, put in
 * the slot by ui/analysis/correlation-install.ts). It keeps the previous run's snapshot; "reset" forgets it.
 */
export interface CorrelationEngine {
  analyze(clusters: ClusteredEvent[], predictions: unknown[], markets: unknown[], sourceTypes: Record<string, string>): CorrelationSignal[];
  reset(): void;
}
