// Search palette benchmark: typing queries letter by letter over 5,000 registered items (news, markets,
// predictions, countries), timed per keystroke through the palette's own index, beside the floor of a
// straightforward scan that lower-cases and tests every item on every keystroke. Both must give exactly the
// same results, checked on every keystroke before timing.
// Run: node bench/search.bench.mjs
import { loadTsModule } from './load-ts.mjs';

const { SearchIndex, itemScore, pickResults } = await loadTsModule(`
export { SearchIndex, itemScore, pickResults } from './ui/search/search-index';
`);

const WORDS = ['iran', 'oil', 'talks', 'china', 'tariffs', 'market', 'rally', 'bank', 'rates', 'ukraine', 'drone', 'strike', 'election', 'gold', 'yields', 'crypto', 'bitcoin', 'ceasefire', 'summit', 'grain', 'shipping', 'red sea', 'opec', 'inflation'];
const TYPES = [['news', 3000], ['market', 800], ['prediction', 900], ['country', 300]];
let seed = 7;
const rand = (n) => { seed = (seed * 1103515245 + 12345) % 2 ** 31; return seed % n; };
const phrase = (n) => Array.from({ length: n }, () => WORDS[rand(WORDS.length)]).join(' ');
const sources = TYPES.map(([type, n]) => [type, Array.from({ length: n }, (_, i) => ({ id: `${type}-${i}`, title: phrase(6), subtitle: phrase(2) }))]);

const QUERIES = ['iran oil', 'ceasefire talks', 'gold', 'red sea shipping', 'opec'];
const keystrokes = QUERIES.flatMap((q) => Array.from({ length: q.length }, (_, i) => q.slice(0, i + 1).trim().toLowerCase()).filter(Boolean));

function straightforward(q) {
  const byType = new Map();
  for (const [type, items] of sources) {
    byType.set(type, items.map((item) => ({ item, score: itemScore(item.title.toLowerCase(), (item.subtitle ?? '').toLowerCase(), q) })).filter((m) => m.score > 0));
  }
  return pickResults(byType);
}

const index = new SearchIndex();
for (const [type, items] of sources) index.registerSource(type, items);
const key = (results) => results.map((r) => `${r.type}/${r.item.id}/${r.score}`).join(',');
for (const q of keystrokes) {
  if (key(index.search(q)) !== key(straightforward(q))) throw new Error(`results differ for "${q}"`);
}

const REPEATS = 7;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
function perKeystroke(run) {
  const samples = [];
  for (let r = 0; r < REPEATS; r++) {
    const start = performance.now();
    for (const q of keystrokes) run(q);
    samples.push(((performance.now() - start) / keystrokes.length) * 1000);
  }
  return median(samples);
}
const indexUs = perKeystroke((q) => index.search(q));
const scanUs = perKeystroke(straightforward);
const items = sources.reduce((n, [, list]) => n + list.length, 0);
console.log(`${items} items, ${keystrokes.length} keystrokes, identical results on every keystroke`);
console.log(`palette index: ${indexUs.toFixed(0)} µs per keystroke`);
console.log(`straightforward scan (floor): ${scanUs.toFixed(0)} µs per keystroke`);
console.log(`ratio index / scan: ${(indexUs / scanUs).toFixed(2)}`);
