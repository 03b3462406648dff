// "Trade Policy": restrictions, tariffs, trade flows and barriers (WTO) in tabs; links only for web addresses.
import { escapeHtml, sanitizeUrl } from '../../app/dom';
import { notConfiguredMessage } from '../config-message';
import type { TradeAnswers } from '../economy-service';
import { formatAge } from '../format';
import { TabbedPanel } from './tabbed-panel';
import { t } from '../../i18n';

/** A market label for HTML, read when shown (the language is chosen after this module loads). */
const L = (key: string): string => escapeHtml(t(`components.markets.labels.${key}`));
const TP = (key: string, values?: Record<string, unknown>): string => escapeHtml(t(`components.markets.panelText.trade.${key}`, values));

const text = (v: unknown) => escapeHtml(typeof v === 'string' || typeof v === 'number' ? v : '');
const source = (url: unknown) => {
  const href = sanitizeUrl(url);
  return href ? ` <a href="${href}" target="_blank" rel="noopener noreferrer">${TP('source')}</a>` : '';
};

export class TradePolicyPanel extends TabbedPanel {
  private data: TradeAnswers | null = null;

  setData(data: TradeAnswers): void {
    this.data = data;
    this.rerender();
  }

  protected rerender(): void {
    const d = this.data;
    if (!d) return;
    if (d.restrictions.configured === false || d.flows.configured === false) {
      this.showConfigError(notConfiguredMessage('wtoTrade'));
      return;
    }
    const tabs = this.tabBar([
      { id: 'restrictions', label: t('components.markets.tabRestrictions'), hasData: true },
      { id: 'tariffs', label: t('components.markets.tabTariffs'), hasData: d.tariffs.datapoints.length > 0 },
      { id: 'flows', label: t('components.markets.tabFlows'), hasData: d.flows.flows.length > 0 },
      { id: 'barriers', label: t('components.markets.tabBarriers'), hasData: d.barriers.barriers.length > 0 },
    ]);
    const answer = { restrictions: d.restrictions, tariffs: d.tariffs, flows: d.flows, barriers: d.barriers }[this.activeTab] ?? d.restrictions;
    const size = { restrictions: d.restrictions.restrictions.length, tariffs: d.tariffs.datapoints.length, flows: d.flows.flows.length, barriers: d.barriers.barriers.length }[this.activeTab] ?? 0;
    const stale = answer.cached && answer.cachedAt ? `<div class="panel-stale">${escapeHtml(t('components.markets.cachedFrom', { age: formatAge(Date.now() - answer.cachedAt) }))}</div>` : '';
    const unavailable = !size && answer.upstreamUnavailable ? `<div class="panel-stale">${escapeHtml(t('components.markets.wtoCached'))}</div>` : '';
    this.markFreshness(answer.cached ? answer.cachedAt : null);
    this.setContentImmediate(`${tabs}${unavailable}${stale}<div class="trade-body">${this.body(d)}</div><div class="panel-footer">WTO</div>`);
  }

  private body(d: TradeAnswers): string {
    switch (this.activeTab) {
      case 'tariffs': {
        const rows = [...d.tariffs.datapoints].sort((a, b) => b.year - a.year);
        if (!rows.length) return `<div class="panel-empty">${escapeHtml(t('components.markets.noTariffs'))}</div>`;
        return `<table class="trade-table"><thead><tr><th>${L('year')}</th><th>${L('appliedRate')}</th><th>${L('sector')}</th></tr></thead><tbody>${rows.map((r) => `<tr><td>${r.year}</td><td>${r.tariffRate.toFixed(1)}%</td><td>${text(r.productSector) || '—'}</td></tr>`).join('')}</tbody></table>`;
      }
      case 'flows': {
        if (!d.flows.flows.length) return `<div class="panel-empty">${escapeHtml(t('components.markets.noFlows'))}</div>`;
        const yoy = (v: number) => `<span class="${v >= 0 ? 'positive' : 'negative'}">${v >= 0 ? '▲' : '▼'} ${Math.abs(v).toFixed(1)}%</span>`;
        return d.flows.flows.map((f) => `<div class="trade-flow"><b>${f.year}</b> <span>${TP('exports')} $${Math.round(f.exportValueUsd).toLocaleString('en-US')}M ${yoy(f.yoyExportChange)}</span> <span>${TP('imports')} $${Math.round(f.importValueUsd).toLocaleString('en-US')}M ${yoy(f.yoyImportChange)}</span></div>`).join('');
      }
      case 'barriers':
        if (!d.barriers.barriers.length) return `<div class="panel-empty">${escapeHtml(t('components.markets.noBarriers'))}</div>`;
        return d.barriers.barriers.map((b) => `<div class="trade-item"><div><b>${text(b.notifyingCountry)}</b> · ${text(b.measureType)}</div><div>${text(b.title)}</div><div class="trade-meta">${text(b.productDescription)} · ${text(b.objective)} · ${text(b.dateDistributed)}${source(b.sourceUrl)}</div></div>`).join('');
      default:
        if (!d.restrictions.restrictions.length) return `<div class="panel-empty">${escapeHtml(t('components.markets.noRestrictions'))}</div>`;
        return d.restrictions.restrictions.map((r) => {
          const level = r.status === 'high' || r.status === 'moderate' ? r.status : 'low';
          return `<div class="trade-item"><div><b>${text(r.reportingCountry)}</b> · ${text(r.measureType)} <span class="trade-status ${level}">${TP(level)}</span></div><div>${text(r.productSector)}</div><div>${text(r.description)}</div>`
            + `<div class="trade-meta">${TP('affects', { countries: typeof r.affectedCountry === 'string' ? r.affectedCountry : '' })} · ${text(r.notifiedAt)}${source(r.sourceUrl)}</div></div>`;
        }).join('');
    }
  }
}
