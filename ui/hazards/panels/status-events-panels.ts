// Service Status (public status of cloud, developer, communication, AI and SaaS vendors) and Tech Events
// (conferences, earnings and listings from the event calendars). A failed or empty status fetch shows the
// error with a retry, never "All services operational"; events compare local calendar days and keep events
// that are under way today.
import { Panel } from '../../app/panel';
import { escapeHtml as esc, sanitizeUrl } from '../../app/dom';
import { getLocale, t } from '../../i18n';
import { daysUntil, upcomingOrOngoing, type ServiceStatus, type TechEvent } from '../hazard-records';
import type { DesktopReadiness } from '../desktop-readiness';

const STATUS_ICON: Record<string, string> = { operational: '●', degraded: '◐', outage: '○' };
const FILTERS = [['all', 'filterAll'], ['cloud', 'filterCloud'], ['dev', 'filterDev'], ['comm', 'filterComm'], ['ai', 'filterAi'], ['saas', 'filterSaas']] as const;

type StatusAnswer = { success: boolean; services: ServiceStatus[] };

export class ServiceStatusPanel extends Panel {
  private services: ServiceStatus[] = [];
  private fingerprint = '';
  private error: string | null = null;
  private filter = 'all';
  private readiness: DesktopReadiness | null = null;

  /** `readinessOf` is given on the desktop only: the backend line and readiness block sit above the statuses. */
  constructor(id: string, title: string, private readonly load: () => Promise<StatusAnswer>, private readonly readinessOf?: () => Promise<DesktopReadiness | null>) {
    super({ id, title });
    this.showLoading(t('components.serviceStatus.checking'));
    this.getContentElement().addEventListener('click', (e) => {
      const el = e.target as HTMLElement;
      const filter = el.closest<HTMLElement>('[data-filter]')?.dataset.filter;
      if (filter) { this.filter = filter; this.render(); }
      if (el.closest('[data-retry]')) { this.showLoading(t('components.serviceStatus.checking')); void this.fetchStatus(); }
    });
  }

  setFilter(category: string): void {
    this.filter = category;
    this.render();
  }

  /** Fetches the statuses; true when the list changed (or an error was stored). */
  async fetchStatus(): Promise<boolean> {
    let changed: boolean;
    const readiness = this.readinessOf?.().catch(() => null);
    try {
      const answer = await this.load();
      if (!answer.success) throw new Error(t('components.serviceStatus.failed'));
      const print = answer.services.map((s) => `${s.name}:${s.status}`).join(',');
      changed = print !== this.fingerprint;
      this.fingerprint = print;
      this.services = answer.services;
      this.error = null;
    } catch (error) {
      if (this.isAbortError(error)) return false;
      this.error = (error as Error)?.message || t('components.serviceStatus.fetchFailed');
      console.warn('[ServiceStatus] Fetch error:', error);
      changed = true;
    }
    if (readiness) this.readiness = await readiness;
    this.render();
    return changed;
  }

  private render(): void {
    if (this.error) {
      this.setContentImmediate(`<div class="panel-error" role="alert">${esc(this.error)} <button type="button" data-retry>${esc(t('components.serviceStatus.retry'))}</button></div>`);
      return;
    }
    const shown = this.filter === 'all' ? this.services : this.services.filter((s) => s.category === this.filter);
    const count = (status: string) => shown.filter((s) => s.status === status).length;
    const buttons = FILTERS.map(([id, key]) => `<button type="button" class="panel-tab${id === this.filter ? ' active' : ''}" data-filter="${id}">${esc(t(`components.serviceStatus.${key}`))}</button>`).join('');
    const rows = shown.map((s) => `<div class="status-row status-${esc(s.status)}"><span class="status-icon">${STATUS_ICON[s.status] ?? '?'}</span> ${esc(s.name)} <span class="status-badge">${esc(s.status.toUpperCase())}</span></div>`).join('');
    // Only a list with entries, all operational, earns the all-clear; unknown entries do not.
    const allClear = shown.length > 0 && shown.every((s) => s.status === 'operational');
    this.setContentImmediate(`${this.readinessHtml()}<div class="status-summary">${esc(t('components.serviceStatus.ok'))} ${count('operational')} · ${esc(t('components.serviceStatus.degraded'))} ${count('degraded')} · ${esc(t('components.serviceStatus.outage'))} ${count('outage')}${count('unknown') ? ` · ${esc(t('components.serviceStatus.unknown'))} ${count('unknown')}` : ''}</div>
<div class="panel-tabs">${buttons}</div>${rows}${allClear ? `<div class="status-all-ok">${esc(t('components.serviceStatus.allOperational'))}</div>` : ''}`);
  }

  private readinessHtml(): string {
    const r = this.readiness;
    if (!r) return '';
    const checks = r.checks.map((c) => `<li>${c.ready ? '✅' : '⚠️'} ${esc(c.label)}</li>`).join('');
    const fallbacks = r.fallbacks.map((f) => `<li><strong>${esc(f.panel)}</strong>: ${esc(f.text)}</li>`).join('');
    return `<div class="${r.backendLine.ok ? 'status-backend' : 'status-backend status-backend-warning'}">${esc(r.backendLine.text)}</div>
<div class="desktop-readiness"><div class="desktop-readiness-title">${esc(t('components.serviceStatus.readinessTitle'))}</div>
<div class="desktop-readiness-summary">${esc(t('components.serviceStatus.readinessSummary', { ready: r.ready, total: r.checks.length, available: r.available, featureTotal: r.featureTotal }))}</div>
<ul class="desktop-readiness-checks">${checks}</ul>
<details><summary>${esc(t('components.serviceStatus.fallbacks', { count: r.fallbacks.length }))}</summary><ul>${fallbacks}</ul></details></div>`;
  }
}

const TYPE_ICON: Record<string, string> = { conference: '🎤', earnings: '📊', ipo: '🔔', other: '📌' };
// Month and day in the window's language; the date is read as a calendar day, so no time zone shifts it.
const monthName = (m: number) => new Date(Date.UTC(2000, m - 1, 1)).toLocaleDateString(getLocale(), { month: 'short', timeZone: 'UTC' });
const short = (date: string) => {
  const [y, m, d] = date.split('-').map(Number);
  return m && d ? new Date(Date.UTC(y || 2000, m - 1, d)).toLocaleDateString(getLocale(), { month: 'short', day: 'numeric', timeZone: 'UTC' }) : date;
};

type EventsAnswer = { success: boolean; error: string; events: TechEvent[]; conferenceCount: number };

export class TechEventsPanel extends Panel {
  private events: TechEvent[] = [];
  private error: string | null = null;
  private tab = 'upcoming';
  private gone = false;

  /** Asks the situation deduction panel about an event (desktop); null, or answering false, hides the button. */
  deduce: { available(): boolean; ask(event: TechEvent): void } | null = null;

  constructor(id: string, title: string, private readonly load: () => Promise<EventsAnswer>, private readonly locate: () => ((lat: number, lon: number, zoom: number) => void) | null, private readonly retryDelayMs = 15_000) {
    super({ id, title, showCount: true });
    this.showLoading(t('components.techEvents.loading'));
    this.getContentElement().addEventListener('click', (e) => {
      const el = e.target as HTMLElement;
      const tab = el.closest<HTMLElement>('[data-tab]')?.dataset.tab;
      if (tab) { this.tab = tab; this.render(); }
      if (el.closest('[data-retry]')) void this.refresh();
      const deduce = el.closest<HTMLElement>('[data-deduce]')?.dataset.deduce;
      const event = deduce ? this.events.find((ev) => ev.id === deduce) : undefined;
      if (event) this.deduce?.ask(event);
      const pin = el.closest<HTMLElement>('[data-lat]');
      if (pin) this.locate()?.(Number(pin.dataset.lat), Number(pin.dataset.lon), 10);
    });
  }

  /** Up to three attempts, 15 s apart, when an attempt fails or answers no events. */
  async refresh(): Promise<void> {
    this.showLoading(t('components.techEvents.loading'));
    for (let attempt = 1; attempt <= 3 && !this.gone; attempt++) {
      const answer = await this.load().catch((e: Error) => ({ success: false, error: e.message, events: [], conferenceCount: 0 }));
      if (answer.success && (answer.events.length > 0 || attempt === 3)) {
        this.events = answer.events;
        this.error = null;
        this.setCount(answer.conferenceCount);
        break;
      }
      if (attempt === 3) {
        this.error = answer.error || t('components.techEvents.fetchFailed');
        console.warn('[TechEvents] Fetch error:', this.error);
        break;
      }
      this.showRetrying();
      await new Promise((r) => setTimeout(r, this.retryDelayMs));
    }
    if (!this.gone) this.render();
  }

  getConferencesForMap(now = Date.now()): TechEvent[] {
    return upcomingOrOngoing(this.events, now).filter((e) => e.type === 'conference' && e.coords && !e.coords.virtual);
  }

  private render(now = Date.now()): void {
    if (this.error) {
      this.setContentImmediate(`<div class="panel-error" role="alert">⚠️ ${esc(this.error)} <button type="button" data-retry>${esc(t('components.techEvents.retry'))}</button></div>`);
      return;
    }
    const current = upcomingOrOngoing(this.events, now);
    const lists: Record<string, TechEvent[]> = {
      upcoming: current.filter((e) => daysUntil(e.startDate, now) <= 30).slice(0, 20),
      conferences: current.filter((e) => e.type === 'conference').slice(0, 30),
      earnings: current.filter((e) => e.type === 'earnings').slice(0, 30),
      all: current.slice(0, 50),
    };
    const shown = lists[this.tab] ?? [];
    const tabs = ['upcoming', 'conferences', 'earnings', 'all'].map((id) => `<button type="button" class="panel-tab${id === this.tab ? ' active' : ''}" data-tab="${id}">${esc(t(`components.techEvents.${id}`))}</button>`).join('');
    const conferences = current.filter((e) => e.type === 'conference');
    const mapped = conferences.filter((e) => e.coords && !e.coords.virtual).length;
    const deduce = this.deduce?.available() ? this.deduce : null;
    const rows = shown.map((e) => {
      const days = daysUntil(e.startDate, now);
      const ongoing = days <= 0;
      const badge = ongoing ? `<span class="badge-today">${esc(t('components.techEvents.today'))}</span>` : days <= 2 ? `<span class="badge-soon">${esc(t('components.techEvents.soon'))}</span>` : '';
      const url = sanitizeUrl(e.url);
      const [, m, d] = e.startDate.split('-').map(Number);
      return `<div class="tech-event type-${esc(e.type)}${ongoing ? ' today' : ''}"><div class="tech-event-date"><span>${esc(m ? monthName(m).toUpperCase() : '')}</span><b>${d ?? ''}</b></div>
<div class="tech-event-body">${TYPE_ICON[e.type] ?? '📌'} ${esc(e.title)} ${badge}${url ? ` <a href="${url}" target="_blank" rel="noopener noreferrer" title="${esc(t('components.techEvents.moreInfo'))}">↗</a>` : ''}
<div class="tech-event-when">${esc(short(e.startDate))}${e.endDate && e.endDate > e.startDate ? ` - ${esc(short(e.endDate))}` : ''} · ${esc(e.location)}${deduce ? ` <button type="button" class="tech-event-deduce" data-deduce="${esc(e.id)}" title="Deduce Situation with AI">🧠</button>` : ''}</div></div>
${e.coords && !e.coords.virtual ? `<button type="button" class="tech-event-pin" data-lat="${e.coords.lat}" data-lon="${e.coords.lng}" title="${esc(t('components.techEvents.showOnMap'))}">📍</button>` : ''}</div>`;
    }).join('');
    this.setContentImmediate(`<div class="panel-tabs">${tabs}</div><div class="tech-events-stats">📅 ${esc(t('components.techEvents.conferenceCount', { count: conferences.length }))} · 📍 ${esc(t('components.techEvents.onMap', { count: mapped }))} · <a href="https://www.techmeme.com/events" target="_blank" rel="noopener noreferrer">Techmeme Events ↗</a></div>
${rows || `<div class="panel-empty">${esc(t('components.techEvents.noEvents'))}</div>`}`);
  }

  override destroy(): void {
    this.gone = true;
    super.destroy();
  }
}
