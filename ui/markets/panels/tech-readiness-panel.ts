// "Tech Readiness Index": the top 25 countries by the World Bank composite, refetched at most every 6 hours.
import { escapeHtml } from '../../app/dom';
import type { ReadinessEntry } from '../economy';
import { MarketPanel } from './market-panel';
import { t } from '../../i18n';

const SIX_HOURS = 21_600_000;

const flagOf = (iso3: string, toIso2: (c: string) => string | undefined): string => {
  const iso2 = toIso2(iso3);
  return iso2 && /^[A-Z]{2}$/.test(iso2) ? String.fromCodePoint(...[...iso2].map((c) => 0x1f1e6 + c.charCodeAt(0) - 65)) : '🌐';
};

export class TechReadinessPanel extends MarketPanel {
  private rankings: ReadinessEntry[] = [];
  private fetchedAt = 0;
  private fetching = false;

  async refresh(load: () => Promise<ReadinessEntry[]>, toIso2: (iso3: string) => string | undefined = () => undefined, now = Date.now()): Promise<void> {
    if (this.fetching || (this.rankings.length && now - this.fetchedAt < SIX_HOURS)) return;
    this.fetching = true;
    this.setContentImmediate('<div class="panel-loading-text">Fetching World Bank Data<ul><li>Internet Users</li><li>Mobile Subscriptions</li><li>Broadband Access</li><li>R&amp;D Expenditure</li></ul>Analyzing 200+ countries...</div>');
    try {
      this.rankings = await load();
      this.fetchedAt = now;
      this.render(toIso2);
    } catch {
      this.showError(t('components.markets.failedTechReadiness'));
    } finally {
      this.fetching = false;
    }
  }

  private render(toIso2: (iso3: string) => string | undefined): void {
    this.setCount(this.rankings.length);
    if (!this.rankings.length) {
      this.setContentImmediate(`<div class="panel-empty">${escapeHtml(t('common.noData'))}</div>`);
      return;
    }
    this.markFreshness(null);
    const comp = (v: number | null) => (v === null ? '—' : String(Math.round(v)));
    this.setContentImmediate(`<div class="readiness-list">${this.rankings.slice(0, 25).map((e) => {
      const cls = e.score >= 70 ? 'high' : e.score >= 40 ? 'medium' : 'low';
      return `<div class="readiness-row ${cls}"><span class="readiness-rank">#${e.rank}</span><span>${flagOf(e.country, toIso2)}</span><span class="readiness-name">${escapeHtml(e.countryName)}</span>`
        + `<span>🌐 ${comp(e.components.internet)}</span><span>📱 ${comp(e.components.mobile)}</span><span>🔬 ${comp(e.components.rdSpend)}</span><b class="readiness-score">${e.score.toFixed(1)}</b></div>`;
    }).join('')}</div><div class="panel-footer">Source: World Bank · Updated: ${escapeHtml(new Date(this.fetchedAt).toLocaleDateString())}</div>`);
  }
}
