// Pop-up contents of the fixed places: nuclear sites, gamma irradiators, spaceports, ports, mineral projects and
// APT groups. Plain data in, escaped markup parts out.
import { coords, optStat, para, stat, upper, type PopupView } from './popup-format';

type Rec = Record<string, unknown>;
const pick = (table: Record<string, [string, string]>, key: unknown, fallback: [string, string]) => table[String(key)] ?? fallback;

const NUCLEAR_TYPES: Record<string, string> = { plant: 'POWER PLANT', enrichment: 'ENRICHMENT', weapons: 'WEAPONS COMPLEX', research: 'RESEARCH' };
function nuclear(d: Rec): PopupView {
  const status = String(d.status ?? '');
  return {
    kind: 'nuclear', title: upper(d.name), badges: [{ text: upper(status), level: status === 'active' ? 'elevated' : status === 'contested' ? 'high' : 'low' }],
    body: stat('Type', NUCLEAR_TYPES[String(d.type)] ?? upper(d.type)) + stat('Status', upper(status)) + stat('Coordinates', coords(d.lat, d.lon)) +
      para('Nuclear facility under monitoring. Strategic importance for regional security and non-proliferation concerns.'),
  };
}

function irradiator(d: Rec): PopupView {
  return {
    kind: 'irradiator', title: `☢ ${upper(d.city)}`, subtitle: 'Industrial Gamma Irradiator Facility', badges: [{ text: 'GAMMA', level: 'elevated' }],
    body: stat('COUNTRY', d.country) + stat('CITY', d.city) + stat('Coordinates', coords(d.lat, d.lon)) +
      para('Industrial irradiation facility using Cobalt-60 or Cesium-137 sources for medical device sterilization, food preservation, or material processing. Source: IAEA DIIF Database.'),
  };
}

const SPACEPORT_BADGES: Record<string, [string, string]> = { active: ['ACTIVE', 'elevated'], construction: ['CONSTRUCTION', 'high'], inactive: ['INACTIVE', 'low'] };
function spaceport(d: Rec): PopupView {
  const [text, level] = pick(SPACEPORT_BADGES, d.status, [upper(d.status), 'normal']);
  return {
    kind: 'spaceport', title: `🚀 ${upper(d.name)}`, subtitle: `${String(d.operator ?? '')} • ${String(d.country ?? '')}`, badges: [{ text, level }],
    body: stat('LAUNCH ACTIVITY', upper(d.launches)) + stat('Coordinates', coords(d.lat, d.lon)) +
      para('Strategic space launch facility. Launch cadence and orbit access capabilities are key geopolitical indicators.'),
  };
}

const PORT_BADGES: Record<string, [string, string]> = {
  container: ['CONTAINER', 'elevated'], oil: ['OIL TERMINAL', 'high'], lng: ['LNG TERMINAL', 'high'], naval: ['NAVAL PORT', 'elevated'], mixed: ['MIXED', 'normal'], bulk: ['BULK', 'low'],
};
const PORT_ICONS: Record<string, string> = { container: '🏭', oil: '🛢️', lng: '🔥', naval: '⚓', bulk: '📦' };
function port(d: Rec): PopupView {
  const [text, level] = pick(PORT_BADGES, d.type, [upper(d.type), 'normal']);
  return {
    kind: 'port', title: `${PORT_ICONS[String(d.type)] ?? '🚢'} ${upper(d.name)}`, subtitle: String(d.country ?? ''), badges: [{ text, level }],
    body: optStat('WORLD RANK', d.rank ? `#${String(d.rank)}` : '') + stat('Type', text) + stat('Coordinates', coords(d.lat, d.lon)) + para(d.note),
  };
}

const MINERAL_BADGES: Record<string, [string, string]> = { producing: ['PRODUCING', 'elevated'], development: ['DEVELOPMENT', 'high'], exploration: ['EXPLORATION', 'low'] };
function mineral(d: Rec): PopupView {
  const [text, level] = pick(MINERAL_BADGES, d.status, [upper(d.status), 'normal']);
  const icon = d.mineral === 'Lithium' ? '🔋' : d.mineral === 'Rare Earths' ? '🧲' : '💎';
  return {
    kind: 'mineral', title: `${icon} ${upper(d.name)}`, subtitle: `${upper(d.mineral)} PROJECT`, badges: [{ text, level }],
    body: stat('OPERATOR', d.operator) + stat('COUNTRY', d.country) + stat('Coordinates', coords(d.lat, d.lon)) + para(d.significance),
  };
}

function apt(d: Rec): PopupView {
  return {
    kind: 'apt', title: String(d.name ?? ''), subtitle: `Also known as ${String(d.aka ?? '')}`, badges: [{ text: 'THREAT', level: 'high' }],
    body: stat('SPONSOR', d.sponsor) + stat('ORIGIN', `${(Number(d.lat) || 0).toFixed(1)}°, ${(Number(d.lon) || 0).toFixed(1)}°`) +
      para('Advanced Persistent Threat group with state-level capabilities. Known for sophisticated cyber operations targeting critical infrastructure, government, and defense sectors.'),
  };
}

export const PLACE_BUILDERS = { nuclear, irradiator, spaceport, port, mineral, apt };
export const PLACE_LAYERS = {
  'nuclear-layer': 'nuclear', 'irradiators-layer': 'irradiator', 'spaceports-layer': 'spaceport', 'ports-layer': 'port',
  'minerals-layer': 'mineral', 'apt-groups-layer': 'apt',
} as const;
