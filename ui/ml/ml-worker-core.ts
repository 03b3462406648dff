// What the machine-learning worker does with each message, apart from the Worker plumbing so it can run in
// tests: models load on first use (concurrent loads share one) through a runtime, unloading disposes them,
// and headline-memory operations run strictly one after another against the index and its persistence.
import {
  modelInfo, type FromMlWorker, type IngestItem, type MlModelId, type NamedEntity, type Sentiment, type ToMlWorker,
} from './ml-protocol';
import { EMBEDDING_DIM, MAX_RECORDS, VectorIndex, headlineId, sanitizeHeadline, semanticCluster, type HeadlineRecord } from './vector-index';

/** A loaded model; each capability is present only for the task it serves. */
export interface LoadedModel {
  embed?(texts: string[]): Promise<number[][]>;
  /** One answer per text, null where the model gives none. */
  classify?(texts: string[]): Promise<({ label: string; score: number } | null)[]>;
  entities?(texts: string[]): Promise<NamedEntity[][]>;
  generate?(prompt: string, options: { maxNewTokens: number; minLength: number }): Promise<string>;
  dispose(): Promise<void> | void;
}

export interface ModelRuntime {
  load(modelId: MlModelId, onProgress: (progress: number) => void): Promise<LoadedModel>;
}

/** Where the headline memory persists (the browser database in the worker; a map in tests). */
export interface HeadlinePersistence {
  loadAll(): Promise<HeadlineRecord[]>;
  put(records: HeadlineRecord[]): Promise<void>;
  delete(ids: string[]): Promise<void>;
  clear(): Promise<void>;
}

export function createMlWorkerCore(runtime: ModelRuntime, persistence: HeadlinePersistence, post: (message: FromMlWorker) => void, now = Date.now) {
  const models = new Map<string, LoadedModel>();
  const loading = new Map<string, Promise<LoadedModel>>();
  const index = new VectorIndex();
  let storeQueue: Promise<unknown> = persistence.loadAll().then((records) => { for (const r of records) index.upsert(r); }).catch(() => undefined);

  const serial = <T>(task: () => Promise<T>): Promise<T> => {
    const run = storeQueue.then(task, task);
    storeQueue = run.catch(() => undefined);
    return run;
  };

  function model(modelId: string, announce: boolean): Promise<LoadedModel> {
    const loaded = models.get(modelId);
    if (loaded) return Promise.resolve(loaded);
    if (!modelInfo(modelId)) return Promise.reject(new Error(`Unknown model: ${modelId}`));
    let pending = loading.get(modelId);
    if (!pending) {
      pending = runtime.load(modelId as MlModelId, (progress) => post({ type: 'model-progress', modelId, progress }))
        .then((m) => {
          models.set(modelId, m);
          if (announce) post({ type: 'model-loaded', modelId });
          return m;
        })
        .finally(() => loading.delete(modelId));
      loading.set(modelId, pending);
    }
    return pending;
  }

  async function unload(modelId: string): Promise<void> {
    const loaded = models.get(modelId);
    models.delete(modelId);
    await loaded?.dispose();
  }

  async function embed(texts: string[]): Promise<number[][]> {
    const m = await model('embeddings', true);
    if (!m.embed) throw new Error('embeddings model cannot embed');
    return m.embed(texts);
  }

  async function ingest(items: IngestItem[]): Promise<number> {
    const clean = items.map((item) => ({ ...item, text: sanitizeHeadline(item.text) })).filter((item) => item.text);
    if (clean.length === 0) return 0;
    const vectors = await embed(clean.map((item) => item.text));
    const at = now();
    const records: HeadlineRecord[] = [];
    clean.forEach((item, i) => {
      const embedding = vectors[i];
      if (!embedding || embedding.length !== EMBEDDING_DIM) return;
      const pubDate = Number.isFinite(item.pubDate) ? item.pubDate : 0;
      records.push({
        id: headlineId(item.source ?? '', item.url ?? '', pubDate, item.text), text: item.text, embedding: Array.from(embedding),
        pubDate, ingestedAt: at, source: String(item.source ?? ''), url: String(item.url ?? ''), ...(item.tags ? { tags: item.tags } : {}),
      });
    });
    await persistence.put(records);
    for (const r of records) index.upsert(r);
    const overflow = index.overflow(MAX_RECORDS);
    if (overflow.length) {
      await persistence.delete(overflow);
      for (const id of overflow) index.delete(id);
    }
    return records.length;
  }

  async function handle(msg: ToMlWorker): Promise<FromMlWorker> {
    switch (msg.type) {
      case 'init': return { type: 'ready', id: msg.id };
      case 'load-model': await model(msg.modelId, false); return { type: 'model-loaded', id: msg.id, modelId: msg.modelId };
      case 'unload-model': await unload(msg.modelId); return { type: 'model-unloaded', id: msg.id, modelId: msg.modelId };
      case 'embed': return { type: 'embed-result', id: msg.id, embeddings: await embed(msg.texts) };
      case 'summarize': {
        const m = await model(msg.modelId || 'summarization', true);
        if (!m.generate) throw new Error('model cannot generate text');
        const summaries: string[] = [];
        for (const text of msg.texts) summaries.push((await m.generate(`summarize: ${text}`, { maxNewTokens: 64, minLength: 10 })).trim());
        return { type: 'summarize-result', id: msg.id, summaries };
      }
      case 'classify-sentiment': {
        const m = await model('sentiment', true);
        if (!m.classify) throw new Error('model cannot classify');
        const raw = await m.classify(msg.texts);
        // Exactly one result per text, so a missing answer can never shift the others onto the wrong story.
        const results: (Sentiment | null)[] = msg.texts.map((_t, i) => {
          const r = raw[i];
          return r ? { label: /positive/i.test(r.label) ? 'positive' : 'negative', score: r.score } : null;
        });
        return { type: 'sentiment-result', id: msg.id, results };
      }
      case 'extract-entities': {
        const m = await model('ner', true);
        if (!m.entities) throw new Error('model cannot find entities');
        const found = await m.entities(msg.texts);
        return { type: 'entities-result', id: msg.id, entities: msg.texts.map((_t, i) => found[i] ?? []) };
      }
      case 'cluster-semantic': return { type: 'cluster-semantic-result', id: msg.id, clusters: semanticCluster(msg.embeddings, msg.threshold) };
      case 'vector-store-ingest': return { type: 'vector-store-ingest-result', id: msg.id, stored: await serial(() => ingest(msg.items)) };
      case 'vector-store-search': {
        const queries = msg.queries.map(sanitizeHeadline).filter(Boolean).slice(0, 5);
        const results = queries.length ? await serial(async () => index.search(await embed(queries), msg.topK, msg.minScore)) : [];
        return { type: 'vector-store-search-result', id: msg.id, results };
      }
      case 'vector-store-count': return { type: 'vector-store-count-result', id: msg.id, count: await serial(async () => index.size) };
      case 'vector-store-reset':
        await serial(async () => { await persistence.clear(); index.clear(); });
        return { type: 'vector-store-reset-result', id: msg.id };
      case 'status': return { type: 'status-result', id: msg.id, loadedModels: [...models.keys()] };
      case 'reset':
        for (const id of [...models.keys()]) await unload(id);
        return { type: 'reset-complete', id: msg.id };
      // The model-file bridge's messages are handled before the core sees any message.
      default: throw new Error(`Unknown request: ${msg.type}`);
    }
  }

  return {
    /** Answers one request; a failure becomes an "error" answer with the request's id. */
    async onMessage(msg: ToMlWorker): Promise<void> {
      try {
        post(await handle(msg));
      } catch (error) {
        post({ type: 'error', id: (msg as { id?: string }).id, error: error instanceof Error ? error.message : String(error) });
      }
    },
    loadedModelIds: () => [...models.keys()],
  };
}
