// The settings window's staging area and everything derived from it: what the user typed but has not saved,
// which staged values are known invalid, the state of each feature card and secret row, the counts of the
// navigation, and the keys still missing before a save. Pure: it reads the runtime configuration through
// `RuntimeView` and touches no DOM.
//
// Exports: StagingArea, RuntimeView, FeatureCardState, SecretRowStatus, featureCardState, secretRowStatus,
//          readyCounts, dotState, missingRequiredSecrets, verificationContext, featureMatches, stagedOllamaModel

import {
  MASKED_SECRET_VALUE, RUNTIME_FEATURES, findRuntimeFeature, relatedSecretNames, secretLabel, validateSecret,
  type RuntimeFeature, type RuntimeFeatureId,
} from '../../services/runtime-features';

export interface RuntimeView {
  isFeatureAvailable(id: string): boolean;
  isFeatureEnabled(id: string): boolean;
  getEffectiveSecrets(feature: RuntimeFeature): readonly string[];
  getSecretState(name: string): { present: boolean; valid: boolean };
  storedValue(name: string): string | undefined;
}

export class StagingArea {
  /** Staged values by name, in staging order (the commit order). */
  readonly pending = new Map<string, string>();
  readonly validated = new Map<string, boolean>();
  readonly messages = new Map<string, string>();

  /** Stages a typed value after the local format check; answers whether it passed. */
  stage(name: string, text: string, knownValid = false): boolean {
    const value = text.trim();
    const check = knownValid ? { valid: true } : validateSecret(name, value);
    this.pending.delete(name);
    this.pending.set(name, value);
    this.validated.set(name, check.valid);
    if (check.valid) this.messages.delete(name);
    else this.messages.set(name, check.hint ?? 'Invalid format');
    return check.valid;
  }

  /** Marks a staged value after verification: false keeps it staged with the reason. */
  mark(name: string, valid: boolean, message?: string): void {
    this.validated.set(name, valid);
    if (valid) this.messages.delete(name);
    else this.messages.set(name, message || 'Invalid value');
  }

  unstage(name: string): void {
    this.pending.delete(name);
    this.validated.delete(name);
    this.messages.delete(name);
  }

  clear(): void {
    this.pending.clear();
    this.validated.clear();
    this.messages.clear();
  }

  isPending(name: string): boolean {
    return this.pending.has(name);
  }

  isKnownInvalid(name: string): boolean {
    return this.validated.get(name) === false;
  }
}

export type FeatureCardState = 'ready' | 'staged' | 'needs';

export function featureCardState(feature: RuntimeFeature, view: RuntimeView, staging: StagingArea): FeatureCardState {
  if (view.isFeatureAvailable(feature.id)) return 'ready';
  const names = view.getEffectiveSecrets(feature);
  const covered = names.every((name) =>
    view.getSecretState(name).valid || (staging.isPending(name) && !staging.isKnownInvalid(name)));
  // A switched-off feature is never "staged": saving would not make it ready.
  return covered && names.length > 0 && view.isFeatureEnabled(feature.id) ? 'staged' : 'needs';
}

export type SecretRowStatus = 'Invalid' | 'Staged' | 'Valid' | 'Not verified' | 'Looks invalid' | 'Missing';

/** `unverified` holds names saved in this window without a completed check: never shown as "Valid". */
export function secretRowStatus(name: string, view: RuntimeView, staging: StagingArea, unverified: ReadonlySet<string>): SecretRowStatus {
  if (staging.isPending(name)) return staging.isKnownInvalid(name) ? 'Invalid' : 'Staged';
  const state = view.getSecretState(name);
  if (!state.present) return 'Missing';
  if (!state.valid) return 'Looks invalid';
  return unverified.has(name) ? 'Not verified' : 'Valid';
}

export function readyCounts(view: RuntimeView, features: readonly RuntimeFeatureId[] = RUNTIME_FEATURES.map((f) => f.id)) {
  return { ready: features.filter((id) => view.isFeatureAvailable(id)).length, total: features.length };
}

export function dotState({ ready, total }: { ready: number; total: number }): 'ok' | 'partial' | 'warn' {
  if (total > 0 && ready === total) return 'ok';
  return ready > 0 ? 'partial' : 'warn';
}

/** Before a save: for every enabled feature with a staged key, the names that would still be missing. */
export function missingRequiredSecrets(view: RuntimeView, staging: StagingArea): string[] {
  const missing: string[] = [];
  for (const feature of RUNTIME_FEATURES) {
    if (!view.isFeatureEnabled(feature.id)) continue;
    const names = view.getEffectiveSecrets(feature);
    if (!names.some((name) => staging.isPending(name))) continue;
    for (const name of names) {
      if (staging.isPending(name) || view.getSecretState(name).valid || missing.includes(name)) continue;
      missing.push(name);
    }
  }
  return missing;
}

/** What a key's check may see: the staged values of its own feature's other keys, nothing else. */
export function verificationContext(name: string, staging: StagingArea): Record<string, string> {
  const context: Record<string, string> = { [name]: staging.pending.get(name) ?? '' };
  for (const other of relatedSecretNames(name)) {
    const value = staging.pending.get(other);
    if (value && !staging.isKnownInvalid(other)) context[other] = value;
  }
  return context;
}

/**
 * Search: the feature's name, description or any label (or name) of its secrets contains the text, any case.
 * All its secrets count, not only those needed here, so "relay" still finds the relay features on the desktop.
 */
export function featureMatches(feature: RuntimeFeature, query: string): boolean {
  const needle = query.trim().toLowerCase();
  if (!needle) return false;
  const texts = [feature.name, feature.description, ...feature.requiredSecrets.flatMap((n) => [secretLabel(n), n])];
  return texts.some((text) => text.toLowerCase().includes(needle));
}

/**
 * The model chooser's value to stage at save time: only a real model (an enabled option with a value) that
 * differs from the stored one, so a placeholder never reaches the vault and an untouched chooser never
 * blocks an unrelated save.
 */
export function stagedOllamaModel(choice: { value: string; disabled: boolean } | null, stored: string | undefined): string | null {
  if (!choice || choice.disabled) return null;
  const value = choice.value.trim();
  if (!value || value.includes(MASKED_SECRET_VALUE) || value === (stored ?? '').trim()) return null;
  return value;
}

export function featureOf(id: string): RuntimeFeature {
  const feature = findRuntimeFeature(id);
  if (!feature) throw new Error(`Unknown runtime feature ${id}`);
  return feature;
}
