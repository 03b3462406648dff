// Clustering benchmark: the interface's `clusterByJaccard` against a straightforward reference of the same greedy
// algorithm (kept only here), on 500, 2,000 and 10,000 generated headlines. Checks that both give identical
// stories and prints both times and the ratio. Run: node bench/clustering.bench.mjs
import { loadTsModule } from './load-ts.mjs';

const { clusterByJaccard, titleWords, aggregateThreat, classifyByKeywords, tierOfItem } = await loadTsModule(`
  export { clusterByJaccard, titleWords } from './ui/news/clustering.ts';
  export { aggregateThreat, classifyByKeywords } from './ui/news/threat-classifier.ts';
  export { tierOfItem } from './ui/news/source-tables.ts';
`);

// --- seeded headline generator: repeated events in varied wordings plus one-off headlines --------------------
function rng(seed) {
  let s = seed >>> 0;
  return () => { s = (s + 0x6d2b79f5) >>> 0; let t = s; t = Math.imul(t ^ (t >>> 15), t | 1); t ^= t + Math.imul(t ^ (t >>> 7), t | 61); return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };
}
const PLACES = ['Iran', 'Israel', 'Gaza', 'Ukraine', 'Russia', 'China', 'Taiwan', 'Sudan', 'Yemen', 'Syria', 'Lebanon', 'India', 'Pakistan', 'Mexico', 'Brazil', 'Nigeria', 'Kenya', 'Japan', 'Korea', 'France', 'Germany', 'Poland', 'Turkey', 'Egypt', 'Venezuela'];
const ACTORS = ['troops', 'rebels', 'officials', 'ministers', 'protesters', 'police', 'drones', 'militants', 'navy', 'regulators', 'investors', 'voters'];
const VERBS = ['launch', 'halt', 'expand', 'resume', 'condemn', 'announce', 'reject', 'approve', 'block', 'target', 'seize', 'probe'];
const OBJECTS = ['missile strikes', 'border crossing', 'oil exports', 'ceasefire talks', 'election results', 'bank rescue', 'grain deal', 'port blockade', 'power grid', 'aid convoy', 'trade tariffs', 'nuclear site', 'chip exports', 'refugee camp', 'gas pipeline'];
const EXTRAS = ['amid tensions', 'after overnight raid', 'as markets slide', 'despite warnings', 'in surprise move', 'officials confirm', 'report says', 'sources say', 'for second day', 'near capital', 'under pressure', 'ahead of summit'];
const SOURCES = ['Reuters', 'AP News', 'BBC World', 'Guardian World', 'CNN World', 'Al Jazeera', 'France 24', 'DW News', 'Hacker News', 'Nobody Gazette', 'The Diplomat', 'CNBC'];
const pick = (r, list) => list[Math.floor(r() * list.length)];

const SYLLABLES = ['ka', 'lo', 'mir', 'va', 'tes', 'ru', 'dan', 'el', 'os', 'zi', 'bar', 'nu', 'qu', 'shi', 'ren', 'gol', 'pa', 'fi'];
// Real headlines name people, towns and firms: a long tail of rare words beside a few very common ones.
const properName = (r) => { const n = 2 + Math.floor(r() * 2); let w = ''; for (let k = 0; k < n; k++) w += pick(r, SYLLABLES); return w[0].toUpperCase() + w.slice(1); };

function generateHeadlines(count, seed = 42) {
  const r = rng(seed);
  const events = Array.from({ length: Math.max(20, Math.floor(count / 6)) }, () => ({
    place: pick(r, PLACES), actor: pick(r, ACTORS), verb: pick(r, VERBS), object: pick(r, OBJECTS), extra: pick(r, EXTRAS),
    name: properName(r), number: String(2 + Math.floor(r() * 300)),
  }));
  const t0 = Date.UTC(2026, 0, 1);
  const items = [];
  for (let i = 0; i < count; i++) {
    let title;
    if (r() < 0.7) {
      const e = pick(r, events);
      const forms = [
        `${e.place} ${e.actor} ${e.verb} ${e.object} in ${e.name}`,
        `${e.name}: ${e.place} ${e.actor} ${e.verb} ${e.object} ${e.extra}`,
        `${e.actor} in ${e.place}'s ${e.name} ${e.verb} ${e.object}, ${e.extra}`,
        `${e.number} ${e.actor} ${e.verb} ${e.object} near ${e.name}, ${e.place}`,
        `Breaking: ${e.place} ${e.object} as ${e.name} ${e.actor} ${e.verb}`,
      ];
      title = pick(r, forms);
    } else {
      title = `${pick(r, PLACES)} ${pick(r, ACTORS)} ${pick(r, VERBS)} ${pick(r, OBJECTS)} ${pick(r, EXTRAS)} in ${properName(r)}`;
    }
    const source = pick(r, SOURCES);
    const threat = classifyByKeywords(title, 'full');
    items.push({
      source, title, link: `https://example.test/${i}`, pubDate: new Date(t0 + Math.floor(r() * 86_400_000)),
      isAlert: threat.level === 'critical' || threat.level === 'high', threat,
      ...(r() < 0.3 ? { lat: Math.floor(r() * 5), lon: Math.floor(r() * 5) } : {}),
    });
  }
  return items;
}

// --- the reference: the algorithm exactly as described, with Sets and a word index ---------------------------
function referenceCluster(items, tierOf) {
  const tiers = items.map(tierOf);
  const sets = items.map((it) => titleWords(it.title));
  const index = new Map();
  sets.forEach((set, pos) => { for (const w of set) { if (!index.has(w)) index.set(w, []); index.get(w).push(pos); } });
  const jaccard = (a, b) => {
    if (a.size === 0 && b.size === 0) return 0;
    let inter = 0;
    for (const w of a) if (b.has(w)) inter++;
    return inter / (a.size + b.size - inter);
  };
  const placed = new Set();
  const groups = [];
  for (let i = 0; i < items.length; i++) {
    if (placed.has(i)) continue;
    placed.add(i);
    const group = [i];
    const candidates = new Set();
    for (const w of sets[i]) for (const j of index.get(w)) if (j > i) candidates.add(j);
    for (const j of [...candidates].sort((a, b) => a - b)) {
      if (!placed.has(j) && jaccard(sets[i], sets[j]) >= 0.5) { placed.add(j); group.push(j); }
    }
    groups.push(group);
  }
  const stories = groups.map((group) => {
    const members = group.map((k) => ({ item: items[k], tier: tiers[k] }));
    const ordered = [...members].sort((a, b) => a.tier - b.tier || b.item.pubDate - a.item.pubDate);
    const times = members.map((m) => m.item.pubDate.getTime());
    const first = Math.min(...times), last = Math.max(...times);
    const earliest = members.find((m) => m.item.pubDate.getTime() === first).item;
    const counts = new Map();
    for (const { item } of members) {
      if (typeof item.lat === 'number' && typeof item.lon === 'number') {
        const key = `${item.lat},${item.lon}`;
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
    }
    let bestKey = null, best = 0;
    for (const [key, n] of counts) if (n > best) { best = n; bestKey = key; }
    const lead = ordered[0].item;
    const tierByItem = new Map(members.map((m) => [m.item, m.tier]));
    const story = {
      id: `${first}-${earliest.title.slice(0, 20).replace(/\W/g, '')}`,
      primaryTitle: lead.title, primarySource: lead.source, primaryLink: lead.link,
      sourceCount: members.length,
      topSources: ordered.slice(0, 3).map((m) => ({ name: m.item.source, tier: m.tier, url: m.item.link })),
      allItems: members.map((m) => m.item),
      firstSeen: new Date(first), lastUpdated: new Date(last),
      isAlert: members.some((m) => m.item.isAlert),
      threat: aggregateThreat(members.map((m) => m.item), (it) => tierByItem.get(it)),
    };
    const monitor = members.find((m) => m.item.monitorColor);
    if (monitor) story.monitorColor = monitor.item.monitorColor;
    if (bestKey) { const [lat, lon] = bestKey.split(',').map(Number); story.lat = lat; story.lon = lon; }
    if (lead.lang) story.lang = lead.lang;
    return story;
  });
  return stories.sort((a, b) => b.lastUpdated - a.lastUpdated);
}

// Median of the runs: the machine is shared, and a median shrugs off the runs another process interrupted.
function timeIt(fn, minMs = 300, minRuns = 5) {
  fn(); // warm-up
  const times = [];
  let total = 0, result;
  while (total < minMs || times.length < minRuns) {
    const t = performance.now();
    result = fn();
    const ms = performance.now() - t;
    times.push(ms);
    total += ms;
  }
  times.sort((a, b) => a - b);
  return { ms: times[Math.floor(times.length / 2)], result };
}

let failed = false;
console.log('headlines  stories  reference ms  clusterByJaccard ms  ratio');
for (const size of [500, 2000, 10000]) {
  const items = generateHeadlines(size);
  const ref = timeIt(() => referenceCluster(items, tierOfItem), size >= 10000 ? 1 : 300, size >= 10000 ? 3 : 5);
  const ours = timeIt(() => clusterByJaccard(items, tierOfItem));
  const same = JSON.stringify(ref.result) === JSON.stringify(ours.result);
  const ratio = ref.ms / ours.ms;
  console.log(`${String(size).padStart(9)}  ${String(ours.result.length).padStart(7)}  ${ref.ms.toFixed(1).padStart(12)}  ${ours.ms.toFixed(1).padStart(19)}  ${ratio.toFixed(1).padStart(5)}x${same ? '' : '  OUTPUT DIFFERS'}`);
  if (!same) failed = true;
  if (size === 10000 && ratio < 10) { console.log('FAIL: less than 10x faster than the reference at 10,000 headlines'); failed = true; }
}

// Classification cost per headline, against the floor of lower-casing the same headline.
const titles = generateHeadlines(10000, 7).map((i) => i.title);
const floor = timeIt(() => { let n = 0; for (const t of titles) n += t.toLowerCase().length; return n; });
const classify = timeIt(() => { let n = 0; for (const t of titles) n += classifyByKeywords(t, 'full').confidence; return n; });
const perHeadlineUs = (classify.ms * 1000) / titles.length;
console.log(`classifyByKeywords: ${perHeadlineUs.toFixed(2)} µs per headline (${(classify.ms / floor.ms).toFixed(0)}x the cost of lower-casing it)`);
process.exitCode = failed ? 1 : 0;
