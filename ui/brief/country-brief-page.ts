// The full-page country brief: header with exports, instability score, AI brief with citations into the
// country's headlines, signal chips and the seven-day timeline. Everything from outside arrives as text.
import { downloadText } from '../app/data-export';
import { h, sanitizeUrl } from '../app/dom';
import { type BriefExport, type BriefHeadline, type StockIndexLike, briefCsv, briefPieces, cutText, exportStamp, flagOf, stockChipText } from './brief-logic';
import { INFRASTRUCTURE_MARKS, type NearbyAsset } from './brief-infrastructure';
import type { TimelineEvent } from './brief-timeline';
import { printInFrame } from './print-frame';
import { formatRelativeTime, hasTranslation, t } from '../i18n';

export interface BriefMarket { title: string; yesPrice: number; volume?: number; url?: string }

export interface BriefScore { score: number; level: string; trend: string; change24h: number; components: { unrest: number; conflict: number; security: number; information: number } }

const TREND_ARROWS: Record<string, string> = { rising: '↗', falling: '↘' };
const safeLink = (url: string) => (/^https?:\/\//i.test(url.trim()) && sanitizeUrl(url) ? url.trim() : '');

// Signal, score-component, level and trend names come from data keys; unknown ones are shown as the key itself.
const labelOr = (path: string, fallback: string) => (hasTranslation(path) ? t(path) : fallback);
const signalLabel = (key: string) => labelOr(`modals.countryBrief.signals.${key}`, key.replace(/_/g, ' '));
const componentLabel = (key: string) => labelOr(`modals.countryBrief.components.${key}`, key);
export const scoreLevelLabel = (level: string) => labelOr(`modals.countryBrief.levels.${level}`, level);
export const scoreTrendLabel = (trend: string) => labelOr(`modals.countryBrief.trends.${trend}`, trend);

export class CountryBriefPage {
  private readonly overlay: HTMLElement;
  private readonly page: HTMLElement;
  private code = '';
  private name = '';
  private headlines: BriefHeadline[] = [];
  private briefText = '';
  private exportData: BriefExport | null = null;
  onClose: (() => void) | null = null;
  private exportImage: ((code: string, name: string) => void) | null = null;
  private shareStory: ((code: string, name: string) => void) | null = null;
  private readonly onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') this.hide(); };

  constructor() {
    this.page = h('div', { className: 'country-brief-page', role: 'dialog', 'aria-modal': 'true' });
    this.overlay = h('div', { className: 'country-brief-overlay', hidden: true }, this.page);
    this.overlay.addEventListener('click', (e) => { if (e.target === this.overlay) this.hide(); });
    document.body.append(this.overlay);
  }

  setExportImageHandler(handler: (code: string, name: string) => void): void { this.exportImage = handler; }
  setShareStoryHandler(handler: (code: string, name: string) => void): void { this.shareStory = handler; }

  getCode(): string { return this.code; }
  getName(): string { return this.name; }
  isVisible(): boolean { return !this.overlay.hidden; }

  showLoading(text: string): void {
    this.page.replaceChildren(h('div', { className: 'brief-loading' }, text));
    this.open();
  }

  private open(): void {
    if (this.overlay.hidden) document.addEventListener('keydown', this.onKey);
    this.overlay.hidden = false;
  }

  show(name: string, code: string, score: BriefScore | null, signals: Record<string, number>, tracked: boolean): void {
    this.code = code;
    this.name = name;
    this.headlines = [];
    this.briefText = '';
    this.exportData = { country: name, code, generatedAt: new Date().toISOString(), signals: { ...signals } };
    if (score) Object.assign(this.exportData, { score: score.score, level: score.level, trend: score.trend, components: { ...score.components } });
    const header = h('header', { className: 'brief-header' },
      h('span', { className: 'brief-flag', 'aria-hidden': 'true' }, flagOf(code)),
      h('h2', { className: 'brief-name' }, name),
      score ? h('span', { className: `brief-level level-${score.level}` }, `${scoreLevelLabel(score.level)} ${TREND_ARROWS[score.trend] ?? '→'} ${scoreTrendLabel(score.trend)}`) : null,
      tracked ? null : h('span', { className: 'brief-limited' }, t('modals.countryBrief.limitedCoverage')),
      h('div', { className: 'brief-actions' },
        h('button', { type: 'button', className: 'brief-share', title: t('modals.countryBrief.shareStory'), onclick: () => this.shareStory?.(this.code, this.name) }, t('modals.countryBrief.share')),
        h('button', { type: 'button', className: 'brief-export', dataset: { format: 'image' }, onclick: () => this.exportImage?.(this.code, this.name) }, t('modals.countryBrief.image')),
        h('button', { type: 'button', className: 'brief-export', dataset: { format: 'pdf' }, onclick: () => this.exportPdf() }, 'PDF'),
        h('button', { type: 'button', className: 'brief-export', dataset: { format: 'json' }, onclick: () => this.exportAs('json') }, 'JSON'),
        h('button', { type: 'button', className: 'brief-export', dataset: { format: 'csv' }, onclick: () => this.exportAs('csv') }, 'CSV'),
        h('button', { type: 'button', className: 'brief-print', onclick: () => window.print() }, t('modals.countryBrief.print')),
        h('button', { type: 'button', className: 'brief-close', 'aria-label': t('modals.countryBrief.close'), onclick: () => this.hide() }, '×')));
    const scoreBox = score
      ? h('section', { className: 'brief-score' },
        h('div', { className: 'brief-score-value' }, `${Math.round(score.score)}/100`),
        h('ul', { className: 'brief-components' }, Object.entries(score.components).map(([k, v]) => h('li', null, h('span', null, componentLabel(k)), h('span', { className: 'bar', style: { width: `${Math.max(0, Math.min(100, v))}%` } }), h('span', null, String(Math.round(v)))))))
      : tracked ? null : h('section', { className: 'brief-not-tracked' }, t('modals.countryBrief.notTracked', { country: name }));
    const chips = Object.entries(signals).filter(([, n]) => n > 0).map(([k, n]) => h('span', { className: 'brief-chip', dataset: { signal: k } }, `${n} ${signalLabel(k)}`));
    this.page.replaceChildren(header, h('div', { className: 'brief-columns' },
      h('div', { className: 'brief-left' },
        scoreBox,
        h('section', { className: 'brief-text' }, h('div', { className: 'brief-skeleton' }, t('modals.countryBrief.generating'))),
        h('section', { className: 'brief-news', hidden: true })),
      h('div', { className: 'brief-right' },
        h('section', { className: 'brief-signals' }, chips.length ? chips : h('span', { className: 'brief-none' }, t('modals.countryBrief.noSignals')),
          h('span', { className: 'brief-chip brief-stock loading' }, '📈 …')),
        h('section', { className: 'brief-timeline-box' }),
        h('section', { className: 'brief-markets' }, h('h3', null, t('modals.countryBrief.predictionMarkets')), h('div', { className: 'brief-loading' }, t('modals.countryBrief.loading'))),
        h('section', { className: 'brief-infrastructure', hidden: true }))));
    this.open();
  }

  updateNews(headlines: BriefHeadline[]): void {
    this.headlines = headlines.slice(0, 8);
    if (this.exportData) this.exportData.headlines = this.headlines.map((n) => ({ title: n.title, source: n.source, link: n.link, pubDate: n.pubDate.toISOString() }));
    const box = this.page.querySelector<HTMLElement>('.brief-news');
    if (!box) return;
    box.hidden = this.headlines.length === 0;
    box.replaceChildren(h('h3', null, t('modals.countryBrief.topNews')), ...this.headlines.map((n, i) => {
      const href = safeLink(n.link);
      const title = href ? h('a', { href, target: '_blank', rel: 'noopener noreferrer' }, n.title) : h('span', null, n.title);
      return h('article', { className: `brief-news-card threat-${n.threatLevel ?? 'info'}`, id: `brief-news-${i + 1}`, dataset: { n: String(i + 1) } },
        h('span', { className: 'brief-news-n' }, String(i + 1)), title, h('div', { className: 'brief-news-meta' }, `${n.source} · ${formatRelativeTime(n.pubDate)}`));
    }));
  }

  /** The brief text; `citable` is how many of the shown headlines were sent with the request. */
  updateBrief(text: string, citable: number, footer = ''): void {
    this.briefText = text;
    if (this.exportData) this.exportData.brief = text;
    const box = this.page.querySelector<HTMLElement>('.brief-text');
    if (!box) return;
    const paragraphs = briefPieces(text, Math.min(citable, this.headlines.length)).map((pieces) => h('p', null, pieces.map((p) => {
      if (p.kind === 'break') return h('br');
      if (p.kind === 'bold') return h('strong', null, p.text);
      if (p.kind === 'text') return p.text;
      return h('a', { href: `#brief-news-${p.n}`, className: 'brief-cite', onclick: (e: Event) => { e.preventDefault(); this.highlightNews(p.n); } }, `[${p.n}]`);
    })));
    box.replaceChildren(...paragraphs, footer ? h('div', { className: 'brief-footer' }, footer) : '');
  }

  showBriefMessage(text: string): void {
    this.page.querySelector('.brief-text')?.replaceChildren(h('div', { className: 'brief-message' }, text));
  }

  /** The stock chip: the index and its week change, or gone when the country has none. */
  updateStock(index: StockIndexLike | null): void {
    const chip = this.page.querySelector<HTMLElement>('.brief-stock');
    if (!chip) return;
    if (!index?.available) {
      chip.remove();
      return;
    }
    chip.classList.remove('loading');
    chip.textContent = stockChipText(index);
  }

  updateMarkets(markets: readonly BriefMarket[]): void {
    const box = this.page.querySelector<HTMLElement>('.brief-markets');
    if (!box) return;
    const rows = markets.slice(0, 3).map((m) => {
      const yes = Math.max(0, Math.min(100, Math.round(m.yesPrice)));
      const href = m.url ? safeLink(m.url) : '';
      return h('div', { className: 'brief-market' },
        h('div', { className: 'brief-market-title' }, cutText(m.title, 100), href ? h('a', { href, target: '_blank', rel: 'noopener noreferrer', 'aria-label': t('modals.countryBrief.openMarket') }, ' ↗') : null),
        h('div', { className: 'brief-market-bar' },
          h('span', { className: 'yes', style: { width: `${yes}%` } }, `${yes}%`),
          h('span', { className: 'no', style: { width: `${100 - yes}%` } }, 100 - yes > 15 ? `${100 - yes}%` : '')),
        Number.isFinite(m.volume) ? h('div', { className: 'brief-market-vol' }, t('modals.countryBrief.marketVolume', { amount: Math.round((m.volume ?? 0) / 1000) })) : null);
    });
    box.replaceChildren(h('h3', null, t('modals.countryBrief.predictionMarkets')), ...(rows.length ? rows : [h('div', { className: 'brief-none' }, t('modals.countryBrief.noMarkets'))]));
  }

  updateInfrastructure(assets: readonly NearbyAsset[]): void {
    const box = this.page.querySelector<HTMLElement>('.brief-infrastructure');
    if (!box) return;
    box.hidden = assets.length === 0;
    box.replaceChildren(h('h3', null, t('modals.countryBrief.infrastructure')), h('ul', null, assets.map((a) =>
      h('li', { dataset: { type: a.type } }, `${INFRASTRUCTURE_MARKS[a.type]} ${a.name} ${Math.round(a.distanceKm)} km`))));
  }

  /** PDF: the system print dialog on a copy of the page in a hidden frame (where "Save as PDF" is offered). */
  exportPdf(): void {
    if (this.code) printInFrame(this.page, t('modals.countryBrief.printTitle', { country: this.name, code: this.code }));
  }

  /** The timeline's chart code (d3) loads with the first brief that draws one. */
  async updateTimeline(events: TimelineEvent[]): Promise<void> {
    const box = this.page.querySelector<HTMLElement>('.brief-timeline-box');
    if (!box) return;
    const { renderTimeline } = await import('./brief-timeline');
    // a brief closed or replaced meanwhile keeps its own timeline
    if (box.isConnected) renderTimeline(box, events);
  }

  private highlightNews(n: number): void {
    const card = this.page.querySelector<HTMLElement>(`#brief-news-${n}`);
    if (!card) return;
    card.scrollIntoView?.({ block: 'nearest', behavior: 'smooth' });
    card.classList.add('highlight');
    setTimeout(() => card.classList.remove('highlight'), 2000);
  }

  exportAs(format: 'json' | 'csv'): void {
    if (!this.exportData) return;
    const stamp = exportStamp(new Date().toISOString());
    if (format === 'json') downloadText(JSON.stringify(this.exportData, null, 2), `country-brief-${this.code}-${stamp}.json`, 'application/json');
    else downloadText(briefCsv(this.exportData), `country-brief-${this.code}-${stamp}.csv`, 'text/csv');
  }

  getBriefText(): string { return this.briefText; }

  hide(): void {
    if (this.overlay.hidden) return;
    this.overlay.hidden = true;
    document.removeEventListener('keydown', this.onKey);
    this.page.replaceChildren();
    this.onClose?.();
  }

  destroy(): void {
    this.hide();
    this.overlay.remove();
  }
}
