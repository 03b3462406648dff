// Pop-up contents of the technology map: AI data centres and their clusters, startup hubs, cloud regions,
// tech headquarters, accelerators and tech events with their clusters. Plain data in, escaped markup parts out.
import { t } from '../../i18n';
import { cut, esc, link, optStat, para, stat, upper, type PopupView } from './popup-format';
import { shortDate } from './popup-kinds-events';

type Rec = Record<string, unknown>;
const list = (v: unknown): Rec[] => (Array.isArray(v) ? v.filter((x): x is Rec => !!x && typeof x === 'object') : []);
const place = (d: Rec) => [d.city, d.country].filter(Boolean).map(String).join(', ');
const dataLine = () => para(t('components.deckgl.popup.epochData'), 'popup-dim');
const sampledNote = (d: Rec, noun: string) =>
  d.sampled ? para(t('components.deckgl.popup.sampledList', { count: list(d.items).length, noun }), 'popup-dim') : '';

/** Chip counts: millions with one decimal and M from a million, thousands and K from a thousand. */
export function chipCount(n: unknown): string {
  const v = Number(n);
  if (!Number.isFinite(v) || v <= 0) return t('components.deckgl.tooltip.unknown');
  if (v >= 1_000_000) return `${(v / 1_000_000).toFixed(1)}M`;
  if (v >= 1_000) return `${Math.round(v / 1_000)}K`;
  return String(v);
}

const DC_BADGES = (): Record<string, [string, string]> => ({
  existing: [t('components.deckgl.popup.dcBadges.existing'), 'normal'], planned: [t('components.deckgl.popup.dcBadges.planned'), 'elevated'], decommissioned: [t('components.deckgl.popup.dcBadges.decommissioned'), 'low'],
});

function datacenter(d: Rec): PopupView {
  const [text, level] = DC_BADGES()[String(d.status)] ?? [t('components.deckgl.popup.unknownUpper'), 'normal'];
  return {
    kind: 'datacenter', title: `🖥️ ${String(d.name ?? '')}`, subtitle: `${String(d.owner ?? '')} • ${String(d.country ?? '')}`, badges: [{ text, level }],
    body: stat(t('components.deckgl.popup.gpuCount'), chipCount(d.chipCount)) + stat(t('components.deckgl.popup.chipType'), d.chipType || t('components.deckgl.tooltip.unknown')) +
      (Number(d.powerMW) > 0 ? stat(t('components.deckgl.popup.power'), `${Math.round(Number(d.powerMW))} MW`) : '') + optStat(t('components.deckgl.popup.sector'), d.sector) + para(d.note) + dataLine(),
  };
}

function datacenterCluster(d: Rec): PopupView {
  const items = list(d.items);
  const count = Number(d.count) || items.length;
  const power = items.reduce((s, x) => s + (Number(x.powerMW) || 0), 0);
  const chips = items.reduce((s, x) => s + (Number(x.chipCount) || 0), 0);
  const rows = items.slice(0, 8).map((x) => `<li>${x.status === 'planned' ? '🔨' : '🖥️'} ${esc(cut(x.name, 40))}` +
    `<span class="popup-dim"> ${esc(x.owner ?? '')} • ${esc(t('components.deckgl.popup.chips', { chips: chipCount(x.chipCount) }))}</span></li>`).join('');
  const country = String(d.country || items[0]?.country || '');
  return {
    kind: 'datacenterCluster', title: `🖥️ ${t('components.deckgl.popup.dataCentersCount', { count })}`, subtitle: country, badges: [{ text: country, level: 'elevated' }],
    body: stat(t('components.deckgl.popup.totalChips'), chipCount(chips)) + (power > 0 ? stat(t('components.deckgl.popup.totalPower'), `${Math.round(power)} MW`) : '') +
      stat(t('components.deckgl.popup.dcBadges.existing'), items.filter((x) => x.status === 'existing').length) + stat(t('components.deckgl.popup.dcBadges.planned'), items.filter((x) => x.status === 'planned').length) +
      (rows ? `<ul class="popup-list">${rows}</ul>` : '') + (count > 8 ? para(t('components.deckgl.popup.moreDataCenters', { count: count - 8 }), 'popup-dim') : '') +
      sampledNote(d, t('components.deckgl.popup.sitesNoun')) + dataLine(),
  };
}

const HUB_TIERS = (): Record<string, [string, string]> => ({ mega: ['🦄', t('components.deckgl.popup.hubTiers.mega')], major: ['🚀', t('components.deckgl.popup.hubTiers.major')], emerging: ['💡', t('components.deckgl.popup.hubTiers.emerging')] });
function startupHub(d: Rec): PopupView {
  const [icon, text] = HUB_TIERS()[String(d.tier)] ?? ['🚀', t('components.deckgl.popup.hub')];
  return {
    kind: 'startupHub', title: `${icon} ${String(d.name ?? '')}`, subtitle: place(d), badges: [{ text, level: String(d.tier ?? 'normal') }],
    body: (d.unicorns !== undefined && d.unicorns !== null ? stat(t('components.deckgl.popup.unicorns'), `${String(d.unicorns)}+`) : '') + para(d.description),
  };
}

const PROVIDERS: Record<string, [string, string]> = {
  aws: ['🟠', 'Amazon Web Services'], gcp: ['🔵', 'Google Cloud Platform'], azure: ['🟣', 'Microsoft Azure'], cloudflare: ['🟡', 'Cloudflare'],
};
function cloudRegion(d: Rec): PopupView {
  const [icon, provider] = PROVIDERS[String(d.provider)] ?? ['☁️', String(d.provider ?? '')];
  return {
    kind: 'cloudRegion', title: `${icon} ${String(d.name ?? '')}`, subtitle: place(d), badges: [{ text: upper(d.provider), level: 'normal' }],
    body: stat(t('components.deckgl.popup.provider'), provider) + optStat(t('components.deckgl.popup.availabilityZones'), d.zones),
  };
}

const HQ_TYPES = (): Record<string, [string, string]> => ({ faang: ['🏛️', t('components.deckgl.popup.hqTypes.faang')], unicorn: ['🦄', t('components.deckgl.popup.hqTypes.unicorn')], public: ['🏢', t('components.deckgl.popup.hqTypes.public')] });
function techHQ(d: Rec): PopupView {
  const [icon, text] = HQ_TYPES()[String(d.type)] ?? ['🏢', t('components.deckgl.popup.tech')];
  const employees = Number(d.employees);
  return {
    kind: 'techHQ', title: `${icon} ${String(d.company ?? '')}`, subtitle: place(d), badges: [{ text, level: 'normal' }],
    body: optStat(t('components.deckgl.popup.marketCap'), d.marketCap) + (Number.isFinite(employees) && employees > 0 ? stat(t('components.deckgl.popup.employees'), employees.toLocaleString('en-US')) : ''),
  };
}

const ACCELERATOR_TYPES = (): Record<string, [string, string]> => ({ accelerator: ['🎯', t('components.deckgl.popup.acceleratorTypes.accelerator')], incubator: ['🔬', t('components.deckgl.popup.acceleratorTypes.incubator')], studio: ['🎨', t('components.deckgl.popup.acceleratorTypes.studio')] });
function accelerator(d: Rec): PopupView {
  const [icon, text] = ACCELERATOR_TYPES()[String(d.type)] ?? ['🎯', t('components.deckgl.popup.acceleratorTypes.accelerator')];
  return {
    kind: 'accelerator', title: `${icon} ${String(d.name ?? '')}`, subtitle: place(d), badges: [{ text, level: 'normal' }],
    body: optStat(t('components.deckgl.popup.founded'), d.founded) + optStat(t('components.deckgl.popup.notableAlumni'), Array.isArray(d.notable) && d.notable.length ? d.notable.join(', ') : ''),
  };
}

/** Whole days until an event starts (0 today), or the count the record carries. */
function daysUntil(d: Rec, now = Date.now()): number {
  if (Number.isFinite(Number(d.daysUntil)) && d.daysUntil !== null && d.daysUntil !== '') return Math.max(0, Math.floor(Number(d.daysUntil)));
  const start = Date.parse(String(d.startDate ?? ''));
  return Number.isFinite(start) ? Math.max(0, Math.ceil((start - now) / 86_400_000)) : 0;
}
const urgency = (days: number) => (days <= 7 ? 'urgent' : days <= 30 ? 'soon' : 'normal');

function eventDate(d: Rec): string {
  const start = Date.parse(String(d.startDate ?? ''));
  if (!Number.isFinite(start)) return t('components.deckgl.tooltip.unknown');
  const text = new Date(start).toLocaleDateString('en-US', { month: 'short', day: 'numeric', year: 'numeric' });
  const end = Date.parse(String(d.endDate ?? ''));
  const sameDay = Number.isFinite(end) && new Date(end).toDateString() === new Date(start).toDateString();
  return Number.isFinite(end) && !sameDay ? `${text} - ${new Date(end).toLocaleDateString('en-US', { month: 'short', day: 'numeric' })}` : text;
}

function techEvent(d: Rec): PopupView {
  const days = daysUntil(d);
  const text = days === 0 ? t('components.deckgl.popup.today') : days === 1 ? t('components.deckgl.popup.tomorrow') : t('components.deckgl.popup.inDays', { count: days });
  return {
    kind: 'techEvent', title: `📅 ${String(d.title ?? '')}`, subtitle: `📍 ${[d.location, d.country].filter(Boolean).map(String).join(', ')}`,
    badges: [{ text, level: urgency(days) }],
    body: stat(t('components.deckgl.popup.date'), eventDate(d)) + optStat(t('components.deckgl.popup.location'), d.location) + link(d.url, t('components.deckgl.popup.moreInfo')),
  };
}

const HQ_ORDER: Record<string, number> = { faang: 0, unicorn: 1, public: 2 };
function techHQCluster(d: Rec): PopupView {
  const items = list(d.items);
  const count = Number(d.count) || items.length;
  const city = String(d.city || items[0]?.city || '');
  const country = String(d.country || items[0]?.country || '');
  const byType = (type: string) => items.filter((x) => x.type === type).length;
  const counts = [[byType('faang'), '🏛️', t('components.deckgl.popup.hqCounts.bigTech')], [byType('unicorn'), '🦄', t('components.deckgl.popup.hqCounts.unicorns')], [byType('public'), '🏢', t('components.deckgl.popup.hqCounts.public')]] as const;
  const rows = [...items].sort((a, b) => (HQ_ORDER[String(a.type)] ?? 3) - (HQ_ORDER[String(b.type)] ?? 3))
    .map((x) => `<li>${(HQ_TYPES()[String(x.type)] ?? ['🏢'])[0]} ${esc(x.company)}${x.marketCap ? ` <span class="popup-dim">(${esc(x.marketCap)})</span>` : ''}</li>`).join('');
  return {
    kind: 'techHQCluster', title: `🏙️ ${city}`, subtitle: `📍 ${[city, country].filter(Boolean).join(', ')}`, badges: [{ text: t('components.deckgl.popup.companiesCount', { count }), level: 'normal' }],
    body: counts.filter(([n]) => n > 0).map(([n, icon, label]) => para(`${icon} ${n} ${label}`, 'popup-count')).join('') +
      (rows ? `<ul class="popup-list">${rows}</ul>` : '') + sampledNote(d, t('components.deckgl.popup.companiesNoun')),
  };
}

function techEventCluster(d: Rec): PopupView {
  const items = list(d.items).map((x) => ({ x, days: daysUntil(x) })).sort((a, b) => a.days - b.days);
  const count = Number(d.count) || items.length;
  const location = String(d.location || items[0]?.x.location || '');
  const country = String(d.country || items[0]?.x.country || '');
  const soon = items.filter((i) => i.days <= 14).length;
  const rows = items.map(({ x, days }) => `<li class="${urgency(days)}">📅 ${esc(shortDate(x.startDate))}: ${esc(x.title)}</li>`).join('');
  return {
    kind: 'techEventCluster', title: `📅 ${location}`, subtitle: `📍 ${[location, country].filter(Boolean).join(', ')}`, badges: [{ text: t('components.deckgl.popup.eventsCount', { count }), level: 'normal' }],
    body: (soon ? para(t('components.deckgl.popup.upcoming', { count: soon }), 'popup-count') : '') + (rows ? `<ul class="popup-list">${rows}</ul>` : '') + sampledNote(d, t('components.deckgl.popup.eventsNoun')),
  };
}

export const TECH_BUILDERS = { datacenter, datacenterCluster, startupHub, cloudRegion, techHQ, accelerator, techEvent, techHQCluster, techEventCluster };
export const TECH_LAYERS = {
  'datacenters-layer': 'datacenter', 'startup-hubs-layer': 'startupHub', 'accelerators-layer': 'accelerator', 'cloud-regions-layer': 'cloudRegion',
} as const;
