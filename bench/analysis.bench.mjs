// Analysis benchmark at dashboard scale: 2,000 stories, 10,000 map points, the full country geometry (about
// 250 countries). First the fast paths against straightforward reference readings on the same data, with
// identical answers checked before timing: point-in-country (grid of country boxes with a memo) against
// testing every country, country names in titles (word pre-check) against every name pattern, and the
// hotspot distance pre-filter against computing every distance. Then one full analysis pass as the page runs
// it (lists read in slices, then the synchronous intakes), with its slowest task set against one animation
// frame (16 ms). Run: node bench/analysis.bench.mjs
import { availableParallelism, loadavg } from 'node:os';
import { loadTsModule } from './load-ts.mjs';

const m = await loadTsModule(`
  export { buildCountryIndex, countryAt, codesInText } from './ui/map/country-geometry.ts';
  export { fastCountryAt, fastCodesInText } from './ui/analysis/fast-geo.ts';
  export { addHotspotActivity, distanceKm } from './ui/analysis/hotspot-activity.ts';
  export { INTEL_HOTSPOTS } from './ui/map/datasets/intel-hotspots.ts';
  export { CONFLICT_ZONES } from './ui/map/datasets/conflict-zones.ts';
  export { STRATEGIC_WATERWAYS } from './ui/map/datasets/strategic-waterways.ts';
  export { CONFLICT_ZONE_COUNTRIES, HOTSPOT_COUNTRIES, WATERWAY_COUNTRIES } from './ui/analysis/cii-tables.ts';
  export * as intake from './ui/analysis/cii-intake.ts';
  export { computeCountryScores } from './ui/analysis/cii-scores.ts';
  export * as signals from './ui/analysis/geo-signals.ts';
  export { signalSummary } from './ui/analysis/signal-summary.ts';
  export { analyzeFocalPoints } from './ui/analysis/focal-points.ts';
  export { createGeoGrid, ingestFlightsForGrid, currentGeoConvergences } from './ui/analysis/geo-grid.ts';
  export { countryAtPoint, countryFromCodeOrName, countriesInTitle } from './ui/analysis/country-resolve.ts';
  export { extractEntitiesFromCluster } from './ui/analysis/entity-match.ts';
  export { inSlices } from './ui/analysis/sliced.ts';
`);
const { buildCountriesGeoJSON } = await import('../ui/map/build/countries.mjs');

const index = m.buildCountryIndex(buildCountriesGeoJSON());
const FRAME_MS = 16;
const STORIES = 2000;
const POINTS = 10_000;

function rng(seed) {
  let s = seed >>> 0;
  return () => { s = (s + 0x6d2b79f5) >>> 0; let t = s; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };
}
const r = rng(11);
const pick = (xs) => xs[Math.floor(r() * xs.length)];

// Points: a third around busy places (repeated positions, as tracks are), the rest anywhere.
const hubs = Array.from({ length: 60 }, () => [r() * 140 - 60, r() * 360 - 180]);
const points = Array.from({ length: POINTS }, (_, i) => {
  if (i % 3 === 0) { const [la, lo] = pick(hubs); return { lat: la + Math.round(r() * 20) / 10, lon: lo + Math.round(r() * 20) / 10 }; }
  return { lat: r() * 160 - 80, lon: r() * 360 - 180 };
});
const names = [...index.nameToCode.keys()];
const WORDS = ['talks', 'strike', 'drone', 'ceasefire', 'oil', 'election', 'protest', 'navy', 'market', 'sanctions', 'lockheed', 'nvidia', 'gold', 'the', 'in', 'after', 'rebels', 'guinea', 'new', 'south', 'republic', 'congo'];
const titleOf = () => {
  const parts = Array.from({ length: 6 + Math.floor(r() * 6) }, () => pick(WORDS));
  for (let k = Math.floor(r() * 3); k > 0; k--) parts.splice(Math.floor(r() * parts.length), 0, r() < 0.5 ? pick(names) : pick(names).toUpperCase());
  return parts.join(r() < 0.2 ? ' - ' : ' ');
};
const now = Date.now();
const stories = Array.from({ length: STORIES }, (_, i) => ({
  id: `s${i}`, primaryTitle: titleOf(), primarySource: 'Reuters', primaryLink: '', sourceCount: 1 + (i % 4),
  topSources: [{ name: 'Reuters', tier: 1, url: '' }], allItems: [], firstSeen: new Date(now - 3_600_000), lastUpdated: new Date(now),
  isAlert: i % 9 === 0, threat: { level: 'high', category: i % 2 ? 'conflict' : 'military', confidence: 0.8, source: 'keyword' },
  velocity: { sourcesPerHour: i % 7 },
}));

// --- straightforward references ---
const refCountryAt = (lat, lon) => m.countryAt(index, lat, lon)?.code ?? null;
const PLACES = [
  ...m.INTEL_HOTSPOTS.filter((h) => m.HOTSPOT_COUNTRIES[h.id]).map((h) => ({ lat: h.lat, lon: h.lon, radiusKm: 150, factor: 1, countries: m.HOTSPOT_COUNTRIES[h.id] })),
  ...m.CONFLICT_ZONES.filter((z) => m.CONFLICT_ZONE_COUNTRIES[z.id]).map((z) => ({ lat: z.center[1], lon: z.center[0], radiusKm: 300, factor: 2, countries: m.CONFLICT_ZONE_COUNTRIES[z.id] })),
  ...m.STRATEGIC_WATERWAYS.filter((w) => m.WATERWAY_COUNTRIES[w.id]).map((w) => ({ lat: w.lat, lon: w.lon, radiusKm: 200, factor: 1.5, countries: m.WATERWAY_COUNTRIES[w.id] })),
];
function refActivity(into, lat, lon, weight) {
  for (const p of PLACES) {
    if (m.distanceKm(lat, lon, p.lat, p.lon) > p.radiusKm) continue;
    for (const code of p.countries) into.set(code, (into.get(code) ?? 0) + weight * p.factor);
  }
}

// --- equality, before any timing ---
let located = 0;
for (const p of points) {
  const a = m.fastCountryAt(index, p.lat, p.lon);
  const b = refCountryAt(p.lat, p.lon);
  if (a !== b) throw new Error(`point ${p.lat},${p.lon}: ${a} vs ${b}`);
  if (a) located++;
}
let named = 0;
for (const s of stories) {
  const a = m.fastCodesInText(index, s.primaryTitle).join();
  const b = m.codesInText(index, s.primaryTitle).join();
  if (a !== b) throw new Error(`title "${s.primaryTitle}": ${a} vs ${b}`);
  if (a) named++;
}
for (const name of names) {
  if (m.fastCodesInText(index, `News from ${name} today`).join() !== m.codesInText(index, `News from ${name} today`).join()) throw new Error(`name ${name}`);
}
{
  const a = new Map(); const b = new Map();
  for (const p of points) { m.addHotspotActivity(a, p.lat, p.lon, 1.5); refActivity(b, p.lat, p.lon, 1.5); }
  if (JSON.stringify([...a].sort()) !== JSON.stringify([...b].sort())) throw new Error('hotspot activity differs');
}
console.log(`identical answers: ${POINTS} points (${located} in a country), ${STORIES} titles (${named} naming a country), every geometry name, hotspot activity`);

// --- timings: fast path against its reference ---
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
function timed(fn, reps = 5) {
  const xs = [];
  for (let i = 0; i < reps; i++) { const t0 = performance.now(); fn(); xs.push(performance.now() - t0); }
  return median(xs);
}
// A fresh copy of the index per run so the memo starts empty: timings include building the grid.
const freshIndex = () => ({ ...index });
const rows = [
  ['point-in-country ×10,000', () => { const ix = freshIndex(); for (const p of points) m.fastCountryAt(ix, p.lat, p.lon); }, () => { for (const p of points) refCountryAt(p.lat, p.lon); }],
  ['country names ×2,000 titles', () => { for (const s of stories) m.fastCodesInText(index, s.primaryTitle); }, () => { for (const s of stories) m.codesInText(index, s.primaryTitle); }],
  ['hotspot distances ×10,000', () => { const a = new Map(); for (const p of points) m.addHotspotActivity(a, p.lat, p.lon, 1); }, () => { const a = new Map(); for (const p of points) refActivity(a, p.lat, p.lon, 1); }],
];
console.log('\nfast path                      fast ms   reference ms   speed-up');
for (const [label, fast, ref] of rows) {
  const f = timed(fast); const b = timed(ref);
  console.log(`${label.padEnd(30)} ${f.toFixed(2).padStart(7)}   ${b.toFixed(2).padStart(12)}   ${(b / f).toFixed(1).padStart(7)}x`);
}

// --- one full pass, as the page runs it ---
// The lists are first read in slices (each point's country, each title's countries and entities, into the
// lookups' memos); the synchronous intakes that follow find their answers there. Every slice and every
// synchronous stage is one task of the page, and the slowest of them is set against one frame.
const flights = points.slice(0, POINTS / 2).map((p, i) => ({ ...p, id: `f${i}`, operatorCountry: pick(['United States', 'Russia', 'China', 'France', 'UK', 'Israel', 'Iran']), lastSeen: now }));
const vessels = points.slice(POINTS / 2).map((p, i) => ({ ...p, id: `v${i}`, operatorCountry: pick(['US', 'RU', 'CN', 'GB', 'IN']), lastAisUpdate: now }));
async function pass(round) {
  const ix = freshIndex();
  // new headlines each round, so no memo carries over from the previous one
  const batch = stories.map((st) => ({ ...st, primaryTitle: `${st.primaryTitle} r${round}` }));
  const state = m.intake.createCiiState();
  const sig = m.signals.createSignalState();
  const grid = m.createGeoGrid();
  const out = [];
  // Runs `job` with a slicer that records how long each slice held the thread.
  const sliced = async (label, job) => {
    const slices = [];
    let t0 = performance.now();
    const each = (items, work) => m.inSlices(items, work, { pause: async () => { slices.push(performance.now() - t0); await new Promise((r) => setImmediate(r)); t0 = performance.now(); } });
    const result = await job(each);
    slices.push(performance.now() - t0);
    out.push([`${label} (${slices.length} slices)`, Math.max(...slices)]);
    return result;
  };
  await sliced('read 10,000 points', (each) => each([...flights, ...vessels], (p) => { m.countryAtPoint(ix, p.lat, p.lon); m.countryFromCodeOrName(ix, p.operatorCountry); }));
  await sliced('read 2,000 titles', (each) => each(batch, (st) => { m.countriesInTitle(ix, st.primaryTitle); m.extractEntitiesFromCluster(st); }));
  const commitMilitary = await sliced('instability: military batch', (each) => m.intake.prepareMilitary(ix, flights, vessels, each));
  const stages = [
    ['instability: military commit', () => commitMilitary(state)],
    ['instability: stories 2,000', () => m.intake.ingestNews(state, ix, batch)],
    ['signals: flights and vessels', () => { m.signals.ingestFlights(sig, ix, flights, now); m.signals.ingestVessels(sig, ix, vessels, now); }],
    ['grid: flights and vessels', () => { m.ingestFlightsForGrid(grid, flights, now); m.currentGeoConvergences(grid, now); }],
    ['focal points over 2,000 stories', () => m.analyzeFocalPoints(batch, m.signalSummary(sig.signals, now), now)],
    ['scores of every country', () => m.computeCountryScores(state, ix, { now, previous: new Map() })],
  ];
  for (const [label, run] of stages) { const t0 = performance.now(); run(); out.push([label, performance.now() - t0]); }
  return out;
}
await pass(0); // warm-up
const runs = [];
for (let round = 1; round <= 5; round++) runs.push(await pass(round));
console.log('\nfull pass task (slowest slice)      median ms   worst ms');
let slowest = 0;
runs[0].forEach(([label], k) => {
  const xs = runs.map((run) => run[k][1]);
  slowest = Math.max(slowest, median(xs));
  console.log(`${label.padEnd(36)} ${median(xs).toFixed(2).padStart(9)}   ${Math.max(...xs).toFixed(2).padStart(8)}`);
});
console.log(`\nslowest task ${slowest.toFixed(2)} ms = ${(slowest / FRAME_MS).toFixed(2)} of one ${FRAME_MS} ms frame (median of 5 passes)`);
// Wall-clock slices stretch when other processes hold the cores; the load says how busy the machine was.
console.log(`machine load average ${loadavg()[0].toFixed(1)} over ${availableParallelism()} cores`);
