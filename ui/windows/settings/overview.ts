// The settings window's overview: a progress ring of ready features and one button per category with its count.
//
// Exports: renderOverview(view, openCategory) -> HTMLElement

import { t } from '../../i18n';
import { h } from '../../app/dom';
import { RUNTIME_FEATURE_CATEGORIES } from '../../services/runtime-features';
import { dotState, readyCounts, type RuntimeView } from './staging';

const SVG_NS = 'http://www.w3.org/2000/svg';
const RING_COLOURS = { ok: '#34a853', partial: '#4285f4', warn: '#fbbc04' } as const;

function svg(tag: string, attrs: Record<string, string | number>): SVGElement {
  const el = document.createElementNS(SVG_NS, tag);
  for (const [k, v] of Object.entries(attrs)) el.setAttribute(k, String(v));
  return el;
}

function progressRing(ready: number, total: number): SVGElement {
  const circumference = 2 * Math.PI * 40;
  const filled = total ? (ready / total) * circumference : 0;
  const ring = svg('svg', { viewBox: '0 0 100 100', width: 100, height: 100, class: 'progress-ring' });
  ring.append(
    svg('circle', { cx: 50, cy: 50, r: 40, fill: 'none', stroke: 'currentColor', 'stroke-opacity': 0.15, 'stroke-width': 8 }),
    svg('circle', {
      cx: 50, cy: 50, r: 40, fill: 'none', stroke: RING_COLOURS[dotState({ ready, total })], 'stroke-width': 8,
      'stroke-dasharray': `${filled} ${circumference}`, transform: 'rotate(-90 50 50)', 'stroke-linecap': 'round',
    }));
  return ring;
}

export function renderOverview(view: RuntimeView, openCategory: (id: string) => void): HTMLElement {
  const { ready, total } = readyCounts(view);
  return h('div', { className: 'settings-overview' },
    h('h2', null, t('modals.settingsWindow.overview')),
    h('div', { className: 'overview-summary' },
      h('div', { className: 'overview-ring' }, progressRing(ready, total),
        h('div', { className: 'overview-ring-label' }, h('strong', null, String(ready)), h('span', null, t('modals.settingsWindow.ofReady', { total })))),
      h('div', { className: 'overview-categories' }, RUNTIME_FEATURE_CATEGORIES.map((c) => {
        const counts = readyCounts(view, c.features);
        return h('button', {
          type: 'button', className: `overview-category ${dotState(counts)}`, dataset: { category: c.id },
          onclick: () => openCategory(c.id),
        }, h('span', null, c.label), h('span', { className: 'overview-count' }, t('modals.settingsWindow.countReady', counts)));
      }))));
}
