// "Not configured" messages of the market and economy panels, by the runtime feature that needs a key. A
// feature counts as configured when the feature registry has its keys and the answer does not say otherwise
// (`configured: false`: the sidecar has no key).
import { isFeatureAvailable } from '../services/runtime-config';
import { t } from '../i18n';

export type KeyedFeature = 'finnhubMarkets' | 'economicFred' | 'energyEia' | 'wtoTrade' | 'supplyChain';

// Translation keys; the text is looked up when shown, in the language of the moment.
const MESSAGES: Record<KeyedFeature, string> = {
  finnhubMarkets: 'components.markets.notConfigured.finnhubMarkets',
  economicFred: 'components.markets.notConfigured.economicFred',
  energyEia: 'components.markets.notConfigured.energyEia',
  wtoTrade: 'components.markets.notConfigured.wtoTrade',
  supplyChain: 'components.markets.notConfigured.supplyChain',
};

export function notConfiguredMessage(feature: KeyedFeature): string {
  return t(MESSAGES[feature]);
}

/** False when the answer says its key is missing. */
export function isFeatureConfigured(feature: KeyedFeature, answer?: { configured?: boolean } | null): boolean {
  return isFeatureAvailable(feature) && answer?.configured !== false;
}
