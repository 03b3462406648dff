// The shell's few needs from the runtime bridge, settings storage and API client, gathered in one place so
// the shell's modules import them from a single spot.
export { isDesktopRuntime, invokeHost, tryInvokeHost } from '../runtime/host-bridge';
export { loadFromStorage, saveToStorage } from '../runtime/storage';
export { installFetchInterceptor } from '../runtime/api-routing';
export { loadBootstrapHydration } from '../services/hydration';
