// Trending keywords: every term of every new headline is counted over a 2-hour window and compared with its
// 7-day baseline; a term that surges across at least two sources becomes a `keyword_spike` signal.
//
// Mentions count at their publication time (clamped to now; the ingestion time when the date is unreadable),
// so the first load of a day's backlog fills the baseline instead of making every term spike at once.
// Pure of DOM and storage: time, configuration, the entity extractor and the summariser are injected.
import type { CorrelationSignal } from './correlation-types';
import type { TrendingConfig } from './trending-config';
import { displayTermOf, extractTerms, isIdentifierOrLeader, NOISE_WORDS } from './trending-words';
import { ConcurrencyLimiter } from '../services/concurrency-limiter';
import { escapeRegExp } from '../news/word-match';

export const WINDOW_MS = 2 * 3_600_000;
export const BASELINE_MS = 7 * 86_400_000;
const HOUR = 3_600_000;
const SPIKE_COOLDOWN_MS = 30 * 60_000;
export const MAX_TERMS = 10_000;
const MAX_PENDING = 200;
const SUMMARIES_PER_HOUR = 5;
const ENTITY_BATCH = 20;
const ENTITY_IN_FLIGHT = 2;
const ENTITY_TYPES = new Set(['PER', 'ORG', 'LOC', 'MISC']);

export interface TrendingHeadline { title: string; pubDate?: unknown; source: string; link?: string }

export interface HeadlineRef { title: string; source: string; link: string; publishedAt: number; ingestedAt: number }

interface TermRecord {
  /** Mention times (publication time, never later than ingestion). */
  timestamps: number[];
  baseline7d: number;
  lastSpikeAlertMs: number;
  displayTerm: string;
  headlines: HeadlineRef[];
}

export interface TrendingSpike {
  term: string;
  count: number;
  baseline: number;
  multiplier: number;
  windowMs: number;
  uniqueSources: number;
  headlines: HeadlineRef[];
}

export interface EntityFinding { text: string; type: string; confidence: number }

export interface TrendingDeps {
  now(): number;
  config(): TrendingConfig;
  random?(): number;
  /** Named entities per text (the in-interface model); absent or null while it is unavailable. */
  entities?: (() => ((texts: string[]) => Promise<EntityFinding[][]>) | null) | null;
  /** One-paragraph summary of the titles with the given context, or null. */
  summarize?: ((titles: string[], context: string) => Promise<string | null>) | null;
  /** The signal title, e.g. translated '"{{term}}" Trending - {{count}} mentions in {{hours}}h'. */
  title?: (term: string, count: number, hours: number) => string;
  debug?: (message: string, detail?: unknown) => void;
}

function millisOf(value: unknown): number {
  const ms = value instanceof Date ? value.getTime() : typeof value === 'number' ? value : typeof value === 'string' ? Date.parse(value) : NaN;
  return Number.isFinite(ms) ? ms : NaN;
}

/** An entity finding's text as a term key, or null when it is too short, all digits or not a counted type. */
export function entityKeyOf(finding: EntityFinding): string | null {
  const type = String(finding.type ?? '').replace(/^[BI]-/i, '').toUpperCase();
  if (!ENTITY_TYPES.has(type) || !(finding.confidence >= 0.75)) return null;
  const text = String(finding.text ?? '').replace(/^##/, '').replace(/\s+/g, ' ')
    .replace(/^[^\p{L}\p{N}]+|[^\p{L}\p{N}]+$/gu, '');
  if (text.length < 2 || /^\d+$/.test(text)) return null;
  return text.toLowerCase();
}

const tokens = (text: string) => text.toLowerCase().split(/[^\p{L}\p{N}]+/u).filter(Boolean);

/** True when one text's tokens appear, in order and whole, inside the other's ("war" is not in "Warsaw"). */
export function sameTokens(a: string, b: string): boolean {
  const [x, y] = [tokens(a), tokens(b)];
  const [short, long] = x.length <= y.length ? [x, y] : [y, x];
  if (short.length === 0) return false;
  for (let i = 0; i + short.length <= long.length; i++) {
    if (short.every((t, k) => long[i + k] === t)) return true;
  }
  return false;
}

/** Without a model: does the term look like a name in its headlines (capitalised where it is not first)? */
export function looksLikeEntity(term: string, titles: readonly string[]): boolean {
  if ((term.includes(' ') && term.length > 5) || /^\d/.test(term)) return true;
  const escaped = escapeRegExp(term);
  const pattern = new RegExp(`(^|[^\\p{L}\\p{N}])(${escaped})(?=$|[^\\p{L}\\p{N}])`, 'giu');
  let counted = 0;
  let capitalised = 0;
  let allCaps = false;
  for (const title of titles.slice(0, 8)) {
    for (const m of title.matchAll(pattern)) {
      const word = m[2]!;
      const at = m.index! + m[1]!.length;
      if (word.length >= 2 && word === word.toUpperCase() && word !== word.toLowerCase()) allCaps = true;
      if (title.slice(0, at).trim() === '') continue;
      counted++;
      if (/^\p{Lu}/u.test(word)) capitalised++;
    }
  }
  if (counted === 0) return allCaps;
  return capitalised * 2 >= counted;
}

const round1 = (n: number) => Math.round(n * 10) / 10;

export class TrendingKeywords {
  private readonly terms = new Map<string, TermRecord>();
  private readonly seen = new Map<string, number>();
  private pending: CorrelationSignal[] = [];
  private recent: CorrelationSignal[] = [];
  private readonly handling = new Set<string>();
  private summaryTimes: number[] = [];
  private lastBaselineAt = -Infinity;
  private readonly entitySlots = new ConcurrencyLimiter(ENTITY_IN_FLIGHT);
  /** Spike handlings started and not yet settled (tests wait on them). */
  private readonly running = new Set<Promise<void>>();

  constructor(private readonly deps: TrendingDeps) {}

  get termCount(): number {
    return this.terms.size;
  }

  /** Counts the new headlines among these; handles any spike they cause (not awaited). */
  ingest(headlines: readonly TrendingHeadline[]): void {
    const now = this.deps.now();
    const blocked = this.blockedSet();
    const fresh: { ref: HeadlineRef; mention: number; keys: Set<string> }[] = [];
    for (const h of headlines) {
      const title = String(h?.title ?? '').trim();
      if (!title) continue;
      const published = millisOf(h.pubDate);
      const key = [h.source, h.link ?? '', title, Number.isFinite(published) ? published : 0]
        .map((p) => String(p).trim().toLowerCase()).join('|');
      const seenAt = this.seen.get(key);
      if (seenAt !== undefined && now - seenAt < BASELINE_MS) continue;
      this.seen.set(key, now);
      const mention = Number.isFinite(published) ? Math.min(published, now) : now;
      if (now - mention >= BASELINE_MS) continue;
      const ref: HeadlineRef = { title, source: String(h.source ?? ''), link: String(h.link ?? ''), publishedAt: Number.isFinite(published) ? published : now, ingestedAt: now };
      const keys = new Set<string>();
      for (const term of extractTerms(title)) {
        if (blocked.has(term.key) || (!term.entity && term.key.length < 3)) continue;
        this.mention(term.key, term.display, ref, mention);
        keys.add(term.key);
      }
      fresh.push({ ref, mention, keys });
    }
    this.analyse(now);
    if (fresh.length) this.track(this.enrichWithEntities(fresh));
  }

  /** Returns and forgets the signals produced since the last call. */
  drainSignals(): CorrelationSignal[] {
    const out = this.pending;
    this.pending = [];
    return out;
  }

  /** The latest signals, newest first, whether drained or not (for display). */
  recentSignals(limit = 20): CorrelationSignal[] {
    return this.recent.slice(0, limit);
  }

  /** Settles once every spike handling started so far has finished. */
  async idle(): Promise<void> {
    while (this.running.size) await Promise.all([...this.running]);
  }

  private blockedSet(): Set<string> {
    return new Set([...NOISE_WORDS, ...this.deps.config().blockedTerms]);
  }

  private mention(key: string, display: string, ref: HeadlineRef, at: number): void {
    let record = this.terms.get(key);
    if (!record) {
      record = { timestamps: [], baseline7d: 0, lastSpikeAlertMs: 0, displayTerm: displayTermOf(display), headlines: [] };
      this.terms.set(key, record);
    }
    record.timestamps.push(at);
    record.headlines.push(ref);
    if (/^(cve-|apt\d|fin\d)/i.test(display)) record.displayTerm = display.toUpperCase();
  }

  private analyse(now: number): void {
    this.prune(now);
    if (now - this.lastBaselineAt >= HOUR) {
      this.lastBaselineAt = now;
      for (const record of this.terms.values()) {
        // Mentions before the current window: a surge is compared with what came before it, not with itself.
        record.baseline7d = record.timestamps.filter((t) => now - t >= WINDOW_MS && now - t < BASELINE_MS).length / 7;
      }
    }
    for (const spike of this.detectSpikes(now)) this.track(this.handleSpike(spike, now));
  }

  private prune(now: number): void {
    for (const [key, at] of this.seen) if (now - at >= BASELINE_MS) this.seen.delete(key);
    for (const [key, record] of this.terms) {
      record.timestamps = record.timestamps.filter((t) => now - t < BASELINE_MS);
      record.headlines = record.headlines.filter((h) => now - h.ingestedAt < WINDOW_MS);
      if (record.timestamps.length === 0) this.terms.delete(key);
    }
    this.summaryTimes = this.summaryTimes.filter((t) => now - t < HOUR);
    if (this.terms.size > MAX_TERMS) {
      const byLatest = [...this.terms].sort((a, b) => Math.max(...a[1].timestamps) - Math.max(...b[1].timestamps));
      for (const [key] of byLatest.slice(0, this.terms.size - MAX_TERMS)) this.terms.delete(key);
    }
  }

  private detectSpikes(now: number): TrendingSpike[] {
    const config = this.deps.config();
    const blocked = this.blockedSet();
    const spikes: TrendingSpike[] = [];
    for (const [key, record] of this.terms) {
      // A year or a count is never a story by itself.
      if (blocked.has(key) || /^\d+$/.test(key)) continue;
      const count = record.timestamps.filter((t) => now - t < WINDOW_MS).length;
      if (count < config.minSpikeCount) continue;
      if (record.baseline7d > 0 && count <= record.baseline7d * config.spikeMultiplier) continue;
      if (record.lastSpikeAlertMs && now - record.lastSpikeAlertMs < SPIKE_COOLDOWN_MS) continue;
      const unique = new Map<string, HeadlineRef>();
      for (const h of record.headlines) unique.set(`${h.source}|${h.title}`.toLowerCase(), h);
      const headlines = [...unique.values()];
      const uniqueSources = new Set(headlines.map((h) => h.source.toLowerCase())).size;
      if (uniqueSources < 2) continue;
      record.lastSpikeAlertMs = now;
      spikes.push({
        term: record.displayTerm, count, baseline: record.baseline7d,
        multiplier: record.baseline7d > 0 ? count / record.baseline7d : 0, windowMs: WINDOW_MS, uniqueSources, headlines,
      });
    }
    return spikes.sort((a, b) => b.count - a.count);
  }

  private track(task: Promise<void>): void {
    this.running.add(task);
    void task.finally(() => this.running.delete(task));
  }

  private async handleSpike(spike: TrendingSpike, now: number): Promise<void> {
    const key = spike.term.toLowerCase();
    if (this.handling.has(key)) return;
    this.handling.add(key);
    try {
      if (!(await this.passesEntityCheck(spike))) {
        this.deps.debug?.(`[TrendingKeywords] Suppressed non-entity term: "${spike.term}"`);
        return;
      }
      const hours = round1(spike.windowMs / HOUR);
      const basis = spike.baseline > 0 ? `${spike.multiplier.toFixed(1)}x baseline` : 'cold-start threshold';
      let description = `${spike.term} is appearing across ${spike.uniqueSources} sources (${spike.count} mentions in ${hours}h).`;
      const config = this.deps.config();
      if (config.autoSummarize && this.deps.summarize && spike.headlines.length >= 2 && this.summaryTimes.length < SUMMARIES_PER_HOUR) {
        this.summaryTimes.push(now);
        const context = `Breaking: "${spike.term}" mentioned ${spike.count}x in ${hours}h (${basis})`;
        const summary = await this.deps.summarize(spike.headlines.slice(0, 6).map((h) => h.title), context);
        if (summary && summary.trim()) description = summary.trim();
      }
      const confidence = spike.baseline > 0
        ? Math.min(0.95, spike.multiplier >= 5 ? 0.9 : spike.multiplier >= 3 ? 0.75 : 0.6)
        : Math.min(0.8, 0.45 + spike.count / 20);
      const random = this.deps.random ?? Math.random;
      const suffix = Array.from({ length: 6 }, () => Math.floor(random() * 36).toString(36)).join('');
      const title = this.deps.title?.(spike.term, spike.count, hours) ?? `"${spike.term}" Trending - ${spike.count} mentions in ${hours}h`;
      this.pending.push({
        id: `sig-${now}-${suffix}`, type: 'keyword_spike', title, description, confidence, timestamp: now,
        data: {
          term: spike.term, newsVelocity: spike.count, relatedTopics: [spike.term], baseline: spike.baseline,
          ...(spike.baseline > 0 ? { multiplier: spike.multiplier } : {}),
          sourceCount: spike.uniqueSources,
          explanation: `${spike.term}: ${spike.count} mentions across ${spike.uniqueSources} sources (${basis})`,
        },
      });
      if (this.pending.length > MAX_PENDING) this.pending.splice(0, this.pending.length - MAX_PENDING);
      this.recent = [this.pending[this.pending.length - 1]!, ...this.recent].slice(0, 20);
    } catch (error) {
      this.deps.debug?.('[TrendingKeywords] Failed to handle spike:', error);
    } finally {
      this.handling.delete(key);
    }
  }

  private async passesEntityCheck(spike: TrendingSpike): Promise<boolean> {
    if (isIdentifierOrLeader(spike.term)) return true;
    const titles = spike.headlines.map((h) => h.title);
    const extract = this.deps.entities?.();
    if (extract) {
      try {
        const found = await this.withEntitySlot(() => extract(titles.slice(0, 6)));
        return found.flat().some((e) => sameTokens(String(e?.text ?? '').replace(/^##/, ''), spike.term));
      } catch {
        // fall through to the spelling heuristic
      }
    }
    return looksLikeEntity(spike.term, titles);
  }

  // At most two extraction requests are in flight, so a busy feed cannot queue work the model never catches up on.
  private withEntitySlot<T>(task: () => Promise<T>): Promise<T> {
    return this.entitySlots.run(task);
  }

  private async enrichWithEntities(fresh: { ref: HeadlineRef; mention: number; keys: Set<string> }[]): Promise<void> {
    const extract = this.deps.entities?.();
    if (!extract) return;
    const blocked = this.blockedSet();
    const batches: (typeof fresh)[] = [];
    for (let i = 0; i < fresh.length; i += ENTITY_BATCH) batches.push(fresh.slice(i, i + ENTITY_BATCH));
    await Promise.all(batches.map(async (batch) => {
      try {
        const found = await this.withEntitySlot(() => extract(batch.map((f) => f.ref.title)));
        let added = false;
        batch.forEach((item, i) => {
          for (const finding of Array.isArray(found[i]) ? found[i]! : []) {
            const key = entityKeyOf(finding);
            if (!key || item.keys.has(key) || blocked.has(key)) continue;
            item.keys.add(key);
            this.mention(key, key, item.ref, item.mention);
            added = true;
          }
        });
        if (added) this.analyse(this.deps.now());
      } catch (error) {
        this.deps.debug?.('[TrendingKeywords] ML entity enrichment skipped:', error);
      }
    }));
  }
}
