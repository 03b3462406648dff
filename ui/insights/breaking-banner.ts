// The breaking-news banner at the top of the window: up to 3 alerts from "ov:breaking-news", critical ones
// pushing out the high ones, each dismissing itself after 60 s (critical) or 30 s (high), with its timer held
// while the window is hidden. A click takes the user to the panel the alert came from.
import { h } from '../app/dom';
import { t } from '../i18n';
import type { BreakingAlert, BreakingAlertSettings } from '../analysis/trending-breaking';

export const BREAKING_EVENT = 'ov:breaking-news';
const MAX_ACTIVE = 3;
const DISMISS_MEMORY_MS = 30 * 60_000;
const SOUND_GAP_MS = 5 * 60_000;
const TOP_OFFSET_PX = 50;

interface Active { alert: BreakingAlert; element: HTMLElement; timer: ReturnType<typeof setTimeout> | null; remaining: number; startedAt: number }

export interface BannerDeps {
  settings(): BreakingAlertSettings;
  /** The panel an alert leads to (the source's news category, "oref-sirens" for sirens). */
  targetPanel(alert: BreakingAlert): string;
  now?: () => number;
  beep?: () => void;
}

function timeAgo(at: Date, now: number): string {
  const minutes = Math.floor((now - at.getTime()) / 60_000);
  if (!(minutes >= 1)) return t('components.intelligenceFindings.time.justNow');
  if (minutes < 60) return t('components.intelligenceFindings.time.minutesAgo', { count: minutes });
  return t('components.intelligenceFindings.time.hoursAgo', { count: Math.floor(minutes / 60) });
}

/** A short tone, generated rather than shipped; a web view that refuses audio is ignored. */
function defaultBeep(): void {
  try {
    const Ctx = window.AudioContext ?? (window as unknown as { webkitAudioContext?: typeof AudioContext }).webkitAudioContext;
    if (!Ctx) return;
    const ctx = new Ctx();
    const osc = ctx.createOscillator();
    const gain = ctx.createGain();
    osc.frequency.value = 880;
    gain.gain.value = 0.3;
    osc.connect(gain).connect(ctx.destination);
    osc.start();
    osc.stop(ctx.currentTime + 0.18);
    osc.onended = () => void ctx.close();
  } catch { /* no sound */ }
}

export class BreakingBanner {
  private readonly root: HTMLElement;
  private readonly active: Active[] = [];
  private readonly dismissed = new Map<string, number>();
  private lastSoundAt = -Infinity;
  private readonly now: () => number;
  private readonly onAlert = (event: Event) => this.show((event as CustomEvent<BreakingAlert>).detail);
  private readonly onVisibility = () => (document.hidden ? this.pauseTimers() : this.resumeTimers());
  private readonly resizeObserver: ResizeObserver | null;

  constructor(private readonly deps: BannerDeps) {
    this.now = deps.now ?? Date.now;
    this.root = h('div', { className: 'breaking-news-banner', role: 'region', 'aria-label': 'Breaking news', 'aria-live': 'assertive', hidden: true });
    document.body.append(this.root);
    document.addEventListener(BREAKING_EVENT, this.onAlert);
    document.addEventListener('visibilitychange', this.onVisibility);
    const criticalBanner = () => document.querySelector<HTMLElement>('.critical-posture-banner');
    this.resizeObserver = typeof ResizeObserver === 'function' ? new ResizeObserver(() => this.position(criticalBanner())) : null;
    const observed = criticalBanner();
    if (observed) this.resizeObserver?.observe(observed);
    this.position(observed);
  }

  get activeIds(): string[] { return this.active.map((a) => a.alert.id); }

  show(alert: BreakingAlert | undefined): void {
    if (!alert?.id || typeof alert.headline !== 'string') return;
    const now = this.now();
    const dismissedAt = this.dismissed.get(alert.id);
    if ((dismissedAt !== undefined && now - dismissedAt < DISMISS_MEMORY_MS) || this.active.some((a) => a.alert.id === alert.id)) return;
    if (alert.threatLevel === 'critical') for (const a of this.active.filter((x) => x.alert.threatLevel === 'high')) this.remove(a);
    while (this.active.length >= MAX_ACTIVE) this.remove(this.active[0]!);
    const critical = alert.threatLevel === 'critical';
    const element = h('div', {
      className: `breaking-alert ${critical ? 'critical' : 'high'}`, role: 'button', tabIndex: 0, dataset: { alertId: alert.id },
      onclick: () => this.open(alert),
      onkeydown: (e: Event) => { if ((e as KeyboardEvent).key === 'Enter') this.open(alert); },
    },
    h('span', { className: 'breaking-alert-icon', 'aria-hidden': 'true' }, critical ? '🚨' : '⚠️'),
    h('span', { className: 'breaking-alert-level' }, t(critical ? 'components.breakingNews.critical' : 'components.breakingNews.high')),
    h('span', { className: 'breaking-alert-headline' }, alert.headline),
    h('span', { className: 'breaking-alert-meta' }, `${alert.source} · ${timeAgo(new Date(alert.timestamp), now)}`),
    h('button', {
      type: 'button', className: 'breaking-alert-dismiss', title: t('components.breakingNews.dismiss'), 'aria-label': t('components.breakingNews.dismiss'),
      onclick: (e: Event) => { e.stopPropagation(); this.dismiss(alert.id); },
    }, '×'));
    const entry: Active = { alert, element, timer: null, remaining: critical ? 60_000 : 30_000, startedAt: now };
    this.active.push(entry);
    this.root.append(element);
    if (!document.hidden) this.startTimer(entry);
    this.syncState();
    if (this.deps.settings().soundEnabled && now - this.lastSoundAt >= SOUND_GAP_MS) {
      this.lastSoundAt = now;
      (this.deps.beep ?? defaultBeep)();
    }
  }

  dismiss(id: string): void {
    const entry = this.active.find((a) => a.alert.id === id);
    this.dismissed.set(id, this.now());
    if (entry) this.remove(entry);
  }

  destroy(): void {
    for (const a of [...this.active]) this.remove(a);
    document.removeEventListener(BREAKING_EVENT, this.onAlert);
    document.removeEventListener('visibilitychange', this.onVisibility);
    this.resizeObserver?.disconnect();
    this.root.remove();
    document.documentElement.style.removeProperty('--breaking-alert-offset');
    document.body.classList.remove('has-breaking-alert');
  }

  private open(alert: BreakingAlert): void {
    const panel = document.querySelector<HTMLElement>(`[data-panel="${CSS.escape(this.deps.targetPanel(alert))}"]`);
    if (panel) {
      panel.scrollIntoView({ behavior: 'smooth', block: 'center' });
      panel.classList.add('panel-highlight');
      setTimeout(() => panel.classList.remove('panel-highlight'), 1500);
    }
    this.dismiss(alert.id);
  }

  private startTimer(entry: Active): void {
    entry.startedAt = this.now();
    entry.timer = setTimeout(() => this.dismiss(entry.alert.id), entry.remaining);
  }

  private pauseTimers(): void {
    for (const a of this.active) {
      if (a.timer === null) continue;
      clearTimeout(a.timer);
      a.timer = null;
      a.remaining = Math.max(0, a.remaining - (this.now() - a.startedAt));
    }
  }

  private resumeTimers(): void {
    for (const a of [...this.active]) {
      if (a.timer !== null) continue;
      if (a.remaining <= 0) this.dismiss(a.alert.id);
      else this.startTimer(a);
    }
  }

  private remove(entry: Active): void {
    if (entry.timer !== null) clearTimeout(entry.timer);
    entry.element.remove();
    const i = this.active.indexOf(entry);
    if (i >= 0) this.active.splice(i, 1);
    this.syncState();
  }

  private position(criticalBanner: HTMLElement | null): void {
    const extra = document.body.classList.contains('has-critical-banner') && criticalBanner ? criticalBanner.offsetHeight : 0;
    this.root.style.top = `${TOP_OFFSET_PX + extra}px`;
  }

  private syncState(): void {
    const any = this.active.length > 0;
    this.root.hidden = !any;
    document.body.classList.toggle('has-breaking-alert', any);
    document.documentElement.style.setProperty('--breaking-alert-offset', any ? `${this.root.offsetHeight}px` : '0px');
    this.position(document.querySelector<HTMLElement>('.critical-posture-banner'));
  }
}
