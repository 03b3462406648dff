// "Supply Chain": chokepoints, shipping rates and critical minerals in tabs.
import { escapeHtml } from '../../app/dom';
import { notConfiguredMessage } from '../config-message';
import type { SupplyAnswers } from '../economy-service';
import { sparklineSvg } from '../format';
import { TabbedPanel } from './tabbed-panel';
import { t } from '../../i18n';

const text = (v: unknown) => escapeHtml(typeof v === 'string' || typeof v === 'number' ? v : '');
const n = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : 0);

export class SupplyChainPanel extends TabbedPanel {
  private data: SupplyAnswers | null = null;

  setData(data: SupplyAnswers): void {
    this.data = data;
    this.rerender();
  }

  protected rerender(): void {
    const d = this.data;
    if (!d) return;
    const tabs = `<div class="panel-tabs">${[['chokepoints', t('components.markets.tabChokepoints')], ['shipping', t('components.markets.tabShipping')], ['minerals', t('components.markets.tabMinerals')]].map(([id, label]) => `<button type="button" class="panel-tab${(this.activeTab || 'chokepoints') === id ? ' active' : ''}" data-tab="${id}">${label}</button>`).join('')}</div>`;
    this.activeTab ||= 'chokepoints';
    const answer = this.activeTab === 'shipping' ? d.shipping : this.activeTab === 'minerals' ? d.minerals : d.chokepoints;
    const warn = answer.upstreamUnavailable ? `<div class="panel-stale">${escapeHtml(t('components.markets.supplyChainCached'))}</div>` : '';
    this.markFreshness(answer.cached ? answer.cachedAt : null);
    this.setContentImmediate(`${tabs}${warn}<div class="supply-body">${this.body(d)}</div><div class="panel-footer">FRED / NGA / USGS</div>`);
  }

  private body(d: SupplyAnswers): string {
    if (this.activeTab === 'shipping') {
      if (d.shipping.configured === false) return `<div class="panel-empty">${escapeHtml(notConfiguredMessage('supplyChain'))}</div>`;
      if (!d.shipping.indices.length) return `<div class="panel-empty">${escapeHtml(t('components.markets.noShippingRates'))}</div>`;
      return d.shipping.indices.map((i) => {
        const change = n(i.changePct);
        const history = Array.isArray(i.history) ? i.history.map((h) => n((h as { value?: unknown }).value)) : [];
        return `<div class="shipping-item"><div><b>${text(i.name)}</b> ${Math.round(n(i.currentValue)).toLocaleString('en-US')} ${text(i.unit)} <span class="${change >= 0 ? 'negative' : 'positive'}">${change >= 0 ? '▲' : '▼'} ${Math.abs(change).toFixed(1)}%</span></div>`
          + `${sparklineSvg(history, change, 200, 40)}${i.spikeAlert ? '<div class="shipping-spike">Spike detected — rate significantly above 52-week average (weekly)</div>' : ''}</div>`;
      }).join('');
    }
    if (this.activeTab === 'minerals') {
      if (!d.minerals.minerals.length) return `<div class="panel-empty">${escapeHtml(t('components.markets.mineralsLoading'))}</div>`;
      return `<table class="minerals-table"><thead><tr><th>Mineral</th><th>Top Producers</th><th>HHI</th><th>Risk</th></tr></thead><tbody>${d.minerals.minerals.map((m) => {
        const producers = (Array.isArray(m.topProducers) ? m.topProducers : []).slice(0, 3).map((p: { country?: unknown; sharePct?: unknown }) => `${text(p.country)} ${Math.round(n(p.sharePct))}%`).join(', ');
        return `<tr><td>${text(m.mineral)}</td><td>${producers}</td><td>${Math.round(n(m.hhi))}</td><td class="risk-${text(m.riskRating)}">${text(m.riskRating)}</td></tr>`;
      }).join('')}</tbody></table>`;
    }
    if (!d.chokepoints.chokepoints.length) return `<div class="panel-empty">${escapeHtml(t('components.markets.chokepointsLoading'))}</div>`;
    return [...d.chokepoints.chokepoints].sort((a, b) => n(b.disruptionScore) - n(a.disruptionScore)).map((c) => {
      const warnings = n(c.activeWarnings);
      const dot = c.status === 'red' ? 'red' : c.status === 'yellow' ? 'yellow' : 'green';
      const routes = Array.isArray(c.affectedRoutes) ? c.affectedRoutes.map(text).join(', ') : '';
      return `<div class="chokepoint-item"><div><span class="status-dot ${dot}"></span><b>${text(c.name)}</b> ${n(c.disruptionScore)}/100 · ${text(c.status)} · ${warnings} warning${warnings === 1 ? '' : 's'}</div>`
        + `<div>${text(c.description)}</div><div class="chokepoint-routes">${routes}</div></div>`;
    }).join('');
  }
}
