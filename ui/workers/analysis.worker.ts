// The analysis worker: clustering and correlation off the page's thread.
import '../analysis/correlation-install';
import { createAnalysisHandler } from './analysis-core';
import type { FromAnalysisWorker, ToAnalysisWorker } from './analysis-protocol';
import { getCorrelationEngine } from './correlation-slot';

const scope = self as unknown as { postMessage(m: FromAnalysisWorker): void; onmessage: ((e: MessageEvent<ToAnalysisWorker>) => void) | null };
const handle = createAnalysisHandler((m) => scope.postMessage(m), getCorrelationEngine());
scope.onmessage = (event) => handle(event.data);
scope.postMessage({ type: 'ready' });
