// Switching the vessel layer on waits for the relay: once a second, up to 30 times, it checks whether the
// stream has vessels or is connected. Either the signals load, or the layer gives up with a visible error
// instead of spinning for ever.
export interface AisWaitDeps {
  ready(): boolean;
  onReady(): void | Promise<unknown>;
  onTimeout(): void;
  tries?: number;
  intervalMs?: number;
}

/** Starts the wait; the returned function cancels it (the window closing, the layer switched off again). */
export function waitForAis(deps: AisWaitDeps): () => void {
  const tries = deps.tries ?? 30;
  let checks = 0;
  const timer = setInterval(() => {
    checks += 1;
    if (deps.ready()) {
      clearInterval(timer);
      void deps.onReady();
    } else if (checks >= tries) {
      clearInterval(timer);
      deps.onTimeout();
    }
  }, deps.intervalMs ?? 1000);
  return () => clearInterval(timer);
}
