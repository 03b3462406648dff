import { describe, expect, it } from 'vitest';
import {
  buildRequestUrl, breakerNameFor, breakerSpecFor, encodeQuery, EXTRA_ROUTES, findServiceRoute, requestKey,
  SERVICE_DOMAINS, SERVICE_ROUTES, validateBody, validateQuery, validateRequest, type ApiRoute,
} from './api-routes';

const route = (path: string): ApiRoute => {
  const found = findServiceRoute(path);
  if (!found) throw new Error(`missing ${path}`);
  return found;
};

describe('route table', () => {
  it('covers every domain with unique paths and operations named after the last segment', () => {
    expect(SERVICE_DOMAINS).toEqual([
      'intelligence', 'news', 'market', 'prediction', 'seismology', 'economic', 'infrastructure', 'cyber', 'maritime',
      'conflict', 'displacement', 'research', 'wildfire', 'climate', 'unrest', 'aviation', 'military', 'trade',
      'supply-chain', 'giving', 'positive-events',
    ]);
    const paths = SERVICE_ROUTES.map((r) => r.path);
    expect(new Set(paths).size).toBe(paths.length);
    expect(paths.length).toBe(64);
    expect(route('/api/conflict/v1/list-acled-events').operation).toBe('listAcledEvents');
    expect(route('/api/military/v1/get-usni-fleet-report').operation).toBe('getUSNIFleetReport');
    for (const r of SERVICE_ROUTES) {
      for (const f of r.fields) expect(f.wire).toBe(r.method === 'GET' ? f.wire.toLowerCase() : f.name);
    }
    expect(new Set(EXTRA_ROUTES.map((r) => r.path)).size).toBe(EXTRA_ROUTES.length);
  });

  it('picks the breaker of a route by the request and fills per-series names', () => {
    const pizz = route('/api/intelligence/v1/get-pizzint-status');
    expect(breakerSpecFor(pizz, {})?.name).toBe('PizzINT');
    expect(breakerSpecFor(pizz, { includeGdelt: true })?.name).toBe('GDELT Tensions');
    const fred = route('/api/economic/v1/get-fred-series');
    expect(breakerNameFor(fred.breakers[0], { seriesId: 'WALCL' })).toBe('FRED:WALCL');
    const gdelt = route('/api/intelligence/v1/search-gdelt-documents');
    expect(requestKey(gdelt, { query: 'a' })).not.toBe(requestKey(gdelt, { query: 'b' }));
  });
});

describe('request encoding', () => {
  const cases: Array<[string, string, Record<string, unknown>, string]> = [
    ['text present', '/api/intelligence/v1/get-risk-scores', { region: 'europe' }, '?region=europe'],
    ['empty text left out', '/api/intelligence/v1/get-risk-scores', { region: '' }, ''],
    ['number not zero', '/api/seismology/v1/list-earthquakes', { pageSize: 50, start: 0 }, '?page_size=50'],
    ['boolean only when true', '/api/intelligence/v1/get-pizzint-status', { includeGdelt: true }, '?include_gdelt=true'],
    ['false boolean left out', '/api/intelligence/v1/get-pizzint-status', { includeGdelt: false }, ''],
    ['enumeration', '/api/infrastructure/v1/list-service-statuses', { status: 'SERVICE_OPERATIONAL_STATUS_DEGRADED' }, '?status=SERVICE_OPERATIONAL_STATUS_DEGRADED'],
    ['_UNSPECIFIED left out', '/api/infrastructure/v1/list-service-statuses', { status: 'SERVICE_OPERATIONAL_STATUS_UNSPECIFIED' }, ''],
    ['repeated field in order', '/api/market/v1/list-market-quotes', { symbols: ['^GSPC', 'AAPL', 'X&Y'] }, '?symbols=%5EGSPC&symbols=AAPL&symbols=X%26Y'],
    ['empty list', '/api/market/v1/list-market-quotes', { symbols: [] }, ''],
    ['all zero box has no "?"', '/api/maritime/v1/get-vessel-snapshot', { neLat: 0, neLon: 0, swLat: 0, swLon: 0 }, ''],
    ['negative coordinates', '/api/maritime/v1/get-vessel-snapshot', { neLat: 10.5, swLon: -20 }, '?ne_lat=10.5&sw_lon=-20'],
    ['fields in table order', '/api/unrest/v1/list-unrest-events', { country: 'FR', minSeverity: 'SEVERITY_LEVEL_HIGH', start: 5 }, '?start=5&country=FR&min_severity=SEVERITY_LEVEL_HIGH'],
  ];
  it.each(cases)('%s', (_label, path, request, query) => {
    expect(buildRequestUrl('', route(path), request)).toBe(path + query);
  });

  it('strips trailing slashes of the base and keeps POST fields out of the URL', () => {
    const r = route('/api/intelligence/v1/classify-event');
    expect(buildRequestUrl('http://x//', r, { title: 't' })).toBe('http://x/api/intelligence/v1/classify-event');
  });
});

describe('validation', () => {
  it('accepts what the encoder produces for a valid request', () => {
    const r = route('/api/unrest/v1/list-unrest-events');
    const query = encodeQuery(r, { start: 1, pageSize: 10, country: 'FR', minSeverity: 'SEVERITY_LEVEL_HIGH', neLat: 50, swLon: -5 });
    expect(validateQuery(r, query)).toEqual([]);
    expect(validateQuery(route('/api/conflict/v1/list-iran-events'), new URLSearchParams('_v=6'))).toEqual([]);
  });

  const bad: Array<[string, string, string, string]> = [
    ['number that is not one', '/api/seismology/v1/list-earthquakes', 'page_size=ten', 'page_size'],
    ['latitude out of range', '/api/maritime/v1/get-vessel-snapshot', 'ne_lat=91', 'ne_lat'],
    ['boolean other than true/false', '/api/intelligence/v1/get-pizzint-status', 'include_gdelt=yes', 'include_gdelt'],
    ['enum of another type', '/api/unrest/v1/list-unrest-events', 'min_severity=ANOMALY_SEVERITY_EXTREME', 'min_severity'],
    ['unknown enum member', '/api/infrastructure/v1/list-service-statuses', 'status=SERVICE_OPERATIONAL_STATUS_ON_FIRE', 'status'],
    ['missing required field', '/api/economic/v1/get-fred-series', 'limit=120', 'series_id'],
    ['text too long', '/api/intelligence/v1/get-country-intel-brief', `country_code=FR&context=${'x'.repeat(2201)}`, 'context'],
    ['single field given twice', '/api/intelligence/v1/get-risk-scores', 'region=a&region=b', 'region'],
  ];
  it.each(bad)('query: %s', (_label, path, query, field) => {
    expect(validateQuery(route(path), new URLSearchParams(query)).map((v) => v.field)).toContain(field);
  });

  it('checks POST bodies by type, including list elements', () => {
    const summarize = route('/api/news/v1/summarize-article');
    expect(validateBody(summarize, { headlines: ['a', 'b'], mode: 'brief', lang: 'en' })).toEqual([]);
    expect(validateBody(summarize, { headlines: ['a', 3] }).map((v) => v.field)).toEqual(['headlines[1]']);
    expect(validateBody(summarize, { headlines: ['a'], mode: 'poem' }).map((v) => v.field)).toEqual(['mode']);
    expect(validateBody(summarize, [1, 2])).toHaveLength(1);
    const snapshot = route('/api/infrastructure/v1/record-baseline-snapshot');
    expect(validateBody(snapshot, { updates: [{ type: 'news', region: 'global', count: 3 }] })).toEqual([]);
    expect(validateBody(snapshot, { updates: [{ type: 'news', count: 'many' }] }).map((v) => v.field)).toEqual(['updates[0].count']);
    expect(validateRequest(snapshot, { method: 'POST', body: null })).toHaveLength(1);
  });
});
