// Map benchmarks. First (Node): building the protest cluster index and re-clustering on zoom for 10,000,
// 50,000 and 100,000 points, against supercluster's own index build and queries on the same points (the
// floor); building the country lookup index against parsing the boundaries file. Second (chromium, software
// WebGL): frame time while panning the real map with those points clustered, against panning with the
// layer off. Run: node bench/map.bench.mjs   (part 2 needs a built interface: npx vite build)
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import Supercluster from 'supercluster';
import { REPO, loadTsModule } from './load-ts.mjs';

const SIZES = [10_000, 50_000, 100_000];

const { ClusterIndex, PROTEST_CLUSTERS, buildCountryIndex } = await loadTsModule(`
  export { ClusterIndex, PROTEST_CLUSTERS } from './ui/map/clustering.ts';
  export { buildCountryIndex } from './ui/map/country-geometry.ts';
`);
// plain JS reading the installed data packages: imported in place so its package lookups resolve
const { buildCountriesGeoJSON } = await import('../ui/map/build/countries.mjs');

function rng(seed) {
  let s = seed >>> 0;
  return () => { s = (s + 0x6d2b79f5) >>> 0; let t = s; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };
}

/** Protest-like points, denser around a few dozen cities as real data is. */
export function makePoints(n, seed = 7) {
  const r = rng(seed);
  const centres = Array.from({ length: 40 }, () => [r() * 300 - 150, r() * 120 - 55]);
  const sev = ['low', 'medium', 'high'];
  return Array.from({ length: n }, (_, i) => {
    const [cx, cy] = centres[i % centres.length];
    const lon = Math.max(-180, Math.min(180, cx + (r() - 0.5) * 20));
    const lat = Math.max(-80, Math.min(80, cy + (r() - 0.5) * 12));
    return { lon, lat, props: { severity: sev[i % 3], eventType: i % 7 === 0 ? 'riot' : 'protest', time: new Date(Date.now() - r() * 5e8).toISOString(), fatalities: i % 11 === 0 ? 1 : 0, country: `C${i % 50}`, lat, lon, title: `Protest ${i}` } };
  });
}

const time = (fn, reps = 3) => {
  let best = Infinity;
  for (let i = 0; i < reps; i++) {
    const t = performance.now();
    fn();
    best = Math.min(best, performance.now() - t);
  }
  return best;
};

const WORLD = [-180, -85, 180, 85];
console.log('# clustering (best of 3, ms)');
console.log('points   floor-build  ours-build  ratio   floor-zooms  ours-zooms  ratio');
for (const n of SIZES) {
  const points = makePoints(n);
  const features = points.map((p) => ({ type: 'Feature', geometry: { type: 'Point', coordinates: [p.lon, p.lat] }, properties: {} }));
  // one untimed round each so neither side pays the JIT warm-up
  new Supercluster({ radius: 60, maxZoom: 14 }).load(features.slice(0, 5000));
  new ClusterIndex(PROTEST_CLUSTERS, points.slice(0, 5000));
  let floorIndex;
  const floorBuild = time(() => { floorIndex = new Supercluster({ radius: 60, maxZoom: 14 }).load(features); });
  let ours;
  const oursBuild = time(() => { ours = new ClusterIndex(PROTEST_CLUSTERS, points); });
  const floorZoom = time(() => { for (let z = 1; z <= 8; z++) floorIndex.getClusters(WORLD, z); });
  const oursZoom = time(() => { for (let z = 1; z <= 8; z++) ours.query(WORLD, z); });
  console.log(`${String(n).padEnd(8)} ${floorBuild.toFixed(1).padStart(11)} ${oursBuild.toFixed(1).padStart(11)} ${(oursBuild / floorBuild).toFixed(2).padStart(6)} ${floorZoom.toFixed(1).padStart(12)} ${oursZoom.toFixed(1).padStart(11)} ${(oursZoom / floorZoom).toFixed(2).padStart(6)}`);
}

console.log('\n# country geometry (best of 3, ms)');
const text = JSON.stringify(buildCountriesGeoJSON());
let fc;
const parse = time(() => { fc = JSON.parse(text); });
const index = time(() => buildCountryIndex(fc));
console.log(`file ${(text.length / 1e6).toFixed(2)} MB: parse (floor) ${parse.toFixed(1)}, build index ${index.toFixed(1)}, ratio ${(index / parse).toFixed(2)}`);

// --- part 2: panning in chromium ---
const uiDist = process.env.ORVANE_UI_DIST ?? join(REPO, 'build/ui-dist');
if (!existsSync(join(uiDist, 'index.html'))) {
  console.log('\n# panning: skipped (no built interface; run npx vite build)');
  process.exit(0);
}
const { launchBrowser, newPage, startInterfaceServer } = await import('../tests/browser/harness.mjs');
const { panFrames: measurePan } = await import('./pan-frames.mjs');
const web = await startInterfaceServer({ root: uiDist });
const browser = await launchBrowser();
try {
  const page = await newPage(browser, { viewport: { width: 1280, height: 800 } });
  await page.goto(`${web.origin}/?mapbench=1`);
  await page.waitForFunction(() => document.querySelector('.deckgl-map-wrapper')?.dataset.mapReady === '1' && window.__orvaneMap, null, { timeout: 120000 });
  const box = await page.$eval('.deckgl-basemap', (el) => { const r = el.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });

  const panFrames = () => measurePan(page, box);

  await panFrames(); // warm-up: shaders compiled, caches filled
  const floor = await panFrames();
  console.log('\n# panning in chromium, software WebGL (frame interval, ms)');
  console.log(`floor (protests off): mean ${floor.mean.toFixed(1)}, p95 ${floor.p95.toFixed(1)}`);
  for (const n of SIZES) {
    const points = makePoints(n).map((p) => p.props);
    await page.evaluate((pts) => {
      window.__orvaneMap.setProtests(pts);
      window.__orvaneMap.setLayers({ protests: true });
    }, points);
    await page.waitForFunction(() => (document.querySelector('.deckgl-map-wrapper').dataset.layersDrawn ?? '').includes('protest-clusters-layer'), null, { timeout: 60000 });
    await panFrames();
    const res = await panFrames();
    console.log(`${String(n).padEnd(7)} points: mean ${res.mean.toFixed(1)}, p95 ${res.p95.toFixed(1)}, ratio to floor ${(res.mean / floor.mean).toFixed(2)}`);
  }
} finally {
  await browser.close();
  await web.close();
}
