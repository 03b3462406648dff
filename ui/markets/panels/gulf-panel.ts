// "Gulf Economies": indices, currencies and oil, each section left out when empty; polls every 60 s after a
// first fetch 8 s after creation.
import { escapeHtml } from '../../app/dom';
import { formatChange, formatPrice, sparklineSvg } from '../format';
import type { StaleMarks } from '../market-service';
import { MarketPanel, rateLimitedText } from './market-panel';
import { t } from '../../i18n';

export interface GulfQuote { symbol: string; name: string; country?: string; flag?: string; type: string; price: number | null; change: number | null; sparkline?: number[] }
export interface GulfAnswer extends StaleMarks { quotes?: GulfQuote[]; rateLimited?: boolean }

const SECTIONS: [string, string][] = [['index', 'components.markets.gulfIndices'], ['currency', 'components.markets.gulfCurrencies'], ['oil', 'components.markets.gulfOil']];

export class GulfEconomiesPanel extends MarketPanel {
  private timer: ReturnType<typeof setTimeout> | undefined;

  start(load: () => Promise<GulfAnswer>, firstMs = 8000, everyMs = 60_000): void {
    const tick = async () => {
      this.render(await load());
      if (!this.signal.aborted) this.timer = setTimeout(tick, everyMs);
    };
    this.timer = setTimeout(tick, firstMs);
    this.signal.addEventListener('abort', () => clearTimeout(this.timer), { once: true });
  }

  render(answer: GulfAnswer): void {
    const quotes = answer.quotes ?? [];
    if (!quotes.length) {
      this.markUnavailable();
      this.showError(answer.rateLimited ? rateLimitedText() : t('components.markets.failedMarket'));
      return;
    }
    this.markFreshness(answer.cached ? answer.cachedAt : null);
    this.setContent(SECTIONS.map(([type, title]) => {
      const rows = quotes.filter((q) => q.type === type);
      if (!rows.length) return '';
      return `<div class="gulf-section"><div class="gulf-section-title">${escapeHtml(t(title))}</div>${rows.map((q) => {
        const change = formatChange(q.change);
        // Currency rates are units per dollar and index levels are points: only oil is priced in dollars.
        const price = formatPrice(q.price, type === 'oil');
        return `<div class="market-item"><div class="market-info"><span class="market-name">${escapeHtml(q.flag ?? '')} ${escapeHtml(q.name)}</span><span class="market-symbol">${escapeHtml(q.country || q.symbol)}</span></div>`
          + `<div class="market-data">${sparklineSvg(q.sparkline, q.change)}<span class="market-price">${escapeHtml(price)}</span><span class="market-change ${change.cls}">${escapeHtml(change.text)}</span></div></div>`;
      }).join('')}</div>`;
    }).join(''));
  }
}
