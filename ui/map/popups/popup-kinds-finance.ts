// Pop-up contents of the economic places: economic centres with their market status, stock exchanges,
// financial centres, central banks and commodity hubs. Plain data in, escaped markup parts out.
import { t } from '../../i18n';
import { coords, optStat, para, stat, tags, upper, type PopupView } from './popup-format';

type Rec = Record<string, unknown>;
const where = (d: Rec) => [d.city, d.country].filter(Boolean).map(String).join(', ');

/** Minutes since midnight of "HH:MM", or NaN. */
const minutes = (hhmm: unknown) => {
  const m = /^(\d{1,2}):(\d{2})$/.exec(String(hhmm ?? ''));
  return m ? Number(m[1]) * 60 + Number(m[2]) : NaN;
};

/** Whether a market is open now in its own time zone; any unreadable part gives "unknown". */
export function marketStatus(hours: { open?: unknown; close?: unknown; timezone?: unknown } | undefined, now = new Date()): 'open' | 'closed' | 'unknown' {
  try {
    const open = minutes(hours?.open), close = minutes(hours?.close);
    if (!Number.isFinite(open) || !Number.isFinite(close)) return 'unknown';
    const parts = new Intl.DateTimeFormat('en-GB', { timeZone: String(hours?.timezone), hour: '2-digit', minute: '2-digit', hourCycle: 'h23' }).formatToParts(now);
    const at = Number(parts.find((p) => p.type === 'hour')?.value) * 60 + Number(parts.find((p) => p.type === 'minute')?.value);
    if (!Number.isFinite(at)) return 'unknown';
    return at >= open && at < close ? 'open' : 'closed';
  } catch {
    return 'unknown';
  }
}

const ECONOMIC_TYPES = (): Record<string, [string, string]> => ({ exchange: ['📈', t('components.deckgl.popup.economicTypes.exchange')], 'central-bank': ['🏛', t('components.deckgl.popup.economicTypes.centralBank')], 'financial-hub': ['💰', t('components.deckgl.popup.economicTypes.financialHub')] });
const STATUS_TEXT = () => ({ open: t('components.deckgl.popup.open'), closed: t('components.deckgl.popup.closed'), unknown: t('components.deckgl.tooltip.unknown') });

function economic(d: Rec): PopupView {
  const [icon, label] = ECONOMIC_TYPES()[String(d.type)] ?? ['💰', upper(d.type)];
  const hours = d.marketHours as { open?: string; close?: string; timezone?: string } | undefined;
  const status = hours ? marketStatus(hours) : null;
  return {
    kind: 'economic', title: `${icon} ${upper(d.name)}`,
    badges: [{ text: status ? STATUS_TEXT()[status] : label, level: status === 'open' ? 'elevated' : 'low' }],
    body: para(d.description) + stat(t('components.deckgl.popup.type'), label) + optStat(t('components.deckgl.popup.countryUpper'), d.country) +
      (hours ? stat(t('components.deckgl.popup.tradingHours'), `${String(hours.open ?? '')} - ${String(hours.close ?? '')}`) : '') + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)),
  };
}

const TIER_LEVEL: Record<string, string> = { mega: 'high', major: 'medium' };
function stockExchange(d: Rec): PopupView {
  return {
    kind: 'stockExchange', title: String(d.shortName ?? d.name ?? ''), subtitle: String(d.name ?? ''),
    badges: [{ text: upper(d.tier), level: TIER_LEVEL[String(d.tier)] ?? 'low' }],
    body: stat(t('components.deckgl.popup.location'), where(d)) + (d.marketCap !== undefined && d.marketCap !== null ? stat(t('components.deckgl.popup.marketCap'), `$${String(d.marketCap)}T`) : '') +
      optStat(t('components.deckgl.popup.tradingHours'), d.tradingHours) + para(d.description),
  };
}

function financialCenter(d: Rec): PopupView {
  return {
    kind: 'financialCenter', title: String(d.name ?? ''), badges: [{ text: upper(d.type), level: 'normal' }],
    body: stat(t('components.deckgl.popup.location'), where(d)) + (d.gfciRank ? stat(t('components.deckgl.popup.gfciRank'), `#${String(d.gfciRank)}`) : '') +
      (Array.isArray(d.specialties) && d.specialties.length ? stat(t('components.deckgl.popup.specialties'), '') + tags(d.specialties) : '') + para(d.description),
  };
}

function centralBank(d: Rec): PopupView {
  return {
    kind: 'centralBank', title: String(d.shortName ?? d.name ?? ''), subtitle: String(d.name ?? ''), badges: [{ text: upper(d.type), level: 'normal' }],
    body: stat(t('components.deckgl.popup.location'), where(d)) + optStat(t('components.deckgl.popup.currency'), d.currency) + para(d.description),
  };
}

function commodityHub(d: Rec): PopupView {
  return {
    kind: 'commodityHub', title: String(d.name ?? ''), badges: [{ text: upper(d.type), level: 'normal' }],
    body: stat(t('components.deckgl.popup.location'), where(d)) + (Array.isArray(d.commodities) && d.commodities.length ? stat(t('components.deckgl.popup.commodities'), '') + tags(d.commodities) : '') + para(d.description),
  };
}

export const FINANCE_BUILDERS = { economic, stockExchange, financialCenter, centralBank, commodityHub };
export const FINANCE_LAYERS = {
  'economic-centers-layer': 'economic', 'stock-exchanges-layer': 'stockExchange', 'financial-centers-layer': 'financialCenter',
  'central-banks-layer': 'centralBank', 'commodity-hubs-layer': 'commodityHub',
} as const;
