// Greedy single-pass grouping of headlines into stories by title-word Jaccard similarity (threshold 0.5, always
// against the seed). Pure: runs in the analysis worker, in tests and in the benchmark unchanged.
//
// Speed: words are interned and each title becomes a sorted array of word ranks (rarest first). Two titles can
// reach the threshold only if they share a word within both their rarest ⌊size/2⌋+1 words (prefix filtering)
// at positions that leave room for enough overlap after it (positional filtering); the exact test
// 3·|A∩B| ≥ |A|+|B| is integer arithmetic, so the result is identical to the plain algorithm.
import { aggregateThreat } from './threat-classifier';
import { toMillis, type ClusteredEvent, type NewsItem, type StoryVelocity } from './types';

export const SIMILARITY_THRESHOLD = 0.5;

export const STOP_WORDS: ReadonlySet<string> = new Set(
  ('the a an and or but in on at to for of with by from as is was are were been be have has had do does did will '
  + 'would could should may might must shall can need it its this that these those i you he she we they what which '
  + 'who whom how when where why all each every both few more most other some such no not only same so than too '
  + 'very just also now new says said after').split(' '),
);

/** Title words: lower-case, a-z/0-9 only, longer than 2 characters, no stop words. */
export function titleWords(title: string): Set<string> {
  // Same as replacing every other character by a blank and splitting on blanks, without the regex passes.
  const text = String(title ?? '').toLowerCase();
  const words = new Set<string>();
  let from = -1;
  for (let k = 0; k <= text.length; k++) {
    const c = k < text.length ? text.charCodeAt(k) : 32;
    const wordChar = (c >= 97 && c <= 122) || (c >= 48 && c <= 57);
    if (wordChar) { if (from < 0) from = k; continue; }
    if (from >= 0 && k - from > 2) {
      const w = text.slice(from, k);
      if (!STOP_WORDS.has(w)) words.add(w);
    }
    from = -1;
  }
  return words;
}

export type TierLookup = (item: NewsItem) => number;

/** Groups headline positions into stories; each group is seed first, then ascending input order. */
export function groupByJaccard(titles: readonly string[]): number[][] {
  const n = titles.length;
  const wordIds = new Map<string, number>();
  const raw: number[][] = new Array(n);
  const df: number[] = [];
  for (let i = 0; i < n; i++) {
    const ids: number[] = [];
    for (const w of titleWords(titles[i]!)) {
      let id = wordIds.get(w);
      if (id === undefined) { id = df.length; wordIds.set(w, id); df.push(0); }
      ids.push(id);
      df[id]!++;
    }
    raw[i] = ids;
  }
  // One global order, rarest word first: every title is a sorted array of word ranks.
  const byRarity = df.map((_, id) => id).sort((a, b) => df[a]! - df[b]! || a - b);
  const rank = new Int32Array(df.length);
  byRarity.forEach((id, r) => { rank[id] = r; });
  const sets: Int32Array[] = raw.map((ids) => Int32Array.from(ids, (id) => rank[id]!).sort());
  // Two sets at Jaccard >= 0.5 share |A∩B| >= max(|A|,|B|)/2 words, so their first common word in this order
  // lies within the first ⌊size/2⌋+1 words of both: only those prefixes need indexing and probing.
  const prefixLength = (size: number) => (size === 0 ? 0 : (size >> 1) + 1);
  const start = new Int32Array(df.length + 1);
  for (const set of sets) for (let k = 0; k < prefixLength(set.length); k++) start[set[k]! + 1]!++;
  for (let w = 0; w < df.length; w++) start[w + 1]! += start[w]!;
  const postings = new Int32Array(start[df.length]!);
  const postingPos = new Int32Array(start[df.length]!); // where the word stands in that title's set
  const fill = start.slice(0, df.length);
  for (let i = 0; i < n; i++) {
    const set = sets[i]!;
    for (let k = 0; k < prefixLength(set.length); k++) { postingPos[fill[set[k]!]!] = k; postings[fill[set[k]!]!++] = i; }
  }
  // Per-word live range: seeds only grow, so earlier positions never matter again, and placed headlines are
  // dropped from a list the next time it is read.
  const cursor = start.slice(0, df.length);
  const end = start.slice(1);

  const placed = new Uint8Array(n);
  const stamp = new Int32Array(n).fill(-1);
  const groups: number[][] = [];

  for (let i = 0; i < n; i++) {
    if (placed[i]) continue;
    placed[i] = 1;
    const group = [i];
    const seed = sets[i]!;
    const sizeA = seed.length;
    const candidates: number[] = [];
    for (let pa = 0; pa < prefixLength(sizeA); pa++) {
      const w = seed[pa]!;
      let p = cursor[w]!;
      const stop = end[w]!;
      while (p < stop && postings[p]! <= i) p++;
      cursor[w] = p;
      let write = p;
      for (; p < stop; p++) {
        const j = postings[p]!;
        if (placed[j]) continue;
        const pb = postingPos[p]!;
        postingPos[write] = pb;
        postings[write++] = j;
        if (stamp[j] === i) continue;
        stamp[j] = i;
        // The first meeting is at the pair's first common word (or the pair cannot qualify, see above), so
        // the overlap is 1 plus the overlap of what follows it in both sets.
        const other = sets[j]!;
        const sizeB = other.length;
        const need = Math.ceil((sizeA + sizeB) / 3);
        if (1 + Math.min(sizeA - pa - 1, sizeB - pb - 1) < need) continue;
        if (overlapReaches(seed, other, pa + 1, pb + 1, need - 1)) candidates.push(j);
      }
      end[w] = write;
    }
    candidates.sort((a, b) => a - b);
    for (const j of candidates) { placed[j] = 1; group.push(j); }
    groups.push(group);
  }
  return groups;
}

/** Whether a[i..] and b[j..] (sorted) share at least `need` values; stops as soon as the answer is known. */
function overlapReaches(a: Int32Array, b: Int32Array, i: number, j: number, need: number): boolean {
  let count = 0;
  while (i < a.length && j < b.length) {
    if (count >= need) return true;
    if (count + Math.min(a.length - i, b.length - j) < need) return false;
    const x = a[i]!, y = b[j]!;
    if (x === y) { count++; i++; j++; } else if (x < y) i++; else j++;
  }
  return count >= need;
}

const timeOf = (item: NewsItem) => { const t = toMillis(item.pubDate); return Number.isFinite(t) ? t : 0; };

/** Builds one story from its headlines (seed first, then input order) and their tiers. */
export function buildStory(items: NewsItem[], tiers: number[]): ClusteredEvent {
  const times = items.map(timeOf);
  const order = items.map((_, k) => k).sort((a, b) => tiers[a]! - tiers[b]! || times[b]! - times[a]! || a - b);
  const lead = items[order[0]!]!;
  let earliest = 0, latest = 0;
  for (let k = 1; k < items.length; k++) {
    if (times[k]! < times[earliest]!) earliest = k;
    if (times[k]! > times[latest]!) latest = k;
  }
  // Items are in input order (the seed has the lowest position), so the strict test keeps the first of equals.
  const earliestItem = items[earliest]!;
  const locations = new Map<string, { lat: number; lon: number; count: number }>();
  for (const item of items) {
    if (typeof item.lat !== 'number' || typeof item.lon !== 'number') continue;
    const key = `${item.lat},${item.lon}`;
    const entry = locations.get(key) ?? { lat: item.lat, lon: item.lon, count: 0 };
    entry.count++;
    locations.set(key, entry);
  }
  let place: { lat: number; lon: number; count: number } | undefined;
  for (const entry of locations.values()) if (!place || entry.count > place.count) place = entry;
  const tierByItem = new Map(items.map((item, k) => [item, tiers[k]!]));
  const story: ClusteredEvent = {
    id: `${timeOf(earliestItem)}-${String(earliestItem.title ?? '').slice(0, 20).replace(/\W/g, '')}`,
    primaryTitle: lead.title,
    primarySource: lead.source,
    primaryLink: lead.link,
    sourceCount: items.length,
    topSources: order.slice(0, 3).map((k) => ({ name: items[k]!.source, tier: tiers[k]!, url: items[k]!.link })),
    allItems: items,
    firstSeen: new Date(times[earliest]!),
    lastUpdated: new Date(times[latest]!),
    isAlert: items.some((item) => item.isAlert),
    threat: aggregateThreat(items, (item) => tierByItem.get(item)),
  };
  const monitorColor = items.find((item) => item.monitorColor)?.monitorColor;
  if (monitorColor) story.monitorColor = monitorColor;
  if (place) { story.lat = place.lat; story.lon = place.lon; }
  if (lead.lang) story.lang = lead.lang;
  return story;
}

/** Jaccard stories of the headlines, newest `lastUpdated` first. */
export function clusterByJaccard(items: readonly NewsItem[], tierOf: TierLookup): ClusteredEvent[] {
  const tiers = items.map(tierOf);
  const stories = groupByJaccard(items.map((item) => item.title)).map((group) =>
    buildStory(group.map((k) => items[k]!), group.map((k) => tiers[k]!)));
  // Stable sort keeps the grouping order for equal times.
  return stories.sort((a, b) => b.lastUpdated.getTime() - a.lastUpdated.getTime());
}

const NEGATIVE = new Set(('war attack killed death dead crisis crash collapse threat danger escalate escalation conflict '
  + 'strike bomb explosion casualties disaster emergency catastrophe fail failure reject rejected sanctions invasion '
  + 'missile nuclear terror terrorist hostage assassination coup protest riot warns warning fears concern worried '
  + 'plunge plummet surge flee evacuate shutdown layoff layoffs cuts slump recession').split(' '));
const POSITIVE = new Set(('peace deal agreement breakthrough success win gains recovery growth rise surge boost rally '
  + 'soar jump ceasefire treaty alliance partnership cooperation progress release released freed rescue saved '
  + 'approved passes record milestone historic landmark celebrates victory').split(' '));

export function lexiconSentiment(text: string): { sentiment: StoryVelocity['sentiment']; sentimentScore: number } {
  let score = 0;
  for (const w of text.toLowerCase().split(/\W+/)) {
    if (NEGATIVE.has(w)) score--;
    if (POSITIVE.has(w)) score++;
  }
  return { sentiment: score < -1 ? 'negative' : score > 1 ? 'positive' : 'neutral', sentimentScore: score };
}

/**
 * The distinct feeds of a story, lead source first, then its top sources, then the rest in story order.
 * `sourceCount` counts headlines, and one feed often gives several headlines of one story.
 */
export function distinctStorySources(story: Pick<ClusteredEvent, 'primarySource' | 'topSources' | 'allItems'>): string[] {
  const names = new Set<string>([story.primarySource]);
  for (const s of story.topSources) names.add(s.name);
  for (const item of story.allItems) names.add(item.source);
  return [...names];
}

/** Sources per hour (span at least 15 minutes), trend around the midpoint and lexicon sentiment of a story. */
export function computeVelocity(story: ClusteredEvent): StoryVelocity {
  const items = story.allItems;
  if (items.length <= 1) {
    return { sourcesPerHour: 0, level: 'normal', trend: 'stable', ...lexiconSentiment(story.primaryTitle) };
  }
  const first = toMillis(story.firstSeen), last = toMillis(story.lastUpdated);
  const span = last - first;
  const rate = items.length / Math.max(span / 3_600_000, 0.25);
  const midpoint = first + span / 2;
  const later = items.filter((item) => timeOf(item) > midpoint).length;
  const earlier = items.length - later;
  return {
    sourcesPerHour: Math.round(rate * 10) / 10,
    level: rate >= 6 ? 'spike' : rate >= 3 ? 'elevated' : 'normal',
    trend: later > 1.5 * earlier ? 'rising' : earlier > 1.5 * later ? 'falling' : 'stable',
    ...lexiconSentiment(items.map((item) => item.title).join(' ')),
  };
}
