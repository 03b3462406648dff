// Pop-up contents of the live feeds: weather alerts, internet outages, cable advisories, repair ships and GPS
// interference cells. Plain data in, escaped markup parts out.
import { ago, coords, cut, link, optStat, para, stat, tags, toTime, upper, type PopupView } from './popup-format';

type Rec = Record<string, unknown>;

/** Time left until an expiry: minutes under an hour, hours under a day, else days; "Expired" once past. */
export function timeLeft(expires: unknown, now = Date.now()): string {
  const t = toTime(expires);
  if (!Number.isFinite(t)) return 'Unknown';
  const ms = t - now;
  if (ms <= 0) return 'Expired';
  if (ms < 3_600_000) return `${Math.floor(ms / 60_000)}m`;
  if (ms < 86_400_000) return `${Math.floor(ms / 3_600_000)}h`;
  return `${Math.floor(ms / 86_400_000)}d`;
}

function weather(d: Rec): PopupView {
  const severity = String(d.severity ?? '');
  return {
    kind: 'weather', title: upper(d.event), badges: [{ text: upper(severity), level: severity.toLowerCase() }],
    body: para(d.headline) + optStat('Area', d.areaDesc ?? d.area) + stat('Expires', timeLeft(d.expires)) + para(cut(d.description, 300)),
  };
}

const OUTAGE_BADGES: Record<string, [string, string]> = { total: ['TOTAL BLACKOUT', 'high'], major: ['MAJOR OUTAGE', 'elevated'], partial: ['PARTIAL DISRUPTION', 'low'] };
function outage(d: Rec): PopupView {
  const [text, level] = OUTAGE_BADGES[String(d.severity)] ?? ['DISRUPTION', 'low'];
  return {
    kind: 'outage', title: `📡 ${upper(d.country)}`, subtitle: String(d.title ?? ''), badges: [{ text, level }],
    body: stat('Severity', upper(d.severity)) + stat('REPORTED', ago(d.pubDate)) + stat('Coordinates', coords(d.lat, d.lon)) +
      tags(Array.isArray(d.categories) ? d.categories.slice(0, 5) : []) + para(cut(d.description, 250)) + link(d.link, 'Read full report'),
  };
}

function cableAdvisory(d: Rec): PopupView {
  const fault = d.severity === 'fault';
  return {
    kind: 'cable-advisory', title: `🚨 ${upper(d.cableName ?? d.cableId)}`, subtitle: String(d.title ?? ''),
    badges: [{ text: fault ? 'FAULT' : 'DEGRADED', level: fault ? 'high' : 'elevated' }],
    body: stat('REPORTED', ago(d.reported)) + optStat('IMPACT', d.impact) + optStat('ETA', d.repairEta) + para(d.description),
  };
}

function repairShip(d: Rec): PopupView {
  const onStation = d.status === 'on-station' || d.status === 'on_station';
  return {
    kind: 'repair-ship', title: `🚢 ${upper(d.name)}`, subtitle: String(d.cableName ?? d.cableId ?? ''), badges: [{ text: 'REPAIR SHIP', level: 'elevated' }],
    body: stat('Status', onStation ? 'ON STATION' : 'EN ROUTE') + optStat('ETA', d.eta) + optStat('OPERATOR', d.operator) +
      para(d.note || 'Repair ship tracking indicates active deployment in support of undersea cable restoration.'),
  };
}

function gpsJamming(d: Rec): PopupView {
  return {
    kind: 'gpsJamming', title: 'GPS/GNSS Interference', badges: [{ text: upper(d.level), level: d.level === 'high' ? 'critical' : 'medium' }],
    body: stat('Interference', `${String(d.pct ?? 0)}%`) + stat('Aircraft Affected', `${String(d.bad ?? 0)} / ${String(d.total ?? 0)}`) +
      stat('Aircraft Normal', d.good ?? 0) + stat('H3 Hex', d.h3),
  };
}

export const LIVE_BUILDERS = { weather, outage, 'cable-advisory': cableAdvisory, 'repair-ship': repairShip, gpsJamming };
export const LIVE_LAYERS = {
  'weather-layer': 'weather', 'outages-layer': 'outage', 'cable-advisories-layer': 'cable-advisory', 'repair-ships-layer': 'repair-ship',
  'gps-jamming-layer': 'gpsJamming',
} as const;
