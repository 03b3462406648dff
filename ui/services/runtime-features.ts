// The optional features of the dashboard as plain data: which secrets each needs, how each secret is shown,
// and the local format check of a secret value. Read by the runtime configuration (runtime-config.ts), the
// settings window and the sidecar (bundled by esbuild), so the names cannot drift apart.
//
// Pure module: no DOM, no browser or Node imports.
//
// Exports:
//   SUPPORTED_SECRET_KEYS, SecretName, isSecretName(name)   the names the vault accepts, in their fixed order
//   RUNTIME_FEATURES, RuntimeFeature, RuntimeFeatureId, findRuntimeFeature(id)
//   RUNTIME_FEATURE_CATEGORIES                               settings-window grouping, in order
//   SECRET_PRESENTATION, secretLabel(name), isPlainTextSecret(name)
//   URL_SECRET_NAMES, MASKED_SECRET_VALUE, BUILD_TIME_SECRET_NAMES
//   effectiveSecretsFor(feature, desktop)                   the names a feature needs where it runs
//   relatedSecretNames(name)                                other names of the features that need this one
//   validateSecret(name, value) -> { valid, hint }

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

export type RuntimeFeatureId =
  | 'aiOllama' | 'aiGroq' | 'aiOpenRouter' | 'economicFred' | 'energyEia' | 'internetOutages' | 'acledConflicts'
  | 'abuseChThreatIntel' | 'alienvaultOtxThreatIntel' | 'abuseIpdbThreatIntel' | 'wingbitsEnrichment' | 'aisRelay'
  | 'openskyRelay' | 'finnhubMarkets' | 'nasaFirms' | 'wtoTrade' | 'supplyChain' | 'newsPerFeedFallback'
  | 'aviationStack' | 'icaoNotams';

export interface RuntimeFeature {
  id: RuntimeFeatureId;
  name: string;
  description: string;
  requiredSecrets: readonly SecretName[];
  /** In the desktop host only these are needed (the relay addresses have defaults there). */
  desktopRequiredSecrets?: readonly SecretName[];
  defaultEnabled: boolean;
  /** What the dashboard does without the feature. */
  fallback: string;
}

const feature = (
  id: RuntimeFeatureId, name: string, requiredSecrets: SecretName[], fallback: string, description: string,
  extra: Partial<RuntimeFeature> = {},
): RuntimeFeature => ({ id, name, description, requiredSecrets, defaultEnabled: true, fallback, ...extra });

export const RUNTIME_FEATURES: readonly RuntimeFeature[] = [
  feature('aiOllama', 'Ollama local summarization', ['OLLAMA_API_URL', 'OLLAMA_MODEL'],
    'Falls back to Groq, then OpenRouter, then local browser model.',
    'Local LLM provider via OpenAI-compatible endpoint (Ollama or LM Studio, desktop-first).'),
  feature('aiGroq', 'Groq summarization', ['GROQ_API_KEY'], 'Falls back to OpenRouter, then local browser model.',
    'Primary fast LLM provider used for AI summary generation.'),
  feature('aiOpenRouter', 'OpenRouter summarization', ['OPENROUTER_API_KEY'], 'Falls back to local browser model only.',
    'Secondary LLM provider for AI summary fallback.'),
  feature('economicFred', 'FRED economic indicators', ['FRED_API_KEY'], 'Economic panel remains available with non-FRED metrics.',
    'Macro indicators from Federal Reserve Economic Data.'),
  feature('energyEia', 'EIA oil analytics', ['EIA_API_KEY'], 'Oil analytics cards show disabled state.',
    'US Energy Information Administration oil metrics.'),
  feature('internetOutages', 'Cloudflare outage radar', ['CLOUDFLARE_API_TOKEN'],
    'Outage layer is disabled and map continues with other feeds.', 'Internet outages from Cloudflare Radar annotations API.'),
  feature('acledConflicts', 'ACLED conflicts & protests', ['ACLED_ACCESS_TOKEN'], 'Conflict/protest overlays are hidden.',
    'Conflict and protest event feeds from ACLED.'),
  feature('abuseChThreatIntel', 'abuse.ch cyber IOC feeds', ['URLHAUS_AUTH_KEY'], 'URLhaus/ThreatFox IOC ingestion is disabled.',
    'URLhaus and ThreatFox IOC ingestion for the cyber threat layer.'),
  feature('alienvaultOtxThreatIntel', 'AlienVault OTX threat intel', ['OTX_API_KEY'], 'OTX IOC enrichment is disabled.',
    'Optional OTX IOC ingestion for cyber threat enrichment.'),
  feature('abuseIpdbThreatIntel', 'AbuseIPDB threat intel', ['ABUSEIPDB_API_KEY'], 'AbuseIPDB enrichment is disabled.',
    'Optional AbuseIPDB IOC/reputation enrichment for the cyber threat layer.'),
  feature('wingbitsEnrichment', 'Wingbits aircraft enrichment', ['WINGBITS_API_KEY'],
    'Flight map still renders with heuristic-only classification.', 'Military flight operator/aircraft enrichment metadata.'),
  feature('aisRelay', 'AIS vessel tracking', ['WS_RELAY_URL', 'AISSTREAM_API_KEY'], 'AIS layer is disabled.',
    'Live vessel ingestion via AISStream WebSocket.', { desktopRequiredSecrets: ['AISSTREAM_API_KEY'] }),
  feature('openskyRelay', 'OpenSky military flights', ['VITE_OPENSKY_RELAY_URL', 'OPENSKY_CLIENT_ID', 'OPENSKY_CLIENT_SECRET'],
    'Military flights fall back to limited/no data.', 'OpenSky OAuth credentials for military flight data.',
    { desktopRequiredSecrets: ['OPENSKY_CLIENT_ID', 'OPENSKY_CLIENT_SECRET'] }),
  feature('finnhubMarkets', 'Finnhub market data', ['FINNHUB_API_KEY'], 'Stock ticker uses limited free data.',
    'Real-time stock quotes and market data from Finnhub.'),
  feature('nasaFirms', 'NASA FIRMS fire data', ['NASA_FIRMS_API_KEY'], 'FIRMS fire layer uses public VIIRS feed.',
    'Fire Information for Resource Management System satellite data.'),
  feature('wtoTrade', 'WTO trade policy data', ['WTO_API_KEY'], 'Trade policy panel shows disabled state.',
    'Trade restrictions, tariff trends, barriers, and flows from WTO.'),
  feature('supplyChain', 'Supply Chain Intelligence', ['FRED_API_KEY'],
    'Chokepoints and minerals always available; shipping requires FRED key.',
    'Shipping rates via FRED Baltic Dry Index. Chokepoints and minerals use public data.'),
  feature('newsPerFeedFallback', 'News per-feed fallback', [],
    'Stale headlines remain available; limited per-feed fallback is disabled.',
    'If digest aggregation is unavailable, use stale headlines first and optionally fetch a limited feed subset.',
    { defaultEnabled: false }),
  feature('aviationStack', 'AviationStack flight delays', ['AVIATIONSTACK_API'], 'Non-US airports use simulated delay data.',
    'Real-time international airport delay data from AviationStack API.'),
  feature('icaoNotams', 'ICAO NOTAM closures (Middle East)', ['ICAO_API_KEY'],
    'Closures detected only via AviationStack flight cancellation data.',
    'Airport closure detection for MENA airports from ICAO NOTAM data service.'),
];

const FEATURES_BY_ID: ReadonlyMap<string, RuntimeFeature> = new Map(RUNTIME_FEATURES.map((f) => [f.id, f]));

export function findRuntimeFeature(id: string): RuntimeFeature | undefined {
  return FEATURES_BY_ID.get(id);
}

export interface RuntimeFeatureCategory {
  id: 'ai' | 'economy' | 'markets' | 'security' | 'tracking';
  label: string;
  features: readonly RuntimeFeatureId[];
}

export const RUNTIME_FEATURE_CATEGORIES: readonly RuntimeFeatureCategory[] = [
  { id: 'ai', label: 'AI & Summarization', features: ['aiOllama', 'aiGroq', 'aiOpenRouter'] },
  { id: 'economy', label: 'Economic & Energy', features: ['economicFred', 'energyEia', 'supplyChain'] },
  { id: 'markets', label: 'Markets & Trade', features: ['finnhubMarkets', 'wtoTrade'] },
  {
    id: 'security', label: 'Security & Threats',
    features: ['internetOutages', 'acledConflicts', 'abuseChThreatIntel', 'alienvaultOtxThreatIntel', 'abuseIpdbThreatIntel'],
  },
  {
    id: 'tracking', label: 'Tracking & Sensing',
    features: ['aisRelay', 'openskyRelay', 'wingbitsEnrichment', 'nasaFirms', 'aviationStack', 'icaoNotams', 'newsPerFeedFallback'],
  },
];

export interface SecretPresentation {
  label: string;
  /** Shown in clear in an ordinary text field (addresses, the model name); every other secret is hidden. */
  plainText?: boolean;
  /** Where the user gets the key; shown as "Get key" while it is missing. */
  signupUrl?: string;
}

// The sign-up addresses are configuration: the provider pages where a user creates the key.
export const SECRET_PRESENTATION: Readonly<Partial<Record<SecretName, SecretPresentation>>> = {
  GROQ_API_KEY: { label: 'Groq API Key', signupUrl: 'https://console.groq.com/keys' },
  OPENROUTER_API_KEY: { label: 'OpenRouter API Key', signupUrl: 'https://openrouter.ai/keys' },
  FRED_API_KEY: { label: 'FRED API Key', signupUrl: 'https://fred.stlouisfed.org/docs/api/api_key.html' },
  EIA_API_KEY: { label: 'EIA API Key', signupUrl: 'https://www.eia.gov/opendata/register.php' },
  CLOUDFLARE_API_TOKEN: { label: 'Cloudflare API Token', signupUrl: 'https://dash.cloudflare.com/profile/api-tokens' },
  ACLED_ACCESS_TOKEN: { label: 'ACLED Access Token', signupUrl: 'https://acleddata.com/' },
  URLHAUS_AUTH_KEY: { label: 'URLhaus Auth Key', signupUrl: 'https://auth.abuse.ch/' },
  OTX_API_KEY: { label: 'AlienVault OTX Key', signupUrl: 'https://otx.alienvault.com/settings' },
  ABUSEIPDB_API_KEY: { label: 'AbuseIPDB API Key', signupUrl: 'https://www.abuseipdb.com/account/api' },
  WINGBITS_API_KEY: { label: 'Wingbits API Key', signupUrl: 'https://wingbits.com/' },
  WS_RELAY_URL: { label: 'WebSocket Relay URL', plainText: true },
  VITE_OPENSKY_RELAY_URL: { label: 'OpenSky Relay URL', plainText: true },
  OPENSKY_CLIENT_ID: { label: 'OpenSky Client ID', signupUrl: 'https://opensky-network.org/my-opensky/account' },
  OPENSKY_CLIENT_SECRET: { label: 'OpenSky Client Secret', signupUrl: 'https://opensky-network.org/my-opensky/account' },
  AISSTREAM_API_KEY: { label: 'AISStream API Key', signupUrl: 'https://aisstream.io/authenticate' },
  FINNHUB_API_KEY: { label: 'Finnhub API Key', signupUrl: 'https://finnhub.io/register' },
  NASA_FIRMS_API_KEY: { label: 'NASA FIRMS API Key', signupUrl: 'https://firms.modaps.eosdis.nasa.gov/api/map_key/' },
  OLLAMA_API_URL: { label: 'Ollama Server URL', plainText: true, signupUrl: 'https://ollama.com/download' },
  OLLAMA_MODEL: { label: 'Ollama Model', plainText: true, signupUrl: 'https://ollama.com/library' },
  WTO_API_KEY: { label: 'WTO API Key', signupUrl: 'https://apiportal.wto.org/' },
  AVIATIONSTACK_API: { label: 'AviationStack API Key', signupUrl: 'https://aviationstack.com/signup/free' },
  ICAO_API_KEY: { label: 'ICAO NOTAM API Key', signupUrl: 'https://applications.icao.int/dataservices/' },
};

export function secretLabel(name: string): string {
  return SECRET_PRESENTATION[name as SecretName]?.label ?? name;
}

export function isPlainTextSecret(name: string): boolean {
  return SECRET_PRESENTATION[name as SecretName]?.plainText === true;
}

/** Allowed schemes of the secrets that hold an address. */
export const URL_SECRET_NAMES: Readonly<Partial<Record<SecretName, readonly string[]>>> = {
  OLLAMA_API_URL: ['http:', 'https:'],
  WS_RELAY_URL: ['http:', 'https:', 'ws:', 'wss:'],
  VITE_OPENSKY_RELAY_URL: ['http:', 'https:', 'ws:', 'wss:'],
};

/** Stands for a stored value in a hidden field; it is never a value of its own. */
export const MASKED_SECRET_VALUE = '__AI_AMWJIY__';

/** Outside the desktop host only these addresses may come from the build; no key is ever compiled in. */
export const BUILD_TIME_SECRET_NAMES: readonly SecretName[] = ['WS_RELAY_URL', 'VITE_OPENSKY_RELAY_URL'];

export function effectiveSecretsFor(f: RuntimeFeature, desktop: boolean): readonly SecretName[] {
  return desktop && f.desktopRequiredSecrets ? f.desktopRequiredSecrets : f.requiredSecrets;
}

/**
 * The other secrets of every feature that needs this one (the OpenSky client id and secret, the model server
 * address and model): a key's check may use them, and nothing else is sent along with it.
 */
export function relatedSecretNames(name: string): SecretName[] {
  const related = new Set<SecretName>();
  for (const f of RUNTIME_FEATURES) {
    if (!(f.requiredSecrets as readonly string[]).includes(name)) continue;
    for (const other of f.requiredSecrets) if (other !== name) related.add(other);
  }
  return [...related];
}

export interface SecretFormatCheck {
  valid: boolean;
  hint?: string;
}

export function validateSecret(name: string, value: string): SecretFormatCheck {
  const trimmed = String(value ?? '').trim();
  if (!trimmed) return { valid: false, hint: 'Value is required' };
  // A value holding the mask would overwrite a real key with the placeholder.
  if (trimmed.includes(MASKED_SECRET_VALUE)) return { valid: false, hint: 'Enter the whole value again' };
  const schemes = URL_SECRET_NAMES[name as SecretName];
  if (!schemes) return { valid: true };
  let url: URL;
  try {
    url = new URL(trimmed);
  } catch {
    return { valid: false, hint: 'Must be a valid URL' };
  }
  if (!schemes.includes(url.protocol)) {
    return { valid: false, hint: schemes.includes('ws:') ? 'Must be an http(s) or ws(s) URL' : 'Must be an http(s) URL' };
  }
  return { valid: true };
}
