// The hazard panels that keep their own feeds: Israel sirens (polled every 120 s, history at most every 180 s),
// Telegram channel posts (an answer reused for 30 s) and global giving. A failed siren feed keeps the last
// alerts, marked stale, with "alert feed unavailable" — never "no sirens".
import { Panel } from '../../app/panel';
import { escapeHtml as esc, sanitizeUrl } from '../../app/dom';
import { t } from '../../i18n';
import { clampShare, compactNumber, postAge, shortAge } from '../hazard-format';
import { getLocal } from '../hazard-service';
import { OrefTranslator, type SirenAlert } from '../oref-alert-translator';
import { requestAlertTranslation } from '../alert-translation-request';
import { loadOrefLocations } from '../../map/datasets/on-demand/on-demand';
import { SIREN_ALERTS_EVENT } from '../../analysis/trending-breaking';

interface SirenAnswer { configured?: boolean; alerts?: SirenAlert[]; historyCount24h?: number; totalHistoryCount?: number; error?: string; upstreamUnavailable?: boolean }
interface Wave { timestamp: number; alerts: SirenAlert[] }

export class OrefSirensPanel extends Panel {
  // As received; the English forms are derived on each draw, so a later, better translation reaches them.
  private alerts: SirenAlert[] = [];
  private count24h = 0;
  private waves: Wave[] = [];
  private stale = false;
  private historyAt = 0;
  private historyLoading = false;
  private timer: ReturnType<typeof setInterval> | null = null;
  private gone = false;

  constructor(
    id: string,
    title: string,
    private readonly fetchAnswer: (path: string) => Promise<unknown> = (p) => getLocal(p, 10_000),
    private readonly translator = new OrefTranslator(requestAlertTranslation, loadOrefLocations),
    /** Told the active and 24-hour alert counts of each answer that came (the instability index reads them). */
    private readonly onCounts: (active: number, last24h: number) => void = () => {},
  ) {
    super({ id, title, showCount: true });
    this.showLoading(t('components.orefSirens.checking'));
  }

  /** Starts the 120 s poll once. */
  startPolling(intervalMs = 120_000): void {
    if (this.timer || this.gone) return;
    void this.poll();
    this.timer = setInterval(() => { if (!this.gone) void this.poll(); }, intervalMs);
  }

  async poll(): Promise<void> {
    try {
      this.setData(await this.fetchAnswer('/api/oref-alerts') as SirenAnswer);
    } catch {
      this.setData({ configured: true, error: t('components.orefSirens.feedUnavailable'), upstreamUnavailable: true });
    }
  }

  setData(answer: SirenAnswer): void {
    if (this.gone) return;
    if (answer.configured === false) {
      this.setCount(0);
      this.setContentImmediate(`<div class="panel-empty">${esc(t('components.orefSirens.notConfigured'))}</div>`);
      return;
    }
    if (answer.error || answer.upstreamUnavailable) {
      this.stale = true;
      this.setDataBadge('unavailable', t('components.orefSirens.feedUnavailable'));
      this.render();
      return;
    }
    const alerts = Array.isArray(answer.alerts) ? answer.alerts : [];
    if (this.alerts.length === 0 && alerts.length > 0) this.setNewBadge(alerts.length);
    this.stale = false;
    this.clearDataBadge();
    this.alerts = alerts;
    this.count24h = Number(answer.historyCount24h) || 0;
    this.onCounts(alerts.length, this.count24h);
    // the breaking banner raises live sirens at once; it remembers a set it has shown
    if (alerts.length) document.dispatchEvent(new CustomEvent(SIREN_ALERTS_EVENT, { detail: alerts.map((a) => this.translator.apply(a)) }));
    this.setCount(alerts.length || this.count24h || Number(answer.totalHistoryCount) || 0);
    this.render();
    void this.refineTranslations();
    void this.loadHistory();
  }

  /** Place names once their table is loaded, then the model's translation; each redraws what it improved. */
  private async refineTranslations(): Promise<void> {
    const placesArrived = await this.translator.ensurePlaces();
    if (placesArrived && !this.gone) this.render();
    const alerts = [...this.alerts, ...this.recentWaves().flatMap((w) => w.alerts)];
    if (await this.translator.translate(alerts) && !this.gone) this.render();
  }

  private recentWaves(): Wave[] {
    return [...this.waves].sort((a, b) => b.timestamp - a.timestamp).slice(0, 50);
  }

  private async loadHistory(now = Date.now()): Promise<void> {
    if (this.historyLoading || now - this.historyAt < 180_000) return;
    this.historyLoading = true;
    this.historyAt = now;
    try {
      const answer = await this.fetchAnswer('/api/oref-alerts?endpoint=history') as { history?: Wave[] };
      if (Array.isArray(answer.history) && !this.gone) {
        this.waves = answer.history.map((w) => ({ ...w, alerts: Array.isArray(w.alerts) ? w.alerts : [] }));
        this.render();
        void this.refineTranslations();
      }
    } catch (error) {
      console.warn('[OrefSirensPanel] History fetch failed:', error);
    } finally {
      this.historyLoading = false;
    }
  }

  private render(): void {
    const now = Date.now();
    const shownAlerts = this.alerts.map((a) => this.translator.apply(a));
    const unavailable = this.stale ? `<div class="sirens-unavailable" role="status">⚠ ${esc(t('components.orefSirens.feedUnavailable'))}${this.alerts.length ? ` · ${esc(t('components.orefSirens.stale'))}` : ''}</div>` : '';
    const active = shownAlerts.length
      ? `<div class="sirens-active${this.stale ? ' stale' : ''}"><span class="sirens-pulse"></span>${esc(t('components.orefSirens.activeSirens', { count: shownAlerts.length }))}</div>`
        + shownAlerts.slice(0, 20).map((a) => `<div class="siren-alert"><b>${esc(a.title || a.cat)}</b> <span class="siren-age">${esc(shortAge(Number(a.alertDate), now, t('components.orefSirens.justNow')))}</span><div>${esc((a.data ?? []).join(', '))}</div></div>`).join('')
      : this.stale ? '' : `<div class="sirens-clear">✅ ${esc(t('components.orefSirens.noAlerts'))}</div>`;
    const waves = this.recentWaves().map((w) => ({ ...w, alerts: w.alerts.map((a) => this.translator.apply(a)) }));
    let history = '';
    if (waves.length) {
      history = `<div class="sirens-history"><div class="sirens-history-title">${esc(t('components.orefSirens.historySummary', { count: this.count24h, waves: waves.length }))}</div>`
        + waves.map((w) => {
          const d = new Date(w.timestamp);
          const titles = [...new Set(w.alerts.map((a) => a.title || a.cat || ''))].filter(Boolean).join(', ');
          const areas = w.alerts.reduce((s, a) => s + (a.data?.length ?? 0), 0);
          return `<div class="siren-wave"><span>${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')} ${esc(d.toLocaleDateString(undefined, { month: 'short', day: 'numeric' }))}</span>${now - w.timestamp < 3_600_000 ? ' <span class="badge-recent">RECENT</span>' : ''} ${esc(titles)}${areas ? ` — ${areas} areas` : ''}</div>`;
        }).join('') + '</div>';
    } else if (this.count24h > 0) {
      history = `<div class="sirens-history"><div class="sirens-history-title">${esc(t('components.orefSirens.historySummary', { count: this.count24h, waves: '...' }))}</div>${esc(t('components.orefSirens.loadingHistory'))}</div>`;
    }
    this.setContentImmediate(unavailable + active + history);
  }

  override destroy(): void {
    this.gone = true;
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
    super.destroy();
  }
}

interface TelegramItem { ts?: number; url?: string; channel?: string; channelTitle?: string; topic?: string; text?: string }
const TOPICS = ['all', 'breaking', 'conflict', 'alerts', 'osint', 'politics', 'middleeast'] as const;

export class TelegramIntelPanel extends Panel {
  private items: TelegramItem[] = [];
  private enabled = true;
  private topic = 'all';
  private memo: { at: number; answer: unknown } | null = null;

  constructor(id: string, title: string, private readonly fetchAnswer: (path: string) => Promise<unknown> = (p) => getLocal(p, 15_000)) {
    super({ id, title, showCount: true });
    this.showLoading(t('components.telegramIntel.loading'));
    this.getContentElement().addEventListener('click', (e) => {
      const topic = (e.target as HTMLElement).closest<HTMLElement>('[data-topic]')?.dataset.topic;
      if (topic) { this.topic = topic; this.render(); }
    });
  }

  /** The feed, reused for 30 s without a request. */
  async fetchTelegramFeed(limit = 50, now = Date.now()): Promise<unknown> {
    if (this.memo && now - this.memo.at < 30_000) return this.memo.answer;
    const answer = await this.fetchAnswer(`/api/telegram-feed?limit=${limit}`);
    this.memo = { at: now, answer };
    return answer;
  }

  async refresh(): Promise<void> {
    try {
      this.setData(await this.fetchTelegramFeed());
    } catch (error) {
      console.warn('[App] Telegram intel fetch failed:', error);
    }
  }

  setData(answer: unknown): void {
    const a = (answer ?? {}) as { enabled?: boolean; items?: TelegramItem[] };
    this.enabled = a.enabled !== false;
    this.items = Array.isArray(a.items) ? a.items : [];
    this.render();
  }

  private render(): void {
    const tabs = TOPICS.map((id) => `<button type="button" class="panel-tab${id === this.topic ? ' active' : ''}" data-topic="${id}">${esc(t(`components.telegramIntel.filter${id === 'all' ? 'All' : id[0]!.toUpperCase() + id.slice(1)}`))}</button>`).join('');
    if (!this.enabled) {
      this.setCount(0);
      this.setContentImmediate(`<div class="panel-tabs">${tabs}</div><div class="panel-empty">${esc(t('components.telegramIntel.disabled'))}</div>`);
      return;
    }
    const shown = this.topic === 'all' ? this.items : this.items.filter((i) => i.topic === this.topic);
    this.setCount(shown.length);
    const now = Date.now();
    const rows = shown.map((i) => `<a class="telegram-item" href="${sanitizeUrl(i.url)}" target="_blank" rel="noopener noreferrer"><div class="telegram-meta"><b>${esc(i.channelTitle || i.channel)}</b> · ${esc(i.topic)} · ${esc(postAge(Number(i.ts), now))}</div><div class="telegram-text">${esc(i.text)}</div></a>`);
    this.setContentImmediate(`<div class="panel-tabs">${tabs}</div>${rows.length ? rows.join('') : `<div class="panel-empty">${esc(t('components.telegramIntel.empty'))}</div>`}`);
  }
}

export class GivingPanel extends Panel {
  constructor(id: string, title: string) {
    super({ id, title });
  }

  setData(summary: Record<string, unknown> | null): void {
    if (!summary) {
      this.showError();
      return;
    }
    const inst = (summary.institutional ?? {}) as Record<string, unknown>;
    const platforms = Array.isArray(summary.platforms) ? (summary.platforms as Record<string, unknown>[]) : [];
    const categories = Array.isArray(summary.categories) ? (summary.categories as Record<string, unknown>[]) : [];
    const index = summary.indexAvailable === false ? esc(t('components.giving.notAvailable')) : String(Math.round(Number(summary.activityIndex) || 0));
    const oda = Number(inst.oecdOdaAnnualUsdBn) || 0;
    this.setContentImmediate(`<div class="giving-index">${esc(t('components.giving.activityIndex'))}: <b>${index}</b></div>
<div class="giving-inst"><b>${esc(t('components.giving.institutional'))}</b><div>${esc(t('components.giving.oda'))}: ${oda ? `$${oda.toFixed(1)}bn (${Number(inst.oecdDataYear) || '?'})` : '—'}</div><div>${esc(t('components.giving.dataLag'))}: ${esc(inst.dataLag || 'Unknown')}</div></div>
<div class="giving-platforms"><b>${esc(t('components.giving.platforms'))}</b>${platforms.length ? platforms.map((p) => `<div>${esc(p.platform)} · $${esc(compactNumber(Number(p.dailyVolumeUsd)))} · ${esc(p.dataFreshness)}</div>`).join('') : `<div class="panel-empty">${esc(t('components.giving.noPlatforms'))}</div>`}</div>
${categories.length ? `<div class="giving-categories"><b>${esc(t('components.giving.categories'))}</b>${categories.map((c) => `<div>${esc(c.category)} ${Math.round(clampShare(c.share) * 100)}%</div>`).join('')}</div>` : ''}`);
  }
}
