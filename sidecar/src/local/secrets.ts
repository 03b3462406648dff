// The user's keys as the running server sees them. They arrive as environment variables at start (set by the
// host) and are replaced at run time through /api/local-env-update; adapters read them at call time, so a
// change applies to the next upstream request.
import { SUPPORTED_SECRET_KEYS, type SecretName } from '../../../ui/services/runtime-features';

export { SUPPORTED_SECRET_KEYS, isSecretName, type SecretName } from '../../../ui/services/runtime-features';

export class SecretStore {
  private readonly values = new Map<SecretName, string>();
  private readonly listeners = new Set<(name: SecretName) => void>();

  constructor(env: NodeJS.ProcessEnv) {
    for (const name of SUPPORTED_SECRET_KEYS) {
      const value = env[name]?.trim();
      if (value) this.values.set(name, value);
    }
  }

  get(name: SecretName): string | undefined {
    return this.values.get(name);
  }

  has(name: SecretName): boolean {
    return this.values.has(name);
  }

  /** Sets or (with an empty or null value) removes a key, then tells the adapters. */
  set(name: SecretName, value: string | null): void {
    const trimmed = value?.trim() ?? '';
    if (trimmed) this.values.set(name, trimmed);
    else this.values.delete(name);
    for (const listener of this.listeners) listener(name);
  }

  onChange(listener: (name: SecretName) => void): void {
    this.listeners.add(listener);
  }

  /** Every stored value, so logs and the traffic list can blank them wherever they appear. */
  allValues(): string[] {
    return [...this.values.values()];
  }
}
