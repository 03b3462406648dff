// Messages between the page and the machine-learning worker, the models it knows and its settings.
// Every request carries `type` and `id`; the answer echoes the id. Pure types and tables.
import type { HeadlineRecord, SearchHit } from './vector-index';

export type MlModelId = 'embeddings' | 'sentiment' | 'summarization' | 'summarization-beta' | 'ner';

export interface MlModelInfo { id: MlModelId; name: string; model: string; sizeBytes: number; priority: number; required: boolean; task: string }

export const ML_MODELS: readonly MlModelInfo[] = [
  { id: 'embeddings', name: 'all-MiniLM-L6-v2', model: 'all-MiniLM-L6-v2', sizeBytes: 23_000_000, priority: 1, required: true, task: 'feature-extraction' },
  { id: 'sentiment', name: 'DistilBERT-SST2', model: 'distilbert-base-uncased-finetuned-sst-2-english', sizeBytes: 65_000_000, priority: 2, required: false, task: 'text-classification' },
  { id: 'summarization', name: 'Flan-T5-base', model: 'flan-t5-base', sizeBytes: 250_000_000, priority: 3, required: false, task: 'text2text-generation' },
  { id: 'summarization-beta', name: 'Flan-T5-small', model: 'flan-t5-small', sizeBytes: 60_000_000, priority: 3, required: false, task: 'text2text-generation' },
  { id: 'ner', name: 'BERT-NER', model: 'bert-base-NER', sizeBytes: 65_000_000, priority: 4, required: false, task: 'token-classification' },
];

export const modelInfo = (id: string): MlModelInfo | undefined => ML_MODELS.find((m) => m.id === id);

export const ML_SETTINGS = {
  semanticClusterThreshold: 0.75,
  minClustersForML: 5,
  maxTextsPerBatch: 20,
  modelLoadTimeoutMs: 600_000,
  inferenceTimeoutMs: 120_000,
  memoryBudgetMB: 200,
} as const;

export interface Sentiment { label: 'positive' | 'negative'; score: number }
export interface NamedEntity { text: string; type: string; confidence: number; start: number; end: number }
export type IngestItem = Pick<HeadlineRecord, 'text' | 'pubDate' | 'source' | 'url'> & { tags?: string[] };

export type ToMlWorker =
  | { type: 'init'; id: string }
  | { type: 'load-model'; id: string; modelId: string }
  | { type: 'unload-model'; id: string; modelId: string }
  | { type: 'embed'; id: string; texts: string[] }
  | { type: 'summarize'; id: string; texts: string[]; modelId?: string }
  | { type: 'classify-sentiment'; id: string; texts: string[] }
  | { type: 'extract-entities'; id: string; texts: string[] }
  | { type: 'cluster-semantic'; id: string; embeddings: number[][]; threshold: number }
  | { type: 'vector-store-ingest'; id: string; items: IngestItem[] }
  | { type: 'vector-store-search'; id: string; queries: string[]; topK: number; minScore: number }
  | { type: 'vector-store-count'; id: string }
  | { type: 'vector-store-reset'; id: string }
  | { type: 'status'; id: string }
  | { type: 'reset'; id: string }
  /** The models the user's local model folder holds (loaded through the page); sent before any load. */
  | { type: 'model-source'; folderModels: string[] }
  /** The page's answer to a `model-file-request`. */
  | { type: 'model-file'; requestId: string; status: number; bytes?: ArrayBuffer; error?: string };

export type FromMlWorker =
  | { type: 'worker-ready' }
  | { type: 'model-progress'; modelId: string; progress: number }
  | { type: 'ready'; id: string }
  | { type: 'model-loaded'; id?: string; modelId: string }
  | { type: 'model-unloaded'; id: string; modelId: string }
  | { type: 'embed-result'; id: string; embeddings: number[][] }
  | { type: 'summarize-result'; id: string; summaries: string[] }
  /** One entry per input text, in order; null where the model gave nothing. */
  | { type: 'sentiment-result'; id: string; results: (Sentiment | null)[] }
  | { type: 'entities-result'; id: string; entities: NamedEntity[][] }
  | { type: 'cluster-semantic-result'; id: string; clusters: number[][] }
  | { type: 'vector-store-ingest-result'; id: string; stored: number }
  | { type: 'vector-store-search-result'; id: string; results: SearchHit[] }
  | { type: 'vector-store-count-result'; id: string; count: number }
  | { type: 'vector-store-reset-result'; id: string }
  | { type: 'status-result'; id: string; loadedModels: string[] }
  | { type: 'reset-complete'; id: string }
  | { type: 'error'; id?: string; error: string }
  /** A file of the local model folder, "<model id>/<name>", that the page fetches for the worker. */
  | { type: 'model-file-request'; requestId: string; file: string };
