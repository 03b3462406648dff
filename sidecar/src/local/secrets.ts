// The user's keys as the running server sees them. They arrive as environment variables at start (set by the
// host) and are replaced at run time through /api/local-env-update; adapters read them at call time, so a
// change applies to the next upstream request.
export const SUPPORTED_SECRET_KEYS = [
  'GROQ_API_KEY', 'OPENROUTER_API_KEY', 'FRED_API_KEY', 'EIA_API_KEY', 'CLOUDFLARE_API_TOKEN',
  'ACLED_ACCESS_TOKEN', 'URLHAUS_AUTH_KEY', 'OTX_API_KEY', 'ABUSEIPDB_API_KEY', 'WINGBITS_API_KEY',
  'WS_RELAY_URL', 'VITE_OPENSKY_RELAY_URL', 'OPENSKY_CLIENT_ID', 'OPENSKY_CLIENT_SECRET', 'AISSTREAM_API_KEY',
  'VITE_WS_RELAY_URL', 'FINNHUB_API_KEY', 'NASA_FIRMS_API_KEY', 'OLLAMA_API_URL', 'OLLAMA_MODEL', 'WTO_API_KEY',
  'AVIATIONSTACK_API', 'ICAO_API_KEY',
] as const;

export type SecretName = (typeof SUPPORTED_SECRET_KEYS)[number];

export function isSecretName(name: string): name is SecretName {
  return (SUPPORTED_SECRET_KEYS as readonly string[]).includes(name);
}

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
