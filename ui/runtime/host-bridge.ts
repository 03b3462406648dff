// The host's command channel: finds the bridge object the desktop host injects into every web view and calls
// its invoke(command, args) promise.
//
// Exports:
//   findHostInvoke(win?)   the bridge's invoke function, or null (the one place that knows the global names)
//   hasHostBridge(win?)    true when a bridge object is present
//   isDesktopRuntime()     true inside the desktop host (bridge present)
//   invokeHost(cmd, args)  the command's result; fails with the host's error or "invoke bridge unavailable"
//   tryInvokeHost(cmd, args)  as invokeHost, but logs a warning and yields null on any failure

export type HostInvoke = (command: string, args?: Record<string, unknown>) => Promise<unknown>;

interface BridgeWindow {
  /** Public bridge object: invoke under its `core` member (some builds also expose it directly). */
  __ORVANE__?: { core?: { invoke?: unknown }; invoke?: unknown };
  /** Internal bridge object the shell injects into every web view. */
  __ORVANE_INTERNALS__?: { invoke?: unknown };
  __ORVANE_HOST__?: { invoke?: unknown; core?: { invoke?: unknown } };
}

function currentWindow(): unknown {
  return typeof window === 'undefined' ? undefined : window;
}

/** The bridge's invoke function bound to its owner, or null when this document runs outside the host. */
export function findHostInvoke(win: unknown = currentWindow()): HostInvoke | null {
  if (!win || typeof win !== 'object') return null;
  const w = win as BridgeWindow;
  const candidates: Array<[unknown, unknown]> = [
    [w.__ORVANE__?.core, w.__ORVANE__?.core?.invoke],
    [w.__ORVANE__, w.__ORVANE__?.invoke],
    [w.__ORVANE_INTERNALS__, w.__ORVANE_INTERNALS__?.invoke],
    [w.__ORVANE_HOST__?.core, w.__ORVANE_HOST__?.core?.invoke],
    [w.__ORVANE_HOST__, w.__ORVANE_HOST__?.invoke],
  ];
  for (const [owner, fn] of candidates) {
    if (typeof fn === 'function') return (command, args) => Promise.resolve(fn.call(owner, command, args));
  }
  return null;
}

export function hasHostBridge(win: unknown = currentWindow()): boolean {
  return findHostInvoke(win) !== null;
}

/**
 * True inside the desktop host. The same build also runs in a plain browser (web mode, same-origin API), so
 * this asks for the bridge rather than assuming it.
 */
export function isDesktopRuntime(): boolean {
  return hasHostBridge();
}

export async function invokeHost<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T> {
  const invoke = findHostInvoke();
  if (!invoke) throw new Error(`Host invoke bridge is unavailable (command ${command}); is this running outside the desktop app?`);
  return (await invoke(command, args)) as T;
}

export async function tryInvokeHost<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T | null> {
  try {
    return await invokeHost<T>(command, args);
  } catch (error) {
    console.warn(`[runtime] Host command ${command} failed:`, error);
    return null;
  }
}
