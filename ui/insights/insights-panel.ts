// The AI Insights panel: the current stories ranked by importance, a short world brief from the summary chain
// (reused for 2 minutes, kept in the persistent cache), the sentiment of the top stories, focal points and
// regional convergences, trending terms, and the stories the keywords missed. Each update carries a generation
// number; a step that returns to an older generation stops, so a slow brief never overwrites a newer view.
// Model output and headlines are shown as text only.
import { AI_FLOW_EVENT } from '../app/ai-flow-settings';
import { h, replaceChildren } from '../app/dom';
import { Panel } from '../app/panel';
import { t } from '../i18n';
import type { FocalPoint } from '../analysis/focal-points';
import type { RegionalConvergence } from '../analysis/signal-summary';
import type { CorrelationSignal } from '../analysis/correlation-types';
import { safeHref } from '../news/news-panel';
import type { StoryAnalysis } from '../news/perspective-scoring';
import type { ClusteredEvent } from '../news/types';
import { selectTopStories } from './importance';
import type { SummaryResult } from './summary-chain';

export const BRIEF_COOLDOWN_MS = 120_000;
export const WORLD_BRIEF_CACHE_KEY = 'summary:world-brief';

export type Sentiment = { label: string; score: number } | null;
export interface FocalView { focalPoints: FocalPoint[]; convergences: RegionalConvergence[]; context: string }
const NO_FOCAL: FocalView = { focalPoints: [], convergences: [], context: '' };

export interface InsightsDeps {
  variant: string;
  isDesktop: boolean;
  aiEnabled(): boolean;
  summarize(headlines: string[], onProgress: (message: string) => void, geoContext: string): Promise<SummaryResult | null>;
  /** One sentiment (or null) per title, in order; absent while the in-interface model is unavailable. */
  sentiment?: () => ((titles: string[]) => Promise<Sentiment[]>) | null;
  /** Background multi-perspective scoring; its missed stories are shown. */
  missedStories?: (stories: ClusteredEvent[]) => Promise<StoryAnalysis[]>;
  /**
   * Full variant: the focal points, convergences and brief context of the window's focal pass over exactly
   * these stories (the story feed runs it; null when it was superseded or never came).
   */
  focal?: (stories: ClusteredEvent[]) => Promise<FocalView | null>;
  trending?: () => CorrelationSignal[];
  cacheGet(key: string): Promise<{ summary?: string } | null>;
  cacheSet(key: string, value: { summary: string }): Promise<void>;
  now?: () => number;
  narrow?: () => boolean;
}

const TYPE_MARKS: Record<string, string> = { internet_outage: '🌐', military_flight: '✈️', military_vessel: '🚢', protest: '🪧', ais_disruption: '⚓' };
const FOCAL_MARKS: Record<string, string> = { internet_outage: '🌐', military_flight: '✈️', military_vessel: '⚓', protest: '📢', ais_disruption: '🚢', active_strike: '💥' };

export class InsightsPanel extends Panel {
  private generation = 0;
  private lastClusters: ClusteredEvent[] = [];
  private cachedBrief: string | null = null;
  private lastBriefUpdate = 0;
  private readonly now: () => number;

  constructor(id: string, title: string, private readonly deps: InsightsDeps) {
    super({ id, title, infoTooltip: 'Stories ranked by sources, severity words, velocity and age; brief written by the configured language model.' });
    this.now = deps.now ?? Date.now;
    // On the desktop both kinds of AI always count, so only elsewhere do the switches matter.
    if (!deps.isDesktop) window.addEventListener(AI_FLOW_EVENT, this.onAiFlow);
  }

  private readonly onAiFlow = (event: Event) => {
    if ((event as CustomEvent<{ key?: string }>).detail?.key === 'mapNewsFlash') return;
    void this.onAiSettingsChanged();
  };

  override destroy(): void {
    window.removeEventListener(AI_FLOW_EVENT, this.onAiFlow);
    this.generation++;
    super.destroy();
  }

  /** The AI settings changed: forget the brief and analyse again. */
  async onAiSettingsChanged(): Promise<void> {
    this.generation++;
    this.cachedBrief = null;
    this.lastBriefUpdate = 0;
    await this.deps.cacheSet(WORLD_BRIEF_CACHE_KEY, { summary: '' }).catch(() => undefined);
    await this.updateInsights(this.lastClusters);
  }

  async updateInsights(stories: ClusteredEvent[]): Promise<void> {
    const generation = ++this.generation;
    const stale = () => generation !== this.generation;
    this.lastClusters = stories;
    if (this.deps.narrow?.() ?? window.innerWidth <= 768) {
      this.element.hidden = true;
      return;
    }
    this.element.hidden = false;
    if (stories.length === 0) {
      this.setDataBadge('unavailable');
      this.showMessage(t('components.insights.waitingForData'));
      return;
    }
    if (!this.deps.isDesktop && !this.deps.aiEnabled()) {
      this.setDataBadge('unavailable');
      this.showMessage(t('components.insights.insightsDisabledTitle'), t('components.insights.insightsDisabledHint'));
      return;
    }
    try {
      this.progress(1, t('components.insights.rankingStories'));
      const top = selectTopStories(stories, 8, this.now());
      const missed = this.deps.missedStories?.(stories).catch((error) => { console.warn('[ParallelAnalysis] Error:', error); return [] as StoryAnalysis[]; });
      const focalPass = this.deps.variant === 'full' && this.deps.focal ? this.deps.focal(stories).catch(() => null) : Promise.resolve(null);
      if (top.length === 0) {
        this.showMessage(t('components.insights.noStories'));
        return;
      }
      this.progress(2, t('components.insights.analyzingSentiment'));
      let sentiments: Sentiment[] = [];
      const sentimentOf = this.deps.sentiment?.();
      if (sentimentOf) {
        const titles = top.slice(0, 5).map((s) => s.primaryTitle);
        sentiments = await sentimentOf(titles).catch(() => []);
        if (stale()) return;
      }
      const focal = (await focalPass) ?? NO_FOCAL;
      if (stale()) return;
      this.progress(3, t('components.insights.generatingBrief'));
      let fresh = false;
      if (this.cachedBrief === null) {
        const stored = await this.deps.cacheGet(WORLD_BRIEF_CACHE_KEY).catch(() => null);
        if (stale()) return;
        if (stored?.summary) this.cachedBrief = stored.summary;
      }
      if (!this.cachedBrief || this.now() - this.lastBriefUpdate > BRIEF_COOLDOWN_MS) {
        const result = await this.deps.summarize(
          top.slice(0, 5).map((s) => s.primaryTitle),
          (message) => { if (!stale()) this.progress(3, `Generating brief: ${message}`); },
          focal.context,
        );
        if (stale()) return;
        if (result?.summary) {
          this.cachedBrief = result.summary;
          this.lastBriefUpdate = this.now();
          fresh = true;
          void this.deps.cacheSet(WORLD_BRIEF_CACHE_KEY, { summary: result.summary }).catch(() => undefined);
        }
      } else {
        this.progress(3, 'Using cached brief...');
      }
      this.setDataBadge(fresh ? 'live' : this.cachedBrief ? 'cached' : 'unavailable');
      this.progress(4, 'Multi-perspective analysis...');
      const missedStories = (await missed) ?? [];
      if (stale()) return;
      this.render(stories, top, sentiments, focal, missedStories);
    } catch (error) {
      if (stale()) return;
      console.error('[InsightsPanel] Error:', error);
      this.showError('Analysis failed - retrying...');
    }
  }

  private progress(step: number, label: string): void {
    this.setContentNodes(h('div', { className: 'insights-progress', role: 'status' },
      h('span', { className: 'insights-step' }, t('components.insights.step', { step, total: 4 })), ' ', label));
  }

  private showMessage(title: string, hint?: string): void {
    this.setContentNodes(h('div', { className: 'panel-empty insights-message' }, h('div', null, title), hint ? h('div', { className: 'insights-hint' }, hint) : null));
  }

  private render(all: ClusteredEvent[], top: ClusteredEvent[], sentiments: Sentiment[], focal: FocalView, missed: StoryAnalysis[]): void {
    const sections: HTMLElement[] = [];
    if (this.cachedBrief) {
      sections.push(h('section', { className: 'insights-brief' },
        h('h4', null, this.deps.variant === 'tech' ? '🚀 TECH BRIEF' : '🌍 WORLD BRIEF'), h('p', { className: 'insights-brief-text' }, this.cachedBrief)));
    }
    const focalPoints = focal.focalPoints.filter((f) => (f.newsMentions > 0 && f.signalCount > 0) || f.signalTypes.includes('active_strike' as never)).slice(0, 5);
    if (focalPoints.length) {
      sections.push(h('section', { className: 'insights-focal' }, h('h4', null, '🎯 FOCAL POINTS'), focalPoints.map((f) => {
        const headline = f.topHeadlines[0];
        const href = headline ? safeHref(headline.url) : null;
        return h('div', { className: `insights-focal-point ${f.urgency}` },
          h('span', { className: 'insights-focal-name' }, f.displayName), ' ', h('span', { className: 'insights-urgency' }, f.urgency.toUpperCase()), ' ',
          h('span', { className: 'insights-marks' }, f.signalTypes.map((s) => FOCAL_MARKS[s] ?? '').join('')), ' ',
          h('span', { className: 'insights-counts' }, `${f.newsMentions} news • ${f.signalCount} signals`),
          headline ? h(href ? 'a' : 'span', { className: 'insights-focal-headline', href, target: href ? '_blank' : null, rel: href ? 'noopener noreferrer' : null }, headline.title.slice(0, 60)) : null);
      })));
    }
    if (focal.convergences.length) {
      sections.push(h('section', { className: 'insights-convergence' }, h('h4', null, '📍 GEOGRAPHIC CONVERGENCE'), focal.convergences.slice(0, 3).map((z) =>
        h('div', { className: 'insights-zone' },
          h('span', { className: 'insights-marks' }, z.signalTypes.map((s) => TYPE_MARKS[s] ?? '📍').join('')), ' ',
          h('strong', null, z.region), ' ', h('span', null, z.description), ' ',
          h('span', { className: 'insights-counts' }, `${z.signalTypes.length} signal types • ${z.totalSignals} events`)))));
    }
    const labelled = sentiments.filter((s): s is NonNullable<Sentiment> => s !== null);
    if (labelled.length) sections.push(this.sentimentOverview(labelled));
    const multi = all.filter((s) => s.sourceCount >= 2).length;
    const moving = all.filter((s) => s.velocity && s.velocity.level !== 'normal').length;
    const alerts = all.filter((s) => s.isAlert).length;
    sections.push(h('section', { className: 'insights-stats' },
      h('span', null, `Multi-source: ${multi}`), ' ', h('span', null, `Fast-moving: ${moving}`), alerts ? h('span', null, ` Alerts: ${alerts}`) : null));
    const trending = this.deps.trending?.() ?? [];
    if (trending.length) {
      sections.push(h('section', { className: 'insights-trending' }, h('h4', null, '📈 TRENDING'), trending.slice(0, 6).map((s) =>
        h('div', { className: 'insights-trend', title: s.description }, h('strong', null, s.data.term ?? ''), ' ',
          h('span', { className: 'insights-counts' }, `${s.data.newsVelocity ?? 0} mentions • ${s.data.sourceCount ?? 0} sources`)))));
    }
    sections.push(h('section', { className: 'insights-stories' }, h('h4', null, 'BREAKING & CONFIRMED'), top.map((story, i) => {
      const sentiment = sentiments[i];
      const title = story.primaryTitle.length > 100 ? `${story.primaryTitle.slice(0, 100)}...` : story.primaryTitle;
      const href = safeHref(story.primaryLink);
      const v = story.velocity;
      return h('div', { className: 'insights-story' },
        h('span', { className: `sentiment-dot ${sentiment?.label ?? 'neutral'}`, 'aria-hidden': 'true' }),
        h(href ? 'a' : 'span', { className: 'insights-story-title', href, target: href ? '_blank' : null, rel: href ? 'noopener noreferrer' : null }, title),
        story.sourceCount >= 3 ? h('span', { className: 'insights-badge confirmed' }, `✓ ${story.sourceCount} sources`)
          : story.sourceCount === 2 ? h('span', { className: 'insights-badge' }, '2 sources') : null,
        v && v.level !== 'normal' ? h('span', { className: `velocity-badge ${v.level}` }, `${v.trend === 'rising' ? '↑' : ''}+${v.sourcesPerHour}/hr`) : null,
        story.isAlert ? h('span', { className: 'insights-badge alert' }, '⚠ ALERT') : null);
    })));
    if (missed.length) {
      sections.push(h('section', { className: 'insights-missed' }, h('h4', null, '🎯 ML DETECTED'), missed.map((a) =>
        h('div', { className: 'insights-story' }, h('span', null, a.story.primaryTitle.slice(0, 100)), a.flagReason ? h('span', { className: 'insights-hint' }, ` ${a.flagReason}`) : null))));
    }
    const box = h('div', { className: 'insights-content' });
    replaceChildren(box, sections);
    this.setContentNodes(box);
  }

  private sentimentOverview(sentiments: NonNullable<Sentiment>[]): HTMLElement {
    const negative = sentiments.filter((s) => s.label === 'negative').length;
    const positive = sentiments.filter((s) => s.label === 'positive').length;
    const neutral = sentiments.length - negative - positive;
    const pct = (n: number) => Math.round((n / sentiments.length) * 100);
    const [neg, neu] = [pct(negative), pct(neutral)];
    const overall = negative > positive + neutral ? 'Negative' : positive > negative + neutral ? 'Positive' : 'Mixed';
    return h('section', { className: 'insights-sentiment' },
      h('div', null, `Negative ${negative} · Neutral ${neutral} · Positive ${positive}`),
      h('div', { className: 'insights-sentiment-bar' },
        h('span', { className: 'negative', style: { width: `${neg}%` } }), h('span', { className: 'neutral', style: { width: `${neu}%` } }),
        h('span', { className: 'positive', style: { width: `${100 - neg - neu}%` } })),
      h('div', null, `Overall: ${overall}`));
  }
}
