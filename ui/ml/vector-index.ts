// The headline memory's search index: every stored headline's embedding, normalised once when stored, and an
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
  // Rows of unit vectors in one contiguous array (row i at i * EMBEDDING_DIM): a score is one dot product over
  // adjacent memory, and a record's norm is computed once, when it is stored.
  private matrix = new Float64Array(EMBEDDING_DIM * 256);
  private records: HeadlineRecord[] = [];
  private readonly rowOf = new Map<string, number>();

  get size(): number { return this.records.length; }

  /** Adds or replaces a record; a vector of the wrong length is refused. */
  upsert(record: HeadlineRecord): boolean {
    if (!Array.isArray(record.embedding) || record.embedding.length !== EMBEDDING_DIM) return false;
    let row = this.rowOf.get(record.id);
    if (row === undefined) {
      row = this.records.length;
      if ((row + 1) * EMBEDDING_DIM > this.matrix.length) {
        const grown = new Float64Array(this.matrix.length * 2);
        grown.set(this.matrix);
        this.matrix = grown;
      }
      this.rowOf.set(record.id, row);
      this.records.push(record);
    } else {
      this.records[row] = record;
    }
    const norm = normOf(record.embedding);
    const base = row * EMBEDDING_DIM;
    for (let d = 0; d < EMBEDDING_DIM; d++) this.matrix[base + d] = norm > 0 ? record.embedding[d]! / norm : 0;
    return true;
  }

  delete(id: string): void {
    const row = this.rowOf.get(id);
    if (row === undefined) return;
    const last = this.records.length - 1;
    if (row !== last) {
      // The last row moves into the hole.
      this.matrix.copyWithin(row * EMBEDDING_DIM, last * EMBEDDING_DIM, (last + 1) * EMBEDDING_DIM);
      this.records[row] = this.records[last]!;
      this.rowOf.set(this.records[row]!.id, row);
    }
    this.records.pop();
    this.rowOf.delete(id);
  }

  clear(): void {
    this.records = [];
    this.rowOf.clear();
  }

  /** Ids of the records beyond `limit`, oldest ingested first. */
  overflow(limit = MAX_RECORDS): string[] {
    if (this.records.length <= limit) return [];
    return [...this.records]
      .sort((a, b) => a.ingestedAt - b.ingestedAt)
      .slice(0, this.records.length - limit)
      .map((r) => r.id);
  }

  search(queries: readonly ArrayLike<number>[], topK = 5, minScore = 0.3): SearchHit[] {
    const k = Math.min(20, Math.max(1, Math.floor(topK) || 1));
    const floor = Math.min(1, Math.max(0, Number.isFinite(minScore) ? minScore : 0.3));
    const units = queries.slice(0, MAX_QUERIES)
      .filter((q) => q.length === EMBEDDING_DIM && normOf(q) > 0)
      .map((q) => { const n = normOf(q); return Float64Array.from(q, (x) => x / n); });
    const n = this.records.length;
    if (units.length === 0 || n === 0) return [];
    // Best cosine of each row over the queries.
    const best = new Float64Array(n).fill(-Infinity);
    const m = this.matrix;
    for (const q of units) {
      for (let row = 0, base = 0; row < n; row++, base += EMBEDDING_DIM) {
        let dot = 0;
        for (let d = 0; d < EMBEDDING_DIM; d++) dot += m[base + d]! * q[d]!;
        if (dot > best[row]!) best[row] = dot;
      }
    }
    // Min-heap of the best k rows; the root is the weakest kept.
    const heap: number[] = [];
    const less = (a: number, b: number) => best[a]! < best[b]!;
    const swap = (i: number, j: number) => { const t = heap[i]!; heap[i] = heap[j]!; heap[j] = t; };
    for (let row = 0; row < n; row++) {
      const score = best[row]!;
      if (score < floor) continue;
      if (heap.length < k) {
        heap.push(row);
        for (let i = heap.length - 1; i > 0;) { const p = (i - 1) >> 1; if (!less(heap[i]!, heap[p]!)) break; swap(i, p); i = p; }
      } else if (score > best[heap[0]!]!) {
        heap[0] = row;
        for (let i = 0; ;) {
          const l = 2 * i + 1, r = l + 1;
          let s = i;
          if (l < heap.length && less(heap[l]!, heap[s]!)) s = l;
          if (r < heap.length && less(heap[r]!, heap[s]!)) s = r;
          if (s === i) break;
          swap(i, s);
          i = s;
        }
      }
    }
    return heap.sort((a, b) => best[b]! - best[a]!).map((row) => {
      const r = this.records[row]!;
      return { text: r.text, pubDate: r.pubDate, source: r.source, score: best[row]! };
    });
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
