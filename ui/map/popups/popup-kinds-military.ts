// Pop-up contents of the military picture: aircraft, vessels and their clusters. Plain data in, escaped
// markup parts out.
import { esc, link, optStat, para, section, stat, upper, type PopupView } from './popup-format';

type Rec = Record<string, unknown>;
const list = (v: unknown): Rec[] => (Array.isArray(v) ? v.filter((x): x is Rec => !!x && typeof x === 'object') : []);

const AIRCRAFT_OPERATORS: Record<string, string> = {
  usaf: 'US Air Force', usn: 'US Navy', usmc: 'US Marines', usa: 'US Army', raf: 'Royal Air Force', rn: 'Royal Navy', faf: 'French Air Force',
  gaf: 'German Air Force', plaaf: 'PLA Air Force', plan: 'PLA Navy', vks: 'Russian Aerospace', iaf: 'Israeli Air Force', nato: 'NATO', other: 'Unknown',
};
const AIRCRAFT_TYPES: Record<string, string> = {
  fighter: 'Fighter', bomber: 'Bomber', transport: 'Transport', tanker: 'Tanker', awacs: 'AWACS/AEW', reconnaissance: 'Reconnaissance',
  helicopter: 'Helicopter', drone: 'UAV/Drone', patrol: 'Patrol', special_ops: 'Special Operations', vip: 'VIP Transport', unknown: 'Unknown',
};
const VESSEL_OPERATORS: Record<string, string> = {
  usn: 'US Navy', uscg: 'US Coast Guard', rn: 'Royal Navy', fn: 'French Navy', plan: 'PLA Navy', ruf: 'Russian Navy', jmsdf: 'Japan Maritime SDF',
  rokn: 'ROK Navy', other: 'Unknown',
};
const VESSEL_TYPES: Record<string, string> = {
  carrier: 'Aircraft Carrier', destroyer: 'Destroyer', frigate: 'Frigate', submarine: 'Submarine', amphibious: 'Amphibious', patrol: 'Patrol',
  auxiliary: 'Auxiliary', research: 'Research', icebreaker: 'Icebreaker', special: 'Special',
};
const own = (table: Record<string, string>, key: unknown) => (Object.prototype.hasOwnProperty.call(table, String(key)) ? table[String(key)] : undefined);

function militaryFlight(d: Rec): PopupView {
  const altitude = Number(d.altitude) || 0;
  return {
    kind: 'militaryFlight', title: String(d.callsign || 'Unknown'),
    badges: [{ text: upper(d.aircraftType), level: d.confidence === 'high' ? 'elevated' : 'low' }],
    subtitle: own(AIRCRAFT_OPERATORS, d.operator) ?? String(d.operatorCountry ?? ''),
    body: stat('ALTITUDE', altitude > 0 ? `FL${Math.round(altitude / 100)}` : 'Ground') + stat('SPEED', `${Math.round(Number(d.speed) || 0)} kts`) +
      stat('HEADING', `${Math.round(Number(d.heading) || 0)}°`) + optStat('HEX CODE', d.hexCode) +
      stat('Type', own(AIRCRAFT_TYPES, d.aircraftType) ?? 'Unknown') + optStat('SQUAWK', d.squawk) + para(d.note) +
      para('Source: OpenSky Network', 'popup-dim'),
  };
}

const DEPLOYMENT_LEVEL: Record<string, string> = { deployed: 'high', underway: 'elevated' };

function militaryVessel(d: Rec): PopupView {
  const unknownType = !d.vesselType || d.vesselType === 'unknown';
  const typeText = unknownType && d.aisShipType ? String(d.aisShipType) : own(VESSEL_TYPES, d.vesselType) ?? 'Unknown';
  const badges: { text: string; level: string }[] = [];
  if (d.isDark) badges.push({ text: 'AIS DARK', level: 'high' });
  const status = String(d.usniDeploymentStatus ?? '');
  if (status && status !== 'unknown') badges.push({ text: upper(status.replace(/-/g, ' ')), level: DEPLOYMENT_LEVEL[status] ?? 'low' });
  badges.push({ text: upper(unknownType && d.aisShipType ? d.aisShipType : d.vesselType), level: 'elevated' });
  const article = typeof d.usniArticleDate === 'number' && d.usniArticleDate > 0 ? ` (${new Date(d.usniArticleDate).toLocaleDateString()})` : '';
  return {
    kind: 'militaryVessel', title: String(d.name || `Vessel ${String(d.mmsi ?? '')}`), badges: badges.slice(0, 3),
    subtitle: own(VESSEL_OPERATORS, d.operator) ?? String(d.operatorCountry ?? ''),
    body: stat('Type', typeText) + optStat('REGION', d.usniRegion) + optStat('STRIKE GROUP', d.usniStrikeGroup) +
      stat('SPEED', `${Math.round(Number(d.speed) || 0)} kts`) + stat('HEADING', `${Math.round(Number(d.heading) || 0)}°`) +
      optStat('MMSI', d.mmsi) + optStat('HULL #', d.hullNumber) +
      (d.usniActivityDescription ? para(`USNI Intel: ${String(d.usniActivityDescription)}`) : '') + para(d.note) +
      (d.isDark ? para('⚠ Vessel has gone dark - AIS signal lost. May indicate sensitive operations.', 'popup-warning') : '') +
      (d.usniSource || d.fromFleetReport ? para('Position approximate — based on USNI weekly report, not real-time AIS.', 'popup-dim') : '') +
      link(d.usniArticleUrl, `Source: USNI News Fleet Tracker${article}`),
  };
}

const FLIGHT_ACTIVITY: Record<string, [string, string]> = {
  exercise: ['Military Exercise', 'high'], patrol: ['Patrol Activity', 'elevated'], transport: ['Transport Operations', 'low'],
};

function militaryFlightCluster(d: Rec): PopupView {
  const flights = list(d.flights);
  const count = Number(d.flightCount ?? flights.length) || flights.length;
  const [activity, level] = FLIGHT_ACTIVITY[String(d.activityType)] ?? ['Military Activity', 'low'];
  const rows = flights.slice(0, 5).map((f) => `<li>${esc(f.callsign || 'Unknown')} - ${esc(own(AIRCRAFT_TYPES, f.aircraftType) ?? f.aircraftType ?? 'Unknown')}</li>`).join('');
  return {
    kind: 'militaryFlightCluster', title: String(d.name ?? ''), subtitle: activity, badges: [{ text: `${count} AIRCRAFT`, level }],
    body: stat('AIRCRAFT', count) + stat('ACTIVITY', upper(d.activityType || 'unknown')) +
      (d.dominantOperator && d.dominantOperator !== 'other' ? stat('PRIMARY', upper(d.dominantOperator)) : '') +
      section('TRACKED AIRCRAFT', rows ? `<ul class="popup-list">${rows}</ul>` : '') +
      (count > 5 ? para(`+${count - 5} more aircraft`, 'popup-dim') : ''),
  };
}

const VESSEL_ACTIVITY: Record<string, [string, string]> = {
  exercise: ['Naval Exercise', 'high'], deployment: ['Naval Deployment', 'high'], patrol: ['Patrol Activity', 'elevated'], transit: ['Fleet Transit', 'low'],
};

function militaryVesselCluster(d: Rec): PopupView {
  const vessels = list(d.vessels);
  const count = Number(d.vesselCount ?? vessels.length) || vessels.length;
  const [activity, level] = VESSEL_ACTIVITY[String(d.activityType)] ?? ['Naval Activity', 'low'];
  const rows = vessels.slice(0, 5).map((v) => `<li>${esc(v.name || 'Vessel')} - ${esc(own(VESSEL_TYPES, v.vesselType) ?? v.aisShipType ?? 'Unknown')}</li>`).join('');
  return {
    kind: 'militaryVesselCluster', title: String(d.name ?? ''), subtitle: activity, badges: [{ text: `${count} VESSELS`, level }],
    body: stat('VESSELS', count) + stat('ACTIVITY', upper(d.activityType || 'unknown')) + optStat('REGION', d.region) +
      section('TRACKED VESSELS', rows ? `<ul class="popup-list">${rows}</ul>` : '') +
      (count > 5 ? para(`+${count - 5} more vessels`, 'popup-dim') : ''),
  };
}

export const MILITARY_BUILDERS = { militaryFlight, militaryVessel, militaryFlightCluster, militaryVesselCluster };
export const MILITARY_LAYERS = {
  'military-flights-layer': 'militaryFlight', 'military-vessels-layer': 'militaryVessel',
  'military-flight-clusters-layer': 'militaryFlightCluster', 'military-vessel-clusters-layer': 'militaryVesselCluster',
} as const;
