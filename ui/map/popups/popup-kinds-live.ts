// Pop-up contents of the live feeds: weather alerts, internet outages, cable advisories, repair ships and GPS
// interference cells. Plain data in, escaped markup parts out.
import { ago, coords, cut, link, optStat, para, stat, tags, toTime, upper, type PopupView } from './popup-format';
import { t } from '../../i18n';

type Rec = Record<string, unknown>;

/** Time left until an expiry: minutes under an hour, hours under a day, else days; "Expired" once past. */
export function timeLeft(expires: unknown, now = Date.now()): string {
  const at = toTime(expires);
  if (!Number.isFinite(at)) return t('components.deckgl.tooltip.unknown');
  const ms = at - now;
  if (ms <= 0) return t('components.deckgl.popup.expired');
  if (ms < 3_600_000) return `${Math.floor(ms / 60_000)}m`;
  if (ms < 86_400_000) return `${Math.floor(ms / 3_600_000)}h`;
  return `${Math.floor(ms / 86_400_000)}d`;
}

function weather(d: Rec): PopupView {
  const severity = String(d.severity ?? '');
  return {
    kind: 'weather', title: upper(d.event), badges: [{ text: upper(severity), level: severity.toLowerCase() }],
    body: para(d.headline) + optStat(t('components.deckgl.popup.area'), d.areaDesc ?? d.area) + stat(t('components.deckgl.popup.expires'), timeLeft(d.expires)) + para(cut(d.description, 300)),
  };
}

const OUTAGE_BADGES = (): Record<string, [string, string]> => ({ total: [t('components.deckgl.popup.outageBadges.total'), 'high'], major: [t('components.deckgl.popup.outageBadges.major'), 'elevated'], partial: [t('components.deckgl.popup.outageBadges.partial'), 'low'] });
function outage(d: Rec): PopupView {
  const [text, level] = OUTAGE_BADGES()[String(d.severity)] ?? [t('components.deckgl.popup.disruption'), 'low'];
  return {
    kind: 'outage', title: `📡 ${upper(d.country)}`, subtitle: String(d.title ?? ''), badges: [{ text, level }],
    body: stat(t('components.deckgl.popup.severity'), upper(d.severity)) + stat(t('components.deckgl.popup.reported'), ago(d.pubDate)) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)) +
      tags(Array.isArray(d.categories) ? d.categories.slice(0, 5) : []) + para(cut(d.description, 250)) + link(d.link, t('components.deckgl.popup.readReport')),
  };
}

function cableAdvisory(d: Rec): PopupView {
  const fault = d.severity === 'fault';
  return {
    kind: 'cable-advisory', title: `🚨 ${upper(d.cableName ?? d.cableId)}`, subtitle: String(d.title ?? ''),
    badges: [{ text: fault ? t('components.deckgl.popup.fault') : t('components.deckgl.popup.degraded'), level: fault ? 'high' : 'elevated' }],
    body: stat(t('components.deckgl.popup.reported'), ago(d.reported)) + optStat(t('components.deckgl.popup.impact'), d.impact) + optStat(t('components.deckgl.popup.eta'), d.repairEta) + para(d.description),
  };
}

function repairShip(d: Rec): PopupView {
  const onStation = d.status === 'on-station' || d.status === 'on_station';
  return {
    kind: 'repair-ship', title: `🚢 ${upper(d.name)}`, subtitle: String(d.cableName ?? d.cableId ?? ''), badges: [{ text: t('components.deckgl.popup.repairShipBadge'), level: 'elevated' }],
    body: stat(t('components.deckgl.popup.status'), onStation ? t('components.deckgl.popup.onStationUpper') : t('components.deckgl.popup.enRouteUpper')) + optStat(t('components.deckgl.popup.eta'), d.eta) + optStat(t('components.deckgl.popup.operator'), d.operator) +
      para(d.note || t('components.deckgl.popup.repairShipNote')),
  };
}

function gpsJamming(d: Rec): PopupView {
  return {
    kind: 'gpsJamming', title: t('components.deckgl.popup.gpsTitle'), badges: [{ text: upper(d.level), level: d.level === 'high' ? 'critical' : 'medium' }],
    body: stat(t('components.deckgl.popup.interference'), `${String(d.pct ?? 0)}%`) + stat(t('components.deckgl.popup.aircraftAffected'), `${String(d.bad ?? 0)} / ${String(d.total ?? 0)}`) +
      stat(t('components.deckgl.popup.aircraftNormal'), d.good ?? 0) + stat(t('components.deckgl.popup.h3'), d.h3),
  };
}

export const LIVE_BUILDERS = { weather, outage, 'cable-advisory': cableAdvisory, 'repair-ship': repairShip, gpsJamming };
export const LIVE_LAYERS = {
  'weather-layer': 'weather', 'outages-layer': 'outage', 'cable-advisories-layer': 'cable-advisory', 'repair-ships-layer': 'repair-ship',
  'gps-jamming-layer': 'gpsJamming',
} as const;
