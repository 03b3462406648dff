// Pop-up contents of the economic places: economic centres with their market status, stock exchanges,
// financial centres, central banks and commodity hubs. Plain data in, escaped markup parts out.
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

const ECONOMIC_TYPES: Record<string, [string, string]> = { exchange: ['📈', 'STOCK EXCHANGE'], 'central-bank': ['🏛', 'CENTRAL BANK'], 'financial-hub': ['💰', 'FINANCIAL HUB'] };
const STATUS_TEXT = { open: 'OPEN', closed: 'CLOSED', unknown: 'Unknown' } as const;

function economic(d: Rec): PopupView {
  const [icon, label] = ECONOMIC_TYPES[String(d.type)] ?? ['💰', upper(d.type)];
  const hours = d.marketHours as { open?: string; close?: string; timezone?: string } | undefined;
  const status = hours ? marketStatus(hours) : null;
  return {
    kind: 'economic', title: `${icon} ${upper(d.name)}`,
    badges: [{ text: status ? STATUS_TEXT[status] : label, level: status === 'open' ? 'elevated' : 'low' }],
    body: para(d.description) + stat('Type', label) + optStat('COUNTRY', d.country) +
      (hours ? stat('TRADING HOURS', `${String(hours.open ?? '')} - ${String(hours.close ?? '')}`) : '') + stat('Coordinates', coords(d.lat, d.lon)),
  };
}

const TIER_LEVEL: Record<string, string> = { mega: 'high', major: 'medium' };
function stockExchange(d: Rec): PopupView {
  return {
    kind: 'stockExchange', title: String(d.shortName ?? d.name ?? ''), subtitle: String(d.name ?? ''),
    badges: [{ text: upper(d.tier), level: TIER_LEVEL[String(d.tier)] ?? 'low' }],
    body: stat('LOCATION', where(d)) + (d.marketCap !== undefined && d.marketCap !== null ? stat('MARKET CAP', `$${String(d.marketCap)}T`) : '') +
      optStat('TRADING HOURS', d.tradingHours) + para(d.description),
  };
}

function financialCenter(d: Rec): PopupView {
  return {
    kind: 'financialCenter', title: String(d.name ?? ''), badges: [{ text: upper(d.type), level: 'normal' }],
    body: stat('LOCATION', where(d)) + (d.gfciRank ? stat('GFCI RANK', `#${String(d.gfciRank)}`) : '') +
      (Array.isArray(d.specialties) && d.specialties.length ? stat('SPECIALTIES', '') + tags(d.specialties) : '') + para(d.description),
  };
}

function centralBank(d: Rec): PopupView {
  return {
    kind: 'centralBank', title: String(d.shortName ?? d.name ?? ''), subtitle: String(d.name ?? ''), badges: [{ text: upper(d.type), level: 'normal' }],
    body: stat('LOCATION', where(d)) + optStat('CURRENCY', d.currency) + para(d.description),
  };
}

function commodityHub(d: Rec): PopupView {
  return {
    kind: 'commodityHub', title: String(d.name ?? ''), badges: [{ text: upper(d.type), level: 'normal' }],
    body: stat('LOCATION', where(d)) + (Array.isArray(d.commodities) && d.commodities.length ? stat('COMMODITIES', '') + tags(d.commodities) : '') + para(d.description),
  };
}

export const FINANCE_BUILDERS = { economic, stockExchange, financialCenter, centralBank, commodityHub };
export const FINANCE_LAYERS = {
  'economic-centers-layer': 'economic', 'stock-exchanges-layer': 'stockExchange', 'financial-centers-layer': 'financialCenter',
  'central-banks-layer': 'centralBank', 'commodity-hubs-layer': 'commodityHub',
} as const;
