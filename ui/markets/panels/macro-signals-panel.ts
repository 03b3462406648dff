// "Market Radar": the verdict and seven signal cards with status badges and a fear-and-greed ring.
import { escapeHtml } from '../../app/dom';
import { formatPrice, sparklineSvg } from '../format';
import type { StaleMarks } from '../market-service';
import { MarketPanel } from './market-panel';
import { t } from '../../i18n';

/** Card titles and captions, read when shown (the language is chosen after this module loads). */
const P = (key: string, values?: Record<string, unknown>): string => t(`components.markets.panelText.signals.${key}`, values);

type Signal = Record<string, unknown> & { status?: string };
export interface MacroAnswer extends StaleMarks {
  timestamp?: string;
  verdict?: string;
  bullishCount?: number;
  totalCount?: number;
  unavailable?: boolean;
  signals?: Record<string, Signal>;
  meta?: { qqqSparkline?: number[] };
}

const BULLISH = new Set(['BULLISH', 'RISK-ON', 'GROWING', 'PROFITABLE', 'ALIGNED', 'NORMAL', 'EXTREME GREED', 'GREED']);
const BEARISH = new Set(['BEARISH', 'DEFENSIVE', 'DECLINING', 'SQUEEZE', 'PASSIVE GAP', 'EXTREME FEAR', 'FEAR']);
export const badgeClass = (status: unknown): string => (BULLISH.has(String(status)) ? 'bullish' : BEARISH.has(String(status)) ? 'bearish' : 'neutral');

const pct = (v: unknown): string => (typeof v === 'number' && Number.isFinite(v) ? `${v >= 0 ? '+' : ''}${v.toFixed(1)}%` : 'N/A');
const nums = (v: unknown): number[] => (Array.isArray(v) ? v.filter((x): x is number => typeof x === 'number') : []);

/** Ring colour of the fear-and-greed value, clamped to 0..100. */
export function fearGreedColor(value: number): string {
  const v = Math.max(0, Math.min(100, value));
  return v < 25 ? '#ef4444' : v < 50 ? '#f97316' : v < 75 ? '#fb923c' : '#22c55e';
}

export class MacroSignalsPanel extends MarketPanel {
  private lastTimestamp = '';

  /** Up to three calls, 20 s apart, while unavailable or failing; true when the answer's time changed. */
  async refresh(load: () => Promise<MacroAnswer>, retryMs = 20_000): Promise<boolean> {
    const answer = await this.loadWithRetries(() => load().catch((): MacroAnswer => ({ unavailable: true })), (a) => !a.unavailable, retryMs);
    if (!answer) return false;
    this.render(answer);
    const changed = Boolean(answer.timestamp) && answer.timestamp !== this.lastTimestamp;
    this.lastTimestamp = answer.timestamp ?? this.lastTimestamp;
    return changed;
  }

  render(answer: MacroAnswer): void {
    if (answer.unavailable || !answer.signals) {
      this.markUnavailable();
      this.showError('Upstream API unavailable — will retry automatically');
      return;
    }
    this.markFreshness(answer.cached ? answer.cachedAt : null);
    const s = answer.signals;
    const card = (title: string, sig: Signal | undefined, body: string, caption: string) =>
      `<div class="signal-card"><div class="signal-head"><span>${escapeHtml(P(title))}</span><span class="signal-badge ${badgeClass(sig?.status)}">${escapeHtml(sig?.status ?? 'UNKNOWN')}</span></div>${body}<div class="signal-caption">${escapeHtml(caption)}</div></div>`;
    const fg = typeof s.fearGreed?.value === 'number' ? Math.max(0, Math.min(100, s.fearGreed.value as number)) : null;
    const ring = fg === null ? '<div class="signal-value">N/A</div>'
      : `<svg class="fg-ring" width="48" height="48" viewBox="0 0 36 36"><circle cx="18" cy="18" r="15.9" fill="none" stroke="#333" stroke-width="3"/><circle cx="18" cy="18" r="15.9" fill="none" stroke="${fearGreedColor(fg)}" stroke-width="3" stroke-dasharray="${fg} ${100 - fg}" transform="rotate(-90 18 18)"/><text x="18" y="21" text-anchor="middle" font-size="9" fill="currentColor">${fg}</text></svg>`;
    const verdict = String(answer.verdict ?? '');
    this.setContent(`<div class="radar-verdict ${verdict === 'BUY' ? 'bullish' : verdict === 'CASH' ? 'bearish' : 'neutral'}"><b>${escapeHtml(verdict)}</b> <span>${escapeHtml(P('bullishCount', { count: answer.bullishCount ?? 0, total: answer.totalCount ?? 0 }))}</span></div><div class="signal-grid">`
      + card('liquidity', s.liquidity, `<div class="signal-value">${pct(s.liquidity?.value)}</div>${sparklineSvg(nums(s.liquidity?.sparkline), s.liquidity?.value as number)}`, 'JPY 30d ROC')
      + card('flow', s.flowStructure, `<div class="signal-value">BTC ${pct(s.flowStructure?.btcReturn5)} · QQQ ${pct(s.flowStructure?.qqqReturn5)}</div>`, P('returns5d'))
      + card('regime', s.macroRegime, `<div class="signal-value">QQQ ${pct(s.macroRegime?.qqqRoc20)} · XLP ${pct(s.macroRegime?.xlpRoc20)}</div>${sparklineSvg(answer.meta?.qqqSparkline, s.macroRegime?.qqqRoc20 as number)}`, '20d ROC')
      + card('btcTrend', s.technicalTrend, `<div class="signal-value">${escapeHtml(formatPrice(s.technicalTrend?.btcPrice as number))}</div>${sparklineSvg(nums(s.technicalTrend?.sparkline), 0)}<div class="signal-sub">SMA50 ${escapeHtml(formatPrice(s.technicalTrend?.sma50 as number))} · VWAP ${escapeHtml(formatPrice(s.technicalTrend?.vwap30d as number))}</div>`, 'SMA50 / VWAP')
      + card('hashRate', s.hashRate, `<div class="signal-value">${pct(s.hashRate?.change30d)}</div>`, P('change30d'))
      + card('mining', s.miningCost, '', P('hashpriceModel'))
      + card('fearGreed', s.fearGreed, ring, P('sentimentIndex'))
      + '</div>');
  }
}
