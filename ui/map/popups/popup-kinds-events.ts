// Pop-up contents of the event feeds: AIS disruptions, protests and their clusters, airport delays, cyber
// threat indicators and Iran conflict events. Plain data in, escaped markup parts out.
import { INTEL_HOTSPOTS } from '../datasets/intel-hotspots';
import { distanceKm } from '../../analysis/hotspot-activity';
import { t } from '../../i18n';
import { ago, cut, esc, link, optStat, para, section, stat, tags, toTime, upper, type PopupView } from './popup-format';

type Rec = Record<string, unknown>;
const list = (v: unknown): Rec[] => (Array.isArray(v) ? v.filter((x): x is Rec => !!x && typeof x === 'object') : []);
const positive = (v: unknown) => Number.isFinite(Number(v)) && Number(v) > 0;

export const shortDate = (v: unknown): string => {
  const ms = toTime(v);
  return Number.isFinite(ms) ? new Date(ms).toLocaleDateString('en-US', { month: 'short', day: 'numeric' }) : '';
};
const localDate = (v: unknown) => { const ms = toTime(v); return Number.isFinite(ms) ? new Date(ms).toLocaleDateString() : t('components.deckgl.tooltip.unknown'); };
const localDateTime = (v: unknown) => { const ms = toTime(v); return Number.isFinite(ms) ? new Date(ms).toLocaleString() : t('components.deckgl.tooltip.unknown'); };
const localTime = (v: unknown) => { const ms = toTime(v); return Number.isFinite(ms) ? new Date(ms).toLocaleTimeString() : t('components.deckgl.tooltip.unknown'); };

function ais(d: Rec): PopupView {
  const gap = d.type === 'gap_spike';
  const severity = String(d.severity ?? '');
  const lat = Number(d.lat), lon = Number(d.lon);
  return {
    kind: 'ais', title: upper(d.name), subtitle: gap ? t('components.deckgl.popup.aisGapSpike') : t('components.deckgl.popup.chokepointCongestion'), badges: [{ text: upper(severity), level: severity.toLowerCase() }],
    body: stat(gap ? t('components.deckgl.popup.darkening') : t('components.deckgl.popup.density'), `${String(d.changePct ?? 0)}% ↑`) +
      stat(gap ? t('components.deckgl.popup.darkShips') : t('components.deckgl.popup.vesselCount'), (gap ? d.darkShips : d.vesselCount) ?? 0) +
      optStat(t('components.deckgl.popup.window'), d.windowHours !== undefined ? t('components.deckgl.popup.windowHours', { hours: String(d.windowHours) }) : '') +
      stat(t('components.deckgl.popup.region'), d.region || `${(lat || 0).toFixed(2)}°, ${(lon || 0).toFixed(2)}°`) + para(d.description),
  };
}

const PROTEST_ICON: Record<string, string> = { riot: '🔥', strike: '✊' };
const SEVERITY_ORDER: Record<string, number> = { high: 0, medium: 1, low: 2 };
const TYPE_ORDER: Record<string, number> = { riot: 0, civil_unrest: 1, strike: 2, demonstration: 3, protest: 4 };

/** Hotspots near an event, by name: the places the event may bear on. */
export function nearHotspots(lat: unknown, lon: unknown, radiusKm = 300): string[] {
  const la = Number(lat), lo = Number(lon);
  if (!Number.isFinite(la) || !Number.isFinite(lo)) return [];
  return INTEL_HOTSPOTS.filter((h) => distanceKm(la, lo, h.lat, h.lon) <= radiusKm).map((h) => h.name);
}

function protest(d: Rec): PopupView {
  const type = String(d.eventType ?? 'protest');
  const severity = String(d.severity ?? '');
  const acled = d.sourceType === 'acled';
  const near = nearHotspots(d.lat, d.lon);
  const badges = [{ text: upper(severity), level: severity.toLowerCase() }];
  if (d.validated || d.verified) badges.push({ text: t('components.deckgl.popup.verified'), level: 'verified' });
  return {
    kind: 'protest', title: `${PROTEST_ICON[type] ?? '📢'} ${upper(type.replace(/_/g, ' '))}`,
    subtitle: `${d.city ? `${String(d.city)}, ` : ''}${String(d.country ?? '')}`, badges,
    body: stat(t('components.deckgl.popup.time'), localDate(d.time)) + stat(t('components.deckgl.popup.source'), acled ? t('components.deckgl.popup.acledVerified') : 'GDELT') +
      (positive(d.fatalities) ? stat(t('components.deckgl.popup.fatalities'), d.fatalities) : '') +
      optStat(t('components.deckgl.popup.actors'), Array.isArray(d.actors) && d.actors.length ? d.actors.join(', ') : '') +
      para(d.title) + tags(d.tags) + (near.length ? stat(t('components.deckgl.popup.near'), near.join(', ')) : ''),
  };
}

const sortedEvents = (items: Rec[]) => [...items].sort((a, b) =>
  (SEVERITY_ORDER[String(a.severity)] ?? 3) - (SEVERITY_ORDER[String(b.severity)] ?? 3) ||
  (TYPE_ORDER[String(a.eventType)] ?? 5) - (TYPE_ORDER[String(b.eventType)] ?? 5));

const sampledNote = (d: Rec, noun: string) =>
  d.sampled ? para(t('components.deckgl.popup.sampledList', { count: list(d.items).length, noun }), 'popup-dim') : '';

function protestCluster(d: Rec): PopupView {
  const items = list(d.items);
  const count = Number(d.count) || items.length;
  const riots = items.filter((e) => e.eventType === 'riot').length;
  const high = items.filter((e) => e.severity === 'high').length;
  const verified = items.filter((e) => e.validated || e.verified).length;
  const fatalities = items.reduce((sum, e) => sum + (Number(e.fatalities) || 0), 0);
  const counts = [[riots, '🔥', t('components.deckgl.popup.riots')], [high, '⚠️', t('components.deckgl.popup.highSeverity')], [verified, '✓', t('components.deckgl.popup.verified')], [fatalities, '💀', t('components.deckgl.popup.fatalities')]] as const;
  const shown = sortedEvents(items).slice(0, 10);
  const rows = shown.map((e) => `<li>${PROTEST_ICON[String(e.eventType)] ?? '📢'} ${esc(shortDate(e.time))}${e.city ? ` • ${esc(e.city)}` : ''}: ${esc(cut(e.title, 40))}</li>`).join('');
  return {
    kind: 'protestCluster', title: `📢 ${String(d.country || items[0]?.country || '')}`,
    badges: [{ text: t('components.deckgl.popup.eventsCount', { count }), level: high > 0 ? 'high' : riots > 0 ? 'medium' : 'low' }],
    body: counts.filter(([n]) => n > 0).map(([n, icon, label]) => stat(`${icon} ${label}`, n)).join('') +
      (rows ? `<ul class="popup-list">${rows}</ul>` : '') +
      (count > shown.length ? para(t('components.deckgl.popup.moreEvents', { count: count - shown.length }), 'popup-dim') : '') + sampledNote(d, t('components.deckgl.popup.eventsNoun')),
  };
}

const DELAY_TYPES = (): Record<string, string> => ({
  ground_stop: t('components.deckgl.popup.delayTypes.groundStop'), ground_delay: t('components.deckgl.popup.delayTypes.groundDelay'), departure_delay: t('components.deckgl.popup.delayTypes.departure'),
  arrival_delay: t('components.deckgl.popup.delayTypes.arrival'), general: t('components.deckgl.popup.delayTypes.general'), closure: t('components.deckgl.popup.delayTypes.closure'),
});
const REGIONS = (): Record<string, string> => ({ americas: t('components.deckgl.popup.regions.americas'), europe: t('components.deckgl.popup.regions.europe'), apac: t('components.deckgl.popup.regions.apac'), mena: t('components.deckgl.popup.regions.mena'), africa: t('components.deckgl.popup.regions.africa') });
const DELAY_SOURCES = (): Record<string, string> => ({ faa: 'FAA ASWS', eurocontrol: 'Eurocontrol', computed: t('components.deckgl.popup.computed') });

function flight(d: Rec): PopupView {
  const type = String(d.delayType ?? '');
  const severity = String(d.severity ?? '');
  const icon = type === 'closure' ? '🚫' : type === 'ground_stop' ? '🛑' : severity === 'severe' ? '✈️' : '🛫';
  return {
    kind: 'flight', title: `${icon} ${String(d.iata ?? '')} - ${DELAY_TYPES()[type] ?? t('components.deckgl.popup.delayTypes.delays')}`, subtitle: String(d.name ?? ''),
    badges: [{ text: upper(severity), level: severity.toLowerCase() }],
    body: para([d.city, d.country].filter(Boolean).join(', ')) +
      (positive(d.avgDelayMinutes) ? stat(t('components.deckgl.popup.avgDelay'), `+${String(d.avgDelayMinutes)} m`) : '') + optStat(t('components.deckgl.popup.reason'), d.reason) +
      (positive(d.cancelledFlights) ? stat(t('components.deckgl.popup.cancelled'), t('components.deckgl.popup.cancelledEvents', { count: Number(d.cancelledFlights) })) : '') +
      optStat(t('components.deckgl.popup.region'), REGIONS()[String(d.region)]) + optStat(t('components.deckgl.popup.source'), DELAY_SOURCES()[String(d.source)] ?? d.source) + stat(t('components.deckgl.popup.updated'), localTime(d.updatedAt)),
  };
}

const CYBER_SOURCES: Record<string, string> = { feodo: 'Feodo Tracker', urlhaus: 'URLhaus', c2intel: 'C2 Intel Feeds', otx: 'AlienVault OTX', abuseipdb: 'AbuseIPDB' };

function cyberThreat(d: Rec): PopupView {
  const severity = String(d.severity ?? 'medium');
  return {
    kind: 'cyberThreat', title: t('components.deckgl.tooltip.cyberThreat'), subtitle: upper(String(d.type ?? '').replace(/_/g, ' ')),
    badges: [{ text: upper(severity), level: severity.toLowerCase() }],
    body: stat(upper(d.indicatorType || t('components.deckgl.popup.indicator')), d.indicator) + stat(t('components.deckgl.popup.countryUpper'), d.country || t('components.deckgl.tooltip.unknown')) +
      stat(t('components.deckgl.popup.source'), CYBER_SOURCES[String(d.source)] ?? d.source ?? t('components.deckgl.tooltip.unknown')) + optStat(t('components.deckgl.popup.malware'), d.malwareFamily ?? d.malware) +
      stat(t('components.deckgl.popup.lastSeen'), localDateTime(d.lastSeen)) + tags(Array.isArray(d.tags) ? d.tags.slice(0, 6) : []),
  };
}

/** Severity as sent, trimmed and lower-cased: "high" and "medium" stay, anything else is "low". */
export const normalSeverity = (v: unknown): 'high' | 'medium' | 'low' => {
  const s = String(v ?? '').trim().toLowerCase();
  return s === 'high' || s === 'medium' ? s : 'low';
};

function iranEvent(d: Rec): PopupView {
  const severity = normalSeverity(d.severity);
  const related = list(d.relatedEvents).map((e) => {
    const s = normalSeverity(e.severity);
    return `<li><span class="popup-badge ${s}">${upper(s)}</span> ${esc(cut(e.title, 60, '…'))} <span class="popup-dim">${esc(ago(e.timestamp))}</span></li>`;
  }).join('');
  return {
    kind: 'iranEvent', title: String(d.title ?? ''), badges: [{ text: upper(severity), level: severity }],
    body: stat(t('components.deckgl.popup.type'), d.category ?? t('components.deckgl.tooltip.unknown')) + optStat(t('components.deckgl.popup.location'), d.locationName) +
      (d.timestamp !== undefined && d.timestamp !== null && d.timestamp !== '' ? stat(t('components.deckgl.popup.time'), ago(d.timestamp)) : '') +
      section(t('components.deckgl.popup.relatedEvents'), related ? `<ul class="popup-list">${related}</ul>` : '') + link(d.sourceUrl, t('components.deckgl.popup.source')),
  };
}

/**
 * Up to five other events at the same place (location names compared trimmed and case-insensitively), newest
 * first, for an Iran event's pop-up.
 */
export function relatedIranEvents(event: Rec, all: readonly Rec[]): Rec[] {
  const place = String(event.locationName ?? '').trim().toLowerCase();
  if (!place) return [];
  return all.filter((e) => e !== event && (e.id === undefined || e.id !== event.id) && String(e.locationName ?? '').trim().toLowerCase() === place)
    .sort((a, b) => (toTime(b.timestamp) || 0) - (toTime(a.timestamp) || 0)).slice(0, 5);
}

export const EVENT_BUILDERS = { ais, protest, protestCluster, flight, cyberThreat, iranEvent };
export const EVENT_LAYERS = {
  'ais-disruptions-layer': 'ais', 'flight-delays-layer': 'flight', 'cyber-threats-layer': 'cyberThreat', 'iran-events-layer': 'iranEvent',
} as const;
