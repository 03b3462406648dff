// Page side of the analysis worker: starts it lazily, matches answers to requests by id, and times requests out.
import type { CorrelationSignal } from '../analysis/correlation-types';
import { SOURCE_TIERS, SOURCE_TYPES } from '../news/source-tables';
import { reviveStory, type ClusteredEvent, type NewsItem } from '../news/types';
import type { FromAnalysisWorker, ToAnalysisWorker } from './analysis-protocol';

export const READY_TIMEOUT_MS = 10_000;
export const CLUSTER_TIMEOUT_MS = 30_000;
export const CORRELATION_TIMEOUT_MS = 10_000;

export interface WorkerLike {
  postMessage(message: ToAnalysisWorker): void;
  terminate(): void;
  onmessage: ((event: MessageEvent<FromAnalysisWorker>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
}

interface Pending { resolve(value: unknown): void; reject(error: Error): void; timer: ReturnType<typeof setTimeout> }

const defaultFactory = (): WorkerLike =>
  new Worker(new URL('./analysis.worker.ts', import.meta.url), { type: 'module', name: 'analysis' }) as unknown as WorkerLike;

export class AnalysisWorkerManager {
  private worker: WorkerLike | null = null;
  private readyPromise: Promise<WorkerLike> | null = null;
  private isReady = false;
  private counter = 0;
  private readonly pending = new Map<string, Pending>();

  constructor(private readonly createWorker: () => WorkerLike = defaultFactory) {}

  get ready(): boolean {
    return this.isReady;
  }

  async clusterNews(items: readonly NewsItem[]): Promise<ClusteredEvent[]> {
    const clusters = await this.request<ClusteredEvent[]>(
      (id) => ({ type: 'cluster', id, items: [...items], sourceTiers: { ...SOURCE_TIERS } }),
      CLUSTER_TIMEOUT_MS, 'Clustering request timed out');
    return (clusters ?? []).map(reviveStory);
  }

  async analyzeCorrelations(clusters: readonly ClusteredEvent[], predictions: readonly unknown[], markets: readonly unknown[]): Promise<CorrelationSignal[]> {
    const signals = await this.request<CorrelationSignal[]>(
      (id) => ({ type: 'correlation', id, clusters: [...clusters], predictions: [...predictions], markets: [...markets], sourceTypes: { ...SOURCE_TYPES } }),
      CORRELATION_TIMEOUT_MS, 'Correlation analysis request timed out');
    return signals ?? [];
  }

  reset(): void {
    this.failAll('Worker reset');
    this.worker?.postMessage({ type: 'reset' });
  }

  terminate(): void {
    this.failAll('Worker terminated');
    this.worker?.terminate();
    this.worker = null;
    this.readyPromise = null;
    this.isReady = false;
  }

  private async request<T>(build: (id: string) => ToAnalysisWorker, timeoutMs: number, timeoutMessage: string): Promise<T> {
    const worker = await this.start();
    const id = `req-${++this.counter}-${Date.now()}`;
    return new Promise<T>((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(timeoutMessage));
      }, timeoutMs);
      this.pending.set(id, { resolve: resolve as (v: unknown) => void, reject, timer });
      try {
        worker.postMessage(build(id));
      } catch (error) {
        clearTimeout(timer);
        this.pending.delete(id);
        reject(error instanceof Error ? error : new Error(String(error)));
      }
    });
  }

  private start(): Promise<WorkerLike> {
    if (this.readyPromise) return this.readyPromise;
    this.readyPromise = new Promise<WorkerLike>((resolve, reject) => {
      let worker: WorkerLike;
      try {
        worker = this.createWorker();
      } catch (error) {
        console.error('[AnalysisWorker] Failed to create worker:', error);
        this.readyPromise = null;
        reject(error instanceof Error ? error : new Error(String(error)));
        return;
      }
      this.worker = worker;
      const readyTimer = setTimeout(() => {
        console.error('[AnalysisWorker] Worker failed to become ready within timeout');
        this.terminate();
        reject(new Error('Worker failed to become ready within timeout'));
      }, READY_TIMEOUT_MS);
      worker.onmessage = (event) => {
        const message = event.data;
        if (message?.type === 'ready') {
          clearTimeout(readyTimer);
          this.isReady = true;
          resolve(worker);
          return;
        }
        this.settle(message);
      };
      worker.onerror = (event) => {
        const text = event?.message ?? 'unknown error';
        if (!this.isReady) {
          clearTimeout(readyTimer);
          worker.terminate();
          if (this.worker === worker) { this.worker = null; this.readyPromise = null; }
          reject(new Error(`Worker failed to initialize: ${text}`));
          return;
        }
        this.failAll(`Worker error: ${text}`);
      };
    });
    return this.readyPromise;
  }

  private settle(message: FromAnalysisWorker): void {
    if (!message || !('id' in message) || typeof message.id !== 'string') return;
    const entry = this.pending.get(message.id);
    if (!entry) return; // an answer to a request that timed out or was reset
    this.pending.delete(message.id);
    clearTimeout(entry.timer);
    if (message.type === 'cluster-result') entry.resolve(message.clusters);
    else if (message.type === 'correlation-result') entry.resolve(message.signals);
    else if (message.type === 'error') entry.reject(new Error(message.message));
  }

  private failAll(reason: string): void {
    for (const [id, entry] of this.pending) {
      clearTimeout(entry.timer);
      entry.reject(new Error(reason));
      this.pending.delete(id);
    }
  }
}

let shared: AnalysisWorkerManager | null = null;

/** The window's one analysis worker manager. */
export function getAnalysisWorker(): AnalysisWorkerManager {
  shared ??= new AnalysisWorkerManager();
  return shared;
}
