// The quote panels: Markets, Sector Heatmap, Commodities and Crypto. Render only; every upstream text is
// escaped.
import { escapeHtml } from '../../app/dom';
import { formatChange, formatPrice, heatClass, sparklineSvg } from '../format';
import type { CryptoData, MarketData } from '../market-service';
import { isMoneySymbol } from '../watchlists';
import { MarketPanel, rateLimitedText } from './market-panel';
import { t } from '../../i18n';

function quoteRow(q: MarketData, spark: [number, number]): string {
  const change = formatChange(q.change);
  return `<div class="market-item"><div class="market-info"><span class="market-name">${escapeHtml(q.name)}</span><span class="market-symbol">${escapeHtml(q.display)}</span></div>`
    + `<div class="market-data">${sparklineSvg(q.sparkline, q.change, spark[0], spark[1])}<span class="market-price">${escapeHtml(formatPrice(q.price, isMoneySymbol(q.symbol)))}</span>`
    + `<span class="market-change ${change.cls}">${escapeHtml(change.text)}</span></div></div>`;
}

export class MarketsPanel extends MarketPanel {
  renderMarkets(quotes: MarketData[], rateLimited = false): void {
    if (!quotes.length) {
      this.showError(rateLimited ? rateLimitedText() : t('components.markets.failedMarket'));
      return;
    }
    this.setContent(`<div class="market-list">${quotes.map((q) => quoteRow(q, [50, 16])).join('')}</div>`);
  }
}

export class HeatmapPanel extends MarketPanel {
  renderHeatmap(sectors: { name: string; change: number | null }[]): void {
    const shown = sectors.filter((s): s is { name: string; change: number } => typeof s.change === 'number' && Number.isFinite(s.change));
    if (!shown.length) {
      this.showError(t('components.markets.failedSector'));
      return;
    }
    this.setContent(`<div class="heatmap">${shown.map((s) => `<div class="heatmap-cell ${heatClass(s.change)}"><div class="sector-name">${escapeHtml(s.name)}</div><div class="sector-change ${s.change >= 0 ? 'up' : 'down'}">${escapeHtml(formatChange(s.change).text)}</div></div>`).join('')}</div>`);
  }
}

export class CommoditiesPanel extends MarketPanel {
  renderCommodities(quotes: MarketData[]): void {
    const priced = quotes.filter((q) => q.price !== null);
    if (!priced.length) {
      this.showError(t('components.markets.failedCommodities'));
      return;
    }
    this.setContent(`<div class="commodities-list">${priced.map((q) => quoteRow(q, [60, 18])).join('')}</div>`);
  }
}

export class CryptoPanel extends MarketPanel {
  renderCrypto(coins: CryptoData[]): void {
    if (!coins.length) {
      this.showError(t('components.markets.failedCrypto'));
      return;
    }
    this.setContent(`<div class="market-list">${coins.map((c) => {
      const change = formatChange(c.change);
      return `<div class="market-item"><div class="market-info"><span class="market-name">${escapeHtml(c.name)}</span><span class="market-symbol">${escapeHtml(c.symbol)}</span></div>`
        + `<div class="market-data">${sparklineSvg(c.sparkline, c.change)}<span class="market-price">$${escapeHtml(c.price.toLocaleString(undefined, { maximumFractionDigits: c.price >= 1 ? 2 : 6 }))}</span>`
        + `<span class="market-change ${change.cls}">${escapeHtml(change.text)}</span></div></div>`;
    }).join('')}</div>`);
  }
}
