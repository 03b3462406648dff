// "My Monitors": the user's keyword monitors and the headlines they match.
import { h, replaceChildren } from '../app/dom';
import { Panel, type PanelOptions } from '../app/panel';
import { formatRelativeTime, t } from '../i18n';
import { createMonitor, matchMonitors, type Monitor } from './monitors';
import { safeHref } from './news-panel';
import type { NewsItem } from './types';

const MAX_SHOWN = 10;

export class MonitorPanel extends Panel {
  private readonly input: HTMLInputElement;
  private readonly tags: HTMLElement;
  private readonly results: HTMLElement;
  private lastItems: NewsItem[] = [];

  constructor(options: PanelOptions, private readonly monitors: Monitor[], private readonly onChange: (monitors: Monitor[]) => void) {
    super({ ...options, className: 'monitor-panel' });
    this.input = h('input', { type: 'text', className: 'monitor-input', placeholder: t('components.monitor.placeholder'), 'aria-label': t('components.monitor.placeholder') });
    this.input.addEventListener('keydown', (e) => { if (e.key === 'Enter') this.add(); });
    const addButton = h('button', { type: 'button', className: 'monitor-add-btn', onclick: () => this.add() }, t('components.monitor.add'));
    this.tags = h('div', { className: 'monitor-tags' });
    this.results = h('div', { className: 'monitor-results' });
    this.setContentNodes(h('div', { className: 'monitor-form' }, this.input, addButton), this.tags, this.results);
    this.renderTags();
    this.renderResults([]);
  }

  /** Matches every current headline against the monitors and shows the first 10. */
  renderResults(items: NewsItem[]): void {
    this.lastItems = items;
    if (this.monitors.length === 0) { replaceChildren(this.results, h('div', { className: 'panel-empty' }, t('components.monitor.addKeywords'))); return; }
    const matches = matchMonitors(items, this.monitors);
    if (matches.length === 0) {
      replaceChildren(this.results, h('div', { className: 'panel-empty' }, t('components.monitor.noMatches', { count: items.length })));
      return;
    }
    const summary = matches.length > MAX_SHOWN
      ? t('components.monitor.showingMatches', { count: MAX_SHOWN, total: matches.length })
      : t(matches.length === 1 ? 'components.monitor.match' : 'components.monitor.matches', { count: matches.length });
    replaceChildren(this.results, h('div', { className: 'monitor-summary' }, summary), matches.slice(0, MAX_SHOWN).map((m) => {
      const href = safeHref(m.link);
      return h('div', { className: 'news-item', style: m.monitorColor ? { borderLeftColor: m.monitorColor } : null },
        h('span', { className: 'news-source' }, m.source),
        href ? h('a', { className: 'news-title', href, target: '_blank', rel: 'noopener noreferrer' }, m.title) : h('span', { className: 'news-title' }, m.title),
        h('span', { className: 'news-item-time' }, formatRelativeTime(m.pubDate)));
    }));
  }

  private add(): void {
    const monitor = createMonitor(this.input.value, this.monitors.length);
    if (!monitor) return;
    this.monitors.push(monitor);
    this.input.value = '';
    this.changed();
  }

  private remove(id: string): void {
    const index = this.monitors.findIndex((m) => m.id === id);
    if (index < 0) return;
    this.monitors.splice(index, 1);
    this.changed();
  }

  private changed(): void {
    this.renderTags();
    this.onChange(this.monitors);
    this.renderResults(this.lastItems);
  }

  private renderTags(): void {
    replaceChildren(this.tags, this.monitors.map((m) => h('span', { className: 'monitor-tag', style: m.color ? { borderColor: m.color } : null },
      m.keywords.join(', '),
      h('button', { type: 'button', className: 'monitor-remove', title: t('components.monitor.remove'), 'aria-label': t('components.monitor.remove'), onclick: () => this.remove(m.id) }, '×'))));
  }
}
