// Invariants of the curated datasets: sizes and tallies, unique ids, positions in range, routes with at least
// two points, values from the allowed sets, and every id that other modules refer to.
import { describe, expect, it } from 'vitest';
import { AIRPORTS_EXPECTED, DATASET_EXPECTATIONS, type DatasetExpectation } from './expectations';
import { MILITARY_BASES, MILITARY_BASES_MAIN, WELL_KNOWN_BASES, mergeBases, type MilitaryBase } from './military-bases';
import { PORTS } from './ports';
import { STRATEGIC_WATERWAYS } from './strategic-waterways';
import { TRADE_ROUTES, TRADE_ROUTE_SEGMENTS, buildTradeRouteSegments } from './trade-routes';
import { MONITORED_AIRPORTS, US_AIRPORT_CODES } from './airports';
import { AI_DATACENTERS } from './ai-datacenters';

const tally = (records: readonly object[], field: string) => {
  const out: Record<string, number> = {};
  for (const r of records) {
    const v = (r as Record<string, unknown>)[field];
    if (v !== undefined) out[String(v)] = (out[String(v)] ?? 0) + 1;
  }
  return out;
};

const inRange = ([lon, lat]: [number, number]) => Number.isFinite(lon) && Number.isFinite(lat) && lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90;

describe.each(DATASET_EXPECTATIONS.map((e) => [e.name, e] as [string, DatasetExpectation]))('dataset %s', (_name, e) => {
  it('has the expected size and tallies', () => {
    expect(e.records.length).toBe(e.count);
    for (const [field, expected] of Object.entries(e.tallies ?? {})) expect(tally(e.records, field), field).toEqual(expected);
    for (const [field, n] of Object.entries(e.present ?? {})) {
      expect(e.records.filter((r) => (r as Record<string, unknown>)[field] !== undefined).length, field).toBe(n);
    }
  });

  it('has unique, well-formed ids', () => {
    const ids = e.records.map((r) => (r as Record<string, unknown>)[e.idField ?? 'id']);
    expect(new Set(ids).size).toBe(ids.length);
    for (const id of ids) expect(String(id)).toMatch(e.idPattern ?? /^[a-z0-9][a-z0-9_-]*$/);
  });

  it('has positions in range and routes of at least two points', () => {
    for (const r of e.records) {
      for (const p of e.positions?.(r) ?? []) expect(inRange(p), JSON.stringify(r).slice(0, 80)).toBe(true);
      for (const route of e.routes?.(r) ?? []) {
        expect(route.length).toBeGreaterThanOrEqual(2);
        for (const p of route) expect(inRange(p)).toBe(true);
      }
    }
  });

  it('uses only allowed values', () => {
    for (const [field, allowed] of Object.entries(e.allowed ?? {})) {
      for (const r of e.records) {
        const v = (r as Record<string, unknown>)[field];
        if (v !== undefined) expect(allowed, `${field}=${String(v)}`).toContain(v);
      }
    }
  });
});

describe('military bases', () => {
  // The surge detector's theatres name these main-list ids exactly as spelled here.
  const SURGE_THEATRE_BASES = [
    'al_udeid', 'ali_al_salem_air_base', 'camp_arifjan', 'camp_buehring', 'kuwait_naval_base', 'naval_support_activity_bahrain',
    'isa_air_base', 'masirah_aira_base', 'rafo_thumrait', 'al_dhafra_air_base', 'port_of_jebel_ali', 'fujairah_naval_base',
    'prince_sultan_air_base', 'ain_assad_air_base', 'camp_victory', 'naval_support_facility_diego_garcia',
    'camp_bondsteel', 'aitos_logistics_center', 'bezmer', 'graf_ignatievo',
    'ramstein', 'spangdahlem', 'usag_stuttgart', 'raf_lakenheath', 'raf_mildenhall', 'aviano',
    'kadena_air_base', 'camp_fuji', 'fleet_activities_okinawa', 'yokota', 'misawsa', 'osan_air_base', 'kunsan_ab',
    'us_army_garrison_humphreys', 'andersen_air_force_base',
    'camp_lemonnier', 'contingency_location_garoua', 'niger_air_base_201',
  ];

  it('holds every surge-theatre base id in the main list', () => {
    expect(SURGE_THEATRE_BASES).toHaveLength(38);
    const ids = new Set(MILITARY_BASES_MAIN.map((b) => b.id));
    expect(SURGE_THEATRE_BASES.filter((id) => !ids.has(id))).toEqual([]);
  });

  it('appends well-known installations only where the rounded position is free', () => {
    const main: MilitaryBase[] = [{ id: 'a', name: 'A', lat: 10.04, lon: 20.04, type: 'us-nato', description: '' }];
    const extra: MilitaryBase[] = [
      { id: 'same', name: 'Same', lat: 9.96, lon: 19.96, type: 'us-nato', description: '' },
      { id: 'lat-differs', name: 'L', lat: 10.16, lon: 20.0, type: 'us-nato', description: '' },
      { id: 'lon-differs', name: 'O', lat: 10.0, lon: 20.16, type: 'russia', description: '' },
    ];
    expect(mergeBases(main, extra).map((b) => b.id)).toEqual(['a', 'lat-differs', 'lon-differs']);
    expect(WELL_KNOWN_BASES).toHaveLength(17);
    expect(tally(WELL_KNOWN_BASES, 'type')).toEqual({ 'us-nato': 13, russia: 4 });
    expect(MILITARY_BASES.length).toBeGreaterThan(MILITARY_BASES_MAIN.length);
    expect(MILITARY_BASES.length).toBeLessThan(MILITARY_BASES_MAIN.length + WELL_KNOWN_BASES.length);
    expect(MILITARY_BASES.map((b) => b.id)).not.toContain('norfolk');
    expect(MILITARY_BASES.map((b) => b.id)).toContain('pentagon');
  });
});

describe('trade routes', () => {
  it('names only known ports and waterways, so every route becomes segments', () => {
    const ports = new Set(PORTS.map((p) => p.id));
    const ways = new Set(STRATEGIC_WATERWAYS.map((w) => w.id));
    for (const r of TRADE_ROUTES) {
      expect(ports.has(r.from) && ports.has(r.to), r.id).toBe(true);
      for (const w of r.waypoints) expect(ways.has(w), `${r.id}:${w}`).toBe(true);
    }
    expect(new Set(TRADE_ROUTE_SEGMENTS.map((s) => s.routeId)).size).toBe(19);
    const suez = TRADE_ROUTE_SEGMENTS.filter((s) => s.routeId === 'china-europe-suez');
    expect(suez.map((s) => [s.segmentIndex, s.totalSegments])).toEqual([[0, 4], [1, 4], [2, 4], [3, 4]]);
  });

  it('skips a route with an unknown port or waypoint', () => {
    const routes = [
      { ...TRADE_ROUTES[0]!, id: 'bad-port', from: 'atlantis' },
      { ...TRADE_ROUTES[0]!, id: 'bad-way', waypoints: ['nowhere'] },
      { ...TRADE_ROUTES[18]!, id: 'ok' },
    ];
    expect(buildTradeRouteSegments(routes, PORTS, STRATEGIC_WATERWAYS).map((s) => s.routeId)).toEqual(['ok']);
  });

  it('keeps the ports the cascade analysis links to countries', () => {
    const ids = new Set(PORTS.map((p) => p.id));
    const named = ['port_said', 'suez_port', 'bandar_abbas', 'fujairah', 'ras_tanura', 'singapore', 'klang', 'tanjung_pelepas',
      'colon', 'balboa', 'aden', 'djibouti', 'hodeidah'];
    expect(named.filter((id) => !ids.has(id))).toEqual([]);
  });
});

describe('airports', () => {
  it('has unique IATA and ICAO codes and derives the US list', () => {
    expect(MONITORED_AIRPORTS.length).toBe(AIRPORTS_EXPECTED);
    expect(new Set(MONITORED_AIRPORTS.map((a) => a.icao)).size).toBe(MONITORED_AIRPORTS.length);
    for (const a of MONITORED_AIRPORTS) {
      expect(a.iata).toMatch(/^[A-Z]{3}$/);
      expect(a.icao).toMatch(/^[A-Z]{4}$/);
    }
    expect(US_AIRPORT_CODES).toContain('JFK');
    expect(US_AIRPORT_CODES).not.toContain('YYZ');
  });
});

describe('AI data centres', () => {
  it('keeps the telling first row and counts chips on every site', () => {
    expect(AI_DATACENTERS[0]).toMatchObject({ id: 'dc-1', name: 'OpenAI/Microsoft Mt Pleasant, Wisconsin Phase 2', status: 'planned', chipType: 'NVIDIA GB200', chipCount: 700000 });
    for (const d of AI_DATACENTERS) {
      expect(Number.isInteger(d.chipCount) && d.chipCount > 0, d.name).toBe(true);
      if (d.powerMW !== undefined) expect(d.powerMW, d.name).toBeGreaterThan(0);
    }
  });
});
