// "BTC ETF Tracker" and "Stablecoins": self-loading panels that retry an empty answer up to three times,
// 20 s apart, and stop when the panel is gone.
import { escapeHtml } from '../../app/dom';
import { formatChange, formatCompact } from '../format';
import type { StaleMarks } from '../market-service';
import { MarketPanel } from './market-panel';
import { t } from '../../i18n';

/** A market label for HTML, read when shown (the language is chosen after this module loads). */
const L = (key: string): string => escapeHtml(t(`components.markets.labels.${key}`));

export interface EtfRow { ticker: string; issuer: string; estFlow: number; direction: string; volume: number; priceChange: number }
export interface EtfAnswer extends StaleMarks {
  etfs?: EtfRow[];
  summary?: { totalVolume?: number; totalEstFlow?: number; netDirection?: string; inflowCount?: number; outflowCount?: number };
  rateLimited?: boolean;
}

export interface Stablecoin { symbol: string; name: string; price: number; pegStatus: string; deviation: number; marketCap: number; volume24h: number; change24h: number }
export interface StablecoinAnswer extends StaleMarks {
  stablecoins?: Stablecoin[];
  summary?: { healthStatus?: string; totalMarketCap?: number; totalVolume24h?: number };
}

const RETRY_MS = 20_000;

export class EtfFlowsPanel extends MarketPanel {
  async refresh(load: () => Promise<EtfAnswer>, retryMs = RETRY_MS): Promise<void> {
    const answer = await this.loadWithRetries(load, (a) => (a.etfs?.length ?? 0) > 0 || Boolean(a.rateLimited), retryMs);
    if (answer) this.render(answer);
  }

  render(answer: EtfAnswer): void {
    const etfs = answer.etfs ?? [];
    if (!etfs.length) {
      this.markUnavailable();
      this.showError(answer.rateLimited ? t('components.markets.etfRateLimited') : t('components.markets.etfUnavailable'));
      return;
    }
    this.markFreshness(answer.cached ? answer.cachedAt : null);
    const s = answer.summary ?? {};
    const direction = String(s.netDirection ?? 'NEUTRAL');
    const inflow = direction.includes('INFLOW');
    const net = inflow ? L('netInflow') : L('netOutflow');
    const rows = etfs.map((e) => {
      const sign = e.direction === 'inflow' ? '+' : e.direction === 'outflow' ? '-' : '';
      const cls = e.priceChange > 0.1 ? 'positive' : e.priceChange < -0.1 ? 'negative' : '';
      return `<tr><td class="etf-ticker">${escapeHtml(e.ticker)}</td><td>${escapeHtml(e.issuer)}</td><td class="${cls}">${sign}${escapeHtml(formatCompact(Math.abs(e.estFlow)))}</td>`
        + `<td>${escapeHtml(formatCompact(e.volume, { money: false }))}</td><td class="${cls}">${escapeHtml(formatChange(e.priceChange).text)}</td></tr>`;
    }).join('');
    this.setContent(`<div class="etf-summary"><div class="etf-stat ${inflow ? 'positive' : 'negative'}"><span>${L('netFlow')}</span><b>${net}</b></div>`
      + `<div class="etf-stat"><span>${L('estFlow')}</span><b>${escapeHtml(formatCompact(Math.abs(s.totalEstFlow ?? 0)))}</b></div>`
      + `<div class="etf-stat"><span>${L('totalVol')}</span><b>${escapeHtml(formatCompact(s.totalVolume ?? 0, { money: false }))}</b></div>`
      + `<div class="etf-stat"><span>ETFs</span><b>${s.inflowCount ?? 0}↑ ${s.outflowCount ?? 0}↓</b></div></div>`
      + `<table class="etf-table"><thead><tr><th>${L('ticker')}</th><th>${L('issuer')}</th><th>${L('estFlow')}</th><th>${L('volume')}</th><th>${L('change')}</th></tr></thead><tbody>${rows}</tbody></table>`);
  }
}

const pegClass = (status: string) => (status === 'ON PEG' ? 'on-peg' : status === 'SLIGHT DEPEG' ? 'slight-depeg' : 'off-peg');

export class StablecoinsPanel extends MarketPanel {
  async refresh(load: () => Promise<StablecoinAnswer>, retryMs = RETRY_MS): Promise<void> {
    const answer = await this.loadWithRetries(load, (a) => (a.stablecoins?.length ?? 0) > 0, retryMs);
    if (answer) this.render(answer);
  }

  render(answer: StablecoinAnswer): void {
    const coins = answer.stablecoins ?? [];
    if (!coins.length) {
      this.markUnavailable();
      this.showError(t('components.markets.stablecoinUnavailable'));
      return;
    }
    this.markFreshness(answer.cached ? answer.cachedAt : null);
    const s = answer.summary ?? {};
    const health = String(s.healthStatus ?? 'UNAVAILABLE');
    const cls = health === 'HEALTHY' ? 'healthy' : health === 'CAUTION' ? 'caution' : 'warning';
    const amount = (v: number) => formatCompact(v, { trillions: true, mDecimals: 0 });
    this.setContent(`<div class="stable-health ${cls}"><b>${escapeHtml(health)}</b> MCap: ${escapeHtml(amount(s.totalMarketCap ?? 0))} | Vol: ${escapeHtml(amount(s.totalVolume24h ?? 0))}</div>`
      + `<div class="stable-section"><div class="stable-section-title">${L('pegHealth')}</div>${coins.map((c) => `<div class="stable-row"><span class="stable-symbol">${escapeHtml(c.symbol)}</span><span class="stable-name">${escapeHtml(c.name)}</span>`
        + `<span class="stable-price">$${escapeHtml(c.price.toFixed(4))}</span><span class="stable-peg ${pegClass(c.pegStatus)}">${escapeHtml(c.pegStatus)}</span><span class="stable-dev">${escapeHtml(c.deviation.toFixed(2))}%</span></div>`).join('')}</div>`
      + `<div class="stable-section"><div class="stable-section-title">${escapeHtml(t('components.markets.funds.supplyVolume'))}</div>${coins.map((c) => {
        const change = formatChange(c.change24h);
        return `<div class="stable-row"><span class="stable-symbol">${escapeHtml(c.symbol)}</span><span>${escapeHtml(amount(c.marketCap))}</span><span>${escapeHtml(amount(c.volume24h))}</span><span class="${change.cls}">${escapeHtml(change.text)}</span></div>`;
      }).join('')}</div>`);
  }
}
