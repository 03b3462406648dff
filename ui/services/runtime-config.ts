// The interface's view of the user's keys and optional features: feature switches (stored locally), the secret
// values known to this document, availability of each feature, writes through the host's vault commands with
// a push to the running sidecar, key verification through the sidecar, and change notices across windows.
// Data services are gated through guarded-call.ts, which asks `isFeatureAvailable` here.
//
// Exports (one store per document, plus `createRuntimeConfig` for tests):
//   isFeatureEnabled(id), isFeatureAvailable(id), getEffectiveSecrets(feature), getSecretState(name)
//   getMissingSecrets(id)        effective secret names of the feature without a valid value (panels name them)
//   featureConfigMessage(id)     "FRED_API_KEY not configured — add in Settings", or null when available
//   setFeatureToggle(id, on), setSecretValue(name, value), loadDesktopSecrets(), verifySecretWithApi(name, value, context)
//   getRuntimeConfigSnapshot(), subscribeRuntimeConfig(fn) -> unsubscribe, secretsReady
//   featureGate(id)              async gate for data services: waits for the first key load, then answers availability
//   sidecarAdmin                 token-carrying requests to the sidecar's "/api/local-" paths
//   FEATURE_TOGGLES_KEY, SECRETS_UPDATED_KEY

import { getApiBaseUrl, resolveLocalApiPort } from '../runtime/api-routing';
import { invokeHost, isDesktopRuntime } from '../runtime/host-bridge';
import {
  BUILD_TIME_SECRET_NAMES, MASKED_SECRET_VALUE, RUNTIME_FEATURES, effectiveSecretsFor, findRuntimeFeature, isSecretName,
  validateSecret, type RuntimeFeature, type SecretName,
} from './runtime-features';
import { createSidecarAdmin, type SidecarAdmin } from './sidecar-admin';

export const FEATURE_TOGGLES_KEY = 'orvane-runtime-feature-toggles';
export const SECRETS_UPDATED_KEY = 'ov-secrets-updated';

export type SecretSource = 'vault' | 'env';
export interface SecretRecord { value: string; source: SecretSource }
export interface SecretState { present: boolean; valid: boolean; source: SecretSource | 'missing' }

/**
 * Outcome of asking the sidecar about a key. `valid` false means the key was rejected and must not be stored;
 * `verified` false means it could not be checked (sidecar or provider unreachable, time-out): it may be stored
 * but must never be shown as verified.
 */
export interface SecretVerification { valid: boolean; verified: boolean; message: string }

export interface RuntimeConfigDeps {
  desktop(): boolean;
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  fetch(input: string, init?: RequestInit): Promise<Response>;
  baseUrl(): string | Promise<string>;
  storage(): Storage | null;
  /** Build-time configuration values (only the relay addresses are read from it). */
  buildEnv: Record<string, unknown>;
}

export interface RuntimeConfigSnapshot {
  featureToggles: Record<string, boolean>;
  secrets: Record<string, SecretRecord>;
}

function defaultToggles(): Record<string, boolean> {
  return Object.fromEntries(RUNTIME_FEATURES.map((f) => [f.id, f.defaultEnabled]));
}

/** The boolean members of a stored switch map, or null when the text is not a JSON object. */
function parseToggles(raw: string | null | undefined): Record<string, boolean> | null {
  if (!raw) return null;
  try {
    const parsed = JSON.parse(raw) as unknown;
    if (!parsed || typeof parsed !== 'object' || Array.isArray(parsed)) return null;
    return Object.fromEntries(Object.entries(parsed).filter(([, v]) => typeof v === 'boolean')) as Record<string, boolean>;
  } catch {
    return null;
  }
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error ?? '');
}

export function createRuntimeConfig(deps: RuntimeConfigDeps) {
  const desktop = deps.desktop();
  const store = () => { try { return deps.storage(); } catch { return null; } };
  const toggles: Record<string, boolean> = { ...defaultToggles(), ...(parseToggles(store()?.getItem(FEATURE_TOGGLES_KEY)) ?? {}) };
  const secrets = new Map<SecretName, SecretRecord>();
  const listeners = new Set<() => void>();
  const admin: SidecarAdmin = createSidecarAdmin({
    fetchToken: () => deps.invoke('get_local_api_token'),
    baseUrl: deps.baseUrl,
    fetch: deps.fetch,
  });
  let markReady: () => void = () => {};
  const secretsReady = new Promise<void>((resolve) => { markReady = resolve; });

  if (!desktop) {
    for (const name of BUILD_TIME_SECRET_NAMES) {
      const value = deps.buildEnv[name] ?? deps.buildEnv[`VITE_${name}`];
      if (typeof value === 'string' && value.trim()) secrets.set(name, { value: value.trim(), source: 'env' });
    }
  }

  const notify = () => {
    for (const listener of [...listeners]) {
      try { listener(); } catch (error) { console.warn('[runtime-config] listener failed:', error); }
    }
  };

  const isFeatureEnabled = (id: string) => toggles[id] !== false;
  const getEffectiveSecrets = (f: RuntimeFeature) => effectiveSecretsFor(f, desktop);

  const getSecretState = (name: string): SecretState => {
    const record = isSecretName(name) ? secrets.get(name) : undefined;
    if (!record) return { present: false, valid: false, source: 'missing' };
    return { present: true, valid: validateSecret(name, record.value).valid, source: record.source };
  };

  const getMissingSecrets = (id: string): SecretName[] => {
    const f = findRuntimeFeature(id);
    return f ? getEffectiveSecrets(f).filter((name) => !getSecretState(name).valid) : [];
  };

  const isFeatureAvailable = (id: string): boolean => {
    if (!isFeatureEnabled(id)) return false;
    if (!desktop) return true;
    return findRuntimeFeature(id) !== undefined && getMissingSecrets(id).length === 0;
  };

  /** Pushes one key to the running sidecar; failures are only logged (the vault stays the source of truth). */
  const pushToSidecar = async (name: string, value: string | null): Promise<boolean> => {
    try {
      const response = await admin.request('/api/local-env-update', { method: 'POST', json: { key: name, value } });
      if (!response.ok) {
        const body = (await response.text().catch(() => '')).slice(0, 200);
        throw new Error(`Sidecar secret sync failed (${response.status})${body ? `: ${body}` : ''}`);
      }
      return true;
    } catch (error) {
      console.warn(`[runtime-config] Failed to sync ${name} to sidecar`, errorText(error));
      return false;
    }
  };

  const markUpdated = () => {
    try { store()?.setItem(SECRETS_UPDATED_KEY, String(Date.now())); } catch { /* other windows reload at their next start */ }
  };

  async function setSecretValue(name: string, value: string): Promise<void> {
    if (!desktop) {
      console.warn('[runtime-config] Ignoring secret write outside desktop runtime');
      return;
    }
    const trimmed = String(value ?? '').trim();
    if (trimmed.includes(MASKED_SECRET_VALUE)) throw new Error(`Refusing to store the masked placeholder as ${name}`);
    if (trimmed) {
      await deps.invoke('set_secret', { key: name, value: trimmed });
      if (isSecretName(name)) secrets.set(name, { value: trimmed, source: 'vault' });
    } else {
      await deps.invoke('delete_secret', { key: name });
      if (isSecretName(name)) secrets.delete(name);
    }
    await pushToSidecar(name, trimmed || null);
    markUpdated();
    notify();
  }

  async function loadDesktopSecrets(): Promise<void> {
    try {
      if (!desktop) return;
      let all: unknown;
      try {
        all = await deps.invoke('get_all_secrets');
      } catch {
        console.warn('[runtime-config] Failed to load desktop secrets from vault');
        return;
      }
      const pushes: Promise<boolean>[] = [];
      const stored = new Set<string>();
      for (const [name, raw] of Object.entries((all ?? {}) as Record<string, unknown>)) {
        const value = typeof raw === 'string' ? raw.trim() : '';
        if (!value || !isSecretName(name)) continue;
        stored.add(name);
        secrets.set(name, { value, source: 'vault' });
        pushes.push(pushToSidecar(name, value));
      }
      // A key deleted in another window is gone from the vault: forget it here too, or its features stay
      // "available" in this window and their panels never return to the configuration message.
      for (const [name, record] of [...secrets]) if (record.source === 'vault' && !stored.has(name)) secrets.delete(name);
      const failed = (await Promise.all(pushes)).filter((ok) => !ok).length;
      if (failed) console.warn(`[runtime-config] ${failed} key(s) failed to sync to sidecar`);
      notify();
    } finally {
      markReady();
    }
  }

  function setFeatureToggle(id: string, on: boolean): void {
    toggles[id] = on;
    try { store()?.setItem(FEATURE_TOGGLES_KEY, JSON.stringify(toggles)); } catch { /* kept for this document */ }
    notify();
  }

  const couldNotVerify = (reason: string): SecretVerification =>
    ({ valid: true, verified: false, message: `Saved (could not verify – ${reason})` });

  async function verifySecretWithApi(name: string, value: string, context: Record<string, string> = {}): Promise<SecretVerification> {
    const check = validateSecret(name, value);
    if (!check.valid) return { valid: false, verified: true, message: check.hint ?? 'Invalid value' };
    if (!desktop) return { valid: true, verified: false, message: 'Saved' };
    let response: Response;
    try {
      response = await admin.request('/api/local-validate-secret', {
        method: 'POST', json: { key: name, value: String(value).trim(), context },
      });
    } catch (error) {
      return couldNotVerify(errorText(error) || 'Secret validation failed');
    }
    const text = await response.text().catch(() => '');
    let body: unknown;
    try { body = JSON.parse(text); } catch { body = undefined; }
    const record = body && typeof body === 'object' && !Array.isArray(body) ? (body as Record<string, unknown>) : null;
    const said = (field: string) => (typeof record?.[field] === 'string' && record[field] ? String(record[field]) : '');
    // The sidecar refused the request itself (token) or broke down: that says nothing about the key.
    if (response.status === 401 || response.status === 403 || response.status >= 500) {
      return couldNotVerify(`sidecar answered ${response.status}`);
    }
    if (!response.ok) {
      if (!record) return { valid: false, verified: true, message: `Secret validation failed (${response.status})` };
      return { valid: false, verified: true, message: said('message') || said('error') || 'Secret validation failed' };
    }
    if (!record) return { valid: false, verified: true, message: 'Secret validation returned an invalid response' };
    const valid = record.valid === true;
    // The sidecar answers verified false when it could not reach the provider.
    const verified = !valid || record.verified !== false;
    return { valid, verified, message: said('message') || (valid ? 'Verified' : 'Verification failed') };
  }

  function onStorage(event: StorageEvent): void {
    if (event.key === SECRETS_UPDATED_KEY) void loadDesktopSecrets();
    else if (event.key === FEATURE_TOGGLES_KEY) {
      const changed = parseToggles(event.newValue);
      if (!changed) return;
      Object.assign(toggles, changed);
      notify();
    }
  }

  return {
    isFeatureEnabled,
    isFeatureAvailable,
    getEffectiveSecrets,
    getSecretState,
    getMissingSecrets,
    featureConfigMessage(id: string): string | null {
      if (isFeatureAvailable(id)) return null;
      if (!isFeatureEnabled(id)) return `${findRuntimeFeature(id)?.name ?? id} is switched off — turn it on in Settings`;
      const missing = getMissingSecrets(id);
      return `${missing.length ? missing.join(', ') : id} not configured — add in Settings`;
    },
    setFeatureToggle,
    setSecretValue,
    loadDesktopSecrets,
    verifySecretWithApi,
    getRuntimeConfigSnapshot: (): RuntimeConfigSnapshot => ({
      featureToggles: { ...toggles },
      secrets: Object.fromEntries([...secrets].map(([k, v]) => [k, { ...v }])),
    }),
    subscribeRuntimeConfig(listener: () => void): () => void {
      listeners.add(listener);
      return () => { listeners.delete(listener); };
    },
    async featureGate(id: string): Promise<boolean> {
      await secretsReady;
      return isFeatureAvailable(id);
    },
    secretsReady,
    sidecarAdmin: admin,
    onStorage,
  };
}

export type RuntimeConfig = ReturnType<typeof createRuntimeConfig>;

const buildEnv = (import.meta as unknown as { env?: Record<string, unknown> }).env ?? {};

const runtimeConfig: RuntimeConfig = createRuntimeConfig({
  desktop: isDesktopRuntime,
  invoke: (command, args) => invokeHost(command, args),
  fetch: (input, init) => globalThis.fetch(input, init),
  baseUrl: async () => {
    await resolveLocalApiPort().catch(() => undefined);
    return getApiBaseUrl();
  },
  storage: () => (typeof localStorage === 'undefined' ? null : localStorage),
  buildEnv: Object.fromEntries(BUILD_TIME_SECRET_NAMES.flatMap((n) => [[n, buildEnv[n]], [`VITE_${n}`, buildEnv[`VITE_${n}`]]])),
});

if (typeof window !== 'undefined') window.addEventListener('storage', runtimeConfig.onStorage);
// The first load starts with the module, so every window and service shares it; elsewhere it settles at once.
void runtimeConfig.loadDesktopSecrets();

export const {
  isFeatureEnabled, isFeatureAvailable, getEffectiveSecrets, getSecretState, getMissingSecrets, featureConfigMessage,
  setFeatureToggle, setSecretValue, loadDesktopSecrets, verifySecretWithApi, getRuntimeConfigSnapshot,
  subscribeRuntimeConfig, featureGate, secretsReady, sidecarAdmin,
} = runtimeConfig;
