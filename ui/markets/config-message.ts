// "Not configured" messages of the market and economy panels, by the runtime feature that needs a key. A
// feature counts as configured when the feature registry has its keys and the answer does not say otherwise
// (`configured: false`: the sidecar has no key).
import { isFeatureAvailable } from '../services/runtime-config';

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
export function isFeatureConfigured(feature: KeyedFeature, answer?: { configured?: boolean } | null): boolean {
  return isFeatureAvailable(feature) && answer?.configured !== false;
}
