// The machine-learning worker: ONNX Runtime Web with its wasm file served from the interface's own assets,
// models from the model folder beside the interface (the starter models, or the user's converted models
// placed there), or the models of the user's local model folder through the page; nothing is fetched from
// anywhere else.
import * as ort from 'onnxruntime-web/wasm';
import wasmUrl from '../../node_modules/onnxruntime-web/dist/ort-wasm-simd-threaded.wasm?url';
import glueUrl from '../../node_modules/onnxruntime-web/dist/ort-wasm-simd-threaded.mjs?url';
import { createHeadlineStore } from './headline-store';
import type { FromMlWorker, ToMlWorker } from './ml-protocol';
import { createModelFileBridge } from './model-file-bridge';
import { createMlWorkerCore } from './ml-worker-core';
import { createOnnxRuntime, type OrtLike } from './onnx-runtime';

// Both the wasm binary and its loader come from the interface's own assets.
ort.env.wasm.wasmPaths = { wasm: new URL(wasmUrl, self.location.href).href, mjs: new URL(glueUrl, self.location.href).href };
// Threads need cross-origin isolation, which the interface does not ask for.
ort.env.wasm.numThreads = 1;

const scope = self as unknown as { postMessage(m: FromMlWorker): void; onmessage: ((e: MessageEvent<ToMlWorker>) => void) | null; location: Location };
const modelBase = new URLSearchParams(scope.location.search).get('models') || new URL('../models/', import.meta.url).href;
const post = (m: FromMlWorker) => scope.postMessage(m);
const files = createModelFileBridge(post, modelBase, (url) => fetch(url));
const core = createMlWorkerCore(createOnnxRuntime(ort as unknown as OrtLike, '', files.fetchModelFile), createHeadlineStore(), post);
scope.onmessage = (event) => { if (!files.handle(event.data)) void core.onMessage(event.data); };
scope.postMessage({ type: 'worker-ready' });
