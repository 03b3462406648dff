// "Not configured" messages of the market and economy panels, by the runtime feature that needs a key. The
// answer's own `configured: false` (the sidecar has no key) decides for now; the feature registry can take
// over `isFeatureConfigured` without touching the panels.
export type KeyedFeature = 'finnhubMarkets' | 'economicFred' | 'energyEia' | 'wtoTrade' | 'supplyChain';

const MESSAGES: Record<KeyedFeature, string> = {
  finnhubMarkets: 'FINNHUB_API_KEY not configured — add in Settings',
  economicFred: 'FRED API key required — add it in Settings to enable economic indicators',
  energyEia: 'No oil metrics available. Add EIA_API_KEY to enable.',
  wtoTrade: 'WTO API key required — add it in Settings',
  supplyChain: 'FRED API key required for shipping rates — add it in Settings. Chokepoints and minerals available without key.',
};

export function notConfiguredMessage(feature: KeyedFeature): string {
  return MESSAGES[feature];
}

/** False when the answer says its key is missing. */
export function isFeatureConfigured(_feature: KeyedFeature, answer?: { configured?: boolean } | null): boolean {
  return answer?.configured !== false;
}
