// The positive variant's headline panels: the categorised feed with share buttons, the science ticker, the
// hero story and the five-story digest with short summaries. Everything from a feed is shown as text, and
// links and pictures only when they are http(s) addresses.
import { h, sanitizeUrl } from '../app/dom';
import { Panel } from '../app/panel';
import { formatRelativeTime, t } from '../i18n';
import type { HappyCategory, NewsItem } from '../news/types';
import { HAPPY_CATEGORIES, categoryLabel } from './positive-logic';
import { shareStory } from './share-card';

/** The address itself when it is an absolute http(s) one; '' otherwise. */
export const safeHref = (url: string | undefined) => (url && /^https?:\/\//i.test(url.trim()) && sanitizeUrl(url) ? url.trim() : '');

const storyLink = (item: NewsItem, className: string, text = item.title) => {
  const href = safeHref(item.link);
  return href ? h('a', { className, href, target: '_blank', rel: 'noopener noreferrer' }, text) : h('span', { className }, text);
};

const picture = (item: NewsItem, className: string) => {
  const src = safeHref(item.imageUrl);
  if (!src) return null;
  const img = h('img', { className, src, alt: '', loading: 'lazy', referrerpolicy: 'no-referrer' });
  img.addEventListener('error', () => { img.hidden = true; }, { once: true });
  return img;
};

export class PositiveFeedPanel extends Panel {
  private items: NewsItem[] = [];
  private filter: HappyCategory | 'all' = 'all';
  private readonly bar: HTMLElement;
  private readonly list: HTMLElement;

  constructor(id: string, title: string) {
    super({ id, title, showCount: true, className: 'positive-feed-panel' });
    this.bar = h('div', { className: 'pf-filters', role: 'toolbar' });
    this.list = h('div', { className: 'pf-list' });
    this.renderBar();
    this.setContentNodes(this.bar, this.list);
    this.list.append(h('div', { className: 'panel-loading-text' }, t('components.positive.loading')));
  }

  renderPositiveNews(items: NewsItem[]): void {
    if (this.items.length > 0 && items.length > this.items.length) this.setNewBadge(items.length - this.items.length);
    this.items = items;
    this.setCount(items.length);
    if (!this.bar.isConnected) this.setContentNodes(this.bar, this.list);
    this.renderList();
  }

  private renderBar(): void {
    const buttons: [HappyCategory | 'all', string][] = [['all', t('common.all')], ...HAPPY_CATEGORIES.map((c) => [c.key, c.label] as [HappyCategory, string])];
    this.bar.replaceChildren(...buttons.map(([key, label]) => h('button', {
      type: 'button', className: `pf-filter${key === this.filter ? ' active' : ''}`, dataset: { category: key },
      onclick: () => { this.filter = key; this.renderBar(); this.renderList(); },
    }, label)));
  }

  private renderList(): void {
    const shown = this.filter === 'all' ? this.items : this.items.filter((i) => i.happyCategory === this.filter);
    if (shown.length === 0) {
      this.list.replaceChildren(h('div', { className: 'panel-empty' }, t('components.positive.noStoriesInCategory')));
      return;
    }
    this.list.replaceChildren(...shown.map((item) => {
      const share = h('button', { type: 'button', className: 'pf-share', title: t('components.positive.share'), 'aria-label': t('components.positive.shareStory') }, '↗');
      share.addEventListener('click', (event) => {
        event.preventDefault();
        event.stopPropagation();
        share.classList.add('shared');
        setTimeout(() => share.classList.remove('shared'), 1500);
        shareStory(item).catch((error) => console.warn('[PositiveFeed] share failed:', error));
      });
      return h('article', { className: 'pf-card', dataset: { category: item.happyCategory ?? '' } },
        picture(item, 'pf-image'),
        h('div', { className: 'pf-meta' },
          h('span', { className: 'pf-source' }, item.source),
          h('span', { className: 'pf-category' }, categoryLabel(item.happyCategory)),
          h('span', { className: 'pf-time' }, formatRelativeTime(item.pubDate))),
        storyLink(item, 'pf-title'),
        share);
    }));
  }
}

export class BreakthroughsPanel extends Panel {
  constructor(id: string, title: string) {
    super({ id, title, className: 'breakthroughs-panel' });
  }

  setItems(items: NewsItem[]): void {
    if (items.length === 0) {
      this.setContentNodes(h('div', { className: 'panel-empty' }, t('components.positive.noBreakthroughs')));
      return;
    }
    // Written twice in a row so the scroll wraps without a visible seam.
    const entry = (item: NewsItem) => h('span', { className: 'bt-item' }, h('span', { className: 'bt-source' }, item.source), ' ', storyLink(item, 'bt-title'));
    const track = h('div', { className: 'bt-track' }, items.map(entry), items.map(entry));
    this.setContentNodes(h('div', { className: 'bt-ticker' }, track));
  }

  override destroy(): void {
    this.getElement().classList.add('bt-paused');
    super.destroy();
  }
}

export class SpotlightPanel extends Panel {
  onLocationRequest: ((lat: number, lon: number) => void) | null = null;

  constructor(id: string, title: string) {
    super({ id, title, className: 'spotlight-panel' });
    this.showLoading(t('components.positive.loadingHero'));
  }

  setHeroStory(item: NewsItem | null): void {
    if (!item) {
      this.setContentNodes(h('div', { className: 'panel-empty' }, t('components.positive.noHero')));
      return;
    }
    const located = typeof item.lat === 'number' && typeof item.lon === 'number';
    this.setContentNodes(h('div', { className: 'hero-card' },
      picture(item, 'hero-image'),
      h('div', { className: 'hero-source' }, item.source),
      storyLink(item, 'hero-title'),
      h('div', { className: 'hero-date' }, item.pubDate.toLocaleDateString(undefined, { month: 'short', day: 'numeric' })),
      located ? h('button', { type: 'button', className: 'hero-map-btn', onclick: () => this.onLocationRequest?.(item.lat!, item.lon!) }, t('components.positive.showOnMap')) : null));
  }
}

export type StorySummarizer = (headlines: string[], geoContext: string, signal: AbortSignal) => Promise<string | null>;

export class DigestPanel extends Panel {
  private batch: AbortController | null = null;

  constructor(id: string, title: string, private readonly summarize: StorySummarizer) {
    super({ id, title, className: 'digest-panel' });
    this.showLoading(t('components.positive.loadingDigest'));
  }

  setStories(items: NewsItem[]): void {
    // A new set cancels the summaries still on their way for the old one.
    this.batch?.abort();
    const batch = new AbortController();
    this.batch = batch;
    const stories = items.slice(0, 5);
    if (stories.length === 0) {
      this.setContentNodes(h('div', { className: 'panel-empty' }, t('components.positive.noStories')));
      return;
    }
    const cards = stories.map((item, i) => {
      const summary = h('div', { className: 'digest-summary loading' }, t('components.positive.summarizing'));
      const card = h('li', { className: 'digest-card' },
        h('span', { className: 'digest-number' }, String(i + 1)),
        h('div', { className: 'digest-body' }, storyLink(item, 'digest-title'), h('div', { className: 'digest-source' }, item.source), summary));
      const fallback = [...item.title].slice(0, 200).join('');
      this.summarize([item.title, item.source], item.locationName ?? '', batch.signal)
        .catch(() => null)
        .then((text) => {
          if (batch.signal.aborted) return;
          summary.classList.remove('loading');
          summary.textContent = text?.trim() || fallback;
        });
      return card;
    });
    this.setContentNodes(h('ol', { className: 'digest-list' }, cards));
  }

  override destroy(): void {
    this.batch?.abort();
    super.destroy();
  }
}
