// The header's intelligence findings badge: a count of recent signals and alerts that pulses (and, with
// pop-ups on, beeps) when it grows, and a dropdown of the findings with the pop-up and breaking-alert
// switches. Clicking a finding hands its signal or alert to the installed handler.
import { h } from '../app/dom';
import { t } from '../i18n';
import { badgeStatus, findingMark, insightOf, sortFindings, timeAgo, toFindings, type Finding, type HistorySignal } from './findings';
import { INTELLIGENCE_UPDATED, getRecentAlerts, getRecentSignals } from './intelligence-store';
import type { UnifiedAlert } from './unified-alerts';
import { getBreakingAlertSettings, updateBreakingAlertSettings } from './breaking-settings';

const HIDDEN_KEY = 'orvane-intel-findings';
const POPUP_KEY = 'ov-alert-popup-enabled';
const REFRESH_MS = 180_000;
const SHOWN = 10;
const ALERT_HOURS = 6;

const store = (): Storage | null => { try { return localStorage; } catch { return null; } };

export function isPopupEnabled(): boolean { return store()?.getItem(POPUP_KEY) === '1'; }

function beep(): void {
  try {
    const audio = new AudioContext();
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    gain.gain.value = 0.3;
    osc.connect(gain).connect(audio.destination);
    osc.frequency.value = 880;
    osc.start();
    osc.stop(audio.currentTime + 0.12);
    osc.onended = () => void audio.close();
  } catch { /* no audio: the pulse is enough */ }
}

export class FindingsBadge {
  readonly element: HTMLElement;
  private readonly countEl: HTMLElement;
  private readonly dropdown: HTMLElement;
  private findings: Finding[] = [];
  private lastCount = 0;
  private frame = 0;
  private timer: ReturnType<typeof setInterval> | undefined;
  private onSignal: (s: HistorySignal) => void = () => {};
  private onAlert: (a: UnifiedAlert) => void = () => {};
  private readonly onUpdated = () => {
    if (this.frame) return;
    this.frame = requestAnimationFrame(() => { this.frame = 0; this.update(); });
  };
  private readonly onOutside = (e: Event) => { if (!this.element.contains(e.target as Node)) this.close(); };
  private readonly onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') this.close(); };

  constructor(private readonly now: () => number = Date.now) {
    this.countEl = h('span', { className: 'findings-count' }, '0');
    const button = h('button', {
      type: 'button', className: 'findings-badge-btn', 'aria-haspopup': 'true', 'aria-expanded': 'false',
      onclick: () => (this.dropdown.hidden ? this.open() : this.close()),
      oncontextmenu: (e: Event) => { e.preventDefault(); this.showContextMenu(); },
    }, h('span', { 'aria-hidden': 'true' }, '🎯'), this.countEl);
    this.dropdown = h('div', { className: 'findings-dropdown', hidden: true, role: 'dialog' });
    this.element = h('div', { className: 'findings-badge', dataset: { status: 'none' } }, button, this.dropdown);
    this.element.hidden = !this.isEnabled();
    document.addEventListener(INTELLIGENCE_UPDATED, this.onUpdated);
    document.addEventListener('click', this.onOutside);
    document.addEventListener('keydown', this.onKey);
    this.timer = setInterval(() => this.update(), REFRESH_MS);
    this.update();
  }

  isEnabled(): boolean { return store()?.getItem(HIDDEN_KEY) !== 'hidden'; }
  isPopupEnabled(): boolean { return isPopupEnabled(); }

  setEnabled(on: boolean): void {
    if (on) store()?.removeItem(HIDDEN_KEY); else store()?.setItem(HIDDEN_KEY, 'hidden');
    this.element.hidden = !on;
    if (!on) this.close();
  }

  setOnSignalClick(handler: (s: HistorySignal) => void): void { this.onSignal = handler; }
  setOnAlertClick(handler: (a: UnifiedAlert) => void): void { this.onAlert = handler; }

  /** Recomputes the findings, the count and the status; pulses when the count grows from a non-zero value. */
  update(): void {
    const now = this.now();
    this.findings = sortFindings(toFindings(getRecentSignals(now), getRecentAlerts(ALERT_HOURS, now)));
    const status = badgeStatus(this.findings);
    this.countEl.textContent = String(status.count);
    this.element.dataset.status = status.style;
    this.element.title = t(status.titleKey, { count: status.count });
    if (status.count > this.lastCount && this.lastCount > 0) {
      this.element.classList.add('pulse');
      setTimeout(() => this.element.classList.remove('pulse'), 1000);
      if (this.isPopupEnabled()) beep();
    }
    this.lastCount = status.count;
    if (!this.dropdown.hidden) this.renderDropdown();
  }

  open(): void {
    this.update();
    this.renderDropdown();
    this.dropdown.hidden = false;
    this.element.querySelector('.findings-badge-btn')?.setAttribute('aria-expanded', 'true');
  }

  close(): void {
    this.dropdown.hidden = true;
    this.element.querySelector('.findings-badge-btn')?.setAttribute('aria-expanded', 'false');
  }

  destroy(): void {
    if (this.timer !== undefined) clearInterval(this.timer);
    if (this.frame) cancelAnimationFrame(this.frame);
    document.removeEventListener(INTELLIGENCE_UPDATED, this.onUpdated);
    document.removeEventListener('click', this.onOutside);
    document.removeEventListener('keydown', this.onKey);
    this.element.remove();
  }

  private summaryBadge(): HTMLElement {
    const base = 'components.intelligenceFindings.';
    const critical = this.findings.filter((f) => f.priority === 'critical').length;
    const high = this.findings.filter((f) => f.priority === 'high').length;
    if (!this.findings.length) return h('span', { className: 'findings-level', dataset: { level: 'none' } }, t(`${base}monitoring`));
    if (critical) return h('span', { className: 'findings-level', dataset: { level: 'critical' } }, t(`${base}critical`, { count: critical }));
    if (high) return h('span', { className: 'findings-level', dataset: { level: 'high' } }, t(`${base}highPriority`, { count: high }));
    return h('span', { className: 'findings-level', dataset: { level: 'moderate' } }, t(`${base}detected`, { count: this.findings.length }));
  }

  private row(f: Finding, now: number): HTMLElement {
    return h('button', {
      type: 'button', className: 'finding-row', dataset: { priority: f.priority, source: f.source },
      onclick: (e: Event) => {
        e.stopPropagation();
        this.close();
        if (f.source === 'signal') this.onSignal(f.original as HistorySignal); else this.onAlert(f.original as UnifiedAlert);
      },
    },
    h('span', { className: 'finding-head' }, `${findingMark(f.type)} `, h('strong', { className: 'finding-title' }, f.title),
      h('span', { className: 'finding-priority' }, t(`components.intelligenceFindings.priority.${f.priority}`))),
    h('span', { className: 'finding-description' }, f.description),
    h('span', { className: 'finding-insight' }, insightOf(f)),
    h('span', { className: 'finding-time' }, timeAgo(f.timestamp, now)));
  }

  private switchRow(mark: string, key: string, checked: boolean, set: (on: boolean) => void): HTMLElement {
    return h('label', { className: 'findings-switch' },
      h('input', { type: 'checkbox', checked, onchange: (e: Event) => set((e.target as HTMLInputElement).checked) }), ` ${mark} ${t(key)}`);
  }

  private renderDropdown(): void {
    const base = 'components.intelligenceFindings.';
    const now = this.now();
    const list = this.findings.length
      ? this.findings.slice(0, SHOWN).map((f) => this.row(f, now))
      : [h('div', { className: 'findings-empty' }, t(`${base}scanning`))];
    const more = this.findings.length > SHOWN
      ? h('button', { type: 'button', className: 'findings-more', onclick: (e: Event) => { e.stopPropagation(); this.showAll(); } },
        t(`${base}more`, { count: this.findings.length - SHOWN })) : null;
    this.dropdown.replaceChildren(
      h('div', { className: 'findings-header' }, h('span', null, t(`${base}title`)), this.summaryBadge()),
      this.switchRow('🔔', `${base}popupAlerts`, this.isPopupEnabled(), (on) => (on ? store()?.setItem(POPUP_KEY, '1') : store()?.removeItem(POPUP_KEY))),
      this.switchRow('🚨', `${base}breakingAlerts`, getBreakingAlertSettings().enabled, (on) => { updateBreakingAlertSettings({ enabled: on }); }),
      h('div', { className: 'findings-list' }, ...list), more ?? '');
  }

  private showContextMenu(): void {
    this.dropdown.replaceChildren(h('button', { type: 'button', className: 'findings-hide', onclick: (e: Event) => { e.stopPropagation(); this.setEnabled(false); } },
      t('components.intelligenceFindings.hideFindings')));
    this.dropdown.hidden = false;
  }

  private showAll(): void {
    const now = this.now();
    const overlay: HTMLElement = h('div', { className: 'modal-overlay findings-all', onclick: (e: Event) => { if (e.target === overlay) overlay.remove(); } },
      h('div', { className: 'signal-dialog', role: 'dialog', 'aria-modal': 'true' },
        h('div', { className: 'signal-dialog-head' }, h('span', null, `🎯 ${t('components.intelligenceFindings.all')}`),
          h('button', { type: 'button', className: 'signal-dialog-close', 'aria-label': t('common.close'), onclick: () => overlay.remove() }, '×')),
        h('div', { className: 'findings-list', onclick: () => overlay.remove() }, ...this.findings.map((f) => this.row(f, now)))));
    this.close();
    document.body.append(overlay);
  }
}
