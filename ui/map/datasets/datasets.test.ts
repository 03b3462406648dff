// Invariants of the curated datasets: sizes and tallies, unique ids, positions in range, routes with at least
// two points, values from the allowed sets, and every id that other modules refer to.
import type { FeatureCollection } from 'geojson';
import { beforeAll, describe, expect, it } from 'vitest';
import { buildCountriesGeoJSON } from '../build/countries.mjs';
import { buildCountryIndex, countryAt, pointInRing, type CountryIndex } from '../country-geometry';
import { AIRPORTS_EXPECTED, DATASET_EXPECTATIONS, type DatasetExpectation } from './expectations';
import { MILITARY_BASES, MILITARY_BASES_MAIN, WELL_KNOWN_BASES, mergeBases, type MilitaryBase } from './military-bases';
import { PORTS } from './ports';
import { STRATEGIC_WATERWAYS } from './strategic-waterways';
import { TRADE_ROUTES, TRADE_ROUTE_SEGMENTS, buildTradeRouteSegments } from './trade-routes';
import { MONITORED_AIRPORTS, US_AIRPORT_CODES } from './airports';
import { AI_DATACENTERS } from './ai-datacenters';
import { APT_GROUPS } from './apt-groups';
import { CONFLICT_ZONES } from './conflict-zones';
import { MINERAL_PROJECTS } from './critical-minerals';
import { ECONOMIC_CENTERS } from './economic-centers';
import { INTEL_HOTSPOTS } from './intel-hotspots';
import { NUCLEAR_SITES } from './nuclear-sites';
import { PIPELINES, PIPELINE_COLORS } from './pipelines';
import { SPACEPORTS } from './spaceports';
import { STARTUP_HUBS } from './tech';
import { UNDERSEA_CABLES } from './undersea-cables';
import RENEWABLES from './on-demand/renewable-installations';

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

describe('names and rows other modules and users rely on', () => {
  const byId = (records: readonly object[], field = 'name') =>
    Object.fromEntries(records.map((r) => [(r as Record<string, unknown>).id, (r as Record<string, unknown>)[field]]));

  it.each([
    ['intel hotspots', INTEL_HOTSPOTS, {
      sahel: 'Sahel', haiti: 'Port-au-Prince', horn_africa: 'Horn of Africa', dc: 'DC', silicon_valley: 'Silicon Valley',
      wall_street: 'Wall Street', houston: 'Houston', moscow: 'Moscow', beijing: 'Beijing', kyiv: 'Kyiv', taipei: 'Taipei',
      tehran: 'Tehran', telaviv: 'Tel Aviv', pyongyang: 'Pyongyang', london: 'London', brussels: 'Brussels', caracas: 'Caracas',
      mexico: 'Mexico City', nuuk: 'Nuuk', riyadh: 'Riyadh', cairo: 'Cairo', baghdad: 'Baghdad', damascus: 'Damascus',
      doha: 'Doha', ankara: 'Ankara', beirut: 'Beirut', sanaa: "Sana'a", abudhabi: 'Abu Dhabi',
    }],
    ['conflict zones', CONFLICT_ZONES, {
      ukraine: 'Ukraine Conflict', gaza: 'Gaza Conflict', sudan: 'Sudan Civil War', myanmar: 'Myanmar Civil War',
      yemen_redsea: 'Red Sea Crisis', south_lebanon: 'Israel-Lebanon Border',
    }],
    ['strategic waterways', STRATEGIC_WATERWAYS, {
      taiwan_strait: 'TAIWAN STRAIT', malacca_strait: 'MALACCA STRAIT', hormuz_strait: 'STRAIT OF HORMUZ', bosphorus: 'BOSPHORUS STRAIT',
      suez: 'SUEZ CANAL', panama: 'PANAMA CANAL', gibraltar: 'STRAIT OF GIBRALTAR', bab_el_mandeb: 'BAB EL-MANDEB', dardanelles: 'DARDANELLES',
    }],
    ['undersea cables', UNDERSEA_CABLES, {
      marea: 'MAREA', grace_hopper: 'Grace Hopper', havfrue: 'Havfrue', faster: 'FASTER', southern_cross: 'Southern Cross',
      curie: 'Curie', seamewe6: 'SEA-ME-WE 6', flag: 'FLAG Europe-Asia', '2africa': '2Africa', wacs: 'WACS', eassy: 'EASSy',
      sam1: 'SAm-1', ellalink: 'EllaLink', apg: 'APG', indigo: 'Indigo', sjc: 'SJC', farice: 'FARICE', falcon: 'Falcon',
    }],
    ['spaceports', SPACEPORTS, {
      ksc: 'Kennedy Space Center', vandenberg: 'Vandenberg SFB', boca_chica: 'Starbase', baikonur: 'Baikonur Cosmodrome',
      plesetsk: 'Plesetsk Cosmodrome', vostochny: 'Vostochny Cosmodrome', jiuquan: 'Jiuquan SLC', xichang: 'Xichang SLC',
      wenchang: 'Wenchang SLC', kourou: 'Guiana Space Centre', sriharikota: 'Satish Dhawan SC', tanegashima: 'Tanegashima SC',
    }],
  ] as [string, readonly object[], Record<string, string>][])('%s carry exactly the listed ids and names', (_name, records, expected) => {
    expect(byId(records)).toEqual(expected);
  });

  it('APT groups and mineral projects carry their listed names', () => {
    expect(APT_GROUPS.map((a) => [a.id, a.name, a.aka, a.sponsor])).toEqual([
      ['apt28', 'APT28/29', 'Fancy Bear/Cozy Bear', 'Russia (GRU/FSB)'], ['apt41', 'APT41', 'Double Dragon', 'China (MSS)'],
      ['lazarus', 'Lazarus', 'Hidden Cobra', 'North Korea (RGB)'], ['apt33', 'APT33/35', 'Elfin/Charming Kitten', 'Iran (IRGC)'],
    ]);
    expect(Object.fromEntries(MINERAL_PROJECTS.map((m) => [m.name, m.mineral]))).toEqual({
      Greenbushes: 'Lithium', 'Salar de Atacama': 'Lithium', Pilgangoora: 'Lithium', 'Silver Peak': 'Lithium',
      Mutanda: 'Cobalt', 'Tenke Fungurume': 'Cobalt', 'Bayan Obo': 'Rare Earths', 'Mountain Pass': 'Rare Earths',
      'Mount Weld': 'Rare Earths', 'Weda Bay': 'Nickel', Norilsk: 'Nickel',
    });
  });

  it('trade routes run between the listed ports through the listed chokepoints', () => {
    expect(TRADE_ROUTES.map((r) => `${r.id}: ${r.from} > ${r.to} ${r.category} [${r.waypoints.join(' ')}]`)).toEqual([
      'china-europe-suez: shanghai > rotterdam container [malacca_strait bab_el_mandeb suez]',
      'china-us-west: shanghai > los_angeles container [taiwan_strait]',
      'china-us-east-suez: shenzhen > new_york_nj container [malacca_strait bab_el_mandeb suez]',
      'china-us-east-panama: guangzhou > new_york_nj container [panama]',
      'gulf-europe-oil: ras_tanura > rotterdam energy [hormuz_strait bab_el_mandeb suez gibraltar]',
      'gulf-asia-oil: ras_tanura > singapore energy [hormuz_strait malacca_strait]',
      'qatar-europe-lng: ras_laffan > felixstowe energy [hormuz_strait bab_el_mandeb suez]',
      'qatar-asia-lng: ras_laffan > busan energy [hormuz_strait malacca_strait]',
      'us-europe-lng: sabine_pass > rotterdam energy []',
      'russia-med-oil: novorossiysk > piraeus energy [bosphorus]',
      'intra-asia-container: singapore > busan container [taiwan_strait]',
      'singapore-med: singapore > algeciras container [bab_el_mandeb suez gibraltar]',
      'brazil-china-bulk: santos > shanghai bulk []',
      'india-europe: nhava_sheva > rotterdam container [bab_el_mandeb suez gibraltar]',
      'india-se-asia: mundra > singapore container [malacca_strait]',
      'china-africa: guangzhou > djibouti container [malacca_strait]',
      'cpec-route: gwadar > guangzhou container [malacca_strait]',
      'panama-transit: colon > balboa container [panama]',
      'transatlantic: new_york_nj > felixstowe container []',
    ]);
  });

  it('keeps the telling rows as given', () => {
    const find = <T extends object>(records: readonly T[], id: string, field = 'id') =>
      records.find((r) => (r as Record<string, unknown>)[field] === id);
    expect(find(MILITARY_BASES_MAIN, 'ream_naval_base')).toMatchObject({ type: 'china', country: 'Cambodia', description: 'PLA Navy(Access Right). Host: Cambodia. Status disputed.' });
    expect(find(WELL_KNOWN_BASES, 'norfolk')).toMatchObject({ name: 'Norfolk Naval', type: 'us-nato', description: 'World largest naval base. Atlantic Fleet HQ.' });
    expect(find(INTEL_HOTSPOTS, 'tehran')).toMatchObject({
      subtext: 'IRGC Activity', keywords: ['iran', 'tehran', 'irgc', 'khamenei', 'persian', 'iranian'],
      agencies: ['IRGC', 'Quds Force', 'MOIS'], escalationScore: 4, escalationTrend: 'escalating',
    });
    const marea = find(UNDERSEA_CABLES, 'marea')!;
    expect(marea).toMatchObject({ capacityTbps: 200, rfsYear: 2017 });
    expect(marea.points).toHaveLength(3);
    expect(marea.landingPoints.map((l) => [l.city, l.country])).toEqual([['Virginia Beach', 'US'], ['Bilbao', 'ES']]);
    expect(find(PORTS, 'shanghai')).toMatchObject({ name: 'Port of Shanghai', type: 'container', rank: 1, note: "World's busiest container port. 47M+ TEU." });
    expect(find(NUCLEAR_SITES, 'los_alamos')).toMatchObject({ name: 'Los Alamos', type: 'weapons', status: 'active' });
    expect(find(ECONOMIC_CENTERS, 'nyse')).toMatchObject({ name: 'NYSE', marketHours: { open: '09:30', close: '16:00', timezone: 'America/New_York' } });
    expect(find(STARTUP_HUBS, 'sf-bay')).toMatchObject({ name: 'Silicon Valley', tier: 'mega', unicorns: 200 });
    expect(find(RENEWABLES, 'bhadla-solar')).toMatchObject({ name: 'Bhadla Solar Park', type: 'solar', capacityMW: 2245, country: 'IN', year: 2020 });
    expect(PIPELINE_COLORS).toEqual({ oil: '#ff6b35', gas: '#00b4d8', products: '#ffd166' });
  });
});

describe('routes against the country shapes', () => {
  let world: CountryIndex;
  beforeAll(() => { world = buildCountryIndex(buildCountriesGeoJSON() as FeatureCollection); });

  // Points along each leg of a [lon, lat] path (plain interpolation; legs here are short of the antimeridian
  // or split by it, so the short way round is taken).
  const along = (points: [number, number][], steps: number) => points.slice(1).flatMap(([x2, y2], i) => {
    const [x1, y1] = points[i]!;
    const dx = ((x2 - x1 + 540) % 360) - 180;
    return Array.from({ length: steps + 1 }, (_, k) => [((x1 + (dx * k) / steps + 540) % 360) - 180, y1 + ((y2 - y1) * k) / steps] as [number, number]);
  });
  const km = (a: [number, number], b: [number, number]) => {
    const r = Math.PI / 180;
    const h = Math.sin(((b[1] - a[1]) * r) / 2) ** 2 + Math.cos(a[1] * r) * Math.cos(b[1] * r) * Math.sin(((b[0] - a[0]) * r) / 2) ** 2;
    return 12742 * Math.asin(Math.sqrt(h));
  };

  it('draws each conflict zone as a closed ring around its centre', () => {
    for (const z of CONFLICT_ZONES) {
      expect(z.coords[0], z.id).toEqual(z.coords[z.coords.length - 1]);
      expect(pointInRing(z.center[0], z.center[1], z.coords), z.id).toBe(true);
    }
  });

  it('keeps each pipeline inside the countries it lists (or at sea)', () => {
    const strays: string[] = [];
    for (const p of PIPELINES) {
      const allowed = new Set(p.countries.map((c) => world.nameToCode.get(c.toLowerCase())));
      expect([...allowed], p.id).not.toContain(undefined);
      for (const [lon, lat] of along(p.points, 20)) {
        const code = countryAt(world, lat, lon)?.code;
        if (code && !allowed.has(code)) strays.push(`${p.id} in ${code} at ${lat.toFixed(2)},${lon.toFixed(2)}`);
      }
    }
    expect(strays).toEqual([]);
  });

  it('keeps cable routes at sea away from their landings, except where a cable really crosses land', () => {
    // Red Sea systems cross Egypt to the Mediterranean; FLAG crosses the Thai isthmus from Satun to Songkhla.
    const overland = new Set(['EG', 'TH']);
    const strays: string[] = [];
    for (const c of UNDERSEA_CABLES) {
      for (const p of along(c.points, 40)) {
        if (c.landingPoints.some((l) => km(p, [l.lon, l.lat]) < 35)) continue;
        const code = countryAt(world, p[1], p[0])?.code;
        if (code && !overland.has(code)) strays.push(`${c.id} over ${code} at ${p[1].toFixed(2)},${p[0].toFixed(2)}`);
      }
    }
    expect(strays).toEqual([]);
  });
});
