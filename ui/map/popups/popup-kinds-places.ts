// Pop-up contents of the fixed places: nuclear sites, gamma irradiators, spaceports, ports, mineral projects and
// APT groups. Plain data in, escaped markup parts out.
import { coords, optStat, para, stat, upper, type PopupView } from './popup-format';
import { t } from '../../i18n';

type Rec = Record<string, unknown>;
const pick = (table: Record<string, [string, string]>, key: unknown, fallback: [string, string]) => table[String(key)] ?? fallback;

const NUCLEAR_TYPES = (): Record<string, string> => ({ plant: t('components.deckgl.popup.nuclearTypes.plant'), enrichment: t('components.deckgl.popup.nuclearTypes.enrichment'), weapons: t('components.deckgl.popup.nuclearTypes.weapons'), research: t('components.deckgl.popup.nuclearTypes.research') });
function nuclear(d: Rec): PopupView {
  const status = String(d.status ?? '');
  return {
    kind: 'nuclear', title: upper(d.name), badges: [{ text: upper(status), level: status === 'active' ? 'elevated' : status === 'contested' ? 'high' : 'low' }],
    body: stat(t('components.deckgl.popup.type'), NUCLEAR_TYPES()[String(d.type)] ?? upper(d.type)) + stat(t('components.deckgl.popup.status'), upper(status)) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)) +
      para(t('components.deckgl.popup.nuclearAbout')),
  };
}

function irradiator(d: Rec): PopupView {
  return {
    kind: 'irradiator', title: `☢ ${upper(d.city)}`, subtitle: t('components.deckgl.popup.irradiatorSubtitle'), badges: [{ text: t('components.deckgl.popup.gamma'), level: 'elevated' }],
    body: stat(t('components.deckgl.popup.countryUpper'), d.country) + stat(t('components.deckgl.popup.city'), d.city) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)) +
      para(t('components.deckgl.popup.irradiatorAbout')),
  };
}

const SPACEPORT_BADGES = (): Record<string, [string, string]> => ({ active: [t('components.deckgl.popup.active'), 'elevated'], construction: [t('components.deckgl.popup.spaceportBadges.construction'), 'high'], inactive: [t('components.deckgl.popup.spaceportBadges.inactive'), 'low'] });
function spaceport(d: Rec): PopupView {
  const [text, level] = pick(SPACEPORT_BADGES(), d.status, [upper(d.status), 'normal']);
  return {
    kind: 'spaceport', title: `🚀 ${upper(d.name)}`, subtitle: `${String(d.operator ?? '')} • ${String(d.country ?? '')}`, badges: [{ text, level }],
    body: stat(t('components.deckgl.popup.launchActivity'), upper(d.launches)) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)) +
      para(t('components.deckgl.popup.spaceportAbout')),
  };
}

const PORT_BADGES = (): Record<string, [string, string]> => ({
  container: [t('components.deckgl.popup.portBadges.container'), 'elevated'], oil: [t('components.deckgl.popup.portBadges.oil'), 'high'], lng: [t('components.deckgl.popup.portBadges.lng'), 'high'],
  naval: [t('components.deckgl.popup.portBadges.naval'), 'elevated'], mixed: [t('components.deckgl.popup.portBadges.mixed'), 'normal'], bulk: [t('components.deckgl.popup.portBadges.bulk'), 'low'],
});
const PORT_ICONS: Record<string, string> = { container: '🏭', oil: '🛢️', lng: '🔥', naval: '⚓', bulk: '📦' };
function port(d: Rec): PopupView {
  const [text, level] = pick(PORT_BADGES(), d.type, [upper(d.type), 'normal']);
  return {
    kind: 'port', title: `${PORT_ICONS[String(d.type)] ?? '🚢'} ${upper(d.name)}`, subtitle: String(d.country ?? ''), badges: [{ text, level }],
    body: optStat(t('components.deckgl.popup.worldRank'), d.rank ? `#${String(d.rank)}` : '') + stat(t('components.deckgl.popup.type'), text) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)) + para(d.note),
  };
}

const MINERAL_BADGES = (): Record<string, [string, string]> => ({ producing: [t('components.deckgl.popup.mineralBadges.producing'), 'elevated'], development: [t('components.deckgl.popup.mineralBadges.development'), 'high'], exploration: [t('components.deckgl.popup.mineralBadges.exploration'), 'low'] });
function mineral(d: Rec): PopupView {
  const [text, level] = pick(MINERAL_BADGES(), d.status, [upper(d.status), 'normal']);
  const icon = d.mineral === 'Lithium' ? '🔋' : d.mineral === 'Rare Earths' ? '🧲' : '💎';
  return {
    kind: 'mineral', title: `${icon} ${upper(d.name)}`, subtitle: t('components.deckgl.popup.mineralProject', { mineral: upper(d.mineral) }), badges: [{ text, level }],
    body: stat(t('components.deckgl.popup.operator'), d.operator) + stat(t('components.deckgl.popup.countryUpper'), d.country) + stat(t('components.deckgl.popup.coordinates'), coords(d.lat, d.lon)) + para(d.significance),
  };
}

function apt(d: Rec): PopupView {
  return {
    kind: 'apt', title: String(d.name ?? ''), subtitle: t('components.deckgl.popup.aka', { aka: String(d.aka ?? '') }), badges: [{ text: t('components.deckgl.popup.threat'), level: 'high' }],
    body: stat(t('components.deckgl.popup.sponsor'), d.sponsor) + stat(t('components.deckgl.popup.origin'), `${(Number(d.lat) || 0).toFixed(1)}°, ${(Number(d.lon) || 0).toFixed(1)}°`) +
      para(t('components.deckgl.popup.aptAbout')),
  };
}

export const PLACE_BUILDERS = { nuclear, irradiator, spaceport, port, mineral, apt };
export const PLACE_LAYERS = {
  'nuclear-layer': 'nuclear', 'irradiators-layer': 'irradiator', 'spaceports-layer': 'spaceport', 'ports-layer': 'port',
  'minerals-layer': 'mineral', 'apt-groups-layer': 'apt',
} as const;
