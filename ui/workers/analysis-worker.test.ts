import { afterEach, describe, expect, it, vi } from 'vitest';
import { CorrelationEngine } from '../analysis/correlation-engine';
import { createAnalysisHandler } from './analysis-core';
import type { FromAnalysisWorker, ToAnalysisWorker } from './analysis-protocol';
import { AnalysisWorkerManager, type WorkerLike } from './analysis-worker-manager';

/** An in-process worker running the real handler, with structured cloning like a real one. */
function inProcessWorker(opts: { ready?: boolean; silent?: boolean; correlation?: CorrelationEngine } = {}) {
  const worker: WorkerLike & { sent: ToAnalysisWorker[]; emit(m: FromAnalysisWorker): void } = {
    sent: [], onmessage: null, onerror: null,
    postMessage(message) {
      this.sent.push(message);
      if (opts.silent) return;
      const copy = structuredClone(message);
      queueMicrotask(() => handler(copy));
    },
    terminate: vi.fn(),
    emit(m) { this.onmessage?.({ data: structuredClone(m) } as MessageEvent<FromAnalysisWorker>); },
  };
  const handler = createAnalysisHandler((m) => worker.emit(m), opts.correlation);
  if (opts.ready !== false) queueMicrotask(() => worker.emit({ type: 'ready' }));
  return worker;
}

afterEach(() => { vi.useRealTimers(); vi.restoreAllMocks(); });

describe('AnalysisWorkerManager', () => {
  it('clusters through the worker and revives dates', async () => {
    const manager = new AnalysisWorkerManager(() => inProcessWorker());
    const when = Date.UTC(2026, 0, 1);
    const stories = await manager.clusterNews([
      { source: 'Reuters', title: 'Port strike halts exports', link: 'a', pubDate: new Date(when), isAlert: false },
      { source: 'Nobody', title: 'Port strike halts exports', link: 'b', pubDate: new Date(when + 1000).toISOString() as unknown as Date, isAlert: false },
    ]);
    expect(manager.ready).toBe(true);
    expect(stories).toHaveLength(1);
    expect(stories[0]!.primarySource).toBe('Reuters'); // tier 1 from the table sent with the request
    expect(stories[0]!.lastUpdated).toBeInstanceOf(Date);
    expect(stories[0]!.lastUpdated.getTime()).toBe(when + 1000);
    expect(stories[0]!.allItems[1]!.pubDate).toBeInstanceOf(Date);
  });

  it('times out a clustering request and ignores its late answer', async () => {
    vi.useFakeTimers();
    const worker = inProcessWorker({ silent: true });
    const manager = new AnalysisWorkerManager(() => worker);
    const request = manager.clusterNews([]);
    await vi.advanceTimersByTimeAsync(0);
    const failed = expect(request).rejects.toThrow('Clustering request timed out');
    await vi.advanceTimersByTimeAsync(30_000);
    await failed;
    const id = (worker.sent[0] as { id: string }).id;
    expect(() => worker.emit({ type: 'cluster-result', id, clusters: [] })).not.toThrow();
  });

  it('gives up on a worker that never becomes ready, and starts a new one next time', async () => {
    vi.useFakeTimers();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    let created = 0;
    const manager = new AnalysisWorkerManager(() => { created++; return inProcessWorker({ ready: created > 1 }); });
    const first = expect(manager.clusterNews([])).rejects.toThrow('Worker failed to become ready within timeout');
    await vi.advanceTimersByTimeAsync(10_000);
    await first;
    expect(console.error).toHaveBeenCalledWith('[AnalysisWorker] Worker failed to become ready within timeout');
    vi.useRealTimers();
    await expect(manager.clusterNews([])).resolves.toEqual([]);
    expect(created).toBe(2);
  });

  it('fails pending requests on reset, terminate and worker errors', async () => {
    const worker = inProcessWorker({ silent: true });
    const manager = new AnalysisWorkerManager(() => worker);
    const a = manager.clusterNews([]);
    await new Promise((r) => setTimeout(r, 0));
    manager.reset();
    await expect(a).rejects.toThrow('Worker reset');
    expect(worker.sent.at(-1)).toEqual({ type: 'reset' });
    const b = manager.analyzeCorrelations([], [], []);
    await new Promise((r) => setTimeout(r, 0));
    worker.onerror?.({ message: 'boom' } as ErrorEvent);
    await expect(b).rejects.toThrow('Worker error: boom');
    const c = manager.clusterNews([]);
    await new Promise((r) => setTimeout(r, 0));
    manager.terminate();
    await expect(c).rejects.toThrow('Worker terminated');
  });

  it('answers correlation requests with no signals until an engine is installed', async () => {
    const manager = new AnalysisWorkerManager(() => inProcessWorker());
    await expect(manager.analyzeCorrelations([], [], [])).resolves.toEqual([]);
  });

  it('correlates in the worker against the previous run, and forgets it on reset', async () => {
    const manager = new AnalysisWorkerManager(() => inProcessWorker({ correlation: new CorrelationEngine() }));
    const quotes = [{ symbol: 'GC=F', name: 'Gold', display: 'GOLD', price: 1, change: 3 }];
    const settle = () => new Promise((r) => setTimeout(r, 0));
    await expect(manager.analyzeCorrelations([], [], quotes)).resolves.toEqual([]);
    const signals = await manager.analyzeCorrelations([], [], quotes);
    expect(signals.map((s) => [s.type, s.confidence])).toEqual([['silent_divergence', 0.7]]);
    expect(signals[0]!.id).toMatch(/^sig-\d+-[0-9a-z]{6}$/);
    manager.reset();
    await settle();
    await expect(manager.analyzeCorrelations([], [], [{ ...quotes[0], symbol: 'SI=F', name: 'Silver' }])).resolves.toEqual([]);
  });
});
