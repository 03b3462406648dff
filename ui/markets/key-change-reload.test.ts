import { describe, expect, it, vi } from 'vitest';
import { reloadOnKeyChange } from './key-change-reload';

function fakeRegistry(available: Record<string, boolean>) {
  const listeners = new Set<() => void>();
  return {
    available,
    isFeatureAvailable: (f: string) => Boolean(available[f]),
    subscribeRuntimeConfig: (fn: () => void) => { listeners.add(fn); return () => listeners.delete(fn); },
    change(next: Record<string, boolean>) { Object.assign(available, next); listeners.forEach((fn) => fn()); },
  };
}
const settle = () => new Promise((r) => setTimeout(r, 0));

describe('reloadOnKeyChange', () => {
  it('reloads only the panels whose feature flipped, once per flip, both ways', async () => {
    const registry = fakeRegistry({ economicFred: false, energyEia: false });
    const fred = vi.fn();
    const oil = vi.fn();
    reloadOnKeyChange(registry, { economicFred: fred, energyEia: oil });

    registry.change({ economicFred: true });
    registry.change({}); // an unrelated notice (another key, a switch of another feature)
    await settle();
    expect([fred.mock.calls.length, oil.mock.calls.length]).toEqual([1, 0]);

    registry.change({ economicFred: false }); // key removed: the panel goes back to its message
    await settle();
    expect(fred).toHaveBeenCalledTimes(2);
  });

  it('a failing load is logged, not thrown into the notifier, and stops after unsubscribe', async () => {
    const registry = fakeRegistry({ supplyChain: false });
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const load = vi.fn().mockRejectedValue(new Error('sidecar down'));
    const stop = reloadOnKeyChange(registry, { supplyChain: load });
    expect(() => registry.change({ supplyChain: true })).not.toThrow();
    await settle();
    expect(error).toHaveBeenCalled();
    stop();
    registry.change({ supplyChain: false });
    await settle();
    expect(load).toHaveBeenCalledTimes(1);
    error.mockRestore();
  });
});
