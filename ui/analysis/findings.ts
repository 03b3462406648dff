// The findings badge's merged view of recent signals and unified alerts: one list, newest first, with
// findings less than a minute apart ordered by priority instead. Pure; the badge renders what this gives.
import { t } from '../i18n';
import type { CorrelationSignal } from './correlation-types';
import { signalContext } from './signal-context';
import { alertSummary, priorityRank, type AlertPriority, type UnifiedAlert } from './unified-alerts';

export interface Finding {
  id: string;
  source: 'signal' | 'alert';
  type: string;
  title: string;
  description: string;
  /** 0..1 for both sources. */
  confidence: number;
  priority: AlertPriority;
  timestamp: number;
  original: HistorySignal | UnifiedAlert;
}

/** A signal as the history keeps it: the correlation record, or a military signal with the same core fields. */
export type HistorySignal = Pick<CorrelationSignal, 'id' | 'title' | 'description' | 'confidence' | 'timestamp'> & {
  type: string; data?: Partial<CorrelationSignal['data']> & Record<string, unknown>;
};

const ALERT_CONFIDENCE: Readonly<Record<string, number>> = { critical: 0.95, high: 0.8, medium: 0.6, low: 0.4 };
const GROUP_MS = 60_000;

export const signalPriority = (confidence: number): AlertPriority => (confidence >= 0.7 ? 'high' : confidence >= 0.5 ? 'medium' : 'low');

export function toFindings(signals: readonly HistorySignal[], alerts: readonly UnifiedAlert[]): Finding[] {
  return [
    ...signals.map((s): Finding => ({
      id: `signal-${s.id}`, source: 'signal', type: s.type, title: s.title, description: s.description,
      confidence: s.confidence, priority: signalPriority(s.confidence), timestamp: s.timestamp, original: s,
    })),
    ...alerts.map((a): Finding => ({
      id: `alert-${a.id}`, source: 'alert', type: a.type, title: a.title, description: alertSummary(a),
      confidence: ALERT_CONFIDENCE[a.priority] ?? 0.5, priority: a.priority, timestamp: a.timestamp, original: a,
    })),
  ];
}

/**
 * Newest first, where findings less than a minute apart form one group ordered by priority. Grouping is done
 * on the time-sorted list (a run of gaps under a minute is one group), so the order is a true total order.
 */
export function sortFindings(findings: readonly Finding[]): Finding[] {
  const byTime = [...findings].sort((a, b) => b.timestamp - a.timestamp);
  const out: Finding[] = [];
  let group: Finding[] = [];
  const flush = () => {
    group.sort((a, b) => priorityRank(b.priority) - priorityRank(a.priority) || b.timestamp - a.timestamp);
    out.push(...group);
    group = [];
  };
  for (const f of byTime) {
    if (group.length && group[group.length - 1]!.timestamp - f.timestamp >= GROUP_MS) flush();
    group.push(f);
  }
  flush();
  return out;
}

export interface BadgeStatus { style: 'none' | 'low' | 'high'; titleKey: string; count: number }

export function badgeStatus(findings: readonly Finding[]): BadgeStatus {
  const count = findings.length;
  const base = 'components.intelligenceFindings.';
  if (count === 0) return { style: 'none', titleKey: `${base}none`, count };
  if (findings.some((f) => f.priority === 'critical' || f.priority === 'high')) return { style: 'high', titleKey: `${base}reviewRecommended`, count };
  return count <= 3 ? { style: 'low', titleKey: `${base}count`, count } : { style: 'high', titleKey: `${base}reviewRecommended`, count };
}

/** The one-line insight under a finding. */
export function insightOf(f: Finding): string {
  const base = 'components.intelligenceFindings.insights.';
  if (f.source === 'signal') return signalContext(f.type).actionableInsight.split('.')[0]!;
  const alert = f.original as UnifiedAlert;
  const change = Math.abs(alert.components.ciiChange?.change ?? 0);
  if (alert.type === 'cii_spike' || (alert.type === 'composite' && alert.components.ciiChange)) {
    return t(change >= 30 ? `${base}criticalDestabilization` : change >= 20 ? `${base}significantShift` : `${base}developingSituation`);
  }
  if (alert.type === 'convergence') return t(`${base}convergence`);
  if (alert.type === 'cascade') return t(`${base}cascade`);
  return t(`${base}review`);
}

const MARKS: Readonly<Record<string, string>> = {
  breaking_surge: '🔥', silent_divergence: '🔇', flow_price_divergence: '📊', explained_market_move: '💡', prediction_leads_news: '🔮',
  geo_convergence: '🌍', hotspot_escalation: '⚠️', news_leads_markets: '📰', velocity_spike: '📈', keyword_spike: '📊', convergence: '🔀',
  triangulation: '🔺', flow_drop: '⬇️', sector_cascade: '🌊', cii_spike: '🔴', cascade: '⚡', composite: '🔗',
};
export const findingMark = (type: string): string => (Object.hasOwn(MARKS, type) ? MARKS[type]! : '📌');

/** "just now", minutes, hours or days ago. */
export function timeAgo(timestamp: number, now: number): string {
  const minutes = Math.floor((now - timestamp) / 60_000);
  if (minutes < 1) return t('components.intelligenceFindings.time.justNow');
  if (minutes < 60) return t('components.intelligenceFindings.time.minutesAgo', { count: minutes });
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return t('components.intelligenceFindings.time.hoursAgo', { count: hours });
  return t('components.intelligenceFindings.time.daysAgo', { count: Math.floor(hours / 24) });
}
