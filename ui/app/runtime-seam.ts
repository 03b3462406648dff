// The shell's few needs from the runtime bridge, settings storage and API client, in one place. Each function
// delegates to its owning module (ui/runtime, ui/services); until one lands, the minimal behaviour here stands in.

type Invoke = (cmd: string, args?: Record<string, unknown>) => Promise<unknown>;

interface BridgeWindow {
  __ORVANE__?: { core?: { invoke?: Invoke } };
  __ORVANE_INTERNALS__?: { invoke?: Invoke };
}

/** True inside the desktop host: its bridge object is present in the window. */
export function isDesktopRuntime(): boolean {
  if (typeof window === 'undefined') return false;
  const w = window as unknown as BridgeWindow;
  return typeof w.__ORVANE__?.core?.invoke === 'function' || typeof w.__ORVANE_INTERNALS__?.invoke === 'function';
}

export async function invokeHost<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T> {
  const w = window as unknown as BridgeWindow;
  const invoke = w.__ORVANE__?.core?.invoke ?? w.__ORVANE_INTERNALS__?.invoke;
  if (typeof invoke !== 'function') throw new Error('Host invoke bridge is unavailable');
  return (await invoke(command, args ?? {})) as T;
}

export async function tryInvokeHost<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T | null> {
  try {
    return await invokeHost<T>(command, args);
  } catch (error) {
    console.warn(`[runtime] Command ${command} failed:`, error);
    return null;
  }
}

let quotaExceeded = false;

/** Stored JSON value of a key; a stored object is laid over an object default so new fields keep defaults. */
export function loadFromStorage<T>(key: string, defaultValue: T): T {
  let raw: string | null;
  try {
    raw = localStorage.getItem(key);
  } catch {
    return defaultValue;
  }
  if (raw === null) return defaultValue;
  try {
    const parsed = JSON.parse(raw) as unknown;
    if (isPlainObject(defaultValue) && isPlainObject(parsed)) return { ...defaultValue, ...parsed } as T;
    return parsed as T;
  } catch (error) {
    console.warn(`Failed to load ${key} from storage:`, error);
    return defaultValue;
  }
}

export function saveToStorage(key: string, value: unknown): void {
  if (quotaExceeded) return;
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch (error) {
    if (error instanceof DOMException && (error.name === 'QuotaExceededError' || error.code === 22)) {
      quotaExceeded = true;
      console.warn('[Storage] Quota exceeded — disabling further writes');
    } else console.warn(`Failed to save ${key} to storage:`, error);
  }
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Start-up hydration of the API client: one bounded request; failures are ignored. */
export async function loadBootstrapHydration(): Promise<void> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), 800);
  try {
    await fetch('/api/bootstrap', { signal: controller.signal });
  } catch {
    // Panels load their own data when hydration is unavailable.
  } finally {
    clearTimeout(timer);
  }
}

/** Request routing to the sidecar; installed by the runtime bridge module once it exists. */
export function installFetchInterceptor(): void {}
