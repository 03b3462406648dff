// Model runtime of the ML worker on ONNX Runtime Web: each model is a folder under the model base address
// (model.onnx, vocab.json, labels.json) and runs one text at a time. Text-to-text summaries have no model in
// this runtime: their "model" is an extractive stand-in (the first headlines of the prompt, cut to two
// sentences), declared as such by its model name, so the summary chain can still end somewhere local.
import type { MlModelId, NamedEntity } from './ml-protocol';
import type { LoadedModel, ModelRuntime } from './ml-worker-core';

export const MAX_TOKENS = 64;
export const EXTRACTIVE_STAND_IN = 'extractive-stand-in';

/** The part of onnxruntime-web the runtime uses (injected so tests and the worker share this code). */
export interface OrtLike {
  InferenceSession: { create(model: Uint8Array, options?: unknown): Promise<OrtSession> };
  Tensor: new (type: 'int64', data: BigInt64Array, dims: number[]) => unknown;
}
export interface OrtSession {
  inputNames: readonly string[];
  outputNames: readonly string[];
  run(feeds: Record<string, unknown>): Promise<Record<string, { data: ArrayLike<number>; dims: readonly number[] }>>;
  release(): Promise<void>;
}

export interface Token { id: number; start: number; end: number }

/** Lower-cased word pieces with their character offsets; unknown words get id 0. */
export function tokenize(text: string, vocab: Readonly<Record<string, number>>): Token[] {
  const tokens: Token[] = [];
  for (const m of text.matchAll(/[\p{L}\p{N}]+/gu)) {
    tokens.push({ id: vocab[m[0].toLowerCase()] ?? 0, start: m.index!, end: m.index! + m[0].length });
    if (tokens.length === MAX_TOKENS) break;
  }
  return tokens.length ? tokens : [{ id: 0, start: 0, end: 0 }];
}

function softmax(values: readonly number[]): number[] {
  const max = Math.max(...values);
  const exps = values.map((v) => Math.exp(v - max));
  const sum = exps.reduce((a, b) => a + b, 0);
  return exps.map((e) => e / sum);
}

/** The extractive stand-in: the first headlines after the prompt's colon, at most two sentences. */
export function extractiveSummary(prompt: string): string {
  // The worker prefixes "summarize: "; an instruction before the headlines ends at its own colon.
  const text0 = prompt.replace(/^summarize:\s*/i, '');
  const body = /^summarize\b/i.test(text0) && text0.includes(': ') ? text0.slice(text0.indexOf(': ') + 2) : text0;
  const sentences = body.split(/(?<=[.!?])\s+/).map((s) => s.trim()).filter(Boolean).slice(0, 2);
  const text = sentences.join(' ');
  return text && !/[.!?]$/.test(text) ? `${text}.` : text;
}

export function createOnnxRuntime(ort: OrtLike, baseUrl: string, fetchFn: (url: string) => Promise<Response> = fetch): ModelRuntime {
  const base = baseUrl.replace(/\/+$/, '');
  async function fetchOk(url: string): Promise<Response> {
    const response = await fetchFn(url);
    if (!response.ok) throw new Error(`Model file ${url} answered HTTP ${response.status}`);
    return response;
  }

  return {
    async load(modelId: MlModelId, onProgress) {
      if (modelId === 'summarization' || modelId === 'summarization-beta') {
        onProgress(100);
        return { name: EXTRACTIVE_STAND_IN, generate: async (prompt: string) => extractiveSummary(prompt), dispose: () => undefined } as LoadedModel;
      }
      const folder = `${base}/${modelId}`;
      const [bytes, vocab, labels] = await Promise.all([
        fetchOk(`${folder}/model.onnx`).then((r) => r.arrayBuffer()),
        fetchOk(`${folder}/vocab.json`).then((r) => r.json() as Promise<Record<string, number>>),
        fetchOk(`${folder}/labels.json`).then((r) => r.json() as Promise<string[]>),
      ]);
      onProgress(50);
      const session = await ort.InferenceSession.create(new Uint8Array(bytes), { executionProviders: ['wasm'] });
      onProgress(100);
      const run = async (tokens: Token[]) => {
        const ids = new ort.Tensor('int64', BigInt64Array.from(tokens.map((t) => BigInt(t.id))), [1, tokens.length]);
        const out = await session.run({ [session.inputNames[0]!]: ids });
        return out[session.outputNames[0]!]!;
      };
      const model: LoadedModel = { dispose: () => session.release() };
      if (modelId === 'embeddings') {
        model.embed = async (texts) => {
          const vectors: number[][] = [];
          for (const text of texts) vectors.push(Array.from((await run(tokenize(text, vocab))).data));
          return vectors;
        };
      } else if (modelId === 'sentiment') {
        model.classify = async (texts) => {
          const results: ({ label: string; score: number } | null)[] = [];
          for (const text of texts) {
            const logits = Array.from((await run(tokenize(text, vocab))).data);
            // Equal logits: the model has no verdict on this text.
            if (logits.every((v) => v === logits[0])) { results.push(null); continue; }
            const p = softmax(logits);
            const best = p.indexOf(Math.max(...p));
            results.push({ label: labels[best] ?? String(best), score: p[best]! });
          }
          return results;
        };
      } else if (modelId === 'ner') {
        model.entities = async (texts) => {
          const all: NamedEntity[][] = [];
          for (const text of texts) {
            const tokens = tokenize(text, vocab);
            const out = await run(tokens);
            const width = labels.length;
            const found: NamedEntity[] = [];
            tokens.forEach((token, i) => {
              const p = softmax(Array.from({ length: width }, (_, k) => Number(out.data[i * width + k])));
              const best = p.indexOf(Math.max(...p));
              const label = labels[best] ?? 'O';
              if (label === 'O') return;
              const type = label.replace(/^[BI]-/, '');
              const last = found[found.length - 1];
              if (label.startsWith('I-') && last?.type === type) {
                last.end = token.end;
                last.text = text.slice(last.start, last.end);
                last.confidence = Math.min(last.confidence, p[best]!);
                return;
              }
              found.push({ text: text.slice(token.start, token.end), type, confidence: p[best]!, start: token.start, end: token.end });
            });
            all.push(found);
          }
          return all;
        };
      }
      return model;
    },
  };
}
