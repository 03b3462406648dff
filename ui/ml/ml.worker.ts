// The machine-learning worker: Transformers.js pipelines on ONNX Runtime Web, with the runtime's wasm files
// served from the interface's own assets; models from the model folder beside the interface (the starter
// models in the converted layout), or the models of the user's local model folder through the page. Remote
// models are off: nothing is fetched from anywhere else.
import * as transformers from '@huggingface/transformers';
import wasmUrl from '../../node_modules/@huggingface/transformers/dist/ort-wasm-simd-threaded.jsep.wasm?url';
import glueUrl from '../../node_modules/@huggingface/transformers/dist/ort-wasm-simd-threaded.jsep.mjs?url';
import { createHeadlineStore } from './headline-store';
import type { FromMlWorker, ToMlWorker } from './ml-protocol';
import { createModelFileBridge } from './model-file-bridge';
import { createMlWorkerCore } from './ml-worker-core';
import { createTransformersRuntime, folderFetch, type TransformersLike } from './transformers-runtime';

const onnxEnv = transformers.env.backends.onnx as { wasm?: { wasmPaths?: unknown; numThreads?: number; proxy?: boolean } };
if (onnxEnv.wasm) {
  // Both the wasm binary and its loader come from the interface's own assets (never a CDN).
  onnxEnv.wasm.wasmPaths = { wasm: new URL(wasmUrl, self.location.href).href, mjs: new URL(glueUrl, self.location.href).href };
  // Threads need cross-origin isolation, which the interface does not ask for.
  onnxEnv.wasm.numThreads = 1;
}

const scope = self as unknown as { postMessage(m: FromMlWorker): void; onmessage: ((e: MessageEvent<ToMlWorker>) => void) | null; location: Location };
const modelBase = new URLSearchParams(scope.location.search).get('models') || new URL('../models/', import.meta.url).href;
const post = (m: FromMlWorker) => scope.postMessage(m);
const files = createModelFileBridge(post, modelBase, (url) => fetch(url));
const bundledBase = new URL(modelBase, self.location.href).href;
// The library reads model files with the global fetch; the folder's files are answered through the page.
self.fetch = folderFetch(bundledBase, files.fetchModelFile, self.fetch.bind(self));
const runtime = createTransformersRuntime(transformers as unknown as TransformersLike, bundledBase, files.folderModels);
const core = createMlWorkerCore(runtime, createHeadlineStore(), post);
scope.onmessage = (event) => { if (!files.handle(event.data)) void core.onMessage(event.data); };
scope.postMessage({ type: 'worker-ready' });
