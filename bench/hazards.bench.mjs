// Hazard benchmarks. Part 1 (Node): one full hazards refresh — every hazard path of a fresh sidecar, in
// parallel as the data loader asks them — against the floor of fetching the same upstream bytes straight
// from the fixture server (every request the sidecar made, with its method, headers and body, replayed with
// the sidecar's own client and as many in flight as it had connections; the bytes are checked equal). Part 2
// (chromium, software WebGL): frame interval while panning the real map with fire detections and earthquakes
// drawn (2,500 + 500, then 10,000 + 2,000), as a ratio of the interval with those layers off.
// Run: node bench/hazards.bench.mjs   (part 2 needs a built interface: npx vite build)
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { HAZARD_PATHS as PATHS, hazardEnv, startHazardFixture } from '../tests/fixtures/hazard-fixture-server.mjs';
import { startSidecar } from '../sidecar/tests/sidecar-process.mjs';
import { REPO } from './load-ts.mjs';
import { replayFloor } from './replay-floor.mjs';

const ROUNDS = 5;

const fixture = await startHazardFixture();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const refresh = [];
const floor = [];
try {
  for (let round = 0; round < ROUNDS; round++) {
    const sidecar = await startSidecar({ allowOrigins: [fixture.origin], env: hazardEnv(fixture) });
    try {
      const before = fixture.requests().length;
      const t = performance.now();
      const answers = await Promise.all(PATHS.map((p) => sidecar.request(p)));
      refresh.push(performance.now() - t);
      if (answers.some((a) => a.status !== 200)) throw new Error('a hazard path failed');
      const { requests: upstream, connections } = fixture.recordedSince(before);
      const replayed = await replayFloor(fixture.origin, upstream, connections);
      const sent = upstream.reduce((a, u) => a + u.bytes, 0);
      if (replayed.bytes !== sent) throw new Error(`the floor received ${replayed.bytes} bytes, the sidecar ${sent}`);
      floor.push(replayed.ms);
      if (round === 0) console.log(`# full hazards refresh: ${PATHS.length} paths, ${upstream.length} upstream requests, ${connections} in flight`);
    } finally {
      await sidecar.stop();
    }
  }
} finally {
  await fixture.close();
}
console.log(`refresh median ${median(refresh).toFixed(1)} ms, floor (same upstream bytes) ${median(floor).toFixed(1)} ms, ratio ${(median(refresh) / median(floor)).toFixed(2)}`);

// --- part 2: panning in chromium ---
const uiDist = process.env.ORVANE_UI_DIST ?? join(REPO, 'build/ui-dist');
if (!existsSync(join(uiDist, 'index.html'))) {
  console.log('\n# panning: skipped (no built interface; run npx vite build)');
  process.exit(0);
}

function rng(seed) {
  let s = seed >>> 0;
  return () => { s = (s + 0x6d2b79f5) >>> 0; let t = s; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };
}
function makeHazards(fires, quakes) {
  const r = rng(11);
  const now = Date.now();
  return {
    fires: Array.from({ length: fires }, () => ({ lat: r() * 120 - 50, lon: r() * 340 - 170, brightness: 300 + r() * 150, frp: r() * 80, confidence: 95, region: 'X' })),
    quakes: Array.from({ length: quakes }, (_, i) => ({ id: `q${i}`, magnitude: 4.5 + r() * 3, location: { latitude: r() * 140 - 70, longitude: r() * 340 - 170 }, occurredAt: now - r() * 6e8 })),
  };
}

const { launchBrowser, newPage, startInterfaceServer } = await import('../tests/browser/harness.mjs');
const { panFrames: measurePan } = await import('./pan-frames.mjs');
const web = await startInterfaceServer({ root: uiDist });
const browser = await launchBrowser();
try {
  const page = await newPage(browser, { viewport: { width: 1280, height: 800 } });
  await page.goto(`${web.origin}/?mapbench=1&timeRange=7d`);
  await page.waitForFunction(() => document.querySelector('.deckgl-map-wrapper')?.dataset.mapReady === '1' && window.__orvaneMap, null, { timeout: 120000 });
  const box = await page.$eval('.deckgl-basemap', (el) => { const b = el.getBoundingClientRect(); return { x: b.x + b.width / 2, y: b.y + b.height / 2 }; });

  const panFrames = async () => (await measurePan(page, box)).mean;

  await page.evaluate(() => window.__orvaneMap.setLayers({ fires: false, natural: false }));
  await panFrames();
  const off = await panFrames();
  console.log('\n# panning in chromium, software WebGL (mean frame interval, ms)');
  console.log(`floor (fires and earthquakes off): ${off.toFixed(1)}`);
  for (const [fires, quakes] of [[2_500, 500], [10_000, 2_000]]) {
    const data = makeHazards(fires, quakes);
    await page.evaluate((d) => {
      window.__orvaneMap.setFires(d.fires);
      window.__orvaneMap.setEarthquakes(d.quakes);
      window.__orvaneMap.setLayers({ fires: true, natural: true });
    }, data);
    await page.waitForFunction(() => /fires-layer/.test(document.querySelector('.deckgl-map-wrapper').dataset.layersDrawn ?? '')
      && /earthquakes-layer/.test(document.querySelector('.deckgl-map-wrapper').dataset.layersDrawn ?? ''), null, { timeout: 60000 });
    await panFrames();
    const on = await panFrames();
    console.log(`${fires} fires + ${quakes} earthquakes: ${on.toFixed(1)}, ratio to floor ${(on / off).toFixed(2)}`);
  }
} finally {
  await browser.close();
  await web.close();
}
