// Page side of the machine-learning worker: decides whether this window can run models at all, starts the
// worker, matches answers to requests by id and times each request out from the moment it is sent. Closing
// the worker fails every pending request at once; a model is loaded only when the memory budget has room.
import { ML_MODELS, ML_SETTINGS, modelInfo, type FromMlWorker, type IngestItem, type NamedEntity, type Sentiment, type ToMlWorker } from './ml-protocol';
import { answerModelFile } from './model-file-bridge';
import { semanticCluster, type SearchHit } from './vector-index';

export const READY_TIMEOUT_MS = 10_000;

export interface MlCapabilities {
  isSupported: boolean;
  isDesktop: boolean;
  hasWebGL: boolean;
  hasWebGPU: boolean;
  hasSIMD: boolean;
  hasThreads: boolean;
  estimatedMemoryMB: number;
  recommendedExecutionProvider: 'webgpu' | 'webgl' | 'wasm';
  recommendedThreads: number;
}

export interface CapabilityInputs {
  width: number;
  deviceMemoryGB?: number;
  hasWebGL: boolean;
  hasWebGPU: boolean;
  hasSIMD: boolean;
  hasThreads: boolean;
  hardwareThreads?: number;
}

export function capabilitiesFrom(input: CapabilityInputs): MlCapabilities {
  const isDesktop = input.width > 768;
  const estimatedMemoryMB = !isDesktop ? 0 : input.deviceMemoryGB ? Math.min(input.deviceMemoryGB * 256, ML_SETTINGS.memoryBudgetMB) : 256;
  return {
    isSupported: isDesktop && (input.hasWebGL || input.hasWebGPU) && estimatedMemoryMB >= 100,
    isDesktop, hasWebGL: input.hasWebGL, hasWebGPU: input.hasWebGPU, hasSIMD: input.hasSIMD, hasThreads: input.hasThreads,
    estimatedMemoryMB,
    recommendedExecutionProvider: input.hasWebGPU ? 'webgpu' : input.hasWebGL ? 'webgl' : 'wasm',
    recommendedThreads: input.hasThreads ? Math.min(input.hardwareThreads || 4, 4) : 1,
  };
}

export interface WorkerLike {
  postMessage(message: ToMlWorker, transfer?: Transferable[]): void;
  terminate(): void;
  onmessage: ((event: MessageEvent<FromMlWorker>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
}

interface Pending { resolve(message: FromMlWorker): void; reject(error: Error): void; timer: ReturnType<typeof setTimeout>; type: string }

const NOT_READY = 'ML Worker not ready';

export class MlWorkerManager {
  private worker: WorkerLike | null = null;
  private ready = false;
  private starting: Promise<boolean> | null = null;
  private counter = 0;
  private readonly pending = new Map<string, Pending>();
  private readonly loaded = new Set<string>();
  private capabilities: MlCapabilities | null = null;
  private readonly progress = new Map<string, (p: number) => void>();

  constructor(
    private readonly createWorker: () => WorkerLike,
    private readonly detect: () => MlCapabilities,
    private readonly options: {
      readyTimeoutMs?: number;
      budgetMB?: number;
      /** The model ids the user's local model folder holds (asked at each start), and how to fetch its files. */
      localModels?: { list(): Promise<string[]>; fetchFile(file: string): Promise<Response> };
    } = {},
  ) {}

  getCapabilities(): MlCapabilities {
    this.capabilities ??= this.detect();
    return this.capabilities;
  }

  isAvailable(): boolean { return this.ready && this.getCapabilities().isSupported; }
  isModelLoaded(id: string): boolean { return this.loaded.has(id); }
  loadedModelIds(): string[] { return [...this.loaded]; }

  /** Starts the worker when this window can run models; true once it is ready. */
  init(): Promise<boolean> {
    if (!this.getCapabilities().isSupported) return Promise.resolve(false);
    if (this.ready) return Promise.resolve(true);
    this.starting ??= this.start().finally(() => { this.starting = null; });
    return this.starting;
  }

  private start(): Promise<boolean> {
    let worker: WorkerLike;
    try {
      worker = this.createWorker();
    } catch (error) {
      console.error('[MLWorker] Failed to create worker:', error);
      return Promise.resolve(false);
    }
    this.worker = worker;
    return new Promise<boolean>((resolve) => {
      const timer = setTimeout(() => {
        console.error('[MLWorker] Worker failed to become ready');
        this.terminate();
        resolve(false);
      }, this.options.readyTimeoutMs ?? READY_TIMEOUT_MS);
      worker.onerror = (event) => {
        const message = event?.message ?? 'unknown error';
        if (!this.ready) {
          clearTimeout(timer);
          this.terminate();
          resolve(false);
          return;
        }
        this.failAll(`Worker error: ${message}`);
      };
      worker.onmessage = (event) => {
        const msg = event.data;
        if (msg.type === 'worker-ready') {
          clearTimeout(timer);
          // The worker learns which models come from the local folder before it can be asked to load one.
          void this.announceModelSource(worker).then(() => {
            if (this.worker !== worker) return resolve(false);
            this.ready = true;
            resolve(true);
          });
          return;
        }
        if (msg.type === 'model-file-request') {
          const local = this.options.localModels;
          void answerModelFile(msg.requestId, msg.file, local ? (f) => local.fetchFile(f) : async () => new Response('', { status: 404 }))
            .then((answer) => { if (this.worker === worker) worker.postMessage(answer, answer.bytes ? [answer.bytes] : []); });
          return;
        }
        this.onAnswer(msg);
      };
    });
  }

  private async announceModelSource(worker: WorkerLike): Promise<void> {
    const list = this.options.localModels?.list;
    if (!list) return;
    const known = new Set(ML_MODELS.map((m) => m.id as string));
    const folderModels = (await list().catch(() => [] as string[])).filter((id) => known.has(id));
    if (this.worker === worker) worker.postMessage({ type: 'model-source', folderModels });
  }

  private onAnswer(msg: FromMlWorker): void {
    if (msg.type === 'model-progress') { this.progress.get(msg.modelId)?.(msg.progress); return; }
    if (msg.type === 'model-loaded' && !msg.id) { this.loaded.add(msg.modelId); return; }
    if (msg.type === 'worker-ready') return;
    const id = (msg as { id?: string }).id;
    if (!id) {
      if (msg.type === 'error') console.error('[MLWorker] Error:', msg.error);
      return;
    }
    const entry = this.pending.get(id);
    if (!entry) return;
    this.pending.delete(id);
    clearTimeout(entry.timer);
    if (msg.type === 'error') entry.reject(new Error(msg.error));
    else entry.resolve(msg);
  }

  private request<T extends FromMlWorker>(build: (id: string) => ToMlWorker, timeoutMs: number = ML_SETTINGS.inferenceTimeoutMs): Promise<T> {
    const worker = this.worker;
    if (!this.ready || !worker) return Promise.reject(new Error(NOT_READY));
    const id = `ml-${++this.counter}-${Date.now()}`;
    const message = build(id);
    return new Promise<T>((resolve, reject) => {
      // The clock starts at dispatch: time spent waiting elsewhere is not charged to this request.
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`ML request ${message.type} timed out after ${timeoutMs}ms`));
      }, timeoutMs);
      this.pending.set(id, { resolve: resolve as (m: FromMlWorker) => void, reject, timer, type: message.type });
      try {
        worker.postMessage(message);
      } catch (error) {
        clearTimeout(timer);
        this.pending.delete(id);
        reject(error instanceof Error ? error : new Error(String(error)));
      }
    });
  }

  /** Loads a model unless it would not fit the memory budget with those already loaded. */
  async loadModel(id: string, onProgress?: (progress: number) => void): Promise<boolean> {
    if (!this.isAvailable()) return false;
    if (this.loaded.has(id)) return true;
    const info = modelInfo(id);
    if (!info) return false;
    const budget = (this.options.budgetMB ?? Math.min(ML_SETTINGS.memoryBudgetMB, this.getCapabilities().estimatedMemoryMB)) * 1_000_000;
    const used = [...this.loaded].reduce((sum, m) => sum + (modelInfo(m)?.sizeBytes ?? 0), 0);
    if (used + info.sizeBytes > budget) {
      console.warn(`[MLWorker] Not loading ${id}: ${Math.round((used + info.sizeBytes) / 1e6)} MB would exceed the ${Math.round(budget / 1e6)} MB budget`);
      return false;
    }
    if (onProgress) this.progress.set(id, onProgress);
    try {
      await this.request((rid) => ({ type: 'load-model', id: rid, modelId: id }), ML_SETTINGS.modelLoadTimeoutMs);
      this.loaded.add(id);
      return true;
    } catch (error) {
      console.warn(`[MLWorker] Loading ${id} failed:`, error);
      return false;
    } finally {
      this.progress.delete(id);
    }
  }

  async unloadModel(id: string): Promise<boolean> {
    if (!this.isAvailable()) return false;
    try {
      await this.request((rid) => ({ type: 'unload-model', id: rid, modelId: id }));
      this.loaded.delete(id);
      return true;
    } catch {
      return false;
    }
  }

  async unloadOptionalModels(): Promise<void> {
    for (const m of ML_MODELS) if (!m.required && this.loaded.has(m.id)) await this.unloadModel(m.id);
  }

  async embedTexts(texts: string[]): Promise<number[][]> {
    return (await this.request<Extract<FromMlWorker, { type: 'embed-result' }>>((id) => ({ type: 'embed', id, texts }))).embeddings;
  }

  async summarize(texts: string[], modelId?: string): Promise<string[]> {
    return (await this.request<Extract<FromMlWorker, { type: 'summarize-result' }>>((id) => ({ type: 'summarize', id, texts, modelId }))).summaries;
  }

  /** One result per text, in order (null where the model had none). */
  async classifySentiment(texts: string[]): Promise<(Sentiment | null)[]> {
    const answer = await this.request<Extract<FromMlWorker, { type: 'sentiment-result' }>>((id) => ({ type: 'classify-sentiment', id, texts }));
    return texts.map((_t, i) => answer.results[i] ?? null);
  }

  async extractEntities(texts: string[]): Promise<NamedEntity[][]> {
    return (await this.request<Extract<FromMlWorker, { type: 'entities-result' }>>((id) => ({ type: 'extract-entities', id, texts }))).entities;
  }

  async semanticCluster(embeddings: number[][], threshold: number = ML_SETTINGS.semanticClusterThreshold): Promise<number[][]> {
    return (await this.request<Extract<FromMlWorker, { type: 'cluster-semantic-result' }>>((id) => ({ type: 'cluster-semantic', id, embeddings, threshold }))).clusters;
  }

  async clusterBySemanticSimilarity(items: { id: string; text: string }[], threshold: number = ML_SETTINGS.semanticClusterThreshold): Promise<string[][]> {
    const vectors = await this.embedTexts(items.map((i) => i.text));
    return semanticCluster(vectors, threshold).map((group) => group.map((k) => items[k]!.id));
  }

  async vectorStoreIngest(items: IngestItem[]): Promise<number> {
    if (!this.isAvailable()) return 0;
    return (await this.request<Extract<FromMlWorker, { type: 'vector-store-ingest-result' }>>((id) => ({ type: 'vector-store-ingest', id, items }))).stored;
  }

  async vectorStoreSearch(queries: string[], topK = 5, minScore = 0.3): Promise<SearchHit[]> {
    if (!this.isAvailable() || !this.loaded.has('embeddings')) return [];
    return (await this.request<Extract<FromMlWorker, { type: 'vector-store-search-result' }>>((id) => ({ type: 'vector-store-search', id, queries, topK, minScore }))).results;
  }

  async vectorStoreCount(): Promise<number> {
    if (!this.isAvailable()) return 0;
    return (await this.request<Extract<FromMlWorker, { type: 'vector-store-count-result' }>>((id) => ({ type: 'vector-store-count', id }))).count;
  }

  async vectorStoreReset(): Promise<boolean> {
    if (!this.isAvailable()) return false;
    await this.request((id) => ({ type: 'vector-store-reset', id }));
    return true;
  }

  async getStatus(): Promise<string[]> {
    if (!this.isAvailable()) return [];
    return (await this.request<Extract<FromMlWorker, { type: 'status-result' }>>((id) => ({ type: 'status', id }))).loadedModels;
  }

  /** Asks the worker to drop its loaded models. */
  async reset(): Promise<void> {
    if (!this.isAvailable()) return;
    await this.request((id) => ({ type: 'reset', id }));
    this.loaded.clear();
  }

  /** Closes the worker; every request still waiting fails now instead of at its time-out. */
  terminate(): void {
    this.failAll('ML Worker terminated');
    this.worker?.terminate();
    this.worker = null;
    this.ready = false;
    this.loaded.clear();
  }

  private failAll(reason: string): void {
    for (const [id, entry] of this.pending) {
      clearTimeout(entry.timer);
      entry.reject(new Error(reason));
      this.pending.delete(id);
    }
  }
}
