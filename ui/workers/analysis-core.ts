// The analysis worker's message handling, apart from the worker global so tests drive it directly.
import { clusterByJaccard } from '../news/clustering';
import { reviveNewsItem, type NewsItem } from '../news/types';
import type { CorrelationEngine, FromAnalysisWorker, ToAnalysisWorker } from './analysis-protocol';

export function createAnalysisHandler(post: (message: FromAnalysisWorker) => void, correlation?: CorrelationEngine) {
  return (message: ToAnalysisWorker): void => {
    switch (message?.type) {
      case 'cluster': {
        try {
          const tiers = message.sourceTiers ?? {};
          const tierOf = (item: NewsItem) => (typeof item.tier === 'number' && item.tier >= 1
            ? item.tier
            : Object.prototype.hasOwnProperty.call(tiers, item.source) ? tiers[item.source]! : 4);
          const items = (message.items ?? []).map(reviveNewsItem);
          post({ type: 'cluster-result', id: message.id, clusters: clusterByJaccard(items, tierOf) });
        } catch (error) {
          post({ type: 'error', id: message.id, message: error instanceof Error ? error.message : String(error) });
        }
        return;
      }
      case 'correlation': {
        try {
          const signals = correlation?.analyze(message.clusters ?? [], message.predictions ?? [], message.markets ?? [], message.sourceTypes ?? {}) ?? [];
          post({ type: 'correlation-result', id: message.id, signals });
        } catch (error) {
          post({ type: 'error', id: message.id, message: error instanceof Error ? error.message : String(error) });
        }
        return;
      }
      case 'reset':
        correlation?.reset();
        return;
      default:
        return;
    }
  };
}
