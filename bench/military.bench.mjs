// Military benchmarks. (1) Flight identification: `flightFromState` over 1,000, 10,000 and 50,000 generated
// state vectors (a busy sky with a share of military traffic), per thousand aircraft, against the floor of
// reading and upper-casing each callsign. (2) AIS ingest in the sidecar: parsing and aggregating a busy region's
// messages (4,000 vessels in view, 100,000 distinct over the hour, one report per vessel every 30 s) for a
// quarter and a whole hour, in messages per second against the floor of JSON.parse alone, with the
// aggregator's entries and the heap after each run, which must not grow with the hour.
// Run: node --expose-gc bench/military.bench.mjs
import { loadTsModule } from './load-ts.mjs';

const { flightFromState, parseAisMessage, AisAggregator } = await loadTsModule(`
  export { flightFromState } from './ui/military/flight-identification.ts';
  export { parseAisMessage } from './sidecar/src/military/ais-message.ts';
  export { AisAggregator } from './sidecar/src/military/ais-aggregator.ts';
`);

function rng(seed) {
  let s = seed >>> 0;
  return () => { s = (s + 0x6d2b79f5) >>> 0; let t = s; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };
}
const median = (f, runs = 5) => { const t = []; let out; for (let i = 0; i < runs; i++) { const a = performance.now(); out = f(); t.push(performance.now() - a); } t.sort((x, y) => x - y); return { ms: t[Math.floor(runs / 2)], out }; };

// --- (1) identification ----------------------------------------------------------------------------------
const AIRLINES = ['BAW', 'DLH', 'UAE', 'QTR', 'AFR', 'KLM', 'THY', 'SIA', 'CCA', 'CHH', 'SVA', 'UAL', 'AAL', 'RYR', 'EZY'];
const MILITARY = ['RCH', 'REACH', 'KING', 'DUKE', 'NATO', 'ASCOT', 'VIPER', 'FORTE', 'NAVY', 'GAF', 'RRR'];
const COUNTRIES = ['United States', 'United Kingdom', 'Germany', 'France', 'China', 'United Arab Emirates', 'Qatar', 'Turkey'];
function sky(count, seed = 7) {
  const r = rng(seed);
  return Array.from({ length: count }, (_, i) => {
    const mil = r() < 0.08;
    const code = mil ? MILITARY[Math.floor(r() * MILITARY.length)] : AIRLINES[Math.floor(r() * AIRLINES.length)];
    const hex = (mil && r() < 0.5 ? 0xae0000 + (i % 0x1ffff) : Math.floor(r() * 0xffffff)).toString(16).padStart(6, '0');
    return [hex, `${code}${Math.floor(r() * 999)}`.padEnd(8, ' '), COUNTRIES[Math.floor(r() * COUNTRIES.length)], 0, 0,
      -10 + r() * 150, 10 + r() * 70, 9000 + r() * 3000, false, 230, r() * 360, 0, null, 9000, '1234', false, 0];
  });
}
for (const s of sky(2_000, 1)) flightFromState(s, 0); // warm-up
console.log('aircraft  kept  floor ms  identify ms  ms per 1,000  ratio');
for (const size of [1_000, 10_000, 50_000]) {
  const states = sky(size);
  const floor = median(() => { let n = 0; for (const s of states) n += s[1].trim().toUpperCase().length; return n; });
  const ours = median(() => { let n = 0; for (const s of states) if (flightFromState(s, 0)) n++; return n; });
  console.log(`${String(size).padStart(8)}  ${String(ours.out).padStart(4)}  ${floor.ms.toFixed(2).padStart(8)}  ${ours.ms.toFixed(2).padStart(11)}  ${(ours.ms / size * 1000).toFixed(2).padStart(12)}  ${(ours.ms / floor.ms).toFixed(0).padStart(5)}x`);
}

// --- (2) AIS ingest -----------------------------------------------------------------------------------------
const T0 = Date.UTC(2026, 0, 15, 12);
const IN_VIEW = 4_000;
const DISTINCT = 100_000;
const PERIOD_S = 30;
function message(k, second, r) {
  // vessel slot k carries a different MMSI as ships leave and enter over the hour
  const generation = Math.floor((second / 3600) * (DISTINCT / IN_VIEW));
  const mmsi = 563_000_000 + ((k + generation * IN_VIEW) % DISTINCT);
  const at = new Date(T0 + second * 1000).toISOString().replace('T', ' ').replace('Z', '000000 +0000 UTC');
  if (k % 50 === 0 && second % 600 < PERIOD_S) {
    return JSON.stringify({ MessageType: 'ShipStaticData', MetaData: { MMSI: mmsi, ShipName: `VESSEL ${k}`, time_utc: at },
      Message: { ShipStaticData: { UserID: mmsi, Name: `VESSEL ${k}`, Type: k % 500 === 0 ? 35 : 70 } } });
  }
  const lat = 1 + (k % 400) * 0.01 + r() * 0.01;
  const lon = 100 + Math.floor(k / 400) * 0.05;
  return JSON.stringify({ MessageType: 'PositionReport', MetaData: { MMSI: mmsi, ShipName: `VESSEL ${k}`, latitude: lat, longitude: lon, time_utc: at },
    Message: { PositionReport: { UserID: mmsi, Sog: 12.1, Cog: 90, TrueHeading: k % 7 ? 90 : 511, Latitude: lat, Longitude: lon } } });
}
function* hourOfMessages(seconds) {
  const r = rng(3);
  for (let s = 0; s < seconds; s += 1) for (let k = s % PERIOD_S; k < IN_VIEW; k += PERIOD_S) yield [message(k, s, r), s];
}
const heapMiB = () => { globalThis.gc?.(); return process.memoryUsage().heapUsed / 1048576; };
console.log('\nminutes  messages  floor msg/s  ingest msg/s  ratio  entries  vessels  heap MiB');
for (const minutes of [15, 60]) {
  let t = performance.now();
  let n = 0;
  for (const [text] of hourOfMessages(minutes * 60)) { JSON.parse(text); n++; }
  const floorRate = n / ((performance.now() - t) / 1000);
  const agg = new AisAggregator();
  t = performance.now();
  for (const [text, s] of hourOfMessages(minutes * 60)) agg.ingest(parseAisMessage(text, T0 + s * 1000));
  const now = T0 + minutes * 60_000;
  agg.prune(now); agg.density(now); agg.disruptions(now);
  const rate = n / ((performance.now() - t) / 1000);
  console.log(`${String(minutes).padStart(7)}  ${String(n).padStart(8)}  ${floorRate.toFixed(0).padStart(11)}  ${rate.toFixed(0).padStart(12)}  ${(floorRate / rate).toFixed(1).padStart(5)}x  ${String(agg.memoryEntries()).padStart(7)}  ${String(agg.vesselCount).padStart(7)}  ${heapMiB().toFixed(0).padStart(8)}`);
}
