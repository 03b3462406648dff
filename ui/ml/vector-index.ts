// The headline memory's search index: every stored headline's embedding with its norm computed once, and an
// exact top-K by best cosine similarity over up to five query vectors (a bounded min-heap, no full sort).
// Pure: the worker keeps one in memory beside the browser database that persists the same records.

export interface HeadlineRecord {
  id: string;
  text: string;
  embedding: number[];
  pubDate: number;
  ingestedAt: number;
  source: string;
  url: string;
  tags?: string[];
}

export interface SearchHit { text: string; pubDate: number; source: string; score: number }

export const EMBEDDING_DIM = 384;
export const MAX_RECORDS = 5000;
const MAX_QUERIES = 5;

interface Entry { record: HeadlineRecord; vector: Float32Array; norm: number }

const normOf = (v: ArrayLike<number>) => {
  let s = 0;
  for (let i = 0; i < v.length; i++) s += v[i]! * v[i]!;
  return Math.sqrt(s);
};

/** Title as stored: control characters removed, trimmed, at most 200 characters. */
export function sanitizeHeadline(text: string): string {
  // eslint-disable-next-line no-control-regex
  return String(text ?? '').replace(/[\u0000-\u001f\u007f-\u009f]/g, ' ').trim().slice(0, 200);
}

const MASK_52 = (1n << 52n) - 1n;
const FNV_OFFSET = 0xcbf29ce484222325n;
const FNV_PRIME = 0x100000001b3n;

/** 52-bit FNV-1a of [source, url, pubDate, text] in base 36: the same headline always gets the same id. */
export function headlineId(source: string, url: string, pubDate: number, text: string): string {
  const bytes = new TextEncoder().encode(JSON.stringify([source, url || '', pubDate, text]));
  let h = FNV_OFFSET & MASK_52;
  for (const b of bytes) h = ((h ^ BigInt(b)) * FNV_PRIME) & MASK_52;
  return h.toString(36);
}

export class VectorIndex {
  private readonly entries = new Map<string, Entry>();

  get size(): number { return this.entries.size; }

  /** Adds or replaces a record; a vector of the wrong length is refused. */
  upsert(record: HeadlineRecord): boolean {
    if (!Array.isArray(record.embedding) || record.embedding.length !== EMBEDDING_DIM) return false;
    const vector = Float32Array.from(record.embedding);
    this.entries.set(record.id, { record, vector, norm: normOf(vector) });
    return true;
  }

  delete(id: string): void { this.entries.delete(id); }

  clear(): void { this.entries.clear(); }

  /** Ids of the records beyond `limit`, oldest ingested first. */
  overflow(limit = MAX_RECORDS): string[] {
    if (this.entries.size <= limit) return [];
    return [...this.entries.values()]
      .sort((a, b) => a.record.ingestedAt - b.record.ingestedAt)
      .slice(0, this.entries.size - limit)
      .map((e) => e.record.id);
  }

  search(queries: readonly ArrayLike<number>[], topK = 5, minScore = 0.3): SearchHit[] {
    const k = Math.min(20, Math.max(1, Math.floor(topK) || 1));
    const floor = Math.min(1, Math.max(0, Number.isFinite(minScore) ? minScore : 0.3));
    const qs = queries.slice(0, MAX_QUERIES).map((q) => ({ q: Float32Array.from(q), norm: normOf(q) })).filter((x) => x.norm > 0 && x.q.length === EMBEDDING_DIM);
    if (qs.length === 0) return [];
    // Min-heap of the best k (score, entry); the root is the weakest kept.
    const heap: { score: number; entry: Entry }[] = [];
    const up = (i: number) => {
      while (i > 0) {
        const p = (i - 1) >> 1;
        if (heap[p]!.score <= heap[i]!.score) break;
        [heap[p], heap[i]] = [heap[i]!, heap[p]!];
        i = p;
      }
    };
    const down = (i: number) => {
      for (;;) {
        const l = 2 * i + 1, r = l + 1;
        let m = i;
        if (l < heap.length && heap[l]!.score < heap[m]!.score) m = l;
        if (r < heap.length && heap[r]!.score < heap[m]!.score) m = r;
        if (m === i) return;
        [heap[m], heap[i]] = [heap[i]!, heap[m]!];
        i = m;
      }
    };
    for (const entry of this.entries.values()) {
      if (entry.norm === 0) continue;
      let best = -Infinity;
      const v = entry.vector;
      for (const { q, norm } of qs) {
        let dot = 0;
        for (let i = 0; i < EMBEDDING_DIM; i++) dot += v[i]! * q[i]!;
        const score = dot / (norm * entry.norm);
        if (score > best) best = score;
      }
      if (best < floor) continue;
      if (heap.length < k) { heap.push({ score: best, entry }); up(heap.length - 1); }
      else if (best > heap[0]!.score) { heap[0] = { score: best, entry }; down(0); }
    }
    return heap.sort((a, b) => b.score - a.score).map(({ score, entry }) => ({ text: entry.record.text, pubDate: entry.record.pubDate, source: entry.record.source, score }));
  }
}

/** Greedy grouping: each unplaced vector seeds a group and takes every later unplaced one at least `threshold` alike. */
export function semanticCluster(vectors: readonly ArrayLike<number>[], threshold: number): number[][] {
  const norms = vectors.map(normOf);
  const placed = new Uint8Array(vectors.length);
  const groups: number[][] = [];
  for (let i = 0; i < vectors.length; i++) {
    if (placed[i]) continue;
    placed[i] = 1;
    const group = [i];
    for (let j = i + 1; j < vectors.length; j++) {
      if (placed[j] || norms[i] === 0 || norms[j] === 0) continue;
      let dot = 0;
      const a = vectors[i]!, b = vectors[j]!;
      for (let d = 0; d < a.length; d++) dot += a[d]! * b[d]!;
      if (dot / (norms[i]! * norms[j]!) >= threshold) { placed[j] = 1; group.push(j); }
    }
    groups.push(group);
  }
  return groups;
}
