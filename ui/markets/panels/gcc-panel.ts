// "GCC Investments": a browser of the Gulf investments dataset with search, filters and sorting; a row click
// turns the map layer on and centres the map on the investment.
import { escapeHtml } from '../../app/dom';
import type { PanelOptions } from '../../app/panel';
import { Panel } from '../../app/panel';
import type { GulfInvestment } from '../../map/datasets/gulf-investments';
import { formatInvestment, matchesFilters, SECTOR_LABELS, sortInvestments, statusColor, type GccFilters, type GccSortKey } from '../gcc-investments';
import { t } from '../../i18n';

const L = (key: string): string => t(`components.markets.labels.${key}`);
const statusLabel = (status: string): string => { const key = STATUSES.find(([v]) => v === status)?.[1]; return key ? L(key) : status; };


// Label keys, read when the panel renders (the language is chosen after this module loads).
const SORTS: [GccSortKey, string][] = [['assetName', 'asset'], ['investmentUSD', 'investment'], ['targetCountry', 'country'], ['yearAnnounced', 'year']];
const STATUSES: [string, string][] = [['ALL', 'allStatuses'], ['operational', 'operational'], ['under-construction', 'underConstruction'], ['announced', 'announced'], ['rumoured', 'rumoured'], ['divested', 'divested']];

export class GccInvestmentsPanel extends Panel {
  private filters: GccFilters = { country: 'ALL', sector: 'ALL', entity: 'ALL', status: 'ALL', search: '' };
  private sortKey: GccSortKey = 'assetName';
  private ascending = true;
  private filtersOpen = false;

  constructor(options: PanelOptions, private readonly rows: readonly GulfInvestment[], private readonly flyTo: (r: GulfInvestment) => void) {
    super({ ...options, showCount: true, infoTooltip: t('components.markets.gcc.info') });
    this.content.addEventListener('click', (e) => this.onClick(e));
    this.content.addEventListener('input', (e) => this.onInput(e));
    this.content.addEventListener('change', (e) => this.onInput(e));
    this.render();
  }

  private onClick(e: Event): void {
    const target = e.target as Element;
    const sort = target.closest('[data-sort]')?.getAttribute('data-sort') as GccSortKey | null;
    if (sort) {
      this.ascending = sort === this.sortKey ? !this.ascending : true;
      this.sortKey = sort;
      return this.render();
    }
    if (target.closest('[data-gcc-toggle]')) {
      this.filtersOpen = !this.filtersOpen;
      return this.render();
    }
    const id = target.closest('[data-gcc-id]')?.getAttribute('data-gcc-id');
    const row = id ? this.rows.find((r) => r.id === id) : undefined;
    if (row) this.flyTo(row);
  }

  private onInput(e: Event): void {
    const el = e.target as HTMLInputElement | HTMLSelectElement;
    const field = el.getAttribute('data-filter') as keyof GccFilters | null;
    if (!field) return;
    this.filters = { ...this.filters, [field]: el.value };
    this.renderRows();
  }

  private options(field: keyof GccFilters, choices: [string, string][]): string {
    return `<select data-filter="${field}">${choices.map(([v, label]) => `<option value="${escapeHtml(v)}"${this.filters[field] === v ? ' selected' : ''}>${escapeHtml(label)}</option>`).join('')}</select>`;
  }

  private render(): void {
    const sectors = [...new Set(this.rows.map((r) => r.sector))].sort();
    const entities = [...new Set(this.rows.map((r) => r.investingEntity))].sort();
    const active = this.filtersOpen || this.filters.search ? ' active' : '';
    const controls = `<div class="gcc-controls"><input type="search" data-filter="search" placeholder="${escapeHtml(t('components.markets.gcc.search'))}" value="${escapeHtml(this.filters.search)}"><button type="button" class="gcc-filter-toggle${active}" data-gcc-toggle title="${escapeHtml(t('components.markets.gcc.filters'))}">⚙</button></div>`
      + (this.filtersOpen ? `<div class="gcc-filters">${this.options('country', [['ALL', `🌐 ${L('allCountries')}`], ['SA', '🇸🇦 Saudi Arabia'], ['UAE', '🇦🇪 UAE']])}${this.options('sector', [['ALL', L('allSectors')], ...sectors.map((s): [string, string] => [s, SECTOR_LABELS[s] ?? s])])}${this.options('entity', [['ALL', L('allEntities')], ...entities.map((e): [string, string] => [e, e])])}${this.options('status', STATUSES.map(([v, key]): [string, string] => [v, L(key)]))}</div>` : '')
      + `<div class="gcc-sorts">${SORTS.map(([k, label]) => `<button type="button" data-sort="${k}" class="${k === this.sortKey ? 'active' : ''}">${escapeHtml(L(label))}${k === this.sortKey ? (this.ascending ? ' ↑' : ' ↓') : ''}</button>`).join('')}</div><div class="gcc-rows"></div>`;
    this.setContentImmediate(controls);
    this.renderRows();
  }

  private renderRows(): void {
    const shown = sortInvestments(this.rows.filter((r) => matchesFilters(r, this.filters)), this.sortKey, this.ascending);
    this.setCount(shown.length);
    const box = this.content.querySelector('.gcc-rows');
    if (!box) return;
    box.innerHTML = shown.length ? shown.map((r) => `<div class="gcc-row" data-gcc-id="${escapeHtml(r.id)}"><span>${r.investingCountry === 'SA' ? '🇸🇦' : '🇦🇪'}</span><b>${escapeHtml(r.assetName)}</b><span>${escapeHtml(r.investingEntity)}</span>`
      + `<span>${escapeHtml(formatInvestment(r.investmentUSD))}</span><span>${escapeHtml(r.targetCountry)}</span><span>${escapeHtml(SECTOR_LABELS[r.sector] ?? r.sector)}</span>`
      + `<span><i class="status-dot" style="background:${statusColor(r.status)}"></i>${escapeHtml(statusLabel(r.status))}</span><span>${r.yearAnnounced ?? r.yearOperational ?? '—'}</span></div>`).join('')
      : `<div class="panel-empty">${escapeHtml(t('components.markets.noInvestments'))}</div>`;
  }
}
