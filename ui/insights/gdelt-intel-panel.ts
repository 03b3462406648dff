// The Live Intelligence panel: one tab per standing topic, the latest articles of the active one. A topic's
// result is kept for 5 minutes; an answer that arrives after the user switched tabs is stored under its own
// topic and never drawn into the other tab. Empty answers and failures are retried twice, 15 s apart.
import { h, replaceChildren } from '../app/dom';
import { Panel } from '../app/panel';
import { t } from '../i18n';
import { safeHref } from '../news/news-panel';
import { articleAge, INTEL_TOPICS, SEARCH_CACHE_MS, toneClass, type GdeltIntelService, type IntelTopic, type TopicResult } from './gdelt-intel';

const ATTEMPTS = 3;
const RETRY_DELAY_MS = 15_000;

export interface GdeltIntelPanelDeps {
  service: GdeltIntelService;
  now?: () => number;
  sleep?: (ms: number, signal: AbortSignal) => Promise<void>;
}

const defaultSleep = (ms: number, signal: AbortSignal) => new Promise<void>((resolve, reject) => {
  const timer = setTimeout(resolve, ms);
  signal.addEventListener('abort', () => { clearTimeout(timer); reject(new DOMException('aborted', 'AbortError')); }, { once: true });
});

const topicText = (topic: IntelTopic, field: 'name' | 'description') => t(`intel.topics.${topic.id}.${field}`, { defaultValue: topic[field] });

function hostOf(url: string): string {
  try { return new URL(url).hostname.replace(/^www\./, ''); } catch { return ''; }
}

export class GdeltIntelPanel extends Panel {
  private active: IntelTopic = INTEL_TOPICS[0]!;
  private readonly results = new Map<string, TopicResult>();
  private readonly tabs: HTMLElement;
  private readonly list: HTMLElement;
  private loadController: AbortController | null = null;
  private readonly now: () => number;
  private readonly sleep: (ms: number, signal: AbortSignal) => Promise<void>;

  constructor(id: string, title: string, private readonly deps: GdeltIntelPanelDeps) {
    super({ id, title, showCount: true });
    this.now = deps.now ?? Date.now;
    this.sleep = deps.sleep ?? defaultSleep;
    this.tabs = h('div', { className: 'gdelt-intel-tabs', role: 'tablist' }, INTEL_TOPICS.map((topic) => h('button', {
      type: 'button', className: 'gdelt-intel-tab', role: 'tab', title: topicText(topic, 'description'),
      dataset: { topic: topic.id }, 'aria-selected': String(topic === this.active), onclick: () => this.selectTopic(topic),
    }, `${topic.icon} ${topicText(topic, 'name')}`)));
    this.list = h('div', { className: 'gdelt-intel-articles' });
    this.setContentNodes(this.tabs, this.list);
    void this.load(this.active);
  }

  get activeTopicId(): string { return this.active.id; }

  selectTopic(topic: IntelTopic): void {
    if (topic.id === this.active.id) return;
    this.active = topic;
    for (const tab of this.tabs.querySelectorAll<HTMLElement>('.gdelt-intel-tab')) tab.setAttribute('aria-selected', String(tab.dataset.topic === topic.id));
    const stored = this.results.get(topic.id);
    if (stored && this.now() - stored.fetchedAt.getTime() < SEARCH_CACHE_MS) this.render(stored);
    else void this.load(topic);
  }

  /** Reloads the active topic. */
  refresh(): Promise<void> { return this.load(this.active); }

  /** Forgets every topic and reloads the active one. */
  refreshAll(): Promise<void> {
    this.results.clear();
    return this.load(this.active);
  }

  override destroy(): void {
    this.loadController?.abort();
    super.destroy();
  }

  private async load(topic: IntelTopic): Promise<void> {
    this.loadController?.abort();
    const controller = new AbortController();
    this.loadController = controller;
    replaceChildren(this.list, h('div', { className: 'panel-loading-text' }, t('common.loading')));
    for (let attempt = 1; attempt <= ATTEMPTS; attempt++) {
      try {
        const result = await this.deps.service.fetchTopicIntelligence(topic);
        // Kept under its own topic even when the user has moved on, so that tab opens without a request.
        if (result.articles.length) this.results.set(result.topic.id, result);
        if (controller.signal.aborted) return;
        if (result.articles.length === 0 && attempt < ATTEMPTS) {
          replaceChildren(this.list, h('div', { className: 'panel-loading-text retrying' }, t('common.retrying')));
          await this.sleep(RETRY_DELAY_MS, controller.signal);
          continue;
        }
        this.results.set(result.topic.id, result);
        if (result.topic.id === this.active.id) this.render(result);
        return;
      } catch (error) {
        if (controller.signal.aborted || (error as Error)?.name === 'AbortError') return;
        console.warn(`[GdeltIntelPanel] Load error (attempt ${attempt}):`, error);
        if (attempt === ATTEMPTS) {
          replaceChildren(this.list, h('div', { className: 'panel-error', role: 'alert' }, t('common.failedIntelFeed')));
          return;
        }
        try { await this.sleep(RETRY_DELAY_MS, controller.signal); } catch { return; }
      }
    }
  }

  private render(result: TopicResult): void {
    this.setCount(result.articles.length);
    if (result.articles.length === 0) {
      replaceChildren(this.list, h('div', { className: 'panel-empty' }, t('components.gdelt.empty')));
      return;
    }
    const now = this.now();
    replaceChildren(this.list, result.articles.map((a) => {
      const href = safeHref(a.url);
      const age = articleAge(a.date, now);
      return h(href ? 'a' : 'div', {
        className: ['gdelt-intel-article', toneClass(a.tone)].filter(Boolean).join(' '),
        href, target: href ? '_blank' : null, rel: href ? 'noopener noreferrer' : null,
      },
      h('div', { className: 'gdelt-intel-meta' }, h('span', { className: 'gdelt-intel-source' }, a.source || hostOf(a.url)), age ? h('span', { className: 'gdelt-intel-age' }, age) : null),
      h('div', { className: 'gdelt-intel-title' }, a.title));
    }));
  }
}
