// The "Security Advisories" panel: level counts, issuer filters and the newest advisories as links that open
// outside the app. Built from nodes, so titles and names from the feeds are only ever text.
import { h } from '../app/dom';
import { Panel } from '../app/panel';
import { t } from '../i18n';
import type { AdvisoryLevel } from './advisory-feeds';
import type { SecurityAdvisory } from './advisory-parse';

export type AdvisoryFilter = 'all' | 'critical' | 'US' | 'AU' | 'UK' | 'NZ' | 'health';
const MAX_ROWS = 30;

const FLAGS: Record<string, string> = { US: '🇺🇸', AU: '🇦🇺', UK: '🇬🇧', NZ: '🇳🇿', EU: '🇪🇺', INT: '🏥' };
const LEVEL_KEYS: Record<string, string> = {
  'do-not-travel': 'doNotTravel', reconsider: 'reconsider', caution: 'caution', normal: 'normal',
};

export const levelText = (level: AdvisoryLevel | string) => t(`components.securityAdvisories.levels.${LEVEL_KEYS[level] ?? 'info'}`);

export function matchesFilter(a: SecurityAdvisory, filter: AdvisoryFilter): boolean {
  switch (filter) {
    case 'all': return true;
    case 'critical': return a.level === 'do-not-travel' || a.level === 'reconsider';
    case 'health': return a.sourceCountry === 'EU' || a.sourceCountry === 'INT';
    default: return a.sourceCountry === filter;
  }
}

export function advisoryAge(date: Date, now = Date.now()): string {
  const minutes = Math.floor((now - date.getTime()) / 60_000);
  if (minutes < 1) return t('components.securityAdvisories.time.justNow');
  if (minutes < 60) return t('components.securityAdvisories.time.minutesAgo', { count: minutes });
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return t('components.securityAdvisories.time.hoursAgo', { count: hours });
  const days = Math.floor(hours / 24);
  if (days < 7) return t('components.securityAdvisories.time.daysAgo', { count: days });
  return date.toLocaleDateString();
}

export class SecurityAdvisoriesPanel extends Panel {
  private advisories: SecurityAdvisory[] = [];
  private hasData = false;
  private filter: AdvisoryFilter = 'all';
  private refreshHandler: (() => Promise<void> | void) | null = null;
  private refreshing = false;

  constructor(options: { id?: string; title: string }) {
    super({ id: options.id ?? 'security-advisories', title: options.title, showCount: true, className: 'advisories-panel' });
    this.showLoading(t('components.securityAdvisories.loading'));
  }

  setRefreshHandler(handler: () => Promise<void> | void): void {
    this.refreshHandler = handler;
  }

  setData(advisories: SecurityAdvisory[]): void {
    if (this.hasData && this.advisories.length > 0 && advisories.length > this.advisories.length) {
      this.setNewBadge(advisories.length - this.advisories.length);
    }
    this.advisories = advisories;
    this.hasData = true;
    this.setCount(advisories.length);
    this.render();
  }

  /** The last load failed: what is shown stays, marked unavailable; with nothing shown yet, the error. */
  setLoadFailed(message: string): void {
    this.setDataBadge('unavailable');
    if (!this.hasData || this.advisories.length === 0) this.showError(message);
  }

  markLive(): void {
    this.clearDataBadge();
  }

  private async refresh(): Promise<void> {
    if (!this.refreshHandler || this.refreshing) return;
    this.refreshing = true;
    this.showLoading(t('components.securityAdvisories.loading'));
    try {
      await this.refreshHandler();
    } finally {
      this.refreshing = false;
      // A refresh that brought nothing new (cache, or failure with a list) still redraws what is known.
      if (this.hasData) this.render();
    }
  }

  private render(): void {
    if (this.advisories.length === 0) {
      this.setContentNodes(h('div', { className: 'panel-empty' }, t('common.noDataAvailable')), this.footer());
      return;
    }
    const count = (level: AdvisoryLevel) => this.advisories.filter((a) => a.level === level).length;
    const summary = h('div', { className: 'sa-summary' },
      (['do-not-travel', 'reconsider', 'caution'] as const).map((level) =>
        h('div', { className: `sa-summary-box sa-${level}`, dataset: { level } },
          h('span', { className: 'sa-summary-count' }, count(level)), h('span', { className: 'sa-summary-label' }, levelText(level)))));
    const filters: [AdvisoryFilter, string][] = [
      ['all', t('common.all')], ['critical', t('components.securityAdvisories.critical')],
      ['US', '🇺🇸 US'], ['AU', '🇦🇺 AU'], ['UK', '🇬🇧 UK'], ['NZ', '🇳🇿 NZ'], ['health', `🏥 ${t('components.securityAdvisories.health')}`],
    ];
    const bar = h('div', { className: 'sa-filters', role: 'toolbar' },
      filters.map(([key, label]) => h('button', {
        type: 'button', className: `sa-filter${key === this.filter ? ' active' : ''}`, dataset: { filter: key },
        'aria-pressed': key === this.filter ? 'true' : 'false',
        onclick: () => { this.filter = key; this.render(); },
      }, label)));
    const shown = this.advisories.filter((a) => matchesFilter(a, this.filter)).slice(0, MAX_ROWS);
    const now = Date.now();
    const list = shown.length === 0
      ? h('div', { className: 'panel-empty' }, t('components.securityAdvisories.noMatching'))
      : h('ul', { className: 'sa-list' }, shown.map((a) => h('li', { className: `sa-item sa-${a.level}`, dataset: { level: a.level, source: a.sourceCountry } },
        h('div', { className: 'sa-item-head' },
          h('span', { className: `sa-badge sa-${a.level}` }, levelText(a.level)),
          h('span', { className: 'sa-source' }, `${FLAGS[a.sourceCountry] ?? '🌐'} ${a.source}`),
          h('span', { className: 'sa-age' }, advisoryAge(a.pubDate, now))),
        a.link
          ? h('a', { className: 'sa-title', href: a.link, target: '_blank', rel: 'noopener noreferrer' }, a.title)
          : h('span', { className: 'sa-title' }, a.title))));
    this.setContentNodes(summary, bar, list, this.footer());
  }

  private footer(): HTMLElement {
    return h('div', { className: 'sa-footer' },
      h('span', { className: 'sa-sources' }, t('components.securityAdvisories.sources')),
      h('button', { type: 'button', className: 'sa-refresh', onclick: () => void this.refresh() }, t('components.securityAdvisories.refresh')));
  }
}
