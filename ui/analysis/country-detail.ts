// A country's instability detail, opened by a click on the map: score, level, trend, the four components and
// what the index holds for it (counts and the latest story titles). Text only; closes like the signal dialog.
import { h } from '../app/dom';
import { t } from '../i18n';
import { calculateCII, getCountryData } from './cii';
import { LEVEL_COLOUR, LEVEL_MARK, trendText } from './cii-rows';

const STORIES_SHOWN = 3;

export class CountryDetailDialog {
  private overlay: HTMLElement | null = null;
  private readonly onKey = (e: KeyboardEvent) => { if (e.key === 'Escape') this.hide(); };

  constructor(private readonly now: () => number = Date.now) {}

  open(code: string, fallbackName?: string): void {
    const upper = code.toUpperCase();
    const score = calculateCII(this.now()).find((s) => s.code === upper) ?? null;
    const record = getCountryData(upper);
    const name = score?.name ?? fallbackName ?? upper;
    const c = score?.components;
    const part = (key: string, value: number) => h('div', { className: 'cii-detail-part' },
      h('span', null, t(key)), h('span', { className: 'cii-bar' }, h('span', { className: 'cii-bar-fill', style: { width: `${value}%` } })), h('span', null, String(value)));
    const counts: [string, number][] = record ? [
      ['Protests', record.protests.length], ['Conflict events', record.conflicts.length], ['Military flights', record.militaryFlights.length],
      ['Naval vessels', record.militaryVessels.length], ['Stories', record.newsEvents.length], ['Internet outages', record.outages.length],
      ['Strikes', record.strikes.length],
    ].filter(([, n]) => (n as number) > 0) as [string, number][] : [];
    const body = score && score.score > 0
      ? [
        h('div', { className: `cii-detail-score cii-${score.level}` },
          h('span', { className: 'cii-level' }, LEVEL_MARK[score.level]), h('strong', { className: 'cii-score' }, String(score.score)),
          h('span', { className: 'cii-detail-level', style: { color: LEVEL_COLOUR[score.level] } }, score.level.toUpperCase()),
          h('span', { className: `cii-trend cii-trend-${score.trend}` }, trendText(score))),
        h('div', { className: 'cii-detail-components' },
          part('common.unrest', c!.unrest), part('common.conflict', c!.conflict), part('common.security', c!.security), part('common.information', c!.information)),
        counts.length ? h('ul', { className: 'cii-detail-counts' }, ...counts.map(([label, n]) => h('li', null, `${label}: ${n}`))) : null,
        record?.newsEvents.length ? h('ul', { className: 'cii-detail-stories' }, ...record.newsEvents.slice(-STORIES_SHOWN).reverse().map((s) => h('li', null, s.primaryTitle))) : null,
      ]
      : [h('div', { className: 'panel-empty' }, t('components.cii.noSignals'))];
    this.hide();
    const overlay: HTMLElement = h('div', { className: 'modal-overlay cii-detail-overlay', onclick: (e: Event) => { if (e.target === overlay) this.hide(); } },
      h('div', { className: 'signal-dialog cii-detail', role: 'dialog', 'aria-modal': 'true', 'aria-label': name, dataset: { code: upper } },
        h('div', { className: 'signal-dialog-head' }, h('span', { className: 'cii-detail-name' }, name),
          h('button', { type: 'button', className: 'signal-dialog-close', 'aria-label': t('common.close'), onclick: () => this.hide() }, '×')),
        ...body));
    this.overlay = overlay;
    document.body.append(overlay);
    document.addEventListener('keydown', this.onKey);
    overlay.querySelector<HTMLElement>('.signal-dialog-close')?.focus();
  }

  hide(): void {
    this.overlay?.remove();
    this.overlay = null;
    document.removeEventListener('keydown', this.onKey);
  }
}
