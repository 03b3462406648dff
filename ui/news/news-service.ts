// News ingestion: the server's feed digest first, then earlier headlines, then (when switched on) a few feeds
// fetched one by one through the RSS proxy. Turns everything into NewsItem records with a threat level and a
// place, and reports each category to the status panel, the freshness tracker and its news panel.
import { isAlertLevel, classifyByKeywords, type ThreatClassification } from './threat-classifier';
import { FeedParseError, parseFeed } from './feed-parser';
import { getFeedCatalogue, getIntelSources, INTEL_CATEGORY, resolveFeedUrl, type FeedSource, type NewsVariant } from './feeds';
import { happyCategoryOf } from './happy-category';
import { locateHeadline } from './hubs';
import { normalizeTitle, type ServerClassifier } from './server-classifier';
import { reviveDate, toMillis, type NewsItem } from './types';

export const DIGEST_TIMEOUT_MS = 8000;
export const DIGEST_COOLDOWN_MS = 300_000;
export const DIGEST_MAX_AGE_MS = 21_600_000;
export const FEED_CACHE_MS = 1_800_000;
export const FEED_COOLDOWN_MS = 300_000;
export const FALLBACK_FEEDS = 3;
export const FALLBACK_INTEL_FEEDS = 6;
export const MAX_BATCHED_ITEMS = 20;

export interface DigestItem {
  source?: unknown; title?: unknown; link?: unknown; publishedAt?: unknown; isAlert?: unknown;
  threat?: { level?: unknown; category?: unknown; confidence?: unknown; source?: unknown } | null;
  locationName?: unknown; location?: { latitude?: unknown; longitude?: unknown } | null;
}
export interface FeedDigest { categories: Record<string, { items?: DigestItem[] }> }

/** How a category's headlines were obtained, for the panel badge and the status panel. */
export interface RenderInfo {
  state: 'live' | 'stale' | 'error' | 'disabled';
  /** Age of reused data, in ms. */
  ageMs?: number;
  message?: string;
}

export interface StatusReporter {
  updateFeed(name: string, fields: { status: 'ok' | 'warning' | 'error' | 'disabled'; itemCount?: number; errorMessage?: string }): void;
  updateApi(name: string, fields: { status: 'ok' | 'warning' | 'error' | 'disabled' }): void;
}

export interface NewsServiceDeps {
  variant: NewsVariant;
  language(): string;
  disabledSources(): ReadonlySet<string>;
  perFeedFallback(): boolean;
  requestDigest(variant: NewsVariant, lang: string, signal: AbortSignal): Promise<unknown>;
  requestText(path: string): Promise<{ ok: boolean; status: number; text: string }>;
  cacheGet(key: string): Promise<{ data: unknown; updatedAt: number } | null>;
  cacheSet(key: string, data: unknown): Promise<void>;
  status: StatusReporter;
  freshness: { recordUpdate(id: string, count?: number): void; recordError(id: string, message: string): void };
  render(category: string, items: NewsItem[], info: RenderInfo): void;
  classifier?: ServerClassifier | null;
  /** Later stages: trending keywords, breaking alerts, map flash, category baselines. */
  hooks?: {
    trending?(items: NewsItem[]): void;
    breaking?(items: NewsItem[]): void;
    flash?(items: NewsItem[]): void;
    baseline?(category: string, count: number): void;
  };
  now?(): number;
}

type BreakerState = { state: 'closed' | 'open' | 'half-open'; failures: number; cooldownUntil: number };
interface DigestResult { digest: FeedDigest; fresh: boolean; ageMs: number }

const LEVELS: Record<string, ThreatClassification['level']> = {
  THREAT_LEVEL_UNSPECIFIED: 'info', THREAT_LEVEL_LOW: 'low', THREAT_LEVEL_MEDIUM: 'medium', THREAT_LEVEL_HIGH: 'high', THREAT_LEVEL_CRITICAL: 'critical',
};

const statusName = (category: string) => category.charAt(0).toUpperCase() + category.slice(1);
const str = (v: unknown) => (typeof v === 'string' ? v : '');
const finite = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v);

/**
 * A digest answer is usable only when at least one category holds a headline. Offline, the server still answers
 * with every category empty: that is a failure, and must neither replace the stored digest nor blank the panels.
 */
export function isUsableDigest(value: unknown): value is FeedDigest {
  const categories = (value as FeedDigest | null)?.categories;
  if (!categories || typeof categories !== 'object' || Array.isArray(categories)) return false;
  return Object.values(categories).some((c) => c && Array.isArray(c.items) && c.items.length > 0);
}

/** A digest item as a NewsItem; items without a source or title are dropped (null). */
export function digestItemToNewsItem(d: DigestItem, variant: NewsVariant, arrivedAt: number): NewsItem | null {
  const source = str(d?.source).trim();
  const title = str(d?.title).trim();
  if (!source || !title) return null;
  const item: NewsItem = { source, title, link: str(d.link), pubDate: reviveDate(d.publishedAt, arrivedAt), isAlert: d.isAlert === true };
  const t = d.threat;
  if (t && typeof t === 'object') {
    const confidence = finite(t.confidence) ? Math.min(1, Math.max(0, t.confidence)) : 0.3;
    item.threat = {
      level: LEVELS[str(t.level)] ?? 'info',
      category: str(t.category) || 'general',
      confidence,
      source: t.source === 'llm' ? 'llm' : 'keyword',
    };
  } else {
    // The digest gave no threat: classify here so every headline has one.
    item.threat = classifyByKeywords(title, variant);
    item.isAlert = item.isAlert || isAlertLevel(item.threat.level);
  }
  if (str(d.locationName)) item.locationName = str(d.locationName);
  if (d.location && finite(d.location.latitude) && finite(d.location.longitude)) {
    item.lat = d.location.latitude;
    item.lon = d.location.longitude;
  }
  return item;
}

/** Drops repeats (same source and link, or same source and title when there is no link); first one kept. */
export function dedupeHeadlines(items: readonly NewsItem[]): NewsItem[] {
  const seen = new Set<string>();
  return items.filter((item) => {
    const key = item.link ? `${item.source}|${item.link}` : `${item.source}|t:${normalizeTitle(item.title)}`;
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

export class NewsService {
  private breaker: BreakerState = { state: 'closed', failures: 0, cooldownUntil: 0 };
  private lastGoodDigest: { digest: FeedDigest; at: number } | null = null;
  private readonly feedCache = new Map<string, { items: NewsItem[]; at: number }>();
  private readonly failures = new Map<string, { count: number; cooldownUntil: number }>();
  /** Last rendered headlines per category, and when they were obtained. */
  readonly newsByCategory = new Map<string, { items: NewsItem[]; at: number }>();
  happyItems: NewsItem[] = [];

  constructor(private readonly deps: NewsServiceDeps) {}

  private now(): number {
    return this.deps.now?.() ?? Date.now();
  }

  /** Headlines obtained during the current load (not reused from an earlier one). */
  private liveThisLoad = false;

  private recordLive(count: number): void {
    this.liveThisLoad = true;
    this.deps.freshness.recordUpdate('rss', count);
  }

  getDigestBreaker(): Readonly<BreakerState> {
    return { ...this.breaker };
  }

  // --- digest -------------------------------------------------------------------------------------------

  async tryFetchDigest(): Promise<DigestResult | null> {
    const now = this.now();
    if (this.breaker.state === 'open') {
      if (now < this.breaker.cooldownUntil) return this.fallbackDigest();
      this.breaker.state = 'half-open';
    }
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), DIGEST_TIMEOUT_MS);
    try {
      const answer = await this.deps.requestDigest(this.deps.variant, this.deps.language(), controller.signal);
      if (!isUsableDigest(answer)) throw new Error('Digest answer holds no categories');
      console.log(`[News] Digest fetched: ${Object.keys(answer.categories).length} categories`);
      this.lastGoodDigest = { digest: answer, at: this.now() };
      this.deps.cacheSet('digest:last-good', answer).catch(() => {});
      this.breaker = { state: 'closed', failures: 0, cooldownUntil: 0 };
      return { digest: answer, fresh: true, ageMs: 0 };
    } catch (error) {
      console.warn('[News] Digest fetch failed, using fallback:', error);
      this.breaker.failures++;
      if (this.breaker.failures >= 2) {
        this.breaker.state = 'open';
        this.breaker.cooldownUntil = this.now() + DIGEST_COOLDOWN_MS;
      }
      return this.fallbackDigest();
    } finally {
      clearTimeout(timer);
    }
  }

  private async fallbackDigest(): Promise<DigestResult | null> {
    const now = this.now();
    if (this.lastGoodDigest) return { digest: this.lastGoodDigest.digest, fresh: false, ageMs: now - this.lastGoodDigest.at };
    try {
      const entry = await this.deps.cacheGet('digest:last-good');
      if (entry && isUsableDigest(entry.data) && now - entry.updatedAt <= DIGEST_MAX_AGE_MS) {
        this.lastGoodDigest = { digest: entry.data, at: entry.updatedAt };
        return { digest: entry.data, fresh: false, ageMs: now - entry.updatedAt };
      }
    } catch { /* an unreadable cache gives nothing */ }
    return null;
  }

  // --- stored headlines ---------------------------------------------------------------------------------

  /**
   * Shows the headlines of the last stored digest at once, whatever their age, marked as stored with that age,
   * so a start without network (or with a slow one) still shows the last state of the world. A category that a
   * load has already filled is left alone. Answers the number of headlines shown; never fails.
   */
  async showStoredHeadlines(): Promise<number> {
    let entry: { data: unknown; updatedAt: number } | null = null;
    try { entry = await this.deps.cacheGet('digest:last-good'); } catch { return 0; }
    if (!entry || !isUsableDigest(entry.data) || !Number.isFinite(entry.updatedAt)) return 0;
    const stored: DigestResult = { digest: entry.data, fresh: false, ageMs: Math.max(0, this.now() - entry.updatedAt) };
    const disabled = this.deps.disabledSources();
    const groups: [string, FeedSource[]][] = Object.entries(getFeedCatalogue(this.deps.variant));
    if (this.deps.variant === 'full') groups.push([INTEL_CATEGORY, getIntelSources(this.deps.variant)]);
    let shown = 0;
    for (const [category, feeds] of groups) {
      if (this.newsByCategory.has(category)) continue;
      const items = this.itemsFromDigest(category, feeds.filter((f) => !disabled.has(f.name)), stored);
      if (!items || items.length === 0) continue;
      this.publishStale(category, items.sort(newestFirst), entry.updatedAt);
      shown += items.length;
    }
    return shown;
  }

  // --- whole load ---------------------------------------------------------------------------------------

  /** Loads every category (and intel in the full variant); returns all headlines of this load, de-duplicated. */
  async loadNews(): Promise<NewsItem[]> {
    const variant = this.deps.variant;
    if (variant === 'happy') this.happyItems = [];
    this.liveThisLoad = false;
    const digestPromise = this.tryFetchDigest();
    const categories = Object.entries(getFeedCatalogue(variant)).filter(([, feeds]) => feeds.length > 0);
    const digest = await digestPromise;
    const groupSize = Math.max(1, Math.min(variant === 'tech' ? 4 : 5, categories.length));
    const gathered: NewsItem[] = [];
    for (let k = 0; k < categories.length; k += groupSize) {
      const group = categories.slice(k, k + groupSize);
      const settled = await Promise.allSettled(group.map(([key, feeds]) => this.loadNewsCategory(key, feeds, digest)));
      settled.forEach((r, g) => {
        if (r.status === 'fulfilled') gathered.push(...r.value);
        else console.error(`[App] News category ${group[g]![0]} failed:`, r.reason);
      });
    }
    if (variant === 'happy') {
      for (const item of gathered) item.happyCategory = happyCategoryOf(item.source, item.title);
      this.happyItems = dedupeHeadlines(gathered);
    }
    if (variant === 'full') {
      try {
        gathered.push(...await this.loadIntel(digest));
      } catch (error) {
        this.newsByCategory.delete(INTEL_CATEGORY);
        console.error('[App] Intel feed failed:', error);
      }
    }
    // A load that obtained nothing new is a failure of the news source, even when earlier headlines are
    // still shown; the header then says stale or offline instead of live.
    const disabled = this.deps.disabledSources();
    const attempted = categories.some(([, feeds]) => feeds.some((f) => !disabled.has(f.name)));
    if (attempted && !this.liveThisLoad) this.deps.freshness.recordError('rss', 'No headlines obtained: digest unavailable');
    return dedupeHeadlines(gathered);
  }

  // --- one category -------------------------------------------------------------------------------------

  async loadNewsCategory(category: string, feeds: FeedSource[], digest: DigestResult | null): Promise<NewsItem[]> {
    const name = statusName(category);
    try {
      const disabled = this.deps.disabledSources();
      const enabled = feeds.filter((f) => !disabled.has(f.name));
      if (enabled.length === 0) {
        this.newsByCategory.delete(category);
        this.deps.render(category, [], { state: 'disabled' });
        this.deps.status.updateFeed(name, { status: 'ok', itemCount: 0 });
        return [];
      }
      const fromDigest = this.itemsFromDigest(category, enabled, digest);
      if (fromDigest) {
        this.deps.hooks?.trending?.(fromDigest);
        this.classifyNewest(fromDigest);
        return this.publish(category, fromDigest, digest!);
      }
      const previous = this.newsByCategory.get(category);
      if (previous && previous.items.length > 0) {
        const names = new Set(enabled.map((f) => f.name));
        const items = previous.items.filter((i) => names.has(i.source)).sort(newestFirst);
        console.warn(`[News] Digest missing for ${category}, serving stale headlines (${items.length})`);
        return this.publishStale(category, items, previous.at);
      }
      if (!this.deps.perFeedFallback()) {
        console.warn(`[News] Digest missing for ${category}, limited per-feed fallback disabled`);
        this.deps.render(category, [], { state: 'error', message: 'Digest unavailable' });
        this.deps.status.updateFeed(name, { status: 'error', errorMessage: 'Digest unavailable' });
        return [];
      }
      return await this.fallbackCategory(category, enabled);
    } catch (error) {
      const message = error instanceof Error ? error.message : String(error);
      this.deps.status.updateFeed(name, { status: 'error', errorMessage: message });
      this.deps.status.updateApi('RSS2JSON', { status: 'error' });
      this.newsByCategory.delete(category);
      return [];
    }
  }

  private itemsFromDigest(category: string, enabled: FeedSource[], digest: DigestResult | null): NewsItem[] | null {
    const list = digest?.digest.categories[category]?.items;
    if (!Array.isArray(list)) return null;
    const names = new Set(enabled.map((f) => f.name));
    const arrivedAt = this.now();
    const langOf = new Map(enabled.map((f) => [f.name, f.lang]));
    const items: NewsItem[] = [];
    for (const raw of list) {
      const item = digestItemToNewsItem(raw, this.deps.variant, arrivedAt);
      if (!item || !names.has(item.source)) continue;
      const lang = langOf.get(item.source);
      if (lang) item.lang = lang;
      items.push(item);
    }
    // A digest may list one article twice (partial answers, mirrored feeds): show it once.
    return dedupeHeadlines(items);
  }

  /** Shows a category's headlines; reused digest data is reported stale with its age, not as a fresh success. */
  private publish(category: string, items: NewsItem[], digest: DigestResult): NewsItem[] {
    if (!digest.fresh) return this.publishStale(category, items, this.now() - digest.ageMs);
    this.deps.hooks?.breaking?.(items);
    this.deps.hooks?.flash?.(items);
    this.newsByCategory.set(category, { items, at: this.now() });
    this.deps.render(category, items, { state: 'live' });
    this.deps.status.updateFeed(statusName(category), { status: 'ok', itemCount: items.length });
    this.recordLive(items.length);
    this.deps.hooks?.baseline?.(category, items.length);
    return items;
  }

  private publishStale(category: string, items: NewsItem[], obtainedAt: number): NewsItem[] {
    const ageMs = Math.max(0, this.now() - obtainedAt);
    this.newsByCategory.set(category, { items, at: obtainedAt });
    this.deps.render(category, items, { state: 'stale', ageMs });
    this.deps.status.updateFeed(statusName(category), {
      status: 'warning', itemCount: items.length, errorMessage: `Stale: ${Math.round(ageMs / 60_000)} min old`,
    });
    return items;
  }

  private async fallbackCategory(category: string, enabled: FeedSource[]): Promise<NewsItem[]> {
    const feeds = enabled.slice(0, FALLBACK_FEEDS);
    console.warn(`[News] Digest missing for ${category}, using limited per-feed fallback (${feeds.length}${enabled.length > feeds.length ? `/${enabled.length}` : ''} feeds)`);
    let lastRender = 0;
    let pending: ReturnType<typeof setTimeout> | undefined;
    let latest: NewsItem[] = [];
    const renderNow = () => { lastRender = this.now(); this.deps.render(category, latest, { state: 'live' }); };
    const items = await this.fetchFeedsBatched(feeds, 2, (partial, batch) => {
      latest = partial;
      const since = this.now() - lastRender;
      if (since >= 100) renderNow();
      else pending ??= setTimeout(() => { pending = undefined; renderNow(); }, 100 - since);
      this.deps.hooks?.flash?.(batch);
      this.deps.hooks?.breaking?.(batch);
    });
    if (pending !== undefined) clearTimeout(pending);
    const failed = feeds.filter((f) => this.failures.has(this.feedKey(f)));
    if (items.length === 0 && failed.length === feeds.length) {
      // Every feed failed: an error, not an empty success.
      const message = `All feeds failed (${failed.map((f) => f.name).join(', ')})`;
      this.deps.render(category, [], { state: 'error', message });
      this.deps.status.updateFeed(statusName(category), { status: 'error', errorMessage: message });
      this.deps.status.updateApi('RSS2JSON', { status: 'error' });
      return [];
    }
    this.newsByCategory.set(category, { items, at: this.now() });
    this.deps.render(category, items, { state: 'live', message: failed.length ? `${failed.map((f) => f.name).join(', ')} failed` : undefined });
    this.deps.hooks?.baseline?.(category, items.length);
    this.deps.status.updateFeed(statusName(category), { status: failed.length ? 'warning' : 'ok', itemCount: items.length });
    this.deps.status.updateApi('RSS2JSON', { status: 'ok' });
    return items;
  }

  private async loadIntel(digest: DigestResult | null): Promise<NewsItem[]> {
    const disabled = this.deps.disabledSources();
    const enabled = getIntelSources(this.deps.variant).filter((f) => !disabled.has(f.name));
    if (enabled.length === 0) {
      this.newsByCategory.delete(INTEL_CATEGORY);
      this.deps.render(INTEL_CATEGORY, [], { state: 'disabled' });
      this.deps.status.updateFeed('Intel', { status: 'ok', itemCount: 0 });
      return [];
    }
    const fromDigest = this.itemsFromDigest(INTEL_CATEGORY, enabled, digest);
    if (fromDigest) return this.publish(INTEL_CATEGORY, fromDigest, digest!);
    const previous = this.newsByCategory.get(INTEL_CATEGORY);
    if (previous && previous.items.length > 0) {
      const names = new Set(enabled.map((f) => f.name));
      const items = previous.items.filter((i) => names.has(i.source)).sort(newestFirst);
      console.warn(`[News] Intel digest missing, serving stale headlines (${items.length})`);
      return this.publishStale(INTEL_CATEGORY, items, previous.at);
    }
    if (!this.deps.perFeedFallback()) {
      console.warn('[News] Intel digest missing, limited per-feed fallback disabled');
      this.deps.render(INTEL_CATEGORY, [], { state: 'error', message: 'Digest unavailable' });
      this.deps.status.updateFeed('Intel', { status: 'error', errorMessage: 'Digest unavailable' });
      return [];
    }
    const feeds = enabled.slice(0, FALLBACK_INTEL_FEEDS);
    if (enabled.length > feeds.length) console.warn(`[News] Intel digest missing, using limited per-feed fallback (${feeds.length}/${enabled.length} feeds)`);
    const items = await this.fetchFeedsBatched(feeds, 2);
    const failed = feeds.filter((f) => this.failures.has(this.feedKey(f)));
    if (items.length === 0 && failed.length === feeds.length) {
      this.deps.render(INTEL_CATEGORY, [], { state: 'error', message: 'All feeds failed' });
      this.deps.status.updateFeed('Intel', { status: 'error', errorMessage: 'All feeds failed' });
      return [];
    }
    this.deps.hooks?.breaking?.(items);
    this.newsByCategory.set(INTEL_CATEGORY, { items, at: this.now() });
    this.deps.render(INTEL_CATEGORY, items, { state: 'live' });
    this.deps.hooks?.baseline?.(INTEL_CATEGORY, items.length);
    this.deps.status.updateFeed('Intel', { status: failed.length ? 'warning' : 'ok', itemCount: items.length });
    this.deps.hooks?.flash?.(items);
    return items;
  }

  // --- server classification ----------------------------------------------------------------------------

  /** Asks the server about the newest keyword-classified headlines; a more confident answer replaces the threat. */
  classifyNewest(items: NewsItem[]): void {
    const classifier = this.deps.classifier;
    if (!classifier) return;
    const limit = this.deps.variant === 'finance' || this.deps.variant === 'tech' ? 2 : 3;
    const apply = (item: NewsItem, result: ThreatClassification | null) => {
      if (result && result.confidence > (item.threat?.confidence ?? 0)) {
        item.threat = result;
        item.isAlert = isAlertLevel(result.level);
      }
    };
    const candidates = items.filter((i) => i.threat?.source === 'keyword').sort(newestFirst).slice(0, limit);
    for (const item of candidates) {
      const remembered = classifier.rememberedAnswer(item.title);
      if (remembered) { apply(item, remembered); continue; }
      if (!classifier.shouldClassifyWithServer(item.title)) continue;
      classifier.classifyWithServer(item.title).then((r) => apply(item, r), () => {});
    }
  }

  // --- per feed -----------------------------------------------------------------------------------------

  private feedKey(feed: FeedSource): string {
    return `${feed.name}::${this.deps.language()}`;
  }

  private async persistedItems(feed: FeedSource): Promise<NewsItem[]> {
    const lang = this.deps.language();
    const read = async (key: string) => {
      const entry = await this.deps.cacheGet(key);
      const data = entry?.data;
      return Array.isArray(data) ? (data as NewsItem[]).filter((i) => i && typeof i.title === 'string').map((i) => ({ ...i, pubDate: reviveDate(i.pubDate) })) : null;
    };
    try {
      return (await read(`feed:${feed.name}::${lang}`)) ?? (lang === 'en' ? (await read(`feed:${feed.name}`)) ?? [] : []);
    } catch {
      return [];
    }
  }

  private async cachedOrPersisted(feed: FeedSource): Promise<NewsItem[]> {
    const cached = this.feedCache.get(this.feedKey(feed));
    return cached ? cached.items : this.persistedItems(feed);
  }

  private countFailure(feed: FeedSource): void {
    const key = this.feedKey(feed);
    const record = this.failures.get(key) ?? { count: 0, cooldownUntil: 0 };
    record.count++;
    if (record.count >= 2) {
      record.cooldownUntil = this.now() + FEED_COOLDOWN_MS;
      console.warn(`[RSS] ${feed.name} (${this.deps.language()}) on cooldown for 5 minutes after ${record.count} failures`);
    }
    this.failures.set(key, record);
  }

  private pruneCache(): void {
    if (this.feedCache.size <= 50) return;
    const now = this.now();
    for (const [k, v] of this.feedCache) if (now - v.at > 3_600_000) this.feedCache.delete(k);
    for (const [k, v] of this.failures) if (v.cooldownUntil > 0 && v.cooldownUntil <= now) this.failures.delete(k);
    if (this.feedCache.size > 100) {
      const keep = [...this.feedCache].sort((a, b) => b[1].at - a[1].at).slice(0, 100);
      this.feedCache.clear();
      for (const [k, v] of keep) this.feedCache.set(k, v);
    }
  }

  /** A feed's newest headlines (at most 5); never fails. Empty or unreadable answers keep the cached items. */
  async fetchFeed(feed: FeedSource): Promise<NewsItem[]> {
    this.pruneCache();
    const key = this.feedKey(feed);
    const now = this.now();
    const failure = this.failures.get(key);
    if (failure && failure.cooldownUntil > 0) {
      if (now < failure.cooldownUntil) return this.cachedOrPersisted(feed);
      this.failures.delete(key);
    }
    const cached = this.feedCache.get(key);
    if (cached && now - cached.at < FEED_CACHE_MS) return cached.items;
    const path = resolveFeedUrl(feed, this.deps.language());
    try {
      if (!path) throw new Error(`No URL found for feed ${feed.name}`);
      const response = await this.deps.requestText(path);
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      let parsed;
      try {
        parsed = parseFeed(response.text, this.deps.variant === 'happy');
      } catch (error) {
        if (!(error instanceof FeedParseError)) throw error;
        console.warn(`Parse error for ${feed.name}`);
        this.countFailure(feed);
        return this.cachedOrPersisted(feed);
      }
      const items = parsed.filter((p) => p.title).map((p) => this.toNewsItem(feed, p.title, p.link, p.dateText, p.imageUrl));
      if (items.length === 0) throw new Error('Feed has no items');
      this.feedCache.set(key, { items, at: this.now() });
      this.deps.cacheSet(`feed:${key}`, items.map((i) => ({ ...i, pubDate: i.pubDate.toISOString() }))).catch(() => {});
      this.failures.delete(key);
      this.deps.hooks?.trending?.(items);
      this.classifyNewest(items);
      return items;
    } catch (error) {
      console.warn(`Failed to fetch ${feed.name}:`, error);
      this.countFailure(feed);
      return this.cachedOrPersisted(feed);
    }
  }

  private toNewsItem(feed: FeedSource, title: string, link: string, dateText: string, imageUrl: string): NewsItem {
    const threat = classifyByKeywords(title, this.deps.variant);
    const ms = toMillis(dateText);
    const item: NewsItem = {
      source: feed.name, title, link, pubDate: new Date(Number.isFinite(ms) ? ms : this.now()), isAlert: isAlertLevel(threat.level), threat,
    };
    const place = locateHeadline(title)[0];
    if (place) { item.lat = place.hub.lat; item.lon = place.hub.lon; item.locationName = place.hub.name; }
    if (feed.lang) item.lang = feed.lang;
    if (imageUrl) item.imageUrl = imageUrl;
    return item;
  }

  /** The at most 20 newest headlines of the feeds (fetched `batchSize` at a time), newest first. */
  async fetchFeedsBatched(feeds: FeedSource[], batchSize = 5, onBatch?: (partial: NewsItem[], batch: NewsItem[]) => void): Promise<NewsItem[]> {
    const lang = this.deps.language();
    const usable = feeds.filter((f) => !f.lang || f.lang === lang);
    const size = Math.max(1, batchSize);
    const held: NewsItem[] = []; // oldest first once full
    let received = 0;
    for (let k = 0; k < usable.length; k += size) {
      const results = await Promise.all(usable.slice(k, k + size).map((f) => this.fetchFeed(f)));
      const batch = results.flat();
      for (const item of batch) {
        received++;
        const t = item.pubDate.getTime();
        if (held.length < MAX_BATCHED_ITEMS) {
          held.push(item);
          if (held.length === MAX_BATCHED_ITEMS) held.sort((a, b) => a.pubDate.getTime() - b.pubDate.getTime());
          continue;
        }
        if (t <= held[0]!.pubDate.getTime()) continue;
        held[0] = item;
        for (let i = 0; i + 1 < held.length && held[i]!.pubDate.getTime() > held[i + 1]!.pubDate.getTime(); i++) {
          [held[i], held[i + 1]] = [held[i + 1]!, held[i]!];
        }
      }
      onBatch?.([...held].sort(newestFirst), batch);
    }
    if (received > 0) this.recordLive(received);
    return [...held].sort(newestFirst);
  }
}

function newestFirst(a: NewsItem, b: NewsItem): number {
  return b.pubDate.getTime() - a.pubDate.getTime();
}
