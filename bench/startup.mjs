// Start-up benchmark: time from process start to the main page's first contentful paint, and the memory of
// the whole process tree after load (proportional set size, so shared pages count once), for Orvane and for a
// bare WebKitGTK window loading a near-empty page (the floor), run alternately in the same session.
// Needs an X display and a D-Bus session: run it through bench/startup.sh.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { hostBinary, makeHome, repoRoot, sleep, startHost } from '../tests/host/harness.mjs';
import { startFixtureServer } from '../tests/fixtures/feed-fixture-server.mjs';

const runs = Number(process.env.STARTUP_BENCH_RUNS ?? 5);
// Runs per variant of the filled-dashboard measure (each needs a second start to store the variant first).
const filledRuns = Number(process.env.STARTUP_BENCH_FILLED_RUNS ?? 1);
// The second memory reading, this long after the shell is laid out (the floor's after as long from its paint).
const SETTLED_MS = Number(process.env.STARTUP_BENCH_SETTLED_MS ?? 10000);
const floorBinary = process.env.STARTUP_FLOOR_BIN ?? join(repoRoot, 'build/host/bench/startup_floor');
for (const bin of [hostBinary, floorBinary]) if (!existsSync(bin)) throw new Error(`missing ${bin}: run scripts/build.sh`);

const FIRST_PAINT = `
  await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return [performance.timeOrigin, performance.timeOrigin + (paint ? paint.startTime : performance.now())];`;

// When the page set one of its start-up marks, by the page's own clock (a busy page answers this script late).
// The first paint may be the page's frame alone: "ov:shell-ready" is when the real header, map section and grid
// are laid out, "ov:shell-painted" when the frame after that layout has been drawn.
const MARK_TIME = (name) => `
  await new Promise((resolve) => {
    const check = () => (performance.getEntriesByName('${name}').length ? resolve() : setTimeout(check, 10));
    check();
  });
  return performance.timeOrigin + performance.getEntriesByName('${name}')[0].startTime;`;

// A busy page answers late on a loaded machine; the figures come from the page's own clock, not from this wait.
const evalSlow = (host, script, timeout = 60000) => host.control.request({ op: 'eval', label: 'main', script }, timeout);

function descendants(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const ppid = Number(readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch { /* gone */ }
  }
  const all = [pid];
  for (let i = 0; i < all.length; i++) all.push(...(children.get(all[i]) ?? []));
  return all;
}

// Proportional set size of a process tree in MiB, split into the node sidecar and everything else.
function treeMemory(pid) {
  let total = 0;
  let sidecar = 0;
  for (const p of descendants(pid)) {
    try {
      const kb = Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${p}/smaps_rollup`, 'utf8'))[1]);
      total += kb;
      if (/node/.test(readFileSync(`/proc/${p}/comm`, 'utf8'))) sidecar += kb;
    } catch { /* gone */ }
  }
  return { total: total / 1024, sidecar: sidecar / 1024 };
}

async function measureFloor() {
  const started = Date.now();
  const child = spawn(floorBinary, [], { stdio: ['ignore', 'pipe', 'ignore'] });
  const [navigationEpoch, paintEpoch] = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /navigation-start-epoch-ms ([\d.]+) first-paint-epoch-ms ([\d.]+)/.exec(out);
      if (m) resolve([Number(m[1]), Number(m[2])]);
    });
    child.on('exit', () => reject(new Error('floor exited')));
  });
  await sleep(1000);
  const memory = treeMemory(child.pid);
  await sleep(SETTLED_MS - 1000);
  const settled = treeMemory(child.pid);
  child.kill('SIGKILL');
  return { navigation: navigationEpoch - started, paint: paintEpoch - started, memory, settled };
}

async function measureOrvane() {
  const home = makeHome();
  const started = Date.now();
  const host = await startHost({ home });
  const [navigationEpoch, paintEpoch] = await evalSlow(host, FIRST_PAINT);
  const shellEpoch = await evalSlow(host, MARK_TIME('ov:shell-ready'));
  const shellPaintEpoch = await evalSlow(host, MARK_TIME('ov:shell-painted'));
  // Memory once the dashboard's frame is built (the first paint may be the page's frame alone), and again once
  // the map engine, the workers and the first loads have started and settled.
  await sleep(1000);
  const memory = treeMemory(host.child.pid);
  await sleep(SETTLED_MS - 1000);
  const settled = treeMemory(host.child.pid);
  await host.stop();
  // The host's own start-up waits, as it logs them.
  const waited = (what) => Number(new RegExp(`start-up wait: ${what} (\\d+) ms`).exec(host.readLog())?.[1] ?? NaN);
  const waits = { keyring: waited('keyring read'), sidecar: waited('sidecar start and port') };
  host.cleanup();
  return { navigation: navigationEpoch - started, paint: paintEpoch - started, shell: shellEpoch - started, shellPaint: shellPaintEpoch - started, memory, settled, waits };
}

// Time from process start to a filled dashboard: the first news load has finished with the fixture server's
// headlines on screen. Every feed of every variant keeps its name and category, its address on the fixture server.
const FILLED = `
  await new Promise((resolve) => {
    const check = () => (window.orvaneApp?.state.initialLoadComplete ? resolve() : setTimeout(check, 20));
    check();
  });
  return [performance.timeOrigin + performance.now(), document.querySelectorAll('.news-title, .pf-card').length];`;

function fixtureCatalogueForAllVariants(origin) {
  const catalogue = JSON.parse(readFileSync(join(repoRoot, 'ui/news/feed-catalogue.json'), 'utf8'));
  const slug = (name) => name.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '') || 'feed';
  const out = {};
  for (const [variant, categories] of Object.entries(catalogue)) {
    out[variant] = {};
    for (const [category, feeds] of Object.entries(categories)) {
      out[variant][category] = feeds.map((f) => ({
        ...f,
        url: typeof f.url === 'string' ? (f.url.startsWith('/api/') ? f.url : `${origin}/rss/${slug(f.name)}.xml?items=6&fresh`)
          : Object.fromEntries(Object.keys(f.url).map((lang) => [lang, `${origin}/rss/${slug(f.name)}-${lang}.xml?items=6&fresh`])),
      }));
    }
  }
  return out;
}

async function measureFilled(variant, env) {
  const home = makeHome();
  if (variant !== 'full') {
    // The variant is a stored choice: one start to store it, then the measured start.
    const prep = await startHost({ home, env });
    await prep.control.eval('main', `localStorage.setItem('orvane-variant', ${JSON.stringify(variant)}); return true;`);
    await prep.stop();
  }
  const started = Date.now();
  const host = await startHost({ home, env });
  try {
    const [, paintEpoch] = await evalSlow(host, FIRST_PAINT);
    const [filledEpoch, items] = await evalSlow(host, FILLED, 120000);
    return { paint: paintEpoch - started, filled: filledEpoch - started, items };
  } finally {
    await host.stop();
    host.cleanup();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const floor = [];
const orvane = [];
for (let i = 0; i < runs; i++) {
  floor.push(await measureFloor());
  orvane.push(await measureOrvane());
}
const row = (name, samples) => {
  const paint = median(samples.map((s) => s.paint));
  const navigation = median(samples.map((s) => s.navigation));
  const memory = median(samples.map((s) => s.memory.total));
  const sidecar = median(samples.map((s) => s.memory.sidecar));
  const settled = median(samples.map((s) => s.settled.total));
  const shell = samples[0].shell === undefined ? null : median(samples.map((s) => s.shell));
  const shellPaint = samples[0].shellPaint === undefined ? null : median(samples.map((s) => s.shellPaint));
  console.log(`${name.padEnd(8)} navigation start ${navigation.toFixed(0).padStart(5)} ms   first paint ${paint.toFixed(0).padStart(6)} ms   memory ${memory.toFixed(1).padStart(7)} MiB` +
    (sidecar ? ` (sidecar ${sidecar.toFixed(1)} MiB)` : '') + `   settled ${settled.toFixed(1)} MiB` +
    (shell === null ? '' : `   shell laid out ${shell.toFixed(0)} ms, drawn ${shellPaint.toFixed(0)} ms`));
  return { navigation, paint, memory, sidecar, settled, shellPaint };
};
console.log(`start-up, median of ${runs} runs each (process start to first contentful paint; PSS of the process tree 1 s after it, and for Orvane 1 s after its shell is laid out; settled: ${SETTLED_MS / 1000} s after)`);
const f = row('floor', floor);
const o = row('orvane', orvane);
console.log(`host waits keyring read ${median(orvane.map((s) => s.waits.keyring)).toFixed(0)} ms (before the window)   sidecar start and port ${median(orvane.map((s) => s.waits.sidecar)).toFixed(0)} ms (off the main thread)`);
console.log(`ratio    navigation start ${(o.navigation / f.navigation).toFixed(2)}x   first paint ${(o.paint / f.paint).toFixed(2)}x   memory ${(o.memory / f.memory).toFixed(2)}x` +
  `   memory without the sidecar ${((o.memory - o.sidecar) / f.memory).toFixed(2)}x   settled memory ${(o.settled / f.settled).toFixed(2)}x` +
  `   shell drawn ${(o.shellPaint / f.paint).toFixed(2)}x the floor's first paint`);

if (filledRuns > 0) {
  const fixture = await startFixtureServer();
  const dir = mkdtempSync(join(tmpdir(), 'orvane-startup-bench-'));
  writeFileSync(join(dir, 'catalogue.json'), JSON.stringify(fixtureCatalogueForAllVariants(fixture.origin)));
  const env = { ORVANE_FEED_CATALOGUE: join(dir, 'catalogue.json'), ORVANE_FETCH_ALLOW_ORIGINS: fixture.origin, ORVANE_DIGEST_BUDGET_MS: '5000' };
  try {
    console.log(`filled dashboard, median of ${filledRuns} run(s) per variant (process start to the first news load done, fixture feeds)`);
    for (const variant of ['full', 'tech', 'finance', 'happy']) {
      const samples = [];
      for (let i = 0; i < filledRuns; i++) samples.push(await measureFilled(variant, env));
      const paint = median(samples.map((x) => x.paint));
      const filled = median(samples.map((x) => x.filled));
      console.log(`${variant.padEnd(8)} first paint ${paint.toFixed(0).padStart(6)} ms   filled ${filled.toFixed(0).padStart(6)} ms   (${(filled / f.paint).toFixed(2)}x the floor's first paint; ${samples.at(-1).items} headlines shown)`);
    }
  } finally {
    await fixture.close();
    rmSync(dir, { recursive: true, force: true });
  }
}
