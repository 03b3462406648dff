// The header's activity indicator: a button with the level and activity, expanding into a panel of
// per-location readings, tension pairs and, when the service has no readings, its stated reason.
import { h } from '../app/dom';
import { t } from '../i18n';
import {
  type GdeltTensionPair, type PizzIntStatus, DEFCON_LABELS, levelColour, levelTextColour, locationState, tensionTrendText,
} from './pizzint-logic';

// The outside service's site; empty while no source of its readings is wired in, so nothing links to it.
export const SERVICE_SITE = '';

const STATUS_KEYS = { closed: 'statusClosed', spike: 'statusSpike', high: 'statusHigh', elevated: 'statusElevated', nominal: 'statusNominal', quiet: 'statusQuiet' } as const;

export function updatedAgo(date: Date, now = Date.now()): string {
  const seconds = Math.max(0, (now - date.getTime()) / 1000);
  if (seconds < 60) return t('components.pizzint.justNow');
  if (seconds < 3600) return t('components.pizzint.minutesAgo', { m: Math.floor(seconds / 60) });
  return t('components.pizzint.hoursAgo', { h: Math.floor(seconds / 3600) });
}

export class PizzIntIndicator {
  private readonly root: HTMLElement;
  private readonly level: HTMLElement;
  private readonly activity: HTMLElement;
  private readonly panel: HTMLElement;
  private status: PizzIntStatus | null = null;
  private tensions: GdeltTensionPair[] = [];

  constructor() {
    this.level = h('span', { className: 'pizzint-level' }, '--');
    this.activity = h('span', { className: 'pizzint-activity' }, '--%');
    const button = h('button', {
      type: 'button', className: 'pizzint-toggle', title: t('components.pizzint.title'), 'aria-expanded': 'false',
      onclick: () => this.toggle(),
    }, h('span', { 'aria-hidden': 'true' }, '🍕'), this.level, this.activity);
    this.panel = h('div', { className: 'pizzint-panel', hidden: true, role: 'dialog', 'aria-label': t('components.pizzint.title') });
    this.root = h('div', { className: 'pizzint-indicator', hidden: true }, button, this.panel);
  }

  getElement(): HTMLElement { return this.root; }
  show(): void { this.root.hidden = false; }
  hide(): void { this.root.hidden = true; }

  private toggle(open = this.panel.hidden): void {
    this.panel.hidden = !open;
    this.root.querySelector('.pizzint-toggle')!.setAttribute('aria-expanded', String(open));
    if (open) this.renderPanel();
  }

  updateStatus(status: PizzIntStatus): void {
    this.status = status;
    const unavailable = Boolean(status.unavailableReason);
    this.level.textContent = unavailable ? '--' : t('components.pizzint.defcon', { level: status.defconLevel });
    this.level.style.background = unavailable ? '#888' : levelColour(status.defconLevel);
    this.level.style.color = unavailable ? '#fff' : levelTextColour(status.defconLevel);
    this.activity.textContent = unavailable ? '--%' : `${status.aggregateActivity}%`;
    this.root.classList.toggle('unavailable', unavailable);
    if (!this.panel.hidden) this.renderPanel();
  }

  updateTensions(pairs: GdeltTensionPair[]): void {
    this.tensions = pairs;
    if (!this.panel.hidden) this.renderPanel();
  }

  private renderPanel(): void {
    const s = this.status;
    const head = h('div', { className: 'pizzint-head' },
      h('strong', null, t('components.pizzint.title')),
      h('button', { type: 'button', className: 'pizzint-close', 'aria-label': 'Close', onclick: () => this.toggle(false) }, '×'));
    const body: (HTMLElement | null)[] = [];
    if (s?.unavailableReason) {
      body.push(h('p', { className: 'pizzint-unavailable' }, s.unavailableReason));
    } else if (s) {
      const key = `components.pizzint.defconLabels.${s.defconLevel}`;
      const label = t(key);
      body.push(h('div', { className: 'pizzint-label', style: { color: levelColour(s.defconLevel) } }, label && label !== key ? label : s.defconLabel || DEFCON_LABELS[5]!));
      body.push(h('ul', { className: 'pizzint-locations' }, s.locations.map((loc) => {
        const state = locationState(loc);
        const word = t(`components.pizzint.${STATUS_KEYS[state]}`);
        return h('li', { className: `pizzint-location ${state}` }, h('span', null, loc.name), h('span', { className: 'pizzint-state' }, state === 'closed' ? word : `${word} ${loc.current_popularity}%`));
      })));
    }
    if (this.tensions.length) {
      body.push(h('div', { className: 'pizzint-tensions' },
        h('div', { className: 'pizzint-subtitle' }, t('components.pizzint.tensionsTitle')),
        this.tensions.map((p) => h('div', { className: `pizzint-tension ${p.trend}` }, h('span', null, p.label), h('span', null, p.score.toFixed(1)), h('span', null, tensionTrendText(p))))));
    }
    const footer = h('div', { className: 'pizzint-footer' },
      t('components.pizzint.source'), ' ', SERVICE_SITE ? h('a', { href: SERVICE_SITE, target: '_blank', rel: 'noopener noreferrer' }, 'PizzINT') : 'PizzINT',
      s && !s.unavailableReason ? ` · ${t('components.pizzint.updated', { timeAgo: updatedAgo(s.lastUpdate) })}` : null);
    this.panel.replaceChildren(head, ...body.filter((b): b is HTMLElement => b !== null), footer);
  }
}
