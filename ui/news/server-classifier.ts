// Server classification of a few headlines through "/api/intelligence/v1/classify-event": a rate limiter, a
// paced queue (one request at a time, 2.0–2.3 s apart) that pauses on 401 / 429 / 5xx, and a 30-minute memory
// of answers by normalised title. Never blocks or fails ingestion.
import { EVENT_CATEGORIES, THREAT_LEVELS, type ThreatLevel } from './threat-tables';
import type { ThreatClassification } from './threat-classifier';

export interface ClassifyAnswer { classification?: { category?: string; subcategory?: string; confidence?: number } }
/** Sends one title; a failure carries the HTTP status as `statusCode` (or `status`). */
export type ClassifyTransport = (title: string) => Promise<ClassifyAnswer>;

export const QUEUE_LIMIT = 100;
export const BATCH_SIZE = 20;
export const DEDUP_MS = 1_800_000;
const WINDOW_MS = 60_000;
const MIN_SPACING_MS = 2000;
const FLUSH_DELAY_MS = 500;

export const normalizeTitle = (title: string) => String(title ?? '').trim().toLowerCase().replace(/\s+/g, ' ');

interface Job { title: string; attempts: number; done(result: ThreatClassification | null): void }

export interface ServerClassifierOptions {
  transport: ClassifyTransport;
  now?: () => number;
  sleep?: (ms: number) => Promise<void>;
  random?: () => number;
  setTimer?: (fn: () => void, ms: number) => unknown;
}

/** Turns an answer into a classification: a level name from `subcategory`, else `category`; otherwise nothing. */
export function readClassifyAnswer(answer: ClassifyAnswer | null | undefined): ThreatClassification | null {
  const c = answer?.classification;
  if (!c) return null;
  const asLevel = (v: unknown) => (typeof v === 'string' && (THREAT_LEVELS as readonly string[]).includes(v.toLowerCase()) ? v.toLowerCase() as ThreatLevel : null);
  const level = asLevel(c.subcategory) ?? asLevel(c.category);
  if (!level) return null;
  // The category must be one the interface knows (styles and filters key on it); a level word or anything
  // else becomes "general". Confidence is kept within 0..1.
  const category = typeof c.category === 'string' && EVENT_CATEGORIES.has(c.category.toLowerCase()) ? c.category.toLowerCase() : 'general';
  const raw = typeof c.confidence === 'number' && Number.isFinite(c.confidence) && c.confidence !== 0 ? c.confidence : 0.9;
  return { level, category, confidence: Math.min(1, Math.max(0, raw)), source: 'llm' };
}

export class ServerClassifier {
  private readonly queue: Job[] = [];
  private paused = false;
  private running = false;
  private flushTimer: unknown = null;
  private lastRequestAt = 0;
  private sendTimes: number[] = [];
  private readonly sentTitles = new Map<string, number>();
  private readonly answers = new Map<string, { at: number; result: ThreatClassification }>();
  private readonly now: () => number;
  private readonly sleep: (ms: number) => Promise<void>;
  private readonly random: () => number;
  private readonly setTimer: (fn: () => void, ms: number) => unknown;

  constructor(private readonly options: ServerClassifierOptions, private readonly variant = 'full') {
    this.now = options.now ?? (() => Date.now());
    this.sleep = options.sleep ?? ((ms) => new Promise((r) => setTimeout(r, ms)));
    this.random = options.random ?? Math.random;
    this.setTimer = options.setTimer ?? ((fn, ms) => setTimeout(fn, ms));
  }

  private get perMinuteCap(): number {
    return this.variant === 'finance' ? 40 : this.variant === 'tech' ? 60 : 80;
  }

  /** Admits a title (and records it as sent) unless the minute's cap is reached or it was sent in the last 30 min. */
  shouldClassifyWithServer(title: string): boolean {
    const now = this.now();
    const key = normalizeTitle(title);
    this.sendTimes = this.sendTimes.filter((t) => now - t < WINDOW_MS);
    for (const [k, t] of this.sentTitles) if (now - t > DEDUP_MS) this.sentTitles.delete(k);
    if (!key || this.sendTimes.length >= this.perMinuteCap || this.sentTitles.has(key)) return false;
    this.sendTimes.push(now);
    this.sentTitles.set(key, now);
    return true;
  }

  /** A remembered answer for this title from the last 30 minutes (the same headline from another feed). */
  rememberedAnswer(title: string): ThreatClassification | null {
    const entry = this.answers.get(normalizeTitle(title));
    if (!entry) return null;
    if (this.now() - entry.at > DEDUP_MS) { this.answers.delete(normalizeTitle(title)); return null; }
    return entry.result;
  }

  classifyWithServer(title: string): Promise<ThreatClassification | null> {
    if (this.queue.length >= QUEUE_LIMIT) {
      console.warn(`[Classify] Queue full (${QUEUE_LIMIT}), dropping classification for: ${title.slice(0, 60)}`);
      return Promise.resolve(null);
    }
    return new Promise((resolve) => {
      this.queue.push({ title, attempts: 0, done: resolve });
      this.schedule();
    });
  }

  private schedule(): void {
    if (this.flushTimer !== null || this.paused || this.running || this.queue.length === 0) return;
    if (this.queue.length >= BATCH_SIZE) { void this.runBatch(); return; }
    this.flushTimer = this.setTimer(() => { this.flushTimer = null; void this.runBatch(); }, FLUSH_DELAY_MS);
  }

  private async runBatch(): Promise<void> {
    if (this.running || this.paused) return;
    this.running = true;
    const batch = this.queue.splice(0, BATCH_SIZE);
    try {
      for (let k = 0; k < batch.length; k++) {
        const job = batch[k]!;
        if (this.paused) { job.done(null); continue; }
        const wait = Math.max(0, this.lastRequestAt + MIN_SPACING_MS - this.now()) + Math.max(0, 100 + Math.floor(this.random() * 400) - 200);
        if (wait > 0) await this.sleep(wait);
        this.lastRequestAt = this.now();
        try {
          const result = readClassifyAnswer(await this.options.transport(job.title));
          if (result) this.answers.set(normalizeTitle(job.title), { at: this.now(), result });
          job.done(result);
        } catch (error) {
          const status = statusOf(error);
          const pauseSeconds = status === 401 ? 120 : status === 429 ? 60 : status >= 500 ? 30 : 0;
          if (!pauseSeconds) { job.done(null); continue; }
          console.warn(`[Classify] ${status} — pausing AI classification for ${pauseSeconds}s`);
          const back: Job[] = [];
          if (job.attempts < 2) back.push({ ...job, attempts: job.attempts + 1 });
          else job.done(null);
          back.push(...batch.slice(k + 1));
          this.queue.unshift(...back);
          this.paused = true;
          this.setTimer(() => { this.paused = false; this.schedule(); }, pauseSeconds * 1000);
          return;
        }
      }
    } finally {
      this.running = false;
    }
    this.schedule();
  }
}

function statusOf(error: unknown): number {
  const e = error as { statusCode?: unknown; status?: unknown } | null;
  const s = typeof e?.statusCode === 'number' ? e.statusCode : typeof e?.status === 'number' ? e.status : 0;
  return s;
}
