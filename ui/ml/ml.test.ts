// The ML worker protocol end to end in one process: the page-side manager talking to the worker's message
// handler through a fake Worker, with a small deterministic model runtime; and the headline memory's index.
import { describe, expect, it, vi } from 'vitest';
import type { FromMlWorker, ToMlWorker } from './ml-protocol';
import { createMlWorkerCore, type HeadlinePersistence, type LoadedModel, type ModelRuntime } from './ml-worker-core';
import { capabilitiesFrom, MlWorkerManager, type WorkerLike } from './ml-worker-manager';
import { createModelFileBridge } from './model-file-bridge';
import { EMBEDDING_DIM, headlineId, semanticCluster, VectorIndex, type HeadlineRecord } from './vector-index';

/** Bag-of-words vectors: word hashes into 384 buckets, so shared words mean similar vectors. */
function wordVector(text: string): number[] {
  const v = new Array<number>(EMBEDDING_DIM).fill(0);
  for (const w of text.toLowerCase().split(/\W+/).filter(Boolean)) {
    let h = 0;
    for (const c of w) h = (h * 31 + c.charCodeAt(0)) >>> 0;
    v[h % EMBEDDING_DIM]! += 1;
  }
  return v;
}

function memoryPersistence(): HeadlinePersistence & { rows: Map<string, HeadlineRecord> } {
  const rows = new Map<string, HeadlineRecord>();
  return {
    rows,
    loadAll: async () => [...rows.values()],
    put: async (records) => { for (const r of records) rows.set(r.id, r); },
    delete: async (ids) => { for (const id of ids) rows.delete(id); },
    clear: async () => rows.clear(),
  };
}

function setup({ width = 1440, runtime }: { width?: number; runtime?: ModelRuntime } = {}) {
  const disposed: string[] = [];
  const rt: ModelRuntime = runtime ?? {
    load: async (id) => {
      const model: LoadedModel = { dispose: () => { disposed.push(id); } };
      if (id === 'embeddings') model.embed = async (texts) => texts.map(wordVector);
      // The sentiment stand-in answers nothing for texts without a verdict word.
      if (id === 'sentiment') model.classify = async (texts) => texts.map((t) => (/good/.test(t) ? { label: 'POSITIVE', score: 0.9 } : /bad/.test(t) ? { label: 'NEGATIVE', score: 0.8 } : null));
      return model;
    },
  };
  const persistence = memoryPersistence();
  const sent: ToMlWorker[] = [];
  let clock = 1_000;
  const fake: WorkerLike = { postMessage: () => undefined, terminate: vi.fn(), onmessage: null, onerror: null };
  const core = createMlWorkerCore(rt, persistence, (m: FromMlWorker) => queueMicrotask(() => fake.onmessage?.({ data: m } as MessageEvent<FromMlWorker>)), () => clock++);
  fake.postMessage = (m) => { sent.push(m); void core.onMessage(m); };
  const manager = new MlWorkerManager(() => {
    queueMicrotask(() => fake.onmessage?.({ data: { type: 'worker-ready' } } as MessageEvent<FromMlWorker>));
    return fake;
  }, () => capabilitiesFrom({ width, hasWebGL: true, hasWebGPU: false, hasSIMD: true, hasThreads: false }));
  return { manager, persistence, sent, disposed, fake };
}

describe('ML worker manager', () => {
  it('on a narrow window never starts; every caller gets its fallback', async () => {
    const { manager, sent } = setup({ width: 700 });
    expect(await manager.init()).toBe(false);
    expect(manager.isAvailable()).toBe(false);
    await expect(manager.embedTexts(['a'])).rejects.toThrow('ML Worker not ready');
    expect(await manager.vectorStoreIngest([{ text: 'x', pubDate: 1, source: 's', url: '' }])).toBe(0);
    expect(await manager.vectorStoreSearch(['x'])).toEqual([]);
    expect(await manager.loadModel('embeddings')).toBe(false);
    expect(sent).toEqual([]);
  });

  it('sentiment has exactly one entry per text, null where the model had none', async () => {
    const { manager } = setup();
    await manager.init();
    expect(await manager.classifySentiment(['good news', 'plain', 'bad news'])).toEqual([
      { label: 'positive', score: 0.9 }, null, { label: 'negative', score: 0.8 },
    ]);
  });

  it('checks the memory budget before loading; unloading and reset dispose the models', async () => {
    const { manager, sent, disposed } = setup();
    await manager.init();
    expect(await manager.loadModel('summarization')).toBe(false); // 250 MB > 200 MB
    expect(sent.some((m) => m.type === 'load-model')).toBe(false);
    expect(await manager.loadModel('embeddings')).toBe(true);
    expect(await manager.loadModel('sentiment')).toBe(true);
    expect(await manager.loadModel('summarization-beta')).toBe(true); // 23 + 65 + 60 MB
    expect(await manager.loadModel('ner')).toBe(false); // + 65 MB would exceed it
    expect(await manager.unloadModel('sentiment')).toBe(true);
    expect(disposed).toEqual(['sentiment']);
    await manager.reset();
    expect(disposed.sort()).toEqual(['embeddings', 'sentiment', 'summarization-beta']);
    expect(await manager.getStatus()).toEqual([]);
  });

  it('closing the worker fails pending requests at once; an unknown model is an error answer', async () => {
    let release: () => void = () => undefined;
    const { manager } = setup({ runtime: { load: () => new Promise((r) => { release = () => r({ embed: async () => [], dispose: () => undefined }); }) } });
    await manager.init();
    const waiting = manager.embedTexts(['x']);
    manager.terminate();
    await expect(waiting).rejects.toThrow('ML Worker terminated');
    release();
    const again = setup();
    await again.manager.init();
    await expect(again.manager.summarize(['x'], 'gpt')).rejects.toThrow('Unknown model: gpt');
  });

  it('requests time out from dispatch with the stated message', async () => {
    vi.useFakeTimers();
    try {
      const { manager } = setup({ runtime: { load: () => new Promise(() => undefined) } });
      const ready = manager.init();
      await vi.advanceTimersByTimeAsync(1);
      expect(await ready).toBe(true);
      const pending = manager.embedTexts(['x']);
      const check = expect(pending).rejects.toThrow('ML request embed timed out after 120000ms');
      await vi.advanceTimersByTimeAsync(120_000);
      await check;
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('headline memory', () => {
  it('keeps one record per headline, drops the oldest past 5000, and finds by meaning', async () => {
    const { manager, persistence } = setup();
    await manager.init();
    expect(await manager.loadModel('embeddings')).toBe(true);
    const item = { text: 'Port strike halts grain exports\u0007', pubDate: 5, source: 'Wire', url: 'https://w.example/1' };
    expect(await manager.vectorStoreIngest([item])).toBe(1);
    expect(await manager.vectorStoreIngest([item])).toBe(1);
    expect(await manager.vectorStoreCount()).toBe(1);
    expect([...persistence.rows.values()][0]!.text).toBe('Port strike halts grain exports');
    const hits = await manager.vectorStoreSearch(['grain exports strike'], 3, 0.3);
    expect(hits.map((h) => h.text)).toEqual(['Port strike halts grain exports']);

    const many = Array.from({ length: 5000 }, (_, i) => ({ text: `Headline ${i} about topic ${i % 7}`, pubDate: i, source: 'S', url: '' }));
    for (let i = 0; i < many.length; i += 1000) await manager.vectorStoreIngest(many.slice(i, i + 1000));
    expect(await manager.vectorStoreCount()).toBe(5000);
    expect([...persistence.rows.values()].some((r) => r.text === item.text)).toBe(false);
    expect(await manager.vectorStoreReset()).toBe(true);
    expect(await manager.vectorStoreCount()).toBe(0);
  });

  it('top-K equals a full scan and clamps its arguments', () => {
    const index = new VectorIndex();
    let seed = 3;
    const rand = () => { seed = (seed * 1103515245 + 12345) % 2 ** 31; return seed / 2 ** 31 - 0.5; };
    const vectors = Array.from({ length: 300 }, () => Array.from({ length: EMBEDDING_DIM }, rand));
    vectors.forEach((embedding, i) => index.upsert({ id: String(i), text: `t${i}`, embedding, pubDate: i, ingestedAt: i, source: 's', url: '' }));
    const query = vectors[42]!.map((x, d) => x + (d % 2 ? 0.2 : -0.2));
    const cos = (a: number[], b: number[]) => a.reduce((s, x, i) => s + x * b[i]!, 0) / Math.hypot(...a) / Math.hypot(...b);
    const scan = vectors.map((v, i) => ({ text: `t${i}`, score: cos(v, query) })).sort((a, b) => b.score - a.score);
    expect(index.search([query], 7, 0).map((h) => h.text)).toEqual(scan.slice(0, 7).map((h) => h.text));
    expect(index.search([query], 99, -5)).toHaveLength(20);
    expect(index.upsert({ id: 'short', text: 'x', embedding: [1, 2, 3], pubDate: 0, ingestedAt: 0, source: '', url: '' })).toBe(false);
  });

  it('ids are stable 52-bit values; grouping follows the seed', () => {
    const id = headlineId('Wire', '', 5, 'Title');
    expect(id).toBe(headlineId('Wire', '', 5, 'Title'));
    expect(id).not.toBe(headlineId('Wire', '', 6, 'Title'));
    expect(parseInt(id, 36)).toBeLessThan(2 ** 52);
    expect(semanticCluster([[1, 0], [0.9, 0.1], [0, 1], [0.1, 0.9]], 0.75)).toEqual([[0, 1], [2, 3]]);
  });
});

describe('models from the local model folder', () => {
  it('the folder\'s models load through the page, the rest from the bundle; a refused file fails only its model', async () => {
    const bundled = vi.fn(async (url: string) => new Response(JSON.stringify({ from: 'bundle', url })));
    const folderFiles: Record<string, Response | (() => Response)> = {
      'sentiment/labels.json': () => new Response(JSON.stringify({ from: 'POSITIVE (folder)' })),
      'ner/labels.json': () => new Response(JSON.stringify({ error: 'ner/labels.json leads outside the local model folder' }), { status: 403 }),
    };
    const asked: string[] = [];
    const fake: WorkerLike = { postMessage: () => undefined, terminate: vi.fn(), onmessage: null, onerror: null };
    const toPage = (m: FromMlWorker) => queueMicrotask(() => fake.onmessage?.({ data: m } as MessageEvent<FromMlWorker>));
    const bridge = createModelFileBridge(toPage, '/models/', bundled);
    // A runtime that reads one file per model through the bridge and says where it came from.
    const runtime: ModelRuntime = {
      load: async (id) => {
        const response = await bridge.fetchModelFile(`${id}/labels.json`);
        if (!response.ok) throw new Error(`HTTP ${response.status}: ${await response.text()}`);
        const { from } = await response.json() as { from: string };
        return { dispose: () => undefined, classify: async (texts) => texts.map(() => ({ label: from, score: 1 })) };
      },
    };
    const core = createMlWorkerCore(runtime, memoryPersistence(), toPage);
    const seen: ToMlWorker[] = [];
    fake.postMessage = (m) => { seen.push(m); if (!bridge.handle(m)) void core.onMessage(m); };
    const manager = new MlWorkerManager(() => { toPage({ type: 'worker-ready' }); return fake; },
      () => capabilitiesFrom({ width: 1440, hasWebGL: true, hasWebGPU: false, hasSIMD: true, hasThreads: false }),
      { localModels: { list: async () => ['sentiment', 'ner', '../etc'], fetchFile: async (file) => { asked.push(file); const f = folderFiles[file]!; return typeof f === 'function' ? f() : f; } } });

    expect(await manager.init()).toBe(true);
    expect(seen[0]).toEqual({ type: 'model-source', folderModels: ['sentiment', 'ner'] });
    expect(await manager.classifySentiment(['x'])).toEqual([{ label: 'positive', score: 1 }]);
    expect(asked).toEqual(['sentiment/labels.json']);
    expect(await manager.loadModel('embeddings')).toBe(true);
    expect(bundled).toHaveBeenCalledWith('/models/embeddings/labels.json');
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(await manager.loadModel('ner')).toBe(false);
    expect(String(warn.mock.calls[0]![1])).toContain('HTTP 403: ner/labels.json leads outside the local model folder');
    warn.mockRestore();
    expect(manager.loadedModelIds().sort()).toEqual(['embeddings', 'sentiment']);
  });
});
