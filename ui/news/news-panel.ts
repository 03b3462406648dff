// One news category's panel: the flat headline list at once, then the same headlines grouped into stories by
// the analysis worker. Every feed text reaches the DOM as text; links pass sanitizeUrl.
import { h, sanitizeUrl } from '../app/dom';
import { Panel, type PanelOptions } from '../app/panel';
import { formatRelativeTime, getCurrentLanguage, t } from '../i18n';
import { computeVelocity, distinctStorySources } from './clustering';
import { getSourcePropagandaRisk, getSourceType, tierOfItem } from './source-tables';
import { EVENT_CATEGORIES, THREAT_LEVEL_WEIGHT, THREAT_LEVELS } from './threat-tables';
import type { Deviation } from './baselines';
import { relatedAssetsBlock, type RelatedAssetActions } from './related-assets-block';
import type { ClusteredEvent, NewsItem } from './types';

export const NEW_HIGHLIGHT_MS = 30_000;
export const NEW_TAG_MS = 120_000;
const WINDOW_THRESHOLD = 15;
const CHUNK = 8;
/** Other sources named after "Also:"; more are counted as "+n". */
const ALSO_SHOWN = 4;

export interface StoryClusterer { clusterNews(items: readonly NewsItem[]): Promise<ClusteredEvent[]> }

/** The summary chain and translation of the summarisation subsystem; the buttons appear once it is installed. */
export interface NewsPanelAi {
  summarize(titles: string[], geoContext: string, lang: string): Promise<string | null>;
  translate?(text: string, lang: string): Promise<string | null>;
}
let panelAi: NewsPanelAi | null = null;
export function setNewsPanelAi(ai: NewsPanelAi | null): void { panelAi = ai; }

export const SUMMARY_TTL_MS = 600_000;
export const summaryCacheKey = (variant: string, panelId: string, lang: string) => `panel_summary_v3_${variant}_${panelId}_${lang}`;
/** The first 5 headlines, sorted: a summary belongs to exactly this set. */
export const headlineSignature = (titles: string[]) => titles.slice(0, 5).sort().join('|');

/** Attribute-safe link: the address itself when it passes sanitizeUrl, else none. */
export const safeHref = (url: string | undefined) => (url && sanitizeUrl(url) ? url : null);
const levelClass = (level: string | undefined) => (THREAT_LEVELS as readonly string[]).includes(level ?? '') ? level! : 'info';
const categoryClass = (category: string | undefined) => (EVENT_CATEGORIES.has(category ?? '') ? category! : 'general');
const safeColor = (color: string | undefined) => (color && /^#[0-9a-f]{3,8}$/i.test(color) ? color : null);

/** Stories by threat weight, then newest first. */
export function orderStories(stories: ClusteredEvent[]): ClusteredEvent[] {
  return [...stories].sort((a, b) =>
    (THREAT_LEVEL_WEIGHT[b.threat?.level ?? 'info'] ?? 1) - (THREAT_LEVEL_WEIGHT[a.threat?.level ?? 'info'] ?? 1)
    || b.lastUpdated.getTime() - a.lastUpdated.getTime());
}

/** A key that tells stories apart even when two share an id (same minute and title prefix). */
export const storyKey = (s: ClusteredEvent) => `${s.id}|${s.primarySource}|${s.primaryLink || s.primaryTitle}`;

export class NewsPanel extends Panel {
  private renderCounter = 0;
  private clustered = true;
  private readonly firstSeenAt = new Map<string, number>();
  private seenAll = false;
  private firstRender = true;
  private windowObserver: IntersectionObserver | null = null;
  private deviationEl: HTMLElement;

  constructor(options: PanelOptions, private readonly clusterer: StoryClusterer, private readonly now: () => number = () => Date.now()) {
    super({ ...options, showCount: true, className: ['news-panel', options.className].filter(Boolean).join(' ') });
    this.deviationEl = h('span', { className: 'deviation-indicator', hidden: true });
    this.header.insertBefore(this.deviationEl, this.dataBadge);
    const markSeen = () => this.markAllSeen();
    this.content.addEventListener('scroll', markSeen, { passive: true });
    this.element.addEventListener('click', markSeen);
    // A panel that is at least half on screen has been seen.
    if (typeof IntersectionObserver !== 'undefined') {
      this.visibilityObserver = new IntersectionObserver((entries) => {
        this.halfVisible = entries.some((e) => e.intersectionRatio >= 0.5);
        if (this.halfVisible) markSeen();
      }, { threshold: [0.5] });
      this.visibilityObserver.observe(this.element);
    }
  }

  private visibilityObserver: IntersectionObserver | null = null;
  private currentTitles: string[] = [];
  private summaryEl: HTMLElement | null = null;
  private summarySignature = '';
  private variantName = 'full';

  setVariant(variant: string): void { this.variantName = variant; }

  private assetActions: RelatedAssetActions | null = null;
  /** What hovering and choosing a related asset asks of the map. */
  setRelatedAssetActions(actions: RelatedAssetActions | null): void { this.assetActions = actions; }

  private addSummaryButton(): void {
    if (!panelAi || this.header.querySelector('.summary-btn')) return;
    const button = h('button', { type: 'button', className: 'summary-btn', title: t('components.newsPanel.summarize'), 'aria-label': t('components.newsPanel.summarize'), onclick: () => void this.summarize() }, '✨');
    this.header.insertBefore(button, this.dataBadge);
  }

  /** Summarises the current first 5 headlines, from the 10-minute cache when the same headlines were summarised. */
  async summarize(): Promise<void> {
    const ai = panelAi;
    const titles = this.currentTitles.slice(0, 5);
    if (!ai || titles.length < 2) return;
    const lang = getCurrentLanguage();
    const key = summaryCacheKey(this.variantName, this.panelId, lang);
    const signature = headlineSignature(titles);
    const show = (text: string, className = 'panel-summary') => {
      this.summaryEl?.remove();
      this.summaryEl = h('div', { className, role: 'status' }, text);
      this.content.prepend(this.summaryEl);
      this.summarySignature = signature;
    };
    try {
      const cached = JSON.parse(localStorage.getItem(key) ?? 'null') as { signature?: string; summary?: string; at?: number } | null;
      if (cached?.signature === signature && typeof cached.summary === 'string' && Date.now() - (cached.at ?? 0) < SUMMARY_TTL_MS) {
        show(cached.summary);
        return;
      }
    } catch { /* unreadable cache: ask again */ }
    show(t('components.newsPanel.generatingSummary'), 'panel-summary loading');
    let summary: string | null = null;
    try {
      summary = await ai.summarize(titles, this.panelId, lang);
    } catch {
      show(t('components.newsPanel.summaryFailed'), 'panel-summary error');
      setTimeout(() => { if (this.summaryEl?.classList.contains('error')) { this.summaryEl.remove(); this.summaryEl = null; } }, 3000);
      return;
    }
    if (headlineSignature(this.currentTitles.slice(0, 5)) !== signature) return; // the headlines changed meanwhile
    if (!summary) { show(t('components.newsPanel.summaryUnavailable'), 'panel-summary error'); return; }
    show(summary);
    try { localStorage.setItem(key, JSON.stringify({ signature, summary, at: Date.now() })); } catch { /* storage full */ }
  }

  private setCurrentTitles(titles: string[]): void {
    this.currentTitles = titles;
    if (this.summaryEl && headlineSignature(titles.slice(0, 5)) !== this.summarySignature) {
      this.summaryEl.remove();
      this.summaryEl = null;
    }
  }

  private translateButton(titleEl: HTMLElement, title: string): HTMLElement | null {
    const ai = panelAi;
    const lang = getCurrentLanguage();
    if (!ai?.translate || lang === 'en') return null;
    const button = h('button', { type: 'button', className: 'translate-btn', title: t('components.newsPanel.translate') }, '文');
    button.addEventListener('click', async (event) => {
      event.stopPropagation();
      button.textContent = '...';
      try {
        const translated = await ai.translate!(title, lang);
        if (!translated) throw new Error('no translation');
        titleEl.textContent = translated;
        button.textContent = '✓';
        button.title = t('components.newsPanel.original', { title });
      } catch {
        button.textContent = '文';
      }
    });
    return button;
  }
  private halfVisible = false;

  setClusteredMode(on: boolean): void { this.clustered = on; }

  /** Draws the headlines (flat at once, then as stories); `info` says whether they are live or reused. */
  renderNews(items: NewsItem[], info: { state?: string; ageMs?: number; message?: string } = {}): void {
    const request = ++this.renderCounter;
    if (items.length === 0) {
      this.setCurrentTitles([]);
      this.setDataBadge('unavailable');
      const text = info.message ? `${t('common.noNewsAvailable')} (${info.message})` : t('common.noNewsAvailable');
      this.setContentNodes(h('div', { className: 'panel-empty' }, text));
      this.setCount(0);
      return;
    }
    if (info.state === 'stale') this.setDataBadge('cached', staleAgeText(info.ageMs ?? 0));
    else this.setDataBadge('live');
    this.addSummaryButton();
    const summary = this.summaryEl;
    this.setContentNodes(h('div', { className: 'news-list' }, items.map((item) => this.renderItem(item))));
    this.setCurrentTitles(items.map((i) => i.title));
    // An open summary of the same headlines stays; a new set of headlines hides it (setCurrentTitles).
    if (summary && this.summaryEl === summary) this.content.prepend(summary);
    this.setCount(items.length);
    if (!this.clustered) return;
    this.clusterer.clusterNews(items).then((stories) => {
      if (request !== this.renderCounter) return; // a newer render began meanwhile
      for (const story of stories) story.velocity = computeVelocity(story);
      this.renderStories(orderStories(stories));
    }, (error) => {
      if (request === this.renderCounter) console.warn('[NewsPanel] Failed to cluster news, keeping flat list:', error);
    });
  }

  renderFilteredEmpty(message: string): void {
    ++this.renderCounter;
    this.setContentNodes(h('div', { className: 'panel-empty' }, message));
    this.setCount(0);
  }

  setDeviation(deviation: Deviation): void {
    if (deviation.level === 'normal') { this.deviationEl.hidden = true; return; }
    const arrow = deviation.zScore > 0 ? '↑' : '↓';
    this.deviationEl.textContent = `${arrow}${deviation.percentChange > 0 ? '+' : ''}${deviation.percentChange}%`;
    this.deviationEl.className = `deviation-indicator ${deviation.level}`;
    this.deviationEl.title = t('components.newsPanel.deviation', { zScore: deviation.zScore });
    this.deviationEl.hidden = false;
  }

  private renderItem(item: NewsItem): HTMLElement {
    const lang = getCurrentLanguage();
    return h('div', { className: `news-item${item.isAlert ? ' alert' : ''}`, style: safeColor(item.monitorColor) ? { borderLeftColor: safeColor(item.monitorColor)! } : null },
      h('div', { className: 'news-item-header' },
        h('span', { className: 'news-source' }, item.source),
        item.lang && item.lang !== lang ? h('span', { className: 'lang-badge' }, item.lang.toUpperCase()) : null,
        item.isAlert ? h('span', { className: 'alert-tag' }, t('components.newsPanel.alert')) : null),
      this.titleWithTranslate(item.title, item.link),
      h('div', { className: 'news-item-time' }, formatRelativeTime(item.pubDate, this.now())));
  }

  private titleWithTranslate(title: string, link: string | undefined): HTMLElement | DocumentFragment {
    const titleEl = this.titleLink(title, link);
    const button = this.translateButton(titleEl, title);
    if (!button) return titleEl;
    const frag = document.createDocumentFragment();
    frag.append(titleEl, button);
    return frag;
  }

  private titleLink(title: string, link: string | undefined): HTMLElement {
    const href = safeHref(link);
    return href
      ? h('a', { className: 'news-title', href, target: '_blank', rel: 'noopener noreferrer' }, title)
      : h('span', { className: 'news-title' }, title);
  }

  private renderStories(stories: ClusteredEvent[]): void {
    const now = this.now();
    let fresh = 0;
    for (const story of stories) {
      const key = storyKey(story);
      if (!this.firstSeenAt.has(key)) {
        this.firstSeenAt.set(key, this.firstRender ? 0 : now);
        if (!this.firstRender) { fresh++; this.seenAll = false; }
      }
    }
    this.firstRender = false;
    this.setCurrentTitles(stories.map((s) => s.primaryTitle));
    if (this.halfVisible) this.seenAll = true;
    this.setNewBadge(this.seenAll ? 0 : fresh);
    this.setCount(stories.reduce((n, s) => n + s.sourceCount, 0));
    this.windowObserver?.disconnect();
    const list = h('div', { className: 'news-list clustered' });
    const appendChunk = (from: number) => {
      for (const story of stories.slice(from, from + CHUNK)) list.append(this.safeCard(story, now));
    };
    if (stories.length <= WINDOW_THRESHOLD) {
      for (const story of stories) list.append(this.safeCard(story, now));
      this.setContentNodes(list);
      return;
    }
    // Long lists are drawn a chunk at a time as the reader scrolls toward the end.
    appendChunk(0);
    appendChunk(CHUNK);
    let next = 2 * CHUNK;
    const sentinel = h('div', { className: 'news-list-sentinel', 'aria-hidden': 'true' });
    this.setContentNodes(list, sentinel);
    if (typeof IntersectionObserver === 'undefined') {
      while (next < stories.length) { appendChunk(next); next += CHUNK; }
      return;
    }
    this.windowObserver = new IntersectionObserver((entries) => {
      if (!entries.some((e) => e.isIntersecting)) return;
      appendChunk(next);
      next += CHUNK;
      if (next >= stories.length) this.windowObserver?.disconnect();
    }, { root: this.content, rootMargin: '200px' });
    this.windowObserver.observe(sentinel);
  }

  private safeCard(story: ClusteredEvent, now: number): HTMLElement {
    try {
      return this.renderCard(story, now);
    } catch (error) {
      console.error('[NewsPanel] Failed to render cluster card:', error);
      return h('div', { className: 'news-cluster error' }, h('strong', null, t('common.error')), ' ', t('components.newsPanel.renderFailed'));
    }
  }

  private renderCard(story: ClusteredEvent, now: number): HTMLElement {
    const lead = story.allItems[0] && story.allItems.find((i) => i.source === story.primarySource);
    const tier = lead ? tierOfItem(lead) : tierOfItem({ source: story.primarySource });
    const type = getSourceType(story.primarySource);
    const tierTitle = type === 'wire' ? t('components.newsPanel.tierWire') : type === 'gov' ? t('components.newsPanel.tierGov') : t('components.newsPanel.tierVerified');
    const risk = getSourcePropagandaRisk(story.primarySource);
    const riskTitle = risk.note ?? t('components.newsPanel.stateAffiliated', { country: risk.stateAffiliated ?? t('components.newsPanel.unknown') });
    const seenAt = this.firstSeenAt.get(storyKey(story)) ?? 0;
    const isNew = seenAt > 0 && now - seenAt < NEW_TAG_MS;
    const highlighted = isNew && !this.seenAll && now - seenAt < NEW_HIGHLIGHT_MS;
    const velocity = story.velocity;
    const category = categoryClass(story.threat?.category);
    const sources = distinctStorySources(story);
    const others = sources.slice(1, 1 + ALSO_SHOWN);
    const notShown = sources.length - 1 - others.length;
    const lang = getCurrentLanguage();
    return h('div', {
      className: `news-cluster threat-${levelClass(story.threat?.level)}${story.isAlert ? ' alert' : ''}${highlighted ? ' highlight' : ''}`,
      style: safeColor(story.monitorColor) ? { borderLeftColor: safeColor(story.monitorColor)! } : null,
    },
    h('div', { className: 'news-item-header' },
      tier === 1 ? h('span', { className: 'tier-badge tier-1', title: tierTitle }, t('components.newsPanel.wireBadge'))
        : tier === 2 ? h('span', { className: 'tier-badge tier-2', title: tierTitle }, '●') : null,
      h('span', { className: 'news-source' }, story.primarySource),
      risk.risk !== 'low' ? h('span', { className: `propaganda-badge ${risk.risk}`, title: riskTitle }, risk.risk === 'high' ? t('components.newsPanel.stateMedia') : t('components.newsPanel.caution')) : null,
      story.lang && story.lang !== lang ? h('span', { className: 'lang-badge' }, story.lang.toUpperCase()) : null,
      isNew ? h('span', { className: 'new-tag' }, t('components.newsPanel.newTag')) : null,
      sources.length > 1 ? h('span', { className: 'source-count' }, t('components.newsPanel.sources', { count: sources.length })) : null,
      velocity && velocity.level !== 'normal' && story.sourceCount > 1
        ? h('span', { className: `velocity-badge ${velocity.level}` }, `${velocity.trend === 'rising' ? '↑' : ''}${t('components.newsPanel.perHour', { count: velocity.sourcesPerHour })}`) : null,
      velocity && Math.abs(velocity.sentimentScore) > 2
        ? h('span', { className: `sentiment-mark ${velocity.sentiment}` }, velocity.sentimentScore < 0 ? '⚠' : '✓') : null,
      story.isAlert ? h('span', { className: 'alert-tag' }, t('components.newsPanel.alert')) : null,
      category !== 'general' ? h('span', { className: `threat-category threat-${levelClass(story.threat?.level)}` }, category.charAt(0).toUpperCase() + category.slice(1)) : null),
    this.titleWithTranslate(story.primaryTitle, story.primaryLink),
    others.length ? h('div', { className: 'also-sources' }, t('components.newsPanel.also'), ' ', others.map((name, k) => {
      const r = getSourcePropagandaRisk(name).risk;
      return h('span', { className: 'also-source' }, k > 0 ? ', ' : '', name, r === 'high' ? ' ⚠' : r === 'medium' ? ' !' : '');
    }), notShown > 0 ? ` +${notShown}` : null) : null,
    h('div', { className: 'news-item-time' }, formatRelativeTime(story.lastUpdated, now)),
    relatedAssetsBlock(story.allItems.length ? story.allItems.map((i) => i.title) : [story.primaryTitle], this.assetActions));
  }

  private markAllSeen(): void {
    if (this.seenAll) return;
    this.seenAll = true;
    this.clearNewBadge();
    this.content.querySelectorAll('.news-cluster.highlight').forEach((el) => el.classList.remove('highlight'));
  }

  override destroy(): void {
    this.windowObserver?.disconnect();
    this.visibilityObserver?.disconnect();
    ++this.renderCounter;
    super.destroy();
  }
}

/** How old reused headlines are: minutes within the hour, then hours within two days, then days. */
export function staleAgeText(ageMs: number): string {
  const minutes = Math.max(0, Math.round(ageMs / 60_000));
  if (minutes < 60) return t('common.staleData', { minutes });
  const hours = Math.round(minutes / 60);
  if (hours < 48) return t('common.staleDataHours', { hours });
  return t('common.staleDataDays', { days: Math.round(hours / 24) });
}
