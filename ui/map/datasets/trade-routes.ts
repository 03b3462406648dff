// Major sea trade routes from port to port through the chokepoints, split once into drawable segments.
import { PORTS } from './ports';
import { STRATEGIC_WATERWAYS } from './strategic-waterways';

export type TradeRouteStatus = 'active' | 'disrupted' | 'high_risk';

export interface TradeRoute {
  id: string;
  name: string;
  from: string;
  to: string;
  category: 'container' | 'energy' | 'bulk';
  status: TradeRouteStatus;
  volumeDesc: string;
  waypoints: string[];
}

export interface TradeRouteSegment {
  routeId: string;
  routeName: string;
  category: TradeRoute['category'];
  status: TradeRouteStatus;
  volumeDesc: string;
  sourcePosition: [number, number];
  targetPosition: [number, number];
  segmentIndex: number;
  totalSegments: number;
}

const route = (id: string, name: string, from: string, to: string, category: TradeRoute['category'], volumeDesc: string, waypoints: string[]): TradeRoute =>
  ({ id, name, from, to, category, status: 'active', volumeDesc, waypoints });

export const TRADE_ROUTES: readonly TradeRoute[] = [
  route('china-europe-suez', 'China → Europe (Suez)', 'shanghai', 'rotterdam', 'container', '47M+ TEU/year', ['malacca_strait', 'bab_el_mandeb', 'suez']),
  route('china-us-west', 'China → US West Coast', 'shanghai', 'los_angeles', 'container', '20M+ TEU/year', ['taiwan_strait']),
  route('china-us-east-suez', 'China → US East Coast (Suez)', 'shenzhen', 'new_york_nj', 'container', '6M+ TEU/year', ['malacca_strait', 'bab_el_mandeb', 'suez']),
  route('china-us-east-panama', 'China → US East Coast (Panama)', 'guangzhou', 'new_york_nj', 'container', '8M+ TEU/year', ['panama']),
  route('gulf-europe-oil', 'Persian Gulf → Europe (Oil)', 'ras_tanura', 'rotterdam', 'energy', '3M+ bpd', ['hormuz_strait', 'bab_el_mandeb', 'suez', 'gibraltar']),
  route('gulf-asia-oil', 'Persian Gulf → Asia (Oil)', 'ras_tanura', 'singapore', 'energy', '6.5M+ bpd', ['hormuz_strait', 'malacca_strait']),
  route('qatar-europe-lng', 'Qatar → Europe (LNG)', 'ras_laffan', 'felixstowe', 'energy', '25M+ tonnes/year', ['hormuz_strait', 'bab_el_mandeb', 'suez']),
  route('qatar-asia-lng', 'Qatar → Asia (LNG)', 'ras_laffan', 'busan', 'energy', '55M+ tonnes/year', ['hormuz_strait', 'malacca_strait']),
  route('us-europe-lng', 'US → Europe (LNG)', 'sabine_pass', 'rotterdam', 'energy', '50M+ tonnes/year', []),
  route('russia-med-oil', 'Russia → Mediterranean (Oil)', 'novorossiysk', 'piraeus', 'energy', '1.5M+ bpd', ['bosphorus']),
  route('intra-asia-container', 'Intra-Asia Container', 'singapore', 'busan', 'container', '30M+ TEU/year', ['taiwan_strait']),
  route('singapore-med', 'Singapore → Mediterranean', 'singapore', 'algeciras', 'container', '10M+ TEU/year', ['bab_el_mandeb', 'suez', 'gibraltar']),
  route('brazil-china-bulk', 'Brazil → China (Bulk)', 'santos', 'shanghai', 'bulk', '300M+ tonnes/year', []),
  route('india-europe', 'India → Europe', 'nhava_sheva', 'rotterdam', 'container', '5M+ TEU/year', ['bab_el_mandeb', 'suez', 'gibraltar']),
  route('india-se-asia', 'India → Southeast Asia', 'mundra', 'singapore', 'container', '4M+ TEU/year', ['malacca_strait']),
  route('china-africa', 'China → Africa', 'guangzhou', 'djibouti', 'container', '3M+ TEU/year', ['malacca_strait']),
  route('cpec-route', 'CPEC Maritime Link', 'gwadar', 'guangzhou', 'container', '1M+ TEU/year', ['malacca_strait']),
  route('panama-transit', 'Panama Canal Transit', 'colon', 'balboa', 'container', '14K+ transits/year', ['panama']),
  route('transatlantic', 'Transatlantic', 'new_york_nj', 'felixstowe', 'container', '8M+ TEU/year', []),
];

/** Port, waypoints, port as consecutive segments; a route naming an unknown port or waypoint is skipped. */
export function buildTradeRouteSegments(
  routes: readonly TradeRoute[],
  ports: readonly { id: string; lat: number; lon: number }[],
  waterways: readonly { id: string; lat: number; lon: number }[],
): TradeRouteSegment[] {
  const portPos = new Map(ports.map((p) => [p.id, [p.lon, p.lat] as [number, number]]));
  const wayPos = new Map(waterways.map((w) => [w.id, [w.lon, w.lat] as [number, number]]));
  const segments: TradeRouteSegment[] = [];
  for (const r of routes) {
    const from = portPos.get(r.from);
    const to = portPos.get(r.to);
    const mids = r.waypoints.map((w) => wayPos.get(w));
    if (!from || !to || mids.some((m) => !m)) continue;
    const points = [from, ...(mids as [number, number][]), to];
    const total = points.length - 1;
    for (let i = 0; i < total; i++) {
      segments.push({
        routeId: r.id, routeName: r.name, category: r.category, status: r.status, volumeDesc: r.volumeDesc,
        sourcePosition: points[i]!, targetPosition: points[i + 1]!, segmentIndex: i, totalSegments: total,
      });
    }
  }
  return segments;
}

export const TRADE_ROUTE_SEGMENTS: readonly TradeRouteSegment[] = buildTradeRouteSegments(TRADE_ROUTES, PORTS, STRATEGIC_WATERWAYS);
