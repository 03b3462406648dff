// Re-runs a keyed panel's load when its feature's availability changes (a key saved, removed or switched off
// in the settings window), so the panel moves between its configuration message and data without a restart
// or waiting for the next scheduled refresh.
import type { KeyedFeature } from './config-message';

export interface KeyChangeSource {
  isFeatureAvailable(feature: string): boolean;
  subscribeRuntimeConfig(listener: () => void): () => void;
}

/** Subscribes once; returns the unsubscribe. Each load runs only when its own feature flips. */
export function reloadOnKeyChange(source: KeyChangeSource, loads: Partial<Record<KeyedFeature, () => unknown>>): () => void {
  const entries = Object.entries(loads) as [KeyedFeature, () => unknown][];
  const known = new Map(entries.map(([feature]) => [feature, source.isFeatureAvailable(feature)]));
  return source.subscribeRuntimeConfig(() => {
    for (const [feature, load] of entries) {
      const now = source.isFeatureAvailable(feature);
      if (known.get(feature) === now) continue;
      known.set(feature, now);
      void Promise.resolve().then(load).catch((error) => console.error(`[Markets] reload after ${feature} change failed:`, error));
    }
  });
}
