// Model runtime of the ML worker on Transformers.js: feature-extraction, text-classification and
// token-classification pipelines over models in the converted layout (config.json, tokenizer.json,
// onnx/model.onnx), read only from local places: the bundled model folder, or the user's local model folder
// through the page. Nothing is fetched from a model hub. Text-to-text summaries stay an extractive stand-in.
// The library is injected, so this file stays free of the worker's plumbing.
import type { MlModelId, NamedEntity } from './ml-protocol';
import type { LoadedModel, ModelRuntime } from './ml-worker-core';
import { EXTRACTIVE_STAND_IN, extractiveSummary } from './summary-stand-in';

/** Models of the user's folder are asked for under this prefix, so a missing file never falls back to the bundle. */
export const FOLDER_PREFIX = 'local-folder';

type Pipe = ((input: string, options?: Record<string, unknown>) => Promise<unknown>) & { dispose?: () => Promise<void> };

/** The part of Transformers.js the runtime uses. */
export interface TransformersLike {
  pipeline(task: string, model: string, options: Record<string, unknown>): Promise<Pipe>;
  env: {
    allowRemoteModels: boolean; allowLocalModels: boolean; localModelPath: string; useBrowserCache: boolean;
    useCustomCache: boolean;
  };
}

const TASKS: Partial<Record<MlModelId, string>> = {
  embeddings: 'feature-extraction', sentiment: 'text-classification', ner: 'token-classification',
};

interface TokenLabel { entity: string; score: number; index: number; word: string }

/** Joins B-/I- token labels into entities, with offsets found in the original text (the pipeline gives none). */
export function groupEntities(text: string, tokens: readonly TokenLabel[]): NamedEntity[] {
  const found: NamedEntity[] = [];
  const lower = text.toLowerCase();
  let cursor = 0;
  let lastIndex = -2;
  for (const token of [...tokens].sort((a, b) => a.index - b.index)) {
    const word = token.word.replace(/^##/, '').toLowerCase();
    const start = word ? lower.indexOf(word, cursor) : -1;
    if (start < 0) continue;
    const end = start + word.length;
    cursor = end;
    const type = token.entity.replace(/^[BI]-/, '');
    const last = found[found.length - 1];
    if (token.entity.startsWith('I-') && last?.type === type && token.index === lastIndex + 1) {
      last.end = end;
      last.text = text.slice(last.start, end);
      last.confidence = Math.min(last.confidence, token.score);
    } else {
      found.push({ text: text.slice(start, end), type, confidence: token.score, start, end });
    }
    lastIndex = token.index;
  }
  return found;
}

const withSlash = (base: string) => (base.endsWith('/') ? base : `${base}/`);

/**
 * The worker's fetch: addresses of the folder's models (under the bundled folder, then FOLDER_PREFIX) are
 * answered by the user's folder through the page, where a missing file is a 404 like any other (never the
 * bundled file, nor whatever page the asset server answers for an unknown path); anything else goes direct.
 */
export function folderFetch(bundledBase: string, folderFile: (file: string) => Promise<Response>,
  direct: (input: RequestInfo | URL, init?: RequestInit) => Promise<Response>) {
  const prefix = `${withSlash(bundledBase)}${FOLDER_PREFIX}/`;
  return (input: RequestInfo | URL, init?: RequestInit): Promise<Response> => {
    const url = typeof input === 'string' ? input : input instanceof URL ? input.href : input.url;
    return url.startsWith(prefix) ? folderFile(url.slice(prefix.length)) : direct(input, init);
  };
}

/** `bundledBase`: absolute address of the bundled model folder; `folderModels()`: the ids the user's folder holds. */
export function createTransformersRuntime(lib: TransformersLike, bundledBase: string, folderModels: () => ReadonlySet<string>): ModelRuntime {
  const base = withSlash(bundledBase);
  lib.env.allowRemoteModels = false;
  lib.env.allowLocalModels = true;
  lib.env.localModelPath = base;
  lib.env.useBrowserCache = false;
  lib.env.useCustomCache = false;

  return {
    async load(modelId, onProgress) {
      if (modelId === 'summarization' || modelId === 'summarization-beta') {
        onProgress(100);
        return { name: EXTRACTIVE_STAND_IN, generate: async (prompt: string) => extractiveSummary(prompt), dispose: () => undefined } as LoadedModel;
      }
      const task = TASKS[modelId];
      if (!task) throw new Error(`Unknown model: ${modelId}`);
      const name = folderModels().has(modelId) ? `${FOLDER_PREFIX}/${modelId}` : modelId;
      const pipe = await lib.pipeline(task, name, {
        dtype: 'fp32', local_files_only: true,
        progress_callback: (p: { status?: string; progress?: number }) => {
          if (p.status === 'progress' && typeof p.progress === 'number') onProgress(Math.min(99, Math.round(p.progress)));
        },
      });
      onProgress(100);
      const model: LoadedModel = { dispose: async () => { await pipe.dispose?.(); } };
      if (modelId === 'embeddings') {
        model.embed = async (texts) => {
          const vectors: number[][] = [];
          for (const text of texts) {
            const out = await pipe(text, { pooling: 'mean', normalize: true }) as { data: ArrayLike<number> };
            vectors.push(Array.from(out.data));
          }
          return vectors;
        };
      } else if (modelId === 'sentiment') {
        model.classify = async (texts) => {
          const results: ({ label: string; score: number } | null)[] = [];
          for (const text of texts) {
            const [best, second] = await pipe(text, { top_k: 2 }) as { label: string; score: number }[];
            // Equal scores: the model has no verdict on this text.
            results.push(best && !(second && Math.abs(best.score - second.score) < 1e-6) ? { label: best.label, score: best.score } : null);
          }
          return results;
        };
      } else {
        model.entities = async (texts) => {
          const all: NamedEntity[][] = [];
          for (const text of texts) all.push(groupEntities(text, await pipe(text) as TokenLabel[]));
          return all;
        };
      }
      return model;
    },
  };
}
