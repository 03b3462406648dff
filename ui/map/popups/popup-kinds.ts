// Contents of each pop-up kind: plain data in, escaped markup out (no DOM), so the table test can feed hostile text.
import { PLACE_BUILDERS, PLACE_LAYERS } from './popup-kinds-places';
import { LIVE_BUILDERS, LIVE_LAYERS } from './popup-kinds-live';
import { EVENT_BUILDERS, EVENT_LAYERS } from './popup-kinds-events';
import { MILITARY_BUILDERS, MILITARY_LAYERS } from './popup-kinds-military';
import { TECH_BUILDERS, TECH_LAYERS } from './popup-kinds-tech';
import { FINANCE_BUILDERS, FINANCE_LAYERS } from './popup-kinds-finance';
import { t } from '../../i18n';
import { ago, coords, DEFAULT_HOTSPOT_SCORE, esc, frame, link, optStat, para, section, stat, tags, upper, type PopupView } from './popup-format';

type Rec = Record<string, unknown>;
export interface HotspotLive { score?: number; trend?: string; baseline?: number; change24h?: number; components?: Record<string, number> }
export interface PopupRequest { type: PopupKind; data: Rec; x: number; y: number; level?: string; live?: HotspotLive; relatedNews?: { source?: string; title?: string; link?: string }[] }
export type PopupKind = 'hotspot' | 'conflict' | 'base' | 'cable' | 'pipeline' | 'waterway' | 'earthquake' | 'natEvent' | keyof typeof PLACE_BUILDERS |
  keyof typeof LIVE_BUILDERS | keyof typeof EVENT_BUILDERS | keyof typeof MILITARY_BUILDERS | keyof typeof TECH_BUILDERS | keyof typeof FINANCE_BUILDERS;

const SCORE_LABELS = () => [t('components.deckgl.popup.scoreLabels.stable'), t('components.deckgl.popup.scoreLabels.watch'), t('components.deckgl.popup.scoreLabels.elevated'), t('components.deckgl.popup.scoreLabels.high'), t('components.deckgl.popup.scoreLabels.critical')];
const SCORE_LEVELS = ['normal', 'normal', 'elevated', 'high', 'critical'];
const TRENDS: Record<string, [string, string]> = { escalating: ['↑', 'critical'], stable: ['→', 'elevated'], 'de-escalating': ['↓', 'normal'] };

function hotspot(d: Rec, r: PopupRequest): PopupView {
  const score = Number(r.live?.score ?? d.escalationScore ?? DEFAULT_HOTSPOT_SCORE);
  const rounded = Math.round(score);
  const trend = String(r.live?.trend ?? d.escalationTrend ?? 'stable');
  const [arrow, trendLevel] = TRENDS[trend] ?? TRENDS.stable!;
  const live = r.live;
  const bars = live?.components ? Object.entries({ [t('components.deckgl.popup.scoreBars.news')]: live.components.news, CII: live.components.cii, Geo: live.components.geo, [t('components.deckgl.popup.scoreBars.military')]: live.components.military })
    .map(([k, v]) => `<div class="popup-bar"><span>${esc(k)}</span><span class="bar" style="width:${Math.max(0, Math.min(100, Math.round(Number(v) || 0)))}%"></span><span>${esc(Math.round(Number(v) || 0))}</span></div>`).join('') : '';
  const history = d.history as Rec | undefined;
  const news = (r.relatedNews ?? []).slice(0, 5).map((n) => `<li><span class="popup-source">${esc(n.source)}</span> ${link(n.link, String(n.title ?? '')) || esc(n.title)}</li>`).join('');
  const level = r.level ?? 'low';
  return {
    kind: 'hotspot', title: upper(d.name), subtitle: String(d.subtext ?? ''), badges: [{ text: upper(level), level }],
    body: para(d.description) +
      section(t('components.deckgl.popup.escalationAssessment'),
        `<div class="popup-score ${SCORE_LEVELS[rounded - 1] ?? 'normal'}">${esc(score.toFixed(1))}/5 ${esc(SCORE_LABELS()[rounded - 1] ?? t('components.deckgl.tooltip.unknown'))}</div>` +
        `<div class="popup-trend ${trendLevel}">${arrow} ${esc(upper(trend))}</div>` +
        (live ? `<div>${esc(t('components.deckgl.popup.baseline', { score: d.escalationScore ?? DEFAULT_HOTSPOT_SCORE }))}</div>` +
          (live.change24h !== undefined ? `<div>24h: ${esc(live.change24h >= 0 ? `+${live.change24h}` : live.change24h)}</div>` : '') + bars : '') +
        tags(d.escalationIndicators)) +
      optStat(t('components.deckgl.popup.location'), d.location) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)) + stat(t('components.deckgl.popup.status'), d.status || t('components.deckgl.legendItems.monitoring')) +
      section(t('components.deckgl.popup.whyItMatters'), para(d.whyItMatters)) +
      section(t('components.deckgl.popup.historicalContext'), history ? optStat(t('components.deckgl.popup.lastMajorEvent'), history.lastMajorEvent ? `${String(history.lastMajorEvent)} (${String(history.lastMajorEventDate ?? '')})` : '') +
        optStat(t('components.deckgl.popup.precedents'), history.precedentDescription) + optStat(t('components.deckgl.popup.cyclicalPattern'), history.cyclicalRisk) : '') +
      section(t('components.deckgl.popup.keyEntities'), tags(d.agencies)) +
      section(t('components.deckgl.popup.relatedHeadlines'), news ? `<ul>${news}</ul>` : '') +
      `<div class="popup-section hotspot-live-intel"><div class="popup-section-title">${esc(t('components.deckgl.popup.liveIntelligence'))}</div><div class="live-intel-body">${esc(t('components.deckgl.popup.loadingNews'))}</div></div>`,
  };
}

function conflict(d: Rec): PopupView {
  const intensity = String(d.intensity ?? '');
  const center = Array.isArray(d.center) ? d.center as number[] : [];
  const list = Array.isArray(d.keyDevelopments) ? d.keyDevelopments.map((k) => `<li>${esc(k)}</li>`).join('') : '';
  return {
    kind: 'conflict', title: upper(d.name),
    badges: [{ text: intensity ? upper(intensity) : t('components.deckgl.popup.unknownUpper'), level: intensity === 'high' ? 'high' : intensity === 'medium' ? 'medium' : 'low' }],
    body: stat(t('components.deckgl.popup.startDate'), d.startDate || t('components.deckgl.tooltip.unknown')) + stat(t('components.deckgl.popup.casualties'), d.casualties || t('components.deckgl.tooltip.unknown')) + stat(t('components.deckgl.popup.displaced'), d.displaced || t('components.deckgl.tooltip.unknown')) +
      stat(t('components.deckgl.popup.location'), d.location || `${Number(center[1] ?? 0)}°N, ${Number(center[0] ?? 0)}°E`) + para(d.description) +
      section(t('components.deckgl.popup.belligerents'), tags(d.parties)) + section(t('components.deckgl.popup.keyDevelopments'), list ? `<ul>${list}</ul>` : ''),
  };
}

const BASE_LABELS: Record<string, [string, string]> = { 'us-nato': ['US/NATO', 'elevated'], china: ['CHINA', 'high'], russia: ['RUSSIA', 'high'] };
const BASE_CATEGORIES: [string, string][] = [['catAirforce', 'airForce'], ['catNaval', 'naval'], ['catNuclear', 'nuclear'], ['catSpace', 'space'], ['catTraining', 'training']];

function base(d: Rec): PopupView {
  const [text, level] = BASE_LABELS[String(d.type)] ?? [upper(d.type), 'low'];
  const cats = BASE_CATEGORIES.filter(([k]) => d[k]).map(([, v]) => t(`components.deckgl.popup.baseCategories.${v}`)).join(', ');
  return {
    kind: 'base', title: upper(d.name), badges: [{ text, level }],
    body: para(d.description) + (d.kind ? para(String(d.kind).replace(/_/g, ' '), 'popup-dim') : '') +
      stat(t('components.deckgl.popup.type'), text || d.type) + optStat(t('components.deckgl.popup.branch'), d.arm) + optStat(t('components.deckgl.popup.country'), d.country) + optStat(t('components.deckgl.popup.categories'), cats) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)),
  };
}

/** Health wins over advisories; of the advisories the newest reported one counts. */
export function cableState(health: string | undefined, advisories: Rec[]): 'fault' | 'degraded' | 'active' {
  if (health === 'fault' || health === 'degraded') return health;
  const latest = [...advisories].sort((a, b) => Date.parse(String(b.reported)) - Date.parse(String(a.reported)))[0];
  const sev = String(latest?.severity ?? '');
  return sev === 'fault' || sev === 'degraded' ? sev : 'active';
}

/** The ship that counts for a cable: the first on station, else the first. */
const priorityShip = (ships: Rec[]) => ships.find((s) => s.status === 'on-station' || s.status === 'on_station') ?? ships[0];
const records = (v: unknown): Rec[] => (Array.isArray(v) ? v.filter((x): x is Rec => !!x && typeof x === 'object') : []);

function cable(d: Rec): PopupView {
  const advisories = records(d.advisories);
  const state = cableState(d.health as string | undefined, advisories);
  const advisory = [...advisories].sort((a, b) => (Date.parse(String(b.reported)) || 0) - (Date.parse(String(a.reported)) || 0))[0];
  const ship = priorityShip(records(d.repairShips));
  const onStation = ship && (ship.status === 'on-station' || ship.status === 'on_station');
  const evidence = records(d.evidence).map((e) => `<li><b>${esc(e.source)}</b> ${esc(e.summary)}</li>`).join('');
  return {
    kind: 'cable', title: `🌐 ${upper(d.name)}`, subtitle: t('components.deckgl.popup.cableSubtitle'),
    badges: [{ text: d.major ? t('components.deckgl.popup.major') : t('components.deckgl.popup.cable'), level: state === 'fault' ? 'high' : state === 'degraded' ? 'elevated' : 'low' }],
    body: stat(t('components.deckgl.popup.type'), t('components.deckgl.popup.submarineCable')) + stat(t('components.deckgl.popup.waypoints'), Array.isArray(d.points) ? d.points.length : 0) + stat(t('components.deckgl.popup.status'), upper(state)) +
      optStat(t('components.deckgl.popup.repairEta'), ship?.eta || advisory?.repairEta) +
      section(t('components.deckgl.popup.faultAdvisory'), advisory ? para(advisory.title) + tags(advisory.impact ? [advisory.impact] : []) + para(advisory.description) : '') +
      section(t('components.deckgl.popup.repairDeployment'), ship ? stat(String(ship.name ?? t('components.deckgl.tooltip.repairShip')), onStation ? t('components.deckgl.popup.onStation') : t('components.deckgl.popup.enRoute')) +
        para(ship.note || t('components.deckgl.popup.repairNote')) : '') +
      section(t('components.deckgl.popup.healthEvidence'), evidence ? `<ul class="popup-list">${evidence}</ul>` : '') +
      para(t('components.deckgl.popup.cableAbout')),
  };
}

const PIPE_ICON: Record<string, string> = { oil: '🛢', gas: '🔥' };
const PIPE_LEVEL: Record<string, string> = { oil: 'high', gas: 'elevated' };
const PIPE_SUB: Record<string, string> = { oil: 'oilPipeline', gas: 'gasPipeline', products: 'productsPipeline' };

function pipeline(d: Rec): PopupView {
  const type = String(d.type ?? '');
  const status = String(d.status ?? '');
  const statusText = status === 'operating' ? t('components.deckgl.popup.operatingText') : status === 'construction' ? t('components.deckgl.popup.constructionText') : '';
  return {
    kind: 'pipeline', title: `${PIPE_ICON[type] ?? '⛽'} ${upper(d.name)}`, subtitle: PIPE_SUB[type] ? t(`components.deckgl.popup.${PIPE_SUB[type]}`) : t('components.deckgl.popup.pipeline'),
    badges: [{ text: upper(type), level: PIPE_LEVEL[type] ?? 'low' }],
    body: stat(t('components.deckgl.popup.status'), status === 'operating' ? t('components.deckgl.popup.operating') : status === 'construction' ? t('components.deckgl.popup.underConstruction') : upper(status)) +
      optStat(t('components.deckgl.popup.capacity'), d.capacity) + optStat(t('components.deckgl.popup.length'), d.length) + optStat(t('components.deckgl.popup.operator'), d.operator) + section(t('components.deckgl.popup.countries'), tags(d.countries)) +
      para(`${t('components.deckgl.popup.pipelineAbout', { type })} ${statusText}`.trim()),
  };
}

function waterway(d: Rec): PopupView {
  return { kind: 'waterway', title: String(d.name ?? ''), badges: [{ text: t('components.deckgl.popup.strategic'), level: 'elevated' }], body: para(d.description) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)) };
}

function earthquake(d: Rec): PopupView {
  const m = Number(d.magnitude) || 0;
  const [text, level] = m >= 6 ? [t('components.deckgl.popup.major'), 'high'] : m >= 5 ? [t('components.deckgl.popup.moderate'), 'medium'] : [t('components.deckgl.popup.minor'), 'low'];
  return {
    kind: 'earthquake', title: `M${m.toFixed(1)}`, badges: [{ text, level }],
    body: para(d.place) + stat(t('components.deckgl.popup.depth'), `${(Number(d.depth) || 0).toFixed(1)} km`) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)) +
      stat(t('components.deckgl.popup.time'), ago(d.time)) + link(d.url, t('components.deckgl.popup.viewOnUsgs')),
  };
}

const NAT_LEVEL: Record<string, string> = { severeStorms: 'high', wildfires: 'high', volcanoes: 'high', earthquakes: 'elevated', floods: 'elevated', landslides: 'elevated', tempExtremes: 'elevated', manmade: 'elevated', drought: 'medium' };

function natEvent(d: Rec): PopupView {
  const source = d.sourceName ? String(d.sourceName) : '';
  return {
    kind: 'natEvent', title: upper(d.categoryTitle ?? d.category), subtitle: String(d.title ?? ''),
    badges: [{ text: d.closed ? t('components.deckgl.popup.closed') : t('components.deckgl.popup.active'), level: NAT_LEVEL[String(d.category)] ?? 'low' }],
    body: stat(t('components.deckgl.popup.reported'), ago(d.date)) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)) +
      optStat(t('components.deckgl.popup.magnitude'), d.magnitudeValue !== undefined && d.magnitudeValue !== null ? `${String(d.magnitudeValue)} ${String(d.magnitudeUnit ?? '')}`.trim() : '') +
      optStat(t('components.deckgl.popup.source'), source) + para(d.description) + (source ? link(d.sourceUrl, t('components.deckgl.popup.viewOn', { source })) : '') + para(t('components.deckgl.popup.eonet'), 'popup-dim'),
  };
}

const BUILDERS: Record<PopupKind, (d: Rec, r: PopupRequest) => PopupView> = {
  hotspot, conflict, base, cable, pipeline, waterway, earthquake, natEvent, ...PLACE_BUILDERS, ...LIVE_BUILDERS, ...EVENT_BUILDERS, ...MILITARY_BUILDERS,
  ...TECH_BUILDERS, ...FINANCE_BUILDERS,
};

/** The pop-up markup for a request; unknown kinds give null. */
export function popupHtml(r: PopupRequest): string | null {
  const build = Object.prototype.hasOwnProperty.call(BUILDERS, r.type) ? BUILDERS[r.type] : undefined;
  return build ? frame(build(r.data ?? {}, r)) : null;
}

/** Which pop-up a click on a layer opens, and the record it shows (line layers wrap theirs in `item`). */
const LAYER_KINDS: Record<string, PopupKind> = {
  'hotspots-layer': 'hotspot', 'conflict-zones-layer': 'conflict', 'bases-layer': 'base', 'cables-layer': 'cable',
  'pipelines-layer': 'pipeline', 'waterways-layer': 'waterway', 'trade-chokepoints-layer': 'waterway',
  'earthquakes-layer': 'earthquake', 'natural-events-layer': 'natEvent', ...PLACE_LAYERS, ...LIVE_LAYERS, ...EVENT_LAYERS, ...MILITARY_LAYERS,
  ...TECH_LAYERS, ...FINANCE_LAYERS,
};

/** Clustered layers: a cluster of one opens its member's pop-up, a larger one the cluster's. */
export const CLUSTER_LAYERS = {
  'protest-clusters-layer': { kind: 'protest', single: 'protest', cluster: 'protestCluster' },
  'tech-hq-clusters-layer': { kind: 'techHQ', single: 'techHQ', cluster: 'techHQCluster' },
  'tech-event-clusters-layer': { kind: 'techEvent', single: 'techEvent', cluster: 'techEventCluster' },
  'datacenter-clusters-layer': { kind: 'datacenter', single: 'datacenter', cluster: 'datacenterCluster' },
} as const satisfies Record<string, { kind: string; single: PopupKind; cluster: PopupKind }>;
export function popupForLayer(layerId: string, object: unknown): { type: PopupKind; data: Rec } | null {
  const id = layerId.replace(/-ghost$/, '');
  const type = Object.prototype.hasOwnProperty.call(LAYER_KINDS, id) ? LAYER_KINDS[id] : undefined;
  if (!type || !object || typeof object !== 'object') return null;
  const o = object as Rec;
  const data = (o.item && typeof o.item === 'object' ? o.item : o.properties && typeof o.properties === 'object' && type === 'conflict' ? o.properties : o) as Rec;
  return { type, data };
}
