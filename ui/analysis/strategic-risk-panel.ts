// "Strategic Risk Overview": the composite score as a ring gauge with its level and trend, four metrics, the
// top risks and the latest alerts; while the analyses learn, a banner with the time left; with too little
// data, which sources are missing and buttons to enable their panels. Text nodes only.
import type { DataSourceState } from '../app/freshness';
import { formatTimeSince } from '../app/freshness';
import { h } from '../app/dom';
import { Panel, type DataBadgeState } from '../app/panel';
import { t } from '../i18n';
import type { LearningStatus } from './learning-period';
import { riskLevel, type StrategicRiskOverview } from './strategic-risk';
import './strategic.css';

export interface RiskAlert {
  id: string;
  type: string;
  priority: string;
  title: string;
  summary: string;
  timestamp: number;
  location?: { lat: number; lon: number } | null;
}

export interface RiskViewState {
  overview: StrategicRiskOverview | null;
  badge: DataBadgeState;
  learning: LearningStatus;
  usedCachedScores: boolean;
  /** Set when the data is insufficient and the page has run for over a minute. */
  insufficient: { required: DataSourceState[]; optional: DataSourceState[] } | null;
  alerts: RiskAlert[];
  now: number;
}

export const ENABLE_PANEL_EVENT = 'enable-panel';
export const CORE_FEED_PANELS = ['protests', 'intel', 'live-news'] as const;

const ALERT_MARK: Record<string, string> = { convergence: '🎯', cii_spike: '📊', cascade: '🔗', composite: '⚠️' };
const PRIORITY_MARK: Record<string, string> = { critical: '🔴', high: '🟠', medium: '🟡', low: '⚪' };
const TREND_MARK = { escalating: '📈', stable: '➡️', 'de-escalating': '📉' } as const;
const GOOD = new Set(['fresh', 'stale', 'very_stale']);

// The overview is also computed by the local API, which stays language-free, so its English top-risk lines are
// put into the chosen language here; a line of any other shape is shown as it is.
const CONVERGENCE_LINE = /^Convergence: (.+) \(score: ([^)]+)\)$/;
const INSTABILITY_LINE = /^(.+) instability: (\S+) \((critical|high)\)$/;
export function topRiskText(line: string): string {
  const convergence = CONVERGENCE_LINE.exec(line);
  if (convergence) return t('components.strategicRisk.topRiskLines.convergence', { place: convergence[1], score: convergence[2] });
  const unstable = INSTABILITY_LINE.exec(line);
  if (unstable) {
    return t('components.strategicRisk.topRiskLines.instability', {
      country: unstable[1], score: unstable[2], level: t(`components.strategicRisk.topRiskLines.levels.${unstable[3]}`),
    });
  }
  return line;
}

export class StrategicRiskPanel extends Panel {
  private readonly enabledPanels = new Set<string>();

  constructor(id: string, title: string, private readonly hooks: { centerMap: (lat: number, lon: number) => void; refresh(): void; panelOf(sourceId: string): string | undefined }) {
    super({ id, title, className: 'strategic-risk-panel' });
  }

  /** Replaces what a located risk or alert click does (centring the map by default). */
  setLocationClickHandler(handler: (lat: number, lon: number) => void): void {
    this.hooks.centerMap = handler;
  }

  render(state: RiskViewState): void {
    this.setDataBadge(state.badge);
    if (state.insufficient) return this.renderInsufficient(state.insufficient, state.now);
    const o = state.overview;
    if (!o) return this.showLoading();
    const level = riskLevel(o.compositeScore);
    const highAlerts = state.alerts.filter((a) => a.priority === 'critical' || a.priority === 'high').length;
    const learning = state.learning.inLearning && !state.usedCachedScores
      ? h('div', { className: 'risk-learning', role: 'status' }, t('components.strategicRisk.learning', { minutes: state.learning.remainingMinutes }),
        h('div', { className: 'risk-progress' }, h('div', { className: 'risk-progress-bar', style: { width: `${state.learning.progress}%` } })))
      : null;
    const metric = (key: string, value: string) => h('div', { className: 'risk-metric' },
      h('span', { className: 'risk-metric-value' }, value), h('span', { className: 'risk-metric-label' }, t(`components.strategicRisk.metrics.${key}`)));
    this.setContentNodes(...[
      learning,
      h('div', { className: `risk-gauge level-${level}` }, gauge(o.compositeScore),
        h('div', { className: 'risk-score' }, String(o.compositeScore)),
        h('div', { className: 'risk-level' }, t(`components.strategicRisk.levels.${level}`)),
        h('div', { className: `risk-trend trend-${o.trend}` }, `${TREND_MARK[o.trend]} ${t(`components.strategicRisk.trend.${o.trend}`)}`)),
      h('div', { className: 'risk-metrics' }, metric('convergence', String(o.convergenceAlerts)), metric('cii', o.avgCIIDeviation.toFixed(1)),
        metric('infrastructure', String(o.infrastructureIncidents)), metric('alerts', String(highAlerts))),
      h('div', { className: 'risk-top' }, h('h4', null, t('components.strategicRisk.topRisks')),
        o.topRisks.length ? h('ul', null, o.topRisks.map((line, i) => this.riskLine(line, i === 0 && line.startsWith('Convergence:') ? o.topConvergenceZones[0] : undefined)))
          : h('div', { className: 'risk-empty' }, t('components.strategicRisk.noRisks'))),
      state.alerts.length ? h('div', { className: 'risk-alerts' }, h('h4', null, t('components.strategicRisk.recentAlerts')),
        state.alerts.slice(0, 5).map((a) => this.alertRow(a, state.now))) : null,
      h('div', { className: 'risk-footer' }, t('components.strategicRisk.updated', { time: new Date(o.timestamp).toLocaleTimeString() }),
        h('button', { type: 'button', className: 'risk-refresh', title: t('components.strategicRisk.refresh'), onclick: () => this.hooks.refresh() }, '↻')),
    ].filter((n): n is HTMLDivElement => n !== null));
  }

  private riskLine(line: string, zone?: { lat: number; lon: number }): HTMLElement {
    const text = topRiskText(line);
    if (!zone) return h('li', null, text);
    return h('li', null, h('button', { type: 'button', className: 'risk-link', onclick: () => this.hooks.centerMap(zone.lat, zone.lon) }, text));
  }

  private alertRow(a: RiskAlert, now: number): HTMLElement {
    const located = a.location && Number.isFinite(a.location.lat) && Number.isFinite(a.location.lon) ? a.location : null;
    return h('div', {
      className: `risk-alert priority-${a.priority}${located ? ' clickable' : ''}`, tabindex: located ? '0' : null,
      onclick: located ? () => this.hooks.centerMap(located.lat, located.lon) : null,
    },
    h('span', { className: 'risk-alert-mark' }, `${ALERT_MARK[a.type] ?? '⚠️'} ${PRIORITY_MARK[a.priority] ?? ''}`),
    h('span', { className: 'risk-alert-title' }, a.title), h('span', { className: 'risk-alert-summary' }, a.summary),
    h('span', { className: 'risk-alert-time' }, formatTimeSince(Math.max(0, now - a.timestamp))));
  }

  private renderInsufficient(sources: { required: DataSourceState[]; optional: DataSourceState[] }, now: number): void {
    const row = (s: DataSourceState) => h('div', { className: `risk-source status-${s.status}` },
      h('span', { className: 'risk-source-mark' }, GOOD.has(s.status) ? '●' : '○'), h('span', null, s.name),
      h('span', { className: 'risk-source-age' }, s.lastUpdate ? formatTimeSince(now - s.lastUpdate.getTime()) : t('common.noData')),
      s.status === 'no_data' || s.status === 'disabled' ? this.enableButton(this.hooks.panelOf(s.id)) : null);
    this.setContentNodes(h('div', { className: 'risk-insufficient' },
      h('p', null, t('components.strategicRisk.insufficient')),
      h('h4', null, t('components.strategicRisk.required')), sources.required.map(row),
      h('h4', null, t('components.strategicRisk.optional')), sources.optional.slice(0, 4).map(row),
      h('button', { type: 'button', className: 'risk-enable-core', onclick: (e: Event) => {
        for (const panelId of CORE_FEED_PANELS) this.enablePanel(panelId);
        (e.currentTarget as HTMLButtonElement).disabled = true;
      } }, t('components.strategicRisk.enableCore'))));
  }

  private enableButton(panelId: string | undefined): HTMLElement | null {
    if (!panelId) return null;
    return h('button', { type: 'button', className: 'risk-enable', disabled: this.enabledPanels.has(panelId), onclick: (e: Event) => {
      this.enablePanel(panelId);
      (e.currentTarget as HTMLButtonElement).disabled = true;
    } }, t('components.strategicRisk.enable'));
  }

  /** Asks the shell to enable a panel, once per panel. */
  private enablePanel(panelId: string): void {
    if (this.enabledPanels.has(panelId)) return;
    this.enabledPanels.add(panelId);
    window.dispatchEvent(new CustomEvent(ENABLE_PANEL_EVENT, { detail: { panelId } }));
  }
}

/** A 270° ring: the track and the arc of the score. */
function gauge(score: number): SVGElement {
  const ns = 'http://www.w3.org/2000/svg';
  const svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('viewBox', '0 0 100 100');
  svg.setAttribute('class', 'risk-ring');
  const arc = (degrees: number, cls: string) => {
    const r = 40;
    const start = 135 * (Math.PI / 180);
    const end = (135 + degrees) * (Math.PI / 180);
    const path = document.createElementNS(ns, 'path');
    const [x1, y1, x2, y2] = [50 + r * Math.cos(start), 50 + r * Math.sin(start), 50 + r * Math.cos(end), 50 + r * Math.sin(end)];
    path.setAttribute('d', `M ${x1.toFixed(2)} ${y1.toFixed(2)} A ${r} ${r} 0 ${degrees > 180 ? 1 : 0} 1 ${x2.toFixed(2)} ${y2.toFixed(2)}`);
    path.setAttribute('class', cls);
    return path;
  };
  svg.append(arc(270, 'risk-ring-track'));
  const clamped = Math.max(0, Math.min(100, score));
  if (clamped > 0) svg.append(arc(Math.min(269.9, (270 * clamped) / 100), 'risk-ring-value'));
  return svg;
}
