// The window's one ML worker manager, with this window's capabilities. Callers check `isAvailable()` and take
// their fallback (lexicon sentiment, no entities, cloud-only summaries) when it is false.
import { isDesktopRuntime } from '../runtime/host-bridge';
import { capabilitiesFrom, MlWorkerManager, type WorkerLike } from './ml-worker-manager';
import { fetchModelFolderFile, getModelFolder } from './model-folder';
import { supportsWebGL } from '../app/webgl-support';

function detect() {
  const nav = navigator as Navigator & { deviceMemory?: number; gpu?: unknown };
  return capabilitiesFrom({
    width: window.innerWidth,
    deviceMemoryGB: nav.deviceMemory,
    hasWebGL: supportsWebGL(),
    hasWebGPU: Boolean(nav.gpu),
    hasSIMD: typeof WebAssembly === 'object',
    hasThreads: typeof SharedArrayBuffer === 'function' && Boolean((globalThis as { crossOriginIsolated?: boolean }).crossOriginIsolated),
    hardwareThreads: nav.hardwareConcurrency,
  });
}

let manager: MlWorkerManager | null = null;

export function getMlWorker(): MlWorkerManager {
  manager ??= new MlWorkerManager(
    () => new Worker(new URL('./ml.worker.ts', import.meta.url), { type: 'module', name: 'ml' }) as unknown as WorkerLike,
    detect,
    // On the desktop the user's local model folder (kept by the local API) overrides the bundled models it holds.
    isDesktopRuntime() ? { localModels: { list: async () => (await getModelFolder()).models, fetchFile: (file) => fetchModelFolderFile(file) } } : {},
  );
  return manager;
}
