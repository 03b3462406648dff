// "Economic Indicators": FRED indicators, oil (EIA) and central banks (BIS) in tabs.
import { escapeHtml } from '../../app/dom';
import type { Indicator } from '../economy';
import type { BisData, OilAnswer } from '../economy-service';
import { formatDate } from '../format';
import type { SpendingAnswer } from '../spending';
import { notConfiguredMessage } from '../config-message';
import { TabbedPanel } from './tabbed-panel';
import { t } from '../../i18n';

/** A market label for HTML, read when shown (the language is chosen after this module loads). */
const L = (key: string): string => escapeHtml(t(`components.markets.labels.${key}`));
const E = (key: string, values?: Record<string, unknown>): string => escapeHtml(t(`components.markets.economic.${key}`, values));

const SOURCES: Record<string, string> = { indicators: 'FRED', oil: 'EIA', gov: 'USASpending.gov', banks: 'BIS' };
const AWARD_ICONS: Record<string, string> = { contract: '📄', grant: '🎁', loan: '💰', other: '📋' };

/** "$1.2B", "$3.4M", "$56K" or whole dollars. */
export function formatAwardAmount(v: number): string {
  if (v >= 1e9) return `$${(v / 1e9).toFixed(1)}B`;
  if (v >= 1e6) return `$${(v / 1e6).toFixed(1)}M`;
  if (v >= 1e3) return `$${Math.round(v / 1e3)}K`;
  return `$${Math.round(v)}`;
}

function oilValue(value: number, unit: string): string {
  if (!Number.isFinite(value)) return '—';
  if (unit.includes('$')) return `$${value.toFixed(2)}`;
  return value >= 1000 ? `${(value / 1000).toFixed(1)}K` : value.toFixed(1);
}

export class EconomicPanel extends TabbedPanel {
  private indicators: Indicator[] = [];
  private indicatorsKnown = false;
  private fredConfigured = true;
  private oil: OilAnswer | null = null;
  private bis: BisData | null = null;
  private spending: SpendingAnswer | null = null;
  private updatedAt: number | null = null;

  setIndicators(indicators: Indicator[], fredConfigured = true): void {
    this.indicators = indicators;
    this.indicatorsKnown = true;
    this.fredConfigured = fredConfigured;
    if (indicators.length) this.updatedAt = Date.now();
    this.rerender();
  }

  setOil(oil: OilAnswer): void {
    this.oil = oil;
    this.rerender();
  }

  setSpending(spending: SpendingAnswer): void {
    this.spending = spending;
    this.rerender();
  }

  setBis(bis: BisData): void {
    this.bis = bis;
    this.rerender();
  }

  protected rerender(): void {
    if (!this.indicatorsKnown && !this.oil && !this.bis) return;
    const oilKnown = Boolean(this.oil?.wtiPrice || this.oil?.brentPrice);
    const tabs = this.tabBar([
      { id: 'indicators', label: `📊 ${t('components.markets.tabIndicators')}`, hasData: true },
      { id: 'oil', label: `🛢️ ${t('components.markets.tabOil')}`, hasData: oilKnown },
      { id: 'gov', label: `🏛️ ${t('components.markets.tabGov')}`, hasData: (this.spending?.awards.length ?? 0) > 0 },
      { id: 'banks', label: `🏦 ${t('components.markets.tabBanks')}`, hasData: (this.bis?.policyRates.length ?? 0) > 0 },
    ]);
    const body = this.activeTab === 'oil' ? this.oilHtml() : this.activeTab === 'banks' ? this.banksHtml() : this.activeTab === 'gov' ? this.govHtml() : this.indicatorsHtml();
    const updated = this.updatedAt ? ` · ${new Date(this.updatedAt).toLocaleTimeString()}` : '';
    this.setContentImmediate(`${tabs}<div class="economic-body">${body}</div><div class="panel-footer">${SOURCES[this.activeTab] ?? 'FRED'}${escapeHtml(updated)}</div>`);
  }

  private indicatorsHtml(): string {
    if (!this.indicators.length) {
      const message = this.fredConfigured ? t('components.markets.noIndicators') : notConfiguredMessage('economicFred');
      return `<div class="panel-empty">${escapeHtml(message)}</div>`;
    }
    return `<div class="indicator-grid">${this.indicators.map((i) => {
      const value = i.value === null || i.value === undefined ? 'N/A' : `${i.unit === '$B' ? '$' : ''}${i.value.toLocaleString('en-US')}${i.unit === '$B' ? 'B' : i.unit}`;
      const change = i.change === null ? '–' : `${i.change > 0 ? '▲' : i.change < 0 ? '▼' : '–'} ${i.change > 0 ? '+' : ''}${i.change}${i.unit === '$B' ? 'B' : i.unit}${i.changePercent !== null ? ` (${i.changePercent > 0 ? '+' : ''}${i.changePercent}%)` : ''}`;
      const cls = i.change === null || i.change === 0 ? 'neutral' : i.change > 0 ? 'positive' : 'negative';
      return `<div class="indicator-card"><div class="indicator-name">${escapeHtml(i.name)} <span class="indicator-id">${escapeHtml(i.id)}</span></div><div class="indicator-value">${escapeHtml(value)}</div>`
        + `<div class="indicator-change ${cls}">${escapeHtml(change)}</div><div class="indicator-date">${escapeHtml(formatDate(i.date))}</div></div>`;
    }).join('')}</div>`;
  }

  private oilHtml(): string {
    const oil = this.oil;
    if (!oil) return `<div class="panel-empty">${escapeHtml(t('components.markets.oilUnavailable'))}</div>`;
    const metrics = [oil.wtiPrice, oil.brentPrice, oil.usProduction, oil.usInventory].filter((m) => m !== null);
    if (!metrics.length) return `<div class="panel-empty">${escapeHtml(notConfiguredMessage('energyEia'))}</div>`;
    return `<div class="indicator-grid">${metrics.map((m) => {
      const arrow = m.trend === 'up' ? '▲' : m.trend === 'down' ? '▼' : '●';
      // Rising prices and stocks are bad news for consumers; rising production is good.
      const good = m.id === 'production' ? m.trend === 'up' : m.trend === 'down';
      const cls = m.trend === 'stable' ? 'neutral' : good ? 'positive' : 'negative';
      return `<div class="indicator-card"><div class="indicator-name">${escapeHtml(m.name)}</div><div class="indicator-value">${escapeHtml(oilValue(m.current, m.unit))} <span class="indicator-unit">${escapeHtml(m.unit)}</span></div>`
        + `<div class="indicator-change ${cls}">${arrow} ${m.changePct > 0 ? '+' : ''}${m.changePct}%</div><div class="indicator-date">${E('vsPreviousWeek')}</div></div>`;
    }).join('')}</div>`;
  }

  private govHtml(): string {
    const s = this.spending;
    if (!s?.awards.length) return `<div class="panel-empty">${escapeHtml(t('components.markets.noAwards'))}</div>`;
    const head = `<div class="gov-total">${E('awardsTotal', { amount: formatAwardAmount(s.totalAmount), count: s.awards.length })} · ${escapeHtml(formatDate(s.periodStart))} – ${escapeHtml(formatDate(s.periodEnd))}</div>`;
    return head + s.awards.slice(0, 8).map((a) => `<div class="gov-award"><span>${AWARD_ICONS[a.awardType] ?? '📋'}</span> <b>${escapeHtml(formatAwardAmount(a.amount))}</b> ${escapeHtml(a.recipientName)}`
      + `<div class="gov-agency">${escapeHtml(a.agency)}</div><div class="gov-desc">${escapeHtml(a.description.slice(0, 100))}</div></div>`).join('');
  }

  private banksHtml(): string {
    const bis = this.bis;
    if (!bis || (!bis.policyRates.length && !bis.exchangeRates.length && !bis.creditToGdp.length)) return `<div class="panel-empty">${escapeHtml(t('components.markets.bisUnavailable'))}</div>`;
    const rates = [...bis.policyRates].sort((a, b) => b.rate - a.rate).map((r) => {
      const move = r.rate < r.previousRate ? `<span class="positive">▼ ${E('rateCut')}</span>` : r.rate > r.previousRate ? `<span class="negative">▲ ${E('rateHike')}</span>` : `<span class="neutral">– ${E('rateHold')}</span>`;
      return `<div class="bank-card"><b>${escapeHtml(r.centralBank)}</b> <span>${escapeHtml(r.countryCode)}</span> <span>${r.rate}%</span> ${move}</div>`;
    }).join('');
    const eer = bis.exchangeRates.map((r) => `<div class="bank-card"><b>${escapeHtml(r.countryName)}</b> <span>${r.realEer.toFixed(1)}</span> <span class="${r.realChange > 0 ? 'negative' : r.realChange < 0 ? 'positive' : 'neutral'}">${r.realChange > 0 ? '▲' : r.realChange < 0 ? '▼' : '–'} ${Math.abs(r.realChange).toFixed(1)}%</span></div>`).join('');
    const credit = [...bis.creditToGdp].sort((a, b) => b.creditGdpRatio - a.creditGdpRatio).map((c) => {
      const d = c.creditGdpRatio - c.previousRatio;
      return `<div class="bank-card"><b>${escapeHtml(c.countryName)}</b> <span>${c.creditGdpRatio.toFixed(1)}%</span> <span>${d === 0 ? '–' : `${d > 0 ? '+' : ''}${d.toFixed(1)}pp`}</span></div>`;
    }).join('');
    return `<div class="bank-section"><div class="bank-title">${L('policyRate')}</div>${rates}</div><div class="bank-section"><div class="bank-title">${L('realEer')}</div>${eer}</div><div class="bank-section"><div class="bank-title">${L('creditGdp')}</div>${credit}</div>`;
  }
}
