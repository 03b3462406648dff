// Every map layer key with its toggle label, icon, help text and guide section, plus the per-variant
// toggle order and legend. Layers whose data source is not built yet are listed all the same: they toggle
// and remember their state, and draw once their data arrives through the container's setters.
import type { Variant } from '../app/variant';
import type { MapLayerKey } from './map-config';

export interface LayerInfo {
  key: MapLayerKey;
  /** English label; the translated one is components.deckgl.layers.<key>. */
  label: string;
  icon: string;
  help: string;
}

const L = (key: MapLayerKey, label: string, icon: string, help: string): LayerInfo => ({ key, label, icon, help });

export const LAYER_INFO: Record<MapLayerKey, LayerInfo> = {
  iranAttacks: L('iranAttacks', 'Iran Attacks', '🎯', 'Strikes and attacks in the Iran conflict'),
  gpsJamming: L('gpsJamming', 'GPS JAMMING', '📡', 'GNSS interference cells from aircraft reports'),
  conflicts: L('conflicts', 'Conflict Zones', '⚔', 'Active war zones with parties and casualties'),
  bases: L('bases', 'Military Bases', '🏛', 'Military installations by operator'),
  cables: L('cables', 'Undersea Cables', '🔌', 'Major undersea fiber optic cables (20 backbone routes)'),
  pipelines: L('pipelines', 'Pipelines', '🛢', 'Major oil and gas pipelines'),
  hotspots: L('hotspots', 'Intel Hotspots', '🎯', 'Places under watch, lit by breaking news'),
  ais: L('ais', 'Ship Traffic', '🚢', 'Vessel density, AIS disruptions and major ports'),
  nuclear: L('nuclear', 'Nuclear Sites', '☢', 'Power plants, weapons labs and enrichment sites'),
  irradiators: L('irradiators', 'Gamma Irradiators', '⚠', 'Industrial cobalt-60 irradiation facilities'),
  sanctions: L('sanctions', 'Sanctions', '🚫', 'Sanctioned countries'),
  weather: L('weather', 'Weather Alerts', '⛈', 'Severe weather warnings'),
  economic: L('economic', 'Economic Centers', '💰', 'Stock exchanges, central banks and financial hubs'),
  waterways: L('waterways', 'Strategic Waterways', '⚓', 'Shipping chokepoints'),
  outages: L('outages', 'Internet Outages', '📡', 'Internet disruptions by country'),
  cyberThreats: L('cyberThreats', 'Cyber Threats', '🛡', 'Malicious infrastructure indicators'),
  datacenters: L('datacenters', 'AI Data Centers', '🖥', 'AI compute clusters >=10,000 GPUs only'),
  protests: L('protests', 'Protests', '📢', 'Protests and riots'),
  flights: L('flights', 'Flight Delays', '✈', 'Airport delays and closures'),
  military: L('military', 'Military Activity', '✈', 'Military aircraft and vessels'),
  natural: L('natural', 'Natural Events', '🌋', 'Earthquakes, storms, volcanoes and floods'),
  spaceports: L('spaceports', 'Spaceports', '🚀', 'Orbital launch sites'),
  minerals: L('minerals', 'Critical Minerals', '💎', 'Lithium, cobalt, rare earth and nickel mines'),
  fires: L('fires', 'Fires', '🔥', 'Satellite fire detections'),
  ucdpEvents: L('ucdpEvents', 'UCDP Events', '⚔', 'Georeferenced armed conflict events'),
  displacement: L('displacement', 'Displacement Flows', '👥', 'Refugee flows from origin to asylum country'),
  climate: L('climate', 'Climate Anomalies', '🌡', 'Temperature and precipitation anomalies'),
  startupHubs: L('startupHubs', 'Startup Hubs', '🚀', 'Startup ecosystems by tier'),
  cloudRegions: L('cloudRegions', 'Cloud Regions', '☁', 'Cloud provider regions'),
  accelerators: L('accelerators', 'Accelerators', '⚡', 'Accelerators, incubators and studios'),
  techHQs: L('techHQs', 'Tech HQs', '🏢', 'Headquarters of tech companies'),
  techEvents: L('techEvents', 'Tech Events', '📅', 'Upcoming tech conferences'),
  stockExchanges: L('stockExchanges', 'Stock Exchanges', '📈', 'Stock exchanges by tier'),
  financialCenters: L('financialCenters', 'Financial Centers', '🏦', 'Global, regional and offshore centres'),
  centralBanks: L('centralBanks', 'Central Banks', '🏛', 'Central banks and supranational institutions'),
  commodityHubs: L('commodityHubs', 'Commodity Hubs', '📦', 'Commodity exchanges, ports and refineries'),
  gulfInvestments: L('gulfInvestments', 'GCC Investments', '💵', 'Saudi and Emirati foreign infrastructure investments'),
  positiveEvents: L('positiveEvents', 'Positive Events', '🌟', 'Good news around the world'),
  kindness: L('kindness', 'Acts of Kindness', '💚', 'Acts of kindness'),
  happiness: L('happiness', 'World Happiness', '😊', 'World Happiness Report scores'),
  speciesRecovery: L('speciesRecovery', 'Species Recovery', '🐾', 'Species recovery zones'),
  renewableInstallations: L('renewableInstallations', 'Clean Energy', '⚡', 'Wind, solar, hydro and geothermal installations'),
  tradeRoutes: L('tradeRoutes', 'Trade Routes', '🚢', 'Major sea trade routes through the chokepoints'),
  dayNight: L('dayNight', 'Day/Night', '🌓', 'Real-time solar terminator showing day and night zones'),
};

export const VARIANT_TOGGLES: Record<Variant, MapLayerKey[]> = {
  full: ['iranAttacks', 'hotspots', 'conflicts', 'bases', 'nuclear', 'irradiators', 'spaceports', 'cables', 'pipelines', 'datacenters',
    'military', 'ais', 'tradeRoutes', 'flights', 'protests', 'ucdpEvents', 'displacement', 'climate', 'weather', 'outages', 'cyberThreats',
    'natural', 'fires', 'waterways', 'economic', 'minerals', 'gpsJamming', 'dayNight'],
  tech: ['startupHubs', 'techHQs', 'accelerators', 'cloudRegions', 'datacenters', 'cables', 'outages', 'cyberThreats', 'techEvents', 'natural', 'fires', 'dayNight'],
  finance: ['stockExchanges', 'financialCenters', 'centralBanks', 'commodityHubs', 'gulfInvestments', 'tradeRoutes', 'cables', 'pipelines', 'outages',
    'weather', 'economic', 'waterways', 'natural', 'cyberThreats', 'dayNight'],
  happy: ['positiveEvents', 'kindness', 'happiness', 'speciesRecovery', 'renewableInstallations'],
};

export type LegendShape = 'circle' | 'triangle' | 'hexagon' | 'square';
/** `key` names the item's text under components.deckgl.legendItems; `label` is its English text. */
export interface LegendItem { shape: LegendShape; color: string; lightColor?: string; key: string; label: string }

export const VARIANT_LEGEND: Record<Variant, LegendItem[]> = {
  full: [
    { shape: 'circle', color: 'rgb(255,68,68)', key: 'highAlert', label: 'High Alert' },
    { shape: 'circle', color: 'rgb(255,165,0)', key: 'elevated', label: 'Elevated' },
    { shape: 'circle', color: 'rgb(255,255,0)', lightColor: 'rgb(180,120,0)', key: 'monitoring', label: 'Monitoring' },
    { shape: 'triangle', color: 'rgb(68,136,255)', key: 'base', label: 'Base' },
    { shape: 'hexagon', color: 'rgb(255,220,0)', lightColor: 'rgb(180,120,0)', key: 'nuclear', label: 'Nuclear' },
    { shape: 'square', color: 'rgb(136,68,255)', key: 'datacenter', label: 'Datacenter' },
  ],
  tech: [
    { shape: 'circle', color: 'rgb(0,255,150)', key: 'startupHub', label: 'Startup Hub' },
    { shape: 'circle', color: 'rgb(0,220,120)', key: 'techHq', label: 'Tech HQ' },
    { shape: 'circle', color: 'rgb(255,200,0)', key: 'accelerator', label: 'Accelerator' },
    { shape: 'circle', color: 'rgb(150,100,255)', key: 'cloudRegion', label: 'Cloud Region' },
    { shape: 'square', color: 'rgb(136,68,255)', key: 'datacenter', label: 'Datacenter' },
  ],
  finance: [
    { shape: 'circle', color: 'rgb(80,200,255)', key: 'stockExchange', label: 'Stock Exchange' },
    { shape: 'circle', color: 'rgb(0,220,150)', key: 'financialCenter', label: 'Financial Center' },
    { shape: 'hexagon', color: 'rgb(255,210,80)', key: 'centralBank', label: 'Central Bank' },
    { shape: 'square', color: 'rgb(255,150,80)', key: 'commodityHub', label: 'Commodity Hub' },
    { shape: 'triangle', color: 'rgb(100,150,255)', key: 'waterway', label: 'Waterway' },
  ],
  happy: [
    { shape: 'circle', color: 'rgb(34,197,94)', key: 'positiveEvent', label: 'Positive Event' },
    { shape: 'circle', color: 'rgb(234,179,8)', key: 'breakthrough', label: 'Breakthrough' },
    { shape: 'circle', color: 'rgb(74,222,128)', key: 'actOfKindness', label: 'Act of Kindness' },
    { shape: 'circle', color: 'rgb(255,150,50)', key: 'naturalEvent', label: 'Natural Event' },
    { shape: 'square', color: 'rgb(120,200,100)', key: 'happyCountry', label: 'Happy Country' },
    { shape: 'circle', color: 'rgb(74,222,128)', key: 'speciesRecoveryZone', label: 'Species Recovery Zone' },
    { shape: 'circle', color: 'rgb(255,200,50)', key: 'renewableInstallation', label: 'Renewable Installation' },
  ],
};

export interface GuideSection { title: string; note?: string; layers: MapLayerKey[] }

export const VARIANT_GUIDE: Record<Variant, GuideSection[]> = {
  full: [
    { title: 'Time Filter (top-right)', note: 'Affects: Earthquakes, Weather, Protests, Outages', layers: [] },
    { title: 'Geopolitical', layers: ['conflicts', 'hotspots', 'iranAttacks', 'protests', 'ucdpEvents', 'displacement'] },
    { title: 'Military & Strategic', layers: ['bases', 'nuclear', 'irradiators', 'spaceports', 'military', 'gpsJamming'] },
    { title: 'Infrastructure', layers: ['cables', 'pipelines', 'datacenters', 'outages', 'cyberThreats'] },
    { title: 'Transport', layers: ['ais', 'tradeRoutes', 'flights'] },
    { title: 'Natural & Economic', layers: ['natural', 'fires', 'weather', 'climate', 'economic', 'minerals'] },
    { title: 'Overlays & Labels', layers: ['waterways', 'dayNight'] },
  ],
  tech: [
    { title: 'Tech Ecosystem', layers: ['startupHubs', 'techHQs', 'accelerators', 'cloudRegions', 'techEvents'] },
    { title: 'Infrastructure', layers: ['datacenters', 'cables', 'outages', 'cyberThreats'] },
    { title: 'Natural & Economic', layers: ['natural', 'fires', 'dayNight'] },
  ],
  finance: [
    { title: 'Finance Core', layers: ['stockExchanges', 'financialCenters', 'centralBanks', 'commodityHubs', 'gulfInvestments'] },
    { title: 'Infrastructure & Risk', layers: ['tradeRoutes', 'cables', 'pipelines', 'outages', 'cyberThreats'] },
    { title: 'Macro Context', layers: ['weather', 'economic', 'waterways', 'natural', 'dayNight'] },
  ],
  happy: [
    { title: 'Positive', layers: ['positiveEvents', 'kindness', 'happiness', 'speciesRecovery', 'renewableInstallations'] },
  ],
};
