// The API route table: every path the interface calls, written once as plain data and read by both the typed
// clients (ui/services/api-client.ts) and the local API sidecar (bundled by esbuild), so the request fields the
// client encodes and the fields the server validates cannot drift apart.
//
// Pure module: no DOM, no browser or Node imports.
//
// Exports (stable; the sidecar routes every path from them):
//   SERVICE_ROUTES          ApiRoute[]: the service domains, /api/<domain>/v1/<method>
//   EXTRA_ROUTES            ExtraRoute[]: the paths outside the service domains
//   ROUTES_BY_PATH          Map<path, ApiRoute>
//   EXTRA_ROUTES_BY_PATH    Map<path, ExtraRoute>
//   findServiceRoute(path)  route for a path (query string ignored), or undefined
//   ENUMS                   wire members of every enumeration prefix the requests use
//   encodeQuery / buildRequestUrl / encodeJsonBody   the client's request encoding
//   validateQuery / validateBody / validateRequest   the server's checks, answering `Violation[]`
//   LOCAL_ONLY_PREFIX       "/api/local-"; such paths live only on the sidecar

export type HttpMethod = 'GET' | 'POST' | 'DELETE';

/** s = text, n = number, b = boolean, e = enumeration, [s] = repeated text; list/object only travel in bodies. */
export type FieldType = 'string' | 'number' | 'boolean' | 'enum' | 'repeated-string' | 'list' | 'object';

export interface RouteField {
  /** camelCase name in the request record. */
  name: string;
  /** Name on the wire: snake_case in GET queries, camelCase in POST bodies. */
  wire: string;
  type: FieldType;
  /** Enumerations: the type prefix, e.g. "SEVERITY_LEVEL_"; members are listed in ENUMS. */
  enumPrefix?: string;
  /** Text that must be one of these values (e.g. summarize mode). */
  oneOf?: readonly string[];
  /** The server answers 400 when the field is missing or empty. */
  required?: boolean;
  maxLength?: number;
  min?: number;
  max?: number;
  /** Lists: element type and the largest accepted length. */
  items?: 'string' | 'object';
  maxItems?: number;
  /** Lists of records: fields of each element. */
  itemFields?: readonly RouteField[];
}

export interface BreakerSpec {
  /** Breaker name; "{seriesId}" style placeholders are filled from the request record. */
  name: string;
  /** Time-to-live of the stored answer; 0 turns caching off. */
  ttlMs: number;
  persist: boolean;
  maxFailures?: number;
  cooldownMs?: number;
  /**
   * One breaker serving different requests keys its stored answer by the request, so the answer to one request
   * (a GDELT topic, a summary) is never served for another.
   */
  keyedByRequest?: boolean;
  /** Which requests this breaker guards when a route has several (field values that must match). */
  when?: Readonly<Record<string, unknown>>;
}

export interface ApiRoute {
  path: string;
  method: 'GET' | 'POST';
  domain: string;
  /** Client operation name: lower camelCase of the last path segment. */
  operation: string;
  fields: readonly RouteField[];
  /** Answer fields the interface reads (documentation for the server side). */
  reads: readonly string[];
  breakers: readonly BreakerSpec[];
  hydrationKey?: string;
  /** Runtime feature that must be on before the call is made at all. */
  feature?: string;
  /** Part of the client, but no part of the interface calls it. */
  noCaller?: boolean;
}

/** Where a path outside the service domains is sent from the interface. */
export type ExtraBase =
  | 'routed' // root-relative, the fetch interceptor decides (sidecar first, cloud fallback)
  | 'local' // prefixed with the local API base on the desktop
  | 'local-only' // only ever on the sidecar, never sent to the cloud
  | 'cloud' // prefixed with the cloud base
  | 'web'; // served by the product's web origin only

export interface ExtraRoute {
  path: string;
  methods: readonly HttpMethod[];
  base: ExtraBase;
  /** Query parameters (wire names) or body fields the interface sends. */
  fields: readonly RouteField[];
  /** Answer fields the interface reads. */
  reads: readonly string[];
  /** The query string is passed through to an upstream as is; unknown parameters are accepted. */
  passThroughQuery?: boolean;
  /** Served by the sidecar (as opposed to the web origin only). */
  sidecar: boolean;
  timeoutMs?: number;
}

export interface Violation {
  field: string;
  description: string;
}

export const LOCAL_ONLY_PREFIX = '/api/local-';
export const MINUTE_MS = 60_000;
const MIN = MINUTE_MS;
const HOUR = 60 * MIN;

/** Wire members of every enumeration the requests carry (the answers' enumerations live with their readers). */
export const ENUMS: Readonly<Record<string, readonly string[]>> = {
  SEVERITY_LEVEL_: ['UNSPECIFIED', 'LOW', 'MEDIUM', 'HIGH'],
  SERVICE_OPERATIONAL_STATUS_: ['UNSPECIFIED', 'OPERATIONAL', 'DEGRADED', 'PARTIAL_OUTAGE', 'MAJOR_OUTAGE', 'MAINTENANCE'],
  ANOMALY_SEVERITY_: ['UNSPECIFIED', 'MODERATE', 'EXTREME'],
  FLIGHT_DELAY_SEVERITY_: ['UNSPECIFIED', 'NORMAL', 'MINOR', 'MODERATE', 'MAJOR', 'SEVERE'],
  AIRPORT_REGION_: ['UNSPECIFIED', 'AMERICAS', 'EUROPE', 'APAC', 'MENA', 'AFRICA'],
  CYBER_THREAT_TYPE_: ['UNSPECIFIED', 'C2_SERVER', 'MALWARE_HOST', 'PHISHING', 'MALICIOUS_URL'],
  CYBER_THREAT_SOURCE_: ['UNSPECIFIED', 'FEODO', 'URLHAUS', 'C2INTEL', 'OTX', 'ABUSEIPDB'],
  CRITICALITY_LEVEL_: ['UNSPECIFIED', 'LOW', 'MEDIUM', 'HIGH', 'CRITICAL'],
};

// ---- field builders (GET: snake_case wire name, camelCase record name) ----

export function snakeToCamel(wire: string): string {
  return wire.replace(/_([a-z0-9])/g, (_m, c: string) => c.toUpperCase());
}

type FieldExtra = Omit<RouteField, 'name' | 'wire' | 'type'>;
const q = (type: FieldType) => (wire: string, extra: FieldExtra = {}): RouteField =>
  ({ name: snakeToCamel(wire), wire, type, ...extra });
const s = q('string');
const n = q('number');
const b = q('boolean');
const rs = q('repeated-string');
const e = (wire: string, enumPrefix: string, extra: FieldExtra = {}): RouteField =>
  ({ name: snakeToCamel(wire), wire, type: 'enum', enumPrefix, ...extra });
// POST body fields keep their camelCase name on the wire.
const bs = (name: string, extra: FieldExtra = {}): RouteField => ({ name, wire: name, type: 'string', ...extra });
const bn = (name: string, extra: FieldExtra = {}): RouteField => ({ name, wire: name, type: 'number', ...extra });
const bl = (name: string, extra: FieldExtra = {}): RouteField => ({ name, wire: name, type: 'list', ...extra });

const LAT = { min: -90, max: 90 };
const LON = { min: -180, max: 180 };
const PAGE = [n('page_size', { min: 0 }), s('cursor')];
const TIME_RANGE = [n('start', { min: 0 }), n('end', { min: 0 })];
const BOX = [n('ne_lat', LAT), n('ne_lon', LON), n('sw_lat', LAT), n('sw_lon', LON)];

const br = (name: string, ttlMs: number, persist: boolean, more: Partial<BreakerSpec> = {}): BreakerSpec =>
  ({ name, ttlMs, persist, ...more });

interface RouteInput {
  path: string;
  method?: 'GET' | 'POST';
  fields?: readonly RouteField[];
  reads?: readonly string[];
  breakers?: readonly BreakerSpec[];
  hydrationKey?: string;
  feature?: string;
  noCaller?: boolean;
  operation?: string;
}

function kebabToCamel(segment: string): string {
  return segment.replace(/-([a-z0-9])/g, (_m, c: string) => c.toUpperCase());
}

type KebabToCamel<S extends string> = S extends `${infer H}-${infer T}` ? `${H}${Capitalize<KebabToCamel<T>>}` : S;
/** Operation name of a path at the type level ("/api/x/v1/list-a-b" -> "listAB"). */
export type OperationOf<P extends string> = P extends `/api/${string}/v1/${infer M}` ? KebabToCamel<M> : never;
export type DomainOf<P extends string> = P extends `/api/${infer D}/v1/${string}` ? D : never;

function route<P extends string, O extends string = OperationOf<P>>(
  input: RouteInput & { path: P; operation?: O },
): ApiRoute & { path: P; operation: O; domain: DomainOf<P> } {
  const match = /^\/api\/([a-z-]+)\/v1\/([a-z0-9-]+)$/.exec(input.path);
  if (!match) throw new Error(`bad API path ${input.path}`);
  return {
    path: input.path,
    method: input.method ?? 'GET',
    domain: match[1] as DomainOf<P>,
    operation: (input.operation ?? kebabToCamel(match[2])) as O,
    fields: input.fields ?? [],
    reads: input.reads ?? [],
    breakers: input.breakers ?? [],
    ...(input.hydrationKey ? { hydrationKey: input.hydrationKey } : {}),
    ...(input.feature ? { feature: input.feature } : {}),
    ...(input.noCaller ? { noCaller: true } : {}),
  };
}

/** The dashboard variants; requests carrying one name it from this list. */
export const VARIANTS = ['full', 'tech', 'finance', 'happy'] as const;

const WTO_FIELDS_READ = ['fetchedAt', 'upstreamUnavailable'];

export const SERVICE_ROUTES = [
  // intelligence
  route({ path: '/api/intelligence/v1/get-risk-scores', fields: [s('region')], reads: ['ciiScores', 'strategicRisks'] }),
  route({
    path: '/api/intelligence/v1/get-pizzint-status', fields: [b('include_gdelt')], reads: ['pizzint', 'tensionPairs', 'unavailable', 'reason'],
    breakers: [
      br('PizzINT', 30 * MIN, true, { maxFailures: 3, cooldownMs: 5 * MIN, when: { includeGdelt: false } }),
      br('GDELT Tensions', 10 * MIN, true, { maxFailures: 3, cooldownMs: 5 * MIN, when: { includeGdelt: true } }),
    ],
  }),
  route({
    path: '/api/intelligence/v1/classify-event', method: 'POST',
    fields: [bs('title', { required: true, maxLength: 2000 }), bs('description', { maxLength: 20_000 }), bs('source'), bs('country')],
    reads: ['classification'],
  }),
  route({
    path: '/api/intelligence/v1/get-country-intel-brief',
    fields: [s('country_code', { required: true, maxLength: 8 }), s('context', { maxLength: 2200 })], reads: ['brief'],
  }),
  route({
    path: '/api/intelligence/v1/search-gdelt-documents',
    fields: [s('query', { required: true, maxLength: 1000 }), n('max_records', { min: 0 }), s('timespan'), s('tone_filter'), s('sort')],
    reads: ['articles', 'error'],
    breakers: [br('GDELT Intelligence', 10 * MIN, true, { keyedByRequest: true })],
  }),
  route({
    path: '/api/intelligence/v1/deduct-situation', method: 'POST',
    fields: [bs('query', { required: true, maxLength: 10_000 }), bs('geoContext', { maxLength: 20_000 })],
    reads: ['analysis', 'provider', 'model'],
  }),
  // news
  route({
    path: '/api/news/v1/summarize-article', method: 'POST',
    fields: [
      bs('provider'), bl('headlines', { items: 'string', required: true, maxItems: 100 }),
      // In translate mode `variant` carries the target language, so it is not limited to the variant names.
      bs('mode', { oneOf: ['brief', 'translate'] }), bs('geoContext', { maxLength: 20_000 }), bs('variant', { maxLength: 16 }), bs('lang', { maxLength: 16 }),
    ],
    reads: ['summary', 'provider', 'model', 'cached', 'skipped', 'fallback', 'tokens', 'reason', 'error', 'errorType'],
    breakers: [br('News Summarization', 0, false, { keyedByRequest: true })],
  }),
  route({
    path: '/api/news/v1/list-feed-digest', fields: [s('variant', { oneOf: VARIANTS }), s('lang', { maxLength: 16 })],
    reads: ['categories'],
  }),
  // market
  route({
    path: '/api/market/v1/list-market-quotes', fields: [rs('symbols', { maxItems: 200 })],
    reads: ['quotes', 'finnhubSkipped', 'skipReason', 'rateLimited'],
    breakers: [br('Market Quotes', 0, false, { keyedByRequest: true })],
  }),
  route({
    path: '/api/market/v1/list-crypto-quotes', fields: [rs('ids', { maxItems: 200 })], reads: ['quotes'],
    breakers: [br('Crypto Quotes', 10 * MIN, false, { keyedByRequest: true })],
  }),
  route({ path: '/api/market/v1/list-commodity-quotes', fields: [rs('symbols', { maxItems: 200 })], reads: ['quotes'], noCaller: true }),
  route({ path: '/api/market/v1/get-sector-summary', fields: [s('period')], reads: ['sectors'], hydrationKey: 'sectors', noCaller: true }),
  route({ path: '/api/market/v1/list-stablecoin-markets', fields: [rs('coins', { maxItems: 200 })], reads: ['stablecoins', 'summary'] }),
  route({ path: '/api/market/v1/list-etf-flows', reads: ['etfs', 'summary', 'rateLimited'], hydrationKey: 'etfFlows' }),
  route({
    path: '/api/market/v1/get-country-stock-index', fields: [s('country_code', { required: true, maxLength: 8 })],
    reads: ['available', 'code', 'symbol', 'indexName', 'price', 'weekChangePercent', 'currency'],
  }),
  route({ path: '/api/market/v1/list-gulf-quotes', reads: ['quotes', 'rateLimited'] }),
  // prediction
  route({
    path: '/api/prediction/v1/list-prediction-markets', fields: [...PAGE, s('category'), s('query')], reads: ['markets'],
  }),
  // seismology
  route({
    path: '/api/seismology/v1/list-earthquakes', fields: [...TIME_RANGE, ...PAGE, n('min_magnitude')], reads: ['earthquakes'],
    breakers: [br('Seismology', 30 * MIN, true)], hydrationKey: 'earthquakes',
  }),
  // economic
  route({
    path: '/api/economic/v1/get-fred-series', fields: [s('series_id', { required: true, maxLength: 64 }), n('limit', { min: 0 })],
    reads: ['series'], breakers: [br('FRED:{seriesId}', 15 * MIN, true)], feature: 'economicFred',
  }),
  route({
    path: '/api/economic/v1/list-world-bank-indicators',
    fields: [s('indicator_code', { required: true, maxLength: 64 }), s('country_code'), n('year'), ...PAGE], reads: ['data'],
    breakers: [br('World Bank', 30 * MIN, true, { keyedByRequest: true })],
  }),
  route({
    path: '/api/economic/v1/get-energy-prices', fields: [rs('commodities', { maxItems: 50 })], reads: ['prices'],
    breakers: [br('EIA Energy', 15 * MIN, true)], feature: 'energyEia',
  }),
  route({
    path: '/api/economic/v1/get-macro-signals',
    reads: ['timestamp', 'verdict', 'bullishCount', 'totalCount', 'unavailable', 'signals'], hydrationKey: 'macroSignals',
  }),
  route({
    path: '/api/economic/v1/get-energy-capacity', fields: [rs('energy_sources', { maxItems: 50 }), n('years', { min: 0 })],
    reads: ['series'], breakers: [br('EIA Capacity', 30 * MIN, true, { keyedByRequest: true })], feature: 'energyEia',
  }),
  route({
    path: '/api/economic/v1/get-bis-policy-rates', reads: ['rates'],
    breakers: [br('BIS Policy', 30 * MIN, true)], hydrationKey: 'bisPolicy',
  }),
  route({
    path: '/api/economic/v1/get-bis-exchange-rates', reads: ['rates'],
    breakers: [br('BIS EER', 30 * MIN, true)], hydrationKey: 'bisExchange',
  }),
  route({
    path: '/api/economic/v1/get-bis-credit', reads: ['entries'],
    breakers: [br('BIS Credit', 30 * MIN, true)], hydrationKey: 'bisCredit',
  }),
  // infrastructure
  route({
    path: '/api/infrastructure/v1/list-internet-outages', fields: [...TIME_RANGE, ...PAGE, s('country')], reads: ['outages'],
    breakers: [br('Internet Outages', 30 * MIN, true)], hydrationKey: 'outages', feature: 'internetOutages',
  }),
  route({
    path: '/api/infrastructure/v1/list-service-statuses', fields: [e('status', 'SERVICE_OPERATIONAL_STATUS_')], reads: ['statuses'],
    breakers: [br('Service Statuses', 30 * MIN, true)], hydrationKey: 'serviceStatuses',
  }),
  route({
    path: '/api/infrastructure/v1/get-temporal-baseline', fields: [s('type', { required: true, maxLength: 64 }), s('region', { maxLength: 64 }), n('count', { min: 0 })],
    reads: ['anomaly', 'baseline'],
  }),
  route({
    path: '/api/infrastructure/v1/record-baseline-snapshot', method: 'POST',
    fields: [bl('updates', {
      items: 'object', required: true, maxItems: 500,
      itemFields: [bs('type', { required: true, maxLength: 64 }), bs('region', { maxLength: 64 }), bn('count', { required: true, min: 0 })],
    })],
  }),
  route({
    path: '/api/infrastructure/v1/get-cable-health', reads: ['generatedAt', 'cables'],
    breakers: [br('Cable Health', 10 * MIN, true)],
  }),
  // cyber
  route({
    path: '/api/cyber/v1/list-cyber-threats',
    fields: [...TIME_RANGE, ...PAGE, e('type', 'CYBER_THREAT_TYPE_'), e('source', 'CYBER_THREAT_SOURCE_'), e('min_severity', 'CRITICALITY_LEVEL_')],
    reads: ['threats'], noCaller: true,
  }),
  // maritime
  route({
    path: '/api/maritime/v1/get-vessel-snapshot', fields: BOX, reads: ['snapshot'],
    breakers: [br('Maritime Snapshot', 10 * MIN, true)],
  }),
  route({ path: '/api/maritime/v1/list-navigational-warnings', fields: [...PAGE, s('area')], reads: ['warnings'] }),
  // conflict
  route({
    path: '/api/conflict/v1/list-acled-events', fields: [...TIME_RANGE, ...PAGE, s('country')], reads: ['events'],
    breakers: [br('ACLED Conflicts', 10 * MIN, true)],
  }),
  route({
    path: '/api/conflict/v1/list-ucdp-events', fields: [...TIME_RANGE, ...PAGE, s('country')], reads: ['events'],
    breakers: [br('UCDP Events', 10 * MIN, true)],
  }),
  route({
    path: '/api/conflict/v1/get-humanitarian-summary', fields: [s('country_code', { required: true, maxLength: 8 })], reads: ['summary'],
    breakers: [br('HDX HAPI', 10 * MIN, true, { keyedByRequest: true })],
  }),
  route({
    path: '/api/conflict/v1/list-iran-events', reads: ['events', 'scrapedAt'],
    breakers: [br('Iran Events', 10 * MIN, true)],
  }),
  // displacement
  route({
    path: '/api/displacement/v1/get-displacement-summary', fields: [n('year'), n('country_limit', { min: 0 }), n('flow_limit', { min: 0 })],
    reads: ['summary'], breakers: [br('UNHCR Displacement', 10 * MIN, true)],
  }),
  route({
    path: '/api/displacement/v1/get-population-exposure',
    fields: [s('mode'), n('lat', LAT), n('lon', LON), n('radius', { min: 0 })], reads: ['exposure'],
  }),
  // research
  route({ path: '/api/research/v1/list-arxiv-papers', fields: [...PAGE, s('category'), s('query')], reads: ['papers'], noCaller: true }),
  route({ path: '/api/research/v1/list-trending-repos', fields: [...PAGE, s('language'), s('period')], reads: ['repos'], noCaller: true }),
  route({ path: '/api/research/v1/list-hackernews-items', fields: [...PAGE, s('feed_type')], reads: ['items'], noCaller: true }),
  route({
    path: '/api/research/v1/list-tech-events', fields: [s('type'), b('mappable'), n('limit', { min: 0 }), n('days', { min: 0 })],
    reads: ['success', 'error', 'events', 'conferenceCount'],
  }),
  // wildfire, climate, unrest, aviation
  route({
    path: '/api/wildfire/v1/list-fire-detections', fields: [...TIME_RANGE, ...PAGE, ...BOX], reads: ['fireDetections'],
    breakers: [br('Wildfires', 30 * MIN, true)], hydrationKey: 'wildfires',
  }),
  route({
    path: '/api/climate/v1/list-climate-anomalies', fields: [...PAGE, e('min_severity', 'ANOMALY_SEVERITY_')], reads: ['anomalies'],
    breakers: [br('Climate Anomalies', 10 * MIN, true)], hydrationKey: 'climateAnomalies',
  }),
  route({
    path: '/api/unrest/v1/list-unrest-events',
    fields: [...TIME_RANGE, ...PAGE, s('country'), e('min_severity', 'SEVERITY_LEVEL_'), ...BOX], reads: ['events', 'clusters'],
    breakers: [br('Unrest Events', 10 * MIN, true)],
  }),
  route({
    path: '/api/aviation/v1/list-airport-delays',
    fields: [...PAGE, e('region', 'AIRPORT_REGION_'), e('min_severity', 'FLIGHT_DELAY_SEVERITY_')], reads: ['alerts'],
    breakers: [br('Flight Delays v2', 2 * HOUR, true)],
  }),
  // military
  route({
    path: '/api/military/v1/list-military-flights', fields: [...PAGE, ...BOX, s('operator'), s('aircraft_type')],
    reads: ['flights', 'clusters'], noCaller: true,
  }),
  route({ path: '/api/military/v1/get-theater-posture', fields: [s('theater')], reads: ['theaters'] }),
  route({
    path: '/api/military/v1/get-aircraft-details', fields: [s('icao24', { required: true, maxLength: 16 })], reads: ['details', 'configured'],
    noCaller: true, feature: 'wingbitsEnrichment',
  }),
  route({
    path: '/api/military/v1/get-aircraft-details-batch', method: 'POST',
    fields: [bl('icao24s', { items: 'string', required: true, maxItems: 1000, maxLength: 16 })], reads: ['configured', 'results', 'requested'],
    feature: 'wingbitsEnrichment',
  }),
  route({ path: '/api/military/v1/get-wingbits-status', reads: ['configured'] }),
  route({
    path: '/api/military/v1/get-usni-fleet-report', operation: 'getUSNIFleetReport', fields: [b('force_refresh')],
    reads: ['report', 'error'], breakers: [br('USNI Fleet Tracker', HOUR, false, { maxFailures: 3, cooldownMs: 10 * MIN })],
  }),
  route({
    path: '/api/military/v1/list-military-bases',
    fields: [...BOX, n('zoom', { min: 0, max: 24 }), s('type'), s('kind'), s('country')],
    reads: ['bases', 'clusters', 'totalInView', 'truncated'],
  }),
  // trade
  route({
    path: '/api/trade/v1/get-trade-restrictions', fields: [rs('countries', { maxItems: 300 }), n('limit', { min: 0 })],
    reads: ['restrictions', ...WTO_FIELDS_READ], breakers: [br('WTO Restrictions', 30 * MIN, true)], feature: 'wtoTrade',
  }),
  route({
    path: '/api/trade/v1/get-tariff-trends',
    fields: [s('reporting_country'), s('partner_country'), s('product_sector'), n('years', { min: 0 })],
    reads: ['datapoints', ...WTO_FIELDS_READ], breakers: [br('WTO Tariffs', 30 * MIN, true)], feature: 'wtoTrade',
  }),
  route({
    path: '/api/trade/v1/get-trade-flows', fields: [s('reporting_country'), s('partner_country'), n('years', { min: 0 })],
    reads: ['flows', ...WTO_FIELDS_READ], breakers: [br('WTO Flows', 30 * MIN, true)], feature: 'wtoTrade',
  }),
  route({
    path: '/api/trade/v1/get-trade-barriers', fields: [rs('countries', { maxItems: 300 }), s('measure_type'), n('limit', { min: 0 })],
    reads: ['barriers', ...WTO_FIELDS_READ], breakers: [br('WTO Barriers', 30 * MIN, true)], feature: 'wtoTrade',
  }),
  // supply chain
  route({
    path: '/api/supply-chain/v1/get-shipping-rates', reads: ['indices', ...WTO_FIELDS_READ],
    breakers: [br('Shipping Rates', 15 * MIN, true)], hydrationKey: 'shippingRates', feature: 'supplyChain',
  }),
  route({
    path: '/api/supply-chain/v1/get-chokepoint-status', reads: ['chokepoints', ...WTO_FIELDS_READ],
    breakers: [br('Chokepoint Status', 20 * MIN, true)], hydrationKey: 'chokepoints',
  }),
  route({
    path: '/api/supply-chain/v1/get-critical-minerals', reads: ['minerals', ...WTO_FIELDS_READ],
    breakers: [br('Critical Minerals', HOUR, true)], hydrationKey: 'minerals',
  }),
  // giving, positive events
  route({
    path: '/api/giving/v1/get-giving-summary', fields: [n('platform_limit', { min: 0 }), n('category_limit', { min: 0 })],
    reads: ['summary'], breakers: [br('Global Giving', 30 * MIN, true)], hydrationKey: 'giving',
  }),
  route({
    path: '/api/positive-events/v1/list-positive-geo-events', reads: ['events'],
    breakers: [br('Positive Geo Events', 10 * MIN, true)],
  }),
] as const;
// Checked apart from the literal above: a contextual type there would widen every path to plain text.
const SERVICE_ROUTES_CHECKED: readonly ApiRoute[] = SERVICE_ROUTES;

export type ServiceRoute = (typeof SERVICE_ROUTES)[number];
export type ServiceDomain = ServiceRoute['domain'];

/** Domains in the order of the client table. */
export const SERVICE_DOMAINS: readonly ServiceDomain[] = [...new Set(SERVICE_ROUTES.map((r) => r.domain))];

/** Player qualities the embed page accepts ("auto" is sent as no `vq` at all). */
export const STREAM_QUALITIES = ['small', 'medium', 'large', 'hd720', 'hd1080', 'hd1440', 'hd2160', 'highres'] as const;
const DOWNLOAD_PLATFORMS = ['macos-arm64', 'macos-x64', 'windows-exe', 'linux-appimage', 'linux-appimage-arm64'] as const;
const xs = (wire: string, extra: FieldExtra = {}): RouteField => ({ name: wire, wire, type: 'string', ...extra });
const xn = (wire: string, extra: FieldExtra = {}): RouteField => ({ name: wire, wire, type: 'number', ...extra });
const xb = (wire: string, extra: FieldExtra = {}): RouteField => ({ name: wire, wire, type: 'boolean', ...extra });

export const EXTRA_ROUTES: readonly ExtraRoute[] = [
  { path: '/api/bootstrap', methods: ['GET'], base: 'routed', fields: [], reads: ['data'], sidecar: true, timeoutMs: 800 },
  {
    path: '/api/polymarket', methods: ['GET'], base: 'routed', fields: [xs('endpoint'), xs('tag')], reads: [],
    passThroughQuery: true, sidecar: true,
  },
  {
    path: '/api/opensky', methods: ['GET'], base: 'routed',
    fields: [xn('lamin', LAT), xn('lamax', LAT), xn('lomin', LON), xn('lomax', LON)], reads: ['states', 'time'], sidecar: true,
  },
  {
    path: '/api/ais-snapshot', methods: ['GET'], base: 'routed', fields: [xb('candidates')],
    reads: ['sequence', 'status', 'disruptions', 'density', 'vessels', 'candidateReports'], sidecar: true,
  },
  {
    path: '/api/gpsjam', methods: ['GET'], base: 'local', fields: [],
    reads: ['date', 'fetchedAt', 'source', 'stats', 'hexes'], sidecar: true, timeoutMs: 20_000,
  },
  { path: '/api/oref-alerts', methods: ['GET'], base: 'local', fields: [xs('endpoint')], reads: ['configured', 'alerts'], sidecar: true },
  { path: '/api/telegram-feed', methods: ['GET'], base: 'local', fields: [xn('limit', { min: 0, max: 500 })], reads: ['messages'], sidecar: true },
  { path: '/api/rss-proxy', methods: ['GET'], base: 'routed', fields: [xs('url', { required: true, maxLength: 4096 })], reads: [], sidecar: true },
  { path: '/api/fwdstart', methods: ['GET'], base: 'routed', fields: [], reads: [], sidecar: true },
  {
    path: '/api/youtube/live', methods: ['GET'], base: 'cloud', fields: [xs('channel', { maxLength: 200 }), xs('videoId', { maxLength: 64 })],
    reads: ['videoId', 'hlsUrl', 'channelExists', 'channelName', 'title', 'error'], sidecar: true,
  },
  {
    path: '/api/youtube-embed', methods: ['GET'], base: 'local-only',
    fields: [xs('videoId', { required: true, maxLength: 64 }), xs('autoplay', { oneOf: ['0', '1'] }), xs('mute', { oneOf: ['0', '1'] }), xs('vq', { oneOf: STREAM_QUALITIES })],
    reads: [], sidecar: true,
  },
  { path: '/api/hls-proxy', methods: ['GET'], base: 'local-only', fields: [xs('url', { required: true, maxLength: 4096 })], reads: [], sidecar: true },
  { path: '/api/local-debug-toggle', methods: ['GET', 'POST'], base: 'local-only', fields: [], reads: ['verboseMode'], sidecar: true },
  { path: '/api/local-traffic-log', methods: ['GET', 'DELETE'], base: 'local-only', fields: [], reads: ['entries'], sidecar: true },
  {
    path: '/api/local-env-update', methods: ['POST'], base: 'local-only',
    fields: [xs('key', { required: true, maxLength: 128 }), xs('value', { maxLength: 16_384 })], reads: [], sidecar: true,
  },
  {
    path: '/api/local-validate-secret', methods: ['POST'], base: 'local-only',
    fields: [xs('key', { required: true, maxLength: 128 }), xs('value', { maxLength: 16_384 }), { name: 'context', wire: 'context', type: 'object' }],
    reads: ['valid', 'message', 'error'], sidecar: true,
  },
  { path: '/api/local-model-dir', methods: ['GET', 'POST'], base: 'local-only', fields: [xs('path', { maxLength: 4096 })], reads: ['path', 'models', 'error'], sidecar: true },
  { path: '/api/local-model-file', methods: ['GET'], base: 'local-only', fields: [xs('file', { required: true, maxLength: 512 })], reads: [], sidecar: true },
  { path: '/api/risk-scores', methods: ['GET'], base: 'routed', fields: [], reads: [], sidecar: true },
  // Public disaster and weather feeds, fetched by the sidecar with a proper User-Agent and answered in the feeds' own shapes.
  { path: '/api/eonet-events', methods: ['GET'], base: 'routed', fields: [xn('days', { min: 1, max: 365 })], reads: ['events'], sidecar: true },
  { path: '/api/gdacs-events', methods: ['GET'], base: 'routed', fields: [], reads: ['features'], sidecar: true },
  { path: '/api/nws-alerts', methods: ['GET'], base: 'routed', fields: [], reads: ['features'], sidecar: true },
  {
    path: '/api/usaspending-awards', methods: ['GET'], base: 'routed', reads: ['results'], sidecar: true,
    fields: [xs('start', { required: true, maxLength: 10 }), xs('end', { required: true, maxLength: 10 }), xs('codes', { required: true, maxLength: 40 }), xn('limit', { min: 1, max: 50 })],
  },
  { path: '/api/version', methods: ['GET'], base: 'web', fields: [], reads: ['version'], sidecar: false },
  { path: '/api/story', methods: ['GET'], base: 'web', fields: [], reads: [], passThroughQuery: true, sidecar: false },
  { path: '/api/og-story', methods: ['GET'], base: 'web', fields: [], reads: [], passThroughQuery: true, sidecar: false },
  {
    path: '/api/download', methods: ['GET'], base: 'web', fields: [xs('platform', { required: true, oneOf: DOWNLOAD_PLATFORMS })],
    reads: [], sidecar: false,
  },
];

export const ROUTES_BY_PATH: ReadonlyMap<string, ApiRoute> = new Map(SERVICE_ROUTES_CHECKED.map((r) => [r.path, r]));
export const EXTRA_ROUTES_BY_PATH: ReadonlyMap<string, ExtraRoute> = new Map(EXTRA_ROUTES.map((r) => [r.path, r]));

function stripQuery(pathOrUrl: string): string {
  const cut = pathOrUrl.search(/[?#]/);
  return cut < 0 ? pathOrUrl : pathOrUrl.slice(0, cut);
}

export function findServiceRoute(path: string): ApiRoute | undefined {
  return ROUTES_BY_PATH.get(stripQuery(path));
}

export function findExtraRoute(path: string): ExtraRoute | undefined {
  return EXTRA_ROUTES_BY_PATH.get(stripQuery(path));
}

export function isLocalOnlyPath(path: string): boolean {
  return path.startsWith(LOCAL_ONLY_PREFIX) || findExtraRoute(path)?.base === 'local-only';
}

// ---- request encoding (client side) ----

export type RequestRecord = Readonly<Record<string, unknown>>;

function isUnspecified(field: RouteField, value: unknown): boolean {
  return typeof value === 'string' && (value === '' || value.endsWith('_UNSPECIFIED') || value === `${field.enumPrefix ?? ''}UNSPECIFIED`);
}

/**
 * GET query of a request: text when present and not empty, numbers when present and not 0, booleans only when
 * true, enumerations unless `_UNSPECIFIED`, one parameter per element of a repeated field. Fields in table order.
 */
export function encodeQuery(route: Pick<ApiRoute, 'fields'>, request: RequestRecord = {}): URLSearchParams {
  const query = new URLSearchParams();
  for (const field of route.fields) {
    const value = request[field.name];
    if (value === undefined || value === null) continue;
    switch (field.type) {
      case 'string':
        if (value !== '') query.append(field.wire, String(value));
        break;
      case 'number':
        if (typeof value === 'number' ? value !== 0 && !Number.isNaN(value) : value !== '' && Number(value) !== 0) {
          query.append(field.wire, String(value));
        }
        break;
      case 'boolean':
        if (value === true) query.append(field.wire, 'true');
        break;
      case 'enum':
        if (!isUnspecified(field, value)) query.append(field.wire, String(value));
        break;
      case 'repeated-string':
        if (Array.isArray(value)) for (const item of value) query.append(field.wire, String(item));
        break;
      default:
        break; // lists and records travel only in bodies
    }
  }
  return query;
}

/** Base + path + "?query" only when the query is not empty; trailing slashes of the base are dropped. */
export function buildRequestUrl(baseURL: string, route: ApiRoute, request: RequestRecord = {}): string {
  const base = baseURL.replace(/\/+$/, '');
  if (route.method !== 'GET') return base + route.path;
  const query = encodeQuery(route, request).toString();
  return base + route.path + (query ? `?${query}` : '');
}

/** POST body: the whole request record as JSON with its camelCase names. */
export function encodeJsonBody(request: RequestRecord = {}): string {
  return JSON.stringify(request);
}

/** Stable text naming one request of a route (field values in table order); used to key cached answers. */
export function requestKey(route: Pick<ApiRoute, 'fields' | 'method'>, request: RequestRecord = {}): string {
  if (route.method === 'POST') return encodeJsonBody(request);
  return encodeQuery(route, request).toString();
}

/** Fills "{fieldName}" placeholders of a breaker name from the request record. */
export function breakerNameFor(spec: BreakerSpec, request: RequestRecord = {}): string {
  return spec.name.replace(/\{(\w+)\}/g, (_m, key: string) => String(request[key] ?? ''));
}

/** The breaker of a route that guards this request (first whose `when` matches), or undefined. */
export function breakerSpecFor(route: ApiRoute, request: RequestRecord = {}): BreakerSpec | undefined {
  return route.breakers.find((spec) =>
    !spec.when || Object.entries(spec.when).every(([k, v]) => (request[k] ?? defaultOf(route, k)) === v));
}

function defaultOf(route: ApiRoute, name: string): unknown {
  const field = route.fields.find((f) => f.name === name);
  if (!field) return undefined;
  return field.type === 'boolean' ? false : field.type === 'number' ? 0 : field.type === 'string' ? '' : undefined;
}

// ---- validation (server side; pure) ----

const ENUM_TEXT = /^[A-Z][A-Z0-9_]*$/;

function checkText(field: RouteField, value: string, at: string, out: Violation[]): void {
  if (field.maxLength !== undefined && value.length > field.maxLength) {
    out.push({ field: at, description: `must be at most ${field.maxLength} characters` });
  }
  if (field.oneOf && value !== '' && !field.oneOf.includes(value)) {
    out.push({ field: at, description: `must be one of ${field.oneOf.join(', ')}` });
  }
}

function checkNumber(field: RouteField, value: number, at: string, out: Violation[]): void {
  if (!Number.isFinite(value)) { out.push({ field: at, description: 'must be a finite number' }); return; }
  if (field.min !== undefined && value < field.min) out.push({ field: at, description: `must be at least ${field.min}` });
  if (field.max !== undefined && value > field.max) out.push({ field: at, description: `must be at most ${field.max}` });
}

function checkEnum(field: RouteField, value: string, at: string, out: Violation[]): void {
  const prefix = field.enumPrefix ?? '';
  const members = ENUMS[prefix];
  const member = value.startsWith(prefix) ? value.slice(prefix.length) : null;
  if (member === null || !ENUM_TEXT.test(value) || (members && !members.includes(member))) {
    out.push({ field: at, description: `must be one of ${(members ?? []).map((m) => prefix + m).join(', ') || `${prefix}*`}` });
  }
}

/** Checks a GET query against the route's fields. Unknown parameters are ignored (cache busters such as "_v"). */
export function validateQuery(route: Pick<ApiRoute, 'fields'>, query: URLSearchParams): Violation[] {
  const out: Violation[] = [];
  for (const field of route.fields) {
    const values = query.getAll(field.wire);
    if (values.length === 0 || (values.length === 1 && values[0] === '')) {
      if (field.required) out.push({ field: field.wire, description: 'is required' });
      continue;
    }
    if (field.type !== 'repeated-string' && values.length > 1) {
      out.push({ field: field.wire, description: 'must be given once' });
      continue;
    }
    const [value] = values;
    switch (field.type) {
      case 'string': checkText(field, value, field.wire, out); break;
      case 'number': checkNumber(field, value.trim() === '' ? NaN : Number(value), field.wire, out); break;
      case 'boolean':
        if (value !== 'true' && value !== 'false') out.push({ field: field.wire, description: 'must be true or false' });
        break;
      case 'enum': checkEnum(field, value, field.wire, out); break;
      case 'repeated-string':
        if (field.maxItems !== undefined && values.length > field.maxItems) {
          out.push({ field: field.wire, description: `must have at most ${field.maxItems} values` });
        }
        for (const item of values) checkText(field, item, field.wire, out);
        break;
      default:
        out.push({ field: field.wire, description: 'cannot be sent in a query' });
    }
  }
  return out;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function checkBodyValue(field: RouteField, value: unknown, at: string, out: Violation[]): void {
  switch (field.type) {
    case 'string':
      if (typeof value !== 'string') out.push({ field: at, description: 'must be text' });
      else checkText(field, value, at, out);
      break;
    case 'number':
      if (typeof value !== 'number') out.push({ field: at, description: 'must be a number' });
      else checkNumber(field, value, at, out);
      break;
    case 'boolean':
      if (typeof value !== 'boolean') out.push({ field: at, description: 'must be true or false' });
      break;
    case 'enum':
      if (typeof value !== 'string') out.push({ field: at, description: 'must be text' });
      else checkEnum(field, value, at, out);
      break;
    case 'object':
      if (!isRecord(value)) out.push({ field: at, description: 'must be an object' });
      break;
    case 'repeated-string':
    case 'list': {
      if (!Array.isArray(value)) { out.push({ field: at, description: 'must be a list' }); break; }
      if (field.maxItems !== undefined && value.length > field.maxItems) {
        out.push({ field: at, description: `must have at most ${field.maxItems} entries` });
        break;
      }
      const items = field.type === 'repeated-string' ? 'string' : field.items;
      value.forEach((item, i) => {
        const itemAt = `${at}[${i}]`;
        if (items === 'string') {
          if (typeof item !== 'string') out.push({ field: itemAt, description: 'must be text' });
          else checkText(field, item, itemAt, out);
        } else if (items === 'object') {
          if (!isRecord(item)) out.push({ field: itemAt, description: 'must be an object' });
          else checkRecord(field.itemFields ?? [], item, `${itemAt}.`, out);
        }
      });
      break;
    }
  }
}

function isEmpty(value: unknown): boolean {
  return value === undefined || value === null || value === '' || (Array.isArray(value) && value.length === 0);
}

function checkRecord(fields: readonly RouteField[], record: Record<string, unknown>, prefix: string, out: Violation[]): void {
  for (const field of fields) {
    const value = record[field.wire];
    if (isEmpty(value)) {
      if (field.required) out.push({ field: prefix + field.wire, description: 'is required' });
      // null stands for "not set" (e.g. clearing a secret); other empty values are checked for their type below
      if (value === undefined || value === null) continue;
    }
    checkBodyValue(field, value, prefix + field.wire, out);
  }
}

/** Checks a parsed JSON body against the route's fields. Unknown members are ignored. */
export function validateBody(route: Pick<ApiRoute, 'fields'>, body: unknown): Violation[] {
  if (!isRecord(body)) return [{ field: '', description: 'body must be a JSON object' }];
  const out: Violation[] = [];
  checkRecord(route.fields, body, '', out);
  return out;
}

/** One entry point for the server: a GET checks its query, a POST its parsed body. */
export function validateRequest(
  route: Pick<ApiRoute, 'fields'> & { method?: string },
  input: { method?: string; query?: URLSearchParams; body?: unknown },
): Violation[] {
  const method = (input.method ?? route.method ?? 'GET').toUpperCase();
  if (method === 'GET' || method === 'DELETE') return validateQuery(route, input.query ?? new URLSearchParams());
  return validateBody(route, input.body);
}
