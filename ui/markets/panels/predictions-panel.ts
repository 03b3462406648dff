// The "Predictions" panel: title (a link only when the address is safe), volume, close date and a yes/no bar.
import { escapeHtml, sanitizeUrl } from '../../app/dom';
import { formatDate, formatVolume } from '../format';
import type { PredictionMarket } from '../predictions';
import { MarketPanel } from './market-panel';
import { t } from '../../i18n';

export const PREDICTIONS_INFO = 'Prediction markets are crowd probability estimates: each price is what traders pay for "yes", read as the chance the event happens.';

export class PredictionsPanel extends MarketPanel {
  renderPredictions(markets: PredictionMarket[]): void {
    if (!markets.length) {
      this.showError(t('components.markets.failedPredictions'));
      return;
    }
    this.setContent(`<div class="predictions-list">${markets.map((m) => {
      const yes = Math.round(Math.max(0, Math.min(100, m.yesPrice)));
      const href = sanitizeUrl(m.url);
      const title = href ? `<a href="${href}" target="_blank" rel="noopener noreferrer">${escapeHtml(m.title)}</a>` : escapeHtml(m.title);
      const volume = formatVolume(m.volume);
      const closes = formatDate(m.endDate);
      const meta = [volume && `<span>${escapeHtml(t('components.markets.labels.vol', { value: volume }))}</span>`, closes && `<span>${escapeHtml(t('components.markets.labels.closes', { date: closes }))}</span>`].filter(Boolean).join('');
      return `<div class="prediction-item"><div class="prediction-question">${title}</div>${meta ? `<div class="prediction-meta">${meta}</div>` : ''}`
        + `<div class="prediction-bar"><div class="prediction-yes" style="width:${yes}%">${escapeHtml(t('components.markets.yes', { pct: yes }))}</div><div class="prediction-no" style="width:${100 - yes}%">${escapeHtml(t('components.markets.no', { pct: 100 - yes }))}</div></div></div>`;
    }).join('')}</div>`);
  }
}
