// Pop-up contents of the military picture: aircraft, vessels and their clusters. Plain data in, escaped
// markup parts out.
import { t } from '../../i18n';
import { esc, link, optStat, para, section, stat, upper, type PopupView } from './popup-format';

type Rec = Record<string, unknown>;
const list = (v: unknown): Rec[] => (Array.isArray(v) ? v.filter((x): x is Rec => !!x && typeof x === 'object') : []);

const AIRCRAFT_OPERATORS: Record<string, string> = {
  usaf: 'US Air Force', usn: 'US Navy', usmc: 'US Marines', usa: 'US Army', raf: 'Royal Air Force', rn: 'Royal Navy', faf: 'French Air Force',
  gaf: 'German Air Force', plaaf: 'PLA Air Force', plan: 'PLA Navy', vks: 'Russian Aerospace', iaf: 'Israeli Air Force', nato: 'NATO', other: 'Unknown',
};
const AIRCRAFT_TYPES = (): Record<string, string> => ({
  fighter: t('components.deckgl.popup.aircraftTypes.fighter'),
  bomber: t('components.deckgl.popup.aircraftTypes.bomber'),
  transport: t('components.deckgl.popup.aircraftTypes.transport'),
  tanker: t('components.deckgl.popup.aircraftTypes.tanker'),
  awacs: t('components.deckgl.popup.aircraftTypes.awacs'),
  reconnaissance: t('components.deckgl.popup.aircraftTypes.reconnaissance'),
  helicopter: t('components.deckgl.popup.aircraftTypes.helicopter'),
  drone: t('components.deckgl.popup.aircraftTypes.drone'),
  patrol: t('components.deckgl.popup.aircraftTypes.patrol'),
  special_ops: t('components.deckgl.popup.aircraftTypes.specialOps'),
  vip: t('components.deckgl.popup.aircraftTypes.vip'),
  unknown: t('components.deckgl.popup.aircraftTypes.unknown'),
});
const VESSEL_OPERATORS: Record<string, string> = {
  usn: 'US Navy', uscg: 'US Coast Guard', rn: 'Royal Navy', fn: 'French Navy', plan: 'PLA Navy', ruf: 'Russian Navy', jmsdf: 'Japan Maritime SDF',
  rokn: 'ROK Navy', other: 'Unknown',
};
const VESSEL_TYPES = (): Record<string, string> => ({
  carrier: t('components.deckgl.popup.vesselTypes.carrier'),
  destroyer: t('components.deckgl.popup.vesselTypes.destroyer'),
  frigate: t('components.deckgl.popup.vesselTypes.frigate'),
  submarine: t('components.deckgl.popup.vesselTypes.submarine'),
  amphibious: t('components.deckgl.popup.vesselTypes.amphibious'),
  patrol: t('components.deckgl.popup.vesselTypes.patrol'),
  auxiliary: t('components.deckgl.popup.vesselTypes.auxiliary'),
  research: t('components.deckgl.popup.vesselTypes.research'),
  icebreaker: t('components.deckgl.popup.vesselTypes.icebreaker'),
  special: t('components.deckgl.popup.vesselTypes.special'),
});
const own = (table: Record<string, string>, key: unknown) => (Object.prototype.hasOwnProperty.call(table, String(key)) ? table[String(key)] : undefined);

function militaryFlight(d: Rec): PopupView {
  const altitude = Number(d.altitude) || 0;
  return {
    kind: 'militaryFlight', title: String(d.callsign || t('components.deckgl.tooltip.unknown')),
    badges: [{ text: upper(d.aircraftType), level: d.confidence === 'high' ? 'elevated' : 'low' }],
    subtitle: own(AIRCRAFT_OPERATORS, d.operator) ?? String(d.operatorCountry ?? ''),
    body: stat(t('components.deckgl.popup.altitude'), altitude > 0 ? `FL${Math.round(altitude / 100)}` : t('components.deckgl.popup.ground')) + stat(t('components.deckgl.popup.speed'), `${Math.round(Number(d.speed) || 0)} kts`) +
      stat(t('components.deckgl.popup.heading'), `${Math.round(Number(d.heading) || 0)}°`) + optStat(t('components.deckgl.popup.hexCode'), d.hexCode) +
      stat(t('components.deckgl.popup.type'), own(AIRCRAFT_TYPES(), d.aircraftType) ?? t('components.deckgl.tooltip.unknown')) + optStat(t('components.deckgl.popup.squawk'), d.squawk) + para(d.note) +
      para(t('components.deckgl.popup.openSkySource'), 'popup-dim'),
  };
}

const DEPLOYMENT_LEVEL: Record<string, string> = { deployed: 'high', underway: 'elevated' };

function militaryVessel(d: Rec): PopupView {
  const unknownType = !d.vesselType || d.vesselType === 'unknown';
  const typeText = unknownType && d.aisShipType ? String(d.aisShipType) : own(VESSEL_TYPES(), d.vesselType) ?? t('components.deckgl.tooltip.unknown');
  const badges: { text: string; level: string }[] = [];
  if (d.isDark) badges.push({ text: t('components.deckgl.popup.aisDark'), level: 'high' });
  const status = String(d.usniDeploymentStatus ?? '');
  if (status && status !== 'unknown') badges.push({ text: upper(status.replace(/-/g, ' ')), level: DEPLOYMENT_LEVEL[status] ?? 'low' });
  badges.push({ text: upper(unknownType && d.aisShipType ? d.aisShipType : d.vesselType), level: 'elevated' });
  const article = typeof d.usniArticleDate === 'number' && d.usniArticleDate > 0 ? ` (${new Date(d.usniArticleDate).toLocaleDateString()})` : '';
  return {
    kind: 'militaryVessel', title: String(d.name || t('components.deckgl.popup.vesselName', { mmsi: String(d.mmsi ?? '') })), badges: badges.slice(0, 3),
    subtitle: own(VESSEL_OPERATORS, d.operator) ?? String(d.operatorCountry ?? ''),
    body: stat(t('components.deckgl.popup.type'), typeText) + optStat(t('components.deckgl.popup.region'), d.usniRegion) + optStat(t('components.deckgl.popup.strikeGroup'), d.usniStrikeGroup) +
      stat(t('components.deckgl.popup.speed'), `${Math.round(Number(d.speed) || 0)} kts`) + stat(t('components.deckgl.popup.heading'), `${Math.round(Number(d.heading) || 0)}°`) +
      optStat('MMSI', d.mmsi) + optStat(t('components.deckgl.popup.hull'), d.hullNumber) +
      (d.usniActivityDescription ? para(t('components.deckgl.popup.usniIntel', { text: String(d.usniActivityDescription) })) : '') + para(d.note) +
      (d.isDark ? para(t('components.deckgl.popup.darkWarning'), 'popup-warning') : '') +
      (d.usniSource || d.fromFleetReport ? para(t('components.deckgl.popup.approxPosition'), 'popup-dim') : '') +
      link(d.usniArticleUrl, t('components.deckgl.popup.usniSource', { date: article })),
  };
}

const FLIGHT_ACTIVITY = (): Record<string, [string, string]> => ({
  exercise: [t('components.deckgl.popup.activities.militaryExercise'), 'high'], patrol: [t('components.deckgl.popup.activities.patrol'), 'elevated'], transport: [t('components.deckgl.popup.activities.transport'), 'low'],
});

function militaryFlightCluster(d: Rec): PopupView {
  const flights = list(d.flights);
  const count = Number(d.flightCount ?? flights.length) || flights.length;
  const [activity, level] = FLIGHT_ACTIVITY()[String(d.activityType)] ?? [t('components.deckgl.layers.military'), 'low'];
  const rows = flights.slice(0, 5).map((f) => `<li>${esc(f.callsign || t('components.deckgl.tooltip.unknown'))} - ${esc(own(AIRCRAFT_TYPES(), f.aircraftType) ?? f.aircraftType ?? t('components.deckgl.tooltip.unknown'))}</li>`).join('');
  return {
    kind: 'militaryFlightCluster', title: String(d.name ?? ''), subtitle: activity, badges: [{ text: t('components.deckgl.popup.aircraftCount', { count }), level }],
    body: stat(t('components.deckgl.popup.aircraftLabel'), count) + stat(t('components.deckgl.popup.activity'), upper(d.activityType || 'unknown')) +
      (d.dominantOperator && d.dominantOperator !== 'other' ? stat(t('components.deckgl.popup.primary'), upper(d.dominantOperator)) : '') +
      section(t('components.deckgl.popup.trackedAircraft'), rows ? `<ul class="popup-list">${rows}</ul>` : '') +
      (count > 5 ? para(t('components.deckgl.popup.moreAircraft', { count: count - 5 }), 'popup-dim') : ''),
  };
}

const VESSEL_ACTIVITY = (): Record<string, [string, string]> => ({
  exercise: [t('components.deckgl.popup.activities.navalExercise'), 'high'], deployment: [t('components.deckgl.popup.activities.navalDeployment'), 'high'], patrol: [t('components.deckgl.popup.activities.patrol'), 'elevated'],
  transit: [t('components.deckgl.popup.activities.fleetTransit'), 'low'],
});

function militaryVesselCluster(d: Rec): PopupView {
  const vessels = list(d.vessels);
  const count = Number(d.vesselCount ?? vessels.length) || vessels.length;
  const [activity, level] = VESSEL_ACTIVITY()[String(d.activityType)] ?? [t('components.deckgl.popup.activities.naval'), 'low'];
  const rows = vessels.slice(0, 5).map((v) => `<li>${esc(v.name || t('components.deckgl.popup.vessel'))} - ${esc(own(VESSEL_TYPES(), v.vesselType) ?? v.aisShipType ?? t('components.deckgl.tooltip.unknown'))}</li>`).join('');
  return {
    kind: 'militaryVesselCluster', title: String(d.name ?? ''), subtitle: activity, badges: [{ text: t('components.deckgl.popup.vesselsCount', { count }), level }],
    body: stat(t('components.deckgl.popup.vesselsLabel'), count) + stat(t('components.deckgl.popup.activity'), upper(d.activityType || 'unknown')) + optStat(t('components.deckgl.popup.region'), d.region) +
      section(t('components.deckgl.popup.trackedVessels'), rows ? `<ul class="popup-list">${rows}</ul>` : '') +
      (count > 5 ? para(t('components.deckgl.popup.moreVessels', { count: count - 5 }), 'popup-dim') : ''),
  };
}

export const MILITARY_BUILDERS = { militaryFlight, militaryVessel, militaryFlightCluster, militaryVesselCluster };
export const MILITARY_LAYERS = {
  'military-flights-layer': 'militaryFlight', 'military-vessels-layer': 'militaryVessel',
  'military-flight-clusters-layer': 'militaryFlightCluster', 'military-vessel-clusters-layer': 'militaryVesselCluster',
} as const;
