// The signal dialog: correlation and military signals (newest in front, up to 50) or one unified alert,
// drawn as text nodes. Closes by its buttons, Escape, or a click outside the card.
import { h } from '../app/dom';
import { t } from '../i18n';
import type { HistorySignal } from './findings';
import { signalContext } from './signal-context';
import { alertSummary, type UnifiedAlert } from './unified-alerts';

const KEPT = 50;

const TYPE_LABELS: Readonly<Record<string, [string, string]>> = {
  prediction_leads_news: ['🔮', 'predictionLeading'], news_leads_markets: ['📰', 'newsLeading'], silent_divergence: ['🔇', 'silentDivergence'],
  velocity_spike: ['🔥', 'velocitySpike'], keyword_spike: ['📊', 'keywordSpike'], convergence: ['◉', 'convergence'], triangulation: ['△', 'triangulation'],
  flow_drop: ['🛢️', 'flowDrop'], flow_price_divergence: ['📈', 'flowPriceDivergence'], geo_convergence: ['🌐', 'geoConvergence'],
  explained_market_move: ['✓', 'marketMove'], sector_cascade: ['📊', 'sectorCascade'], military_surge: ['🛩️', 'militarySurge'],
};
const ALERT_MARKS: Readonly<Record<string, string>> = { cii_spike: '📊', convergence: '🌍', cascade: '⚡', composite: '🔗' };

export const signalTypeLabel = (type: string): string => {
  const entry = Object.hasOwn(TYPE_LABELS, type) ? TYPE_LABELS[type] : undefined;
  return entry ? `${entry[0]} ${t(`modals.signal.${entry[1]}`)}` : type;
};

const clock = (ms: number) => new Date(ms).toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' });
const signed = (n: number) => (n > 0 ? `+${n}` : String(n));

export class SignalDialog {
  private readonly overlay: HTMLElement;
  private readonly body: HTMLElement;
  private signals: HistorySignal[] = [];
  private onLocation: (lat: number, lon: number) => void = () => {};
  private readonly onKey = (e: KeyboardEvent) => { if (e.key === 'Escape' && this.isOpen()) this.hide(); };

  constructor(root: HTMLElement = document.body) {
    this.body = h('div', { className: 'signal-dialog-body' });
    const card = h('div', { className: 'signal-dialog', role: 'dialog', 'aria-modal': 'true', 'aria-label': t('modals.signal.title') },
      h('div', { className: 'signal-dialog-head' }, h('span', null, t('modals.signal.title')),
        h('button', { type: 'button', className: 'signal-dialog-close', 'aria-label': t('common.close'), onclick: () => this.hide() }, '×')),
      this.body,
      h('button', { type: 'button', className: 'signal-dialog-dismiss', onclick: () => this.hide() }, t('modals.signal.dismiss')));
    this.overlay = h('div', { className: 'modal-overlay signal-dialog-overlay', hidden: true, onclick: (e: Event) => { if (e.target === this.overlay) this.hide(); } }, card);
    root.append(this.overlay);
    document.addEventListener('keydown', this.onKey);
  }

  setLocationClickHandler(handler: (lat: number, lon: number) => void): void { this.onLocation = handler; }

  isOpen(): boolean { return !this.overlay.hidden; }

  /** New signals in front of those shown; nothing while the document is full screen or for none. */
  show(signals: readonly HistorySignal[]): void {
    if (!signals.length || document.fullscreenElement) return;
    this.signals = [...signals, ...this.signals].slice(0, KEPT);
    this.draw(this.signals.map((s) => this.signalCard(s)));
  }

  showSignal(signal: HistorySignal): void {
    this.draw([this.signalCard(signal)]);
  }

  showAlert(alert: UnifiedAlert): void {
    if (document.fullscreenElement) return;
    this.draw([this.alertCard(alert)]);
  }

  hide(): void { this.overlay.hidden = true; }

  destroy(): void {
    document.removeEventListener('keydown', this.onKey);
    this.overlay.remove();
  }

  private draw(cards: HTMLElement[]): void {
    this.body.replaceChildren(...cards);
    this.overlay.hidden = false;
    this.overlay.querySelector<HTMLElement>('.signal-dialog-close')?.focus();
  }

  private locationButton(lat: number, lon: number, label: string): HTMLElement {
    return h('button', { type: 'button', className: 'signal-location', onclick: () => { this.onLocation(lat, lon); this.hide(); } }, label);
  }

  private signalCard(s: HistorySignal): HTMLElement {
    const data = s.data ?? {};
    const context = signalContext(s.type);
    const lat = typeof data.lat === 'number' ? data.lat : null;
    const lon = typeof data.lon === 'number' ? data.lon : null;
    const where = typeof data.regionName === 'string' && data.regionName ? data.regionName : lat !== null && lon !== null ? `${lat.toFixed(2)}, ${lon.toFixed(2)}` : '';
    return h('article', { className: 'signal-card', dataset: { type: s.type } },
      h('div', { className: 'signal-type' }, signalTypeLabel(s.type)),
      h('h3', { className: 'signal-title' }, s.title),
      h('p', { className: 'signal-description' }, s.description),
      h('div', { className: 'signal-meta' }, t('modals.signal.confidenceValue', { pct: Math.round(s.confidence * 100) }), ' · ', clock(s.timestamp)),
      typeof data.explanation === 'string' ? h('p', { className: 'signal-explanation' }, data.explanation) : null,
      Array.isArray(data.focalPointContext) && data.focalPointContext.length
        ? h('div', { className: 'signal-focal' }, `📡 ${t('modals.signal.focalPoints')}`, ...data.focalPointContext.map((line) => h('div', null, String(line)))) : null,
      typeof data.newsCorrelation === 'string' && data.newsCorrelation
        ? h('div', { className: 'signal-news' }, `📰 ${t('modals.signal.newsCorrelation')}`, h('div', null, data.newsCorrelation)) : null,
      lat !== null && lon !== null ? this.locationButton(lat, lon, `📍 ${t('modals.signal.viewOnMap')}: ${where}`) : null,
      h('dl', { className: 'signal-context' },
        h('dt', null, t('modals.signal.whyItMatters')), h('dd', null, context.whyItMatters),
        h('dt', null, t('modals.signal.action')), h('dd', null, context.actionableInsight),
        h('dt', null, t('modals.signal.confidence')), h('dd', null, context.confidenceNote)),
      Array.isArray(data.relatedTopics) && data.relatedTopics.length
        ? h('div', { className: 'signal-topics' }, ...data.relatedTopics.map((topic) => h('span', { className: 'signal-topic' }, String(topic)))) : null);
  }

  private alertCard(a: UnifiedAlert): HTMLElement {
    const { ciiChange, convergence, cascade } = a.components;
    return h('article', { className: 'signal-card alert-card', dataset: { type: a.type, priority: a.priority } },
      h('div', { className: 'signal-type' }, `${Object.hasOwn(ALERT_MARKS, a.type) ? ALERT_MARKS[a.type] : '⚠️'} ${a.type.toUpperCase().replace('_', ' ')}`),
      h('h3', { className: 'signal-title' }, a.title),
      h('p', { className: 'signal-description' }, alertSummary(a)),
      h('div', { className: 'signal-meta' }, a.priority.toUpperCase(), ' · ', clock(a.timestamp)),
      ciiChange ? h('div', { className: 'alert-cii' }, ciiChange.countryName, ' ',
        `${ciiChange.previousScore} → ${ciiChange.currentScore} (${signed(ciiChange.change)})`, ' ', ciiChange.level.toUpperCase(), ' ', ciiChange.driver) : null,
      convergence ? h('div', { className: 'alert-convergence' },
        this.locationButton(convergence.lat, convergence.lon, `${convergence.lat.toFixed(2)}°, ${convergence.lon.toFixed(2)}° ↗`),
        ' ', convergence.types.join(', '), ' ', t('modals.signal.eventCountValue', { count: convergence.totalEvents })) : null,
      cascade ? h('div', { className: 'alert-cascade' }, `${cascade.sourceName} (${cascade.sourceType}) · ${cascade.countriesAffected} · ${cascade.highestImpact}`) : null,
      a.countries.length ? h('div', { className: 'alert-countries' }, a.countries.join(', ')) : null);
  }
}
