// Headline memory and trending benchmarks.
// 1. Vector search over 1,000, 5,000 and 20,000 stored headlines (384-dimension vectors, 3 queries, top 5)
//    through the index (norms cached at insert, bounded heap) beside the floor of a straightforward scan that
//    computes every norm per query and sorts all scores; both must return the same top 5.
// 2. Trending ingestion per thousand new headlines (counting, pruning, baselines, spike detection) beside the
//    floor of only extracting the terms of the same titles.
// Run: node bench/ml-trending.bench.mjs
import { loadTsModule } from './load-ts.mjs';

const { VectorIndex, EMBEDDING_DIM, TrendingKeywords, extractTerms, DEFAULT_TRENDING_CONFIG } = await loadTsModule(`
export { VectorIndex, EMBEDDING_DIM } from './ui/ml/vector-index';
export { TrendingKeywords } from './ui/analysis/trending-keywords';
export { extractTerms } from './ui/analysis/trending-words';
export { DEFAULT_TRENDING_CONFIG } from './ui/analysis/trending-config';
`);

// mulberry32: no repeating vectors, so the top 5 has no ties
let seed = 11;
const rand = () => {
  seed = (seed + 0x6d2b79f5) | 0;
  let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296 - 0.5;
};
const vector = () => Array.from({ length: EMBEDDING_DIM }, rand);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
// Samples alternate between the two contenders, so a change in machine load hits both alike.
function timePair(a, b, repeats) {
  a(); b(); // warm-up, not counted
  const sa = [], sb = [];
  for (let r = 0; r < repeats; r++) {
    let t0 = performance.now(); a(); sa.push(performance.now() - t0);
    t0 = performance.now(); b(); sb.push(performance.now() - t0);
  }
  return [median(sa), median(sb)];
}

function straightforward(records, queries, k) {
  const norm = (v) => Math.sqrt(v.reduce((s, x) => s + x * x, 0));
  return records
    .map((r) => ({ text: r.text, score: Math.max(...queries.map((q) => r.embedding.reduce((s, x, i) => s + x * q[i], 0) / (norm(q) * norm(r.embedding)))) }))
    .sort((a, b) => b.score - a.score)
    .slice(0, k);
}

console.log('vector search, 3 queries, top 5');
for (const n of [1000, 5000, 20000]) {
  const records = Array.from({ length: n }, (_, i) => ({ id: String(i), text: `h${i}`, embedding: vector(), pubDate: i, ingestedAt: i, source: 's', url: '' }));
  const index = new VectorIndex();
  for (const r of records) index.upsert(r);
  const queries = [vector(), vector(), vector()];
  const fast = index.search(queries, 5, -1).map((h) => h.text).join();
  const slow = straightforward(records, queries, 5).map((h) => h.text).join();
  if (fast !== slow) throw new Error(`top 5 differs at ${n}: ${fast} vs ${slow}`);
  const repeats = n >= 20000 ? 7 : 15;
  const [indexMs, scanMs] = timePair(() => index.search(queries, 5, -1), () => straightforward(records, queries, 5), repeats);
  console.log(`  ${String(n).padStart(6)} headlines: index ${indexMs.toFixed(2)} ms, straightforward scan (floor) ${scanMs.toFixed(2)} ms, ratio ${(indexMs / scanMs).toFixed(3)}`);
}

const WORDS = ['Kyiv', 'Gaza', 'tariffs', 'drone', 'strike', 'port', 'election', 'Tehran', 'grain', 'ceasefire', 'summit', 'shipping', 'Taiwan', 'refinery', 'blackout', 'protest', 'NATO', 'missile', 'border', 'talks'];
const SOURCES = ['Wire', 'Daily', 'Herald', 'Courier', 'Gazette'];
const title = (i) => `${WORDS[i % 20]} ${WORDS[(i * 7) % 20]} ${WORDS[(i * 13) % 20]} update number ${i}`;
const BATCH = 1000;
const batches = 5;
const start = Date.UTC(2026, 0, 1);
let clock = start;
const tracker = new TrendingKeywords({ now: () => clock, config: () => ({ ...DEFAULT_TRENDING_CONFIG, autoSummarize: false }), random: () => 0.5 });
const ingestSamples = [];
const floorSamples = [];
for (let b = 0; b < batches; b++) {
  const headlines = Array.from({ length: BATCH }, (_, i) => ({ title: title(b * BATCH + i), source: SOURCES[i % 5], link: `https://e.example/${b}/${i}`, pubDate: new Date(clock - (i % 120) * 60_000) }));
  let t0 = performance.now();
  for (const h of headlines) extractTerms(h.title);
  floorSamples.push(performance.now() - t0);
  t0 = performance.now();
  tracker.ingest(headlines);
  ingestSamples.push(performance.now() - t0);
  await tracker.idle();
  tracker.drainSignals();
  clock += 10 * 60_000;
}
const ingestMs = median(ingestSamples);
const floorMs = median(floorSamples);
console.log(`trending ingest: ${ingestMs.toFixed(2)} ms per ${BATCH} headlines (${tracker.termCount} terms tracked), term extraction alone (floor) ${floorMs.toFixed(2)} ms, ratio ${(ingestMs / floorMs).toFixed(2)}`);
