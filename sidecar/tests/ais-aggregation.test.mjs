// AIS message reading and aggregation as pure code (bundled from the sidecar sources): "not available" values,
// report times, malformed and oversized frames, late reports, caps that bound memory, and the disruptions.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { loadTsModule } from '../../bench/load-ts.mjs';

let m;
before(async () => {
  m = await loadTsModule(`
    export { parseAisMessage, parseAisTime } from './sidecar/src/military/ais-message.ts';
    export { AisAggregator } from './sidecar/src/military/ais-aggregator.ts';
  `);
});

const T0 = Date.UTC(2026, 0, 15, 12);
const utc = (ms) => `${new Date(ms).toISOString().replace('T', ' ').replace('Z', '')}123456 +0000 UTC`;
const position = (mmsi, lat, lon, at, extra = {}) => JSON.stringify({
  MessageType: 'PositionReport', MetaData: { MMSI: mmsi, ShipName: 'SHIP@@@@  ', latitude: lat, longitude: lon, time_utc: utc(at) },
  Message: { PositionReport: { UserID: mmsi, Sog: 10, Cog: 45, TrueHeading: 44, Latitude: lat, Longitude: lon, ...extra } },
});

describe('AIS messages', () => {
  test('reads positions with unavailable values as null, report times, and rejects what it cannot use', () => {
    const p = m.parseAisMessage(position(232001234, 50, -1, T0, { TrueHeading: 511, Cog: 360, Sog: 102.3 }), 0);
    assert.deepEqual(p, { kind: 'position', mmsi: '232001234', lat: 50, lon: -1, speed: null, course: null, heading: null, at: T0, name: 'SHIP' });
    assert.equal(m.parseAisMessage(position(232001234, 91, 181, T0), 0), null);
    assert.equal(m.parseAisMessage(position(12345, 50, 1, T0), 0), null, 'an MMSI must have nine digits');
    assert.equal(m.parseAisMessage('{not json', 0), null);
    assert.equal(m.parseAisMessage(Buffer.from(position(232001234, 50, 1, T0) + ' '.repeat(70_000)), 0), null);
    assert.deepEqual(m.parseAisMessage('{"error":"Api Key Is Not Valid"}', 0), { kind: 'error', message: 'Api Key Is Not Valid' });
    assert.equal(m.parseAisTime('yesterday'), null);
  });
});

describe('AIS aggregation', () => {
  test('memory stays within the caps however many vessels pass, oldest first out; late reports are ignored', () => {
    const agg = new m.AisAggregator({ maxVessels: 100, maxStatic: 50, maxCandidates: 10 });
    for (let i = 0; i < 1_000; i++) {
      agg.ingest(m.parseAisMessage(JSON.stringify({ MessageType: 'ShipStaticData', MetaData: { MMSI: 300000000 + i },
        Message: { ShipStaticData: { UserID: 300000000 + i, Name: `WARSHIP ${i}`, Type: 35 } } }), T0));
      agg.ingest(m.parseAisMessage(position(300000000 + i, 10, 10, T0 + i * 1000), T0));
    }
    assert.equal(agg.vesselCount, 100);
    assert.ok(agg.memoryEntries() <= 100 + 50 + 10 + 80);
    assert.deepEqual(agg.candidateReports(T0 + 1_000_000).map((c) => c.mmsi).slice(0, 1), ['300000990']);
    agg.ingest(m.parseAisMessage(position(300000999, 20, 20, T0), T0));
    assert.equal(agg.candidateReports(T0 + 1_000_000).find((c) => c.mmsi === '300000999').lat, 10);
  });

  test('congestion against the rolling level and ships gone silent at a chokepoint', () => {
    const agg = new m.AisAggregator();
    const at = (mmsi, t) => agg.ingest(m.parseAisMessage(position(mmsi, 26.5, 56.5, t), t));
    for (let i = 0; i < 12; i++) at(400000000 + i, T0);
    assert.deepEqual(agg.disruptions(T0), []);
    for (let i = 12; i < 30; i++) at(400000000 + i, T0 + 60_000);
    const congestion = agg.disruptions(T0 + 60_000).find((d) => d.type === 'AIS_DISRUPTION_TYPE_CHOKEPOINT_CONGESTION');
    assert.equal(congestion.region, 'Strait of Hormuz');
    assert.equal(congestion.vesselCount, 30);
    const later = T0 + 2 * 3_600_000;
    for (let i = 0; i < 5; i++) at(400000000 + i, later);
    const gap = agg.disruptions(later).find((d) => d.type === 'AIS_DISRUPTION_TYPE_GAP_SPIKE');
    assert.deepEqual([gap.darkShips, gap.vesselCount, gap.severity], [25, 30, 'AIS_DISRUPTION_SEVERITY_HIGH']);
  });
});
